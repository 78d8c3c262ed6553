/*
 * Edits the department master: a list of departments on the left, the address and bank details of
 * the selected one on the right. The boxes are a working copy: Hyouji() fills them from the record
 * in the shared model m_, and preHozon() writes them back before anything saves, reorders or
 * refills. Change handlers raise listDirty_ unless Populating or inLstIre_ says that the program
 * itself is filling the controls. Hozon() writes the files, while modosi() reads them again and so
 * also serves to discard edits. Damaged files are written over only after the user agrees.
 */
#include "settings/frmtenpo.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>

#include "core/FileTexts.h"
#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/LearnedListFiles.h"
#include "platform/BankDatabase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/BankCombos.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "settings/RenameDialog.h"
#include "settings/SettingsRules.h"

using namespace settings;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {
const char* const kNoDeptSelected =
    "部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。";
}  // namespace

frmtenpo::frmtenpo(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmtenpo", "会社情報登録", 800, 560);
  setWindowFlag(Qt::Tool);
  BuildControls();
  platform::NoEnterButton(this);
  // Opening.
  listDirty_ = 0;
  // The flag lives in the shared model, so it is cleared here before this form's handlers rely on
  // it to tell edits from filling.
  m_.Populating = 0;
  // The item order is part of the data: the index is stored as AccountType, so 0 to 2 must keep
  // their meaning.
  Combo1->addItems({platform::Shown("普通"), platform::Shown("当座"), platform::Shown("その他")});
  core::LoadPostalCodesOnce(core::ProgramFolder() / "KenAll.csv", m_);
  // Filled before hajime(), which already shows the first department and its bank name.
  FillBanks();
  hajime();
  // Comes last because hajime() selects a row; the window still has to open with the buttons
  // disabled and the cursor in the name box.
  Activate();
}

