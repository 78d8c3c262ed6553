/*
 * Books one stamp of the selected person into the month roster, saves the month file and then adds
 * the stamp to the clock log. StampClock checks the action and the selection, and a Clock made for
 * that one call does the rest. Clocking in goes to today; the other actions compare the time with
 * a reference clock-in to choose today, the day before or the last day of the previous month.
 * MonthData holds one month at a time, so after a look at the previous month the current one must
 * be loaded again before anything goes on.
 */
#include "main/TimeClock.h"
#include "core/FileTexts.h"

#include <cmath>

#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/MonthFile.h"
#include "period/MonthJoin.h"
#include "period/PayPeriod.h"

namespace mainwin {

namespace fs = std::filesystem;
using core::FileResult;
using core::RosterRecord;

namespace {

const char* const kOverwrite = "既に時間が登録されています。書き換えますか？";
const char* const kOverwriteTitle = "タイムカード";
const char* const kDone = "処理を実行しました。";

struct ActionRule {
  int Accepted1;
  int Accepted2;
  const char* Question;
  int16_t NewState;
};

// 外出, 再入 and 退出: the reference states accepted without a question.
const ActionRule& RuleOf(int action) {
  // Indexed by action without a check; StampClock lets only 0 to 3 through. Action 3 with
  // reference state 2, for example, asks its question first, then leaves state 0.
  static const ActionRule rules[4] = {
      {-1, -1, "", 1},
      {1, 1, "出勤の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？",
       2},
      {2, 2, "退出の打刻忘れです。このまま処理を続けますか？", 3},
      {1, 3,
       "出勤または再入の打刻忘れです。タイムカードの日付に注意してください。"
       "このまま処理を続けますか？",
       0},
  };
  return rules[action];
}

bool Accepted(int action, int state) {
  const ActionRule& r = RuleOf(action);
  return state == r.Accepted1 || state == r.Accepted2;
}

// A pair whose hour is 0 or less and whose minute is 0 is empty.
bool Registered(const RosterRecord& row, int action, int day) {
  // Hour and minute are neighbouring columns: action 3 uses 6 and 7. A time of 0:05 counts as
  // registered, 0:00 as empty.
  const int16_t h = row.CardTime(2 * action)[day];
  const int16_t mi = row.CardTime(2 * action + 1)[day];
  return !(h <= 0 && mi == 0);
}

// Pairs are numbered like the actions, so 545 minutes for pair 3 puts 9 into column 6 and 5 into
// column 7.
void WritePair(RosterRecord& row, int pair, int day, int minutes) {
  row.CardTime(2 * pair)[day] = static_cast<int16_t>(minutes / 60);
  row.CardTime(2 * pair + 1)[day] = static_cast<int16_t>(minutes % 60);
}

std::string DamagedText(const std::string& file) {
  return "勤務データのファイル（" + file +
         "）が壊れている可能性があるため、打刻できません。システム管理者までご連絡ください。";
}

std::string SaveFailedText(const std::string& file) {
  return "勤務データのファイル（" + file +
         "）に書き込めませんでした。この打刻は記録されていません。" + core::WriteBlockerText();
}

class Clock {
 public:
  // Both lists are indexed unchecked, so the caller must have validated the selection. The roster
  // row is deliberately not kept, because it can differ from month to month; RowOfPerson looks it
  // up after each load.
  Clock(core::DataModel& m, MainWindowState& w, int action, const ClockMoment& now,
        const ClockPrompts& ui)
      : m_(m), w_(w), action_(action), now_(now), ui_(ui) {
    listRow_ = w.SelectedListRow;
    staffIndex_ = w.ListRowToStaff[listRow_];
    personId_ = w.ListRowToId[listRow_];
    stampMinutes_ = now.Hour * 60 + now.Minute;
  }

  StampOutcome Run() {
    if (w_.MonthDamaged) {
      ui_.Tell(DamagedText(w_.DamagedMonthFile));
      return StampOutcome::Failed;
    }
    if (RowOfPerson() < 0) {
      // Every active employee gets a row with the month roster; make sure.
      const period::RosterCompletion completion = period::AppendMissingStaff(m_);
      // The map does not follow appended rows by itself; without this the second lookup would
      // still give -1.
      RebuildStaffToRosterRow(m_, w_);
      if (RowOfPerson() < 0) return NoRoom(completion);
    }
    if (action_ == 0) return ClockIn();
    return ClockOther();
  }

 private:
  // The person has no row in the month roster, which had no room for him.
  StampOutcome NoRoom(const period::RosterCompletion& completion) {
    if (const std::string text = period::NotAddedText(completion); !text.empty())
      ui_.Tell(text + "\nこの打刻は記録されていません。");
    return StampOutcome::Failed;
  }

