/*
 * Two dialogs on the shared time-band base: one edits a department's time bands, premiums,
 * automatic breaks and overtime rule, the other its income tax switch. In the first, Hyouji fills
 * the boxes from the model and StoreControls reads them back before a save, while the visible
 * radio buttons and check boxes write to the model as soon as they change. Link keeps the end of
 * each band equal to the start of the next. Both constructors create their widgets first and call
 * Open last, since Open may load a department and call Hyouji at once.
 */
#include "settings/frmJiSet2.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <cmath>
#include <vector>

#include "core/PayFigures.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ScreenFit.h"
#include "settings/SettingsRules.h"

using namespace settings;

namespace {

// A box's whole value: its leading number rounded half to even into 16 bits.
int16_t Whole(const QLineEdit* box) {
  // Boxes with a spinner are held between 0 and their upper text bound, so their values fit. The
  // break and overtime boxes take larger numbers and are checked by BreakAndOvertimeBoxesFit
  // before StoreControls reads them.
  return core::ToInteger(core::Val(platform::Typed(box->text())));
}

const char* const kTooLargeForOvertimePremium =
    "残業手当の割増に入力できるのは -16777216 から 16777216 までの数です。保存されている値に戻しました。";
const char* const kTooLargeForTimeBox =
    "時間・分の欄に入力できるのは -32768 から 32767 までの数です。保存されている値に戻しました。";

// The arrows go from 23 to 0 and from 0 to 23, since 24 and -1 are only passed through. A typed 24
// is within the text bound and stays in the box.
SpinRule HourRule() {
  return WrapRule(-1, 24, -1, 23, 24, 0, 24);
}
// A page step of 15 from 50 is held at the range end, 60, and so wraps to 0 with a carry of one
// hour.
SpinRule MinuteRule() {
  return WrapRule(-1, 60, -1, 59, 60, 0, 60, 15);
}
// Premiums run from 0 to 2000 and wrap at both ends; no carry is attached to these boxes.
SpinRule PremiumRule() {
  return WrapRule(-1, 2001, -1, 2000, 2001, 0, 2000);
}

// Premium box k of band row i (bands 0, 1, 3, 4 carry 0..3; 普通 has none).
int PremiumOfBand(int band) {
  // 夜間 is band 3 and uses box 2. The -1 of band 2 tells the building loops to go on without a
  // premium box.
  return band < 2 ? band : band == 2 ? -1 : band - 1;
}

// The index is the stored unit, 1 for yen and 0 for percent, in the order of the option buttons
// that have handlers.
QString Unit(int index) {
  return platform::Shown(index == 1 ? "円" : "％");
}

}  // namespace

frmJiSet2::frmJiSet2(core::DataModel& model, QWidget* parent) : TimeBandForm(model, parent) {
  platform::SetupFixedDialog(this, "frmJiSet2", "割増設定", 860, 900, false);
  setWindowFlag(Qt::Tool);
  platform::MakeLabel(this, "Label7", "部署名", 10, 10, 60, 22);
  Combo1 = platform::MakeCombo(this, "Combo1", 70, 8, 200, 24);
  auto* notice = platform::MakeLabel(
      this, "Label8",
      "５つの時間帯の開始時間は順に並べ(日付はどこで変更しても構いません)、全て異なるように設定"
      "してください。5つの時間帯が必要でない場合も、時間をずらして割り増し額を同じにするように"
      "して5つの時間帯全てを使ってください。",
      290, 2, 520, 54);
  notice->setStyleSheet("color: rgb(255, 0, 0);");
  BuildBandRows();
  BuildTabs();
  BuildLowerPart();
  platform::NoEnterButton(this);
  // Drawn for a larger screen than many shops have: it scrolls there.
  platform::FitToScreen(this);
  // Comes last: it can run Hyouji, which writes to the boxes, labels and buttons made above.
  Open();
}

