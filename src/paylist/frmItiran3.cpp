/*
 * Shows one employee's year. Choosing a department refills Combo2 and selects its first person;
 * that selection, like one made by hand, runs Combo2_Click, which remembers the index and builds
 * the year. A year step takes the same path through phyouji.
 */
#include "paylist/frmItiran3.h"

#include <QComboBox>

#include "paylist/ListScreens.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Pointer.h"

namespace paylist {

frmItiran3::frmItiran3(core::DataModel& m, QWidget* parent)
    : YearScreen(m, parent, {"frmItiran3", 13290, 8310}, true) {
  Combo2_ = platform::MakeCombo(Body(), QStringLiteral("Combo2"), 2595 / 15, 30 / 15, 2475 / 15,
                                300 / 15);
  connect(Combo2_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) Combo2_Click(index);
  });
  ShowTable(GridTable(YearGridHeadings(m_, true), YearGridWidths(), {}, 0));
  m_.CurYear = m_.TodayYear;
  m_.CurRow = 0;
  OpenDepartments();
}

void frmItiran3::WriteHeadings() {
  const std::vector<std::string> h = YearGridHeadings(m_, true);
  for (size_t c = 0; c < h.size() && static_cast<int>(c) < Grid1()->Cols(); ++c)
    Grid1()->SetTextMatrix(0, static_cast<int>(c), platform::Shown(h[c]));
}

void frmItiran3::Combo1_Click(int index) {
  LoadDepartment(index);
  WriteHeadings();
  // An empty combo box selects the first item added to it, which would start a build halfway
  // through the refill. Ending at -1 makes the later choice of 0 a real change that does signal.
  Combo2_->blockSignals(true);
  Combo2_->clear();
  for (const core::StaffRecord& s : m_.Staff) Combo2_->addItem(platform::Shown(s.StaffName));
  Combo2_->setCurrentIndex(-1);
  Combo2_->blockSignals(false);
  chosen_ = 0;
  if (Combo2_->count() > 0) Combo2_->setCurrentIndex(0);
}

void frmItiran3::Combo2_Click(int index) {
  chosen_ = index;
  kesi();
  platform::PointerBusy();
  ShowYear(BuildPersonYear(m_, m_.CurYear, static_cast<size_t>(index), tax_),
           PersonYearCaption(m_, m_.CurYear));
}

void frmItiran3::phyouji() {
  if (Combo2_->count() == 0) return;
  // Setting the index already shown signals nothing, so it passes through -1, which the connected
  // slot ignores.
  Combo2_->setCurrentIndex(-1);
  Combo2_->setCurrentIndex(chosen_);
}

}  // namespace paylist
