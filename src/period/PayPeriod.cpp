#include "period/PayPeriod.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/FileTexts.h"
#include "core/Helpers.h"
#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "period/MonthJoin.h"
#include "period/PeriodRoom.h"
#include "platform/FileSystem.h"

namespace period {
namespace fs = std::filesystem;
using core::FileResult;
using core::RosterRecord;

namespace {

constexpr int kSaturday = 7;

// Older versions wrote month-file names with a blank before the year and
// before the month ("vem 2007 6.dat"); such files are still read.
std::string BlankedMonthFileName(std::string_view prefix, int year, int month) {
  return std::string(prefix) + " " + std::to_string(year) + " " + std::to_string(month) + ".dat";
}

// A month file's path: under its name, else under the old name with blanks
// when only that exists.
fs::path MonthFilePath(const fs::path& folder, int year, int month) {
  fs::path path = folder / core::MonthFile(year, month);
  if (!platform::FileExists(path)) {
    const fs::path old = folder / BlankedMonthFileName("vem", year, month);
    if (platform::FileExists(old)) path = old;
  }
  return path;
}

std::string ReadFrom(const fs::path& path, FileResult r) {
  return r == FileResult::Missing ? std::string() : path.filename().string();
}

// Reads a month file into `m`. `readFrom` is the name that was read (empty
// when neither exists). A person the file listed twice comes out on one row
// and the file is written so (`joined`).
FileResult ReadMonthFile(const fs::path& folder, int year, int month, core::MonthState& m,
                         std::string& readFrom, core::MonthReads* reads, bool keep,
                         std::vector<JoinedMonth>& joined) {
  const fs::path path = MonthFilePath(folder, year, month);
  std::vector<core::RowJoin> joins;
  core::MonthFileSeen seen;
  const FileResult r =
      reads ? reads->Load(path, m, keep, &joins) : core::LoadMonthData(path, m, seen);
  if (!reads) joins = std::move(seen.Joined);
  readFrom = ReadFrom(path, r);
  if (JoinedMonth j = WriteBackJoined(path, year, month, r, joins, m); !j.Joined.empty())
    joined.push_back(std::move(j));
  return r;
}

// The rows of a month file that are only read: handed over by `reads`
// without a copy, or read alone; joined as ReadMonthFile does.
std::shared_ptr<const core::MonthReads::Rows> ReadMonthRows(const fs::path& folder, int year,
                                                            int month, std::string& readFrom,
                                                            core::MonthReads* reads,
                                                            std::vector<JoinedMonth>& joined) {
  const fs::path path = MonthFilePath(folder, year, month);
  std::shared_ptr<const core::MonthReads::Rows> rows =
      reads ? reads->Read(path) : core::MonthReads::ReadOnce(path);
  readFrom = ReadFrom(path, rows->Result);
  if (!rows->Joined.empty()) {
    core::MonthState m;
    m.RosterCount = rows->RosterCount;
    m.RosterIds = rows->RosterIds;
    m.MonthData = rows->MonthData;
    if (JoinedMonth j = WriteBackJoined(path, year, month, rows->Result, rows->Joined, m);
        !j.Joined.empty())
      joined.push_back(std::move(j));
  }
  return rows;
}

// A Saturday still marked as a weekday counts as a Saturday.
void ApplySaturdayRule(core::MonthState& m) {
  for (int d = 1; d <= 31; ++d)
    if (m.MonthDayFlags[d] == 0 && core::IsValidDate(m.FileYear, m.FileMonth, d) &&
        core::WeekdayOf(m.FileYear, m.FileMonth, d) == kSaturday)
      m.MonthDayFlags[d] = 2;
}

// Reads a month's day flags (under the old name with blanks when only that
// exists), builds and writes a missing file from the calendar, and applies
// the Saturday rule. `built` tells that neither name existed; `readFrom` is
// the path of the file.
FileResult ReadDayFlagFile(const fs::path& folder, int year, int month, core::MonthState& m,
                           std::string& readFrom, bool& built) {
  m.FileYear = static_cast<int16_t>(year);
  m.FileMonth = static_cast<int16_t>(month);
  const fs::path plain = folder / core::DayFlagFile(year, month);
  const fs::path old = folder / BlankedMonthFileName("mt", year, month);
  FileResult r;
  built = false;
  if (!platform::FileExists(plain) && platform::FileExists(old)) {
    readFrom = old.string();
    r = core::LoadDayFlags(old, m);
    if (r == FileResult::Damaged) {
      std::array<int16_t, 32> calendar{};
      core::BuildDefaultDayFlags(year, month, calendar);
      for (int d = 1; d <= 31; ++d)
        if (calendar[d] == 1) m.MonthDayFlags[d] = 1;
    }
  } else {
    built = !platform::FileExists(plain);
    readFrom = plain.string();
    r = core::LoadOrBuildDayFlags(m, folder, year, month);
    // A file that could not be written now is written by the next save.
    if (r == FileResult::WriteFailed) r = FileResult::Ok;
  }
  ApplySaturdayRule(m);
  return r;
}

void NoteDamage(PeriodResult& result, core::PeriodSource& src, int which, FileResult r,
                const std::string& file) {
  if (!core::IsDamaged(r)) return;
  src.Damaged[which] = true;
  if (src.DamagedFile[which].empty()) src.DamagedFile[which] = file;
  if (result.Ok()) {
    result.Status = r;
    result.File = file;
  }
}

// What a two-month load keeps of the closing month while it reads the month
// before: the state its callers find afterwards.
struct ClosingMonth {
  explicit ClosingMonth(core::DataModel& m)
      : RosterIds(std::move(m.RosterIds)),
        MonthData(std::move(m.MonthData)),
        RosterCount(m.RosterCount),
        MonthDayFlags(m.MonthDayFlags),
        PlanToTimecardSaved(m.PlanToTimecardSaved),
        FileYear(m.FileYear),
        FileMonth(m.FileMonth),
        DataPath(m.DataPath) {}
  void Restore(core::DataModel& m) {
    m.RosterIds = std::move(RosterIds);
    m.MonthData = std::move(MonthData);
    m.RosterCount = RosterCount;
    m.MonthDayFlags = MonthDayFlags;
    m.PlanToTimecardSaved = PlanToTimecardSaved;
    m.FileYear = FileYear;
    m.FileMonth = FileMonth;
    m.DataPath = DataPath;
  }
  std::vector<int32_t> RosterIds;
  std::vector<RosterRecord> MonthData;
  int32_t RosterCount;
  std::array<int16_t, 32> MonthDayFlags;
  int16_t PlanToTimecardSaved;
  int16_t FileYear;
  int16_t FileMonth;
  std::string DataPath;
};

void SetSlots(RosterRecord& to, int toFirst, const RosterRecord& from, int fromFirst) {
  for (int i = 0; i < 3; ++i) to.Slot(toFirst + i) = from.Slot(fromFirst + i);
}

bool DeptFolderOf(const core::DataModel& m, fs::path& folder) {
  folder = core::DeptFolderAt(m, m.CurDept);
  return !folder.empty();
}

}  // namespace

// ---------------------------------------------------------------- the days

void StepMonth(int32_t& year, int32_t& month, int delta) {
  int32_t index = year * 12 + (month - 1) + delta;
  year = index / 12;
  month = index % 12 + 1;
}

PayPeriod MakePayPeriod(int32_t year, int32_t month, int closingDay) {
  PayPeriod p;
  p.Year = year;
  p.Month = month;
  p.ClosingDay = static_cast<int16_t>(closingDay);
  p.PrevYear = year;
  p.PrevMonth = month;
  StepMonth(p.PrevYear, p.PrevMonth, -1);
  p.PrevMonthDays = core::DaysInMonth(p.PrevYear, p.PrevMonth);
  p.MonthDays = core::DaysInMonth(year, month);
  p.TwoMonths = closingDay >= 1 && closingDay <= 30;
  if (p.TwoMonths) {
    // Closing on a day the month lacks closes on its last day.
    p.PrevLastOff = std::min(closingDay, p.PrevMonthDays);
    p.PrevColumns = p.PrevMonthDays - p.PrevLastOff;
    p.CurColumns = std::min(closingDay, p.MonthDays);
  } else {
    p.CurColumns = p.MonthDays;
  }
  auto day = [](int y, int m, int d) {
    return PeriodDay{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d)};
  };
  for (int d = p.PrevLastOff + 1; p.TwoMonths && d <= p.PrevMonthDays; ++d)
    p.Days.push_back(day(p.PrevYear, p.PrevMonth, d));
  for (int d = 1; d <= p.CurColumns; ++d) p.Days.push_back(day(year, month, d));
  return p;
}