// Builds five rows of start time, end time and premium. Each time box is kept in time_ by kind and
// band, which is how Link and the carries find their partners.
void frmJiSet2::BuildBandRows() {
  platform::MakeLabel(this, "Label1", "時間帯名", 10, 58, 90, 20);
  const char* captions[4] = {"時", "分　～", "時", "分"};
  const int boxX[4] = {105, 190, 290, 375};
  for (int i = 0; i < 5; ++i) {
    const int y = 80 + i * 30;
    Text6[i] = platform::MakeEdit(this, QString("Text6_%1").arg(i), 10, y, 90, 24);
    Text6[i]->setMaxLength(14);
    platform::RefuseUnstorable(Text6[i]);
    for (int k = 0; k < 4; ++k) {
      const QString n = QString::number(k + 1);
      auto* box = platform::MakeEdit(this, QString("Text%1_%2").arg(n).arg(i), boxX[k], y, 34, 24);
      auto* spin =
          MakeSpinner(this, QString("VScroll%1_%2").arg(n).arg(i), boxX[k] + 36, y, 16, 24);
      platform::MakeLabel(this, QString("Label%1_%2").arg(20 + k).arg(i), captions[k], boxX[k] + 54, y, 44,
                24);
      const bool hour = k == kStartHour || k == kEndHour;
      // One flag serves the time and premium boxes alike: while any of them pushes typed text into
      // its spinner, no spinner writes its box.
      auto* s = new SpinNumberBox(box, spin, hour ? HourRule() : MinuteRule(), &typingTime_, this);
      time_[k][i] = s;
      const TimeKind kind = static_cast<TimeKind>(k);
      // The same times appear on both tabs, band i at index i for 日祝 and i + 5 for 土曜日. BuildTabs
      // makes those labels later, hence the null tests. A typed value out of bounds is copied
      // first and then replaced when the bound is written.
      s->textSeen = [this, k, i](const QString& t) {
        if (mirror_[k][i]) mirror_[k][i]->setText(t);
        if (mirror_[k][i + 5]) mirror_[k][i + 5]->setText(t);
      };
      // Reached by the arrows too: the spinner writes its box, and that text change ends in typed.
      // Both ways of editing therefore update the neighbouring band.
      s->typed = [this, kind, i] { Link(kind, i); };
    }
    // A minute spinner carries into the hour spinner of the same row and kind.
    time_[kStartMinute][i]->carry = [this, i](int step) {
      // Going up from 9:59, the minute wraps from 60 to 0 and the hour becomes 10. Going down from
      // 0:00, the minute becomes 59 and the hour goes to -1, which its own rule turns into 23.
      time_[kStartHour][i]->SetValue(time_[kStartHour][i]->Value() + step);
    };
    time_[kEndMinute][i]->carry = [this, i](int step) {
      time_[kEndHour][i]->SetValue(time_[kEndHour][i]->Value() + step);
    };
    const int p = PremiumOfBand(i);
    // 普通 has no premium, so its row ends after the times.
    if (p < 0) continue;
    platform::MakeLabel(this, QString("Label5_%1").arg(p), "割増", 470, y, 34, 24);
    auto* box = platform::MakeEdit(this, QString("Text5_%1").arg(p), 505, y, 50, 24);
    auto* spin = MakeSpinner(this, QString("VScroll5_%1").arg(p), 557, y, 16, 24);
    premium_[p] = new SpinNumberBox(box, spin, PremiumRule(), &typingTime_, this);
    unit_[p] = platform::MakeLabel(this, QString("Label4_%1").arg(p), "％", 577, y, 24, 24);
  }
  auto* frame = platform::MakeFrame(this, "Frame1", "時間帯割り増しパターン", 610, 70, 240, 120);
  Option1[0] = platform::MakeOption(frame, "Option1_0", "パーセント", 10, 22, 180, 22);
  Option1[1] = platform::MakeOption(frame, "Option1_1", "時給アップ", 10, 46, 180, 22);
  Check1[0] = platform::MakeCheck(frame, "Check1_0", "休日の割り増しを含めてアップする", 10, 72, 225, 40);
  Check1[1] =
      platform::MakeCheck(this, "Check1_1", "休日・土曜もそれぞれ時間帯による設定を行う", 10, 236, 400, 24);
  for (int i = 0; i < 2; ++i)
    connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled also comes from the button being switched off; only the one switched on counts.
      if (on) ApplyBandUnit(i);
    });
  // The two check boxes exclude each other: switching this one on clears the other, whose own
  // handler then stores its 0 and hides the tabs, and locks it until this one is off again.
  connect(Check1[0], &QCheckBox::toggled, this, [this](bool on) {
    m_.PremiumSwitches[0] = on ? 1 : 0;
    if (on) {
      Check1[1]->setChecked(false);
      Check1[1]->setEnabled(false);
    } else {
      Check1[1]->setEnabled(true);
    }
  });
  // The tabs hold the premiums per band for holidays and Saturdays, so they show only while this
  // switch is on.
  connect(Check1[1], &QCheckBox::toggled, this, [this](bool on) {
    m_.PremiumSwitches[1] = on ? 1 : 0;
    SSTab1->setVisible(on);
  });
}