void frmtenpo::BuildControls() {
  platform::MakeLabel(this, "Label2_0",
            "新規で会社を登録する場合は会社名を下のテキストボックスに記入して挿入ボタンをクリック"
            "してください。",
            10, 4, 280, 54);
  List1 = platform::MakeList(this, "List1", 10, 60, 230, 290);
  for (int i = 0; i < 4; ++i) {
    // The button's index reaches Move() as a MoveKind, so the order of these buttons has to match
    // that enum.
    Command4[i] = platform::MakeMoveButton(this, i, 248, 60 + i * 55, 34, 48);
    connect(Command4[i], &QPushButton::clicked, this, [this, i] { Move(i); });
  }
  Text1 = platform::MakeEdit(this, "Text1", 10, 360, 230, 24, "ここに名前を入れてください");
  const char* nameCaptions[3] = {"挿入", "削除", "変更"};
  const char* nameTips[3] = {"下のテキストボックスにいれた名前を挿入します",
                             "上のリストで選んだ項目を削除します",
                             "上のリストで選んだ項目名を変更します"};
  for (int i = 0; i < 3; ++i) {
    cmdname[i] = platform::MakeButton(this, QString("cmdname_%1").arg(i), nameCaptions[i], 10 + i * 78, 392,
                            72, 28, nameTips[i]);
    cmdname[i]->setEnabled(false);
  }
  for (auto* b : Command4) b->setEnabled(false);
  // Needs the list and the buttons to exist, and must itself exist before a handler can run, since
  // most of them ask editor_ which department is selected.
  editor_ = std::make_unique<platform::ListEditor>(
      List1, listDirty_,
      std::vector<QPushButton*>{cmdname[1], Command4[0], Command4[1], Command4[2], Command4[3]},
      std::vector<QPushButton*>{cmdname[2]});
  Command5 = platform::MakeButton(this, "Command5", "保存", 10, 500, 110, 34, "変更したデータを保存します");
  Command6 = platform::MakeButton(this, "Command6", "戻る", 130, 500, 110, 34);

  // Details.
  platform::MakeLabel(this, "Label2_1",
            "それぞれの会社に全銀ヘッダーをを登録する必要があります。それぞれの会社名をクリック"
            "してから全銀ヘッダー部分を記入してください。",
            300, 8, 490, 40);
  platform::MakeLabel(this, "Label3", "〒", 300, 56, 20, 22);
  Text2[3] = platform::MakeEdit(this, "Text2_3", 322, 54, 100, 24);
  Command1 = platform::MakeButton(this, "Command1", "〒", 428, 54, 30, 24);
  platform::MakeLabel(this, "Label4", "現住所", 300, 86, 60, 22);
  for (int i = 0; i < 3; ++i)
    Combo2[i] = platform::MakeCombo(this, QString("Combo2_%1").arg(i), 360 + i * 145, 84, 140, 24, true);
  Text2[0] = platform::MakeEdit(this, "Text2_0", 360, 114, 430, 24);
  platform::MakeLabel(this, "Label5", "TEL", 300, 146, 40, 22);
  Text2[1] = platform::MakeEdit(this, "Text2_1", 340, 144, 180, 24);
  platform::MakeLabel(this, "Label6", "Fax", 530, 146, 40, 22);
  Text2[2] = platform::MakeEdit(this, "Text2_2", 570, 144, 180, 24);

  QGroupBox* zengin = platform::MakeFrame(this, "Frame2", "全銀データヘッダー", 300, 180, 490, 360);
  platform::MakeLabel(
      zengin, "Label7",
      "振り込み元となる銀行の情報です。会社コードは銀行と契約を済ますと銀行から発行されます。", 10,
      20, 470, 36);
  QGroupBox* kind = platform::MakeFrame(zengin, "Frame1", "振り込み種別", 10, 58, 470, 48);
  const char* kinds[3] = {"給与振込", "賞与振込", "総合振込"};
  for (int i = 0; i < 3; ++i) {
    Option1[i] =
        platform::MakeOption(kind, QString("Option1_%1").arg(i), kinds[i], 10 + i * 150, 20, 140, 22);
    // clicked comes from the user only, not from the setChecked() in Hyouji(). These buttons have
    // no event filter, so the handler itself checks that a department is selected.
    connect(Option1[i], &QRadioButton::clicked, this, [this] {
      if (!RequireSelection()) return;
      if (m_.Populating != 1) listDirty_ = 1;
    });
  }
  platform::MakeLabel(zengin, "Label8", "会社コード(10桁)", 10, 116, 130, 22);
  Text3 = platform::MakeEdit(zengin, "Text3", 140, 114, 120, 24);
  Text3->setMaxLength(10);
  platform::MakeLabel(zengin, "Label9", "会社名(半角カナ)", 10, 146, 130, 22);
  Text2[5] = platform::MakeEdit(zengin, "Text2_5", 140, 144, 330, 24);
  Text2[5]->setMaxLength(40);
  platform::MakeLabel(zengin, "Label10", "銀行名", 10, 180, 130, 22);
  DataCombo1 = platform::MakeCombo(zengin, "DataCombo1", 140, 178, 200, 24, true);
  platform::MakeLabel(zengin, "Label11", "金融機関コード:", 350, 180, 100, 22);
  Text4 = platform::MakeEdit(zengin, "Text4", 410, 204, 60, 24);
  platform::MakeLabel(zengin, "Label12", "支店名", 10, 240, 130, 22);
  DataCombo5 = platform::MakeCombo(zengin, "DataCombo5", 140, 238, 200, 24, true);
  platform::MakeLabel(zengin, "Label13", "支店コード:", 350, 240, 100, 22);
  Text5 = platform::MakeEdit(zengin, "Text5", 410, 264, 60, 24);
  platform::MakeLabel(zengin, "Label14", "口座種別", 10, 300, 80, 22);
  Combo1 = platform::MakeCombo(zengin, "Combo1", 90, 298, 100, 24);
  platform::MakeLabel(zengin, "Label15", "口座番号", 210, 300, 70, 22);
  Text6 = platform::MakeEdit(zengin, "Text6", 280, 298, 100, 24);
  Text6->setMaxLength(7);

  platform::AddressHooks hooks;
  hooks.markChanged = [this] { MarkChanged(); };
  // Writes a chosen address part straight into the selected record: level 0 is the prefecture, 1
  // the city, and anything else the town. Without a valid selection there is no record to write
  // to.
  hooks.writeField = [this](int level, const std::string& text) {
    const int s = editor_->Selected();
    if (s < 0 || s >= m_.DeptCount()) return;
    auto& d = m_.Departments[s];
    (level == 0 ? d.AddressPrefecture : level == 1 ? d.AddressCity : d.AddressTown) = text;
  };
  hooks.pickAllowed = [this] { return RequireSelection(); };
  address_ = new platform::AddressGroup(m_, Combo2, &positions_, hooks, this);

  // Events.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 is reported when the list loses its current row, for instance while it is emptied;
    // there is nothing to show then.
    if (row >= 0) ListClick(row);
  });
  // A click on the row that is already current does not emit currentRowChanged, so this signal is
  // needed to open that department.
  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListClick(List1->row(item)); });
  platform::WireNameBox(Text1, cmdname[0], [this] { Insert(); });
  connect(cmdname[0], &QPushButton::clicked, this, &frmtenpo::Insert);
  connect(cmdname[1], &QPushButton::clicked, this, &frmtenpo::Delete);
  connect(cmdname[2], &QPushButton::clicked, this, &frmtenpo::Rename);
  connect(Command5, &QPushButton::clicked, this, &frmtenpo::Hozon);
  connect(Command6, &QPushButton::clicked, this, &frmtenpo::reject);
  connect(Command1, &QPushButton::clicked, this,
          [this] { address_->PostalLookup(Text2[3]->text()); });
  // Index 4 is skipped because Text2 has no box there; its pointer stays null.
  for (int i : {0, 1, 2, 3, 5}) {
    QLineEdit* box = Text2[i];
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString& t) {
      const std::string s = core::StripCommas(platform::Typed(t));
      if (s != platform::Typed(t)) {
        // setText() emits textChanged again, so this handler runs a second time with the stripped
        // text, and that nested call sets listDirty_. The outer call therefore just returns.
        box->setText(platform::Shown(s));
        return;
      }
      // lstIre() clears some of these boxes without setting Populating, so both flags have to be
      // checked.
      if (m_.Populating != 1 && !inLstIre_) listDirty_ = 1;
    });
    box->installEventFilter(this);
  }
  connect(Text2[3], &QLineEdit::returnPressed, Command1, &QPushButton::click);
  // The Zengin header's digit fields (company code, account number) and the
  // bank and branch codes are read as numbers: full-width digits typed by an
  // input method are narrowed as typed, so the department file, the Zengin
  // file and the transfer list all carry the same digits.
  for (QLineEdit* box : {Text3, Text4, Text5, Text6}) platform::NarrowNumbersAsTyped(box);
  // Text4 is left out because its own handler below also has to keep the branch list in step.
  for (QLineEdit* box : {Text3, Text5, Text6}) {
    connect(box, &QLineEdit::textChanged, this, [this] {
      if (m_.Populating != 1) listDirty_ = 1;
    });
    box->installEventFilter(this);
  }
  connect(Text4, &QLineEdit::textChanged, this, [this](const QString& t) {
    const int16_t code = core::ToInteger(core::Val(platform::Typed(t)));
    if (m_.Populating != 1) {
      listDirty_ = 1;
      // The code box is bound to the selection record's 銀行 as well.
      platform::DEMain().SetKariBank(code);
    }
    // Runs even while Populating is 1: the branch list has to belong to the bank of the department
    // being shown, not just to a code typed by the user.
    busyohyouji(code);
  });
  Text4->installEventFilter(this);
  // Characters the department file cannot hold are refused as they are typed.
  for (QLineEdit* box : {Text2[0], Text2[1], Text2[2], Text2[3], Text2[5], Text3, Text4, Text5,
                         Text6, Combo2[0]->lineEdit(), Combo2[1]->lineEdit(),
                         Combo2[2]->lineEdit(), DataCombo1->lineEdit(), DataCombo5->lineEdit()})
    platform::RefuseUnstorable(box);
  // A click lands on the combo's arrow or on its text box.
  for (QComboBox* c : {DataCombo1, DataCombo5}) {
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
  }
  // activated is emitted for a choice by the user, not for the setCurrentIndex() in Hyouji().
  connect(Combo1, &QComboBox::activated, this, [this] {
    if (!RequireSelection()) return;
    if (m_.Populating != 1) listDirty_ = 1;
  });
  connect(DataCombo1, &QComboBox::activated, this, [this](int i) {
    const int32_t code = DataCombo1->itemData(i).toInt();
    platform::DEMain().SetKariBank(code);
    // Changing the text runs the Text4 handler, which marks the edit and refills the branch combo,
    // so neither is done here.
    Text4->setText(QString::number(code));
  });
  connect(DataCombo5, &QComboBox::activated, this, [this](int i) {
    const int32_t code = DataCombo5->itemData(i).toInt();
    platform::DEMain().SetKariBranch(code);
    Text5->setText(QString::number(code));
  });
}

