/*
 * Edits the five visible rows of the automatic break table. Only the start and the break minutes
 * of a row are stored; its end is derived from the start of the following row. The constructor
 * loads the table and Hyouji fills the boxes, Link keeps neighbouring rows joined while the user
 * types, and Hozon reads the boxes back and saves. m_.Populating and linking_ keep Link from
 * reacting to texts written by code.
 */
#include "settings/frmKyukei.h"

#include "core/FileTexts.h"
#include "core/GlobalListFiles.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/BreakTableFiles.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"

using namespace settings;

namespace {
// Takes the number from the text standing in the box, not from the value of its SpinNumberBox.
int16_t Whole(const QLineEdit* box) {
  return core::ToInteger(core::Val(platform::Typed(box->text())));
}

// Hours wrap at 24, minutes at 60 and break minutes at 201.
SpinRule Rule(int top, int pageStep = 1) {
  // Rule(60, 15) becomes WrapRule(-1, 60, -1, 59, 60, 0, 60, 15). Only a top of 201 differs in the
  // seventh argument, which is then 200.
  return WrapRule(-1, top, -1, top - 1, top, 0, top == 201 ? 200 : top, pageStep);
}
}  // namespace

frmKyukei::frmKyukei(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmKyukei", "休憩時間設定", 600, 330);
  setWindowFlag(Qt::Tool);
  platform::MakeLabel(this, "Label1", "労働時間", 10, 8, 100, 22);
  const char* after[4] = {"時間", "分　～", "時間", "分"};
  const int x[4] = {10, 100, 200, 290};
  for (int r = 0; r < 5; ++r) {
    const int y = 34 + r * 30;
    for (int k = 0; k < 4; ++k) {
      auto* box = platform::MakeEdit(this, QString("Text%1_%2").arg(k + 1).arg(r), x[k], y, 34, 24);
      auto* spin =
          MakeSpinner(this, QString("VScroll%1_%2").arg(k + 1).arg(r), x[k] + 36, y, 16, 24);
      platform::MakeLabel(this, QString("Label%1_%2").arg(10 + k).arg(r), after[k], x[k] + 54, y, 44, 24);
      const bool hour = k == kStartHour || k == kEndHour;
      time_[k][r] =
          new SpinNumberBox(box, spin, hour ? Rule(24) : Rule(60, 15), &typingTime_, this);
      const TimeKind kind = static_cast<TimeKind>(k);
      time_[k][r]->typed = [this, kind, r] { Link(kind, r); };
    }
    // A minute box steps the hour of its own row and side. The carries are set after the inner
    // loop because both boxes of a pair must exist.
    time_[kStartMinute][r]->carry = [this, r](int step) {
      time_[kStartHour][r]->SetValue(time_[kStartHour][r]->Value() + step);
    };
    time_[kEndMinute][r]->carry = [this, r](int step) {
      time_[kEndHour][r]->SetValue(time_[kEndHour][r]->Value() + step);
    };
    platform::MakeLabel(this, QString("Label14_%1").arg(r), "休憩", 380, y, 36, 24);
    auto* box = platform::MakeEdit(this, QString("Text5_%1").arg(r), 418, y, 44, 24);
    auto* spin = MakeSpinner(this, QString("VScroll5_%1").arg(r), 464, y, 16, 24);
    platform::MakeLabel(this, QString("Label15_%1").arg(r), "分", 484, y, 20, 24);
    minutes_[r] = new SpinNumberBox(box, spin, Rule(201), &typingTime_, this);
  }
  platform::MakeLabel(this, "Label2",
            "シフト表の出勤時間と単純給料の画面において、時給計算の労働者に対して設定時間どおりの"
            "休憩を自動的にマイナスします。",
            10, 190, 580, 44);
  auto* ok = platform::MakeButton(this, "Command1", "ok", 360, 284, 110, 34);
  auto* cancel = platform::MakeButton(this, "Command2", "キャンセル", 480, 284, 110, 34);
  // The dialog closes only after a successful save; otherwise the typed rows stay open for another
  // try.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Hozon()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  platform::NoEnterButton(this);
  // A missing file leaves the rows as they are in memory; a damaged one is
  // named once and written over only when the user has it replaced.
  if (const core::FileResult r = core::LoadBreakTable(core::GlobalFile(m_, "kkJikan.dat"), m_);
      core::IsDamaged(r))
    platform::Tell(core::DamagedSettingsText("kkJikan.dat", r));
  Hyouji();
}

