#include "core/files/MonthFile.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/SeqFile.h"
#include "core/files/MonthFileLayout.h"
#include "core/files/MonthFileText.h"
#include "core/files/TailGroups.h"

namespace core {
namespace {

using monthfile::kPass1Blocks;
using monthfile::kTailPasses;

// The blocks `numbers` of a row, looked up once for all its days.
template <size_t N>
std::array<DayInts*, N> Blocks(RosterRecord& row, const int (&numbers)[N]) {
  std::array<DayInts*, N> blocks{};
  for (size_t k = 0; k < N; ++k) blocks[k] = &row.IntBlock(numbers[k]);
  return blocks;
}

// Reads the values of `blocks` for days 1..31, day by day, as one run:
// where a value cannot be read, those before it are kept.
template <size_t N, typename Int>
bool ReadDays(SeqReader& r, const std::array<std::array<Int, kRosterDays + 1>*, N>& blocks) {
  constexpr size_t kValues = kRosterDays * N;
  return r.ReadEach<Int>(kValues, [&blocks](size_t i, Int v) {
    (*blocks[i % N])[1 + i / N] = v;
  }) == kValues;
}

bool ReadPass1Row(SeqReader& r, RosterRecord& row) {
  const auto blocks = Blocks(row, kPass1Blocks);
  DayLongs* const longs[] = {&row.DayKind, &row.RosterSpareLong1, &row.RosterSpareLong2};
  for (int d = 1; d <= kRosterDays; ++d) {
    if (r.ReadEach<int32_t>(3, [&](size_t k, int32_t v) { (*longs[k])[d] = v; }) != 3 ||
        r.ReadEach<int16_t>(blocks.size(), [&](size_t k, int16_t v) { (*blocks[k])[d] = v; }) !=
            blocks.size())
      return false;
  }
  return true;
}

// The tail, pass by pass over all rows: an older file ends after a pass, a
// damaged one inside it. Every pass read whole: `whole`.
FileResult ReadTail(SeqReader& r, std::vector<RosterRecord>& rows, bool& whole) {
  TailGroups tail(r);
  for (const auto& pass : kTailPasses)
    tail.Group([&] {
      for (auto& row : rows)
        if (!ReadDays(r, Blocks(row, pass))) return false;
      return true;
    });
  tail.Group([&] {
    for (auto& row : rows) {
      int16_t* const slots[] = {&row.ClockInHour, &row.ClockInMinute, &row.ClockStateValue};
      if (r.ReadEach<int16_t>(3, [&](size_t k, int16_t v) { *slots[k] = v; }) != 3) return false;
    }
    return true;
  });
  const bool flagsRead = tail.Group([&] {
    for (auto& row : rows)
      for (int d = 1; d <= kRosterDays; ++d)
        if (r.ReadRun(row.HandEdited[d].data(), 8) != 8) return false;
    return true;
  });
  whole = flagsRead;
  return tail.Result();
}

// The slots 960-962 of a row that the time clock has stamped.
bool HoldsClockState(const RosterRecord& row) {
  return row.ClockInHour != 0 || row.ClockInMinute != 0 || row.ClockStateValue != 0;
}

// Joins each person's rows into his first (RowJoin), keeping the order of
// the first rows.
std::vector<RowJoin> JoinRows(std::vector<int32_t>& ids, std::vector<RosterRecord>& rows) {
  std::vector<RowJoin> joins;
  std::unordered_map<int32_t, size_t> firstRow;
  firstRow.reserve(ids.size());
  size_t kept = 0;
  for (size_t r = 0; r < ids.size(); ++r) {
    const auto [at, fresh] = firstRow.try_emplace(ids[r], kept);
    if (fresh) {
      if (kept != r) {
        ids[kept] = ids[r];
        rows[kept] = std::move(rows[r]);
      }
      ++kept;
      continue;
    }
    RosterRecord& into = rows[at->second];
    const RosterRecord& later = rows[r];
    auto join =
        std::find_if(joins.begin(), joins.end(), [&](const RowJoin& j) { return j.Id == ids[r]; });
    if (join == joins.end()) join = joins.insert(joins.end(), RowJoin{ids[r], 1, {}});
    ++join->Rows;
    for (int d = 1; d <= kRosterDays; ++d) {
      if (!DayHoldsStored(later, d)) continue;
      if (DayHoldsStored(into, d) && !SameStoredDay(into, later, d) &&
          std::find(join->ConflictDays.begin(), join->ConflictDays.end(), d) ==
              join->ConflictDays.end())
        join->ConflictDays.push_back(d);
      CopyStoredDay(later, into, d);
    }
    if (HoldsClockState(later)) {
      into.ClockInHour = later.ClockInHour;
      into.ClockInMinute = later.ClockInMinute;
      into.ClockStateValue = later.ClockStateValue;
    }
  }
  ids.resize(kept);
  rows.resize(kept);
  for (RowJoin& j : joins) std::sort(j.ConflictDays.begin(), j.ConflictDays.end());
  return joins;
}

void ClearMonth(MonthState& m) {
  m.RosterCount = 0;
  m.RosterIds.clear();
  m.MonthData.clear();
}

}  // namespace

namespace {

FileResult LoadMonth(const std::filesystem::path& path, MonthState& m, bool& asWritten,
                     std::vector<RowJoin>& joined) {
  asWritten = false;
  joined.clear();
  ClearMonth(m);
  SeqReader r;
  if (FileResult opened = r.Open(path); opened != FileResult::Ok) return opened;
  int32_t count = 0;
  // A row is its ID and the values of its first pass.
  constexpr int64_t kRowValues =
      1 + kRosterDays * (3 + static_cast<int64_t>(std::size(kPass1Blocks)));
  if (!r.ReadCount(count, kRosterCapacity, kRowValues)) return FileResult::Damaged;
  // The rows go where the month's last rows were (cleared above): a second
  // month read into the same state writes memory already in use, not pages
  // the process has never touched.
  std::vector<int32_t> ids = std::move(m.RosterIds);
  std::vector<RosterRecord> rows = std::move(m.MonthData);
  ids.reserve(static_cast<size_t>(count));
  rows.reserve(ids.capacity());
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = 0;
    if (!r.Read(id)) return FileResult::Damaged;
    if (!ReadPass1Row(r, rows.emplace_back())) return FileResult::Damaged;
    ids.push_back(id);
  }
  bool whole = false;
  const FileResult tail = ReadTail(r, rows, whole);
  asWritten = tail == FileResult::Ok && whole && r.InWriterForm() && r.AtExactEnd();
  joined = JoinRows(ids, rows);
  if (!joined.empty()) asWritten = false;
  m.RosterCount = static_cast<int32_t>(ids.size());
  m.RosterIds = std::move(ids);
  m.MonthData = std::move(rows);
  return tail;
}

}  // namespace

