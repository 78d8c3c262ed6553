#include "core/files/TimeBandFile.h"

#include "core/PayFigures.h"
#include "core/SeqFile.h"
#include "core/files/TailGroups.h"

namespace core {

const std::array<std::string, 5>& DefaultBandNames() {
  static const std::array<std::string, 5> names = {"早朝1", "早朝2", "普通", "夜間", "深夜"};
  return names;
}

namespace {

// The values of one band slot, in file order.
template <typename Slot>
bool ForSlots(int from, int to, Slot&& slot) {
  for (int i = from; i <= to; ++i)
    if (!slot(i)) return false;
  return true;
}

// Groups 2 to 8.
void ReadTail(TailGroups& tail, SeqReader& in, TimeBandSettings& t) {
  auto slot = [&](int i) {
    return in.ReadAll(t.BandStartHour[i], t.BandStartMinute[i], t.PremiumValue[i]);
  };
  tail.Group([&] {
    return in.ReadAll(t.BandPremiumUnit, t.NoIncomeTax, t.HolidayPremiumUnit, t.PremiumSwitches[0],
                      t.PremiumSwitches[1], t.SaturdayPremiumUnit);
  });
  tail.Group([&] { return ForSlots(6, 20, slot); });
  tail.Group([&] {
    return in.ReadAll(t.HolidayBandPremiumUnit, t.JikanSpare1, t.SaturdayBandPremiumUnit,
                      t.JikanSpare2);
  });
  tail.Group([&] { return ForSlots(21, 30, slot); });
  tail.Group([&] {
    for (std::string& name : t.BandNames)
      if (!in.Read(name)) return false;
    return true;
  });
  // A time or premium outside its bound is damage: it is not kept.
  tail.Group([&] {
    for (int j = 0; j < kAutoBreakSteps; ++j)
      if (!(in.Read(t.AutoBreakAfter[j], kTypedTimeBound) && in.Read(t.AutoBreakMinutes[j])))
        return false;
    return true;
  });
  tail.Group([&] {
    return in.Read(t.OvertimeThreshold, kTypedTimeBound) &&
           in.Read(t.OvertimePremium, kPayFigureBound) && in.Read(t.OvertimePremiumUnit);
  });
}

}  // namespace

FileResult LoadTimeBands(const std::filesystem::path& path, TimeBandSettings& t) {
  // Nothing of the department loaded before may survive, whatever the file holds.
  t = TimeBandSettings{};
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  TimeBandSettings read;
  auto slot = [&](int i) {
    return in.ReadAll(read.BandStartHour[i], read.BandStartMinute[i], read.PremiumValue[i]);
  };
  if (!ForSlots(0, 5, slot)) return FileResult::Damaged;
  TailGroups tail(in);
  ReadTail(tail, in, read);
  const bool shortRead = tail.Ended() || tail.Result() != FileResult::Ok;
  if (shortRead) {
    // Name the bands the file leaves unnamed.
    const auto& defaults = DefaultBandNames();
    for (size_t i = 0; i < defaults.size(); ++i)
      if (read.BandNames[i].empty()) read.BandNames[i] = defaults[i];
  }
  t = read;
  // An older file, which ends after a group, is stored in the full layout at
  // once; a damaged one is kept as it is.
  if (tail.Ended()) return SaveTimeBands(path, t);
  return tail.Result();
}

FileResult SaveTimeBands(const std::filesystem::path& path, const TimeBandSettings& t) {
  SeqWriter out;
  auto slot = [&](int i) {
    out.WriteAll(t.BandStartHour[i], t.BandStartMinute[i], t.PremiumValue[i]);
    return true;
  };
  ForSlots(0, 5, slot);
  out.WriteAll(t.BandPremiumUnit, t.NoIncomeTax, t.HolidayPremiumUnit, t.PremiumSwitches[0],
               t.PremiumSwitches[1], t.SaturdayPremiumUnit);
  ForSlots(6, 20, slot);
  out.WriteAll(t.HolidayBandPremiumUnit, t.JikanSpare1, t.SaturdayBandPremiumUnit, t.JikanSpare2);
  ForSlots(21, 30, slot);
  for (const std::string& name : t.BandNames) out.Write(name);
  for (int j = 0; j < kAutoBreakSteps; ++j) {
    out.Write(t.AutoBreakAfter[j], kTypedTimeBound);
    out.Write(t.AutoBreakMinutes[j]);
  }
  out.Write(t.OvertimeThreshold, kTypedTimeBound);
  out.Write(t.OvertimePremium, kPayFigureBound);
  out.Write(t.OvertimePremiumUnit);
  return out.Save(path);
}

}  // namespace core
