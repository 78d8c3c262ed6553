/*
 * Builds a year of pay figures, either one row per employee summed over twelve months or one row
 * per month of a single person. YearBuilder::Month produces the figures: a confirmed record is
 * taken as stored, otherwise the month is calculated from the person's roster row. It hands each
 * person's values to a callback, which adds them up or stores them. Value slots 3..25 carry the
 * same numbers as the text columns, so one routine writes the texts and the sums. The grid,
 * heading and CSV functions then arrange the finished list without calculating pay.
 */
#include "paylist/YearList.h"

#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/MonthFile.h"
#include "pay/ConfirmedMonth.h"
#include "pay/PayTexts.h"
#include "pay/PeriodRowPay.h"
#include "period/PayPeriod.h"
#include "platform/CsvLines.h"

namespace paylist {
namespace {

using pay::YearRow;

// One person's month as a list takes it.
struct PersonMonth {
  bool Confirmed = false;
  bool Calculated = false;
  // Points into a vector local to YearBuilder::Month, so it is valid only during the callback.
  const core::ConfirmedPayRecord* Record = nullptr;  // the confirmed record
  YearRow Values{};                                  // slots 0 and 3..25
};

double DaysOfMinutes(int64_t minutes) {
  return static_cast<double>(minutes) / 1440.0;
}

// Stored durations to whole minutes, each as the time formatter reads it.
template <size_t N>
int64_t CategoryMinutes(const std::array<float, N>& days) {
  int64_t sum = 0;
  // The first five entries make up the sum, each turned into minutes before adding, so fractions
  // of a minute cannot pile up.
  for (int c = 0; c < 5; ++c) sum += pay::StoredDurationMinutes(days[c]);
  return sum;
}

YearRow ConfirmedValues(const core::ConfirmedPayRecord& r, const core::StaffRecord& staff) {
  YearRow v{};
  // A 1 per confirmed month, so summing the months of a year gives the number of confirmed ones.
  v[kSlotConfirmed] = 1;
  v[pay::kSlotDays] = r.WorkDays;
  v[pay::kSlotWorked] = DaysOfMinutes(CategoryMinutes(r.CategoryHours));
  v[pay::kSlotOut] = DaysOfMinutes(CategoryMinutes(r.CategoryOutHours));
  v[pay::kSlotBasePay] = r.SalaryAmount;
  v[kSlotCommuting] = pay::ConfirmedCommuting(r, staff.PayType());
  // Entry 0 is passed over here; the three allowance columns take entries 1..3.
  for (int j = 0; j < 3; ++j) v[kSlotAllowance1 + j] = r.AllowanceAmounts[j + 1];
  v[kSlotAllowanceTotal] = r.AllowanceSum;
  v[pay::kSlotGross] = r.GrossPay;
  for (int j = 0; j < 4; ++j) v[kSlotInsurance1 + j] = r.InsuranceAmounts[j];
  v[kSlotInsuranceTotal] = r.InsuranceSum;
  v[pay::kSlotTaxable] = r.TaxableAmount;
  v[pay::kSlotTax] = r.IncomeTax;
  for (int j = 0; j < 4; ++j) v[kSlotDeduction1 + j] = r.DeductionAmounts[j];
  v[kSlotDeductionTotal] = r.DeductionSum;
  v[pay::kSlotNet] = r.NetPay;
  return v;
}

// A calculated month: the engine's figures and the employee record's items.
YearRow CalculatedValues(const pay::PeriodPay& p, const core::StaffRecord& staff) {
  YearRow v{};
  pay::StoreMonthRow(p, v, false);
  v[kSlotCommuting] = p.CommutingAmount;
  for (int j = 0; j < 3; ++j) v[kSlotAllowance1 + j] = core::Val(staff.AllowanceTexts[j + 1]);
  v[kSlotAllowanceTotal] = p.AllowanceSum;
  // The record holds single items, so both totals are summed here from the very values put in the
  // row; a confirmed month takes its stored sums instead.
  double insurance = 0, deductions = 0;
  for (int j = 0; j < 4; ++j) {
    v[kSlotInsurance1 + j] = staff.InsurancePremiums[j];
    insurance += staff.InsurancePremiums[j];
    v[kSlotDeduction1 + j] = core::Val(staff.DeductionTexts[j]);
    deductions += v[kSlotDeduction1 + j];
  }
  v[kSlotInsuranceTotal] = insurance;
  v[kSlotDeductionTotal] = deductions;
  return v;
}

pay::PayOptions YearListOptions() {
  pay::PayOptions o;
  o.Commuting = pay::CommutingDays::DaysWithWork;
  return o;
}

// The staff indexes of a build share one department pay and tax table.
struct YearBuilder {
  const core::DataModel& m;
  const core::TaxTable& table;
  BuildNotices& notices;
  pay::DeptPay dept = pay::DeptPayOf(m);
  pay::PayOptions options = YearListOptions();
  // Two-month periods share their months: each month file is read once.
  core::MonthReads reads{};