FileResult LoadMonthData(const std::filesystem::path& path, MonthState& m) {
  bool asWritten = false;
  std::vector<RowJoin> joined;
  return LoadMonth(path, m, asWritten, joined);
}

FileResult LoadMonthData(const std::filesystem::path& path, MonthState& m, MonthFileSeen& seen) {
  seen.Identity = platform::IdentityOf(path);
  const FileResult r = LoadMonth(path, m, seen.AsWritten, seen.Joined);
  seen.Rows = m.RosterCount;
  return r;
}

bool UnchangedSinceLoad(const std::filesystem::path& path, const MonthFileSeen& seen,
                        int32_t rows) {
  return seen.AsWritten && rows == seen.Rows && seen.Identity.Size >= 0 &&
         platform::IdentityOf(path) == seen.Identity;
}

namespace {

FileResult WriteMonth(const std::filesystem::path& path, const MonthState& m, bool unlessSame) {
  // A count that runs ahead of the rows would write a file nobody can read back.
  const size_t n = std::min(
      {static_cast<size_t>(std::max(m.RosterCount, 0)), m.RosterIds.size(), m.MonthData.size()});
  return WriteMonthFileText(path, m.RosterIds.data(), m.MonthData.data(), n, unlessSame);
}

}  // namespace

FileResult SaveMonthData(const std::filesystem::path& path, const MonthState& m) {
  return WriteMonth(path, m, false);
}

