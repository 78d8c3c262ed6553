/*
 * Keeps one built year for the grid, the print and the CSV: ShowYear stores the list and fills the
 * grid from it, and the menu commands read that stored list together with CurYear. A year step
 * changes CurYear and calls the derived screen's phyouji, whose build comes back through ShowYear.
 */
#include "paylist/YearScreen.h"

#include <QLabel>

#include "paylist/ListPrints.h"
#include "paylist/ListScreens.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Pointer.h"

namespace paylist {
namespace {

int Px(int twips) {
  return twips / 15;
}

}  // namespace

YearScreen::YearScreen(core::DataModel& m, QWidget* parent, const lists::ListScreenSetup& setup,
                       bool person)
    : ListScreen(m, parent, setup), tax_(core::LoadProgramTaxTable()), person_(person) {
  Label1 = MakeNote(Body(), "Label1", kTimecardNote, Px(person ? 5190 : 2640), Px(90));
  Label4 = MakeNote(Body(), "Label4", kIncomeTaxNote, 0, Px(person ? 420 : 390));
  Label4->setStyleSheet(QStringLiteral("color: #FF0000;"));
  AddCommand(nullptr, "mnuPri", "印刷", [this] { PrintYearlyList(m_, m_.CurYear, list_); });
  AddCsvCommand(nullptr, "mnucsv", "CSVファイル",
                [this] { return std::optional<std::string>(YearCsvText(m_, m_.CurYear, list_)); });
  AddCommand(nullptr, "mae", "前の年", [this] { mae_Click(); });
  AddCommand(nullptr, "tugi", "次の年", [this] { tugi_Click(); });
}

void YearScreen::ShowYear(YearList list, const std::string& caption) {
  list_ = std::move(list);
  setWindowTitle(platform::Shown(caption));
  const size_t nameRows = person_ ? 0 : static_cast<size_t>(list_.DataRows);
  ShowTable(GridTable(YearGridHeadings(m_, person_), YearGridWidths(),
                      YearGridCells(list_, person_), nameRows));
  // With PayDayMonth 1 the twelve pay months end in November, so CurMonth becomes 11; otherwise it
  // becomes 12.
  m_.CurMonth = PayMonthsOf(m_.CurYear, m_.PayDayMonth).back().Month;
  platform::PointerNormal();
  TellNotices(list_.Notices);
}

void YearScreen::mae_Click() {
  --m_.CurYear;
  phyouji();
}

void YearScreen::tugi_Click() {
  ++m_.CurYear;
  phyouji();
}

void YearScreen::Form_Resize(int width, int height) {
  const int top = Px(person_ ? 720 : 660);
  const int h = height - Px(person_ ? 1180 : 1000);
  // At 66 pixels of window height (78 for one person) or less nothing is left for the grid, which
  // then keeps its last geometry.
  if (h <= 0) return;
  Grid1()->setGeometry(0, top, width, h);
}

}  // namespace paylist