// Builds one page for holidays and one for Saturdays, each repeating the five bands with read-only
// times. The premium boxes are numbered from 10 and 20 and the unit labels from 6 and 10. 夜間 (p =
// 2) thus has box 12 and label 8 on the first page, box 22 and label 12 on the second.
void frmJiSet2::BuildTabs() {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setGeometry(10, 264, 840, 200);
  const char* tabs[2] = {"日祝", "土曜日"};
  const char* rows[5] = {"早朝１", "早朝２", "普通", "夜間", "深夜"};
  for (int t = 0; t < 2; ++t) {
    auto* page = new QWidget;
    page->setObjectName(t == 0 ? "SSTab1_0" : "SSTab1_1");
    SSTab1->addTab(page, platform::Shown(tabs[t]));
    for (int i = 0; i < 5; ++i) {
      const int y = 10 + i * 30;
      platform::MakeLabel(page, QString("Label13_%1").arg(i + 5 * t), rows[i], 10, y, 60, 24);
      const int x[4] = {80, 140, 220, 280};
      const char* after[4] = {"時", "分　～", "時", "分"};
      for (int k = 0; k < 4; ++k) {
        // Left empty here; the textSeen callbacks of the band rows fill these labels.
        mirror_[k][i + 5 * t] =
            platform::MakeLabel(page, QString("Label%1_%2").arg(9 + k).arg(i + 5 * t), "", x[k], y, 30, 24);
        platform::MakeLabel(page, QString("Label%1_%2").arg(14 + k).arg(i + 5 * t), after[k], x[k] + 30, y,
                  40, 24);
      }
      const int p = PremiumOfBand(i);
      if (p < 0) continue;
      const int k = (t == 0 ? 10 : 20) + p;
      platform::MakeLabel(page, QString("Label5_%1").arg(k), "割増", 350, y, 34, 24);
      auto* box = platform::MakeEdit(page, QString("Text5_%1").arg(k), 385, y, 50, 24);
      auto* spin = MakeSpinner(page, QString("VScroll5_%1").arg(k), 437, y, 16, 24);
      premium_[k] = new SpinNumberBox(box, spin, PremiumRule(), &typingTime_, this);
      unit_[(t == 0 ? 6 : 10) + p] =
          platform::MakeLabel(page, QString("Label4_%1").arg((t == 0 ? 6 : 10) + p), "％", 457, y, 24, 24);
    }
    // platform::Shown only: the frame is never made visible.
    auto* hidden =
        platform::MakeFrame(page, QString("Frame%1").arg(7 + t), "時間帯割り増しパターン", 500, 10, 200, 80);
    auto& opts = t == 0 ? Option4 : Option5;
    opts[0] = platform::MakeOption(hidden, QString("Option%1_0").arg(4 + t), "時給アップ", 10, 22, 150, 22);
    opts[1] = platform::MakeOption(hidden, QString("Option%1_1").arg(4 + t), "パーセント", 10, 46, 150, 22);
    hidden->setVisible(false);
  }
  SSTab1->setCurrentIndex(0);
  // Matches the unchecked Check1_1: toggled comes only with a change, so the handler would not
  // hide the tabs at the start.
  SSTab1->setVisible(false);
}

