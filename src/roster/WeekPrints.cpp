/*
 * Draws a week that is already in memory onto a print job in two forms, reading the week and never
 * changing it. The print by date keeps one running line counter across all seven days, and the
 * hour columns from the first to the last marked one set its scale. The list print first gathers
 * one line a person, then looks that person up in each day. Both leave out rows whose text shows
 * no times, and both must close the ruled lines of a page before they start the next one.
 */
#include "roster/WeekPrints.h"

#include <QColor>
#include <algorithm>
#include <unordered_set>

#include "core/Runtime.h"
#include "platform/ui/RuledTable.h"

namespace roster {

namespace {

using platform::PrintJob;

// Must match, character for character, the text ShowPlannedDay builds for a single span from 0 to
// 0, since HasTimes compares strings.
constexpr const char* kNoTimes = "0～0";
constexpr const char* kTitleWord = "週間予定表　";
// How far a fitted text of the print by date stays from what follows it.
constexpr double kTextGap = 10;

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

bool HasTimes(const WeekRow& row) {
  return row.Shown.Text != kNoTimes;
}

// ---------------------------------------------------------------- by date

class ByDate {
 public:
  ByDate(PrintJob& job, const WeekState& w, const std::string& dept)
      : job_(job), w_(w), dept_(dept), first_(w.FirstMarkedCol), last_(w.LastMarkedCol) {
    // A week without marks arrives as first 100 and last 0, which gives no columns. With all 31
    // columns (2 to 32) the width is 1300 / 29 rounded down, 44, so the table ends at 600 + 31 *
    // 44 = 1964 of the 2100 units.
    columns_ = last_ >= first_ ? last_ - first_ + 1 : 0;
    // Fewer than three columns would divide by nothing or less: they get
    // the widest column the scale allows.
    width_ = columns_ <= 2 ? 80
                           : std::min(80, static_cast<int>(core::IntFloor(
                                              1300.0 / static_cast<double>(last_ - first_ - 1))));
  }

  void Run() {
    job_.Scale(0, 0, 2100, 2970);
    job_.SetDrawWidth(1);
    Heading();
    for (int d = 0; d < 7; ++d) Day(d);
  }

 private:
  double X(int col) const { return 600 + width_ * (col - first_); }
  // The rule above a line; the line's text starts 5 units lower, at 350 + 45 * line.
  double Top(double line) const { return 345 + 45 * line; }
  void Rule(double y) { job_.Line(90, y, 600 + columns_ * width_, y); }

  void Heading() {
    job_.SetFontSize(12);
    job_.PrintTextAt(100, 20, Text(dept_));
    job_.PrintTextAt(550, 20, Text(WeekCaption(w_.WeekStart) + kTitleWord));
    job_.SetFontSize(10);
    i_ = 0;
  }

  void NewPage() {
    job_.NewPage();
    Heading();
  }

  // Remembers where the table starts on this page, because the dotted hour lines can be drawn only
  // once its last row is known.
  void HourLine(const WeekDay&) {
    for (int c = first_; c <= last_; ++c)
      job_.PrintTextAt(X(c) + 20, 350 + 45 * i_, QString::number(HourHeading(c)));
    Rule(Top(i_));
    tableTop_ = Top(i_);
    ++i_;
    Rule(Top(i_));
  }

  // Runs from tableTop_ to the current line, so it has to come before NewPage, which sets the line
  // counter back to 0.
  void DottedHours() {
    job_.SetDrawStyle(platform::DrawStyle::Dot);
    for (int c = first_; c <= last_; ++c) job_.Line(X(c), tableTop_, X(c), Top(i_));
    job_.SetDrawStyle(platform::DrawStyle::Solid);
  }

  void Day(int d) {
    const WeekDay& day = w_.Days[static_cast<size_t>(d)];
    job_.PrintTextAt(150, 350 + 45 * i_, Text(DayCaption(w_.WeekStart, d)));
    ++i_;
    if (i_ > 54) NewPage();
    HourLine(day);
    for (const WeekRow& row : day.Rows) {
      if (!HasTimes(row)) continue;
      // A long name ends before the times, and two spans of times before
      // the first hour column: each prints smaller where it would run on.
      const double y = 350 + 45 * i_;
      platform::PrintFitted(job_, 100, y, Text(row.Name), 400 - kTextGap);
      platform::PrintFitted(job_, 400, y, Text(row.Shown.Text), X(first_) - kTextGap);
      // Hour columns start at 2 and marks at 0, hence c - 2. Neighbouring marked hours touch and
      // read as one bar.
      for (int c = first_; c <= last_; ++c)
        if (row.Marks[static_cast<size_t>(c - 2)])
          job_.Line(X(c), Top(i_ + 0.3), X(c) + width_, Top(i_ + 0.7),
                    PrintJob::LineForm::FilledBox, QColor(0, 0, 255));
      ++i_;
      Rule(Top(i_));
      if (i_ > 54) {
        DottedHours();
        NewPage();
        HourLine(day);
      }
    }
    DottedHours();
    ++i_;
  }