void frmtenpo::FillBanks() {
  platform::FillBankCombo(DataCombo1);
  platform::TellRefusedBankDatabase();
}

void frmtenpo::busyohyouji(int16_t bankCode) {
  platform::FillBranchCombo(DataCombo5, bankCode);
}

void frmtenpo::Activate() {
  editor_->DisableButtons();
  cmdname[2]->setEnabled(false);
  Text1->setFocus();
}

// Reads the files first, because lstIre() builds the list from the names in memory. modosi()
// reports a damaged rozive.dat itself and returns only the result for Sitem.dat, which is reported
// here.
void frmtenpo::hajime() {
  // A damaged Sitem.dat is named once; a save replaces it only when asked to.
  if (const core::FileResult a = modosi(); core::IsDamaged(a))
    platform::Tell(core::DamagedSettingsText("Sitem.dat", a));
  lstIre();
}

// Reads both files into the shared model and settles what memory holds after each outcome. The
// model is used outside this form too, so discarded edits must not linger there.
core::FileResult frmtenpo::modosi() {
  // Both references are parts of m_ itself: assigning to them replaces that part of the live model
  // and leaves the rest alone.
  core::DepartmentTable& table = m_;
  core::AddressLists& addresses = m_;
  // The first call has no earlier snapshot, so it takes one before loading. If that first read
  // finds a damaged file, there is still a state to return to.
  if (!onDiskKnown_) {
    // Opening: what the program holds is what the files gave it.
    onDisk_ = table;
    addressesOnDisk_ = addresses;
    onDiskKnown_ = true;
  }
  const core::FileResult r = LoadDepartmentTable(m_);
  damaged_ = false;
  listDirty_ = 0;
  // Discarded edits leave memory too, also when a file cannot be read again:
  // no file is nothing, an unreadable one what was last read or saved.
  if (r == core::FileResult::Missing) table = core::DepartmentTable{};
  if (r == core::FileResult::Damaged) table = onDisk_;
  // Renewed after the fallbacks above, so the snapshot matches memory: the loaded table, an empty
  // one for a missing file, or the former one for a damaged file.
  onDisk_ = table;
  const core::FileResult a = core::LoadAddressLists(core::GlobalFile(m_, "Sitem.dat"), m_);
  if (a == core::FileResult::Missing) addresses = core::AddressLists{};
  // Any failure other than a missing file restores the previous lists.
  if (a != core::FileResult::Ok && a != core::FileResult::Missing) addresses = addressesOnDisk_;
  addressesOnDisk_ = addresses;
  if (core::IsDamaged(r)) {
    // The table could not be read whole: the file is saved over only when
    // the user has it replaced.
    damaged_ = true;
    platform::Tell(core::DamagedSettingsText("rozive.dat", r));
  }
  return a;
}

