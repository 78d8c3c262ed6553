#pragma once
// What the lists read of a confirmed month beyond its stored figures.
#include <cstdint>

#include "core/records/ConfirmedPayRecord.h"

namespace pay {

// The commuting allowance of a confirmed month. The record's own pay-basis
// label decides, as it stood when the month was confirmed: " 月給 " takes the
// stored amount, " 時給 " and " 日給 " the amount × WorkDays. Only a record
// without a label falls back to the person's present pay type.
double ConfirmedCommuting(const core::ConfirmedPayRecord& record, int32_t presentPayType);

}  // namespace pay
