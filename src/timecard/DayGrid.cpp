/*
 * Lays out, fills, colours and reads the timecard day grid, and handles the load messages and
 * person searches of the windows around it. Period day d sits in grid row d + 1, under two header
 * rows, and clock value c in column c + 2, beside date and weekday; writing, colouring and reading
 * all depend on that mapping. FillDayRows makes the rows, so it has to run before clocks or
 * colours are set. The searches by employee number go through the roster rows, whose order decides
 * between several matches.
 */
#include "timecard/DayGrid.h"

#include <unordered_map>

#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "period/PeriodRoom.h"
#include "settings/FirstStartGuide.h"
#include "timecard/ConfirmPay.h"
#include "platform/Display.h"
#include "timecard/DayTexts.h"
#include "timecard/TimecardData.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace timecard {

namespace {

using platform::Q;

}  // namespace

void ResetDayGrid(platform::Grid& g) {
  g.SetRows(2);
  g.SetCols(10);
  g.SetFixedRows(2);
  g.SetFixedCols(2);
  g.SetColWidth(0, 1000);
  g.SetColWidth(1, 400);
  for (int c = 2; c < 10; ++c) g.SetColWidth(c, 600);
  // The top row is blanked here before the four captions are set. Below it even columns are hours
  // and odd ones minutes, so columns 2 and 3 form the pair under the first caption.
  for (int c = 0; c < 10; ++c) {
    g.SetTextMatrix(0, c, QString());
    g.SetTextMatrix(1, c, Q(c < 2 ? "" : (c % 2 == 0 ? "時" : "分")));
  }
  g.SetTextMatrix(0, 2, Q("出勤"));
  g.SetTextMatrix(0, 4, Q("外出"));
  g.SetTextMatrix(0, 6, Q("再入"));
  g.SetTextMatrix(0, 8, Q("退出"));
}

void FillDayRows(platform::Grid& g, const core::DataModel& m) {
  ResetDayGrid(g);
  g.SetRows(2 + m.PeriodDays);
  for (int d = 1; d <= m.PeriodDays; ++d) {
    // Day 1 lands in row 2, the first row below the headers; the PeriodDay arrays are read from
    // index 1.
    const int row = d + 1;
    g.SetTextMatrix(row, 0, Q(DayLabel(m.PeriodDayMonth[d], m.PeriodDayNum[d])));
    g.SetTextMatrix(row, 1, Q(core::WeekdayChar(m.PeriodDayYear[d], m.PeriodDayMonth[d],
                                          m.PeriodDayNum[d])));
    g.SetCellForeColorAt(row, 1, m.PeriodDayKind[d] == 1 ? kHolidayText : QColor(Qt::black));
  }
}

void SetDayClocks(platform::Grid& g, int d, const pay::Punches& values) {
  for (int c = 0; c < 8; ++c) g.SetTextMatrix(d + 1, c + 2, QString::number(values[c]));
}

void ShowRecordClocks(platform::Grid& g, const core::DataModel& m,
                      const core::ConfirmedPayRecord& r) {
  FillDayRows(g, m);
  // Stops at the shorter of the period and the record's day range, so neither grid nor record is
  // overrun. Later days keep empty cells. The record is indexed by clock value first, then by day
  // from 1.
  for (int d = 1; d <= m.PeriodDays && d <= core::kRosterDays; ++d) {
    pay::Punches v{};
    for (int c = 0; c < 8; ++c) v[c] = r.DayClockValues[c][d];
    SetDayClocks(g, d, v);
  }
}

QColor StampColour(int stamps) {
  // Zero needs its own case, since it is even and would otherwise take the colour of complete
  // pairs.
  if (stamps == 0) return Qt::white;
  return stamps % 2 == 1 ? kOddStampsColour : kEvenStampsColour;
}

// A typed cell keeps its own colour whatever the stamp count; a null `typed` means that no cell
// counts as typed.
void ColourDay(platform::Grid& g, int d, const pay::Punches& values,
               const std::array<bool, 8>* typed) {
  const QColor colour = StampColour(StampCount(values));
  for (int c = 0; c < 8; ++c)
    g.SetCellBackColorAt(d + 1, c + 2, typed != nullptr && (*typed)[c] ? kTypedColour : colour);
}

void ColourDays(platform::Grid& g, const std::vector<pay::Punches>& days,
                const core::RosterRecord* typedIn) {
  g.SetRedraw(false);
  // The indexes differ by one: days[0] goes with HandEdited[1] and grid row 2.
  for (int d = 1; d <= static_cast<int>(days.size()); ++d)
    ColourDay(g, d, days[static_cast<size_t>(d - 1)],
              typedIn != nullptr ? &typedIn->HandEdited[static_cast<size_t>(d)] : nullptr);
  g.SetRedraw(true);
}