void frmtenpo::KeptOnDisk() {
  // The casts pick just these two parts out of the larger model. From here on, a discard that
  // cannot read a file returns to what memory holds now.
  onDisk_ = static_cast<const core::DepartmentTable&>(m_);
  addressesOnDisk_ = static_cast<const core::AddressLists&>(m_);
}

void frmtenpo::lstIre() {
  // Filling and clearing below fire the change handlers; the flag keeps them from marking the data
  // as edited.
  inLstIre_ = true;
  editor_->Fill(m_.DeptNames, keepSelection_ == 1);
  address_->FillPrefList();
  Text2[0]->clear();
  Text2[1]->clear();
  Text2[2]->clear();
  inLstIre_ = false;
  // Selecting the first row leads through currentRowChanged and ListClick() to Hyouji(). With no
  // departments nothing is selected and the boxes cleared above stay empty.
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void frmtenpo::ListClick(int row) {
  // preHozon() writes the boxes into whichever department editor_ holds as selected, so it must
  // run before the selection moves to the new row. That is why it is passed in rather than called
  // after Click().
  if (row >= m_.DeptCount() || !editor_->Click(row, [this] { preHozon(); }, keepSelection_ == 0))
    return;
  Hyouji();
}

// The counterpart of preHozon(): a field added to one has to be added to the other, or it is lost
// or overwritten when the user changes rows.
void frmtenpo::Hyouji() {
  const int s = editor_->Selected();
  if (s < 0 || s >= m_.DeptCount()) return;
  // A copy, because the address hook can write to the live record; values still to be shown must
  // not change while the boxes are being filled.
  const core::DepartmentRecord d = m_.Departments[s];
  // Every setText() below fires a change handler; with the flag at 1 these do not count as edits.
  m_.Populating = 1;
  Combo2[0]->setEditText(platform::Shown(d.AddressPrefecture));
  Combo2[1]->setEditText(platform::Shown(d.AddressCity));
  Combo2[2]->setEditText(platform::Shown(d.AddressTown));
  Text2[0]->setText(platform::Shown(d.AddressRest));
  Text2[1]->setText(platform::Shown(d.Telephone));
  Text2[2]->setText(platform::Shown(d.Fax));
  Text2[3]->setText(platform::Shown(d.PostalCode));
  // TransferKind counts from 1 and the buttons from 0: kind 3 checks Option1[2].
  if (d.TransferKind > 0 && d.TransferKind <= 3) Option1[d.TransferKind - 1]->setChecked(true);
  Text3->setText(platform::Shown(d.CompanyCode));
  Text2[5]->setText(platform::Shown(d.CompanyKanaName));
  // Clearing the index also clears the edit text, so it has to come first. The stored name is then
  // shown as text even when the list has no such bank.
  DataCombo1->setCurrentIndex(-1);
  DataCombo1->setEditText(platform::Shown(d.BankName));
  // A changed code refills DataCombo5 through the Text4 handler, so the branch name must be set
  // after this line or the refill could disturb it.
  Text4->setText(platform::Shown(d.BankCode));
  DataCombo5->setCurrentIndex(-1);
  DataCombo5->setEditText(platform::Shown(d.BranchName));
  Text5->setText(platform::Shown(d.BranchCode));
  // A value outside 0 to 2 shows no choice, and preHozon() then stores it as -1.
  Combo1->setCurrentIndex(d.AccountType >= 0 && d.AccountType <= 2 ? d.AccountType : -1);
  Text6->setText(platform::Shown(d.AccountNumber));
  m_.Populating = 0;
}

// Copies the boxes into the selected record in memory, without touching a file, and does nothing
// when no department is selected. The department's name is not among the fields: it changes only
// through Insert() and Rename().
void frmtenpo::preHozon() {
  const int s = editor_->Selected();
  if (s < 0 || s >= m_.DeptCount()) return;
  core::DepartmentRecord& d = m_.Departments[s];
  d.AddressPrefecture = platform::Typed(Combo2[0]->currentText());
  d.AddressCity = platform::Typed(Combo2[1]->currentText());
  d.AddressTown = platform::Typed(Combo2[2]->currentText());
  // The reverse of the mapping in Hyouji(): Option1[1] stores 2. With no button checked the record
  // keeps its kind.
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) {
      d.TransferKind = static_cast<int16_t>(i + 1);
      break;
    }
  d.CompanyCode = platform::Typed(Text3->text());
  d.CompanyKanaName = platform::Typed(Text2[5]->text());
  d.BankName = platform::Typed(DataCombo1->currentText());
  d.BankCode = platform::Typed(Text4->text());
  d.BranchName = platform::Typed(DataCombo5->currentText());
  d.BranchCode = platform::Typed(Text5->text());
  d.AccountType = static_cast<int16_t>(Combo1->currentIndex());
  d.AccountNumber = platform::Typed(Text6->text());
  d.AddressRest = platform::Typed(Text2[0]->text());
  d.Telephone = platform::Typed(Text2[1]->text());
  d.Fax = platform::Typed(Text2[2]->text());
  d.PostalCode = platform::Typed(Text2[3]->text());
}

