/*
 * Runs the screen that lists one department's employees and lets the user add, open, delete, move
 * and save them. A row of List1 is the same position in m_.Staff, so lstIre rebuilds the lists
 * whenever the records change. StaffDirty marks unsaved edits; changing the department and closing
 * both go through Kakunin, which may save through Hozon and leaves its answer in SaveCancelled.
 * staffFile_ and savedIds_ keep what is known of the file on disk, and Hozon decides by them what
 * it may write or remove.
 */
#include "staff/frmbusyo.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "core/DepartmentData.h"
#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/ui/Modal.h"
#include "screenkit/FormKit.h"
#include "core/ListRules.h"
#include "staff/Meibo.h"
#include "staff/StaffProcs.h"
#include "staff/StaffUi.h"
#include "staff/frmpers.h"

namespace staff {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Shown;

constexpr const char* kDeleteQuestion =
    "削除するとその人の出勤データもすべて削除されます。退社した場合は個人データで退社処理ができます"
    "。"
    "本当に削除しますか？";
constexpr const char* kBlankKept =
    "氏名が空白の登録済みの人がいます。その人のデータは削除せずに保存しました。"
    "氏名を入力してください。";

// The parent owns the new widget and deletes it, so the form's raw pointers need no cleanup.
template <typename W>
W* Make(QWidget* parent, const char* name, const QRect& geometry) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(geometry);
  return w;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* tip,
                    const QRect& geometry) {
  auto* b = Make<QPushButton>(parent, name, geometry);
  b->setText(QString::fromUtf8(text));
  if (tip) b->setToolTip(QString::fromUtf8(tip));
  return b;
}

}  // namespace

frmbusyo::frmbusyo(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  setObjectName(QStringLiteral("frmbusyo"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(520, 440);
  setFont(PGothic(9.75));

  Label1_0 = Make<QLabel>(this, "Label1_0", {16, 8, 200, 28});
  Label1_0->setText(QStringLiteral("従業員登録"));
  Label1_0->setFont(PGothic(9.75, true));
  Combo1 = Make<QComboBox>(this, "Combo1", {16, 44, 220, 24});
  Command5 = Button(this, "Command5", "名簿の保存",
                    "名簿の変更や個人データの変更・入力等を保存します", {256, 40, 120, 30});
  List1 = Make<QListWidget>(this, "List1", {16, 120, 170, 260});
  List1->setToolTip(QStringLiteral("この部署に所属する人の一覧です"));
  Label1_1 = Make<QLabel>(this, "Label1_1", {16, 76, 360, 20});
  Label1_1->setText(QStringLiteral("個人情報を表示するには左側の一覧から選んでください"));
  // The index of a caption is the number MovePerson casts to core::MoveKind, so captions, tips and
  // that enum must keep the same order.
  static const char* const kMoveText[4] = {"∧", "∨", "≫", "≪"};
  static const char* const kMoveTip[4] = {"ひとつ上へ移動します", "ひとつ下へ移動します",
                                          "一番上へ移動します", "一番下へ移動します"};
  for (int i = 0; i < 4; ++i) {
    const QString name = QStringLiteral("Command4_%1").arg(i);
    QPushButton* b = i < 2 ? new QPushButton(this) : new platform::VerticalCaptionButton(this);
    b->setObjectName(name);
    b->setGeometry(192, 130 + i * 40, 32, 32);
    b->setText(QString::fromUtf8(kMoveText[i]));
    b->setToolTip(QString::fromUtf8(kMoveTip[i]));
    if (i >= 2) b->setFont(Gothic(9.75));
    // Captures i by value, because the loop variable is gone by the time a button is clicked.
    connect(b, &QPushButton::clicked, this, [this, i] { MovePerson(i); });
    Command4_[i] = b;
  }
  cmdname_1 =
      Button(this, "cmdname_1", "削除", "リストで選択した人を削除します", {192, 300, 60, 30});
  Label2 = Make<QLabel>(this, "Label2", {264, 98, 170, 20});
  Label2->setText(QStringLiteral("現存者一覧"));
  List2 = Make<QListWidget>(this, "List2", {264, 120, 170, 260});
  cmdname_2 = Button(this, "cmdname_2", "変更・表示", "リストで選んだ人の名前を変更します。",
                     {16, 392, 100, 32});
  cmdname_3 = Button(this, "cmdname_3", "新規追加", "新しい人を登録します", {124, 392, 90, 32});
  Command3 = Button(this, "Command3", "名簿の一覧", "個人データで登録した内容を一覧できます",
                    {222, 392, 110, 32});
  Command6 = Button(this, "Command6", "メイン画面に戻る", nullptr, {350, 392, 150, 32});
  // Needs List1 and the buttons to exist already, and must itself exist before
  // DisablePersonButtons is called below.
  editor_ = std::make_unique<platform::ListEditor>(
      List1, m_.StaffDirty,
      std::vector<QPushButton*>{cmdname_1, Command4_[0], Command4_[1], Command4_[2], Command4_[3]},
      std::vector<QPushButton*>{cmdname_2});

  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SelectPerson(List1->row(item)); });
  // The arrow keys choose a person as a click does.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // The selection can also become empty, for instance when the list is cleared; there is no
    // person to choose then.
    const auto chosen = List1->selectedItems();
    if (!chosen.isEmpty()) SelectPerson(List1->row(chosen.front()));
  });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    SelectPerson(List1->row(item));
    ChangeOrShow();
  });
  // Connected before the combo box is filled, so filling it has to be shielded by guard_.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { DeptSwitch(); });
  connect(cmdname_1, &QPushButton::clicked, this, [this] { DeletePerson(); });
  connect(cmdname_2, &QPushButton::clicked, this, [this] { ChangeOrShow(); });
  connect(cmdname_3, &QPushButton::clicked, this, [this] { OpenPerson(true); });
  connect(Command5, &QPushButton::clicked, this, [this] { Save(); });
  connect(Command3, &QPushButton::clicked, this, [this] { OpenNameList(); });
  connect(Command6, &QPushButton::clicked, this, [this] { reject(); });
  platform::NoEnterButton(this);

  // Load.
  m_.StaffDirty = 0;
  DisablePersonButtons();
  // This blocks the user only; the setCurrentIndex below still selects the department.
  if (m_.ChildMachine == 1) Combo1->setEnabled(false);
  if (!core::HasData(core::LoadDepartmentTable(m_))) {
    platform::MsgBox(QString::fromUtf8(core::kNeedDepartment));
    loaded_ = false;
    return;
  }
  // Adding the first item makes it current and emits the change signal, which would load
  // department 0. The index is then put back to -1, so that choosing CurDept is a change even when
  // it is 0.
  guard_ = true;
  for (const std::string& name : m_.DeptNames) Combo1->addItem(Shown(name));
  Combo1->setCurrentIndex(-1);
  guard_ = false;
  // With the guard off, this triggers DeptSwitch and so the first load. A CurDept outside the list
  // leaves no department chosen.
  if (m_.CurDept >= 0 && m_.CurDept < Combo1->count()) Combo1->setCurrentIndex(m_.CurDept);
  PointerNormal();
}

