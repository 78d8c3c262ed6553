#include "roster/WeekSchedule.h"

#include <algorithm>

#include "core/FileTexts.h"
#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/files/MonthFile.h"
#include "period/MonthJoin.h"
#include "period/PayPeriod.h"

namespace roster {

using core::FileResult;
using core::RosterRecord;

namespace {

constexpr const char* kNoEmployee = "名簿削除";

std::string Plain(int v) {
  return std::to_string(v);
}

// Marks the hours s .. e - 1 of a span; an end before its start by more than
// one hour runs into the next morning (one hour before the start is left:
// 9～8 is no span at all).
void MarkSpan(int s, int e, HourMarks& marks) {
  if (e < s && s - e > 1) e += 24;
  if (s == 0 && e == 0) return;
  for (int h = s; h < e; ++h) {
    if (h >= kWeekHours) break;
    if (h >= 0) marks[static_cast<size_t>(h)] = true;
  }
}

std::string DateText(const core::YearMonthDay& d) {
  return Plain(d.Year) + "年" + Plain(d.Month) + "月" + Plain(d.Day) + "日";
}

std::string DamageKey(const core::DataModel& m, const std::string& file) {
  const bool hasDept = m.CurDept >= 0 && m.CurDept < static_cast<int32_t>(m.DeptNames.size());
  return (hasDept ? m.DeptNames[static_cast<size_t>(m.CurDept)] : std::string()) + '/' + file;
}

// A damaged month file, named the first time only.
void NoteDamaged(const core::DataModel& m, WeekState& w, FileResult status, int year, int month,
                 std::vector<WeekProblem>& problems) {
  if (!core::IsDamaged(status)) return;
  const std::string file = core::MonthFile(year, month);
  if (w.ToldDamaged.insert(DamageKey(m, file)).second) problems.push_back({status, file});
}

// Employees a month roster had no room for, named once.
void NoteNotAdded(const core::DataModel& m, WeekState& w, period::RosterCompletion completion,
                  int year, int month, std::vector<WeekProblem>& problems) {
  if (completion.NotAdded.empty()) return;
  const std::string file = core::MonthFile(year, month);
  std::string key = DamageKey(m, file);
  for (const std::string& name : completion.NotAdded) key += "/" + name;
  if (w.ToldNotAdded.insert(key).second)
    problems.push_back({FileResult::Ok, file, std::move(completion)});
}

// What a load joined, told as it is.
void NoteJoined(const WeekMonth& loaded, std::vector<WeekProblem>& problems) {
  if (!loaded.JoinedText.empty())
    problems.push_back({FileResult::Ok, loaded.Path.filename().string(), {}, loaded.JoinedText});
}

// The rows of a day from its month.
std::vector<WeekRow> RowsOfDay(const core::DataModel& m, const WeekState& w,
                               const core::MonthState& month, int day) {
  std::vector<WeekRow> rows;
  rows.reserve(static_cast<size_t>(month.RosterCount));
  for (int32_t r = 0; r < month.RosterCount; ++r) {
    WeekRow row;
    row.Id = month.RosterIds[static_cast<size_t>(r)];
    const auto it = w.StaffIdToIndex.find(row.Id);
    row.Name = it == w.StaffIdToIndex.end() ? kNoEmployee
                                            : m.Staff[static_cast<size_t>(it->second)].StaffName;
    row.Shown = ShowPlannedDay(month.MonthData[static_cast<size_t>(r)], day);
    row.Marks = row.Shown.Marks;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The month record that grid row `r` of a day was built from: the same
// position when it still belongs to the same person, else that person's row.
int32_t RecordOfRow(const core::MonthState& month, size_t r, int32_t id) {
  if (r < static_cast<size_t>(month.RosterCount) && month.RosterIds[r] == id)
    return static_cast<int32_t>(r);
  return core::FindRosterRow(month, id);
}

// Brings `known` to what the file at `path` holds now: its rows as read or
// written here while the file keeps that identity, else read afresh. The
// identity is taken before the read, so a file replaced meanwhile is read
// again next time.
// A person the file listed twice comes out on one row and the file is
// written so: `joined` tells of it.
void TakeMonthFile(const std::filesystem::path& path, int year, int month, KnownMonthFile& known,
                   period::JoinedMonth& joined) {
  const platform::FileIdentity now = platform::IdentityOf(path);
  if (known.Taken && known.Identity == now) {
    // The employees appended last time are appended again, from the staff
    // of now.
    const auto rows = static_cast<size_t>(known.RowsInFile);
    known.Month.RosterIds.resize(rows);
    known.Month.MonthData.resize(rows);
    known.Month.RosterCount = known.RowsInFile;
    return;
  }
  core::MonthFileSeen seen;
  known.Status = period::ReadMonthForUse(path, year, month, known.Month, joined, &seen);
  known.Identity = joined.Joined.empty() ? now : seen.Identity;
  known.RowsInFile = known.Month.RosterCount;
  known.Taken = true;
}

}  // namespace

PlannedDayView ShowPlannedDay(const RosterRecord& r, int d) {
  PlannedDayView v;
  const int in = r.PlanInHour[d];
  const int goOut = r.PlanOutHour[d];
  const int back = r.PlanBackHour[d];
  const int out = r.PlanLeaveHour[d];
  const bool oneSpan = goOut == back && r.PlanOutMinute[d] == r.PlanBackMinute[d];
  if (oneSpan) {
    v.Text = Plain(in) + "～" + Plain(out);
    MarkSpan(in, out, v.Marks);
    return v;
  }
  v.Text = Plain(in) + "～" + Plain(goOut) + " " + Plain(back) + "～" + Plain(out);
  v.TwoSpans = true;
  MarkSpan(in, goOut, v.Marks);
  // The save keeps hours of the next morning below 24 except the in hour: a
  // second span that starts below the in hour, or before the first span
  // ends, starts the next morning.
  if (back < in || back < goOut)
    MarkSpan(back + 24, out + 24, v.Marks);
  else
    MarkSpan(back, out, v.Marks);
  return v;
}

void StoreMarks(const HourMarks& marks, RosterRecord& r, int d) {
  r.PlanInHour[d] = r.PlanOutHour[d] = r.PlanInMinute[d] = r.PlanOutMinute[d] = 0;
  r.PlanBackHour[d] = r.PlanLeaveHour[d] = r.PlanBackMinute[d] = r.PlanLeaveMinute[d] = 0;
  std::array<int, 2> start{}, end{};
  int spans = 0;
  for (int h = 0; h < kWeekHours && spans < 2;) {
    if (!marks[static_cast<size_t>(h)]) {
      ++h;
      continue;
    }
    start[static_cast<size_t>(spans)] = h;
    while (h < kWeekHours && marks[static_cast<size_t>(h)]) ++h;
    // A run still marked at hour 30 ends with that hour, at 31.
    end[static_cast<size_t>(spans)] = h;
    ++spans;
  }
  if (spans == 0) return;
  auto morning = [](int h) { return static_cast<int16_t>(h > 23 ? h - 24 : h); };
  r.PlanInHour[d] = static_cast<int16_t>(start[0]);
  if (spans == 1) {
    r.PlanLeaveHour[d] = morning(end[0]);
    return;
  }
  r.PlanOutHour[d] = morning(end[0]);
  r.PlanBackHour[d] = morning(start[1]);
  r.PlanLeaveHour[d] = morning(end[1]);
}

int32_t WeekStartOf(int32_t today) {
  const core::YearMonthDay t = core::FromDayNumberWhole(today);
  return today - (core::WeekdayOf(t.Year, t.Month, t.Day) - 1);
}

std::string DayCaption(int32_t weekStart, int i) {
  static const char* const kWeekdays[7] = {"(日)", "(月)", "(火)", "(水)",
                                           "(木)", "(金)", "(土)"};
  return DateText(core::FromDayNumberWhole(weekStart + i)) + kWeekdays[i];
}

std::string WeekCaption(int32_t weekStart) {
  return DateText(core::FromDayNumberWhole(weekStart)) + " ～ " +
         DateText(core::FromDayNumberWhole(weekStart + 6));
}

WeekMonth LoadWeekMonth(core::DataModel& m, WeekState& w, int year, int month,
                        platform::ProgressSink* progress) {
  // Nothing on this screen uses the pay period; it is emptied so that no
  // later save can take it for one that was loaded.
  m.PeriodData.clear();
  m.PeriodIds.clear();
  m.PeriodRowCount = 0;
  m.LoadedPeriod = core::PeriodSource{};

  WeekMonth out;
  const std::filesystem::path folder = period::CurrentDeptFolder(m);
  if (!folder.empty()) out.Path = folder / core::MonthFile(year, month);
  KnownMonthFile& known = w.KnownFiles[out.Path.string()];
  if (out.Path.empty()) {
    known = KnownMonthFile{};
    known.Status = FileResult::Missing;
  } else {
    period::JoinedMonth joined;
    TakeMonthFile(out.Path, year, month, known, joined);
    out.JoinedText = period::JoinedRowsText(m.Staff, {joined});
  }
  m.DataPath = out.Path.string();
  out.Completion = period::AppendMissingStaff(known.Month, m.Staff, progress);

  w.StaffIdToIndex.clear();
  w.StaffIdToIndex.reserve(m.Staff.size());
  for (size_t p = 0; p < m.Staff.size(); ++p)
    w.StaffIdToIndex[m.Staff[p].StaffId] = static_cast<int32_t>(p);
  out.Status = known.Status;
  out.Month = &known.Month;
  return out;
}

int MarkCount(const WeekDay& day, int col) {
  const size_t h = static_cast<size_t>(col - 2);
  return static_cast<int>(
      std::count_if(day.Rows.begin(), day.Rows.end(), [h](const WeekRow& r) { return r.Marks[h]; }));
}

void keisan(WeekState& w, int i) {
  const WeekDay& day = w.Days[static_cast<size_t>(i)];
  for (int c = 2; c < 2 + kWeekHours; ++c) {
    if (MarkCount(day, c) == 0) continue;
    w.FirstMarkedCol = std::min(w.FirstMarkedCol, c);
    w.LastMarkedCol = std::max(w.LastMarkedCol, c);
  }
}

std::vector<WeekProblem> Hyouji(core::DataModel& m, WeekState& w,
                                platform::ProgressSink* progress) {
  std::vector<WeekProblem> problems;
  w.FirstMarkedCol = 100;
  w.LastMarkedCol = 0;
  int year = 0, month = 0;
  WeekMonth loaded;
  for (int i = 0; i < 7; ++i) {
    const int32_t date = w.WeekStart + i;
    const core::YearMonthDay ymd = core::FromDayNumberWhole(date);
    if (ymd.Year != year || ymd.Month != month) {
      year = ymd.Year;
      month = ymd.Month;
      loaded = LoadWeekMonth(m, w, year, month, progress);
      NoteDamaged(m, w, loaded.Status, year, month, problems);
      NoteNotAdded(m, w, std::move(loaded.Completion), year, month, problems);
      NoteJoined(loaded, problems);
    }
    WeekDay& day = w.Days[static_cast<size_t>(i)];
    const bool pending = w.DayEdited[static_cast<size_t>(i)] == -1 && day.Date == date;
    if (!pending) {
      day.Rows = RowsOfDay(m, w, *loaded.Month, ymd.Day);
      w.DayEdited[static_cast<size_t>(i)] = 0;
    }
    day.Date = date;
    day.Year = ymd.Year;
    day.Month = ymd.Month;
    day.Day = ymd.Day;
    keisan(w, i);
  }
  return problems;
}

std::vector<WeekProblem> SaveWeekMonth(core::DataModel& m, WeekState& w,
                                       platform::ProgressSink* progress) {
  std::vector<WeekProblem> problems;
  for (size_t i = 0; i < 7; ++i) {
    if (w.DayEdited[i] != -1) continue;
    const WeekDay& day = w.Days[i];
    // Loaded again for every day, so that an earlier day of the same month
    // written just before is part of it.
    const WeekMonth month = LoadWeekMonth(m, w, day.Year, day.Month, progress);
    NoteJoined(month, problems);
    if (month.Path.empty() || core::IsDamaged(month.Status)) {
      // Nothing may be written there: the edit goes, the file stays as it is.
      NoteDamaged(m, w, month.Status, day.Year, day.Month, problems);
      w.DayEdited[i] = 0;
      continue;
    }
    // Only the rows the user changed are rewritten: a row left alone keeps
    // its minutes and whatever the hour marks cannot show.
    core::MonthState& target = *month.Month;
    for (size_t r = 0; r < day.Rows.size(); ++r) {
      const WeekRow& row = day.Rows[r];
      const int32_t rec = RecordOfRow(target, r, row.Id);
      if (rec < 0) continue;
      RosterRecord& record = target.MonthData[static_cast<size_t>(rec)];
      if (ShowPlannedDay(record, day.Day).Marks != row.Marks) StoreMarks(row.Marks, record, day.Day);
    }
    const FileResult saved = core::SaveMonthData(month.Path, target);
    KnownMonthFile& known = w.KnownFiles[month.Path.string()];
    if (saved == FileResult::Ok) {
      w.DayEdited[i] = 0;
      known.Identity = platform::IdentityOf(month.Path);
      known.Status = saved;
      known.RowsInFile = target.RosterCount;
    } else {
      // The rows hold what the file does not: read it again next time.
      known.Taken = false;
      problems.push_back({saved, core::MonthFile(day.Year, day.Month)});
    }
  }
  return problems;
}

std::string GiveUpUnwritten(WeekState& w) {
  std::string days;
  for (size_t i = 0; i < 7; ++i) {
    if (w.DayEdited[i] != -1) continue;
    if (!days.empty()) days += "、";
    days += DayCaption(w.WeekStart, static_cast<int>(i));
    w.DayEdited[i] = 0;
  }
  if (days.empty()) return {};
  return days + "の変更は保存できなかったため、取り消します。";
}

void MarkHours(WeekState& w, int i, int r1, int r2, int h1, int h2, bool on) {
  WeekDay& day = w.Days[static_cast<size_t>(i)];
  w.DayEdited[static_cast<size_t>(i)] = -1;
  const int rows = static_cast<int>(day.Rows.size());
  const int rLow = std::max(0, std::min(r1, r2));
  const int rHigh = std::min(rows - 1, std::max(r1, r2));
  const int hLow = std::max(0, std::min(h1, h2));
  const int hHigh = std::min(kWeekHours - 1, std::max(h1, h2));
  for (int r = rLow; r <= rHigh; ++r)
    for (int h = hLow; h <= hHigh; ++h)
      day.Rows[static_cast<size_t>(r)].Marks[static_cast<size_t>(h)] = on;
}

std::string WeekProblemText(const WeekProblem& p) {
  if (!p.Text.empty()) return p.Text;
  if (core::IsDamaged(p.Status)) return core::DamagedFileText(p.File, p.Status);
  if (p.Status == FileResult::Ok) return period::NotAddedText(p.Completion);
  period::PeriodResult failed;
  failed.Status = p.Status;
  failed.File = p.File;
  return period::SaveProblemText(failed);
}

}  // namespace roster
