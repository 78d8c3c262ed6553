#pragma once
// A department's shift kinds (kinmu.dat), employment types (jpt.dat), pay
// day (kyday.dat) and closing days (simebi.dat). One department at a time
// is held; loading another replaces the tables.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace core {

// ShiftKindTimes index t.
enum ShiftKindTime : int {
  kClockInHour = 0,
  kClockInMinute = 1,
  kGoOutHour = 2,
  kGoOutMinute = 3,
  kComeBackHour = 4,
  kComeBackMinute = 5,
  kClockOutHour = 6,
  kClockOutMinute = 7,
  kKindSpare = 8,  // moved with its kind, never shown
};
inline constexpr int kShiftKindTimeCount = 9;

struct ShiftKind {
  int32_t ShiftKindId = 0;    // from LastKindId, never changed; roster days store it
  std::string ShiftKindName;  // unique within the department
  std::string ShiftKindMark;  // shown in roster cells
  std::array<int16_t, kShiftKindTimeCount> ShiftKindTimes{};
  friend bool operator==(const ShiftKind&, const ShiftKind&) = default;
};

struct EmploymentType {
  int32_t EmpTypeId = 0;  // from LastKindId; StaffRecord's EmpTypeId holds it
  std::string EmpTypeName;
  std::string EmpTypeMark;
  friend bool operator==(const EmploymentType&, const EmploymentType&) = default;
};

// The screens refuse to add beyond these with their own message.
inline constexpr int kMaxShiftKinds = 2001;
inline constexpr int kMaxEmpTypes = 50;
// The most employment types a file holds (written by earlier versions).
inline constexpr int kEmpTypeCapacity = 101;

struct ShiftKindTable {
  std::vector<ShiftKind> ShiftKinds;
  int32_t ShiftKindCount() const { return static_cast<int32_t>(ShiftKinds.size()); }
  friend bool operator==(const ShiftKindTable&, const ShiftKindTable&) = default;
};

struct EmpTypeTable {
  std::vector<EmploymentType> EmploymentTypes;
  int32_t EmpTypeCount() const { return static_cast<int32_t>(EmploymentTypes.size()); }
  friend bool operator==(const EmpTypeTable&, const EmpTypeTable&) = default;
};

// Position of each ID in the list (the first position when an ID repeats),
// for callers that look up many IDs at once.
std::unordered_map<int32_t, int32_t> ShiftKindIndexById(const std::vector<ShiftKind>& kinds);
std::unordered_map<int32_t, int32_t> EmpTypeIndexById(const std::vector<EmploymentType>& types);
// Position of one ID, -1 when absent.
int32_t FindShiftKind(const std::vector<ShiftKind>& kinds, int32_t id);
int32_t FindEmpType(const std::vector<EmploymentType>& types, int32_t id);

// kyday.dat
struct PayDaySetting {
  int16_t PayDay = 0;       // 1..31; 0 is taken as 31
  int16_t PayDayMonth = 0;  // 0 当月, 1 来月
  friend bool operator==(const PayDaySetting&, const PayDaySetting&) = default;
};

// simebi.dat
struct ClosingDays {
  int16_t ClosingDay = 0;        // 勤務の締め日: 31 or 0 is the calendar month
  int16_t CashClosingDay = 0;    // 現金仕入れの締め日: stored only
  int16_t PayClosingDay = 0;     // 給料の締め日: stored only
  int16_t CreditClosingDay = 0;  // クレジット締め日: stored only
  friend bool operator==(const ClosingDays&, const ClosingDays&) = default;
};

}  // namespace core