int frmbusyo::exec() {
  // A screen that could not load closes without showing.
  return loaded_ ? QDialog::exec() : QDialog::Rejected;
}

void frmbusyo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PointerNormal();
  // Covers a form shown without this exec. The timer lets the show event finish first, and the
  // base reject closes without asking Kakunin about edits.
  if (!loaded_) QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

void frmbusyo::DisablePersonButtons() {
  editor_->DisableButtons();
}

void frmbusyo::DeptSwitch() {
  if (guard_) return;
  // Asked before anything is loaded, while m_.Staff and CurDept still belong to the former
  // department, so a save goes to the right file.
  Kakunin();
  if (SaveCancelled == 1) {
    // Puts the former department back in the box; without the guard this would enter DeptSwitch
    // again and repeat the question.
    guard_ = true;
    Combo1->setCurrentIndex(m_.CurDept);
    guard_ = false;
    return;
  }
  const int dept = Combo1->currentIndex();
  if (dept < 0) return;
  selTenpo(dept);
  // A row number from the former department would point at a different person in the new list.
  editor_->SetSelected(-1);
  DisablePersonButtons();
}

void frmbusyo::selTenpo(int dept) {
  const core::DepartmentLoad load = core::LoadDepartmentData(m_, dept);
  staffFile_ = load.StaffFile;
  if (load.UnusableFolder) platform::MsgBox(Shown(core::UnusableDeptText(m_.DeptNames[dept])));
  // Taken right after the load, before a new person can be appended, so that RemoveBlankNames can
  // tell the two apart.
  savedIds_ = StaffIds(m_.Staff);
  setWindowTitle(Shown(m_.DeptNames[dept] + "のデータを表示しています"));
  lstIre();
  // Told last, when the title and the list already show what could be read.
  if (core::IsDamaged(staffFile_)) TellStaffFileDamaged();
}

void frmbusyo::TellStaffFileDamaged() {
  platform::MsgBox(Shown(core::DamagedFileText("meibo.dat", staffFile_)), Buttons::Ok,
                   Icon::Exclamation);
}

void frmbusyo::lstIre() {
  std::vector<std::string> names;
  List2->clear();
  for (const auto& r : m_.Staff) {
    names.push_back(r.StaffName);
    // List2 leaves out retired persons, so its rows do not match positions in m_.Staff; only List1
    // rows may be used as an index.
    if (r.Retired == 0) List2->addItem(Shown(r.StaffName));
  }
  // The buttons keep working on the person chosen before.
  editor_->Fill(names, true);
}

void frmbusyo::SelectPerson(int row) {
  if (!editor_->Click(row, {})) return;
  // A changed row raises itemSelectionChanged, which calls this method once more; by then the row
  // is current and nothing further changes.
  List1->setCurrentRow(row);
}

