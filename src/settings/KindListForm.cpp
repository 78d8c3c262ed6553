/*
 * Edits one department's list of named entries with short marks, reaching the list itself only
 * through virtual calls that the derived screen answers. Choosing a row runs ListClick, and Hyouji
 * then shows that entry's mark; preHozon goes the other way and stores the mark box into entry
 * shownIndex_. Switching department or closing passes through Kakunin, which may save with Hozon
 * and leaves a refusal in saveCancelled_. While filling_ is 1 the controls are being filled by
 * code, and the mark box does not count changes as edits.
 */
#include "settings/KindListForm.h"
#include "core/FileTexts.h"

#include <QApplication>

#include "core/Helpers.h"
#include "core/IdCounterFile.h"
#include "core/ListRules.h"
#include "core/Paths.h"
#include "core/files/GlobalFiles.h"
#include "platform/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "settings/RenameDialog.h"

namespace settings {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const std::array<const char*, 23>& MarkSymbols() {
  static const std::array<const char*, 23> symbols = {"○", "●", "◎", "◇",  "◆", "□", "■", "△",
                                                      "▲", "▽", "▼", "＃", "※", "☆", "♂", "♀",
                                                      "∧", "∨", "↑", "&",  "%", "$", "〆"};
  return symbols;
}

KindListForm::KindListForm(core::DataModel& model, const Texts& texts, int width, int height,
                           QWidget* parent)
    : QDialog(parent), m_(model), texts_(texts) {
  platform::SetupFixedDialog(this, texts.form, texts.caption, width, height);
  setWindowFlag(Qt::Tool);
  platform::MakeLabel(this, "Label7", "部署名", 10, 10, 60, 22);
  Combo1 = platform::MakeCombo(this, "Combo1", 70, 8, 220, 24);
  platform::MakeLabel(this, "Label2_0", texts.instruction, 10, 36, 280, 54);
  List1 = platform::MakeList(this, "List1", 10, 92, 240, 280);
  for (int i = 0; i < 4; ++i) {
    Command4[i] = platform::MakeMoveButton(this, i, 256, 92 + i * 55, 34, 48);
    Command4[i]->setEnabled(false);
    connect(Command4[i], &QPushButton::clicked, this, [this, i] { Move(i); });
  }
  Text3 = platform::MakeEdit(this, "Text3", 10, 380, 240, 24, "ここに名前を入れてください");
  const char* nameCaptions[3] = {"挿入", "削除", "変更"};
  const char* nameTips[3] = {"下のテキストボックスにいれた名前を挿入します",
                             "上のリストで選んだ項目を削除します",
                             "上のリストで選んだ項目名を変更します"};
  const int nameX[3] = {10, 170, 90};  // 挿入, 変更, 削除 from left to right
  for (int i = 0; i < 3; ++i) {
    cmdname[i] = platform::MakeButton(this, QString("cmdname_%1").arg(i), nameCaptions[i], nameX[i], 410, 74,
                            28, nameTips[i]);
    cmdname[i]->setEnabled(false);
  }
  Label1 = platform::MakeLabel(this, "Label1",
                     "左のリストの中の従業形態を選んで、シフト表などで表示する略語を下のテキスト"
                     "ボックスに記入してください。下の記号リストのものも利用できます。",
                     300, 36, 250, 72);
  platform::MakeLabel(this, "Label8", "表示略語", 300, 110, 80, 22);
  Text4 = platform::MakeEdit(this, "Text4", 300, 134, 60, 24);
  // Qt counts UTF-16 units, so this admits two ordinary characters or one surrogate pair.
  Text4->setMaxLength(2);
  platform::MakeLabel(this, "Label9", "記号リスト", 390, 110, 80, 22);
  Combo2 = platform::MakeCombo(this, "Combo2", 390, 134, 80, 24, true,
                     "この中から好きな記号を選んでクリックすると表示略語として使用できます");
  Command6 = platform::MakeButton(this, "Command6", "戻る", width - 120, height - 44, 110, 34);
  // These buttons act on an existing entry. cmdname[0] is left out because Insert also works
  // without a selection.
  editor_ = std::make_unique<platform::ListEditor>(
      List1, listDirty_,
      std::vector<QPushButton*>{cmdname[1], cmdname[2], Command4[0], Command4[1], Command4[2],
                                Command4[3]});

  connect(Combo1, &QComboBox::activated, this, [this](int i) {
    if (!settingCombo1_) DeptSwitch(i);
  });
  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListClick(List1->row(item)); });
  // Covers the arrow keys and setCurrentRow. A row the editor already has as selected is skipped,
  // so it is not handled twice.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != editor_->Selected()) ListClick(row);
  });
  platform::WireNameBox(Text3, cmdname[0], [this] { Insert(); });
  connect(cmdname[0], &QPushButton::clicked, this, &KindListForm::Insert);
  connect(cmdname[1], &QPushButton::clicked, this, &KindListForm::Delete);
  connect(cmdname[2], &QPushButton::clicked, this, &KindListForm::Rename);
  connect(Text4, &QLineEdit::textChanged, this, [this](const QString& t) {
    bool refused = false;
    const std::string s =
        core::StripCommas(platform::WithoutUnstorable(platform::Typed(t), refused));
    if (refused) platform::Tell(core::kUnstorableCharacter);
    // setText runs this handler again with the cleaned text, and that second pass does the rest.
    // The first must therefore stop here.
    if (s != platform::Typed(t)) {
      Text4->setText(platform::Shown(s));
      return;
    }
    if (filling_ == 1) return;
    if (editor_->Selected() == -1)
      platform::Tell(texts_.noSelection);
    else
      listDirty_ = 1;
  });
  connect(Combo2, &QComboBox::activated, this, [this](int i) {
    if (settingCombo2_ || i < 0) return;
    Text4->setText(Combo2->itemText(i));
    listDirty_ = 1;
  });
  connect(Command6, &QPushButton::clicked, this, &KindListForm::reject);
  platform::NoEnterButton(this);
}