void frmtenpo::MarkChanged() {
  // lstIre() refills the prefecture list of the address group, which is not an edit by the user.
  if (!inLstIre_) listDirty_ = 1;
}

// For controls without the event filter, which have to ask in their own handlers, and for the
// address group's picks.
bool frmtenpo::RequireSelection() {
  if (editor_->Selected() != -1) return true;
  platform::Tell(kNoDeptSelected);
  return false;
}

namespace {
// The message for `name` when it cannot be taken (brought into its stored
// form), "" when it can; department `except` is the one renamed.
std::string NameProblem(const core::DataModel& m, std::string& name, int except) {
  // twin is read only for CaseTwin and folder only for CaseTwinFolder; CheckDeptName has to set
  // them in those cases, since a twin left at -1 would index far outside Departments.
  int twin = -1;
  std::string folder;
  switch (CheckDeptName(m, name, except, &twin, &folder)) {
    case NameCheck::Duplicate:
      return kSameName;
    case NameCheck::CaseTwin:
      return CaseTwinNameText(m.Departments[static_cast<size_t>(twin)].DeptName);
    case NameCheck::CaseTwinFolder:
      return CaseTwinFolderText(folder);
    case NameCheck::Unsafe:
      return kBadFolderName;
    case NameCheck::Unencodable:
      return kUnencodableName;
    case NameCheck::Ok:
      break;
  }
  return "";
}
}  // namespace

