#pragma once
// ｱﾙﾊﾞｲﾄ出勤表: one day of the pay period planned by the half hour. Left
// clicks and drags mark, other buttons clear; the day's planned times of the
// rows whose marks changed are written back as each stroke ends.
#include <QDialog>
#include <vector>

#include "core/DataModel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"
#include "roster/ChartGraph.h"
#include "roster/DayChart.h"
#include "roster/RosterGrid.h"

class QLabel;
class QPushButton;

namespace roster {

class frmAbt : public QDialog {
  Q_OBJECT

 public:
  // Shows day `day` of the period in PeriodData; `day` follows the day steps.
  frmAbt(core::DataModel& model, int16_t& day, QWidget* parent = nullptr);

  void closeEvent(QCloseEvent* e) override;
  void reject() override;

  platform::Grid* Grid1 = nullptr;
  platform::PictureBox* Picture1 = nullptr;
  std::array<int, 73> DayChartCounts{};

 private:
  void Hyouji();
  void keisan();
  void Graph();
  void Hozon();
  // Grid row g's marks into its period row, when they changed here.
  void StoreRow(int g);
  void Step(int delta);
  void Up(int row, int col, Qt::MouseButton button);

  core::DataModel& m_;
  int16_t& day_;
  IdMaps maps_;
  int ChartDownCol = 0, ChartDownRow = 0;
  int16_t ChartLoading = 0;
  // The marks each row had when the day was shown.
  std::vector<ChartMarks> shown_;
  bool closed_ = false;
};

}  // namespace roster