FileResult SaveMonthDataIfChanged(const std::filesystem::path& path, const MonthState& m) {
  return WriteMonth(path, m, true);
}

MonthReads::Entry* MonthReads::Find(const std::string& key,
                                     const platform::FileIdentity& identity) {
  for (Entry& e : entries_)
    if (e.LastUse > 0 && e.Identity == identity && e.Path == key) {
      e.LastUse = ++uses_;
      return &e;
    }
  return nullptr;
}

void MonthReads::Keep(std::string key, const platform::FileIdentity& identity,
                      std::shared_ptr<const Rows> rows) {
  Entry& e = *std::min_element(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.LastUse < b.LastUse; });
  e.LastUse = ++uses_;
  e.Path = std::move(key);
  e.Identity = identity;
  e.Kept = std::move(rows);
}

FileResult MonthReads::Load(const std::filesystem::path& path, MonthState& m, bool keep,
                            std::vector<RowJoin>* joined) {
  const platform::FileIdentity identity = platform::IdentityOf(path);
  std::string key = path.string();
  if (identity.Size >= 0)
    if (const Entry* e = Find(key, identity)) {
      m.RosterCount = e->Kept->RosterCount;
      m.RosterIds = e->Kept->RosterIds;
      m.MonthData = e->Kept->MonthData;
      if (joined) *joined = e->Kept->Joined;
      return e->Kept->Result;
    }
  MonthFileSeen seen;
  const FileResult r = LoadMonthData(path, m, seen);
  if (joined) *joined = seen.Joined;
  // A missing file has nothing to keep.
  if (!keep || identity.Size < 0) return r;
  auto rows = std::make_shared<Rows>();
  rows->Result = r;
  rows->RosterCount = m.RosterCount;
  rows->RosterIds = m.RosterIds;
  rows->MonthData = m.MonthData;
  rows->Joined = std::move(seen.Joined);
  Keep(std::move(key), identity, std::move(rows));
  return r;
}

std::shared_ptr<const MonthReads::Rows> MonthReads::Read(const std::filesystem::path& path) {
  const platform::FileIdentity identity = platform::IdentityOf(path);
  std::string key = path.string();
  if (identity.Size >= 0)
    if (const Entry* e = Find(key, identity)) return e->Kept;
  std::shared_ptr<const Rows> rows = ReadOnce(path);
  if (identity.Size >= 0) Keep(std::move(key), identity, rows);  // a missing file: nothing to keep
  return rows;
}

std::shared_ptr<const MonthReads::Rows> MonthReads::ReadOnce(const std::filesystem::path& path) {
  MonthState m;
  MonthFileSeen seen;
  auto rows = std::make_shared<Rows>();
  rows->Result = LoadMonthData(path, m, seen);
  rows->Joined = std::move(seen.Joined);
  rows->RosterCount = m.RosterCount;
  rows->RosterIds = std::move(m.RosterIds);
  rows->MonthData = std::move(m.MonthData);
  return rows;
}

int32_t AppendRosterRow(MonthState& m, int32_t id) {
  // Entries from RosterCount on are stale (a caller may have set the count
  // to 0 alone): the new row goes right after the counted ones.
  const auto count = static_cast<size_t>(std::max(m.RosterCount, 0));
  m.RosterIds.resize(count);
  m.MonthData.resize(count);
  m.RosterIds.push_back(id);
  m.MonthData.emplace_back();
  m.RosterCount = static_cast<int32_t>(m.RosterIds.size());
  return m.RosterCount - 1;
}

int32_t FindRosterRow(const MonthState& m, int32_t id) {
  const auto count = std::min(static_cast<size_t>(std::max(m.RosterCount, 0)), m.RosterIds.size());
  for (size_t r = 0; r < count; ++r)
    if (m.RosterIds[r] == id) return static_cast<int32_t>(r);
  return -1;
}

}  // namespace core