  int32_t RowOfPerson() const {
    if (staffIndex_ < 0 || staffIndex_ >= static_cast<int32_t>(w_.StaffToRosterRow.size()))
      return -1;
    return w_.StaffToRosterRow[staffIndex_];
  }

  // Loads a month of the current department into MonthData. The current
  // month gets its missing employees appended.
  // A person the file listed twice is on one row from then on: the file is
  // written so and the user told, before the stamp is written.
  FileResult Load(int32_t year, int32_t month, bool appendMissing) {
    period::JoinedMonth joined;
    const FileResult r =
        period::ReadMonthForUse(MonthPath(m_, year, month), year, month, m_, joined);
    if (const std::string text = period::JoinedRowsText(m_.Staff, {joined}); !text.empty())
      ui_.Tell(text);
    // Appending comes before the rebuild, so that the new rows are in the map too.
    if (appendMissing) period::AppendMissingStaff(m_);
    RebuildStaffToRosterRow(m_, w_);
    return r;
  }

  // Reads the current roster back from disk and hands `outcome` through, so callers can return it
  // directly. Damage found here does not change the outcome; it only sets MonthDamaged, which a
  // caller that means to go on must check.
  StampOutcome ReloadCurrent(StampOutcome outcome) {
    if (core::IsDamaged(Load(m_.CurYear, m_.CurMonth, true))) {
      w_.MonthDamaged = true;
      w_.DamagedMonthFile = core::MonthFile(m_.CurYear, m_.CurMonth);
    }
    return outcome;
  }

  StampOutcome ClockIn() {
    const int d = now_.Day;
    RosterRecord& row = m_.MonthData[RowOfPerson()];
    // Asked before the first write, so a refusal leaves the row as it was.
    if (Registered(row, 0, d) && !ui_.Ask(kOverwrite, kOverwriteTitle))
      return StampOutcome::Declined;
    WritePair(row, 0, d, stampMinutes_);
    // This clock-in and state 1 are the reference by which the later actions choose their day and
    // decide whether to ask.
    row.ClockInHour = static_cast<int16_t>(now_.Hour);
    row.ClockInMinute = static_cast<int16_t>(now_.Minute);
    row.ClockStateValue = 1;
    return Finish();
  }

  StampOutcome ClockOther() {
    // The reference clock-in and state, before anything is written.
    const RosterRecord& cur = m_.MonthData[RowOfPerson()];
    // Copied into plain numbers because Load below replaces the MonthData that `cur` refers to.
    int refIn = cur.ClockInHour * 60 + cur.ClockInMinute;
    int refState = cur.ClockStateValue;
    if (now_.Day == 1 && refState == 0) {
      // A shift begun on the last day of the previous month goes on there.
      if (core::IsDamaged(Load(w_.PrevYear, w_.PrevMonth, false))) {
        ui_.Tell(DamagedText(core::MonthFile(w_.PrevYear, w_.PrevMonth)));
        return ReloadCurrent(StampOutcome::Failed);
      }
      const int32_t prevRow = RowOfPerson();
      // Nobody else's row stands in for a person the previous month lacks.
      refIn = 0;
      refState = 0;
      if (prevRow >= 0) {
        const RosterRecord& p = m_.MonthData[prevRow];
        refIn = p.ClockInHour * 60 + p.ClockInMinute;
        refState = p.ClockStateValue;
      }
      // The outcome passed is ignored here; what counts is whether the current month came back
      // readable.
      ReloadCurrent(StampOutcome::Stamped);
      if (w_.MonthDamaged) {
        ui_.Tell(DamagedText(w_.DamagedMonthFile));
        return StampOutcome::Failed;
      }
    }
    // A clock-in at 22:00 (1320) and a stamp at 6:00 (360) mean the shift began the day before.
    // Equal times stay on today.
    const bool previousDay = refIn > stampMinutes_;
    if (previousDay && now_.Day == 1) return BookPreviousMonth(refIn, refState);
    return BookCurrentMonth(previousDay ? now_.Day - 1 : now_.Day, previousDay, refIn, refState);
  }

  // Shows the clock-in and state of the current month's row, which on day 1 can differ from the
  // previous month's reference the question was decided by.
  std::string DiagnosticLine() const {
    const int32_t r = RowOfPerson();
    const RosterRecord& row = m_.MonthData[r];
    return core::NumText(r) + core::NumText(staffIndex_) + core::NumText(listRow_) +
           core::NumText(row.ClockInHour) + ":" + core::NumText(row.ClockInMinute) +
           "ID:" + core::NumText(row.ClockStateValue);
  }

