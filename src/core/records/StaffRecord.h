#pragma once
// One employee of the loaded department, as meibo.dat stores it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The most people a department's employee file holds, and the most entries
// of one person's wage history.
inline constexpr int32_t kStaffCapacity = 1001;
inline constexpr int16_t kWageHistoryCapacity = 1001;

// One entry of the dated hourly-wage history: the wage in force on a day is
// that of the latest entry that does not start after the day.
struct WageEntry {
  int16_t WageYear = 0;
  int16_t WageMonth = 0;
  int16_t WageDay = 0;
  float WageHourly = 0;  // yen per hour from that date, within kPayFigureBound

  friend bool operator==(const WageEntry&, const WageEntry&) = default;
};

// The hourly wage in force on a date (the employee screens and the pay
// alike): the last entry of `history` whose start, as a day count, is not
// after the date; 0 when there is none.
float WageOnDate(const std::vector<WageEntry>& history, int year, int month, int day);

// The same lookup for many dates of one history (a period's days): each
// entry's start is counted once, not once a date.
class WageDays {
 public:
  explicit WageDays(const std::vector<WageEntry>& history);
  // The wage in force on the day numbered `dayNumber` (DayNumberOf).
  float On(int32_t dayNumber) const;

 private:
  const std::vector<WageEntry>& history_;
  std::vector<int32_t> starts_;
};

// Indexes of StaffTexts with a meaning of their own; the others are loaded
// and saved like the rest.
namespace staff_text {
inline constexpr int kFurigana = 0;        // フリガナ
inline constexpr int kEmployeeNumber = 1;  // 社員番号, free text, not unique
inline constexpr int kNearestStation = 2;  // 最寄駅
inline constexpr int kAddressReading = 3;
inline constexpr int kCommuteRoute = 4;  // 通勤経路
inline constexpr int kTel = 5;
inline constexpr int kHomeAddressRest = 6;
inline constexpr int kEmergencyAddressRest = 7;
inline constexpr int kMobile = 8;        // 携帯電話
inline constexpr int kEmergencyTel = 9;  // 緊急連絡電話番号
inline constexpr int kDailyWage = 10;    // 日給, number text
inline constexpr int kCommuteHours = 11;
inline constexpr int kCommuteMinutes = 12;
inline constexpr int kEmergencyNote = 13;  // 緊急連絡先メモ
inline constexpr int kMonthlySalary = 14;  // 月給, number text
inline constexpr int kPostalCode = 15;     // 郵便番号
inline constexpr int kBranchCode = 19;     // 支店コード of the payee branch
inline constexpr int kBankCode = 20;       // 金融機関コード of the payee bank
inline constexpr int kAccountHolder = 21;  // 口座名義, half-width katakana, at most 30
inline constexpr int kAccountNumber = 22;  // 口座番号, at most 7 characters
// Texts from this index on live in memory only.
inline constexpr int kFirstUnstored = 61;
}  // namespace staff_text

// Dates d of StaffDateYear/Month/Day with a meaning of their own.
namespace staff_date {
inline constexpr int kJoined = 0;         // 入社年月日, Western year
inline constexpr int kBirth = 1;          // 生年月日, the year counted in BirthEra
inline constexpr int kLastWageStart = 4;  // start date last entered for a new wage entry
}  // namespace staff_date

