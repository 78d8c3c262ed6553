#pragma once
// The employee register's procedures on the shared data: loading and saving
// a department's employees, the list's delete and moves, new persons, the
// wage history and the search.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "staff/StaffRules.h"

namespace staff {

// The capacities the screens enforce.
inline constexpr int32_t kMaxStaff = core::kStaffCapacity;
inline constexpr int32_t kMaxWageEntries = core::kWageHistoryCapacity;
// WeeklyPattern's "出勤不可".
inline constexpr int16_t PatternUnavailable = 9999;


// preHozon: removes every person whose name is blank and whose StaffId is
// not in `savedIds` (a person never written to the file yet). Persons
// already saved keep their place even with a blank name; the number of such
// persons is returned so that the caller can tell the user.
int32_t RemoveBlankNames(std::vector<core::StaffRecord>& staff, const std::set<int32_t>& savedIds);
// The IDs of the persons now in `staff`, i.e. what the file holds after a
// load or a save.
std::set<int32_t> StaffIds(const std::vector<core::StaffRecord>& staff);

// Hozon's writes: meibo.dat of department `dept`, then ttid.dat.
core::FileResult SaveStaffDept(core::DataModel& m, int32_t dept);

// sinki's data work: appends a blank person with the new-person defaults,
// today's dates and a new StaffId; StaffEditIndex points at it. False (and
// nothing changed) when the department is full.
bool AppendNewStaff(core::DataModel& m, const Ymd& today);

// The wage in force on `day` (0 before the first entry or without one).
float WageInForce(const core::StaffRecord& r, const Ymd& day);
// Inserts an entry after every entry that does not start later. False when
// the history is full.
bool AddWage(core::StaffRecord& r, const Ymd& start, float wage);
// Removes the entry shown in list row `row` (the newest is row 0).
void RemoveWageRow(core::StaffRecord& r, int row);
// The list line of an entry: " 2007年 4月 1日～ 850円".
std::string WageLine(const core::WageEntry& e);

// The search: positions of the persons whose name (byNumber false) or
// employee number (true) contains `text`, in list order.
std::vector<int32_t> SearchStaff(const std::vector<core::StaffRecord>& staff, std::string_view text,
                                 bool byNumber);
// The amounts of the employee screen's number boxes that hold a value the
// program cannot use (a file brought in by an import may hold 1E20, INF or
// NAN): a value that is no number or lies beyond what its box takes (an
// insurance item past 16,777,216, a dependants count, allowance or deduction
// text past 999,999,999,999,999). Each is cleared in `r` (0, or an empty
// text), as its box shows it, and named by its caption, in the screen's
// order; none leaves the result empty.
std::vector<std::string> ClearUnusableAmounts(core::StaffRecord& r);
// The message that names them once: the file keeps its values until saved.
std::string UnusableAmountsText(const std::string& name, const std::vector<std::string>& fields);

// The exact match of the employee-number searches (the main window's
// 社員番号検索 and the timecard screens'): the typed text and the stored
// number narrowed alike (platform::NarrowNumber, as the number box of the
// employee screen stores it), so a number typed full-width by an input
// method finds the person, and so does one stored full-width before that.
bool IsEmployeeNumber(const core::StaffRecord& s, std::string_view typed);
// A result row: employee number, " ; ", name.
std::string SearchRow(const core::StaffRecord& r);

}  // namespace staff
