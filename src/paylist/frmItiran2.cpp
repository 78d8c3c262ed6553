/*
 * Fills the shared year screen with one row per employee of the chosen department; CurYear is set
 * before OpenDepartments because choosing a department builds from it.
 */
#include "paylist/frmItiran2.h"

#include "platform/ui/Pointer.h"

namespace paylist {

frmItiran2::frmItiran2(core::DataModel& m, QWidget* parent)
    : YearScreen(m, parent, {"frmItiran2", 13350, 8280}, false) {
  m_.CurYear = m_.TodayYear;
  m_.CurRow = 0;
  OpenDepartments();
}

void frmItiran2::Combo1_Click(int index) {
  kesi();
  LoadDepartment(index);
  phyouji();
}

void frmItiran2::phyouji() {
  kesi();
  platform::PointerBusy();
  ShowYear(BuildAnnualList(m_, m_.CurYear, tax_), YearTitle(m_, m_.CurYear));
}

}  // namespace paylist