void PeriodMonthOf(int32_t year, int32_t month, int day, int closingDay, int32_t& periodYear,
                   int32_t& periodMonth) {
  periodYear = year;
  periodMonth = month;
  const bool twoMonths = closingDay >= 1 && closingDay <= 30;
  if (twoMonths && day > std::min(closingDay, core::DaysInMonth(year, month)))
    StepMonth(periodYear, periodMonth, 1);
}

std::unordered_map<int32_t, int32_t> PersonRows(const std::vector<int32_t>& ids, size_t count) {
  count = std::min(count, ids.size());
  std::unordered_map<int32_t, int32_t> row;
  row.reserve(count);
  for (size_t r = 0; r < count; ++r) row.try_emplace(ids[r], static_cast<int32_t>(r));
  return row;
}

bool PersonHasRowBefore(const core::PeriodSource& src, int32_t id) {
  return std::binary_search(src.IdsBefore.begin(), src.IdsBefore.end(), id);
}

void NoteIdsBefore(core::PeriodSource& src, const std::vector<int32_t>& ids, int32_t count) {
  src.RowsBefore = count;
  src.IdsBefore.assign(
      ids.begin(),
      ids.begin() + std::min<size_t>(ids.size(), static_cast<size_t>(std::max(count, 0))));
  std::sort(src.IdsBefore.begin(), src.IdsBefore.end());
}

