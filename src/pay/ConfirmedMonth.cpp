/*
 * Works out one confirmed month's commuting allowance from the record's stored label, amount and
 * day count.
 */
#include "pay/ConfirmedMonth.h"

#include <string_view>

namespace pay {

double ConfirmedCommuting(const core::ConfirmedPayRecord& r, int32_t presentPayType) {
  const std::string_view label = r.PayBasis;
  // Without a label, any present pay type other than 1 multiplies by WorkDays.
  bool monthly = presentPayType == 1;
  if (label.find(" 月給 ") != std::string_view::npos) {
    monthly = true;
  } else if (label.find(" 時給 ") != std::string_view::npos ||
             label.find(" 日給 ") != std::string_view::npos) {
    monthly = false;
  }
  const double amount = r.AllowanceAmounts[0];
  return monthly ? amount : amount * r.WorkDays;
}

}  // namespace pay