// Writes into the boxes with m_.Populating at 1, since Link would otherwise overwrite neighbours
// with half-filled rows.
void frmKyukei::Hyouji() {
  m_.Populating = 1;
  for (int r = 0; r < 5; ++r) {
    time_[kStartHour][r]->Box()->setText(QString::number(m_.BreakTableHour[r]));
    time_[kStartMinute][r]->Box()->setText(QString::number(m_.BreakTableMinute[r]));
    minutes_[r]->Box()->setText(QString::number(m_.BreakTableMinutes[r]));
    // The end of a row is one minute before the next start: a next start of 6:00 shows 5:59 here.
    // Row 4 takes row 0 as its next.
    const int next = (r + 1) % 5;
    const auto [h, mi] =
        HourMinuteOf(TimeValue(m_.BreakTableHour[next], m_.BreakTableMinute[next], -1));
    time_[kEndHour][r]->Box()->setText(QString::number(h));
    time_[kEndMinute][r]->Box()->setText(QString::number(mi));
  }
  m_.Populating = 0;
}

// Carries a typed time over to the adjoining row. A start of 8:30 in row 2 sets the end of row 1
// to 8:29; an end of 10:59 in row 2 sets the start of row 3 to 11:00.
void frmKyukei::Link(TimeKind kind, int row) {
  if (m_.Populating == 1 || linking_ > 0) return;
  const bool start = kind == kStartHour || kind == kStartMinute;
  // Row 0's start and row 4's end link to nothing.
  if ((start && row == 0) || (!start && row == 4)) return;
  // The texts set below can call Link for the other row, which would then write back into this
  // one. The counter stops that.
  ++linking_;
  const TimeKind hourKind = start ? kStartHour : kEndHour;
  const TimeKind minuteKind = start ? kStartMinute : kEndMinute;
  // The previous row ends one minute before this one starts; the next row
  // starts at the minute this one ends.
  const auto [h, mi] = HourMinuteOf(TimeValue(
      Whole(time_[hourKind][row]->Box()), Whole(time_[minuteKind][row]->Box()), start ? -1 : 1));
  const int other = start ? row - 1 : row + 1;
  time_[start ? kEndHour : kStartHour][other]->Box()->setText(QString::number(h));
  time_[start ? kEndMinute : kStartMinute][other]->Box()->setText(QString::number(mi));
  --linking_;
}

// The model takes the new rows before the file is written, so they remain in memory even when
// saving fails. The end boxes are not read, as Hyouji derives them again.
bool frmKyukei::Hozon() {
  for (int r = 0; r < 5; ++r) {
    m_.BreakTableHour[r] = Whole(time_[kStartHour][r]->Box());
    m_.BreakTableMinute[r] = Whole(time_[kStartMinute][r]->Box());
    m_.BreakTableMinutes[r] = Whole(minutes_[r]->Box());
  }
  const core::FileResult r = core::SaveBreakTableOf(m_);
  // A damaged file is written over only through the question to the user. Any answer but Replaced
  // returns false and keeps the dialog open.
  if (core::IsDamaged(r)) {
    const auto save = [this](const std::filesystem::path& p) { return core::SaveBreakTable(p, m_); };
    return platform::OfferToReplaceDamaged(core::GlobalFile(m_, "kkJikan.dat"), save) ==
           platform::DamagedSave::Replaced;
  }
  if (!core::Succeeded(r)) {
    platform::Tell(SaveFailureText(r));
    return false;
  }
  return true;
}