int PayPeriod::ColumnOfPrevDay(int day) const {
  if (!TwoMonths || day <= PrevLastOff || day > PrevMonthDays) return 0;
  return day - PrevLastOff;
}

int PayPeriod::ColumnOfDay(int day) const {
  if (day < 1 || day > CurColumns) return 0;
  return PrevColumns + day;
}

// ---------------------------------------------------------------- options

PeriodOptions RosterOptions(std::vector<RosterRecord>& offPeriod, std::vector<RosterRecord>& undo,
                            int16_t& noFlags1, int16_t& noFlags2,
                            std::function<void(bool)> planCheckBox) {
  PeriodOptions o;
  o.OffPeriodData = &offPeriod;
  o.RosterUndo = &undo;
  o.NoDayFlagsMonth1 = &noFlags1;
  o.NoDayFlagsMonth2 = &noFlags2;
  o.ClockSlots = true;
  o.PlanCheckBox = std::move(planCheckBox);
  return o;
}

PeriodOptions PreviousPeriodOptions() {
  PeriodOptions o;
  o.Range = PeriodRange::PreviousPayPeriod;
  o.ClockSlots = true;
  o.DateColumns = false;  // the shown period keeps its columns
  return o;
}

PeriodOptions TimecardOptions(std::vector<RosterRecord>& offPeriod) {
  PeriodOptions o;
  o.OffPeriodData = &offPeriod;
  o.HandFlags = true;
  o.ClockSlots = true;
  return o;
}

PeriodOptions PayListOptions() {
  return PeriodOptions{};
}

PeriodOptions RosterRowViewerOptions() {
  PeriodOptions o;
  o.AppendMissingAfterLoad = true;
  return o;
}

PeriodOptions CalendarMonthOptions() {
  PeriodOptions o;
  o.Range = PeriodRange::CalendarMonth;
  return o;
}

fs::path CurrentDeptFolder(const core::DataModel& m) {
  return core::DeptFolderAt(m, m.CurDept);
}

// ---------------------------------------------------------------- roster completion

RosterCompletion AppendMissingStaff(core::MonthState& month,
                                    const std::vector<core::StaffRecord>& staff,
                                    ProgressSink* progress) {
  RosterCompletion done;
  if (progress) progress->Begin();
  std::unordered_set<int32_t> present(
      month.RosterIds.begin(),
      month.RosterIds.begin() + std::min<size_t>(month.RosterIds.size(), month.RosterCount));
  const size_t count = staff.size();
  for (size_t i = 0; i < count; ++i) {
    const core::StaffRecord& s = staff[i];
    if (s.Retired == 0 && present.insert(s.StaffId).second) {
      if (month.RosterCount < core::kRosterCapacity)
        core::AppendRosterRow(month, s.StaffId);
      else
        done.NotAdded.push_back(s.StaffName);
    }
    if (progress)
      progress->Step(static_cast<float>((i + 1.0) / static_cast<double>(count) * 100.0));
  }
  if (progress) progress->End();
  return done;
}

RosterCompletion AppendMissingStaff(core::DataModel& m, ProgressSink* progress) {
  return AppendMissingStaff(m, m.Staff, progress);
}

std::string NotAddedText(const RosterCompletion& completion) {
  if (completion.NotAdded.empty()) return {};
  return RosterFullText("この月", completion.NotAdded);
}