void frmbusyo::ChangeOrShow() {
  // With nobody chosen the first person is taken. An empty list still has no current row after
  // this and falls through to a new person.
  if (List1->currentRow() < 0 && List1->count() > 0) SelectPerson(0);
  if (m_.StaffCount() != 0 && List1->currentRow() >= 0) {
    m_.StaffIsNew = 0;
    m_.StaffEditIndex = List1->currentRow();
    OpenPerson(false);
  } else {
    OpenPerson(true);
  }
}

void frmbusyo::OpenPerson(bool isNew) {
  if (isNew) {
    // With three persons this is 3, one past the last position, so it points at no existing
    // record.
    m_.StaffEditIndex = m_.StaffCount();
    m_.StaffIsNew = 1;
  }
  PointerBusy();
  m_.Populating = 1;
  try {
    frmpers pers(m_, this);
    // Runs until the person's form is closed, so the lines after the try block see its result, and
    // they run after an exception as well.
    platform::ShowModal(pers);
  } catch (const std::exception&) {
    PointerNormal();
    platform::MsgBox(QStringLiteral("メモリが不足しています。"));
  }
  PointerNormal();
  DisablePersonButtons();
  // Cleared however the form ended, so that the new-person mark does not last beyond it.
  m_.StaffIsNew = 0;
  lstIre();
}

void frmbusyo::DeletePerson() {
  const int s = List1->currentRow();
  // Covers both an empty selection and a row beyond the records, since the row is used directly as
  // the index to erase.
  if (s < 0 || s >= m_.StaffCount()) return;
  if (platform::MsgBox(QString::fromUtf8(kDeleteQuestion), Buttons::OkCancel, Icon::Critical,
                       QStringLiteral("削除")) != Answer::Ok)
    return;
  if (platform::MsgBox(QStringLiteral("本当に削除しますか？"), Buttons::OkCancel, Icon::Exclamation,
                       QStringLiteral("再確認")) != Answer::Ok)
    return;
  // Reached only after both questions are answered with OK. The record leaves memory here;
  // meibo.dat keeps it until Hozon writes.
  m_.Staff.erase(m_.Staff.begin() + s);
  m_.StaffDirty = 1;
  DisablePersonButtons();
  m_.StaffIsNew = 0;
  lstIre();
}

void frmbusyo::MovePerson(int kind) {
  m_.StaffDirty = 1;
  const int s = editor_->Selected();
  const int moved = core::MoveEntry(m_.Staff, s, static_cast<core::MoveKind>(kind));
  // An unchanged position means nothing moved, so the lists need no rebuilding.
  if (moved == s) return;
  lstIre();
  // The selection follows the person to the new row, so repeated clicks keep moving the same one.
  SelectPerson(moved);
}

bool frmbusyo::Hozon() {
  // A department without a usable folder keeps nothing; it was named when chosen.
  if (core::DeptFolderAt(m_, m_.CurDept).empty()) return true;
  // The list on screen is not the whole file: saving it would drop the rest.
  if (core::IsDamaged(staffFile_)) {
    TellStaffFileDamaged();
    return false;
  }
  // Must come before the write, so that unsaved blank persons never reach the file. It changes
  // m_.Staff even if the write then fails, which is why Save and Kakunin rebuild the lists after a
  // failure.
  const int32_t kept = RemoveBlankNames(m_.Staff, savedIds_);
  // A name the data files cannot hold is the user's to mend, not the disk's.
  if (!editor_->Saved(SaveStaffDept(m_, m_.CurDept))) return false;
  // Renewed only after a successful write: a person first saved now is kept by later calls even if
  // the name is then blanked.
  savedIds_ = StaffIds(m_.Staff);
  if (kept > 0) platform::MsgBox(QString::fromUtf8(kBlankKept), Buttons::Ok, Icon::Exclamation);
  return true;
}

void frmbusyo::Save() {
  // The mark stays set when Hozon fails, so leaving the screen asks again.
  if (Hozon()) m_.StaffDirty = 0;
  lstIre();
}

void frmbusyo::Kakunin() {
  // A save that failed keeps the edits and the screen.
  SaveCancelled = editor_->MayLeave({}, [this] {
                    if (Hozon()) return true;
                    lstIre();
                    return false;
                  })
                      ? 0
                      : 1;
}

void frmbusyo::OpenNameList() {
  // Meibo is given the model but no department number, so CurDept is first matched to the
  // department on screen.
  if (Combo1->currentIndex() >= 0) m_.CurDept = Combo1->currentIndex();
  PointerBusy();
  Meibo list(m_, this);
  platform::ShowModal(list);
  PointerNormal();
  DisablePersonButtons();
}

// The window's close button, Escape and Command6 all arrive here, so none of them skips the
// question about unsaved edits.
void frmbusyo::reject() {
  Kakunin();
  if (SaveCancelled == 1) return;
  QDialog::reject();
}

}  // namespace staff