void frmJiSet2::BuildLowerPart() {
  auto* uplift = platform::MakeFrame(this, "Frame2", "休日・土曜割り増し設定", 10, 470, 840, 110);
  platform::MakeLabel(uplift, "Label30", "休日や土曜の割増は各時間帯の割増しと併合して基本時給に割増します。",
            10, 20, 600, 22);
  const char* names[2] = {"休日割増", "土曜割増"};
  const char* frames[2] = {"休日割り増しパターン", "土曜割り増しパターン"};
  for (int r = 0; r < 2; ++r) {
    // Premium boxes 4 and 5 follow the four of the band rows, and their unit labels have the same
    // numbers.
    const int k = 4 + r;
    const int y = 46 + r * 30;
    platform::MakeLabel(uplift, QString("Label31_%1").arg(r), names[r], 10, y, 70, 24);
    auto* box = platform::MakeEdit(uplift, QString("Text5_%1").arg(k), 80, y, 50, 24);
    auto* spin = MakeSpinner(uplift, QString("VScroll5_%1").arg(k), 132, y, 16, 24);
    premium_[k] = new SpinNumberBox(box, spin, PremiumRule(), &typingTime_, this);
    unit_[k] = platform::MakeLabel(uplift, QString("Label4_%1").arg(k), "％", 152, y, 24, 24);
    // Radio buttons with one parent exclude each other, so each pair needs a frame of its own.
    auto* f =
        platform::MakeFrame(uplift, QString("Frame%1").arg(3 + r), frames[r], 190 + r * 300, 40, 290, 64);
    auto& opts = r == 0 ? Option2 : Option3;
    opts[0] = platform::MakeOption(f, QString("Option%1_0").arg(2 + r), "パーセント", 10, 24, 120, 22);
    opts[1] = platform::MakeOption(f, QString("Option%1_1").arg(2 + r), "時給アップ", 140, 24, 120, 22);
  }
  for (int i = 0; i < 2; ++i) {
    connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ApplyHolidayUnit(i);
    });
    // Unlike the holiday unit, the Saturday unit locks no check box; it changes its own label and
    // the model.
    connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      unit_[5]->setText(Unit(i));
      m_.SaturdayPremiumUnit = static_cast<int16_t>(i);
    });
  }

  auto* breaks = platform::MakeFrame(this, "Frame5", "自動休憩時間差し引き", 10, 586, 840, 230);
  for (int j = 0; j < 5; ++j) {
    const int y = 22 + j * 28;
    // These boxes have no spinner and therefore no bounds while typing; their range is checked at
    // the save.
    Text13[j] = platform::NarrowNumbersAsTyped(
        platform::MakeEdit(breaks, QString("Text13_%1").arg(j), 10, y, 40, 24));
    platform::MakeLabel(breaks, QString("Label32_%1").arg(j), "時間", 52, y, 36, 24);
    Text14[j] = platform::NarrowNumbersAsTyped(
        platform::MakeEdit(breaks, QString("Text14_%1").arg(j), 90, y, 40, 24));
    platform::MakeLabel(breaks, QString("Label33_%1").arg(j), "分を超える労働は", 132, y, 120, 24);
    Text15[j] = platform::NarrowNumbersAsTyped(
        platform::MakeEdit(breaks, QString("Text15_%1").arg(j), 254, y, 40, 24));
    platform::MakeLabel(breaks, QString("Label34_%1").arg(j), "分間休憩とする", 296, y, 110, 24);
  }
  platform::MakeLabel(breaks, "Label35",
            "外出・再入がある場合はその休憩をひいてから、さらにこの時間に該当する場合はこの時間を"
            "差し引きます。",
            420, 20, 370, 40);
  platform::MakeLabel(breaks, "Label36", "必ず上から順に短い時間数から設定してください。", 420, 62, 370, 22)
      ->setStyleSheet("color: rgb(255, 0, 0);");
  platform::MakeLabel(breaks, "Label37", "必要の無いものは0または無記入のままにしておいてください。", 420, 86,
            370, 22)
      ->setStyleSheet("color: rgb(255, 0, 0);");
  platform::MakeLabel(breaks, "Label38",
            "この休憩時間は通常勤務(左上の時間帯割り当てで上から3番目)の時間(夜間などの割り増し"
            "時間帯ではなく)から差し引きます。その時間に労働がない場合は順次左上の時間帯割り当ての"
            "上のものから差し引きます。",
            10, 166, 820, 56);

  const int y = 824;
  Text21 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text21", 10, y, 40, 24));
  platform::MakeLabel(this, "Label40", "時間", 52, y, 36, 24);
  Text22 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text22", 90, y, 40, 24));
  platform::MakeLabel(this, "Label41", "分を超える労働は残業手当として", 132, y, 200, 24);
  Text23 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text23", 334, y, 60, 24));
  // A parent of its own keeps the ％ and 円 pair from forming one group with other buttons of the
  // dialog.
  auto* units = new QWidget(this);
  units->setObjectName("Frame6");
  units->setGeometry(398, y, 100, 24);
  Option6[0] = platform::MakeOption(units, "Option6_0", "％", 0, 0, 48, 24);
  Option6[1] = platform::MakeOption(units, "Option6_1", "円", 50, 0, 48, 24);
  platform::MakeLabel(this, "Label42", "アップする", 500, y, 80, 24);
  for (int i = 0; i < 2; ++i)
    connect(Option6[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) m_.OvertimePremiumUnit = static_cast<int16_t>(i);
    });

  auto* save = platform::MakeButton(this, "Command1", "保存して終了", 600, 858, 120, 34);
  auto* cancel = platform::MakeButton(this, "Command2", "キャンセル", 730, 858, 120, 34);
  connect(save, &QPushButton::clicked, this, [this] {
    // The dialog stays open when a box is refused, the write fails or the user keeps a damaged
    // file.
    if (Hozon()) QDialog::accept();
  });
  // Writes nothing for the shown department. Those left earlier through the combo box went through
  // Hozon at that time.
  connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

