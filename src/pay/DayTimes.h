#pragma once
// The band order and the split of one day's clock times over the five time
// bands: rounding, short intervals, going out, the holiday and Saturday
// time, the automatic break and the daily overtime. Durations and times of
// day are whole minutes (an hour of 24 or more gives 1440 or more).
#include <array>
#include <cstdint>

#include "pay/PayRules.h"

namespace pay {

// The five bands in clock order (tcMae / SortTimeBands).
struct BandOrder {
  std::array<int32_t, kBands> BandStartTimes{};  // minutes after 0:00
  int16_t FirstBand = 0;                         // the earliest band, lowest number on a tie
  int32_t EarliestStart = 0;
  std::array<int16_t, 6> Order{};  // band at clock position p; [5] is 0
  int16_t BandCount = 0;
  std::array<int16_t, 6> ActiveBandPositions{};  // positions that begin a band with a length
  int16_t LastBandPosition = 0;                  // the band that runs past midnight
  int16_t WrapPosition = 0;
};

// `previousLast` is what LastBandPosition keeps when no position is active.
BandOrder SortTimeBands(const PayRules& rules, int16_t previousLast = 0);

// Clock rounding of one time: the start of a work interval rounds up, its end
// down (a going-out interval the other way round). Minutes above 59 stay.
int32_t RoundClockUp(int16_t mode, int hour, int minute);
int32_t RoundClockDown(int16_t mode, int hour, int minute);

// The sum of the five band slots of a block (holiday and Saturday time overlap them).
template <typename T>
T SumBands(const std::array<T, kSlots>& block) {
  T t = 0;
  for (int b = 0; b < kBands; ++b) t += block[b];
  return t;
}

// What one day yields.
struct DayTimes {
  std::array<int32_t, kSlots> Hours{};  // DayBandHours: worked time after the break
  std::array<int32_t, kSlots> Out{};    // DayBandOut: going-out time plus the break
  int32_t Overtime = 0;                 // DayOvertime
  bool Worked = false;                  // some interval (work or going out) holds time
  bool HasWork = false;                 // a work interval holds time
  int16_t StampCount = 0;               // filled clock pairs, 0..4 (the day colours)

  int32_t WorkedTotal() const { return SumBands(Hours); }
  int32_t OutTotal() const { return SumBands(Out); }
};

struct SplitOptions {
  bool AutoBreak = true;
  bool Overtime = true;
  bool WrapBandNeedsLaterStart = false;
};

// CalcDayTimes (tcKeisan3; SplitDayTimes of the yearly lists).
DayTimes CalcDayTimes(const BandOrder& order, const Punches& times, int16_t dayKind,
                      const PayRules& rules, const SplitOptions& options);

}  // namespace pay