  // One pay month of the employees `staff`: `take` gets each one's month
  // (a person with neither a confirmed record nor a roster row gets none).
  void Month(const PayMonth& month, const std::vector<size_t>& staff,
             const std::function<void(size_t, const PersonMonth&)>& take) {
    std::vector<core::ConfirmedPayRecord> confirmed;
    // Without a department folder no confirmed record is read, and every person goes the
    // calculated way.
    const std::filesystem::path folder = core::DeptFolderAt(m, m.CurDept);
    if (!folder.empty()) {
      const std::string name = core::ConfirmedPayFile(month.Year, month.Month);
      notices.DamagedFile(name, core::LoadConfirmedPay(folder / name, confirmed));
    }
    // The last record of an ID counts.
    std::unordered_map<int32_t, size_t> confirmedOf;
    // Maps to positions in the vector; a later record of the same ID overwrites the earlier
    // position.
    for (size_t k = 0; k < confirmed.size(); ++k) confirmedOf[confirmed[k].StaffId] = k;

    std::optional<period::LoadedPayPeriod> period;
    std::unordered_map<int32_t, size_t> rowOf;
    for (size_t i : staff) {
      const core::StaffRecord& s = m.Staff[i];
      PersonMonth pm;
      if (const auto c = confirmedOf.find(s.StaffId); c != confirmedOf.end()) {
        pm.Confirmed = true;
        pm.Record = &confirmed[c->second];
        pm.Values = ConfirmedValues(*pm.Record, s);
        take(i, pm);
        continue;
      }
      // The period is loaded at the first person without a confirmed record and kept for the
      // others, so a month confirmed for everyone in the list reads no month file.
      if (!period) {
        period = LoadPeriod(month);
        for (const auto& [id, r] : period::PersonRows(period->Ids, period->Ids.size()))
          rowOf[id] = static_cast<size_t>(r);
      }
      const auto row = rowOf.find(s.StaffId);
      if (row != rowOf.end()) {
        const auto p = pay::PayOfPeriodRow(*period, dept, row->second, options, table);
        if (p && p->Refused != pay::PayRefusal::None) {
          // A refused calculation leaves a notice and zero values; the month still reaches the
          // callback and adds nothing to the sums.
          notices.Refused(s.StaffName, p->Refused);
        } else if (p) {
          notices.Tax(p->Totals.Tax);
          pm.Calculated = true;
          pm.Values = CalculatedValues(*p, s);
        }
      }
      take(i, pm);
    }
  }

