/*
 * Builds the window that the pay list screens derive from and runs its two flows over the shared
 * model m_. OpenDepartments reads the department table, fills the combo box and selects the
 * current department, and that selection reaches the derived class through Combo1_Click. The
 * derived class then loads the department with LoadDepartment and passes its finished table to
 * ShowTable, which refills the grid while it is hidden. Because opening ends in a pure virtual
 * call, OpenDepartments must run from the derived class, not from this base constructor.
 */
#include "lists/ListScreen.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "platform/ui/CsvExport.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "settings/FirstStartGuide.h"

namespace lists {
namespace {

constexpr int kTwipsPerPixel = 15;

// Integer division drops any part of a pixel: 2475 twips give 165 pixels, and 2480 would give 165
// too.
int Px(int twips) {
  return twips / kTwipsPerPixel;
}

}  // namespace

ListScreen::ListScreen(core::DataModel& m, QWidget* parent, const ListScreenSetup& setup)
    : QDialog(parent), m_(m), readBreakTable_(setup.readBreakTable) {
  setObjectName(QString::fromUtf8(setup.formName));
  setWindowTitle(platform::Shown(kListCaption));
  setFont(platform::ScreenFont(platform::Face::PGothic, 9, true));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  bar_ = new QMenuBar(this);
  bar_->setObjectName(QStringLiteral("MenuBar"));
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("Body"));
  combo_ = platform::MakeCombo(body_, QStringLiteral("Combo1"), 0, Px(30), Px(2475), Px(300));
  grid_ = new platform::Grid(body_);
  grid_->setObjectName(QStringLiteral("Grid1"));
  // Sums and amounts of ten digits and a sign outgrow the columns' widths:
  // a figure wider than its cell is shown whole, narrowed to fit, never cut
  // at the left ("l47184000" for 147184000).
  grid_->SetFitWideTexts(true);
  // The signal also reports -1 when the selection is removed, which must not reach Combo1_Click as
  // a department index. Choosing the entry already selected is no change, so it does not build the
  // list again.
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) Combo1_Click(index);
  });
  const int barHeight = platform::PlaceMenuBar(bar_, Px(setup.widthTwips));
  // The setup's height leaves out the menu bar, so the bar is added on top: the default 9735 twips
  // leave 649 pixels for the body.
  resize(Px(setup.widthTwips), barHeight + Px(setup.heightTwips));
}

QMenu* ListScreen::AddMenu(const char* name, const char* caption) {
  QMenu* menu = bar_->addMenu(platform::Shown(caption));
  menu->setObjectName(QString::fromUtf8(name));
  menu->menuAction()->setObjectName(QString::fromUtf8(name));
  return menu;
}

QAction* ListScreen::AddCommand(QMenu* menu, const char* name, const char* caption,
                                std::function<void()> run) {
  QAction* a = menu != nullptr ? menu->addAction(platform::Shown(caption))
                               : bar_->addAction(platform::Shown(caption));
  a->setObjectName(QString::fromUtf8(name));
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return a;
}

QAction* ListScreen::AddPrintCommand(QMenu* menu, const char* name, const char* caption,
                                     platform::PrintFrame frame,
                                     std::function<void(platform::PrintJob&)> draw) {
  // Frame and draw function are kept by value in the action, so each run prints with the frame
  // given when the command was added.
  return AddCommand(menu, name, caption, [frame = std::move(frame), draw = std::move(draw)] {
    platform::RunPrint(frame, draw);
  });
}

QAction* ListScreen::AddCsvCommand(QMenu* menu, const char* name, const char* caption,
                                   std::function<std::optional<std::string>()> text) {
  return AddCommand(menu, name, caption, [this, text = std::move(text)] {
    platform::CsvExport e;
    // The data drive is read from the model at each run, not when the command is added.
    e.initialDir = platform::CsvInitialFolder(m_.DataDrive);
    platform::ExportCsv(e, [&text](const std::filesystem::path&) { return text(); });
  });
}