void frmtenpo::Insert() {
  // The shown edits go into their record while its index is still right. Inserting at row 1 pushes
  // the old row 1 to 2, and a later write would land in the new department.
  preHozon();
  std::string name = platform::Typed(Text1->text());
  // NameProblem() may also rewrite name into its stored form, so the insert below uses the checked
  // result, not the raw text. With -1 no department is exempt from the comparison.
  if (const std::string problem = NameProblem(m_, name, -1); !problem.empty()) {
    platform::Tell(problem);
    return;
  }
  const int p = List1->currentRow();  // -1: append
  switch (InsertDepartment(m_, p, name)) {
    case DeptChange::Full:
      platform::Tell(kDeptFull);
      return;
    case DeptChange::FolderFailed:
      platform::Tell(kFolderFailed);
      return;
    case DeptChange::Done:
      break;
  }
  Text1->clear();
  CommonEnd();
}

void frmtenpo::Delete() {
  const int s = List1->currentRow();
  if (s < 0) return;
  if (platform::MsgBox("削除すると給料計算等のデータも変わってしまいます。本当に削除しますか？",
                       Buttons::OkCancel, Icon::Critical, "削除") != Answer::Ok)
    return;
  if (platform::MsgBox("本当に削除しますか？", Buttons::OkCancel, Icon::Exclamation, "再確認") !=
      Answer::Ok)
    return;
  preHozon();
  DeleteDepartment(m_, s);
  // The boxes still show the deleted department. Were index s still selected, the next preHozon()
  // would write them into the record that moved up: after deleting 1 of 0 to 2, the former 2 sits
  // at 1.
  editor_->SetSelected(-1);
  CommonEnd();
}

void frmtenpo::Rename() {
  const int s = List1->currentRow();
  if (s < 0) return;
  // The rename writes the whole master, so pending edits would be saved with it; the user has to
  // agree to that first.
  if (listDirty_ == 1 && platform::MsgBox("これまでの変更を保存します。よろしいですか？",
                                          Buttons::YesNo, Icon::Question, "保存確認") == Answer::No)
    return;
  if (platform::MsgBox("名前を変更しても過去のデータはそのまま維持されます\r"
                       "異なる項目にする場合は「削除」「挿入」を行ってください。",
                       Buttons::OkCancel, Icon::Critical, "変更確認") != Answer::Ok)
    return;
  // The dialog and this form talk through the model: EditIndex tells it which department is meant,
  // and EnteredName brings back the name.
  m_.EditIndex = s;
  {
    frmMeibo dialog(m_, this);
    platform::ShowModal(dialog);
  }
  Activate();
  std::string name = m_.EnteredName;
  // Department s is exempt, so its own present name does not count as a duplicate.
  if (const std::string problem = NameProblem(m_, name, s); !problem.empty()) {
    platform::Tell(problem);
    return;
  }
  // Memory must hold the shown edits before the master is written, or the save would leave them
  // out.
  preHozon();
  // The rename saves the master: a damaged one is replaced first, or nothing changes.
  if (!ReplaceDamagedMaster()) return;
  core::FileResult saved;
  if (RenameDepartment(m_, s, name, saved) == DeptChange::FolderFailed) {
    platform::Tell(kFolderFailed);
    return;
  }
  // A damaged result does not stop the rename here: the master's own damage was dealt with above,
  // so this one concerns Sitem.dat and is handled next.
  if (!core::Succeeded(saved) && !core::IsDamaged(saved)) {
    platform::Tell(SaveFailureText(saved));
    return;
  }
  const bool listsDone = !core::IsDamaged(saved) || ReplaceDamagedLists();
  KeptOnDisk();
  // When replacing the lists failed, the data stays marked as changed so that a later save tries
  // again.
  listDirty_ = listsDone ? 0 : 1;
  CommonEnd();
}