  // `d` is the day the shift belongs to, which may be yesterday. Both questions come before the
  // first write, so Declined leaves the roster untouched.
  StampOutcome BookCurrentMonth(int d, bool previousDay, int refIn, int refState) {
    const ActionRule& rule = RuleOf(action_);
    if (!Accepted(action_, refState)) {
      std::string question = rule.Question;
      if (action_ == 3) question = DiagnosticLine() + question;
      if (!ui_.Ask(question, "")) return StampOutcome::Declined;
    }
    RosterRecord& row = m_.MonthData[RowOfPerson()];
    if (Registered(row, action_, d) && !ui_.Ask(kOverwrite, kOverwriteTitle))
      return StampOutcome::Declined;
    WritePair(row, action_, d, stampMinutes_);
    row.ClockStateValue = rule.NewState;
    if (action_ == 3) {
      // Breaks are filled in only on action 3, when both ends of the shift are known.
      ApplyFixedBreaks(m_.Staff[staffIndex_], row, d, refIn, stampMinutes_,
                       previousDay ? BreakForm::Overnight : BreakForm::SameDay);
    }
    return Finish();
  }

  // MonthData holds the previous month from the load until ReloadCurrent, so every way out passes
  // through ReloadCurrent first; otherwise a later save would write the wrong month's roster into
  // the current file.
  StampOutcome BookPreviousMonth(int refIn, int refState) {
    const ActionRule& rule = RuleOf(action_);
    const std::string prevFile = core::MonthFile(w_.PrevYear, w_.PrevMonth);
    if (core::IsDamaged(Load(w_.PrevYear, w_.PrevMonth, false))) {
      ui_.Tell(DamagedText(prevFile));
      return ReloadCurrent(StampOutcome::Failed);
    }
    // A person employed since this month gets a row of his own there.
    const period::RosterCompletion completion = period::AppendMissingStaff(m_);
    RebuildStaffToRosterRow(m_, w_);
    const int32_t prevRow = RowOfPerson();
    if (prevRow < 0) return ReloadCurrent(NoRoom(completion));
    // The shift's day is the last of the previous month: a stamp on 1 May goes to 30 April.
    const int d = w_.PrevMonthDays;
    if (!Accepted(action_, refState) && !ui_.Ask(rule.Question, ""))
      return ReloadCurrent(StampOutcome::Declined);
    RosterRecord& row = m_.MonthData[prevRow];
    if (Registered(row, action_, d) && !ui_.Ask(kOverwrite, kOverwriteTitle))
      return ReloadCurrent(StampOutcome::Declined);
    WritePair(row, action_, d, stampMinutes_);
    row.ClockStateValue = rule.NewState;
    if (action_ == 3)
      ApplyFixedBreaks(m_.Staff[staffIndex_], row, d, refIn, stampMinutes_, BreakForm::Overnight);
    // Must come before the reload, which replaces the roster being saved.
    if (core::SaveMonthData(MonthPath(m_, w_.PrevYear, w_.PrevMonth), m_) != FileResult::Ok) {
      ui_.Tell(SaveFailedText(prevFile));
      return ReloadCurrent(StampOutcome::Failed);
    }
    ReloadCurrent(StampOutcome::Stamped);
    // Finish saves the current month, and that must not happen over a damaged file.
    if (w_.MonthDamaged) {
      ui_.Tell(DamagedText(w_.DamagedMonthFile));
      return StampOutcome::Failed;
    }
    return Finish();
  }

  // Expects the current month in MonthData. The roster is saved before the log: if the log fails,
  // the stamp still counts as Stamped and only the closing message is left out. If the roster
  // cannot be saved, the reload brings back what the file holds.
  StampOutcome Finish() {
    const std::string file = core::MonthFile(m_.CurYear, m_.CurMonth);
    if (core::SaveMonthData(MonthPath(m_, m_.CurYear, m_.CurMonth), m_) != FileResult::Ok) {
      ui_.Tell(SaveFailedText(file));
      return ReloadCurrent(StampOutcome::Failed);
    }
    if (!AppendLog()) return StampOutcome::Stamped;
    ui_.Tell(kDone);
    return StampOutcome::Stamped;
  }

