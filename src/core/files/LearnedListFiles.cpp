#include "core/files/LearnedListFiles.h"

#include <algorithm>
#include <utility>

#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "platform/FileSystem.h"

namespace core {

namespace {

using settings_io::CountOf;
using settings_io::LoadWhole;
using settings_io::ReadCountedList;

bool ReadAddressLists(SeqReader& in, AddressLists& a) {
  return ReadCountedList(in, a.Prefectures, [&](PrefEntry& pref) {
    return in.Read(pref.PrefName) && ReadCountedList(in, pref.Cities, [&](CityEntry& city) {
             return in.Read(city.CityName) && ReadCountedList(in, city.Towns, [&](TownEntry& town) {
                      return in.ReadAll(town.TownName, town.TownValue);
                    });
           });
  });
}

bool ReadGkItems(SeqReader& in, GkItems& g) {
  int32_t banks = 0;
  int32_t types = 0;
  if (!in.ReadAll(banks, types) || banks < 0 || types < 0) return false;
  for (int32_t b = 0; b < banks; ++b) {
    BankItem bank;
    if (!in.Read(bank.BankItemName)) return false;
    // Every branch carries one number per account type, whose names come last.
    if (!ReadCountedList(in, bank.Branches, [&](BranchItem& branch) {
          if (!in.Read(branch.BranchItemName)) return false;
          // Appended as read: a damaged count must not size the list in advance.
          for (int32_t k = 0; k < types; ++k) {
            double v = 0;
            if (!in.Read(v)) return false;
            branch.BankItemValues.push_back(v);
          }
          return true;
        }))
      return false;
    g.BankItems.push_back(std::move(bank));
  }
  for (int32_t k = 0; k < types; ++k) {
    std::string name;
    if (!in.Read(name)) return false;
    g.AccountTypeNames.push_back(std::move(name));
  }
  return true;
}

// The half-width digits of a typed code, in order.
std::string DigitsOf(std::string_view typed) {
  std::string digits;
  for (char ch : typed)
    if (ch >= '0' && ch <= '9') digits.push_back(ch);
  return digits;
}

}  // namespace

FileResult LoadAddressLists(const std::filesystem::path& path, AddressLists& a) {
  return LoadWhole(path, a, ReadAddressLists);
}

FileResult SaveAddressLists(const std::filesystem::path& path, const AddressLists& a) {
  SeqWriter out;
  out.Write(CountOf(a.Prefectures));
  for (const PrefEntry& pref : a.Prefectures) {
    out.WriteAll(pref.PrefName, CountOf(pref.Cities));
    for (const CityEntry& city : pref.Cities) {
      out.WriteAll(city.CityName, CountOf(city.Towns));
      for (const TownEntry& town : city.Towns) out.WriteAll(town.TownName, town.TownValue);
    }
  }
  return out.Save(path);
}

FileResult LoadGkItems(const std::filesystem::path& path, GkItems& g) {
  return LoadWhole(path, g, ReadGkItems);
}

FileResult SaveGkItems(const std::filesystem::path& path, const GkItems& g) {
  const size_t types = g.AccountTypeNames.size();
  SeqWriter out;
  out.WriteAll(CountOf(g.BankItems), CountOf(g.AccountTypeNames));
  for (const BankItem& bank : g.BankItems) {
    out.WriteAll(bank.BankItemName, CountOf(bank.Branches));
    for (const BranchItem& branch : bank.Branches) {
      out.Write(branch.BranchItemName);
      // The reader expects exactly one number per account type.
      for (size_t k = 0; k < types; ++k)
        out.Write(k < branch.BankItemValues.size() ? branch.BankItemValues[k] : 0.0);
    }
  }
  for (const std::string& name : g.AccountTypeNames) out.Write(name);
  return out.Save(path);
}

FileResult LoadPostalCodes(const std::filesystem::path& path, PostalCodeTable& p) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) {
    p.PostalCodes.clear();
    IndexPostalCodes(p);
    return res;
  }
  std::vector<PostalCodeRecord> rows;
  // Room for every row at once (the shipped table's rows are over 36 bytes).
  rows.reserve(static_cast<size_t>(std::max<int64_t>(platform::IdentityOf(path).Size, 0) / 36));
  for (;;) {
    PostalCodeRecord row;
    if (!in.ReadAll(row.PostalCode, row.Prefecture, row.City, row.Town)) break;
    rows.push_back(std::move(row));
  }
  p.PostalCodes = std::move(rows);
  IndexPostalCodes(p);
  return FileResult::Ok;
}

FileResult LoadPostalCodesOnce(const std::filesystem::path& path, PostalCodeTable& p) {
  if (p.PostalCodesLoaded) return FileResult::Ok;
  p.PostalCodesLoaded = true;
  return LoadPostalCodes(path, p);
}

FileResult SavePostalCodes(const std::filesystem::path& path,
                           const std::vector<PostalCodeRecord>& rows) {
  std::string text;
  const auto quoted = [&text](const std::string& s) {
    text += '"';
    for (char ch : s) {
      if (ch == '"') text += '"';  // doubled, as the reader expects
      text += ch;
    }
    text += '"';
  };
  for (const PostalCodeRecord& r : rows) {
    // A code read from quotes may hold a comma, a quote or blanks at its
    // ends, which would read back as other values if written plain.
    if (DigitsOf(r.PostalCode) == r.PostalCode)
      text += r.PostalCode;
    else
      quoted(r.PostalCode);
    for (const std::string* s : {&r.Prefecture, &r.City, &r.Town}) {
      text += ',';
      quoted(*s);
    }
    text += "\r\n";
  }
  if (!text.empty()) text.resize(text.size() - 2);  // WriteTextFile ends the last line
  return WriteTextFile(path, text);
}

void IndexPostalCodes(PostalCodeTable& p) {
  std::vector<std::pair<double, int32_t>>& index = p.PostalCodeIndex;
  index.clear();
  index.reserve(p.PostalCodes.size());
  for (size_t i = 0; i < p.PostalCodes.size(); ++i)
    index.emplace_back(Val(p.PostalCodes[i].PostalCode), static_cast<int32_t>(i));
  // By value, then by row: the first of equal values is the first row.
  std::sort(index.begin(), index.end());
  index.erase(std::unique(index.begin(), index.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              index.end());
}

int32_t FindPostalCode(const PostalCodeTable& p, std::string_view typed) {
  const double wanted = Val(DigitsOf(typed));
  const auto it = std::lower_bound(
      p.PostalCodeIndex.begin(), p.PostalCodeIndex.end(), wanted,
      [](const std::pair<double, int32_t>& entry, double value) { return entry.first < value; });
  return it != p.PostalCodeIndex.end() && it->first == wanted ? it->second : -1;
}

}  // namespace core
