/*
 * The form for editing the banks: it supplies MasterForm with the texts, the fields bound to
 * column names and the shared bank recordset. The constructor binds the fields first, then reaches
 * for the recordset, reports a refused database, and only then sets the state and shows a record.
 */
#include "transfer/frmGinko.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/BankDatabase.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"

namespace transfer {
namespace {

// Filled by position, so the order must follow MasterTexts. The last three are the column names
// that the fields below bind to.
const MasterTexts kBankTexts = {
    "frmGinko",
    "銀行",
    "新しい銀行",
    "銀行登録",
    "銀行削除",
    "コードや銀行名で検索するときはメニューの銀行検索を行ってください",
    "銀行検索",
    {"コード", "銀行名"},
    {"銀行番号を入力してください", "銀行名を入力してください"},
    "銀行コードが重複していたのでデータは更新されません",
    "金融機関コード",
    "カナ金融機関名",
    "漢字金融機関名"};

}  // namespace

frmGinko::frmGinko(core::DataModel& m, QWidget* parent) : MasterForm(m, kBankTexts, 450, 230, parent) {
  platform::MakeLabel(this, "Label2", QStringLiteral("金融機関コード:"), 16, 72, 110, 20);
  QLineEdit* code = Bind(platform::MakeEdit(this, "txt金融機関コード", 130, 70, 70, 24),
                         "金融機関コード");
  // The Zengin record keeps the last four digits of a bank code: 12345 would go out as 2345.
  code->setMaxLength(4);
  platform::CodeBox(code);
  platform::MakeLabel(this, "Label3", QStringLiteral("カナ金融機関名:"), 16, 102, 110, 20);
  Bind(platform::MakeEdit(this, "txtカナ金融機関名", 130, 100, 200, 24), "カナ金融機関名")
      ->setMaxLength(platform::kMaxKanaName);
  platform::MakeLabel(this, "Label4", QStringLiteral("漢字金融機関名:"), 16, 132, 110, 20);
  // No limit of its own: the bound the bank database is read with.
  Bind(platform::MakeEdit(this, "txt漢字金融機関名", 130, 130, 200, 24), "漢字金融機関名")
      ->setMaxLength(platform::kMaxKanjiName);
  // Pressing it only ends the typing in a field.
  platform::MakeButton(this, "Command1", QStringLiteral("変更確定"), 350, 128, 80, 26);
  platform::MakeLabel(this, "Label1", QString::fromUtf8(kBankTexts.hint), 16, 170, 420, 40)
      ->setWordWrap(true);
  platform::NoEnterButton(this);
  // The result is dropped; the call only reaches for the recordset before the refusal check that
  // follows.
  Records();
  platform::TellRefusedBankDatabase();
  SetStateByCount();
  ShowRecord();
}

platform::Recordset* frmGinko::Records() {
  platform::BankDatabase& db = platform::DEMain();
  return &db.rsBKCMD();
}

}  // namespace transfer
