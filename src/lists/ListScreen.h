#pragma once
// The frame the pay lists share (the monthly pay list, the yearly list of a
// department and of one person, the daily list): the window with its menu
// bar, the department list Combo1 and the grid Grid1; the opening with the
// department table; the department load; the grid filled from a ListTable;
// menu commands that print through the print frame and export through the
// CSV flow. A screen derives from it, places its own controls on Body(),
// and builds its list into a ListTable that its CSV and print read again.
//
//   class frmItiran2 : public lists::ListScreen {
//    public:
//     frmItiran2(core::DataModel& m, QWidget* parent)
//         : ListScreen(m, parent, {"frmItiran2", 13350, 8280}) {
//       AddPrintCommand(nullptr, "mnuPri", "印刷", frame, [this](platform::PrintJob& j) {...});
//       AddCsvCommand(nullptr, "mnucsv", "CSVファイル", [this] { return CsvText(table_); });
//       AddCommand(nullptr, "mae", "前の年", [this] { ... });
//       ... own controls on Body() ...
//       m_.CurYear = m_.TodayYear;
//       OpenDepartments();            // runs Combo1_Click for CurDept
//     }
//    protected:
//     void Combo1_Click(int index) override {
//       kesi();
//       const core::DepartmentLoad load = LoadDepartment(index);
//       ... build table_ ...
//       ShowTable(table_);            // shows the grid again (mise)
//     }
//   };
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/DataModel.h"
#include "core/DepartmentData.h"
#include "lists/ListTable.h"
#include "platform/ui/PrintFrame.h"

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;

namespace platform {
class Grid;
}

namespace lists {

// The design caption every list starts with, until its first build names
// the department and the period.
inline constexpr const char* kListCaption = "給料一覧～タイムカードデータからの給料一覧～";

struct ListScreenSetup {
  const char* formName = "";
  // The window's inner size (below the menu bar) in twips.
  int widthTwips = 15240;
  int heightTwips = 9735;
  // The opening also reads the break table kkjikan.dat (a failure is ignored).
  bool readBreakTable = true;
};

class ListScreen : public QDialog {
  Q_OBJECT

 public:
  // The controls every list has, by their designer names.
  QMenuBar* MenuBar() const { return bar_; }
  QComboBox* Combo1() const { return combo_; }
  platform::Grid* Grid1() const { return grid_; }
  // The window's inner area, below the menu bar: a screen's controls go
  // here, at pixel positions (15 twips a pixel).
  QWidget* Body() const { return body_; }

 protected:
  // The window (caption kListCaption, font ＭＳ Ｐゴシック 9 bold, no minimise or
  // maximise box), Combo1 at the top left (2475 twips wide) and Grid1 under
  // it; the screen sets Grid1's place. Grid1 shows a text wider than its
  // cell whole, narrowed to the cell (platform::Grid::SetFitWideTexts).
  ListScreen(core::DataModel& m, QWidget* parent, const ListScreenSetup& setup);

  // --- menus --- `menu` nullptr puts the item on the bar itself.
  QMenu* AddMenu(const char* name, const char* caption);
  QAction* AddCommand(QMenu* menu, const char* name, const char* caption,
                      std::function<void()> run);
  // A command that prints through platform::RunPrint with `frame`.
  QAction* AddPrintCommand(QMenu* menu, const char* name, const char* caption,
                           platform::PrintFrame frame,
                           std::function<void(platform::PrintJob&)> draw);
  // A command that exports through platform::ExportCsv: the save dialog
  // opens in "My Documents" of the data drive; `text` builds the file's text
  // once a file is chosen (lines ending in CR LF; the write adds one more);
  // nullopt ends the export without a file.
  QAction* AddCsvCommand(QMenu* menu, const char* name, const char* caption,
                         std::function<std::optional<std::string>()> text);

  // --- opening ---
  // Reads rozive.dat. Missing: the first-start guidance (the department
  // master until a department exists, shift kinds, time bands). Damaged:
  // named once (core::DamagedFileText); the list goes on with what could be
  // read and no guidance writes over it. Then kkjikan.dat when the setup
  // asks, Combo1 filled with DeptNames, no selection, then CurDept selected,
  // which runs Combo1_Click. A CurDept that is no entry leaves no selection.
  void OpenDepartments();
  // True when the opening found rozive.dat damaged.
  bool DepartmentsDamaged() const { return departmentsDamaged_; }

  // --- the department choice ---
  // Runs whenever Combo1's selection becomes an entry (the opening, the user).
  virtual void Combo1_Click(int index) = 0;
  // The department's files into the model: core::LoadDepartmentData (it
  // sets CurDept, empties MonthData) and kyday.dat (PayDay and PayDayMonth
  // start at 0, so a department without the file never keeps another's;
  // a PayDay of 0 becomes 31). Every damaged file, and a name that cannot be
  // a folder, is named once; nothing here writes a file.
  core::DepartmentLoad LoadDepartment(int index);

  // --- the grid ---
  // kesi / mise: the grid is hidden while a list is built, so it is not
  // redrawn cell by cell.
  void kesi();
  void mise();
  // Grid1 := the table: the headings in row 0 (and the column count), the
  // widths, one grid row per table row (cells past the headings are not
  // shown), column 0's font size per row; the first row fixed when there are
  // list rows. Hidden while it fills; shown afterwards.
  void ShowTable(const ListTable& table);

  // The window's inner size follows the setup; resizing keeps the menu bar
  // across the top and Body() under it. Screens that fit their grid to the
  // window override Form_Resize (called with the inner size in pixels).
  virtual void Form_Resize(int width, int height);
  void resizeEvent(QResizeEvent* e) override;

  core::DataModel& m_;

 private:
  QMenuBar* bar_ = nullptr;
  QWidget* body_ = nullptr;
  QComboBox* combo_ = nullptr;
  platform::Grid* grid_ = nullptr;
  bool readBreakTable_ = true;
  bool departmentsDamaged_ = false;
};

}  // namespace lists
