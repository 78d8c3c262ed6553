#pragma once
// The frozen pay of one person for one month (kkd<year><month>.dat).
#include <array>
#include <cstdint>
#include <string>

#include "core/FieldBounds.h"

namespace core {

// The most records a month's file holds: one a person of the department.
inline constexpr int32_t kConfirmedPayCapacity = 1001;

// A category's time of the month, in days: the pay counts each day's time of
// a category in a Long of minutes, and a period has at most 31 days.
inline constexpr FieldBound kConfirmedHoursBound = Symmetric(31 * 2147483647.0 / 1440);
// A sum of money of the month, in yen: the Longs of the totals it adds up to
// (給料, 手当て合計, 保険等合計, 控除合計) hold no more.
inline constexpr FieldBound kConfirmedMoneyBound = {-2147483648.0, 2147483647.0};

// Categories c: 0..4 the five time bands in BandNames order, 5 holiday,
// 6 Saturday, 7 overtime. Money in yen, times in fractions of a day; each
// time within kConfirmedHoursBound, each Single of money within
// kConfirmedMoneyBound.
struct ConfirmedPayRecord {
  int32_t StaffId = 0;
  int16_t DependantCount = 0;  // whole part of Dependants at confirmation
  int16_t KouDeclared = 0;     // 1 column 甲, 0 column 乙
  int16_t WorkDays = 0;        // 出勤日数
  std::array<float, 8> CategoryHours{};
  std::array<float, 7> CategoryOutHours{};  // 外出 time per category 0..6
  std::array<float, 8> CategoryPay{};       // [7] overtime pay
  int32_t SalaryAmount = 0;                 // 給料 (合計)
  std::array<float, 5> AllowanceAmounts{};  // 交通費, 手当て1..3; [4] always 0
  int32_t AllowanceSum = 0;                 // 手当て合計
  int32_t GrossPay = 0;                     // 支給額合計
  std::array<float, 5> InsuranceAmounts{};  // 健康保険, 年金, 年金基金, 労働保険; [4] 0
  int32_t InsuranceSum = 0;                 // 保険等合計
  int32_t TaxableAmount = 0;                // 課税対象額
  int32_t IncomeTax = 0;                    // 所得税
  std::array<float, 5> DeductionAmounts{};  // 控除1..4; [4] always 0
  int32_t DeductionSum = 0;                 // 控除合計
  int32_t NetPay = 0;                       // 差し引き支給額
  // DayClockValues[v][r]: value v of period row r (r = 1..31); v = 0..7 are
  // clock-in hour, minute, go-out hour, minute, come-back hour, minute,
  // clock-out hour, minute. v = 8 and r = 0 are always 0.
  std::array<std::array<int16_t, 32>, 9> DayClockValues{};
  std::string PayBasis;  // the wage followed by " 時給 ", " 日給 " or " 月給 "
  int32_t OvertimePayYen = 0;
  int32_t ConfirmedSpare = 0;  // always 0

  friend bool operator==(const ConfirmedPayRecord&, const ConfirmedPayRecord&) = default;
};

}  // namespace core
