#include "core/files/LearnedListFiles.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/FileBounds.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace core {

namespace {

using settings_io::LoadWhole;
using settings_io::ReadCountedList;

bool ReadAddressLists(SeqReader& in, AddressLists& a) {
  // Each entry is its name and the count or value after it.
  return ReadCountedList(in, a.Prefectures, kMaxPrefNames, 2, [&](PrefEntry& pref) {
    return in.Read(pref.PrefName) &&
           ReadCountedList(in, pref.Cities, kMaxCityNames, 2, [&](CityEntry& city) {
             return in.Read(city.CityName) &&
                    ReadCountedList(in, city.Towns, kMaxTownNames, 2, [&](TownEntry& town) {
                      return in.ReadAll(town.TownName, town.TownValue);
                    });
           });
  });
}

bool ReadGkItems(SeqReader& in, GkItems& g) {
  int32_t banks = 0;
  int32_t types = 0;
  // Each bank is its name and its branch count; the type names come last.
  if (!in.ReadAll(banks, types) || banks < 0 || banks > kMaxBankItems || types < 0 ||
      types > kMaxAccountTypeNames)
    return false;
  for (int32_t b = 0; b < banks; ++b) {
    BankItem bank;
    if (!in.Read(bank.BankItemName)) return false;
    // Every branch carries one number per account type, whose names come last.
    if (!ReadCountedList(in, bank.Branches, kMaxBranchItems, 1 + types, [&](BranchItem& branch) {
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
  out.WriteCount(a.Prefectures.size(), kMaxPrefNames);
  for (const PrefEntry& pref : a.Prefectures) {
    out.Write(pref.PrefName);
    out.WriteCount(pref.Cities.size(), kMaxCityNames);
    for (const CityEntry& city : pref.Cities) {
      out.Write(city.CityName);
      out.WriteCount(city.Towns.size(), kMaxTownNames);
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
  out.WriteCount(g.BankItems.size(), kMaxBankItems);
  out.WriteCount(types, kMaxAccountTypeNames);
  for (const BankItem& bank : g.BankItems) {
    out.Write(bank.BankItemName);
    out.WriteCount(bank.Branches.size(), kMaxBranchItems);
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

// One stretch of the table's text split into rows of four fields, as
// SeqReader would read them, and checked to be CP932 as it goes.
struct RowSplit {
  std::vector<uint32_t> Starts;  // where the first field of each row is read from
  std::vector<double> Codes;     // CodeValue of each row's code, for the index
  size_t Pos = 0;
  size_t Field = 0;  // fields of the row being read already read
  size_t RowFrom = 0;
  std::string_view Code;  // the row's code as it stands in the text
  bool Ended = false;     // no value follows
  // The check covers [start, CheckEnd): bytes up to CheckedTo are checked.
  size_t CheckedTo = 0;
  size_t CheckEnd = 0;
  bool Valid = true;
};

// Checks the bytes read since the last check, up to `upTo` (at most the
// stretch's end). Each check begins where a character begins: at the
// stretch's start or right after a comma or line end, which no character
// of two bytes ends with, so the pieces hold exactly when the whole does.
void CheckUpTo(std::string_view text, size_t upTo, RowSplit& s) {
  upTo = std::min(upTo, s.CheckEnd);
  if (upTo <= s.CheckedTo) return;
  s.Valid = s.Valid && platform::IsCp932(text.substr(s.CheckedTo, upTo - s.CheckedTo));
  s.CheckedTo = upTo;
}

// A row as the shipped table writes every one, `1000001,"東京都","千代田区","千代田"`
// and its line end, read at once where four scans of a field would give
// the same; false, and nothing read, for any other.
bool UsualRow(std::string_view text, RowSplit& s) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t p = s.Pos;
  while (p < size && data[p] >= '0' && data[p] <= '9') ++p;
  if (p == s.Pos || p >= size || data[p] != ',') return false;
  const std::string_view code = text.substr(s.Pos, p - s.Pos);
  ++p;
  for (int name = 0; name < 3; ++name) {
    if (p >= size || data[p] != '"') return false;
    const void* close = std::memchr(data + p + 1, '"', size - p - 1);
    if (close == nullptr) return false;
    p = static_cast<size_t>(static_cast<const char*>(close) - data) + 1;
    if (p == size) {  // the last row, without a line end
      if (name < 2) return false;
      break;
    }
    const char after = data[p];
    if (after == '"') return false;  // a doubled quote
    if (name < 2) {
      if (after != ',') return false;
      ++p;
    } else if (after == '\r') {
      p += p + 1 < size && data[p + 1] == '\n' ? 2 : 1;
    } else if (after == '\n') {
      ++p;
    } else {
      return false;
    }
  }
  s.Starts.push_back(static_cast<uint32_t>(s.Pos));
  s.Codes.push_back(CodeValue(code));
  s.Pos = p;
  return true;
}

// Splits on from `s.Pos` until the values end or a field begins at or after
// `until`. The bytes are checked a few kilobytes at a time, while they are
// still in the cache the split read them into.
void SplitRows(std::string_view text, size_t until, RowSplit& s) {
  constexpr size_t kCheckEvery = 4096;
  while (s.Pos < until) {
    if (s.Field == 0 && UsualRow(text, s)) {
      if (s.Pos - s.CheckedTo >= kCheckEvery) CheckUpTo(text, s.Pos, s);
      continue;
    }
    if (s.Field == 0) s.RowFrom = s.Pos;
    SeqField f;
    if (!ScanSeqField(text, s.Pos, f)) {
      s.Ended = true;
      return;
    }
    if (s.Field == 0) s.Code = text.substr(f.From, f.Size);
    if (++s.Field == 4) {
      s.Starts.push_back(static_cast<uint32_t>(s.RowFrom));
      s.Codes.push_back(CodeValue(s.Code));
      s.Field = 0;
      if (s.Pos - s.CheckedTo >= kCheckEvery) CheckUpTo(text, s.Pos, s);
    }
  }
}

// The split and check of [from, to): rows from the first field at or after
// `from`, the check of exactly those bytes.
RowSplit SplitStretch(std::string_view text, size_t from, size_t to) {
  RowSplit s;
  s.Pos = s.CheckedTo = from;
  s.CheckEnd = to;
  const size_t expected = (to - from) / 36 + 1;  // the shipped table's rows are over 36 bytes
  s.Starts.reserve(expected);
  s.Codes.reserve(expected);
  SplitRows(text, to, s);
  CheckUpTo(text, to, s);
  return s;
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

// The stretches the text is split in at once: about one per core, cut after
// a line feed (a character and, mostly, a row begin there).
std::vector<size_t> StretchCuts(std::string_view text) {
  const size_t parts = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<size_t> cuts = {0};
  for (size_t k = 1; k < parts; ++k) {
    const size_t lf = text.find('\n', std::max(cuts.back(), text.size() * k / parts));
    if (lf == std::string_view::npos) break;
    cuts.push_back(lf + 1);
  }
  cuts.push_back(text.size());
  return cuts;
}

// The index: each code's value with the first row that has it, by value.
void IndexPostalCodes(const std::vector<double>& codes, std::vector<std::pair<double, int32_t>>& index) {
  index.clear();
  index.reserve(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) index.emplace_back(codes[i], static_cast<int32_t>(i));
  // By value, then by row: the first of equal values is the first row. The
  // shipped table comes in order already.
  if (!std::is_sorted(index.begin(), index.end())) std::sort(index.begin(), index.end());
  index.erase(std::unique(index.begin(), index.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              index.end());
}

}  // namespace

FileResult LoadPostalCodes(const std::filesystem::path& path, PostalCodeTable& p) {
  p.PostalText.clear();
  p.PostalRowStarts.clear();
  p.PostalCodeIndex.clear();
  FileResult res = FileResult::Ok;
  if (!platform::FileExists(path))
    res = FileResult::Missing;
  else if (!platform::ReadWholeFile(path, p.PostalText,
                                    LargestFileSize(path.filename().string())) ||
           p.PostalText.size() > UINT32_MAX)
    res = FileResult::Damaged;
  if (res != FileResult::Ok) {
    p.PostalText.clear();
    return res;
  }
  const std::string_view text = p.PostalText;
  // The split into fields and the check that the bytes are CP932 each walk
  // the whole file, many times its read: they run on stretches side by side.
  // Every stretch is checked whole. A stretch's rows hold when the rows
  // before end exactly at its start (a quoted field may hold a line end, or
  // a row be cut short); else the split before it goes on into it.
  const std::vector<size_t> cuts = StretchCuts(text);
  std::vector<std::future<RowSplit>> later;
  for (size_t k = 1; k + 1 < cuts.size(); ++k)
    later.push_back(Beside([text, from = cuts[k], to = cuts[k + 1]] { return SplitStretch(text, from, to); }));
  RowSplit all = SplitStretch(text, cuts[0], cuts[1]);
  // Whatever the split goes on into is checked by its own stretch.
  all.CheckEnd = all.CheckedTo;
  bool valid = all.Valid;
  // Every stretch is waited for: none may outlive the text.
  for (size_t k = 0; k < later.size(); ++k) {
    RowSplit next = later[k].get();
    valid = valid && next.Valid;
    if (all.Ended) continue;
    if (all.Pos == cuts[k + 1] && all.Field == 0) {
      all.Starts.insert(all.Starts.end(), next.Starts.begin(), next.Starts.end());
      all.Codes.insert(all.Codes.end(), next.Codes.begin(), next.Codes.end());
      all.Pos = next.Pos;
      all.Field = next.Field;
      all.RowFrom = next.RowFrom;
      all.Code = next.Code;
      all.Ended = next.Ended;
    } else {
      SplitRows(text, cuts[k + 2], all);
    }
  }
  if (!valid) {
    p.PostalText.clear();
    return FileResult::Damaged;
  }
  p.PostalRowStarts = std::move(all.Starts);
  IndexPostalCodes(all.Codes, p.PostalCodeIndex);
  return FileResult::Ok;
}

PostalCodeRecord PostalCodeTable::PostalCodeAt(int32_t row) const {
  PostalCodeRecord r;
  std::string* const out[] = {&r.PostalCode, &r.Prefecture, &r.City, &r.Town};
  size_t pos = PostalRowStarts[static_cast<size_t>(row)];
  std::string raw;
  for (std::string* field : out) {
    // The load read these four fields from here.
    SeqField f;
    ScanSeqField(PostalText, pos, f);
    raw.clear();
    AppendUnquoted(std::string_view(PostalText).substr(f.From, f.Size), f.Doubled, raw);
    // The whole text was checked at the load; a field begins and ends at a
    // character, so it decodes.
    platform::Cp932ToUtf8(raw, *field);
  }
  return r;
}

std::vector<PostalCodeRecord> PostalCodeTable::PostalCodeRows() const {
  std::vector<PostalCodeRecord> rows;
  rows.reserve(PostalRowStarts.size());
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

int32_t FindPostalCode(const PostalCodeTable& p, std::string_view typed) {
  const double wanted = Val(DigitsOf(typed));
  const auto it = std::lower_bound(
      p.PostalCodeIndex.begin(), p.PostalCodeIndex.end(), wanted,
      [](const std::pair<double, int32_t>& entry, double value) { return entry.first < value; });
  return it != p.PostalCodeIndex.end() && it->first == wanted ? it->second : -1;
}

}  // namespace core
