// The pay of a fuzzed department: meibo.dat, the month file and jikan.dat,
// each loaded by its reader, then every person's pay for every row of the
// period through the one entry point, with the options of the timecard, the
// pay list, the daily list and the roster. No figure of any file may make
// the pay throw: one that it cannot take is a refused pay, never an abort.
//
// The input holds the three files one after the other, split by "@@@@";
// a file left out, or one its reader refuses, is made here (three people, a
// month of stamps, the default bands), so that a single file of any kind
// still reaches the pay. The last 16 bytes of the input then give the first
// made person's wage (float) and dependants (double) and the made bands'
// overtime premium (float): every value these types hold reaches the pay,
// not only those a mutation of a number text spells.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "core/DataModel.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "pay/PayInputs.h"
#include "pay/PeriodRowPay.h"

namespace {

constexpr std::string_view kSeparator = "@@@@";

std::vector<std::string_view> Parts(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const size_t at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(rest);
  return parts;
}

bool Readable(core::FileResult r) {
  return r == core::FileResult::Ok || r == core::FileResult::TailDamaged;
}

// The figures of the last 16 bytes: wage, dependants, overtime premium.
struct Figures {
  float Wage = 1000;
  double Dependants = 0;
  float OvertimePremium = 25;
};

Figures FiguresOf(const uint8_t* data, size_t size) {
  Figures f;
  if (size < 16) return f;
  const uint8_t* tail = data + size - 16;
  std::memcpy(&f.Wage, tail, 4);
  std::memcpy(&f.Dependants, tail + 4, 8);
  std::memcpy(&f.OvertimePremium, tail + 12, 4);
  return f;
}

std::vector<core::StaffRecord> DefaultStaff(const Figures& f) {
  std::vector<core::StaffRecord> staff(3);
  for (int i = 0; i < 3; ++i) {
    core::StaffRecord& s = staff[static_cast<size_t>(i)];
    s.StaffName = "P" + std::to_string(i);
    s.StaffId = 101 + i;
    s.PayType() = i;
    s.KouDeclared = static_cast<int16_t>(i == 0 ? 1 : 0);
    s.Dependants = i;
    s.WageHistory.push_back({2000, 1, 1, i == 0 ? f.Wage : 1000.0f + 100 * i});
    if (i == 0) s.Dependants = f.Dependants;
    s.StaffTexts[core::staff_text::kMonthlySalary] = "200000";
    s.StaffTexts[core::staff_text::kDailyWage] = "8000";
    s.AllowanceTexts[0] = "300";
    s.InsurancePremiums[0] = 5000;
  }
  return staff;
}

core::MonthState DefaultMonth(const std::vector<core::StaffRecord>& staff) {
  core::MonthState month;
  for (const core::StaffRecord& s : staff) {
    core::AppendRosterRow(month, s.StaffId);
    core::RosterRecord& r = month.MonthData.back();
    for (int d = 1; d <= 31; ++d) {
      const int16_t in = static_cast<int16_t>(d % 3 == 0 ? 22 : 9);
      const int16_t leave = static_cast<int16_t>(d % 3 == 0 ? 6 : 19);
      const std::array<int16_t, 8> times = {in, 0, 12, static_cast<int16_t>(d % 60), 13, 0, leave,
                                            static_cast<int16_t>(d)};
      for (int c = 0; c < 8; ++c) {
        r.CardTime(c)[d] = times[c];
        r.PlanTime(c)[d] = times[c];
      }
    }
  }
  return month;
}

core::TimeBandSettings DefaultBands(const Figures& f) {
  core::TimeBandSettings t;
  const int16_t starts[5] = {3, 5, 8, 20, 22};
  for (int b = 0; b < 5; ++b) {
    t.BandStartHour[b] = starts[b];
    t.PremiumValue[b] = static_cast<int16_t>(10 * (b + 1));
  }
  t.AutoBreakAfter[0] = 6.0 / 24;
  t.AutoBreakMinutes[0] = 45;
  t.OvertimeThreshold = 8.0 / 24;
  t.OvertimePremium = f.OvertimePremium;
  return t;
}

// A 乙 table of a few rows, enough to take the table's path.
const core::TaxTable& Table() {
  static const core::TaxTable table = [] {
    core::TaxTable t;
    t.State = core::FileResult::Ok;
    for (int32_t a = 88000; a <= 1010000; a += 1000) {
      t.Bounds.push_back(a);
      t.Taxes.push_back(a / 30);
    }
    return t;
  }();
  return table;
}

void PayOfEveryRow(const core::DataModel& m, const core::MonthState& month, int16_t year,
                   int16_t mon) {
  const pay::DeptPay dept = pay::DeptPayOf(m);
  period::LoadedPayPeriod period;
  period.Ids = month.RosterIds;
  period.Rows = month.MonthData;
  period.Ids.resize(std::min(period.Ids.size(), period.Rows.size()));
  for (int16_t d = 1; d <= 31; ++d)
    period.Result.Period.Days.push_back({year, mon, d, static_cast<int16_t>(d % 7 == 0 ? 1 : d % 7 == 6 ? 2 : 0)});
  pay::PayOptions list;
  list.WrapBandNeedsLaterStart = true;
  list.Commuting = pay::CommutingDays::DaysWithWork;
  pay::PayOptions alternate;
  alternate.AutoBreak = false;
  alternate.Overtime = false;
  alternate.NoTaxBelowKouMinimum = true;
  const pay::PayOptions variants[] = {pay::PayOptions{}, list, alternate, pay::OneDayOptions(15),
                                      pay::RosterEstimateOptions()};
  for (size_t row = 0; row < period.Ids.size(); ++row) {
    for (const pay::PayOptions& o : variants) {
      const auto p = pay::PayOfPeriodRow(period, dept, row, o, Table());
      if (!p) continue;
      // The timecard's own totals from what it shows.
      const auto found = dept.ById.find(period.Ids[row]);
      (void)pay::TotalPay(p->BasePay, p->AllowanceSum, p->InsuranceTotal, p->CommutingAmount,
                          p->DeductionTotal, dept.Rules, found->second.Person, Table());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = Parts(data, size);
  const Figures figures = FiguresOf(data, size);
  core::DataModel m;
  if (!Readable(core::LoadStaff(
          fuzz::Put("meibo.dat", reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size()),
          m.Staff)))
    m.Staff = DefaultStaff(figures);
  core::MonthState month;
  if (parts.size() < 2 ||
      !Readable(core::LoadMonthData(fuzz::Put("vem.dat", reinterpret_cast<const uint8_t*>(parts[1].data()),
                                              parts[1].size()),
                                    month)))
    month = DefaultMonth(m.Staff);
  core::TimeBandSettings& bands = m;
  if (parts.size() < 3 ||
      !Readable(core::LoadTimeBands(fuzz::Put("jikan.dat", reinterpret_cast<const uint8_t*>(parts[2].data()),
                                              parts[2].size()),
                                    bands)))
    bands = DefaultBands(figures);
  m.RoundingMode = static_cast<int16_t>(size % 4);
  try {
    PayOfEveryRow(m, month, static_cast<int16_t>(2024 + size % 3), static_cast<int16_t>(1 + size % 12));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the pay threw: %s\n", e.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "the pay threw\n");
    std::abort();
  }
  return 0;
}
