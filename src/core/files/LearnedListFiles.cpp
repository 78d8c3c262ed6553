#include "core/files/LearnedListFiles.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "platform/Cp932.h"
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

// Val of a code: plain digits (as every code of the shipped table is) are
// counted here, anything else goes through Val.
double CodeValue(std::string_view code) {
  if (code.empty() || code.size() > 15) return Val(code);
  int64_t v = 0;
  for (char ch : code) {
    if (ch < '0' || ch > '9') return Val(code);
    v = v * 10 + (ch - '0');
  }
  return static_cast<double>(v);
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

namespace {

using PostalRow = std::array<PostalField, 4>;

// A split of the table's text into rows of four fields, as SeqReader would
// read them: where it stands, and the row begun there.
struct RowSplit {
  std::vector<PostalRow> Rows;
  size_t Pos = 0;
  size_t Field = 0;  // fields of `Row` already read
  PostalRow Row{};
  bool Ended = false;  // no value follows
};

// Splits on from `s.Pos` until the values end or a field begins at or after
// `until`.
void SplitRows(std::string_view text, size_t until, RowSplit& s) {
  while (s.Pos < until) {
    SeqField f;
    if (!ScanSeqField(text, s.Pos, f)) {
      s.Ended = true;
      return;
    }
    s.Row[s.Field] = PostalField{static_cast<uint32_t>(f.From), static_cast<uint32_t>(f.Size), f.Doubled};
    if (++s.Field == 4) {
      s.Rows.push_back(s.Row);
      s.Field = 0;
    }
  }
}

// `work` on a thread of its own where one can be had, else when asked for.
template <typename F>
std::future<std::invoke_result_t<F>> Beside(F work) {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work);
  }
}

}  // namespace

FileResult LoadPostalCodes(const std::filesystem::path& path, PostalCodeTable& p) {
  p.PostalText.clear();
  p.PostalRows.clear();
  FileResult res = FileResult::Ok;
  if (!platform::FileExists(path))
    res = FileResult::Missing;
  else if (!platform::ReadWholeFile(path, p.PostalText) || p.PostalText.size() > UINT32_MAX)
    res = FileResult::Damaged;
  if (res != FileResult::Ok) p.PostalText.clear();
  const std::string_view text = p.PostalText;
  // The check that the bytes are CP932 and the split into fields are walks
  // over the whole file, each many times its read: they run side by side on
  // its two halves, cut after a line feed (a character and, mostly, a row
  // begin there). The check of each half holds alone; the second half's
  // split holds when the first half's ends exactly at the cut, between rows
  // (a quoted field may hold a line end), else the first half's goes on.
  const size_t lf = text.find('\n', text.size() / 2);
  const size_t cut = lf == std::string_view::npos ? text.size() : lf + 1;
  std::future<bool> firstChecked = Beside([text, cut] { return platform::IsCp932(text.substr(0, cut)); });
  std::future<bool> secondChecked = Beside([text, cut] { return platform::IsCp932(text.substr(cut)); });
  std::future<RowSplit> second = Beside([text, cut] {
    RowSplit s;
    s.Pos = cut;
    s.Rows.reserve((text.size() - cut) / 36);  // the shipped table's rows are over 36 bytes
    SplitRows(text, text.size(), s);
    return s;
  });
  RowSplit first;
  first.Rows.reserve(text.size() / 36);
  SplitRows(text, cut, first);
  RowSplit rest = second.get();
  if (!first.Ended && first.Pos == cut && first.Field == 0) {
    first.Rows.insert(first.Rows.end(), rest.Rows.begin(), rest.Rows.end());
  } else if (!first.Ended) {
    SplitRows(text, text.size(), first);
  }
  p.PostalRows = std::move(first.Rows);
  // Both checks are waited for: neither may outlive the text.
  const bool valid = firstChecked.get();
  if (!secondChecked.get() || !valid) {
    p.PostalText.clear();
    p.PostalRows.clear();
    res = FileResult::Damaged;
  }
  IndexPostalCodes(p);
  return res;
}

PostalCodeRecord PostalCodeTable::PostalCodeAt(int32_t row) const {
  const std::array<PostalField, 4>& fields = PostalRows[static_cast<size_t>(row)];
  PostalCodeRecord r;
  std::string* const out[] = {&r.PostalCode, &r.Prefecture, &r.City, &r.Town};
  std::string raw;
  for (size_t k = 0; k < 4; ++k) {
    raw.clear();
    AppendUnquoted(std::string_view(PostalText).substr(fields[k].From, fields[k].Size),
                   fields[k].Doubled, raw);
    // The whole text was checked at the load; a field begins and ends at a
    // character, so it decodes.
    platform::Cp932ToUtf8(raw, *out[k]);
  }
  return r;
}

std::vector<PostalCodeRecord> PostalCodeTable::PostalCodeRows() const {
  std::vector<PostalCodeRecord> rows;
  rows.reserve(PostalRows.size());
  for (int32_t i = 0; i < PostalCodeCount(); ++i) rows.push_back(PostalCodeAt(i));
  return rows;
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
  index.reserve(p.PostalRows.size());
  for (size_t i = 0; i < p.PostalRows.size(); ++i) {
    const PostalField& f = p.PostalRows[i][0];
    // The number at the start of the code, read on the bytes: it is made of
    // ASCII, which CP932 and UTF-8 write alike, and stops at a quote.
    const std::string_view code = std::string_view(p.PostalText).substr(f.From, f.Size);
    index.emplace_back(CodeValue(code), static_cast<int32_t>(i));
  }
  // By value, then by row: the first of equal values is the first row. The
  // shipped table comes in order already.
  if (!std::is_sorted(index.begin(), index.end())) std::sort(index.begin(), index.end());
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