// Shows the band unit on all band premiums, those of the tabs included. Labels 4 and 5 are left
// out because the holiday and Saturday premiums have units of their own.
void frmJiSet2::ApplyBandUnit(int index) {
  for (int k : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}) unit_[k]->setText(Unit(index));
  if (index == 1) {
    // The holiday premium can be included only with percent bands. Clearing a checked box runs its
    // handler, which stores the 0 and frees Check1_1.
    Check1[0]->setChecked(false);
    Check1[0]->setEnabled(false);
  } else {
    Check1[0]->setEnabled(true);
  }
  m_.BandPremiumUnit = static_cast<int16_t>(index);
}

void frmJiSet2::ApplyHolidayUnit(int index) {
  unit_[4]->setText(Unit(index));
  if (index == 1) {
    // With the holiday premium in yen there are no premiums per band for holidays and Saturdays;
    // clearing a checked box stores the 0 and hides the tabs through its handler.
    Check1[1]->setChecked(false);
    Check1[1]->setEnabled(false);
  } else {
    Check1[1]->setEnabled(true);
  }
  m_.HolidayPremiumUnit = static_cast<int16_t>(index);
}

// Copies an edited time to the band that shares it. A start of 5:30 typed in band 1 becomes the
// end of band 0; the start of band 0 becomes the end of band 4, as (0 + 4) % 5 is 4. An edited end
// goes the other way, to the start of the next band.
void frmJiSet2::Link(TimeKind kind, int band) {
  // Hyouji sets both sides itself. Writing the partner's boxes below calls Link for that band,
  // which without the counter would write back into the box being typed in.
  if (m_.Populating == 1 || linking_ > 0) return;
  ++linking_;
  const bool start = kind == kStartHour || kind == kStartMinute;
  const TimeKind hourKind = start ? kStartHour : kEndHour;
  const TimeKind minuteKind = start ? kStartMinute : kEndMinute;
  // Read from the boxes and not from the spinners, which can differ: a typed 24 stays in the box
  // while its spinner wraps to 0.
  const auto [h, m] = HourMinuteOf(
      TimeValue(Whole(time_[hourKind][band]->Box()), Whole(time_[minuteKind][band]->Box())));
  // The end of band i is the start of the next band, the fifth ending where the first starts.
  const int other = start ? (band + 4) % 5 : (band + 1) % 5;
  const TimeKind toHour = start ? kEndHour : kStartHour;
  const TimeKind toMinute = start ? kEndMinute : kStartMinute;
  time_[toHour][other]->Box()->setText(QString::number(h));
  time_[toMinute][other]->Box()->setText(QString::number(m));
  --linking_;
}