// ---------------------------------------------------------------- load

LoadedPayPeriod LoadPayPeriod(const core::DataModel& m, int32_t year, int32_t month,
                              const LoadOptions& o) {
  LoadedPayPeriod v;
  PeriodResult& result = v.Result;
  if (o.Range == PeriodRange::PreviousPayPeriod) StepMonth(year, month, -1);
  const bool calendar = o.Range == PeriodRange::CalendarMonth;
  const bool dayFlags = o.Range != PeriodRange::PreviousPayPeriod;
  const PayPeriod pp = MakePayPeriod(year, month, calendar ? 0 : m.ClosingDay);
  result.Period = pp;
  core::PeriodSource& src = v.Source;
  src.Year = year;
  src.Month = month;
  src.ClosingDay = pp.ClosingDay;
  src.HandFlags = o.HandFlags;
  src.ClockSlots = o.ClockSlots;
  src.OffPeriod = o.OffPeriod;

  fs::path folder;
  if (!DeptFolderOf(m, folder)) {
    result.Status = FileResult::Missing;
    v.Source = core::PeriodSource{};
    return v;
  }
  v.FolderRead = true;

  // Only two-month periods share a month with the period before or after.
  core::MonthReads* const reads = pp.TwoMonths ? o.Reads : nullptr;
  // The closing month: its roster, completed, gives the period rows.
  core::MonthState& closing = v.Closing;
  std::vector<JoinedMonth> joined;
  FileResult r = ReadMonthFile(folder, year, month, closing, src.MonthFileRead[0], reads,
                               o.KeepClosingMonth, joined);
  NoteDamage(result, src, 0, r, core::MonthFile(year, month));
  if (!o.AppendMissingAfterLoad)
    result.Completion = AppendMissingStaff(closing, m.Staff, o.Progress);
  const auto rows = static_cast<size_t>(closing.RosterCount);
  v.Ids = closing.RosterIds;
  v.Rows.assign(rows, RosterRecord{});
  if (o.OffPeriod) v.OffPeriodRows.assign(rows, RosterRecord{});
  for (size_t i = 0; i < rows; ++i) {
    const RosterRecord& from = closing.MonthData[i];
    RosterRecord& to = v.Rows[i];
    for (int d = 1; d <= pp.CurColumns; ++d)
      core::CopyDayItems(from, d, to, pp.ColumnOfDay(d), o.HandFlags);
    for (int d = pp.CurColumns + 1; o.OffPeriod && d <= pp.MonthDays; ++d)
      core::CopyDayItems(from, d, v.OffPeriodRows[i], d, o.HandFlags);
    if (o.ClockSlots) SetSlots(to, pp.TwoMonths ? 966 : 960, from, 960);
  }
  if (dayFlags) {
    bool built = false;
    r = ReadDayFlagFile(folder, year, month, closing, v.ClosingFlagsPath, built);
    NoteDamage(result, src, 0, r, core::DayFlagFile(year, month));
    v.DayFlagsBuilt[0] = built;
    src.FlagsRead[0] = closing.MonthDayFlags;
    if (pp.TwoMonths) {
      for (int d = 1; d <= pp.CurColumns; ++d)
        v.DayKind[pp.ColumnOfDay(d)] = closing.MonthDayFlags[d];
      for (int d = pp.CurColumns + 1; d <= pp.MonthDays; ++d)
        v.OffDayKind[d] = closing.MonthDayFlags[d];
    } else {
      v.DayKind = closing.MonthDayFlags;
      v.DayKind[0] = 0;
    }
  }

  // The month before, matched to the period rows by person ID: each
  // person is on one row of each month as read.
  if (pp.TwoMonths && pp.PrevColumns > 0) {
    const std::shared_ptr<const core::MonthReads::Rows> prevRows =
        ReadMonthRows(folder, pp.PrevYear, pp.PrevMonth, src.MonthFileRead[1], reads, joined);
    r = prevRows->Result;
    NoteDamage(result, src, 1, r, core::MonthFile(pp.PrevYear, pp.PrevMonth));
    const std::unordered_map<int32_t, int32_t> rowBefore =
        PersonRows(prevRows->RosterIds, static_cast<size_t>(std::max(prevRows->RosterCount, 0)));
    NoteIdsBefore(src, prevRows->RosterIds, prevRows->RosterCount);
    for (size_t p = 0; p < rows; ++p) {
      const auto found = rowBefore.find(v.Ids[p]);
      if (found == rowBefore.end()) continue;
      const RosterRecord& from = prevRows->MonthData[static_cast<size_t>(found->second)];
      for (int d = 1; o.OffPeriod && d <= pp.PrevLastOff; ++d)
        core::CopyDayItems(from, d, v.OffPeriodRows[p], d, o.HandFlags);
      for (int d = pp.PrevLastOff + 1; d <= pp.PrevMonthDays; ++d)
        core::CopyDayItems(from, d, v.Rows[p], pp.ColumnOfPrevDay(d), o.HandFlags);
      if (o.ClockSlots) SetSlots(v.Rows[p], 963, from, 960);
    }
    if (dayFlags) {
      bool built = false;
      std::string path;
      core::MonthState prev;
      r = ReadDayFlagFile(folder, pp.PrevYear, pp.PrevMonth, prev, path, built);
      NoteDamage(result, src, 1, r, core::DayFlagFile(pp.PrevYear, pp.PrevMonth));
      v.DayFlagsBuilt[1] = built;
      src.FlagsRead[1] = prev.MonthDayFlags;
      for (int d = 1; d <= pp.PrevLastOff; ++d) v.OffDayKind[d] = prev.MonthDayFlags[d];
      for (int d = pp.PrevLastOff + 1; d <= pp.PrevMonthDays; ++d)
        v.DayKind[pp.ColumnOfPrevDay(d)] = prev.MonthDayFlags[d];
    }
  }

  if (o.AppendMissingAfterLoad) {
    result.Completion = AppendMissingStaff(closing, m.Staff, o.Progress);
    v.Rows.resize(static_cast<size_t>(closing.RosterCount));
    if (o.OffPeriod) v.OffPeriodRows.resize(v.Rows.size());
  }
  if (dayFlags)
    for (int c = 1; c <= pp.Columns(); ++c)
      result.Period.Days[static_cast<size_t>(c - 1)].Kind = v.DayKind[c];
  src.Loaded = o.Range == PeriodRange::PayPeriod;
  result.JoinedText = JoinedRowsText(m.Staff, joined);
  result.Joined = std::move(joined);
  return v;
}