// When the department table has no data, opened_ stays false, and exec then returns Rejected
// without showing the window.
void KindListForm::Open() {
  filling_ = 1;
  if (m_.ChildMachine == 1) Combo1->setEnabled(false);
  if (!core::HasData(LoadDepartmentTable(m_))) {
    filling_ = 0;
    QApplication::restoreOverrideCursor();
    platform::Tell(kNeedDepartment);
    return;
  }
  opened_ = true;
  settingCombo1_ = true;
  for (const auto& name : m_.DeptNames) Combo1->addItem(platform::Shown(name));
  Combo1->setCurrentIndex(-1);
  settingCombo1_ = false;
  if (m_.CurDept >= 0 && m_.CurDept < m_.DeptCount()) {
    settingCombo1_ = true;
    Combo1->setCurrentIndex(m_.CurDept);
    settingCombo1_ = false;
    DeptSwitch(m_.CurDept);
  }
  filling_ = 1;
  // Also needed when CurDept is out of range: DeptSwitch has not run then, the list is empty and
  // NoFirstEntry gets its call.
  SelectFirst();
  QApplication::restoreOverrideCursor();  // the opener's hourglass
  filling_ = 0;
  Activate();
}

int KindListForm::exec() {
  return opened_ ? QDialog::exec() : QDialog::Rejected;
}

void KindListForm::Activate() {
  editor_->DisableButtons();
  settingCombo2_ = true;
  Combo2->clear();
  for (const char* s : MarkSymbols()) Combo2->addItem(QString::fromUtf8(s));
  Combo2->setCurrentIndex(0);
  settingCombo2_ = false;
}

void KindListForm::SelectFirst() {
  if (List1->count() == 0) {
    NoFirstEntry();
    return;
  }
  // setCurrentRow emits nothing when the row is already current, so row 0 is then handled
  // directly. Otherwise currentRowChanged leads to ListClick.
  if (List1->currentRow() == 0)
    ListClick(0);
  else
    List1->setCurrentRow(0);
}

