#include "transfer/frmGinko2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/Runtime.h"
#include "platform/BankDatabase.h"
#include "platform/ui/BankCombos.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"

namespace transfer {
namespace {

const MasterTexts kBranchTexts = {
    "frmGinko2",
    "支店",
    "新しい支店",
    "支店登録",
    "支店削除",
    "コードや支店名で検索するときはメニューの支店検索を行ってください",
    "支店検索",
    {"支店コード", "支店名"},
    {"支店番号を入力してください", "支店名を入力してください"},
    "支店コードが重複していたのでデータは更新されません",
    "支店コード",
    "カナ支店名",
    "漢字支店名"};

// The code box read as a number: blanks and tabs anywhere are ignored.
int32_t BankCodeOf(const QString& text) {
  std::string t = platform::Typed(text);
  std::erase_if(t, [](char c) { return c == ' ' || c == '\t'; });
  return core::ToLong(core::Val(t));
}

}  // namespace

frmGinko2::frmGinko2(core::DataModel& m, QWidget* parent)
    : MasterForm(m, kBranchTexts, 450, 330, parent) {
  platform::MakeLabel(this, "Label5", QStringLiteral("金融機関コード:"), 16, 66, 110, 20);
  Text1 = platform::MakeEdit(this, "Text1", 16, 88, 80, 24);
  platform::CodeBox(Text1);
  platform::MakeLabel(this, "Label6", QStringLiteral("銀行名"), 110, 66, 110, 20);
  DataCombo1 = platform::MakeCombo(this, "DataCombo1", 110, 88, 220, 24);
  // Leaving the list completes the choice; the button has no action of its own.
  platform::MakeButton(this, "Command1", QStringLiteral("選択OK"), 340, 86, 80, 26);

  platform::MakeLabel(this, "Label2", QStringLiteral("漢字支店名:"), 16, 132, 110, 20);
  Bind(platform::MakeEdit(this, "txt漢字支店名", 130, 130, 200, 24), "漢字支店名")
      ->setMaxLength(platform::kMaxKanjiName);
  platform::MakeLabel(this, "Label3", QStringLiteral("支店コード:"), 16, 162, 110, 20);
  QLineEdit* code = Bind(platform::MakeEdit(this, "txt支店コード", 130, 160, 60, 24), "支店コード");
  code->setMaxLength(3);
  platform::CodeBox(code);
  platform::MakeLabel(this, "Label4", QStringLiteral("カナ支店名:"), 16, 192, 110, 20);
  Bind(platform::MakeEdit(this, "txtカナ支店名", 130, 190, 200, 24), "カナ支店名")->setMaxLength(15);
  platform::MakeLabel(this, "Label7", QStringLiteral("金融機関コード:"), 16, 222, 110, 20);
  Bind(platform::MakeEdit(this, "txt金融機関コード", 130, 220, 60, 24), "金融機関コード")
      ->setReadOnly(true);
  platform::MakeButton(this, "Command2", QStringLiteral("変更確定"), 350, 188, 80, 26);
  platform::MakeLabel(this, "Label1", QString::fromUtf8(kBranchTexts.hint), 16, 262, 420, 40)
      ->setWordWrap(true);
  platform::NoEnterButton(this);

  platform::FillBankCombo(DataCombo1);
  platform::TellRefusedBankDatabase();
  connect(DataCombo1, &QComboBox::activated, this, [this](int i) {
    Text1->setText(QString::number(DataCombo1->itemData(i).toInt()));
  });
  // Box and list show the same bank either way: a typed code shows its bank
  // in the list, a code no bank has shows none there.
  connect(Text1, &QLineEdit::textChanged, this, [this] {
    const int32_t bank = BankCodeOf(Text1->text());
    platform::DEMain().SetKariBank(bank);
    DataCombo1->setCurrentIndex(DataCombo1->findData(bank));
    busyohyouji();
  });
  DisableAll();
  // The last bank chosen here or on the department and employee screens.
  if (const int32_t bank = platform::DEMain().KariBank(); bank != 0)
    Text1->setText(QString::number(bank));
}

platform::Recordset* frmGinko2::Records() {
  return loaded_ ? &platform::DEMain().rsCHSUBCMD() : nullptr;
}

void frmGinko2::TellNoList() {
  platform::Tell("銀行を選択してください");
}

void frmGinko2::FillNew(platform::Recordset& rs) {
  rs.SetValue("金融機関コード", platform::Typed(Text1->text()));
}

void frmGinko2::busyohyouji() {
  if (loaded_) StoreOrTell();
  platform::DEMain().LoadBranches(BankCodeOf(Text1->text()));
  loaded_ = true;
  SetStateByCount();
  ShowRecord();
}

}  // namespace transfer