  // The stamp as it happened, into the log of the present month. False (after
  // telling the user) when it could not be added.
  bool AppendLog() {
    const std::string name = core::ClockLogFile(m_.CurYear, m_.CurMonth);
    const fs::path path = period::CurrentDeptFolder(m_) / name;
    // True in each message below, because Finish has already saved the month.
    const std::string kept = "タイムカードには記録されています。";
    core::ClockLogEntry e;
    e.ClockLogEmpId = personId_;
    e.ClockLogTime = now_.Stamp;
    // The real day, not the booked one: a stamp at 6:00 on the 1st that closes a shift of the 31st
    // is logged under day 1.
    e.ClockLogDay = static_cast<int16_t>(now_.Day);
    e.ClockLogHour = static_cast<int16_t>(now_.Hour);
    e.ClockLogMinute = static_cast<int16_t>(now_.Minute);
    e.ClockLogAction = static_cast<int16_t>(action_);
    // A large shop's month passes the old 10,001 entries: the log has no cap
    // of entries, only the size its reader takes.
    const FileResult r = core::AppendClockLog(path, e, m_.ClockLog, &m_.ClockLogOnDisk);
    if (r == FileResult::TooLarge) {
      ui_.Tell(
          "打刻記録のファイル（" + name +
          "）が読み込める大きさの上限に達したため、この打刻を打刻記録に追加できませんでした。" +
          kept);
      return false;
    }
    if (r == FileResult::Damaged) {
      ui_.Tell("打刻記録のファイル（" + name +
               "）が壊れている可能性があるため、この打刻を打刻記録に追加できませんでした。" + kept);
      return false;
    }
    if (r != FileResult::Ok) {
      ui_.Tell("打刻記録のファイル（" + name + "）に書き込めませんでした。" + kept);
      return false;
    }
    return true;
  }

  core::DataModel& m_;
  MainWindowState& w_;
  const int action_;
  // A copy, so the stamped time stays the same however long a question is open.
  const ClockMoment now_;
  const ClockPrompts& ui_;
  int32_t listRow_ = -1;
  int32_t staffIndex_ = -1;
  int32_t personId_ = 0;
  int stampMinutes_ = 0;
};

// Takes a fraction of a day: 0.5 gives 720. Rounding keeps an inexact fraction from losing a
// minute, and the remainder turns a full day, 1.0, into 0.
int ToMinutes(double timeOfDay) {
  return static_cast<int>(std::llround(timeOfDay * 1440.0)) % 1440;
}

}  // namespace

const char* ClockCaption(int action) {
  static const char* const captions[4] = {"出勤", "外出", "再入", "退出"};
  return captions[action];
}

StampOutcome StampClock(core::DataModel& m, MainWindowState& w, int action, const ClockMoment& now,
                        const ClockPrompts& ui) {
  // Clock reads both lists at the selected row, so both must reach it. A failure here tells the
  // user nothing.
  if (action < 0 || action > 3 || w.SelectedListRow < 0 ||
      w.SelectedListRow >= static_cast<int32_t>(w.ListRowToStaff.size()) ||
      w.SelectedListRow >= static_cast<int32_t>(w.ListRowToId.size()))
    return StampOutcome::Failed;
  return Clock(m, w, action, now, ui).Run();
}

// Writes at most one of the person's two fixed breaks, cut to the shift, over whatever pairs 1 and
// 2 hold that day. Same day, in 9:00 (540), out 12:30 (750), break 12:00 to 13:00: the end lies
// outside, so 12:00 and 12:30 are written.
void ApplyFixedBreaks(const core::StaffRecord& person, RosterRecord& row, int day, int clockIn,
                      int clockOut, BreakForm form) {
  const int I = clockIn;
  const int O = clockOut;
  for (int k = 0; k < 2; ++k) {
    // A break counts as unset only when neither time is above 0, so one from midnight to 1:00 is
    // still used.
    if (person.PersonalBreakFrom[k] <= 0 && person.PersonalBreakUntil[k] <= 0) continue;
    const int S = ToMinutes(person.PersonalBreakFrom[k]);
    const int E = ToMinutes(person.PersonalBreakUntil[k]);
    bool startOff;
    bool endOff;
    if (form == BreakForm::SameDay) {
      startOff = S <= I || S >= O;
      endOff = E <= I || E >= O;
    } else {
      // Overnight, the time off work lies between clock-out and clock-in. In 22:00, out 6:00,
      // break 21:30 to 22:30: the start falls in that gap and becomes 22:00, the end stays.
      startOff = O <= S && S <= I;
      endOff = O <= E && E <= I;
    }
    if (startOff && endOff) continue;
    WritePair(row, 1, day, startOff ? I : S);
    WritePair(row, 2, day, endOff ? O : E);
    // The first break that touches the shift wins; the second is tried only when the first was
    // skipped.
    return;
  }
}

}  // namespace mainwin