void KindListForm::DeptSwitch(int index) {
  if (index < 0 || index >= m_.DeptCount()) return;
  if (filling_ != 1) preHozon();
  // Runs before anything is loaded, while the list and shownDept_ still belong to the department
  // being left. If leaving is refused, the combo goes back to shownDept_ and the list stays as it
  // was.
  Kakunin();
  if (saveCancelled_ == 1) {
    saveCancelled_ = 0;
    settingCombo1_ = true;
    Combo1->setCurrentIndex(shownDept_);
    settingCombo1_ = false;
    return;
  }
  const std::filesystem::path path = DeptFilePath(m_, index, texts_.file);
  if (path.empty()) platform::Tell(core::UnusableDeptText(m_.DeptNames[index]));
  const core::FileResult r = LoadList(path);
  damaged_ = core::IsDamaged(r);
  // Without this the previous department's entries would stay and could be saved into the new
  // department's file.
  if (!core::HasData(r)) ClearList();
  if (damaged_) platform::Tell(core::DamagedSettingsText(texts_.file, r));
  listDirty_ = 0;
  shownDept_ = index;
  lstIre();
  // The earlier value is put back rather than 0, because Open calls this method with filling_
  // already at 1.
  const int before = filling_;
  filling_ = 1;
  SelectFirst();
  filling_ = before;
}

std::vector<std::string> KindListForm::Names() const {
  std::vector<std::string> names;
  for (int i = 0; i < Count(); ++i) names.push_back(Name(i));
  return names;
}

void KindListForm::lstIre() {
  editor_->Fill(Names());
}

void KindListForm::ListClick(int row) {
  // shownIndex_ changes only after Click, so a preHozon run from inside it still stores the mark
  // into the entry being left.
  if (row >= Count() || !editor_->Click(row, [this] { preHozon(); }, filling_ != 1)) return;
  shownIndex_ = row;
  Hyouji();
}

void KindListForm::Hyouji() {
  const int before = filling_;
  filling_ = 1;
  Text4->setText(shownIndex_ >= 0 && shownIndex_ < Count() ? platform::Shown(Mark(shownIndex_)) : QString());
  filling_ = before;
}

// Has to run before the list order or shownIndex_ changes, as the mark is stored by index. With
// nothing selected it does nothing.
void KindListForm::preHozon() {
  if (editor_->Selected() == -1 || shownIndex_ < 0 || shownIndex_ >= Count()) return;
  SetMark(shownIndex_, platform::Typed(Text4->text()));
}

void KindListForm::AfterChange() {
  editor_->AfterChange();
  lstIre();
  const int before = filling_;
  filling_ = 1;
  Hyouji();
  filling_ = before;
}

void KindListForm::Insert() {
  preHozon();
  if (!RoomForOne()) return;
  std::string name = platform::Typed(Text3->text());
  if (!ToStoredForm(name)) {
    platform::Tell(kUnencodableName);
    return;
  }
  // Compares after ToStoredForm has accepted the name, and before an ID is issued, so a refused
  // name uses up no ID.
  for (int i = 0; i < Count(); ++i)
    if (Name(i) == name) {
      platform::Tell(kSameName);
      return;
    }
  const int selected = List1->currentRow();
  // The new entry goes in front of the selected one, or at the end. With 5 entries and row 2
  // selected it becomes entry 2 and the old one moves to 3; with no selection it becomes entry 5.
  const int pos = selected >= 0 && selected < Count() ? selected : Count();
  const QString qname = platform::Shown(name);
  // The first character serves as the mark. One outside the basic plane takes two UTF-16 units,
  // and cutting it in half would leave an invalid character.
  const std::string mark = platform::Typed(qname.left(qname.at(0).isHighSurrogate() ? 2 : 1));
  InsertEntry(pos, name, mark, IssueKindId(m_));
  shownIndex_ = pos;
  Text3->clear();
  AfterChange();
}