  PrintJob& job_;
  const WeekState& w_;
  const std::string& dept_;
  int first_, last_;
  int columns_ = 0;
  int width_ = 80;
  int i_ = 0;
  double tableTop_ = 0;
};

// ---------------------------------------------------------------- list

constexpr int kListLines = 17;

void ListHeading(PrintJob& job, const WeekState& w) {
  job.SetFontSize(12);
  job.PrintTextAt(200, 100, Text(WeekCaption(w.WeekStart) + kTitleWord));
  for (int d = 0; d < 7; ++d)
    job.PrintTextAt(430 + 200 * d, 200, Text(AfterMonth(DayCaption(w.WeekStart, d))));
  job.SetDrawWidth(4);
  job.Line(130, 255, 1845, 255);
  job.SetDrawWidth(1);
}

// `p` is the page's last used line, counted from 0: 16 puts the bottom at 765. With nobody to list
// it is -1, and the bottom falls on the heading rule at 255.
void ListFrame(PrintJob& job, int p) {
  const double bottom = 285 + 30 * p;
  job.SetDrawWidth(1);
  for (int k = 1; k <= 7; ++k) job.Line(227 + 200 * k, 195, 227 + 200 * k, bottom);
  job.SetDrawWidth(6);
  job.Line(130, 195, 1845, 195);
  job.Line(130, bottom, 1845, bottom);
  job.Line(130, 195, 130, bottom);
  job.Line(1845, 195, 1845, bottom);
  job.SetDrawWidth(1);
}

// One line of the list: the person and the row of each day that is theirs.
struct ListLine {
  int32_t Id = 0;
  std::string Name;
};

std::vector<ListLine> ListLines(const WeekState& w) {
  std::vector<ListLine> lines;
  std::unordered_set<int32_t> listed;
  const WeekDay& saturday = w.Days[6];
  for (const WeekRow& row : saturday.Rows) {
    lines.push_back({row.Id, row.Name});
    listed.insert(row.Id);
  }
  // Saturday's people are already in the set, so only people missing from that day are added, in
  // the order the week first shows them.
  for (const WeekDay& day : w.Days)
    for (const WeekRow& row : day.Rows)
      if (listed.insert(row.Id).second) lines.push_back({row.Id, row.Name});
  return lines;
}

const WeekRow* RowOf(const WeekDay& day, int32_t id) {
  const auto it =
      std::find_if(day.Rows.begin(), day.Rows.end(), [id](const WeekRow& r) { return r.Id == id; });
  return it == day.Rows.end() ? nullptr : &*it;
}

}  // namespace

int HourHeading(int col) {
  // Column 25 gives 23, column 26 gives 0 and column 32 gives 6.
  return col <= 25 ? col - 2 : col - 26;
}

std::string AfterMonth(const std::string& caption) {
  // The first match is the date's month; a Monday's "(月)" comes later and stays in the result.
  const size_t at = caption.find("月");
  return at == std::string::npos ? caption : caption.substr(at + std::string("月").size());
}

std::string WeekJobName(const WeekState& w, const std::string& print, const std::string& dept) {
  std::string week = WeekCaption(w.WeekStart);
  std::erase(week, ' ');
  return print + " " + week + (dept.empty() ? std::string() : " " + dept);
}

void PrintWeekByDate(PrintJob& job, const WeekState& w, const std::string& dept) {
  ByDate(job, w, dept).Run();
}

void priMain(PrintJob& job, const WeekState& w) {
  job.Scale(0, 0, 2000, 1000);
  ListHeading(job, w);
  int p = -1;
  for (const ListLine& line : ListLines(w)) {
    ++p;
    // The page is closed only when an 18th person turns up, so exactly 17 people do not leave an
    // empty second page.
    if (p == kListLines) {
      ListFrame(job, kListLines - 1);
      p = 0;
      job.NewPage();
      ListHeading(job, w);
    }
    const double y = 260 + 30 * p;
    // A long name ends before the first day's rule.
    platform::PrintFitted(job, 150, y, Text(line.Name), 427);
    for (int d = 0; d < 7; ++d) {
      const WeekRow* row = RowOf(w.Days[static_cast<size_t>(d)], line.Id);
      if (!row || !HasTimes(*row)) continue;
      // Only a text of two spans contains a space; it is longer and gets the smaller size.
      const bool twoSpans = row->Shown.Text.find(' ') != std::string::npos;
      job.SetFontSize(twoSpans ? 11 : 12);
      job.PrintTextAt(428 + 200 * d, y, Text(row->Shown.Text));
      job.SetFontSize(12);
    }
    job.Line(130, 255 + 30 * p, 1845, 255 + 30 * p);
  }
  ListFrame(job, p);
}

}  // namespace roster
