#pragma once
// Lists learned from what users type (Sitem.dat, GKitem.dat) and the
// postal-code table (KenAll.csv in the program's folder).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Sitem.dat: prefectures, their cities, the cities' towns. A list position
// is the index the address combos show, so entries are never reordered.
struct TownEntry {
  std::string TownName;
  float TownValue = 0;  // stored and read back only
  friend bool operator==(const TownEntry&, const TownEntry&) = default;
};
struct CityEntry {
  std::string CityName;
  std::vector<TownEntry> Towns;
  friend bool operator==(const CityEntry&, const CityEntry&) = default;
};
struct PrefEntry {
  std::string PrefName;
  std::vector<CityEntry> Cities;
  friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};
struct AddressLists {
  std::vector<PrefEntry> Prefectures;
  friend bool operator==(const AddressLists&, const AddressLists&) = default;
};
// A full list learns no more names.
inline constexpr int kMaxPrefNames = 51;
inline constexpr int kMaxCityNames = 51;  // per prefecture
inline constexpr int kMaxTownNames = 81;  // per city

// GKitem.dat: banks, their branches, and the account-type names. Every
// branch holds one number per account type.
struct BranchItem {
  std::string BranchItemName;
  std::vector<double> BankItemValues;  // one per AccountTypeNames entry; stored only
  friend bool operator==(const BranchItem&, const BranchItem&) = default;
};
struct BankItem {
  std::string BankItemName;
  std::vector<BranchItem> Branches;
  friend bool operator==(const BankItem&, const BankItem&) = default;
};
struct GkItems {
  std::vector<BankItem> BankItems;
  std::vector<std::string> AccountTypeNames;
  friend bool operator==(const GkItems&, const GkItems&) = default;
};
inline constexpr int kMaxBankItems = 51;
inline constexpr int kMaxBranchItems = 51;  // per bank
inline constexpr int kMaxAccountTypeNames = 4;

// One row of KenAll.csv.
struct PostalCodeRecord {
  std::string PostalCode;  // digits, no hyphen
  std::string Prefecture;
  std::string City;
  std::string Town;
  friend bool operator==(const PostalCodeRecord&, const PostalCodeRecord&) = default;
};
// The size of the postal table supplied with the installation. The reader
// itself sets no limit: it loads every complete row of the file.
inline constexpr int32_t kMaxPostalCodes = 130001;

struct PostalCodeTable {
  // The file's bytes (CP932), kept whole as read: a row is where its four
  // fields begin to be read in them, and is read again and decoded only when
  // a lookup shows it. Half a million small strings made at every load would
  // cost many times the read.
  std::string PostalText;
  std::vector<uint32_t> PostalRowStarts;
  // The lookup's index: each code's numeric value with the first row that
  // has it, by value, built by LoadPostalCodes.
  std::vector<std::pair<double, int32_t>> PostalCodeIndex;
  // The screens that show addresses open often and the table is large and
  // never written: it is read once a run (LoadPostalCodesOnce).
  bool PostalCodesLoaded = false;
  int32_t PostalCodeCount() const { return static_cast<int32_t>(PostalRowStarts.size()); }
  // Row `row` (0 .. PostalCodeCount() - 1) as text.
  PostalCodeRecord PostalCodeAt(int32_t row) const;
  // Every row, in the file's order.
  std::vector<PostalCodeRecord> PostalCodeRows() const;
  friend bool operator==(const PostalCodeTable&, const PostalCodeTable&) = default;
};

// The first row whose code has the numeric value of the half-width digits
// of `typed` (every other character dropped, so "〒123-4567" and "1234567"
// agree and leading zeros do not matter); -1 when no row has it.
int32_t FindPostalCode(const PostalCodeTable& p, std::string_view typed);

}  // namespace core