void frmtenpo::Move(int kind) {
  const int s = editor_->Selected();
  if (s < 0) return;
  // Has to precede the reordering, since it writes by index and s belongs to another department
  // once the entries have moved.
  preHozon();
  listDirty_ = 1;
  const int moved = MoveEntry(m_.Departments, s, static_cast<MoveKind>(kind));
  if (moved == s) return;
  // MoveEntry() reorders Departments only. lstIre() fills the list from DeptNames, so the lists
  // derived from the records have to follow first.
  core::CopyDepartmentLists(m_);
  // Changes what Fill() and Click() are told during the refill and the final selection; it must
  // stay set until the moved row is selected and be reset afterwards for ordinary clicks.
  keepSelection_ = 1;
  lstIre();
  // setCurrentRow() emits nothing when the row is already current, so in that case the department
  // is shown by a direct call.
  if (List1->currentRow() == moved)
    ListClick(moved);
  else
    List1->setCurrentRow(moved);
  keepSelection_ = 0;
}

// The shared end of inserting, deleting and renaming. The refill selects the first row again, not
// the entry just changed.
void frmtenpo::CommonEnd() {
  editor_->AfterChange();
  lstIre();
}

bool frmtenpo::ReplaceDamagedMaster() {
  if (!damaged_) return true;
  const auto save = [this](const std::filesystem::path& p) { return core::SaveDepartments(p, m_); };
  // Declining and failing both count as not replaced, so the caller must stop before it writes the
  // master. Once replaced, damaged_ is cleared and later saves no longer ask.
  if (platform::OfferToReplaceDamaged(core::GlobalFile(m_, "rozive.dat"), save) !=
      platform::DamagedSave::Replaced)
    return false;
  damaged_ = false;
  return true;
}

bool frmtenpo::ReplaceDamagedLists() {
  // Replaced only when asked to, and otherwise left as they are.
  const auto save = [this](const std::filesystem::path& p) { return core::SaveAddressLists(p, m_); };
  return platform::OfferToReplaceDamaged(core::GlobalFile(m_, "Sitem.dat"), save) !=
         platform::DamagedSave::Failed;
}

// Saves in a fixed order: boxes into memory, the question about a damaged master, the master with
// its lists, then damaged lists. If the user declines to replace the master, nothing is written
// and the data stays marked as changed.
bool frmtenpo::Hozon() {
  preHozon();
  if (!ReplaceDamagedMaster()) {
    listDirty_ = 1;
    return false;
  }
  core::FileResult r = SaveDeptMaster(m_);
  bool listsDone = true;
  if (core::IsDamaged(r)) {
    // The master is saved; the learned lists are not.
    listsDone = ReplaceDamagedLists();
    // The master itself was written, so Saved() must not treat the result as a failure; the state
    // of the lists is carried on in listsDone.
    r = core::FileResult::Ok;
  }
  if (!editor_->Saved(r)) return false;
  KeptOnDisk();
  if (!listsDone) listDirty_ = 1;  // told; the next save tries again
  return listsDone;
}

bool frmtenpo::QueryUnload() {
  // During the first setup the data is saved without asking.
  if (m_.FirstRunSetup == 1) {
    listDirty_ = 0;
    Hozon();
    return true;
  }
  platform::LeaveQuestion q;
  q.text = "部署（支払い元）データに変更があります。保存しますか？";
  q.title = "保存確認";
  q.again = "本当に保存しませんか？保存しない場合は「はい」を押してください";
  q.againTitle = "保存再確認";
  // Discarding goes through modosi(), because preHozon() may already have put edits into the
  // shared model; ignoring the boxes would not undo them.
  return editor_->MayLeave(q, [this] { return Hozon(); }, [this] { modosi(); });
}

void frmtenpo::Release() {
  listDirty_ = 0;
}

// The back button, the Escape key and the window's close button all arrive here, so the question
// about unsaved changes is asked in one place. Returning without the base call keeps the window
// open.
void frmtenpo::reject() {
  if (!QueryUnload()) return;
  Release();
  QDialog::reject();
}

bool frmtenpo::eventFilter(QObject* watched, QEvent* event) {
  // Only tells the user; the event is passed on, so the clicked box still gets its mouse press.
  if (event->type() == QEvent::MouseButtonPress && editor_->Selected() == -1) platform::Tell(kNoDeptSelected);
  return QDialog::eventFilter(watched, event);
}
