/*
 * Lets an amount box go back to its value at entry when the typed amount is refused.
 * KeepAmountAtEntry() registers how to capture the staff record's field, and RefuseAmount()
 * restores box and record before it shows the message.
 */
#include "staff/AmountBox.h"

#include <string>

#include "platform/ui/BoxEntry.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace staff {

namespace {

// Puts field `index` of `item` of the record `person()` gives back as it is
// now, while `person()` still gives the same person.
platform::Restorer FieldAsNow(const std::function<core::StaffRecord*()>& person, AmountItem item,
                              int index) {
  const core::StaffRecord* now = person();
  if (now == nullptr) return {};
  const auto i = static_cast<size_t>(index);
  const int32_t id = now->StaffId;
  // The restorer may run after another person was chosen. Address and StaffId must both match,
  // since the same address can later hold someone else; otherwise nothing is written.
  const auto same = [person, now, id]() -> core::StaffRecord* {
    core::StaffRecord* p = person();
    return p == now && p->StaffId == id ? p : nullptr;
  };
  if (item == AmountItem::Insurance)
    return [same, i, v = now->InsurancePremiums[i]] {
      if (core::StaffRecord* p = same()) p->InsurancePremiums[i] = v;
    };
  const bool allowance = item == AmountItem::Allowance;
  // v is a copy of the text at entry, so later edits to the record do not alter it.
  return [same, i, allowance, v = (allowance ? now->AllowanceTexts : now->DeductionTexts)[i]] {
    if (core::StaffRecord* p = same()) (allowance ? p->AllowanceTexts : p->DeductionTexts)[i] = v;
  };
}

AmountKind KindOf(AmountItem item) {
  return item == AmountItem::Insurance ? AmountKind::Single : AmountKind::Text;
}

}  // namespace

void KeepAmountAtEntry(QLineEdit* box, std::function<core::StaffRecord*()> person,
                       AmountItem item, int index) {
  platform::KeepEntry(box, [person = std::move(person), item, index] {
    return FieldAsNow(person, item, index);
  });
}

bool RefuseAmount(QLineEdit* box, double amount, AmountItem item,
                  const std::function<void()>& followBox) {
  const char* problem = AmountProblem(amount, KindOf(item));
  if (problem == nullptr) return false;
  platform::RestoreEntry(box);
  // Runs after the restore, so that whatever follows the box sees the old value again.
  if (followBox) followBox();
  platform::MsgBox(platform::Shown(std::string(problem) + kAmountPutBackText));
  return true;
}

}  // namespace staff
