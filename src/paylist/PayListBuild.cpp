/*
 * Builds the monthly pay list with its grid cells, texts, sums and slips in a PayListState.
 * Hyouji2 clears the state, loads the confirmed pay and the pay period into the model, then walks
 * the employment types and lets Builder append the rows, each type closed by a subtotal, with
 * leftover persons and the total at the end. An employee with a confirmed record is copied from
 * it; others are calculated. Amounts also raise ColTotals, from which subtotals and total are
 * read, so the rows must be added in list order.
 */
#include "paylist/PayListBuild.h"

#include <cmath>

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/ConfirmedPayFile.h"
#include "pay/ConfirmedMonth.h"
#include "pay/IncomeTax.h"
#include "pay/PayInputs.h"
#include "pay/PayTexts.h"
#include "pay/PeriodPay.h"
#include "paylist/PayListTexts.h"
#include "period/PayPeriod.h"
#include "period/PeriodTitle.h"

namespace paylist {

// Assignment overwrites, so the last record of a repeated ID wins.
std::unordered_map<int32_t, int32_t> IDSkn(const std::vector<core::StaffRecord>& staff) {
  std::unordered_map<int32_t, int32_t> ids;
  ids.reserve(staff.size());
  for (size_t i = 0; i < staff.size(); ++i) ids[staff[i].StaffId] = static_cast<int32_t>(i);
  return ids;
}

int32_t StaffIndexOf(const PayListState& s, int32_t id) {
  const auto it = s.StaffIdToIndex.find(id);
  return it == s.StaffIdToIndex.end() ? -1 : it->second;
}

pay::PayOptions ListPayOptions(int firstDay, int lastDay) {
  pay::PayOptions o;
  o.Commuting = pay::CommutingDays::DaysWithWork;
  o.WrapBandNeedsLaterStart = true;
  o.FirstDay = firstDay;
  o.LastDay = lastDay;
  return o;
}

pay::SplitOptions ListSplitOptions() {
  // The day range is irrelevant here: only the three split switches are copied, so that a split
  // follows the same rules as the pay.
  const pay::PayOptions o = ListPayOptions(1, 0);
  return pay::SplitOptions{o.AutoBreak, o.Overtime, o.WrapBandNeedsLaterStart};
}

namespace {

// The decimal-hours column and slot of a duration slot of ColTotals.
int DecimalColumn(int slot) {
  // Matches the places Duration and ZestColumns use: slot 5 goes to column 35, slot 27 to 27 + 10
  // = 37. DecimalSlot does the same for the text slots, 27 giving 53.
  return slot == 5 ? 35 : slot == 6 ? 36 : slot + 10;
}
int DecimalSlot(int slot) {
  return slot == 5 ? 51 : slot == 6 ? 52 : slot + 26;
}

const char* KouOrOtsu(int16_t flag) {
  return flag == 1 ? "甲" : "乙";
}

// Appends rows to the state and keeps what spans several rows: the sums as they stood at the last
// subtotal, the head count since then, and the troubles that Hyouji2 reports at the end. It
// borrows the model, the state and the tax table.
class Builder {
 public:
  Builder(core::DataModel& m, PayListState& s, const core::TaxTable& table)
      : m_(m), s_(s), table_(table) {
    // Settings are read once here, so the day range in `s` and the confirmed pay in `m` must be in
    // place before a Builder is made.
    rules_ = pay::RulesFromSettings(m, m.RoundingMode);
    options_ = ListPayOptions(s.CalcFirstDay, s.CalcLastDay);
    for (size_t j = 0; j < m.ConfirmedPay.size(); ++j)
      confirmed_[m.ConfirmedPay[j].StaffId] = static_cast<int32_t>(j);  // the last one counts
  }

