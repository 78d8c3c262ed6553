#pragma once
// The amount boxes of a person's record, on the employee screen and the pay
// timecards: what a box refuses, and how a refused figure is put back. Each
// box stores what is typed at every key, so a refused figure goes back to
// what the box and the record held when the box was entered, never to what
// the keys before it made of them.
#include <functional>

#include "core/records/StaffRecord.h"
#include "staff/StaffRules.h"

class QLineEdit;

namespace staff {

// The field of the record an amount box edits: AllowanceTexts (交通費 and
// 手当て1-3), InsurancePremiums (the four insurance items, Singles) or
// DeductionTexts (控除1-4).
enum class AmountItem { Allowance, Insurance, Deduction };

// `box` remembers, whenever it is entered (platform::KeepEntry), its text
// and field `index` of `item` of the record `person()` gives then (none:
// nothing of a record to put back). A screen that shows another person in
// the box calls platform::RememberEntry.
void KeepAmountAtEntry(QLineEdit* box, std::function<core::StaffRecord*()> person,
                       AmountItem item, int index);

// When the field cannot hold `amount`, typed in `box`: the box and the field
// go back to what they held at entry, `followBox` brings what the screen
// shows of them up to date (totals), the user is told the bound and that
// the amount went back, and true is returned. The box's change signals are
// not raised.
bool RefuseAmount(QLineEdit* box, double amount, AmountItem item,
                  const std::function<void()>& followBox = {});

// What a refusal adds to the bound's message.
inline constexpr const char* kAmountPutBackText = "入力前の金額に戻しました。";

}  // namespace staff
