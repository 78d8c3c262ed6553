/*
 * Edits the shift kinds of one department, each with four clock times held as hour and minute
 * boxes. Hyouji copies the shown entry from the model into the boxes, preHozon copies the boxes
 * back, and tkeisan refreshes the total when a box changes value. filling_ is 1 while code writes
 * into the boxes, so that such writes neither mark the list as changed nor get refused. The
 * remaining overrides apply the list operations of KindListForm to m_.ShiftKinds.
 */
#include "settings/frmKinmu.h"

#include <QKeyEvent>

#include "core/Runtime.h"
#include "core/files/DeptSettingsFiles.h"
#include "screenkit/FormKit.h"

using namespace settings;

namespace {
// Enter in the department combo's text picks nothing.
class EnterIgnored : public QObject {
 public:
  using QObject::QObject;
  // Returning true ends the event here, so the line edit never sees the key press. Both the main
  // and the keypad Enter are caught.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
};

const char* const kNoKind =
    "勤務が選択されていません。左のリストの中から勤務を選択してから記述を行ってください。";
}

frmKinmu::frmKinmu(core::DataModel& model, QWidget* parent)
    : KindListForm(model,
                   {"frmKinmu", "勤務設定", "kinmu.dat",
                    "新規で勤務を登録する場合は勤務名を下のテキストボックスに記入して挿入ボタンを"
                    "クリックしてください。",
                    kNoKind},
                   580, 470, parent) {
  // Stays 1 until all boxes have their first values; the callbacks set below test it.
  filling_ = 1;
  // A drop-down combo: text can be typed into it, but only a picked entry
  // switches the department.
  Combo1->setEditable(true);
  // Typed text is neither added to the list nor completed to an existing entry.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setCompleter(nullptr);
  Combo1->lineEdit()->installEventFilter(new EnterIgnored(Combo1));
  Label1->setText(platform::Shown("各々の勤務をクリックして下の標準勤務時間を設定してください"));
  Label1->setObjectName("Label6");
  Frame1 = platform::MakeFrame(this, "Frame1", "の勤務時間設定", 300, 170, 270, 240);
  const char* rows[4] = {"出勤", "外出", "再入", "退出"};
  // An hour of 25 means no entry is shown; 24 hours and 60 minutes wrap to 0.
  const SpinRule hourRule = WrapRule(-1, 32, -1, 23, 24, 0, 24);
  // The trailing 15 is the page step, so minutes page by a quarter of an hour.
  const SpinRule minuteRule = WrapRule(-1, 60, -1, 59, 60, 0, 60, 15);
  for (int i = 0; i < 4; ++i) {
    const int y = 28 + i * 38;
    platform::MakeLabel(Frame1, QString("Label3_%1").arg(i), rows[i], 10, y, 40, 24);
    auto* h = platform::MakeEdit(Frame1, QString("Text1_%1").arg(i), 52, y, 40, 24);
    auto* hs = MakeSpinner(Frame1, QString("VScroll1_%1").arg(i), 94, y, 16, 24);
    platform::MakeLabel(Frame1, QString("Label1_%1").arg(i), "時", 114, y, 20, 24);
    auto* mi = platform::MakeEdit(Frame1, QString("Text2_%1").arg(i), 138, y, 40, 24);
    auto* ms = MakeSpinner(Frame1, QString("VScroll2_%1").arg(i), 180, y, 16, 24);
    platform::MakeLabel(Frame1, QString("Label2_%1").arg(i + 1), "分", 200, y, 20, 24);
    hours_[i] = new SpinNumberBox(h, hs, hourRule, &typingTime_, this);
    minutes_[i] = new SpinNumberBox(mi, ms, minuteRule, &typingTime_, this);
    for (SpinNumberBox* box : {hours_[i], minutes_[i]}) {
      // Typing needs a selected entry, because preHozon stores nothing without one. While filling_
      // is 1 the check is skipped.
      box->allowTyping = [this] {
        if (SelectedIndex() == -1 && filling_ != 1) {
          platform::Tell(kNoKind);
          return false;
        }
        return true;
      };
      box->typed = [this] {
        if (filling_ != 1) listDirty_ = 1;
      };
      box->valueChanged = [this](int) { tkeisan(); };
    }
    // The carry of a minute box steps the hour of the same row through SetValue, so the hour's own
    // rule applies to the result.
    minutes_[i]->carry = [this, i](int step) { hours_[i]->SetValue(hours_[i]->Value() + step); };
  }
  // No entry shown yet.
  for (int i = 0; i < 4; ++i) {
    // Label4 is created only below, and tkeisan writes to it. These first values must therefore
    // not go through valueChanged.
    hours_[i]->SetQuietly(25);
    minutes_[i]->SetQuietly(0);
  }
  Label4 = platform::MakeLabel(Frame1, "Label4", "", 52, 190, 80, 26);
  Label4->setFrameShape(QFrame::Box);
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  platform::MakeLabel(Frame1, "Label5", "時間", 138, 190, 40, 26);
  filling_ = 0;
  // Comes last because the overrides of this class need the boxes and Label4, and a base
  // constructor could not reach them.
  Open();
}

