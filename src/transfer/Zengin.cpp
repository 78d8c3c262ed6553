#include "transfer/Zengin.h"

#include <cmath>
#include <cstdio>

#include "core/Narrow.h"
#include "platform/Text.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayTexts.h"
#include "platform/Cp932.h"

namespace transfer {
namespace {

constexpr int kRecordLength = 120;

// The text followed by blanks up to `width` characters, counted on the text as
// stored; a longer text stays whole (and fails the record's length check).
std::string Pad(const std::string& text, int width) {
  return text + std::string(std::max(0, width - platform::CharCount(text)), ' ');
}

// The last `n` characters of `zeros` followed by `text`: a longer text keeps
// its last characters, and a field left short fails the length check.
std::string Filled(const char* zeros, const std::string& text, int n) {
  return platform::RightChars(zeros + text, n);
}
// True when the whole number `v` has at most `digits` digits: a wider one
// is refused, as Filled would keep only its last digits.
bool FitsDigits(double v, int digits) {
  return v < std::pow(10.0, digits);
}
constexpr int kAmountDigits = 10;
constexpr int kTotalDigits = 12;

constexpr const char* kSix = "000000";
constexpr const char* kTen = "0000000000";

std::string TwoWholeText(int v) {
  return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v);
}

// The record narrowed as banks take it (small kana full-size, letters
// upper-case) when it is exactly 120 characters, 120 bytes in CP932 and every
// character is one the bank takes: a kanji, a small kana or a lower-case
// letter left in a name makes the bank refuse the record or return the
// transfer, so it stops the export here instead.
std::optional<std::string> Checked(const std::string& record) {
  std::string narrow = core::NarrowForBank(record);
  std::string bytes;
  if (platform::CharCount(narrow) != kRecordLength) return std::nullopt;
  if (!core::InBankCharacterSet(narrow)) return std::nullopt;
  if (!platform::Utf8ToCp932(narrow, bytes) || bytes.size() != kRecordLength) return std::nullopt;
  return narrow;
}

// A holder name of nothing but blanks names no one: the bank returns it.
bool NoHolder(const std::string& holder) {
  return core::Narrow(holder).find_first_not_of(' ') == std::string::npos;
}

const char* TypeCode(int kind) {
  switch (kind) {
    case 1: return "110";
    case 2: return "120";
    case 3: return "210";
    default: return nullptr;
  }
}

std::string DeptAccountKind(int kind) {
  switch (kind) {
    case 0: return "1";
    case 1: return "2";
    case 2: return "9";
    default: return "";
  }
}

std::string EmployeeAccountKind(const std::string& text) {
  if (text == "普通") return "1";
  if (text == "当座") return "2";
  if (text == "貯蓄") return "4";
  return "9";
}

std::optional<std::string> Header(const ZenginInput& in) {
  const core::DepartmentRecord& d = *in.Dept;
  std::string r = "1";
  r += TypeCode(d.TransferKind);
  r += d.CompanyCode;
  r += Pad(d.CompanyKanaName, 40);
  r += TwoWholeText(in.TransferMonth) + TwoWholeText(in.TransferDay);
  if (in.Account) {
    r += Filled(kSix, std::to_string(in.Account->Bank.Code), 4);
    r += Pad(in.Account->Bank.Kana, 15);
    r += Filled(kSix, std::to_string(in.Account->Branch.Code), 3);
    r += Pad(in.Account->Branch.Kana, 15);
  }
  r += DeptAccountKind(d.AccountType);
  r += Filled(kSix, d.AccountNumber, 7);
  r += std::string(17, ' ');
  return Checked(r);
}

}  // namespace

void AdvanceTransferStates(core::StaffRecord& s) {
  if (s.FirstTransferState == 0) s.FirstTransferState = 2;
  if (s.AccountChangedState == 1) s.AccountChangedState = 2;
}

char NewCode(const core::StaffRecord& after) {
  if (after.FirstTransferState != 1) return '1';
  return after.AccountChangedState == 2 ? '2' : '0';
}

double TransferAmount(double netPay, float fee) {
  return std::floor(netPay - static_cast<double>(fee));
}

bool Transferred(double netPay, float fee) {
  return TransferAmount(netPay, fee) > 0;
}

std::string WholeText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

