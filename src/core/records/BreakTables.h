#pragma once
// The global automatic break table (kkjikan.dat) and the bank-transfer fee
// table (fkts.dat): fixed-size tables of numbers.
#include <array>
#include <cstdint>

namespace core {

inline constexpr int kBreakTableRows = 6;

struct BreakTable {
  std::array<int16_t, kBreakTableRows> BreakTableHour{};     // worked hour the row applies from
  std::array<int16_t, kBreakTableRows> BreakTableMinute{};   // and its minute
  std::array<int16_t, kBreakTableRows> BreakTableMinutes{};  // break minutes of the row
  friend bool operator==(const BreakTable&, const BreakTable&) = default;
};

inline constexpr int kFeeColumns = 6;
inline constexpr int kFeeRows = 41;

// TransferFees[column][row]. Column 1 is the band's upper amount limit,
// 2 the fee within the paying branch (同行同一店), 3 within the paying bank
// (同行他支店), 4 to another bank (他行); 0 and 5 are stored only. Row =
// fee pattern (0..6) * 5 + amount band (0..4); rows 35..40 are stored only.
struct TransferFeeTable {
  std::array<std::array<float, kFeeRows>, kFeeColumns> TransferFees{};
  friend bool operator==(const TransferFeeTable&, const TransferFeeTable&) = default;
};

}  // namespace core
