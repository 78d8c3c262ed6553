/*
 * Reads and writes small settings files whose values have no labels, so each reader and its writer
 * must name the same fields in the same order. Two kinds of reader are used. Those built on
 * LoadWhole need every value; those built on TailGroups fill the caller's record directly and
 * accept a file that ends early, leaving the remaining fields as the caller set them. One function
 * works in memory alone and merges two sets of ID counters.
 */
#include "core/files/GlobalFiles.h"

#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "core/files/TailGroups.h"

namespace core {

using settings_io::LoadWhole;
using settings_io::SaveValues;

// Each counter is merged on its own and never lowered: LastStaffId 12 against 15 becomes 15, while
// LastKindId 7 against 4 stays 7. The result may therefore equal neither input.
void TakeLargerIdCounters(IdCounters& own, const IdCounters& other) {
  // Paired with `theirs` by position; a new counter needs the same place in both arrays and a
  // higher loop bound.
  int32_t* mine[] = {&own.LastStaffId,     &own.SpareIdCounter2, &own.SpareIdCounter3,
                     &own.LastKindId,      &own.SpareIdCounter5, &own.SpareIdCounter6,
                     &own.SpareIdCounter7, &own.SpareIdCounter8, &own.LastDeptId};
  const int32_t theirs[] = {other.LastStaffId,     other.SpareIdCounter2, other.SpareIdCounter3,
                            other.LastKindId,      other.SpareIdCounter5, other.SpareIdCounter6,
                            other.SpareIdCounter7, other.SpareIdCounter8, other.LastDeptId};
  for (int i = 0; i < 9; ++i)
    if (theirs[i] > *mine[i]) *mine[i] = theirs[i];
}

FileResult LoadInstallInfo(const std::filesystem::path& path, InstallRecord& r) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  if (!in.Read(r.InstallDate, kDayNumberBound)) return FileResult::Damaged;
  // Takes the third value and drops it; without this read ChildMachine and the fields after it
  // would each get the value before their own.
  int16_t reserved = 0;
  TailGroups tail(in);
  tail.Values(r.InstallSpare, reserved, r.ChildMachine, r.PrintTimesInRoster, r.PrintHalfMonth);
  return tail.Result();
}

FileResult SaveInstallInfo(const std::filesystem::path& path, const InstallRecord& r) {
  SeqWriter out;
  out.Write(r.InstallDate, kDayNumberBound);
  // The typed zero fills the place that LoadInstallInfo reads into `reserved`.
  out.WriteAll(r.InstallSpare, int16_t{0}, r.ChildMachine, r.PrintTimesInRoster, r.PrintHalfMonth);
  return out.Save(path);
}

FileResult LoadIdCounters(const std::filesystem::path& path, IdCounters& c) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  if (!in.Read(c.LastStaffId)) return FileResult::Damaged;
  TailGroups tail(in);
  // A file holding only 12, 0 and 0 sets LastStaffId and the first two spares; LastKindId and the
  // counters after it keep their values.
  tail.Values(c.SpareIdCounter2, c.SpareIdCounter3, c.LastKindId, c.SpareIdCounter5,
              c.SpareIdCounter6, c.SpareIdCounter7, c.SpareIdCounter8, c.LastDeptId);
  return tail.Result();
}

FileResult SaveIdCounters(const std::filesystem::path& path, const IdCounters& c) {
  return SaveValues(path, c.LastStaffId, c.SpareIdCounter2, c.SpareIdCounter3, c.LastKindId,
                    c.SpareIdCounter5, c.SpareIdCounter6, c.SpareIdCounter7, c.SpareIdCounter8,
                    c.LastDeptId);
}

FileResult LoadTimecardSettings(const std::filesystem::path& path, TimecardSettings& t) {
  return LoadWhole(path, t, [](SeqReader& in, TimecardSettings& read) {
    for (auto& row : read.TimecardTable)
      for (int16_t& v : row)
        if (!in.Read(v)) return false;
    // RoundingMode is required as well: a file that stops after the table's values fails as a
    // whole.
    return in.Read(read.RoundingMode);
  });
}

FileResult SaveTimecardSettings(const std::filesystem::path& path, const TimecardSettings& t) {
  SeqWriter out;
  for (const auto& row : t.TimecardTable)
    for (int16_t v : row) out.Write(v);
  out.Write(t.RoundingMode);
  return out.Save(path);
}

FileResult LoadOptions(const std::filesystem::path& path, OptionValues& o) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  // No value is read ahead of the tail, so an unreadable first value gives TailDamaged here, not
  // Damaged as in LoadIdCounters.
  TailGroups tail(in);
  tail.Values(o.OptValue1, o.OptValue2);
  return tail.Result();
}

FileResult SaveOptions(const std::filesystem::path& path, const OptionValues& o) {
  return SaveValues(path, o.OptValue1, o.OptValue2);
}

FileResult LoadExchangeSettings(const std::filesystem::path& path, ExchangeSettings& e) {
  return LoadWhole(path, e, [](SeqReader& in, ExchangeSettings& read) {
    return in.ReadAll(read.LastExchangeFolder, read.ReceiveSlipData);
  });
}

FileResult SaveExchangeSettings(const std::filesystem::path& path, const ExchangeSettings& e) {
  return SaveValues(path, e.LastExchangeFolder, e.ReceiveSlipData);
}

FileResult LoadExchangeDept(const std::filesystem::path& path, int32_t& deptIndex) {
  return LoadWhole(path, deptIndex, [](SeqReader& in, int32_t& read) { return in.Read(read); });
}

// Stores a position, not a DeptId, so it means the same department only to a reader whose list has
// the same order.
FileResult SaveExchangeDept(const std::filesystem::path& path, int32_t deptIndex) {
  return SaveValues(path, deptIndex);
}

}  // namespace core