// GridDays uses this conversion too, so a cell gives the same number when typed and when the grid
// is read back.
int16_t ClockCellValue(const std::string& text) {
  return core::ToInteger(core::Val(text));
}

std::vector<pay::Punches> GridDays(const platform::Grid& g) {
  std::vector<pay::Punches> days;
  // Entry i of the result is period day i + 1; a grid with just its header rows gives an empty
  // vector.
  for (int row = 2; row < g.Rows(); ++row) {
    pay::Punches p{};
    for (int c = 0; c < 8; ++c)
      p[c] = ClockCellValue(platform::FromDisplay(g.TextMatrix(row, c + 2)));
    days.push_back(p);
  }
  return days;
}

bool DayTakesTyping(core::DataModel& m, int32_t periodRow, int gridRow) {
  // Turns the grid row back into a period day: row 2 is day 1.
  const period::DayRoom room = period::RoomForDay(m, periodRow, gridRow - 1);
  if (!room.Ok)
    platform::MsgBox(Q(room.Text), platform::Buttons::Ok, platform::Icon::Exclamation);
  return room.Ok;
}

bool OpenDepartments(core::DataModel& m, QWidget* parent) {
  core::DepartmentTable& depts = m;
  const core::FileResult r = core::LoadDepartments(core::GlobalFile(m, "rozive.dat"), depts);
  // A missing master is no failure: the guide runs and the function still returns true. The break
  // table is loaded after it, whatever the master's result was.
  if (r == core::FileResult::Missing) settings::RunFirstStartGuide(m, parent);
  core::BreakTable& breaks = m;
  core::LoadBreakTable(core::GlobalFile(m, "kkjikan.dat"), breaks);
  if (r == core::FileResult::Ok || r == core::FileResult::Missing) return true;
  TellDamagedFile("rozive.dat");
  return false;
}

// `dept` must be a valid index into DeptNames when UnusableFolder is set. Empty texts stand for
// nothing to report and show no box.
void TellLoadProblems(const core::DataModel& m, int32_t dept, const DeptLoad& load) {
  if (load.UnusableFolder)
    platform::MsgBox(Q(core::UnusableDeptText(m.DeptNames[static_cast<size_t>(dept)])));
  for (const std::string& f : load.Damaged) TellDamagedFile(f);
  for (const std::string& text :
       {load.Period.JoinedText, period::NotAddedText(load.Period.Completion)})
    if (!text.empty())
      platform::MsgBox(Q(text), platform::Buttons::Ok, platform::Icon::Exclamation);
}

bool SelectCurrentDept(QComboBox* list, const core::DataModel& m) {
  list->clear();
  for (const std::string& name : m.DeptNames) list->addItem(Q(name));
  // Qt selects the first item added to an empty combo box, so the selection is removed before
  // CurDept is checked; otherwise a bad CurDept would leave the first department chosen.
  list->setCurrentIndex(-1);
  if (m.CurDept < 0 || m.CurDept >= list->count()) return false;
  list->setCurrentIndex(m.CurDept);
  return true;
}

bool FillPersonList(QComboBox* list, const core::DataModel& m) {
  list->clear();
  for (const core::StaffRecord& s : m.Staff) list->addItem(Q(s.StaffName));
  // One item is added per Staff entry, so a Staff index is also a list index.
  const bool listed = m.CurRow >= 0 && m.CurRow < list->count();
  list->setCurrentIndex(listed ? m.CurRow : -1);
  return listed;
}

int32_t SearchPersonList(QComboBox* list, const core::DataModel& m, const std::string& number) {
  list->setCurrentIndex(-1);
  const int32_t found = FindByEmployeeNumber(m, number);
  // The Staff index serves as list position, which holds for a list in the order FillPersonList
  // gives it.
  if (found >= 0) list->setCurrentIndex(found);
  return found;
}

int32_t SearchRowList(QComboBox* list, const core::DataModel& m,
                      const std::vector<int32_t>& rowPersons, const std::string& number) {
  list->setCurrentIndex(-1);
  const int32_t row = FindRowByEmployeeNumber(m, rowPersons, number);
  // This list holds roster rows, so the row itself is selected and not the person it refers to.
  if (row >= 0) list->setCurrentIndex(row);
  return row;
}

int32_t FindByEmployeeNumber(const core::DataModel& m, const std::string& number) {
  const std::vector<int32_t> persons = RosterRowPersons(m);
  const int32_t row = FindRowByEmployeeNumber(m, persons, number);
  // Translates the roster row into its person: if row 3 holds person 7, the result is 7.
  return row < 0 ? -1 : persons[static_cast<size_t>(row)];
}

}  // namespace timecard