ZenginResult BuildZengin(const ZenginInput& in) {
  using namespace core::staff_text;
  ZenginResult out;
  const auto& staff = *in.Staff;
  const auto& net = *in.NetPay;
  const auto& fees = *in.Fees;
  auto fail = [&out](std::string text) {
    out.Error = std::move(text);
    return out;
  };
  if (!TypeCode(in.Dept->TransferKind)) return fail(kNoTransferKindText);
  const std::optional<std::string> header = Header(in);
  if (!header) return fail(kHeaderErrorText);
  const std::string cr = in.Separators ? "\r" : "";
  std::string text = *header + cr;

  std::vector<bool> written(staff.size(), false);
  for (const WalkPair& p : *in.Pairs) {
    const int32_t i = p.StaffIndex;
    const core::StaffRecord& s = staff[i];
    const float fee = fees[i];
    if (!Transferred(net[i], fee)) continue;
    const double amount = TransferAmount(net[i], fee);
    core::StaffRecord after = s;
    AdvanceTransferStates(after);
    written[i] = true;
    out.Written.push_back(i);
    out.Records.push_back({s.StaffId, core::ToSingle(net[i]), fee, core::ToSingle(amount),
                           core::ToInteger(p.Bank.Code), core::ToInteger(p.Branch.Code)});
    const std::string& number = s.StaffTexts[kAccountNumber];
    const std::string& holder = s.StaffTexts[kAccountHolder];
    const std::string& employeeNumber = s.StaffTexts[kEmployeeNumber];
    // Who stopped the export: the employee number, or, where there is none,
    // the name (several people may have no number).
    const std::string who = employeeNumber.empty() ? "（" + s.StaffName + "）" : employeeNumber;
    out.Lines.push_back({platform::LeftChars(p.Bank.Kanji, 5), std::to_string(p.Bank.Code),
                         platform::LeftChars(p.Branch.Kanji, 5), std::to_string(p.Branch.Code),
                         s.PayeeAccountKind, number, platform::LeftChars(holder, 12),
                         pay::AmountText(net[i]), pay::AmountText(fee), WholeText(amount)});

    std::string r = "2";
    r += Filled(kSix, std::to_string(p.Bank.Code), 4);
    r += Pad(p.Bank.Kana, 15);
    r += Filled(kSix, std::to_string(p.Branch.Code), 3);
    r += Pad(p.Branch.Kana, 15);
    r += "0000";
    r += EmployeeAccountKind(s.PayeeAccountKind);
    const std::string account = "000000" + number;
    if (account.find(' ') != std::string::npos || account.find("　") != std::string::npos)
      return fail(kAccountSpaceText + who);
    r += Filled(kSix, number, 7);
    r += Pad(holder, 30);
    if (!FitsDigits(amount, kAmountDigits)) return fail(kAmountTooLargeText + who);
    r += Filled(kTen, WholeText(amount), kAmountDigits);
    r += NewCode(after);
    r += Filled(kTen, employeeNumber, 10);
    r += "0000000000";
    r += in.Dept->TransferKind == 3 ? "7 " : "  ";
    r += std::string(7, ' ');

    out.Totals.TotalAmount += amount;
    out.Totals.TotalNetPay += net[i];
    out.Totals.TotalFees += fee;
    out.Totals.RecordCount += 1;
    const std::optional<std::string> record = Checked(r);
    if (!record || NoHolder(holder)) return fail(kRecordErrorText + who);
    text += *record + cr;
  }

  if (!FitsDigits(out.Totals.TotalAmount, kTotalDigits)) return fail(kTotalTooLargeText);
  const std::string trailer = "8" + Filled(kSix, std::to_string(out.Totals.RecordCount), 6) +
                              Filled("0000000000000000", WholeText(out.Totals.TotalAmount),
                                     kTotalDigits) +
                              std::string(101, ' ');
  const std::optional<std::string> t = Checked(trailer);
  const std::optional<std::string> e = Checked("9" + std::string(119, ' '));
  if (!t || !e) return fail(kFooterErrorText);
  out.Text = text + *t + cr + *e + cr;

  for (size_t i = 0; i < staff.size(); ++i) {
    if (written[i]) continue;
    const core::StaffRecord& s = staff[i];
    out.LeftOut.push_back({s.PayeeBankName, s.PayeeBranchName,
                           s.PayeeAccountKind + s.StaffTexts[kAccountNumber] + "  " +
                               s.StaffTexts[kAccountHolder],
                           pay::AmountText(net[i] - fees[i]), s.StaffName});
  }
  return out;
}

}  // namespace transfer