PeriodResult BuildPayPeriod(core::DataModel& m, const PeriodOptions& o) {
  LoadOptions lo;
  lo.Range = o.Range;
  lo.OffPeriod = o.OffPeriodData != nullptr;
  lo.HandFlags = o.HandFlags;
  lo.ClockSlots = o.ClockSlots;
  lo.AppendMissingAfterLoad = o.AppendMissingAfterLoad;
  lo.Progress = o.Progress;
  lo.Reads = o.Reads;
  lo.KeepClosingMonth = o.KeepClosingMonth;
  LoadedPayPeriod v = LoadPayPeriod(m, m.CurYear, m.CurMonth, lo);
  const PayPeriod& pp = v.Result.Period;
  const bool calendar = o.Range == PeriodRange::CalendarMonth;
  const bool dayFlags = o.Range != PeriodRange::PreviousPayPeriod;

  if (dayFlags) {
    m.PeriodDayKind = v.DayKind;
    m.OffPeriodDayKind = v.OffDayKind;
  }
  if (o.NoDayFlagsMonth1) *o.NoDayFlagsMonth1 = v.DayFlagsBuilt[0] ? 1 : 0;
  if (o.NoDayFlagsMonth2) *o.NoDayFlagsMonth2 = v.DayFlagsBuilt[1] ? 1 : 0;
  if (o.DateColumns) {
    m.PeriodDays = pp.Columns();
    for (int c = 1; c <= pp.Columns(); ++c) {
      const PeriodDay& day = pp.Days[static_cast<size_t>(c - 1)];
      m.PeriodDayYear[c] = day.Year;
      m.PeriodDayMonth[c] = day.Month;
      m.PeriodDayNum[c] = day.Day;
    }
  }
  // Without a folder there are no rows at all: period rows left from another
  // department would name rows that PeriodData no longer has.
  m.RosterCount = v.Closing.RosterCount;
  m.RosterIds = std::move(v.Closing.RosterIds);
  m.MonthData = std::move(v.Closing.MonthData);
  if (!calendar) {
    m.PeriodIds = v.Ids;
    m.PeriodRowCount = static_cast<int32_t>(v.Ids.size());
  }
  m.PeriodData = std::move(v.Rows);
  if (o.OffPeriodData) *o.OffPeriodData = std::move(v.OffPeriodRows);
  if (v.FolderRead && dayFlags) {
    m.MonthDayFlags = v.Closing.MonthDayFlags;
    m.PlanToTimecardSaved = v.Closing.PlanToTimecardSaved;
    m.FileYear = v.Closing.FileYear;
    m.FileMonth = v.Closing.FileMonth;
    m.DataPath = v.ClosingFlagsPath;
  }
  m.LoadedPeriod = v.Source;
  if (!v.FolderRead) {
    if (o.RosterUndo) o.RosterUndo->clear();
    return v.Result;
  }

  if (o.PlanCheckBox) o.PlanCheckBox(m.PlanToTimecardSaved == 1);
  if (o.RosterUndo) {
    const size_t rows = m.PeriodData.size();
    o.RosterUndo->assign(rows, RosterRecord{});
    for (size_t i = 0; i < rows; ++i)
      for (int d = 1; d <= core::kRosterDays; ++d) {
        (*o.RosterUndo)[i].DayKind[d] = m.PeriodData[i].DayKind[d];
        for (int n = 6; n <= 13; ++n)
          (*o.RosterUndo)[i].IntBlock(n)[d] = m.PeriodData[i].IntBlock(n)[d];
      }
  }
  return v.Result;
}