  // r is the list row, e the slip row. Only employees get slips, so e falls behind r: after three
  // persons and their subtotal the next one has r = 4 and e = 3.
  void EmployeeRow(int roster, int32_t si, const std::string* typeName) {
    const core::StaffRecord& st = m_.Staff[static_cast<size_t>(si)];
    const int r = AddRow(RowKind::Employee);
    const int e = s_.SlipRowCount;
    s_.SlipTexts.emplace_back();
    s_.SlipPersonIds.push_back(st.StaffId);
    const std::string& number = st.StaffTexts[core::staff_text::kEmployeeNumber];
    Put(r, 0, 0, st.StaffName);
    s_.TextTable[r][40] = number;
    Slip(e, 0, number);
    Slip(e, 1, st.StaffName);
    if (typeName) Put(r, 2, 1, *typeName);
    ++s_.ListPersonCount;
    ++sinceSubtotal_;
    const auto found = confirmed_.find(st.StaffId);
    if (found != confirmed_.end()) {
      ConfirmedRow(r, e, si, m_.ConfirmedPay[static_cast<size_t>(found->second)]);
    } else {
      CalculatedRow(r, e, roster, si);
    }
    ++s_.SlipRowCount;
  }

  // Counts as a person in the total but gets no slip and no amounts.
  void RemovedRow() {
    const int r = AddRow(RowKind::Removed);
    Put(r, 0, 0, "名簿削除");
    ++s_.ListPersonCount;
    ++sinceSubtotal_;
  }

  void SubtotalRow(const std::string& typeName) {
    const int r = AddRow(RowKind::Subtotal);
    s_.Cells[r][0] = typeName + "計";
    s_.TextTable[r][40] = s_.Cells[r][0];
    Put(r, 2, 1, Str(sinceSubtotal_) + "名");
    sinceSubtotal_ = 0;
    // Slot c is shown in column c + 2. If slot 7 stood at 500000 after the last type and is 800000
    // now, column 9 shows 300000. A difference of 0 or less leaves the cell blank, but running_
    // still moves on for the next type.
    for (int c = 2; c <= 32; ++c) {
      const double v = s_.ColTotals[c] - running_[c];
      if (v > 0) SumCell(r, c, v);
      running_[c] = s_.ColTotals[c];
    }
    for (int g = 1; g <= 6; ++g) {
      s_.ZestValuesA[r][g] = s_.ZestValuesB[g] - runningZest_[g];
      runningZest_[g] = s_.ZestValuesB[g];
    }
  }

  void TotalRow() {
    const int r = AddRow(RowKind::Total);
    s_.Cells[r][0] = "合計";
    // Whole sums, not differences. The head count goes to Cells alone, so the text table keeps no
    // count for this row.
    for (int c = 2; c <= 32; ++c)
      if (s_.ColTotals[c] > 0) SumCell(r, c, s_.ColTotals[c]);
    s_.Cells[r][2] = Str(s_.ListPersonCount) + "名";
  }

