#pragma once
// The bank and branch combos of the department and employee screens: the
// bank list with its code as item data, and the branches of one bank.
#include <QComboBox>
#include <cstdint>

namespace platform {

// Fills `combo` with every bank (kanji name, code as item data), nothing chosen.
void FillBankCombo(QComboBox* combo);
// Fills `combo` with the branches of `bankCode`, keeping the text it shows
// and choosing no item; its signals are held while it is refilled.
void FillBranchCombo(QComboBox* combo, int32_t bankCode);

}  // namespace platform