void ListScreen::OpenDepartments() {
  core::DepartmentTable& depts = m_;
  const core::FileResult r = core::LoadDepartments(core::GlobalFile(m_, "rozive.dat"), depts);
  if (r == core::FileResult::Missing) {
    settings::RunFirstStartGuide(m_, this);
  } else if (core::IsDamaged(r)) {
    // The guidance would save a new table over the damaged one.
    departmentsDamaged_ = true;
    platform::Tell(core::DamagedFileText("rozive.dat", r));
  }
  if (readBreakTable_) {
    core::BreakTable& breaks = m_;
    core::LoadBreakTable(core::GlobalFile(m_, "kkjikan.dat"), breaks);
  }
  // Qt makes the first item added to an empty combo box current, which would run Combo1_Click for
  // department 0 in the middle of the filling. The selection is then put back to -1 while signals
  // are still blocked; otherwise a CurDept of 0 would be no change below and its list would not be
  // built.
  combo_->blockSignals(true);
  combo_->clear();
  for (const std::string& name : m_.DeptNames) combo_->addItem(platform::Shown(name));
  combo_->setCurrentIndex(-1);
  combo_->blockSignals(false);
  if (m_.CurDept >= 0 && m_.CurDept < combo_->count()) combo_->setCurrentIndex(m_.CurDept);
}

// The index must be a valid position in DeptNames; combo box indexes are, because OpenDepartments
// adds the names in that order.
core::DepartmentLoad ListScreen::LoadDepartment(int index) {
  core::DepartmentLoad load = core::LoadDepartmentData(m_, index);
  // A pay day that cannot be read leaves the one in force as it was; what a
  // file with a damaged tail holds before the damage is taken.
  const std::filesystem::path folder = core::DeptFolderAt(m_, index);
  if (!folder.empty()) {
    core::PayDaySetting& payDay = m_;
    // The file is read into a copy, and the model takes it over only for the two results accepted
    // below, so a failed read cannot leave half-changed values in force.
    core::PayDaySetting read = payDay;
    const core::FileResult r = core::LoadPayDay(folder / "kyday.dat", read);
    if (r == core::FileResult::Ok || r == core::FileResult::TailDamaged) payDay = read;
    if (core::IsDamaged(r)) {
      // Damaged and DamagedAs run in parallel, and the message loop below reads both at one index,
      // so each file needs an entry in both.
      load.Damaged.push_back("kyday.dat");
      load.DamagedAs.push_back(r);
    }
  }
  if (m_.PayDay == 0) m_.PayDay = 31;
  if (load.UnusableFolder)
    platform::Tell(core::UnusableDeptText(m_.DeptNames[static_cast<size_t>(index)]));
  for (size_t i = 0; i < load.Damaged.size(); ++i)
    platform::Tell(core::DamagedFileText(load.Damaged[i], load.DamagedAs[i]));
  return load;
}

void ListScreen::kesi() {
  grid_->setVisible(false);
}

void ListScreen::mise() {
  grid_->setVisible(true);
}

void ListScreen::ShowTable(const ListTable& table) {
  kesi();
  grid_->SetRedraw(false);
  const int cols = static_cast<int>(table.headings.size());
  // The filling loop skips empty cells instead of clearing them, so removing the previous list's
  // texts rests on this cut back to the heading row.
  grid_->SetRows(1);
  grid_->SetCols(cols);
  for (int c = 0; c < cols; ++c) {
    grid_->SetTextMatrix(0, c, platform::Shown(table.headings[static_cast<size_t>(c)]));
    const int w = static_cast<size_t>(c) < table.widths.size() ? table.widths[static_cast<size_t>(c)] : 0;
    if (w > 0) grid_->SetColWidth(c, w);
  }
  grid_->SetRows(1 + static_cast<int>(table.rows.size()));
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const ListRow& row = table.rows[r];
    const int gridRow = static_cast<int>(r) + 1;
    // With 12 headings, a row of 14 cells shows its first 12 and a row of 9 shows all 9.
    const int shown = std::min(cols, static_cast<int>(row.cells.size()));
    for (int c = 0; c < shown; ++c)
      if (!row.cells[static_cast<size_t>(c)].empty())
        grid_->SetTextMatrix(gridRow, c, platform::Shown(row.cells[static_cast<size_t>(c)]));
    if (row.namePoints > 0 && cols > 0) grid_->SetCellFontSizeAt(gridRow, 0, row.namePoints);
  }
  if (grid_->Rows() > 1) grid_->SetFixedRows(1);
  grid_->SetRedraw(true);
  mise();
}

void ListScreen::Form_Resize(int width, int height) {
  (void)width;
  (void)height;
}

void ListScreen::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  const int top = platform::PlaceMenuBar(bar_, width());
  // A window lower than its menu bar gives the body height 0 instead of a negative one. The body
  // is placed before Form_Resize runs, so an override gets the new size.
  body_->setGeometry(0, top, width(), std::max(0, height() - top));
  Form_Resize(body_->width(), body_->height());
}

}  // namespace lists