  bool TaxTableUnread() const { return taxTableUnread_; }
  bool TaxTooLarge() const { return taxTooLarge_; }
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  // RowKinds, Cells, TextTable and ZestValuesA grow together, so the returned index is good for
  // all four.
  int AddRow(RowKind kind) {
    s_.RowKinds.push_back(kind);
    s_.Cells.emplace_back();
    s_.TextTable.emplace_back();
    s_.ZestValuesA.emplace_back();
    return s_.ListRowCount() - 1;
  }
  // A cell and the TextTable slot that keeps its text (-1: none).
  void Put(int r, int col, int slot, const std::string& text) {
    s_.Cells[r][col] = text;
    if (slot >= 0) s_.TextTable[r][slot] = text;
  }
  void Add(int slot, double v) { s_.ColTotals[slot] += v; }
  void Slip(int e, int item, const std::string& text) { s_.SlipTexts[e][item] = text; }
  void SlipMoney(int e, int item, double v) {
    if (v > 0) Slip(e, item, MoneyText(v));
  }
  // Keeps DayFraction as text, which BulkSlip parses back to minutes; unlike SlipMoney it writes a
  // 0 too.
  void SlipMinutes(int e, int item, int64_t minutes) {
    Slip(e, item, pay::AmountText(DayFraction(minutes)));
  }
  // Writes texts only; the caller adds the minutes to ColTotals itself.
  void Duration(int r, int col, int slot, int decimalCol, int decimalSlot, int64_t minutes) {
    Put(r, col, slot, ListDuration(minutes));
    Put(r, decimalCol, decimalSlot, DecimalHoursText(minutes));
  }
  // A subtotal or total cell (its decimal companion for a duration).
  void SumCell(int r, int c, double v) {
    if (IsDurationSlot(c)) {
      const int64_t minutes = std::llround(v);
      Put(r, c + 2, c, ListDuration(minutes));
      Put(r, DecimalColumn(c), DecimalSlot(c), DecimalHoursText(minutes));
    } else {
      Put(r, c + 2, c, pay::AmountText(v));
    }
  }
  // Items 1..6 of ZestValuesA into the sums and columns 29..34 and 37..42.
  void ZestColumns(int r, const std::array<int64_t, 7>& minutes) {
    // Item k = 6, the overtime, adds to slot 32 and fills columns 34 and 42 and text slot 58. Item
    // 0 is unused.
    for (int k = 1; k <= 6; ++k) {
      s_.ZestValuesA[r][k] = minutes[k];
      s_.ZestValuesB[k] += minutes[k];
      Add(26 + k, static_cast<double>(minutes[k]));
      Put(r, 28 + k, -1, ListDuration(minutes[k]));
      Put(r, 36 + k, 52 + k, DecimalHoursText(minutes[k]));
    }
  }

  // A money or count cell of column `col` (TextTable and ColTotals slot
  // col - 2) and, for an amount above 0, its slip item (-1: none).
  void Amount(int r, int col, double v, const std::string& text, int e = -1, int item = -1) {
    // Column 9 uses slot 7 for both text and sum. Text and number come separately because a cell
    // may show typed text or a prefix while the sum needs the plain value.
    Put(r, col, col - 2, text);
    Add(col - 2, v);
    if (item >= 0) SlipMoney(e, item, v);
  }
  void Amount(int r, int col, double v, int e = -1, int item = -1) {
    Amount(r, col, v, pay::AmountText(v), e, item);
  }

