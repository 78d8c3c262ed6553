#pragma once
// 名簿一覧: the employees of the department side by side, read-only, with
// three sorts, a CSV file and a printed table.
#include <QDialog>
#include <vector>

#include "core/DataModel.h"
#include "staff/NameList.h"

class QAction;

namespace platform {
class Grid;
}

namespace staff {

class Meibo : public QDialog {
  Q_OBJECT

 public:
  Meibo(core::DataModel& model, QWidget* parent = nullptr);

  void Hyouji();
  void Sort(NameListSort sort);
  void MakeCsv();
  void PrintList();
  // The data rows as the grid shows them.
  std::vector<NameListRow> GridRows() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  core::DataModel& m_;
  std::vector<core::StaffRecord> SortedStaff;
  platform::Grid* Grid1;
};

// 印刷する項目: the columns of the printed name list.
class frmSentaku : public QDialog {
  Q_OBJECT

 public:
  frmSentaku(core::DataModel& model, QWidget* parent = nullptr);

 private:
  core::DataModel& m_;
};

}  // namespace staff
