/*
 * Fills the bank and branch boxes from recordsets, each item showing a name and carrying its code
 * as data.
 */
#include "platform/ui/BankCombos.h"

#include "platform/BankDatabase.h"
#include "platform/Display.h"

namespace platform {
namespace {

void AddRows(QComboBox* combo, platform::Recordset& rs, const char* name, const char* code) {
  // Reading the rows moves the recordset's current position, so it is put back afterwards.
  const int keep = rs.AbsolutePosition();
  for (int i = 0; i < rs.RecordCount(); ++i) {
    rs.MoveTo(i);
    combo->addItem(platform::ForDisplay(rs.Value(name)), rs.IntValue(code));
  }
  rs.MoveTo(keep);
}

}  // namespace

void FillBankCombo(QComboBox* combo) {
  combo->clear();
  AddRows(combo, platform::DEMain().rsBKCMD(), "漢字金融機関名", "金融機関コード");
  // Qt selects the first item added to an empty box; this undoes that.
  combo->setCurrentIndex(-1);
}

void FillBranchCombo(QComboBox* combo, int32_t bankCode) {
  platform::BankDatabase& db = platform::DEMain();
  db.LoadBranches(bankCode);
  // Refilling wipes the edit text, so it is saved and restored, with signals blocked meanwhile.
  const QString shown = combo->currentText();
  combo->blockSignals(true);
  combo->clear();
  AddRows(combo, db.rsCHSUBCMD(), "漢字支店名", "支店コード");
  combo->setCurrentIndex(-1);
  combo->setEditText(shown);
  combo->blockSignals(false);
}

}  // namespace platform