void KindListForm::Delete() {
  preHozon();
  const int s = List1->currentRow();
  if (s < 0 || s >= Count()) return;
  if (platform::MsgBox("本当に削除しますか？", Buttons::OkCancel, Icon::Critical, "削除") !=
      Answer::Ok)
    return;
  EraseEntry(s);
  // The erased index may now lie past the end. If the list became empty, 0 is out of range too and
  // Hyouji clears the mark box.
  shownIndex_ = 0;
  AfterChange();
}

void KindListForm::Rename() {
  preHozon();
  const int s = List1->currentRow();
  if (s < 0 || s >= Count()) return;
  // The dialog finds its preset through EditIndex, so this must be set before it is constructed.
  m_.EditIndex = s;
  {
    frmMeibo3 dialog(m_,
                     std::string(texts_.file) == "jpt.dat" ? frmMeibo3::List::EmpTypes
                                                           : frmMeibo3::List::ShiftKinds,
                     this);
    platform::ShowModal(dialog);
  }
  Activate();
  if (!ToStoredForm(m_.EnteredName)) {
    platform::Tell(kUnencodableName);
    return;
  }
  // The entry itself is left out of the comparison. After a cancel EnteredName still holds its
  // current name, which would otherwise count as a duplicate.
  for (int i = 0; i < Count(); ++i)
    if (i != m_.EditIndex && Name(i) == m_.EnteredName) {
      platform::Tell(kSameName);
      return;
    }
  SetName(m_.EditIndex, m_.EnteredName);
  shownIndex_ = m_.EditIndex;
  AfterChange();
}

void KindListForm::Move(int kind) {
  const int s = editor_->Selected();
  if (s < 0 || s >= Count()) return;
  // Stores the mark while the entry is still at its old index.
  preHozon();
  listDirty_ = 1;
  const int moved = MoveEntryAt(s, static_cast<MoveKind>(kind));
  lstIre();
  editor_->SetSelected(moved);
  const int before = filling_;
  filling_ = 1;
  // Keeps currentRowChanged quiet, so the direct ListClick below is the only one for this move.
  List1->blockSignals(true);
  List1->setCurrentRow(moved);
  List1->blockSignals(false);
  ListClick(moved);
  filling_ = before;
}

void KindListForm::Kakunin() {
  // A failed save keeps the changes and the screen where it is.
  saveCancelled_ = editor_->MayLeave({}, [this] { return Hozon(); }) ? 0 : 1;
}

bool KindListForm::Hozon() {
  preHozon();
  if (shownDept_ < 0 || shownDept_ >= m_.DeptCount()) return true;  // nothing loaded
  const std::filesystem::path path = DeptFilePath(m_, shownDept_, texts_.file);
  if (path.empty()) return true;  // a department without a usable folder keeps nothing
  const auto save = [this](const std::filesystem::path& p) { return SaveList(p); };
  core::FileResult r = core::FileResult::Ok;
  if (damaged_) {
    // Written only in place of the damaged file, which is kept aside.
    if (platform::OfferToReplaceDamaged(path, save) != platform::DamagedSave::Replaced) {
      // Keeps the list marked as changed, since nothing was written.
      listDirty_ = 1;
      return false;
    }
    damaged_ = false;
  } else {
    r = save(path);
  }
  // Inserted entries take new IDs, so the counters are saved along with the list, but only after
  // the list itself was written. Saved receives the first failure of the two.
  if (core::Succeeded(r)) r = core::SaveIdCountersOf(m_);
  return editor_->Saved(r);
}

// The 戻る button and Esc both end here, so neither closes the window without Kakunin.
void KindListForm::reject() {
  Kakunin();
  if (saveCancelled_ == 1) {
    saveCancelled_ = 0;
    return;
  }
  QDialog::reject();
}

}  // namespace settings
