#pragma once
// The time clock of the main window: the four stamps 出勤, 外出, 再入 and
// 退出, the booking of a stamp into the previous day or month, the fixed
// breaks written at clock-out and the clock log.
#include <cstdint>
#include <functional>
#include <string>

#include "core/DataModel.h"
#include "core/records/RosterRecord.h"
#include "core/records/StaffRecord.h"
#include "main/MainProcs.h"

namespace mainwin {

// The caption of each clock button, by index (0 出勤, 1 外出, 2 再入, 3 退出).
const char* ClockCaption(int action);

// The present moment of a stamp.
struct ClockMoment {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  double Stamp = 0;  // day number with whole seconds
};

// The questions and messages of a stamp, answered by the window.
struct ClockPrompts {
  // A Yes/No question with the question icon; true for Yes.
  std::function<bool(const std::string& text, const std::string& title)> Ask;
  // An OK message.
  std::function<void(const std::string& text)> Tell;
};

enum class StampOutcome {
  Stamped,   // written, logged, "処理を実行しました。" shown
  Declined,  // a No to a question: nothing written or logged
  Failed,    // a file could not be read or written; the user was told
};

// One confirmed stamp of the person at w.SelectedListRow (which must be a
// row of the list) with button `action`.
StampOutcome StampClock(core::DataModel& m, MainWindowState& w, int action, const ClockMoment& now,
                        const ClockPrompts& ui);

// Same day: the clock-in I is not later than the clock-out O. Overnight: the
// clock-out is booked on the previous day and the time from O to I is off duty.
enum class BreakForm { SameDay, Overnight };

// Writes the first fixed break setting that falls into the worked time from
// clockIn to clockOut (minutes of the day) as the go-out and come-back of
// `day`, cut to the worked time. Nothing is written when neither applies.
void ApplyFixedBreaks(const core::StaffRecord& person, core::RosterRecord& row, int day,
                      int clockIn, int clockOut, BreakForm form);

}  // namespace mainwin