// Shows the model's values. Writing a box with a spinner runs its text rule, so the spinner
// follows and a value out of bounds appears as the bound: a stored premium of 2500 shows as 2000.
// Populating stays 1 until the last control is set, which keeps Link from answering half-filled
// rows.
void frmJiSet2::Hyouji() {
  m_.Populating = 1;
  auto set = [](QLineEdit* box, int v) { box->setText(QString::number(v)); };
  // i is a band for the times, names and breaks, but a box number for the premiums: 0 to 3 belong
  // to the bands and 4 to holidays.
  for (int i = 0; i < 5; ++i) {
    set(time_[kStartHour][i]->Box(), m_.BandStartHour[i]);
    set(time_[kStartMinute][i]->Box(), m_.BandStartMinute[i]);
    set(premium_[i]->Box(), m_.PremiumValue[i]);
    // End times have no field of their own: each is the next band's start, and band 4 ends where
    // band 0 starts.
    const int next = (i + 1) % 5;
    const auto [h, m] = HourMinuteOf(TimeValue(m_.BandStartHour[next], m_.BandStartMinute[next]));
    set(time_[kEndHour][i]->Box(), h);
    set(time_[kEndMinute][i]->Box(), m);
    Text6[i]->setText(platform::Shown(m_.BandNames[i]));
    const auto [bh, bm] = HourMinuteOf(m_.AutoBreakAfter[i]);
    set(Text13[i], bh);
    set(Text14[i], bm);
    set(Text15[i], m_.AutoBreakMinutes[i]);
  }
  const auto [oh, om] = HourMinuteOf(m_.OvertimeThreshold);
  set(Text21, oh);
  set(Text22, om);
  Text23->setText(QString::fromStdString(core::FormatSingle(m_.OvertimePremium)));
  set(premium_[5]->Box(), m_.PremiumValue[5]);
  auto choose = [](std::array<QRadioButton*, 2>& opts, int index) {
    // The test keeps an index other than 0 or 1 from reaching past the two buttons; nothing is
    // checked then.
    if (index == 0 || index == 1) opts[index]->setChecked(true);
  };
  // A button that becomes checked here runs its handler, which brings the unit labels and the
  // locks of the check boxes up to date.
  choose(Option1, m_.BandPremiumUnit);
  choose(Option2, m_.HolidayPremiumUnit);
  choose(Option3, m_.SaturdayPremiumUnit);
  choose(Option6, m_.OvertimePremiumUnit);
  Check1[0]->setChecked(m_.PremiumSwitches[0] == 1);
  Check1[1]->setChecked(m_.PremiumSwitches[1] == 1);
  for (int k = 10; k <= 13; ++k) set(premium_[k]->Box(), m_.PremiumValue[k]);
  for (int k = 20; k <= 23; ++k) set(premium_[k]->Box(), m_.PremiumValue[k]);
  choose(Option4, m_.HolidayBandPremiumUnit);
  choose(Option5, m_.SaturdayBandPremiumUnit);
  m_.Populating = 0;
}

// Takes the boxes into the model. Units and switches are not read here, since their handlers have
// stored them already. The check comes before the first assignment, so a refused box leaves the
// model's numbers as they were.
bool frmJiSet2::StoreControls() {
  if (!BreakAndOvertimeBoxesFit()) return false;
  for (int i = 0; i < 5; ++i) {
    // Only starts are stored. The end boxes are left out because Hyouji derives them from the next
    // band's start.
    m_.BandStartHour[i] = Whole(time_[kStartHour][i]->Box());
    m_.BandStartMinute[i] = Whole(time_[kStartMinute][i]->Box());
    m_.PremiumValue[i] = Whole(premium_[i]->Box());
    m_.BandNames[i] = platform::Typed(Text6[i]->text());
    m_.AutoBreakAfter[i] = TimeValue(Whole(Text13[i]), Whole(Text14[i]));
    // Break minutes drop the fraction where the other boxes round: 45.7 gives 45, while Whole
    // would give 46.
    m_.AutoBreakMinutes[i] = core::ToInteger(core::IntFloor(core::Val(platform::Typed(Text15[i]->text()))));
  }
  for (int k = 10; k <= 13; ++k) m_.PremiumValue[k] = Whole(premium_[k]->Box());
  for (int k = 20; k <= 23; ++k) m_.PremiumValue[k] = Whole(premium_[k]->Box());
  m_.OvertimeThreshold = TimeValue(Whole(Text21), Whole(Text22));
  m_.OvertimePremium = core::ToSingle(core::Val(platform::Typed(Text23->text())));
  m_.PremiumValue[5] = Whole(premium_[5]->Box());
  return true;
}