std::string DamagedLoadText(const PeriodResult& load) {
  if (!core::IsDamaged(load.Status)) return {};
  const char* read = load.Status == FileResult::TailDamaged
                         ? "」の後半が壊れているため、途中までしか読み込めませんでした。"
                         : "」が壊れているため読み込めませんでした。";
  return "ファイル「" + load.File + read + "\nこの期間のデータは保存できません。";
}

bool IsWriteFailure(const PeriodResult& save) {
  return save.Status == FileResult::WriteFailed || save.Status == FileResult::Unencodable ||
         save.Status == FileResult::TooLarge;
}

std::string SaveProblemText(const PeriodResult& save) {
  if (save.Ok()) return save.Unstored.empty() ? std::string() : UnstoredText(save.Unstored);
  if (save.File.empty()) return {};
  if (save.Status == FileResult::TooLarge) return core::TooLargeFileText(save.File);
  if (IsWriteFailure(save))
    return "ファイル「" + save.File +
           "」に保存できませんでした。\nディスクの空き容量や書き込み禁止を確認してください。" +
           core::WriteBlockerText();
  return "ファイル「" + save.File +
         "」が壊れているため読み込めませんでした。\nデータを守るため保存を中止しました。";
}

// ---------------------------------------------------------------- save

namespace {

PeriodResult WritePeriod(core::DataModel& m, const std::vector<RosterRecord>* offPeriod,
                         ProgressSink* progress);

// The month before, ready to be written.
struct MonthToWrite {
  fs::path MonthPath;
  fs::path FlagsPath;
  core::MonthState Data;
  std::vector<int32_t> Match;  // by period row, its row in Data; -1 when none
};

// Later edits of a screen that stays open are judged by the month before as
// the save wrote it: who has a row there now, and how many rows it holds.
void NoteMonthBeforeWritten(core::PeriodSource& src, const MonthToWrite& written) {
  src.MonthFileRead[1] = written.MonthPath.filename().string();
  NoteIdsBefore(src, written.Data.RosterIds, written.Data.RosterCount);
}

// Re-reads a month file for the save under the name the load read it from.
FileResult RereadForSave(const fs::path& folder, const std::string& readFrom, int year, int month,
                         core::MonthState& m) {
  const fs::path path = folder / (readFrom.empty() ? core::MonthFile(year, month) : readFrom);
  const FileResult r = core::LoadMonthData(path, m);
  return r == FileResult::Missing ? FileResult::Ok : r;
}

// The month roster's row of each period row: its person's row, else a new row when the period row
// needs one (`needsRow`) and the roster is below its file's capacity; -1 when it has none. The new
// rows go to the period rows of `first` in that order, then to the others in period order. The
// closing month's rows were loaded by position (`byPosition`): a row that still holds its period
// row's person goes back there. Period rows that needed a row and found no room go into `noRoom`:
// no other edit waits for them.
std::vector<int32_t> MatchRows(core::MonthState& month, const std::vector<int32_t>& periodIds,
                               size_t periodRows, bool byPosition,
                               const std::vector<int32_t>& first,
                               const std::function<bool(size_t)>& needsRow,
                               std::vector<size_t>& noRoom) {
  std::unordered_map<int32_t, int32_t> heldRow =
      PersonRows(month.RosterIds, static_cast<size_t>(std::max(month.RosterCount, 0)));
  std::vector<int32_t> match(periodRows, -1);
  for (size_t p = 0; p < periodRows; ++p) {
    const int32_t id = periodIds[p];
    if (byPosition && p < static_cast<size_t>(month.RosterCount) && month.RosterIds[p] == id)
      match[p] = static_cast<int32_t>(p);
    else if (const auto found = heldRow.find(id); found != heldRow.end())
      match[p] = found->second;
  }
  std::vector<bool> tried(periodRows, false);
  auto give = [&](size_t p) {
    if (p >= periodRows || tried[p]) return;
    tried[p] = true;
    if (match[p] >= 0 || !needsRow(p)) return;
    const int32_t id = periodIds[p];
    // Another period row of the same person may have just been given one.
    if (const auto found = heldRow.find(id); found != heldRow.end()) {
      match[p] = found->second;
    } else if (month.RosterCount >= core::kRosterCapacity) {
      noRoom.push_back(p);
    } else {
      match[p] = core::AppendRosterRow(month, id);
      heldRow[id] = match[p];
    }
  };
  for (const int32_t p : first)
    if (p >= 0) give(static_cast<size_t>(p));
  for (size_t p = 0; p < periodRows; ++p) give(p);
  return match;
}

}  // namespace