// Passes hour and minute pairs in row order: 出勤 at 0 and 1, 外出 at 2 and 3, 再入 at 4 and 5, 退出 at 6
// and 7. When StandardHours gives no result, Label4 keeps its previous text.
void frmKinmu::tkeisan() {
  std::array<int, 8> v;
  for (int i = 0; i < 4; ++i) {
    v[2 * i] = hours_[i]->Value();
    v[2 * i + 1] = minutes_[i]->Value();
  }
  if (auto hours = StandardHours(v)) Label4->setText(QString::fromStdString(FormatHours(*hours)));
}

// With a negative shownIndex_ the boxes are left alone. The earlier filling_ is put back at the
// end instead of 0, so a caller that is itself filling stays protected.
void frmKinmu::Hyouji() {
  const int before = filling_;
  filling_ = 1;
  if (shownIndex_ >= 0) {
    // Past the end of the list stands the emptied entry (no name, no mark,
    // 0:00 everywhere), as after the only kind was deleted.
    static const core::ShiftKind kEmptied;
    const core::ShiftKind& k = shownIndex_ < Count() ? m_.ShiftKinds[shownIndex_] : kEmptied;
    Frame1->setTitle(platform::Shown(k.ShiftKindName + "の勤務時間設定"));
    const auto times = k.ShiftKindTimes;
    for (int i = 0; i < 4; ++i) {
      hours_[i]->SetValue(times[2 * i]);
      minutes_[i]->SetValue(times[2 * i + 1]);
    }
    // Showing an entry again replaces what was typed into its boxes.
    for (int i = 0; i < 4; ++i) {
      hours_[i]->Box()->setText(QString::fromStdString(core::NumText(hours_[i]->Value())));
      minutes_[i]->Box()->setText(QString::fromStdString(core::NumText(minutes_[i]->Value())));
    }
    Text4->setText(platform::Shown(k.ShiftKindMark));
  }
  filling_ = before;
}

// Writes to the shown entry, not to the selected one; a selection merely has to exist. A
// shownIndex_ past the end, which Hyouji displays as the emptied entry, has nothing to store into.
void frmKinmu::preHozon() {
  if (SelectedIndex() == -1 || shownIndex_ < 0 || shownIndex_ >= Count()) return;
  core::ShiftKind& k = m_.ShiftKinds[shownIndex_];
  for (int i = 0; i < 4; ++i) {
    // Hours past 23 are reached only by carries from the "no entry" value.
    const int h = hours_[i]->Value();
    // Brings the hour into 0..23: 26 is stored as 2, 24 as 0 and -1 as 0. Minutes are brought into
    // 0..59 the same way.
    k.ShiftKindTimes[2 * i] = static_cast<int16_t>(h < 0 ? 0 : h % 24);
    const int mi = minutes_[i]->Value();
    k.ShiftKindTimes[2 * i + 1] = static_cast<int16_t>(mi < 0 ? 0 : mi % 60);
  }
  k.ShiftKindMark = platform::Typed(Text4->text());
}

// Changes the box texts of the first two rows only; the other two rows keep theirs.
void frmKinmu::NoFirstEntry() {
  const int before = filling_;
  filling_ = 1;
  hours_[0]->Box()->setText("0");
  hours_[1]->Box()->setText("0");
  minutes_[0]->Box()->setText("0");
  minutes_[1]->Box()->setText("0");
  filling_ = before;
}

// pos may run from 0 to Count(), where Count() appends. The times keep the defaults of a fresh
// ShiftKind.
void frmKinmu::InsertEntry(int pos, const std::string& name, const std::string& mark, int32_t id) {
  core::ShiftKind k;
  k.ShiftKindId = id;
  k.ShiftKindName = name;
  k.ShiftKindMark = mark;
  m_.ShiftKinds.insert(m_.ShiftKinds.begin() + pos, std::move(k));
}

// i must be a valid index. Later entries move down by one, so indexes held elsewhere must be
// adjusted.
void frmKinmu::EraseEntry(int i) {
  m_.ShiftKinds.erase(m_.ShiftKinds.begin() + i);
}

int frmKinmu::MoveEntryAt(int s, MoveKind kind) {
  return MoveEntry(m_.ShiftKinds, s, kind);
}

core::FileResult frmKinmu::LoadList(const std::filesystem::path& path) {
  return core::LoadShiftKinds(path, m_);
}

core::FileResult frmKinmu::SaveList(const std::filesystem::path& path) {
  return core::SaveShiftKinds(path, m_);
}

// Shows the message itself when the list is full, so a caller only has to stop on false.
bool frmKinmu::RoomForOne() {
  if (Count() < core::kMaxShiftKinds) return true;
  platform::Tell(kListFull);
  return false;
}