  // Fills a row from the pay calculated for roster row `roster`; `si` finds the person's settings.
  // Allowances and deductions typed in the staff record are shown as they are, while core::Val
  // gives the number for the sums.
  void CalculatedRow(int r, int e, int roster, int32_t si) {
    const core::StaffRecord& st = m_.Staff[static_cast<size_t>(si)];
    s_.Cells[r][3] = "計算";
    Put(r, 4, 2, pay::AmountText(st.Dependants));
    Put(r, 5, 3, KouOrOtsu(st.KouDeclared));
    const pay::PeriodPay p =
        pay::CalcPeriodPay(rules_, pay::PersonFromStaff(st), pay::PeriodPayDays(m_, roster),
                           pay::AmountsFromStaff(st), options_, table_);
    if (p.Refused != pay::PayRefusal::None) {
      // Named once the list is built; the row keeps only the person's name.
      refused_.push_back(pay::PayRefusedText(st.StaffName, p.Refused));
      // No amount has been added yet, so the person counts as a head but in no sum, and
      // NetPayByEmp keeps its 0.
      return;
    }

    double insurance = 0;
    for (int i = 0; i < 4; ++i) {
      const float a = st.InsurancePremiums[static_cast<size_t>(i)];
      Amount(r, 16 + i, a, pay::AmountText(a), e, 31 + i);
      insurance += a;
    }
    Amount(r, 20, insurance, e, 35);
    const double commuting = p.CommutingAmount;
    // With pay type 1 the cell shows the typed text, but sum and slip take the calculated amount.
    Amount(r, 10, commuting, st.PayType() == 1 ? st.AllowanceTexts[0] : pay::AmountText(commuting), e,
           21);
    // Text 0 is the commuting pay handled above; j = 1 to 3 go to columns 11 to 13 and slip items
    // 22 to 24.
    for (int j = 1; j <= 3; ++j) {
      const std::string& t = st.AllowanceTexts[static_cast<size_t>(j)];
      Amount(r, 10 + j, core::Val(t), t);
      Slip(e, 21 + j, TypedMoneyText(t));
    }
    Amount(r, 14, p.AllowanceSum, e, 25);
    double deductions = 0;
    for (int j = 0; j < 4; ++j) {
      const std::string& t = st.DeductionTexts[static_cast<size_t>(j)];
      const double v = core::Val(t);
      Amount(r, 23 + j, v, t);
      deductions += v;
      if (v > 0) Slip(e, 41 + j, TypedMoneyText(t));
    }
    Amount(r, 27, deductions, e, 45);

    // What the period calculation fills.
    Amount(r, 6, p.DaysWorked);
    Slip(e, 2, pay::AmountText(static_cast<float>(p.DaysWorked)));
    const int64_t worked = p.WorkedTotal();
    Add(5, static_cast<double>(worked));
    for (int k = 0; k < pay::kBands; ++k) {
      SlipMinutes(e, 3 + k, p.BandHourTotals[k]);
      SlipMoney(e, 9 + k, static_cast<double>(p.BandPayTotals[k]));
    }
    SlipMinutes(e, 8, p.BandHourTotals[pay::kHolidaySlot]);
    SlipMinutes(e, 49, p.BandHourTotals[pay::kSaturdaySlot]);
    SlipMinutes(e, 52, p.OvertimeTotal);
    SlipMoney(e, 50, static_cast<double>(p.BandPayTotals[pay::kSaturdaySlot]));
    SlipMoney(e, 53, static_cast<double>(p.OvertimePayTotal));
    if (p.BandPayTotals[pay::kHolidaySlot] > 0)
      Slip(e, 14, MoneyText(static_cast<double>(p.BandPayTotals[pay::kHolidaySlot] +
                                                p.BandPayTotals[pay::kSaturdaySlot])));
    if (worked > 0) SlipMinutes(e, 15, worked);
    Duration(r, 7, 5, 35, 51, worked);
    const int64_t out = p.OutTotal();
    Add(6, static_cast<double>(out));
    Duration(r, 8, 6, 36, 52, out);
    Put(r, 1, 41, p.PayBasisText);
    Slip(e, 51, p.PayBasisText);
    const int32_t payType = st.PayType();
    // Pay type 1 is marked 月 and other types except 0 are marked 日; the mark is only in the text,
    // so the sum gets the bare BasePay.
    Amount(r, 9, p.BasePay,
           payType == 0 ? pay::AmountText(p.BasePay)
                        : std::string(payType == 1 ? "(月)" : "(日)") + core::NumText(p.BasePay),
           e, 16);
    std::array<int64_t, 7> zest{};
    for (int k = 0; k < pay::kBands; ++k) zest[k + 1] = p.BandHourTotals[k];
    zest[6] = p.OvertimeTotal;
    ZestColumns(r, zest);
    const pay::PayTotals& t = p.Totals;
    Amount(r, 15, t.GrossPay, e, 17);
    Amount(r, 21, t.TaxableAmount, e, 18);
    // Without a written tax the cell stays blank and the sum is untouched, rather than showing a
    // tax of 0.
    if (t.Tax.Written) Amount(r, 22, t.Tax.Tax, e, 20);
    // Remembered as flags, so many persons with the same trouble give one message.
    if (t.Tax.Table != core::FileResult::Ok) taxTableUnread_ = true;
    if (t.Tax.TooLarge) taxTooLarge_ = true;
    Amount(r, 28, t.NetPay, e, 19);
    s_.NetPayByEmp[static_cast<size_t>(si)] = t.NetPay;
  }

