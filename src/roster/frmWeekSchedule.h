#pragma once
// 週間スケジュール表: who works which hours of one week, Sunday to Saturday,
// one grid a day with a row a person and a column an hour from 0:00 to 7:00
// of the next morning. The left button marks hours, the right one erases
// them; every edit goes straight into the month files.
#include <QDialog>
#include <array>

#include "core/DataModel.h"
#include "roster/WeekSchedule.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class Grid;
class frmPG;
}  // namespace platform

namespace roster {

class frmWeekSchedule : public QDialog {
  Q_OBJECT

 public:
  explicit frmWeekSchedule(core::DataModel& model, QWidget* parent = nullptr);

  // The opening; false when there is no department to show (the user has
  // been told, and the screen is not to be shown).
  bool Form_Load();

  WeekState Week;
  int16_t SetupInProgress = 0;
  int16_t ComboLoading = 0;
  int DownCol = 0, DownRow = 0, UpCol = 0, UpRow = 0;

  QComboBox* Combo1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QLabel*, 7> lblDayHyouji{};
  std::array<platform::Grid*, 7> Grid1{};

 protected:
  // Closing in any way writes the edited days first; it cannot be cancelled.
  void done(int result) override;
  // The grids scroll to 8時 once they have their size.
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void LayOutGrid(platform::Grid* g);
  void ImaSyuu();
  void LblHyouji();
  void Hyouji();
  // Draws day i's grid from the week.
  void ShowDay(int i);
  void ShowCounts(int i);
  void Save();
  // Save before the view changes or the screen closes.
  void SaveBeforeLeaving();
  void Tell(const std::vector<WeekProblem>& problems);
  void Combo1_Click();
  void StepWeek(int days);
  void Command3_Click();
  void Command4_Click();
  void Grid1_MouseDown(int i, int row, int col);
  void Grid1_MouseUp(int i, int row, int col, Qt::MouseButton button);

  core::DataModel& m_;
  platform::frmPG* progress_ = nullptr;
  bool scrolled_ = false;
};

}  // namespace roster