PeriodResult SavePayPeriod(core::DataModel& m, const std::vector<RosterRecord>* offPeriod,
                           ProgressSink* progress) {
  PeriodResult result = WritePeriod(m, offPeriod, progress);
  // What is not stored stays marked as unsaved, so the user can save again.
  if (!result.Ok()) m.UnsavedChanges = 1;
  return result;
}

namespace {

PeriodResult WritePeriod(core::DataModel& m, const std::vector<RosterRecord>* offPeriod,
                         ProgressSink* progress) {
  const core::PeriodSource src = m.LoadedPeriod;
  const PayPeriod pp = MakePayPeriod(src.Year, src.Month, src.ClosingDay);
  PeriodResult result{FileResult::Ok, "", pp};
  for (int i = 0; i < 2; ++i)
    if (src.Damaged[i]) return {FileResult::Damaged, src.DamagedFile[i], pp};
  fs::path folder;
  if (!src.Loaded || !DeptFolderOf(m, folder)) return {FileResult::Missing, "", pp};

  const bool hand = src.HandFlags;
  const auto rows = std::min({static_cast<size_t>(std::max(m.PeriodRowCount, 0)),
                              m.PeriodIds.size(), m.PeriodData.size()});
  const bool useOff = src.OffPeriod && offPeriod != nullptr;
  auto offRow = [&](size_t p) -> const RosterRecord* {
    return useOff && p < offPeriod->size() ? &(*offPeriod)[p] : nullptr;
  };
  std::optional<MonthToWrite> prev;

  // The month before: its own rows matched by person ID.
  if (pp.TwoMonths && pp.PrevColumns > 0) {
    prev.emplace();
    prev->MonthPath = folder / core::MonthFile(pp.PrevYear, pp.PrevMonth);
    prev->FlagsPath = folder / core::DayFlagFile(pp.PrevYear, pp.PrevMonth);
    const FileResult r =
        RereadForSave(folder, src.MonthFileRead[1], pp.PrevYear, pp.PrevMonth, prev->Data);
    if (r != FileResult::Ok) return {r, prev->MonthPath.filename().string(), pp};
    // Period row p's days of the month before, into its row `to` there;
    // with `heldOnly` only the days it holds, over what `to` has.
    auto fill = [&](size_t p, RosterRecord& to, bool heldOnly) {
      auto copy = [&](const RosterRecord& from, int fromDay, int d) {
        if (!heldOnly || core::DayHoldsItems(from, fromDay, false))
          core::CopyDayItems(from, fromDay, to, d, hand);
      };
      if (const RosterRecord* off = offRow(p))
        for (int d = 1; d <= pp.PrevLastOff; ++d) copy(*off, d, d);
      for (int d = pp.PrevLastOff + 1; d <= pp.PrevMonthDays; ++d)
        copy(m.PeriodData[p], pp.ColumnOfPrevDay(d), d);
      if (src.ClockSlots && !heldOnly) SetSlots(to, 960, m.PeriodData[p], 963);
    };
    // A person without a row there gets one only for a day he holds in it,
    // the first to have entered such a day first.
    std::vector<size_t> noRoom;
    prev->Match = MatchRows(
        prev->Data, m.PeriodIds, rows, false, RoomOrder(m, useOff ? offPeriod : nullptr),
        [&](size_t p) { return !DaysHeld(pp, true, m.PeriodData[p], offRow(p)).empty(); }, noRoom);
    for (const size_t p : noRoom)
      result.Unstored.push_back({PersonName(m, m.PeriodIds[p]), pp.PrevYear, pp.PrevMonth,
                                 DaysHeld(pp, true, m.PeriodData[p], offRow(p))});
    // A load gives each person one period row. Should two reach one row
    // there, the later one's days go over the first's, as a read joins rows.
    std::vector<bool> filled(prev->Data.MonthData.size(), false);
    for (size_t p = 0; p < rows; ++p)
      if (const int32_t q = prev->Match[p]; q >= 0) {
        const auto at = static_cast<size_t>(q);
        fill(p, prev->Data.MonthData[at], filled[at]);
        filled[at] = true;
      }
    prev->Data.MonthDayFlags = src.FlagsRead[1];
    for (int d = 1; d <= pp.PrevLastOff; ++d) prev->Data.MonthDayFlags[d] = m.OffPeriodDayKind[d];
    for (int d = pp.PrevLastOff + 1; d <= pp.PrevMonthDays; ++d)
      prev->Data.MonthDayFlags[d] = m.PeriodDayKind[pp.ColumnOfPrevDay(d)];
    prev->Data.PlanToTimecardSaved = m.PlanToTimecardSaved;
  }

  // The closing month, completed with the active employees as at the load.
  const std::string monthFile = core::MonthFile(pp.Year, pp.Month);
  const fs::path curMonthPath = folder / monthFile;
  const fs::path curFlagsPath = folder / core::DayFlagFile(pp.Year, pp.Month);
  {
    // A refused save leaves the screen's roster as the load left it.
    ClosingMonth loaded(m);
    const FileResult r = RereadForSave(folder, src.MonthFileRead[0], pp.Year, pp.Month, m);
    if (r != FileResult::Ok) {
      loaded.Restore(m);
      return {r, monthFile, pp};
    }
    AppendMissingStaff(m, progress);
    std::vector<size_t> noRoom;
    const std::vector<int32_t> match = MatchRows(
        m, m.PeriodIds, rows, true, {}, [](size_t) { return true; }, noRoom);
    for (const size_t p : noRoom)
      if (std::vector<int> days = DaysHeld(pp, false, m.PeriodData[p], offRow(p)); !days.empty())
        result.Unstored.push_back(
            {PersonName(m, m.PeriodIds[p]), pp.Year, pp.Month, std::move(days)});
    for (size_t p = 0; p < rows; ++p) {
      if (match[p] < 0) continue;
      RosterRecord& to = m.MonthData[static_cast<size_t>(match[p])];
      for (int d = 1; d <= pp.CurColumns; ++d)
        core::CopyDayItems(m.PeriodData[p], pp.ColumnOfDay(d), to, d, hand);
      if (const RosterRecord* off = offRow(p))
        for (int d = pp.CurColumns + 1; d <= pp.MonthDays; ++d)
          core::CopyDayItems(*off, d, to, d, hand);
      if (src.ClockSlots) SetSlots(to, 960, m.PeriodData[p], pp.TwoMonths ? 966 : 960);
    }
    m.MonthDayFlags = src.FlagsRead[0];
    for (int d = 1; d <= pp.CurColumns; ++d)
      m.MonthDayFlags[d] = m.PeriodDayKind[pp.ColumnOfDay(d)];
    for (int d = pp.CurColumns + 1; d <= pp.MonthDays; ++d)
      m.MonthDayFlags[d] = m.OffPeriodDayKind[d];
  }

  // Everything is prepared; now write, each file replaced atomically, the
  // month before first, each month file before its day flags.
  auto write = [&](const fs::path& path, FileResult w) {
    m.DataPath = path.string();
    if (w != FileResult::Ok) result = PeriodResult{w, path.filename().string(), pp};
    return w == FileResult::Ok;
  };
  if (prev) {
    if (!write(prev->MonthPath, core::SaveMonthData(prev->MonthPath, prev->Data))) return result;
    NoteMonthBeforeWritten(m.LoadedPeriod, *prev);
    if (!write(prev->FlagsPath, core::SaveDayFlags(prev->FlagsPath, prev->Data))) return result;
  }
  if (write(curMonthPath, core::SaveMonthData(curMonthPath, m)))
    write(curFlagsPath, core::SaveDayFlags(curFlagsPath, m));
  return result;
}

}  // namespace
}  // namespace period
