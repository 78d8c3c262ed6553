/*
 * Draws a timecard in two forms: a card table with a line for each period day, and a time record
 * list with only the stamped days and their break, work and overtime totals. DrawTimecard and
 * DrawTimecardSecondMethod each set the page scale first, because the drawing functions they call
 * place everything in its units. Rows are 50 units apart in both forms, so the bottom of the frame
 * follows from the number of rows and the frame is drawn last.
 */
#include "timecard/TimecardPrint.h"

#include "core/Holidays.h"
#include "core/Runtime.h"
#include "pay/DayTimes.h"
#include "pay/PayTexts.h"
#include "platform/Display.h"
#include "timecard/DayTexts.h"
#include "timecard/TimecardData.h"
#include "screenkit/FormKit.h"
#include "platform/ui/RuledTable.h"

namespace timecard {

namespace {

using platform::Q;

// A text whose right edge is R: x = R − width × characters.
void PrintRight(platform::PrintJob& job, double right, double width, double y,
                const std::string& text, int chars) {
  // The count comes from the caller because the text can hold more than its digits: for 9 at right
  // 320 and width 10 the text starts at 310, with neither the blank for the sign nor a suffix
  // counted.
  job.PrintTextAt(right - width * chars, y, Q(text));
}

const QColor kRed(255, 0, 0);

// An index outside the list, such as a negative CurDept, gives an empty name.
std::string DeptName(const core::DataModel& m) {
  return m.CurDept >= 0 && m.CurDept < static_cast<int32_t>(m.DeptNames.size())
             ? m.DeptNames[static_cast<size_t>(m.CurDept)]
             : std::string();
}

}  // namespace

// Building the heading also sets prevMonthYear and prevMonthNum through ShownPeriod. The pay basis
// is appended directly, so it has to bring its own leading blank.
std::string TimecardHeading(const core::DataModel& m, const TimecardPrintInput& in,
                            int32_t& prevMonthYear, int32_t& prevMonthNum) {
  return "社員コード; " + in.EmployeeNumber + "   " + in.Name + " さん ： " +
         ShownPeriod(m.ClosingDay, m.CurYear, m.CurMonth, prevMonthYear, prevMonthNum) +
         "のタイムカード" + in.PayBasisText;
}

const CardLayout& PortraitCardLayout() {
  // Built at the first call and shared afterwards, so the returned reference stays valid.
  static const CardLayout l = [] {
    CardLayout c;
    c.captions = {{250, 250, "出勤時間"}, {390, 250, "分"}, {430, 250, "外出時間"},
                  {570, 250, "分"},      {610, 250, "再入時間"}, {750, 250, "分"},
                  {790, 250, "退出時間"}, {930, 250, "分"}};
    c.doubleRuleX1 = 80;
    c.doubleRuleX2 = 975;
    c.rowY0 = 250;
    c.dateX = 100;
    c.weekdayX = 200;
    // One right edge for each clock value, hour and minute in turn, in the order of the punches;
    // they lie 90 units apart.
    c.rights = {320, 410, 500, 590, 680, 770, 860, 950};
    c.charWidth = 10;
    c.rowRuleX1 = 80;
    c.rowRuleX2 = 970;
    c.boxX1 = 80;
    c.boxX2 = 975;
    c.boxTop = 240;
    // The first four lines separate the clock pairs and start at the top of the box; the other
    // four divide hour from minute and start at 290, below the captions.
    c.verticals = {{250, 240}, {430, 240}, {610, 240}, {790, 240},
                   {340, 290}, {520, 290}, {700, 290}, {880, 290}};
    return c;
  }();
  return l;
}

// The rules lie at fixed heights, 290 plus 50 a day, while the texts start from rowY0. A layout
// with another rowY0 therefore moves the texts but not the lines.
void DrawCardTable(platform::PrintJob& job, const core::DataModel& m,
                   const std::vector<pay::Punches>& days, const CardLayout& l) {
  for (const auto& c : l.captions) job.PrintTextAt(c.x, c.y, Q(c.text));
  job.Line(l.doubleRuleX1, 289, l.doubleRuleX2, 289);
  job.Line(l.doubleRuleX1, 291, l.doubleRuleX2, 291);
  for (int i = 1; i <= m.PeriodDays; ++i) {
    const double y = l.rowY0 + 50 * i;
    job.SetForeColor(Qt::black);
    // December's two-digit month would run into the weekday beside it.
    platform::PrintFitted(job, l.dateX, y, Q(DayLabel(m.PeriodDayMonth[i], m.PeriodDayNum[i])),
                          l.weekdayX);
    // Only the weekday of a day of kind 1 is red; the colour goes back to black before the next
    // date.
    job.SetForeColor(m.PeriodDayKind[i] == 1 ? kRed : QColor(Qt::black));
    job.PrintTextAt(l.weekdayX, y,
                    Q("(" + core::WeekdayChar(m.PeriodDayYear[i], m.PeriodDayMonth[i],
                                        m.PeriodDayNum[i]) +
                      ")"));
    job.SetForeColor(Qt::black);
  }
  for (int i = 1; i <= m.PeriodDays; ++i) {
    const double y = l.rowY0 + 50 * i;
    const pay::Punches none{};
    // A day without an entry prints zeros, so days may be shorter than the period.
    const pay::Punches& d =
        static_cast<size_t>(i) <= days.size() ? days[static_cast<size_t>(i - 1)] : none;
    for (int c = 0; c < 8; ++c)
      PrintRight(job, l.rights[static_cast<size_t>(c)], l.charWidth, y,
                 core::NumText(d[c]) + l.valueSuffix,
                 static_cast<int>(std::to_string(d[c]).size()));  // digits: one character each
    job.Line(l.rowRuleX1, 290 + 50 * i, l.rowRuleX2, 290 + 50 * i);
  }
  // This is the height of the last row's rule: 31 days end at 1840, within the 2000 units
  // DrawTimecard sets.
  const double b = 290 + 50 * m.PeriodDays;
  job.SetDrawWidth(6);
  job.Line(l.boxX1, l.boxTop, l.boxX2, l.boxTop);
  job.Line(l.boxX1, l.boxTop, l.boxX1, b);
  job.Line(l.boxX2, l.boxTop, l.boxX2, b);
  job.Line(l.boxX1, b, l.boxX2, b);
  // The heavy width is for the outer box only and has to be reset before the inner lines.
  job.SetDrawWidth(1);
  for (const auto& line : l.thinLines) job.Line(line[0], line[1], line[2], line[3]);
  for (const auto& [x, from] : l.verticals) job.Line(x, from, x, b);
}

void DrawTimecard(platform::PrintJob& job, const core::DataModel& m, const TimecardPrintInput& in,
                  int32_t& prevMonthYear, int32_t& prevMonthNum) {
  job.Scale(0, 0, 1000, 2000);
  job.SetFontSize(12);
  // The face is fitted to the character width the table's right alignment counts with; another
  // width would shift the columns' right edges.
  job.FitFace(PortraitCardLayout().charWidth, 12);
  job.SetForeColor(Qt::black);
  job.SetDrawWidth(1);
  // A long name or a period over the year's end would run off the page.
  platform::PrintFitted(job, 200, 100, Q(TimecardHeading(m, in, prevMonthYear, prevMonthNum)),
                        1000);
  DrawCardTable(job, m, in.Days, PortraitCardLayout());
}

// Pads the minute to two digits, so 9 and 5 give " 9:05"; an unstamped pair prints as " 0:00".
std::string ClockText(int16_t hour, int16_t minute) {
  std::string mm = std::to_string(minute);
  if (mm.size() == 1) mm = "0" + mm;
  return core::NumText(hour) + ":" + mm;
}

// Each number keeps the blank for its sign, as in " 2007/ 4/ 21～ 2007/ 5/ 20". A period without
// days gives an empty text, as there is no first or last column to read.
std::string PeriodDatesText(const core::DataModel& m) {
  using core::NumText;
  const int last = m.PeriodDays;
  if (last < 1) return {};
  auto date = [&](int j) {
    return NumText(m.PeriodDayYear[j]) + "/" + NumText(m.PeriodDayMonth[j]) + "/" +
           NumText(m.PeriodDayNum[j]);
  };
  return date(1) + "～" + date(last);
}

std::string TimeRecordTitle(const core::DataModel& m, bool departmentInTitle) {
  return (departmentInTitle ? DeptName(m) + "  ： " : std::string()) + core::NumText(m.CurYear) +
         " 年 " + core::NumText(m.CurMonth) + " 月度　タイムレコード一覧　対象期間" +
         PeriodDatesText(m);
}

// punchesOf is asked by period column, from 1. Each kept day carries its column number, because
// the list has gaps and the page still needs the date.
std::vector<TimeRecordDay> TimeRecordDays(const core::DataModel& m,
                                          const std::function<pay::Punches(int)>& punchesOf,
                                          const pay::BandOrder& order,
                                          const pay::PayRules& rules,
                                          const pay::SplitOptions& options) {
  std::vector<TimeRecordDay> days;
  for (int j = 1; j <= m.PeriodDays; ++j) {
    const pay::Punches p = punchesOf(j);
    int sum = 0;
    for (int16_t v : p) sum += v;
    // A day whose eight values add up to 0 is left out, so the size of the list is the number of
    // days the page prints under 日数.
    if (sum <= 0) continue;
    days.push_back({j, p, pay::CalcDayTimes(order, p, m.PeriodDayKind[j], rules, options)});
  }
  return days;
}

void DrawTimeRecordPage(platform::PrintJob& job, const core::DataModel& m,
                        const TimeRecordLayout& layout, const std::vector<TimeRecordDay>& days) {
  using core::NumText;
  // The right edge also decides the columns: the overtime heading at 770 is printed with 860 and
  // dropped with 760.
  const double right = layout.Overtime ? 860 : 760;
  // Times and durations end at their column's edge, six units a character
  // of the table's size 9.
  constexpr double kCharWidth = 6;
  job.FitFace(kCharWidth, 9);
  job.SetFontSize(11);
  platform::PrintFitted(job, 200, 50, Q(TimeRecordTitle(m, layout.DepartmentInTitle)),
                        job.ScaleLeft() + job.ScaleWidth());
  job.PrintTextAt(100, 110, Q("店舗(部署)名: " + DeptName(m)));
  job.PrintTextAt(100, 160, Q("氏名: " + layout.NameText));
  job.SetFontSize(9);
  static const struct {
    double x;
    const char* text;
  } kHeadings[] = {{70, "日付"},  {170, "出勤時間"}, {270, "退出時間"}, {370, "外出"},
                   {470, "再入"}, {570, "休憩"},     {670, "実労"},     {770, "残業"}};
  for (const auto& h : kHeadings)
    if (h.x < right) job.PrintTextAt(h.x, 230, Q(h.text));
  auto duration = [](int64_t minutes) {
    return pay::DurationText(minutes, pay::DurationStyle::SignedColonSpaceTwoDigits);
  };
  auto text = [&](double r, double y, const std::string& t) {
    // The right edges passed in lie 20 units before a column's right line, for example 240 before
    // the line at 260.
    job.PrintTextAt(platform::RightAlignedX(r, kCharWidth, t), y, Q(t));
  };
  int64_t breakTotal = 0;
  int64_t workTotal = 0;
  int64_t overtimeTotal = 0;
  int row = -1;
  for (const TimeRecordDay& day : days) {
    const int j = day.PeriodDay;
    const pay::Punches& d = day.Punches;
    // Rows are counted apart from the period columns, so skipped days leave no space: days 1 and 4
    // alone print at 280 and 330.
    ++row;
    const double y = 280 + 50 * row;
    job.PrintTextAt(70, y, Q(NumText(m.PeriodDayMonth[j]) + "月" + NumText(m.PeriodDayNum[j]) +
                             "日"));
    if (layout.Weekdays)
      job.PrintTextAt(128, y,
                      Q(" (" + core::WeekdayChar(m.PeriodDayYear[j], m.PeriodDayMonth[j],
                                                 m.PeriodDayNum[j]) +
                        ")"));
    text(240, y, ClockText(d[0], d[1]));
    // Leaving is stored as the last pair but printed second, so the values go out in the order 0,
    // 3, 1, 2 of the pairs to match the headings.
    text(340, y, ClockText(d[6], d[7]));
    text(440, y, ClockText(d[2], d[3]));
    text(540, y, ClockText(d[4], d[5]));
    breakTotal += day.Times.OutTotal();
    workTotal += day.Times.WorkedTotal();
    text(640, y, duration(day.Times.OutTotal()));
    text(740, y, duration(day.Times.WorkedTotal()));
    if (layout.Overtime) {
      overtimeTotal += day.Times.Overtime;
      text(840, y, duration(day.Times.Overtime));
    }
    job.Line(60, y + 35, right, y + 35);
  }
  // The totals take the row after the last day; without any days that is row 0 at 280. With 20
  // days they stand at 1280.
  ++row;
  const double y = 280 + 50 * row;
  text(640, y, duration(breakTotal));
  text(740, y, duration(workTotal));
  if (layout.Overtime) text(840, y, duration(overtimeTotal));
  job.PrintTextAt(70, y, Q("合計"));
  job.PrintTextAt(70, y + 50, Q("日数"));
  job.PrintTextAt(170, y + 50, Q(NumText(static_cast<double>(days.size())) + "日"));
  // The box closes 35 units under the totals, so the line with the number of days, 50 units under
  // them, stands below the box.
  const double b = y + 35;
  job.SetDrawWidth(4);
  job.Line(60, 205, right, b, platform::PrintJob::LineForm::Box);
  job.Line(60, 265, right, 265);
  job.SetDrawWidth(1);
  // The right edge is left to the box, so the last line is at 660 without overtime and at 760 with
  // it.
  for (double x = 160; x < right; x += 100) job.Line(x, 205, x, b);
}

void DrawTimecardSecondMethod(platform::PrintJob& job, const core::DataModel& m,
                              const TimecardPrintInput& in, const pay::PayRules& rules,
                              const SecondMethodOptions& options) {
  job.Scale(0, 0, 800, 2000);
  job.SetForeColor(Qt::black);
  // The bands are sorted once here and the order is reused for each day's split.
  const pay::BandOrder order = pay::SortTimeBands(rules);
  const auto punchesOf = [&](int j) {
    // A column beyond the grid counts as unstamped, so TimeRecordDays leaves it out.
    return static_cast<size_t>(j) <= in.Days.size() ? in.Days[static_cast<size_t>(j - 1)]
                                                    : pay::Punches{};
  };
  TimeRecordLayout layout;
  layout.NameText = in.EmployeeNumber + " " + in.Name +
                    (options.PayBasisInNameLine ? "     " + in.PayBasisText : std::string());
  layout.DepartmentInTitle = options.DepartmentInTitle;
  DrawTimeRecordPage(job, m, layout, TimeRecordDays(m, punchesOf, order, rules, options.Split));
}

}  // namespace timecard
