/*
 * Turns the walk's pairs into the CSV text of the transfer list, in the order the pairs come,
 * leaving out employees with nothing to transfer.
 */
#include "transfer/TransferList.h"

#include <cmath>

#include "platform/CsvLines.h"
#include "transfer/Zengin.h"

namespace transfer {
std::string TransferListLines(const std::vector<WalkPair>& pairs,
                              const std::vector<core::StaffRecord>& staff,
                              const std::vector<double>& netPay, const std::vector<float>& fees) {
  using namespace core::staff_text;
  platform::CsvLines csv;
  csv.Line(kTransferListHeading);
  for (const WalkPair& p : pairs) {
    // Indexes staff, netPay and fees alike without a range check, so all three need an entry for
    // each employee, as NetPayOfStaff and EmployeeFees provide.
    const int32_t i = p.StaffIndex;
    if (!Transferred(netPay[i], fees[i])) continue;
    const core::StaffRecord& s = staff[i];
    csv.Joined({s.StaffName, p.Bank.Kanji, p.Branch.Kanji, s.PayeeAccountKind,
                s.StaffTexts[kAccountNumber], s.StaffTexts[kAccountHolder],
                WholeText(TransferAmount(netPay[i], fees[i])), WholeText(std::floor(fees[i]))});
  }
  return csv.Text();
}

}  // namespace transfer