  // Fills the same cells as CalculatedRow from the stored record. Insurance, allowance and
  // deduction sums are taken as stored; worked time and time out are added up here from the bands.
  void ConfirmedRow(int r, int e, int32_t si, const core::ConfirmedPayRecord& R) {
    const core::StaffRecord& st = m_.Staff[static_cast<size_t>(si)];
    s_.Cells[r][3] = "確定給料";
    Put(r, 1, 41, R.PayBasis);
    Slip(e, 51, R.PayBasis);
    for (int i = 0; i < 4; ++i) {
      const float a = R.InsuranceAmounts[static_cast<size_t>(i)];
      Amount(r, 16 + i, a, pay::AmountText(a), e, 31 + i);
    }
    Amount(r, 20, R.InsuranceSum, e, 35);
    const double commuting = pay::ConfirmedCommuting(R, st.PayType());
    Amount(r, 10, commuting, pay::AmountText(core::ToSingle(commuting)), e, 21);
    for (int j = 1; j <= 3; ++j) {
      const float a = R.AllowanceAmounts[static_cast<size_t>(j)];
      Amount(r, 10 + j, a, pay::AmountText(a));
      Slip(e, 21 + j, MoneyText(a));
    }
    Amount(r, 14, R.AllowanceSum, e, 25);
    for (int j = 0; j < 4; ++j) {
      const float a = R.DeductionAmounts[static_cast<size_t>(j)];
      Amount(r, 23 + j, a, pay::AmountText(a), e, 41 + j);
    }
    Amount(r, 27, R.DeductionSum, e, 45);

    Put(r, 4, 2, pay::AmountText(R.DependantCount));
    Put(r, 5, 3, KouOrOtsu(R.KouDeclared));
    Amount(r, 6, R.WorkDays);
    Slip(e, 2, pay::AmountText(R.WorkDays));

    std::array<int64_t, 8> hours{};
    // Entries 0 to 4 are the bands, 5 the holiday, 6 the Saturday and 7 the overtime, as the slip
    // items below show.
    for (int k = 0; k < 8; ++k) hours[k] = pay::StoredDurationMinutes(R.CategoryHours[k]);
    int64_t worked = 0, out = 0;
    // The list adds whole minutes, so its total agrees with the band columns; the slip adds the
    // stored values, the form its other duration items have.
    float workedStored = 0;
    for (int k = 0; k < pay::kBands; ++k) {
      worked += hours[k];
      workedStored += R.CategoryHours[k];
      out += pay::StoredDurationMinutes(R.CategoryOutHours[k]);
    }
    Add(5, static_cast<double>(worked));
    for (int k = 1; k <= 6; ++k) {
      Slip(e, 2 + k, pay::AmountText(R.CategoryHours[k - 1]));
      SlipMoney(e, 8 + k, R.CategoryPay[k - 1]);
    }
    Slip(e, 52, pay::AmountText(R.CategoryHours[7]));
    SlipMoney(e, 53, R.CategoryPay[7]);
    Slip(e, 49, pay::AmountText(R.CategoryHours[6]));
    SlipMoney(e, 50, R.CategoryPay[6]);
    // Must follow the loop, which put the holiday pay alone in item 14; this writes it again with
    // the Saturday pay added.
    SlipMoney(e, 14, static_cast<double>(R.CategoryPay[5]) + R.CategoryPay[6]);
    Slip(e, 15, pay::AmountText(workedStored));
    Duration(r, 7, 5, 35, 51, worked);
    Add(6, static_cast<double>(out));
    Duration(r, 8, 6, 36, 52, out);
    Amount(r, 9, R.SalaryAmount, e, 16);
    Amount(r, 15, R.GrossPay, e, 17);
    Amount(r, 21, R.TaxableAmount, e, 18);
    Amount(r, 28, R.NetPay, e, 19);
    s_.NetPayByEmp[static_cast<size_t>(si)] = R.NetPay;
    Amount(r, 22, R.IncomeTax, e, 20);
    std::array<int64_t, 7> zest{};
    for (int k = 0; k < pay::kBands; ++k) zest[k + 1] = hours[k];
    zest[6] = hours[7];
    ZestColumns(r, zest);
  }

