/*
 * Edits and searches the staff records held in memory and writes them to the department's file,
 * with no screen of its own. StaffIds takes the IDs known to be in the file after a load or save,
 * and RemoveBlankNames later needs that set to tell saved persons from unsaved ones.
 * AppendNewStaff raises the ID counter in the model, which is why SaveStaffDept follows the staff
 * file with the counters. The wage functions share one rule: a history runs from the earliest
 * start to the latest.
 */
#include "staff/StaffProcs.h"

#include <algorithm>
#include <cmath>

#include "core/IdCounterFile.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "platform/Text.h"

namespace staff {
namespace {

namespace fs = std::filesystem;

Ymd StartOf(const core::WageEntry& e) {
  return {e.WageYear, e.WageMonth, e.WageDay};
}

}  // namespace

int32_t RemoveBlankNames(std::vector<core::StaffRecord>& staff, const std::set<int32_t>& savedIds) {
  int32_t kept = 0;
  std::erase_if(staff, [&](const core::StaffRecord& r) {
    if (!IsBlankName(r.StaffName)) return false;
    // With savedIds {3, 4} and blank names on persons 4 and 9, person 9 is erased, 4 stays and the
    // result is 1.
    if (savedIds.count(r.StaffId) != 0) {
      ++kept;
      return false;
    }
    return true;
  });
  return kept;
}

std::set<int32_t> StaffIds(const std::vector<core::StaffRecord>& staff) {
  std::set<int32_t> ids;
  for (const auto& r : staff) ids.insert(r.StaffId);
  return ids;
}

core::FileResult SaveStaffDept(core::DataModel& m, int32_t dept) {
  const fs::path path = core::DeptFileAt(m, dept, "meibo.dat");
  // Without a path there is nowhere to write, so this counts as a failed write and the ID counters
  // stay untouched.
  if (path.empty()) return core::FileResult::WriteFailed;
  const core::FileResult r = core::SaveStaff(path, m.Staff);
  // The counters follow only a successful staff file; if they fail in turn, their error is
  // returned although the staff file is already written.
  if (r != core::FileResult::Ok) return r;
  return core::SaveIdCountersOf(m);
}

bool AppendNewStaff(core::DataModel& m, const Ymd& today) {
  if (m.StaffCount() >= kMaxStaff) return false;
  std::vector<int32_t> ids;
  for (const auto& r : m.Staff) ids.push_back(r.StaffId);
  core::StaffRecord r;
  r.FirstTransferState = 0;
  r.AccountChangedState = 0;
  r.PaymentMethod = 0;
  r.HostessTaxation = 1;
  r.BirthEra() = 1;
  // Agrees with the era and birth year set here: Eto(1, 1) is 1 - 0 + 4 = 5.
  r.ZodiacIndex() = 5;
  const auto setDate = [&r](int d, int32_t y, int32_t mo, int32_t day) {
    r.StaffDateYear[d] = y;
    r.StaffDateMonth[d] = mo;
    r.StaffDateDay[d] = day;
  };
  setDate(core::staff_date::kJoined, today.y, today.m, today.d);
  setDate(core::staff_date::kBirth, 1, today.m, today.d);
  setDate(core::staff_date::kLastWageStart, today.y, today.m, today.d);
  // The call also raises m.LastStaffId, so every append moves the counter before anything is
  // saved.
  r.StaffId = NextStaffId(m.LastStaffId, ids);
  m.Staff.push_back(std::move(r));
  // Must follow the push_back, since the new person is then the last record.
  m.StaffEditIndex = m.StaffCount() - 1;
  m.StaffDirty = 1;
  return true;
}

float WageInForce(const core::StaffRecord& r, const Ymd& day) {
  return core::WageOnDate(r.WageHistory, day.y, day.m, day.d);
}

bool AddWage(core::StaffRecord& r, const Ymd& start, float wage) {
  if (r.WageCount() >= kMaxWageEntries) return false;
  core::WageEntry e;
  e.WageYear = core::ToInteger(start.y);
  e.WageMonth = core::ToInteger(start.m);
  e.WageDay = core::ToInteger(start.d);
  e.WageHourly = wage;
  // Finds the first entry that starts later, so an equal start goes behind the existing one. With
  // starts on 1 April and 1 July, a second 1 April lands between them. This holds only while the
  // history is already in date order.
  auto later = std::find_if(r.WageHistory.begin(), r.WageHistory.end(),
                            [&](const auto& x) { return CompareYmd(StartOf(x), StartOf(e)) > 0; });
  r.WageHistory.insert(later, e);
  return true;
}

void RemoveWageRow(core::StaffRecord& r, int row) {
  // The list shows the history backwards: of three entries, row 0 is index 2. Row 3 gives -1 and
  // is ignored; a negative row would point past the end, so it is refused too.
  const int k = r.WageCount() - 1 - row;
  if (row < 0 || k < 0) return;
  r.WageHistory.erase(r.WageHistory.begin() + k);
}

std::string WageLine(const core::WageEntry& e) {
  return core::NumText(e.WageYear) + "年" + core::NumText(e.WageMonth) + "月" +
         core::NumText(e.WageDay) + "日～" + NumTextSingle(e.WageHourly) + "円";
}

std::vector<int32_t> SearchStaff(const std::vector<core::StaffRecord>& staff, std::string_view text,
                                 bool byNumber) {
  std::vector<int32_t> hits;
  // Employee numbers are typed half-width now and may be stored full-width
  // from before: digits match in either width.
  const std::string wanted = byNumber ? platform::NarrowNumber(text) : std::string(text);
  for (size_t p = 0; p < staff.size(); ++p) {
    const std::string field =
        byNumber ? platform::NarrowNumber(staff[p].StaffTexts[core::staff_text::kEmployeeNumber])
                 : staff[p].StaffName;
    // The hits are positions in `staff`, valid only until persons are added, removed or moved.
    if (field.find(wanted) != std::string::npos) hits.push_back(static_cast<int32_t>(p));
  }
  return hits;
}

std::vector<std::string> ClearUnusableAmounts(core::StaffRecord& r) {
  static constexpr const char* kAllowances[4] = {"交通費", "手当て1", "手当て2", "手当て3"};
  static constexpr const char* kDeductions[4] = {"控除1", "控除2", "控除3", "控除4"};
  static constexpr const char* kInsurances[4] = {"健康保険", "年金", "年金基金", "労働保険"};
  const auto usable = [](double v, double max) { return std::isfinite(v) && std::fabs(v) <= max; };
  std::vector<std::string> cleared;
  // Pointers to the text arrays let the loop clear the record itself; each caption array runs
  // parallel to its texts.
  for (auto [texts, names] : {std::pair{&r.AllowanceTexts, kAllowances},
                              std::pair{&r.DeductionTexts, kDeductions}})
    for (size_t i = 0; i < 4; ++i)
      if (!usable(core::Val((*texts)[i]), kMaxTextAmount)) {
        (*texts)[i].clear();
        cleared.push_back(names[i]);
      }
  for (size_t i = 0; i < 4; ++i)
    if (!usable(r.InsurancePremiums[i], core::kMaxPayFigure)) {
      r.InsurancePremiums[i] = 0;
      cleared.push_back(kInsurances[i]);
    }
  if (!usable(r.Dependants, kMaxTextAmount)) {
    r.Dependants = 0;
    cleared.push_back("扶養家族");
  }
  return cleared;
}

std::string UnusableAmountsText(const std::string& name, const std::vector<std::string>& fields) {
  std::string list;
  // Each further name first closes the bracket before it, and the return line closes the last: 交通費
  // and 年金 give 「交通費」「年金」. At least one field is expected.
  for (const std::string& f : fields) list += (list.empty() ? "「" : "」「") + f;
  return name + "さんの" + list + "」は、このプログラムでは使えない値のため空欄で表示します。" +
         "保存するまでファイルは変わりません。";
}

// Compares the whole number, where SearchStaff accepts a part: 12 finds 123 there but not here.
bool IsEmployeeNumber(const core::StaffRecord& s, std::string_view typed) {
  return platform::NarrowNumber(s.StaffTexts[core::staff_text::kEmployeeNumber]) ==
         platform::NarrowNumber(typed);
}

std::string SearchRow(const core::StaffRecord& r) {
  return r.StaffTexts[core::staff_text::kEmployeeNumber] + " ; " + r.StaffName;
}

}  // namespace staff