struct StaffRecord {
  std::string StaffName;  // 氏名
  int32_t StaffId = 0;    // issued once from LastStaffId, never changed
  std::string PhotoPath;
  std::array<std::string, 71> StaffTexts;  // [61..70] are not stored
  int16_t Retired = 0;                     // 退社済み: 1 = left
  std::string HomePrefecture;
  std::string HomeCity;
  std::string HomeTown;
  std::string HomeSpare;
  std::string EmergencyPrefecture;
  std::string EmergencyCity;
  std::string EmergencyTown;
  std::string EmergencySpare;
  // [0] 備考 on one line (see RemarkToStored); [1..5] stored only.
  std::array<std::string, 6> Remarks;
  std::array<int32_t, 21> StaffChoices{};  // [20] is not stored
  std::string KanriName;
  std::array<int32_t, 11> StaffDateYear{};
  std::array<int32_t, 11> StaffDateMonth{};
  std::array<int32_t, 11> StaffDateDay{};
  std::array<int32_t, 6> StaffOptions{};
  // [0] Sunday .. [6] Saturday: a shift-kind ID, 9999 出勤不可, 0 no pattern.
  // [7] is not stored.
  std::array<int16_t, 8> WeeklyPattern{};
  std::vector<WageEntry> WageHistory;  // in date order
  int16_t KouDeclared = 0;             // 甲申告: 1 column 甲, 0 column 乙
  double Dependants = 0;               // 扶養家族, within kDependantsBound
  // [0] 健康保険, [1] 年金, [2] 年金基金, [3] 労働保険; [4..10] stored only;
  // each within kPayFigureBound.
  std::array<float, 11> InsurancePremiums{};
  int16_t HostessTaxation = 0;
  float StaffSpareSingle1 = 0;
  int16_t StaffSpareInt1 = 0;
  // [0] 交通費, [1..3] 手当て1..3 as number texts; [4..5] stored only.
  std::array<std::string, 6> AllowanceTexts;
  // [0..3] 控除1..4 as number texts; [4..5] stored only.
  std::array<std::string, 6> DeductionTexts;
  float StaffSpareSingle2 = 0;
  std::string PayeeBankName;
  std::string PayeeBranchName;
  std::string PayeeAccountKind;  // "普通", "当座", "貯蓄" or "その他"
  std::string StaffSpareText;
  int16_t PaymentMethod = 0;        // 0 振込み, 1 手渡し
  int16_t FirstTransferState = 0;   // 0 new, 2 in an unconfirmed file, 1 confirmed
  int16_t AccountChangedState = 0;  // 1 changed, 2 in an unconfirmed file, 0 settled
  int16_t FixedAcrossBands = 0;     // 時間帯にかかわらず固定
  int16_t FixedAcrossWeekdays = 0;  // 曜日にかかわらず固定
  // Automatic break settings s = 0 (第1設定) and 1 (第2設定), times of day
  // within kTypedTimeBound.
  std::array<double, 2> PersonalBreakFrom{};
  std::array<double, 2> PersonalBreakUntil{};

  int16_t WageCount() const { return static_cast<int16_t>(WageHistory.size()); }

  // Named entries of StaffOptions and StaffChoices.
  int32_t& Gender() { return StaffOptions[0]; }  // 0 男, 1 女
  int32_t Gender() const { return StaffOptions[0]; }
  // 0 時給, 1 月給, any other value 日給.
  int32_t& PayType() { return StaffOptions[2]; }
  int32_t PayType() const { return StaffOptions[2]; }
  int32_t& ZodiacIndex() { return StaffChoices[0]; }  // 干支, 0 ねずみ .. 11 いのしし
  int32_t ZodiacIndex() const { return StaffChoices[0]; }
  int32_t& KanriId() { return StaffChoices[1]; }
  int32_t KanriId() const { return StaffChoices[1]; }
  int32_t& CommuteKind() { return StaffChoices[2]; }  // 0 車, 1 電車・バス等, 2 送迎, 3 その他
  int32_t CommuteKind() const { return StaffChoices[2]; }
  int32_t& BirthEra() { return StaffChoices[3]; }  // 0 昭和, 1 平成
  int32_t BirthEra() const { return StaffChoices[3]; }
  int32_t& EmpTypeId() { return StaffChoices[4]; }  // 0 = none
  int32_t EmpTypeId() const { return StaffChoices[4]; }

  friend bool operator==(const StaffRecord&, const StaffRecord&) = default;
};

// The remark is kept on one line in the file: CR becomes "∨", LF "∧", and
// "," and "，" become "、". Reading turns "∨" and "∧" back into CR and LF.
std::string RemarkToStored(std::string_view typed);
std::string RemarkFromStored(std::string_view stored);

}  // namespace core
