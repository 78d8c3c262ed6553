#include "pay/DayTimes.h"

#include <algorithm>
#include <array>

namespace pay {
namespace {

constexpr int32_t kDay = 1440;

int32_t Minutes(int hour, int minute) {
  return hour * 60 + minute;
}

// The clock order: each boundary position with the start of its cover.
struct Cover {
  int band;
  int32_t from;
  int32_t to;  // exclusive; kOpenEnd for the wrap band's evening piece
};
constexpr int32_t kOpenEnd = 1 << 30;

int32_t Overlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// The clock rounding, here where every interval takes it (RoundClockUp and
// RoundClockDown give it to the other callers).
int32_t RoundUp(int16_t mode, int hour, int minute) {
  const int unit = mode == 1 ? 15 : mode == 2 ? 30 : 0;
  if (unit == 0 || minute <= 0 || minute > 59) return Minutes(hour, minute);
  int m = (minute + unit - 1) / unit * unit;
  if (m >= 60) {
    m = 0;
    ++hour;
    if (hour == 24) hour = 0;
    if (hour == 25) hour = 1;
  }
  return Minutes(hour, m);
}

int32_t RoundDown(int16_t mode, int hour, int minute) {
  const int unit = mode == 1 ? 15 : mode == 2 ? 30 : 0;
  if (unit == 0 || minute > 59) return Minutes(hour, minute);
  if (minute < 0) return Minutes(hour, 0);
  return Minutes(hour, minute / unit * unit);
}

// Splits [s, e) (or [s, 24:00) + [0:00, e) when s > e) over the bands.
std::array<int32_t, kBands> SplitOverBands(const BandOrder& o, int32_t s, int32_t e,
                                           bool wrapNeedsLaterStart) {
  std::array<int32_t, kBands> out{};
  if (s == e || o.BandCount == 0) return out;
  // The active boundaries, then the last band's position when it is not one.
  std::array<int, kBands + 1> boundAt{};
  size_t bounds = 0;
  for (int i = 0; i < o.BandCount; ++i) boundAt[bounds++] = o.ActiveBandPositions[i];
  if (boundAt[bounds - 1] != o.LastBandPosition) boundAt[bounds++] = o.LastBandPosition;
  const auto startAt = [&](int p) { return o.BandStartTimes[o.Order[p]]; };
  const int32_t lastStart = startAt(o.LastBandPosition);
  const int wrapBand = o.Order[o.LastBandPosition];

  const auto addPiece = [&](int32_t a, int32_t b, bool sameDay) {
    for (size_t j = 0; j + 1 < bounds; ++j) {
      out[o.Order[boundAt[j]]] += Overlap(a, b, startAt(boundAt[j]), startAt(boundAt[j + 1]));
    }
    // The band past midnight: from its start on (also beyond 24:00 for a time
    // of the next day) and from 0:00 to the earliest start.
    if (!(sameDay && wrapNeedsLaterStart && lastStart <= o.EarliestStart)) {
      out[wrapBand] += Overlap(a, b, lastStart, kOpenEnd);
    }
    out[wrapBand] += Overlap(a, b, 0, o.EarliestStart);
  };
  if (s < e) {
    addPiece(s, e, true);
  } else {
    addPiece(s, kDay, false);
    addPiece(0, e, false);
  }
  return out;
}

struct Interval {
  std::array<int32_t, kSlots> slots{};
  bool hasTime = false;
};

// One interval: rounding (reversed for going out), the short-interval rule,
// the day-kind slot and the band split.
Interval SplitInterval(const BandOrder& o, int16_t mode, int sh, int sm, int eh, int em,
                       bool goingOut, int16_t dayKind, bool wrapNeedsLaterStart) {
  Interval r;
  const int32_t rawStart = Minutes(sh, sm);
  const int32_t rawEnd = Minutes(eh, em);
  int32_t s = goingOut ? RoundDown(mode, sh, sm) : RoundUp(mode, sh, sm);
  int32_t e = goingOut ? RoundUp(mode, eh, em) : RoundDown(mode, eh, em);
  // Equal raw times are an empty interval in every mode: rounding them apart
  // would otherwise turn a zero-length stamp pair into a day running past
  // midnight.
  const int unit = mode == 1 ? 15 : mode == 2 ? 30 : 0;
  if (rawEnd == rawStart) {
    s = e = 0;
  } else if (unit > 0 && rawEnd > rawStart && rawEnd - rawStart < unit) {
    s = e = 0;
  }
  if (dayKind == kHoliday || dayKind == kSaturday) {
    int32_t len = e - s;
    if (len < 0) len += kDay;
    r.slots[dayKind == kHoliday ? kHolidaySlot : kSaturdaySlot] = len;
  }
  if (s == e) return r;
  const auto bands = SplitOverBands(o, s, e, wrapNeedsLaterStart);
  std::copy(bands.begin(), bands.end(), r.slots.begin());
  r.hasTime = true;
  return r;
}

}  // namespace

BandOrder SortTimeBands(const PayRules& rules, int16_t previousLast) {
  BandOrder o;
  o.LastBandPosition = previousLast;
  int32_t earliest = 10000000;
  for (int b = 0; b < kBands; ++b) {
    o.BandStartTimes[b] = Minutes(rules.BandStartHour[b], rules.BandStartMinute[b]);
    if (earliest > o.BandStartTimes[b]) {
      earliest = o.BandStartTimes[b];
      o.FirstBand = static_cast<int16_t>(b);
    }
  }
  o.EarliestStart = earliest;
  for (int p = 0; p < kBands; ++p) o.Order[p] = static_cast<int16_t>((o.FirstBand + p) % kBands);
  const auto startAt = [&](int p) { return o.BandStartTimes[o.Order[p]]; };
  int n = 0;
  int32_t lastBoundaryStart = 0;
  for (int p = 1; p <= 4; ++p) {
    if (startAt(p) > startAt(p - 1)) {
      o.LastBandPosition = static_cast<int16_t>(p);
      o.ActiveBandPositions[n++] = static_cast<int16_t>(p - 1);
      lastBoundaryStart = startAt(p - 1);
    }
  }
  if (lastBoundaryStart < startAt(4)) {
    o.ActiveBandPositions[n++] = 4;
    o.LastBandPosition = 4;
  }
  o.BandCount = static_cast<int16_t>(n);
  o.WrapPosition = o.LastBandPosition > 3 ? 0 : static_cast<int16_t>(o.LastBandPosition + 1);
  return o;
}

int32_t RoundClockUp(int16_t mode, int hour, int minute) {
  return RoundUp(mode, hour, minute);
}

int32_t RoundClockDown(int16_t mode, int hour, int minute) {
  return RoundDown(mode, hour, minute);
}

DayTimes CalcDayTimes(const BandOrder& order, const Punches& t, int16_t dayKind,
                      const PayRules& rules, const SplitOptions& options) {
  DayTimes d;
  for (int pair = 0; pair < 4; ++pair) {
    if (t[2 * pair] + t[2 * pair + 1] != 0) ++d.StampCount;
  }
  const int16_t mode = rules.RoundingMode;
  const bool wrap = options.WrapBandNeedsLaterStart;
  if (t[2] == t[4] && t[3] == t[5]) {
    const Interval w = SplitInterval(order, mode, t[0], t[1], t[6], t[7], false, dayKind, wrap);
    d.Hours = w.slots;
    d.HasWork = w.hasTime;
  } else {
    const Interval w1 = SplitInterval(order, mode, t[0], t[1], t[2], t[3], false, dayKind, wrap);
    const Interval w2 = SplitInterval(order, mode, t[4], t[5], t[6], t[7], false, dayKind, wrap);
    const Interval out = SplitInterval(order, mode, t[2], t[3], t[4], t[5], true, dayKind, wrap);
    for (int k = 0; k < kSlots; ++k) d.Hours[k] = w1.slots[k] + w2.slots[k];
    d.Out = out.slots;
    d.HasWork = w1.hasTime || w2.hasTime;
    d.Worked = out.hasTime;
  }
  d.Worked = d.Worked || d.HasWork;

  if (options.AutoBreak) {
    const int32_t worked = d.WorkedTotal();
    int32_t brk = 0;
    for (int i = 4; i >= 0; --i) {
      const int32_t after = rules.AutoBreakAfterMinutes[i];
      if (after > 0 && worked > after) {
        brk = rules.AutoBreakMinutes[i];
        break;
      }
    }
    if (brk > 0) {
      // Holiday and Saturday time lose the break too, but never below 0.
      for (int slot : {kHolidaySlot, kSaturdaySlot}) {
        if (d.Hours[slot] > 0) d.Hours[slot] = std::max(0, d.Hours[slot] - brk);
      }
      for (int b : {2, 0, 1, 3, 4}) {
        if (brk <= 0) break;
        const int32_t take = std::min(brk, d.Hours[b]);
        d.Hours[b] -= take;
        d.Out[b] += take;
        brk -= take;
      }
    }
  }
  if (options.Overtime) {
    const int32_t worked = d.WorkedTotal();
    d.Overtime =
        worked > rules.OvertimeThresholdMinutes ? worked - rules.OvertimeThresholdMinutes : 0;
  }
  return d;
}

}  // namespace pay