// Looks through the break and overtime boxes in screen order and stops at the first that does not
// fit. That one is reported, set back to the model's value and selected for retyping; false then
// ends the save through StoreControls and Hozon.
bool frmJiSet2::BreakAndOvertimeBoxesFit() {
  // The boxes take any text; their whole values go into 16-bit fields, so a
  // larger number would be stored as another one without a word.
  struct Box {
    QLineEdit* box;
    int stored;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 5; ++i) {
    // The model still holds the values from before this save, split into hour and minute as Hyouji
    // shows them.
    const auto [h, mi] = HourMinuteOf(m_.AutoBreakAfter[i]);
    boxes.push_back({Text13[i], h});
    boxes.push_back({Text14[i], mi});
    boxes.push_back({Text15[i], m_.AutoBreakMinutes[i]});
  }
  const auto [oh, om] = HourMinuteOf(m_.OvertimeThreshold);
  boxes.push_back({Text21, oh});
  boxes.push_back({Text22, om});
  const auto refuse = [](QLineEdit* box, const char* text, const QString& stored) {
    platform::Tell(text);
    box->setText(stored);
    box->setFocus();
    box->selectAll();
    return false;
  };
  for (const Box& b : boxes) {
    const double v = std::nearbyint(core::Val(platform::Typed(b.box->text())));
    // Tested after rounding, as the rounded value is what gets stored: 32767.4 passes as 32767,
    // while 32767.5 becomes 32768 and is refused.
    if (v >= -32768 && v <= 32767) continue;
    return refuse(b.box, kTooLargeForTimeBox, QString::number(b.stored));
  }
  // The overtime premium is a Single the pay multiplies exactly.
  if (!core::PayFigureFits(core::Val(platform::Typed(Text23->text()))))
    return refuse(Text23, kTooLargeForOvertimePremium,
                  QString::fromStdString(core::FormatSingle(m_.OvertimePremium)));
  return true;
}

// Needs no StoreControls of its own: the option buttons write NoIncomeTax directly, and Hozon
// saves it with the other time-band settings the model loaded from the same file.
frmKS::frmKS(core::DataModel& model, QWidget* parent) : TimeBandForm(model, parent) {
  platform::SetupFixedDialog(this, "frmKS", "給料計算設定", 400, 260);
  setWindowFlag(Qt::Tool);
  platform::MakeLabel(this, "Label1", "部署名", 10, 10, 60, 22);
  Combo1 = platform::MakeCombo(this, "Combo1", 70, 8, 200, 24);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("SSTab1");
  tabs->setGeometry(10, 44, 380, 160);
  auto* tax = new QWidget;
  tabs->addTab(tax, platform::Shown("所得税計算"));
  tabs->addTab(new QWidget, platform::Shown("その他"));
  Option1[0] = platform::MakeOption(tax, "Option1_0", "する", 20, 20, 100, 24);
  Option1[1] = platform::MakeOption(tax, "Option1_1", "しない", 20, 50, 100, 24);
  // clicked comes from the user only, so the setChecked in Hyouji does not write to the model.
  for (int i = 0; i < 2; ++i)
    connect(Option1[i], &QRadioButton::clicked, this,
            [this, i] { m_.NoIncomeTax = static_cast<int16_t>(i); });
  auto* ok = platform::MakeButton(this, "Command1", "ok", 290, 214, 100, 34);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Hozon()) accept();
  });
  platform::NoEnterButton(this);
  // Last, because Hyouji needs the option buttons and Open fills Combo1.
  Open();
}

void frmKS::Hyouji() {
  // The value is the button's index, 0 for する and 1 for しない; another value leaves the buttons
  // alone.
  if (m_.NoIncomeTax == 0 || m_.NoIncomeTax == 1) Option1[m_.NoIncomeTax]->setChecked(true);
}
