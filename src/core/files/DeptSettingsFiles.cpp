#include "core/files/DeptSettingsFiles.h"

#include <utility>

#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "core/files/TailGroups.h"

namespace core {

std::unordered_map<int32_t, int32_t> ShiftKindIndexById(const std::vector<ShiftKind>& kinds) {
  std::unordered_map<int32_t, int32_t> index;
  for (size_t i = 0; i < kinds.size(); ++i)
    index.emplace(kinds[i].ShiftKindId, static_cast<int32_t>(i));
  return index;
}

std::unordered_map<int32_t, int32_t> EmpTypeIndexById(const std::vector<EmploymentType>& types) {
  std::unordered_map<int32_t, int32_t> index;
  for (size_t i = 0; i < types.size(); ++i)
    index.emplace(types[i].EmpTypeId, static_cast<int32_t>(i));
  return index;
}

int32_t FindShiftKind(const std::vector<ShiftKind>& kinds, int32_t id) {
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].ShiftKindId == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t FindEmpType(const std::vector<EmploymentType>& types, int32_t id) {
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].EmpTypeId == id) return static_cast<int32_t>(i);
  return -1;
}

using settings_io::LoadWhole;

namespace {

// The day files: each value read when the file holds it, so that a file
// that ends early (short, or of an earlier version) gives the values it
// holds and the others keep what the caller set; the screens show and write
// a missing day as 31. A first value that cannot be read leaves nothing of
// the file read (Damaged); a later one keeps the values before it
// (TailDamaged).
template <typename... Day>
FileResult ReadDays(const std::filesystem::path& path, int16_t& first, Day&... rest) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  if (in.AtEnd()) return FileResult::Ok;
  if (!in.Read(first)) return FileResult::Damaged;
  TailGroups tail(in);
  tail.Values(rest...);
  return tail.Result();
}

}  // namespace
using settings_io::ReadCountedList;
using settings_io::SaveValues;

FileResult LoadShiftKinds(const std::filesystem::path& path, ShiftKindTable& t) {
  t.ShiftKinds.clear();
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  std::vector<ShiftKind> kinds;
  if (!ReadCountedList(in, kinds, kMaxShiftKinds, 3 + kComeBackHour + 1, [&](ShiftKind& kind) {
        if (!in.ReadAll(kind.ShiftKindId, kind.ShiftKindName, kind.ShiftKindMark)) return false;
        for (int i = 0; i <= kComeBackHour; ++i)
          if (!in.Read(kind.ShiftKindTimes[i])) return false;
        return true;
      }))
    return FileResult::Damaged;
  // Files of earlier versions end here; their kinds keep times 5..8 at 0.
  TailGroups tail(in);
  tail.Group([&] {
    for (ShiftKind& kind : kinds)
      for (int i = kComeBackMinute; i < kShiftKindTimeCount; ++i)
        if (!in.Read(kind.ShiftKindTimes[i])) return false;
    return true;
  });
  t.ShiftKinds = std::move(kinds);
  return tail.Result();
}

FileResult SaveShiftKinds(const std::filesystem::path& path, const ShiftKindTable& t) {
  SeqWriter out;
  out.WriteCount(t.ShiftKinds.size(), kMaxShiftKinds);
  for (const ShiftKind& kind : t.ShiftKinds) {
    out.WriteAll(kind.ShiftKindId, kind.ShiftKindName, kind.ShiftKindMark);
    for (int i = 0; i <= kComeBackHour; ++i) out.Write(kind.ShiftKindTimes[i]);
  }
  for (const ShiftKind& kind : t.ShiftKinds)
    for (int i = kComeBackMinute; i < kShiftKindTimeCount; ++i) out.Write(kind.ShiftKindTimes[i]);
  return out.Save(path);
}

FileResult LoadEmpTypes(const std::filesystem::path& path, EmpTypeTable& t) {
  t.EmploymentTypes.clear();
  return LoadWhole(path, t, [](SeqReader& in, EmpTypeTable& read) {
    return ReadCountedList(in, read.EmploymentTypes, kEmpTypeCapacity, 3,
                           [&](EmploymentType& type) {
                             return in.ReadAll(type.EmpTypeId, type.EmpTypeName, type.EmpTypeMark);
                           });
  });
}

FileResult SaveEmpTypes(const std::filesystem::path& path, const EmpTypeTable& t) {
  SeqWriter out;
  out.WriteCount(t.EmploymentTypes.size(), kEmpTypeCapacity);
  for (const EmploymentType& type : t.EmploymentTypes)
    out.WriteAll(type.EmpTypeId, type.EmpTypeName, type.EmpTypeMark);
  return out.Save(path);
}

FileResult LoadPayDay(const std::filesystem::path& path, PayDaySetting& p) {
  return ReadDays(path, p.PayDay, p.PayDayMonth);
}

FileResult SavePayDay(const std::filesystem::path& path, const PayDaySetting& p) {
  return SaveValues(path, p.PayDay, p.PayDayMonth);
}

FileResult LoadClosingDays(const std::filesystem::path& path, ClosingDays& c) {
  // Earlier files end after the first two days.
  return ReadDays(path, c.ClosingDay, c.CashClosingDay, c.PayClosingDay, c.CreditClosingDay);
}

FileResult SaveClosingDays(const std::filesystem::path& path, const ClosingDays& c) {
  return SaveValues(path, c.ClosingDay, c.CashClosingDay, c.PayClosingDay, c.CreditClosingDay);
}

}  // namespace core