  core::DataModel& m_;
  PayListState& s_;
  const core::TaxTable& table_;
  pay::PayRules rules_;
  pay::PayOptions options_;
  std::unordered_map<int32_t, int32_t> confirmed_;
  std::array<double, kTotalSlots> running_{};
  std::array<int64_t, kZestItems> runningZest_{};
  int32_t sinceSubtotal_ = 0;
  bool taxTableUnread_ = false;
  bool taxTooLarge_ = false;
  std::vector<std::string> refused_;
};

void LayOutHeadings(const core::DataModel& m, PayListState& s) {
  // Without a valid current department `items` refers to empty names, and the item headings stay
  // blank.
  static const std::array<std::string, core::kPayItemCount> kNoItems{};
  const auto& items = m.CurDept >= 0 && m.CurDept < m.DeptCount()
                          ? m.Departments[static_cast<size_t>(m.CurDept)].ItemNames
                          : kNoItems;
  std::array<std::string, kListColumns>& h = s.Headings;
  h = {"名前", "給料設定", "従業形態", "データ種別", "扶養家族", "申告", "出勤日数",
       "労働時間", "外出時間", "基本給", "交通費"};
  for (int k = 0; k < 3; ++k) h[11 + k] = items[k];
  h[14] = "手当て合計";
  h[15] = "支給額合計";
  // Item names are stored as three allowances (0 to 2), four deductions (3 to 6) and four
  // insurance items (7 to 10), but the list shows insurance before deductions.
  for (int k = 0; k < 4; ++k) h[16 + k] = items[7 + k];
  h[20] = "保健等合計";
  h[21] = "課税対象額";
  h[22] = "所得税";
  for (int k = 0; k < 4; ++k) h[23 + k] = items[3 + k];
  h[27] = "控除額合計";
  h[28] = "差引支給額";
  for (int k = 0; k < 5; ++k) {
    h[29 + k] = m.BandNames[k];
    h[37 + k] = m.BandNames[k] + "(小数点)";
  }
  h[34] = "残業対象";
  h[35] = "労働時間(小数点)";
  h[36] = "外出時間(小数点)";
  h[42] = "残業対象(小数点)";
  for (int c = 0; c < kListColumns; ++c) s.ColWidths[c] = c < 2 || c > 34 ? 1500 : 1000;
}

}  // namespace

void Hyouji2(core::DataModel& m, PayListState& s) {
  Hyouji2(m, s, core::LoadProgramTaxTable());
}

void Hyouji2(core::DataModel& m, PayListState& s, const core::TaxTable& table) {
  // Everything but the day range and PrevMonthNum starts empty, so a second build does not add to
  // the first. PrevMonthNum is carried over because it is set below only for a two-month period.
  PayListState fresh;
  fresh.CalcFirstDay = s.CalcFirstDay;
  fresh.CalcLastDay = s.CalcLastDay;
  fresh.PrevMonthNum = s.PrevMonthNum;
  s = std::move(fresh);
  s.StaffIdToIndex = IDSkn(m.Staff);

  // The month's confirmed pay. A damaged file is named; its records count
  // only as far as they could be read.
  m.ConfirmedPay.clear();
  const std::filesystem::path folder = period::CurrentDeptFolder(m);
  if (!folder.empty()) {
    const std::string name = core::ConfirmedPayFile(m.CurYear, m.CurMonth);
    const core::FileResult r = core::LoadConfirmedPay(folder / name, m.ConfirmedPay);
    if (core::IsDamaged(r)) s.Problems.push_back(core::DamagedFileText(name, r));
    if (!core::HasData(r)) m.ConfirmedPay.clear();
  }

  // Must come before the row loops: they read the PeriodIds and PeriodRowCount that this call
  // fills in the model.
  const period::PeriodResult loaded = period::BuildPayPeriod(m, period::PayListOptions());
  s.Period = loaded.Period;
  if (core::IsDamaged(loaded.Status))
    s.Problems.push_back(core::DamagedFileText(loaded.File, loaded.Status));
  if (std::string text = period::NotAddedText(loaded.Completion); !text.empty())
    s.Problems.push_back(std::move(text));
  if (!loaded.JoinedText.empty()) s.Problems.push_back(loaded.JoinedText);

  LayOutHeadings(m, s);
  s.NetPayByEmp.assign(m.Staff.size(), 0.0);
  const int rows = std::min<int>(m.PeriodRowCount, static_cast<int>(m.PeriodIds.size()));
  s.RowToStaff.assign(static_cast<size_t>(std::max(rows, 0)), -1);

  // Room for every row at once: a row holds over a hundred texts, and a
  // table grown step by step moves them all at every step.
  const size_t listRows = s.RowToStaff.size() + m.EmploymentTypes.size() + 1;
  s.RowKinds.reserve(listRows);
  s.Cells.reserve(listRows);
  s.TextTable.reserve(listRows);
  s.ZestValuesA.reserve(listRows);
  s.SlipTexts.reserve(s.RowToStaff.size());
  s.SlipPersonIds.reserve(s.RowToStaff.size());

  Builder b(m, s, table);
  std::vector<bool> placed(s.RowToStaff.size(), false);
  for (const core::EmploymentType& type : m.EmploymentTypes) {
    for (int r = 0; r < rows; ++r) {
      if (placed[r]) continue;
      const int32_t si = StaffIndexOf(s, m.PeriodIds[r]);
      if (si < 0 || m.Staff[static_cast<size_t>(si)].EmpTypeId() != type.EmpTypeId) continue;
      placed[r] = true;
      s.RowToStaff[r] = si;
      b.EmployeeRow(r, si, &type.EmpTypeName);
    }
    b.SubtotalRow(type.EmpTypeName);
  }
  // The rest have left Staff or have a type that is not listed. They stand after the last subtotal
  // and count only in the total.
  for (int r = 0; r < rows; ++r) {
    if (placed[r]) continue;
    const int32_t si = StaffIndexOf(s, m.PeriodIds[r]);
    s.RowToStaff[r] = si;
    if (si < 0) {
      b.RemovedRow();
    } else {
      b.EmployeeRow(r, si, nullptr);
    }
  }
  b.TotalRow();
  if (b.TaxTableUnread()) s.Problems.push_back(pay::kTaxTableUnreadText);
  if (b.TaxTooLarge()) s.Problems.push_back(pay::kTaxableTooLargeText);
  for (const std::string& text : b.Refused()) s.Problems.push_back(text);

  s.PrevMonthYear = 0;
  if (s.Period.TwoMonths) {
    // For January 2007 this gives month 12 and year 2006; for June it gives month 5 and leaves the
    // year 0.
    s.PrevMonthNum = m.CurMonth == 1 ? 12 : m.CurMonth - 1;
    if (m.CurMonth == 1) s.PrevMonthYear = m.CurYear - 1;
  }
  const std::string dept = m.CurDept >= 0 && m.CurDept < m.DeptCount()
                               ? m.DeptNames[static_cast<size_t>(m.CurDept)]
                               : std::string();
  s.Caption = period::PeriodCaption(dept, m.CurYear, m.CurMonth, s.Period.TwoMonths);
}

}  // namespace paylist