  period::LoadedPayPeriod LoadPeriod(const PayMonth& month) {
    period::LoadOptions o;
    o.Range = period::PeriodRange::PayPeriod;
    o.Reads = &reads;
    period::LoadedPayPeriod p = period::LoadPayPeriod(m, month.Year, month.Month, o);
    const core::PeriodSource& src = p.Source;
    for (int k = 0; k < 2; ++k) {
      if (!src.Damaged[k]) continue;
      // The result's status describes the result's own file. A damaged source of that name gets
      // this exact status, any other the general Damaged.
      const bool first = src.DamagedFile[k] == p.Result.File;
      notices.DamagedFile(src.DamagedFile[k],
                          first ? p.Result.Status : core::FileResult::Damaged);
    }
    if (core::IsDamaged(p.Result.Status)) notices.DamagedFile(p.Result.File, p.Result.Status);
    notices.NotAdded(p.Result.Completion);
    notices.Joined(m.Staff, p.Result.Joined);
    return p;
  }
};

std::string KouText(int16_t kou) {
  return kou == 1 ? "甲" : "乙";
}

std::string SlotText(int slot, double v) {
  // Slots 4 and 5 hold days, so they go back to minutes first: 465 minutes are kept as about
  // 0.3229, and times 1440 rounded gives 465, or 7 h 45 min. Rounding also absorbs the small error
  // of summed fractions.
  if (slot == pay::kSlotWorked || slot == pay::kSlotOut)
    return pay::DurationText(std::llround(v * 1440.0), pay::DurationStyle::SignedColonSigned);
  return pay::AmountText(v);
}

// Text columns 3..25 of a row, and the column sums.
void FillValueTexts(const YearRow& v, std::vector<std::string>& row, YearRow& totals) {
  // Columns 0..2 are left to the caller, since their source differs between the two lists.
  for (int c = 3; c < kYearTextColumns; ++c) {
    row[c] = SlotText(c, v[c]);
    totals[c] += v[c];
  }
  // The confirmed count has no text column of its own, so it is summed outside the loop.
  totals[kSlotConfirmed] += v[kSlotConfirmed];
}

void FillTotalTexts(const YearRow& totals, std::vector<std::string>& row) {
  row[0] = "合計";
  // A sum of 0 or below leaves its cell empty, while the data rows write their zeros.
  for (int c = 3; c < kYearTextColumns; ++c)
    if (totals[c] > 0) row[c] = SlotText(c, totals[c]);
}

std::vector<size_t> AllStaff(const core::DataModel& m) {
  std::vector<size_t> all(m.Staff.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  return all;
}

std::string TypeMark(const core::DataModel& m, const core::StaffRecord& s) {
  // An unknown employment type gives an empty mark, so the annual list shows the name followed by
  // "()".
  const int32_t t = core::FindEmpType(m.EmploymentTypes, s.EmpTypeId());
  return t < 0 ? std::string() : m.EmploymentTypes[t].EmpTypeMark;
}

const std::array<std::string, core::kPayItemCount>* ItemNamesOf(const core::DataModel& m) {
  // A null result makes ItemName fall back to the default names.
  if (m.CurDept < 0 || m.CurDept >= static_cast<int32_t>(m.Departments.size())) return nullptr;
  return &m.Departments[m.CurDept].ItemNames;
}

std::string ItemName(const core::DataModel& m, int k) {
  const auto* names = ItemNamesOf(m);
  return names ? (*names)[k] : core::DefaultItemNames()[k];
}

// The headings of TextTable columns 1..25 (the grid's 2..26 and the CSV's).
std::vector<std::string> ValueHeadings(const core::DataModel& m) {
  // The order must follow the value slots, as entry k heads text column k + 1: "出勤日数" is entry 2
  // over column 3. The item names are not in index order: 0..2 are the allowances, 7..10 the
  // insurance items and 3..6 the deductions.
  std::vector<std::string> h = {"扶養家族", "申告", "出勤日数", "労働時間", "外出時間", "基本給",
                                "交通費"};
  for (int k = 0; k < 3; ++k) h.push_back(ItemName(m, k));
  h.push_back("手当て合計");
  h.push_back("支給額合計");
  for (int k = 7; k <= 10; ++k) h.push_back(ItemName(m, k));
  h.push_back("保健等合計");
  h.push_back("課税対象額");
  h.push_back("所得税");
  for (int k = 3; k <= 6; ++k) h.push_back(ItemName(m, k));
  h.push_back("控除額合計");
  h.push_back("差引支給額");
  return h;
}

}  // namespace

std::array<PayMonth, 12> PayMonthsOf(int32_t year, int16_t payDayMonth) {
  std::array<PayMonth, 12> months;
  for (int k = 0; k < 12; ++k) months[k] = {year, k + 1};
  // With a pay-day month of 1 the window moves back one month: for 2024 it runs from December 2023
  // to November 2024.
  if (payDayMonth == 1) {
    months[0] = {year - 1, 12};
    for (int k = 1; k < 12; ++k) months[k] = {year, k};
  }
  return months;
}

YearList BuildAnnualList(const core::DataModel& m, int32_t year, const core::TaxTable& table) {
  YearList list;
  const size_t n = m.Staff.size();
  list.Values.assign(n, YearRow{});
  YearBuilder b{m, table, list.Notices};
  const std::vector<size_t> all = AllStaff(m);
  // Months form the outer loop, so each month's files serve all employees in one go.
  for (const PayMonth& month : PayMonthsOf(year, m.PayDayMonth)) {
    b.Month(month, all, [&](size_t i, const PersonMonth& pm) {
      for (size_t s = 0; s < pm.Values.size(); ++s) list.Values[i][s] += pm.Values[s];
    });
  }
  // One row more than there are employees, for the total at index n.
  list.Text.assign(n + 1, std::vector<std::string>(kYearTextColumns));
  list.DataRows = static_cast<int>(n);
  list.TotalRow = static_cast<int>(n);
  for (size_t i = 0; i < n; ++i) {
    const core::StaffRecord& s = m.Staff[i];
    std::vector<std::string>& row = list.Text[i];
    row[0] = s.StaffName + "(" + TypeMark(m, s) + ")";
    // Dependants and declaration come from the register as it stands now, even where months were
    // confirmed with other values.
    row[1] = core::FormatDouble(s.Dependants);
    row[2] = KouText(s.KouDeclared);
    FillValueTexts(list.Values[i], row, list.Totals);
  }
  FillTotalTexts(list.Totals, list.Text[n]);
  return list;
}

YearList BuildPersonYear(const core::DataModel& m, int32_t year, size_t person,
                         const core::TaxTable& table) {
  YearList list;
  list.Values.assign(12, YearRow{});
  // Rows 0..11 are the months, row 12 stays blank as a gap and row 13 is the total.
  list.Text.assign(14, std::vector<std::string>(kYearTextColumns));
  list.DataRows = 12;
  list.TotalRow = 13;
  // An index outside the register returns the empty rows, with DataRows and TotalRow already set
  // so the grid and CSV functions can still read them.
  if (person >= m.Staff.size()) return list;
  YearBuilder b{m, table, list.Notices};
  const core::StaffRecord& s = m.Staff[person];
  const std::array<PayMonth, 12> months = PayMonthsOf(year, m.PayDayMonth);
  for (int k = 0; k < 12; ++k) {
    std::vector<std::string>& row = list.Text[k];
    row[0] = MonthLabel(months[k]);
    b.Month(months[k], {person}, [&](size_t, const PersonMonth& pm) {
      list.Values[k] = pm.Values;
      // A confirmed month shows the dependants and declaration it was confirmed with; any other
      // month shows those of the register.
      const bool own = pm.Record != nullptr;
      row[1] = core::FormatDouble(own ? pm.Record->DependantCount : s.Dependants);
      row[2] = KouText(own ? pm.Record->KouDeclared : s.KouDeclared);
    });
    FillValueTexts(list.Values[k], row, list.Totals);
  }
  FillTotalTexts(list.Totals, list.Text[13]);
  return list;
}

std::vector<std::string> YearGridHeadings(const core::DataModel& m, bool person) {
  std::vector<std::string> h = {person ? "労働月" : "名前", person ? "データ種別" : "確定データ数"};
  for (std::string& v : ValueHeadings(m)) h.push_back(std::move(v));
  return h;
}

TextTable YearGridCells(const YearList& list, bool person) {
  const size_t rows = static_cast<size_t>(list.DataRows);
  TextTable cells;
  cells.reserve(rows + 1);
  // Puts the kind in second place, which moves text columns 1..25 to grid columns 2..26, in step
  // with YearGridHeadings.
  const auto withKind = [](const std::vector<std::string>& text, std::string kind) {
    std::vector<std::string> row;
    row.reserve(text.size() + 1);
    row.push_back(text[0]);
    row.push_back(std::move(kind));
    row.insert(row.end(), text.begin() + 1, text.end());
    return row;
  };
  for (size_t r = 0; r < rows; ++r) {
    const double confirmed = list.Values[r][kSlotConfirmed];
    // In a person's list the slot is 1 for a confirmed month. Every other month reads "計算", also
    // one without a roster row, whose values are all 0.
    std::string kind = person ? (confirmed == 1 ? "確定給料" : "計算") : pay::AmountText(confirmed);
    cells.push_back(withKind(list.Text[r], std::move(kind)));
  }
  // The total is fetched by its own index, so the blank row 12 of a person's year does not reach
  // the grid.
  cells.push_back(withKind(list.Text[list.TotalRow], {}));
  return cells;
}

std::string YearTitle(const core::DataModel& m, int32_t year) {
  return CurDeptName(m) + "  ： " + core::NumText(year) + " 年の年間給料等合計額";
}

std::string PersonYearCaption(const core::DataModel& m, int32_t year) {
  return CurDeptName(m) + "  ： " + core::NumText(year) + " 年の年間給料等";
}

std::string MonthLabel(const PayMonth& month) {
  return core::NumText(month.Year) + "年" + core::NumText(month.Month) + "月";
}

std::string YearCsvText(const core::DataModel& m, int32_t year, const YearList& list) {
  platform::CsvLines csv;
  csv.Line(YearTitle(m, year));
  std::vector<std::string> headings = {"名前"};
  for (std::string& v : ValueHeadings(m)) headings.push_back(std::move(v));
  csv.Joined(headings);
  for (int r = 0; r < list.DataRows; ++r) csv.Cells(list.Text[r]);
  // Changes a copy, as the list is const. The label is set again because a list built for an index
  // outside the register has none.
  std::vector<std::string> total = list.Text[list.TotalRow];
  total[0] = "合計";
  total[1].clear();
  total[2].clear();
  csv.Cells(total);
  return csv.Text();
}

}  // namespace paylist
