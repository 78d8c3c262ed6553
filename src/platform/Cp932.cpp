#include "platform/Cp932.h"

#include <QList>
#include <QString>

#include <iconv.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {
namespace {

// One conversion descriptor per direction and thread, opened on first use:
// opening one loads the converter module, which costs more than converting
// a short text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` and appends the result to `out`: 0, or the error of a
  // byte sequence the source encoding does not have (EILSEQ) or cannot end
  // with (EINVAL). Nothing is zero-filled: each piece goes through a small
  // buffer into `out`.
  int Append(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the initial state
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      const int error = rc == static_cast<size_t>(-1) ? errno : 0;
      out.append(buffer, sizeof buffer - dstLeft);
      if (error != 0 && error != E2BIG) return error;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

Converter& FromCp932() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

// Where the ASCII run that starts at `from` ends, eight bytes at a time.
size_t AsciiRunEnd(std::string_view text, size_t from) {
  while (text.size() - from >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    if (word & 0x8080808080808080ull) break;
    from += 8;
  }
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
  return from;
}

// Whether no byte of `text` is above 0x7F: whole blocks are OR-ed together
// without a branch, which the compiler turns into vector code, as a month
// file is megabytes.
bool AllAscii(std::string_view text) {
  constexpr size_t kBlock = 256;
  const char* p = text.data();
  size_t left = text.size();
  for (; left >= kBlock; p += kBlock, left -= kBlock) {
    uint64_t any = 0;
    for (size_t i = 0; i < kBlock; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      any |= word;
    }
    if (any & 0x8080808080808080ull) return false;
  }
  unsigned any = 0;
  for (size_t i = 0; i < left; ++i) any |= static_cast<unsigned char>(p[i]);
  return any < 0x80;
}

// The UTF-8 form of every CP932 character, taken from iconv once, so that
// decoding a large file is a table lookup per character and gives exactly
// what iconv gives.
class DecodeTable {
 public:
  DecodeTable() {
    Converter c("UTF-8", "CP932");
    if (!c.ok()) return;
    for (int b = 0; b < 256; ++b) {
      const char in = static_cast<char>(b);
      std::string out;
      const int error = c.Append(std::string_view(&in, 1), out);
      if (error == 0) {
        if (!Set(single_[b], out)) return;
      } else if (error == EINVAL) {
        // Incomplete: a lead byte, whose pairs come next.
        leadRow_[b] = static_cast<int16_t>(pairs_.size());
        pairs_.emplace_back();
        for (int t = 0; t < 256; ++t) {
          const char pair[2] = {in, static_cast<char>(t)};
          out.clear();
          if (c.Append(std::string_view(pair, 2), out) == 0 && !Set(pairs_.back()[t], out)) return;
        }
      }
    }
    // ASCII is copied as it is both ways; so iconv must agree that it is the
    // same bytes in CP932.
    Converter encode("CP932", "UTF-8");
    if (!encode.ok()) return;
    for (int b = 0; b < 0x80; ++b) {
      const char in = static_cast<char>(b);
      std::string out;
      if (single_[b].size != 1 || single_[b].bytes[0] != in) return;
      if (encode.Append(std::string_view(&in, 1), out) != 0 || out != std::string(1, in)) return;
    }
    // Single bytes by their value, pairs by lead * 256 + trail: they never
    // meet, as a lead byte is no single character.
    for (int b = 0; b < 256; ++b) {
      if (single_[b].size != 0) valid_[b >> 6] |= uint64_t{1} << (b & 63);
      if (leadRow_[b] < 0) continue;
      for (int t = 0; t < 256; ++t) {
        const unsigned code = static_cast<unsigned>(b << 8 | t);
        if (pairs_[static_cast<size_t>(leadRow_[b])][t].size != 0)
          valid_[code >> 6] |= uint64_t{1} << (code & 63);
      }
    }
    usable_ = true;
    usualLeads_ = true;
    for (int b = 0; b < 256; ++b) {
      const bool lead = leadRow_[b] >= 0;
      usualLeads_ = usualLeads_ && lead == ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC));
      if (!lead || LeadLookedUp(b)) continue;
      for (int t = 0; t < 256; ++t)
        usualLeads_ = usualLeads_ && Bit(static_cast<unsigned>(b << 8 | t)) ==
                                         ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC));
    }
  }

  bool usable() const { return usable_; }

  // Appends the UTF-8 form of `in`; false where iconv would fail.
  bool Decode(std::string_view in, std::string& out) const {
    const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
    const auto* p = begin;
    const auto* end = p + in.size();
    char buffer[8192];
    size_t used = 0;
    while (p < end) {
      if (*p < 0x80) {
        // A run of ASCII is the same bytes: a long one goes to `out` whole,
        // a short one (the commas and quotes between names) into the buffer.
        const auto* run = p;
        p = begin + AsciiRunEnd(in, static_cast<size_t>(p - begin));
        const size_t length = static_cast<size_t>(p - run);
        if (used + length > sizeof buffer || length > 64) {
          out.append(buffer, used);
          used = 0;
        }
        if (length > 64) {
          out.append(reinterpret_cast<const char*>(run), length);
        } else {
          std::memcpy(buffer + used, run, length);
          used += length;
        }
        continue;
      }
      size_t length = 0;
      const Utf8* ch = CharAt(p, end, length);
      if (ch == nullptr) return false;
      if (used + sizeof ch->bytes > sizeof buffer) {
        out.append(buffer, used);
        used = 0;
      }
      std::memcpy(buffer + used, ch->bytes, sizeof ch->bytes);
      used += ch->size;
      p += length;
    }
    out.append(buffer, used);
    return true;
  }

  // Whether Decode would succeed, without writing the text: one bit a
  // character, so that a whole file is checked at a fraction of decoding it.
  bool Valid(std::string_view in) const {
    size_t checked = 0;
#ifdef __SSE2__
    if (usualLeads_) {
      const std::optional<size_t> from = ValidBlocks(in);
      if (!from) return false;
      checked = *from;
    }
#endif
    return ValidBytes(in.substr(checked));
  }

 private:
  // The lead bytes whose pairs are looked up one by one; every other lead
  // takes exactly the trails 0x40-0x7E and 0x80-0xFC (the table is checked
  // for that when built), which is seen for 64 bytes at once.
  static bool LeadLookedUp(int b) { return (b >= 0x81 && b <= 0x88) || b == 0x98 || b >= 0xEA; }

  bool Bit(unsigned code) const { return valid_[code >> 6] >> (code & 63) & 1; }

  // Character by character.
  bool ValidBytes(std::string_view in) const {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    while (p < end) {
      if (*p < 0x80) {
        ++p;
        continue;
      }
      unsigned code = *p;
      if (leadRow_[*p] >= 0) {
        if (end - p < 2) return false;
        code = code << 8 | p[1];
        ++p;
      }
      if (!Bit(code)) return false;
      ++p;
    }
    return true;
  }

#ifdef __SSE2__
  // Sorts 64 bytes from `p`, one bit each.
  struct Block {
    uint64_t High = 0;      // 0x80 or over
    uint64_t CanLead = 0;   // 0x81-0x9F, 0xE0-0xFC
    uint64_t LookedUp = 0;  // LeadLookedUp
    uint64_t CanTrail = 0;  // 0x40-0x7E, 0x80-0xFC
  };
  static Block Sort(const unsigned char* p) {
    const auto in = [](__m128i x, char lo, char hi) {
      const __m128i span = _mm_set1_epi8(static_cast<char>(hi - lo));
      return _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(x, _mm_set1_epi8(lo)), span), _mm_setzero_si128());
    };
    const auto bits = [](__m128i m, int k) { return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(m))} << (16 * k); };
    Block b;
    for (int k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      b.High |= bits(x, k);
      b.CanLead |= bits(_mm_or_si128(in(x, '\x81', '\x9F'), in(x, '\xE0', '\xFC')), k);
      b.LookedUp |= bits(_mm_or_si128(_mm_or_si128(in(x, '\x81', '\x88'), in(x, '\x98', '\x98')),
                                      in(x, '\xEA', '\xFF')), k);
      b.CanTrail |= bits(_mm_or_si128(in(x, '\x40', '\x7E'), in(x, '\x80', '\xFC')), k);
    }
    return b;
  }

  // Japanese text turns between one and two bytes a character every few
  // characters, which a walk character by character mispredicts at each
  // turn. Here 64 bytes at a time are sorted into single bytes, leads and
  // trails with bit arithmetic: in a run of bytes that can lead, the first
  // leads (the byte before it cannot, so it is no lead, or it is a trail),
  // the next is its trail, and so on. Gives where the whole blocks end (the
  // rest is for ValidBytes), or nothing when a character is wrong.
  std::optional<size_t> ValidBlocks(std::string_view in) const {
    const auto* const p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    constexpr uint64_t kEven = 0x5555555555555555ULL;
    constexpr uint64_t kLast = uint64_t{1} << 63;
    uint64_t trailFirst = 0;  // 1: the block's first byte is the trail of the block before's last
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
      const unsigned char* const b = p + i;
      const Block sorted = Sort(b);
      if (sorted.High == 0 && trailFirst == 0) continue;
      const uint64_t canLead = sorted.CanLead & ~trailFirst;
      const uint64_t starts = canLead & ~(canLead << 1);
      // Adding a run's first bit clears the whole run: what the sum clears
      // are the runs that start at an even (or odd) place.
      const uint64_t evenRuns = canLead & ~(canLead + (starts & kEven));
      const uint64_t oddRuns = canLead & ~(canLead + (starts & ~kEven));
      const uint64_t leads = (evenRuns & kEven) | (oddRuns & ~kEven);
      const uint64_t trails = leads << 1 | trailFirst;
      for (uint64_t single = sorted.High & ~leads & ~trails; single != 0; single &= single - 1)
        if (!Bit(b[__builtin_ctzll(single)])) return std::nullopt;
      // The other leads' trails in this block by their range; the last
      // byte's trail lies in the next block and is looked up.
      const uint64_t lookUp = leads & (sorted.LookedUp | kLast);
      if (((leads & ~lookUp) << 1 & ~sorted.CanTrail) != 0) return std::nullopt;
      trailFirst = leads >> 63;
      if (trailFirst != 0 && i + 64 == n) return std::nullopt;  // a lead byte at the very end
      bool ok = true;
      for (uint64_t one = lookUp; one != 0; one &= one - 1) {
        const unsigned k = static_cast<unsigned>(__builtin_ctzll(one));
        ok &= Bit(static_cast<unsigned>(b[k]) << 8 | b[k + 1]);
      }
      if (!ok) return std::nullopt;
    }
    return i + trailFirst;
  }
#endif

  struct Utf8 {
    char bytes[4] = {};
    uint8_t size = 0;  // 0: no character
  };

  // The character at `p` (before `end`) and its length in bytes; nullptr
  // where the bytes are no CP932 character.
  const Utf8* CharAt(const unsigned char* p, const unsigned char* end, size_t& length) const {
    length = 1;
    const Utf8* ch = &single_[*p];
    if (leadRow_[*p] >= 0) {
      if (end - p < 2) return nullptr;
      ch = &pairs_[static_cast<size_t>(leadRow_[*p])][p[1]];
      length = 2;
    }
    return ch->size == 0 ? nullptr : ch;
  }

  // False unless `utf8` is one character: the table then stands aside.
  static bool Set(Utf8& ch, const std::string& utf8) {
    if (utf8.empty() || utf8.size() > sizeof ch.bytes) return false;
    const auto first = static_cast<unsigned char>(utf8[0]);
    const size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    if (length != utf8.size()) return false;
    std::memcpy(ch.bytes, utf8.data(), utf8.size());
    ch.size = static_cast<uint8_t>(utf8.size());
    return true;
  }

  std::array<Utf8, 256> single_{};
  std::array<int16_t, 256> leadRow_ = [] {
    std::array<int16_t, 256> rows{};
    rows.fill(-1);
    return rows;
  }();
  std::vector<std::array<Utf8, 256>> pairs_;
  std::array<uint64_t, 65536 / 64> valid_{};  // a bit for each character Decode takes
  bool usable_ = false;
  // The lead bytes are CP932's usual ones, 0x81-0x9F and 0xE0-0xFC, which
  // ValidBlocks finds by their ranges, and those not LeadLookedUp take every
  // trail of the usual ranges.
  bool usualLeads_ = false;
};

const DecodeTable& Decoder() {
  static const DecodeTable table;
  return table;
}

// U+E0000..U+E007F in UTF-8: F3 A0 80 xx or F3 A0 81 xx.
bool HoldsTagCharacter(std::string_view utf8) {
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, '\xF3', static_cast<size_t>(end - p)));
    if (p == nullptr || end - p < 4) return false;
    if (static_cast<unsigned char>(p[1]) == 0xA0 &&
        (static_cast<unsigned char>(p[2]) == 0x80 || static_cast<unsigned char>(p[2]) == 0x81))
      return true;
    ++p;
  }
  return false;
}


}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
  out.clear();
  if (HoldsTagCharacter(utf8)) return false;
  Converter& c = ToCp932();
  if (!c.ok()) return false;
  // Data files are mostly ASCII, which CP932 stores as the same bytes (the
  // decode table checks that iconv agrees); only the other runs go through
  // iconv.
  if (!Decoder().usable()) return c.Append(utf8, out) == 0;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t asciiEnd = AsciiRunEnd(utf8, i);
    out.append(utf8.data() + i, asciiEnd - i);
    i = asciiEnd;
    size_t otherEnd = i;
    while (otherEnd < utf8.size() && static_cast<unsigned char>(utf8[otherEnd]) >= 0x80) ++otherEnd;
    if (otherEnd > i && c.Append(utf8.substr(i, otherEnd - i), out) != 0) {
      out.clear();
      return false;
    }
    i = otherEnd;
  }
  return true;
}

bool StoredAsItIs(std::string_view utf8) {
  // As Utf8ToCp932 takes such text: no tag character (all four bytes of one
  // are above 0x7F), and the ASCII run copied as it is, which needs the
  // converter open and the decode table's check that iconv agrees.
  return AllAscii(utf8) && AsciiStoredAsItIs();
}

bool AsciiStoredAsItIs() {
  return ToCp932().ok() && Decoder().usable();
}

bool ReadAsItIs(std::string_view cp932) {
  return Decoder().usable() && AllAscii(cp932);
}

bool Cp932ToUtf8(std::string_view cp932, std::string& out) {
  out.clear();
  const DecodeTable& table = Decoder();
  bool ok;
  if (table.usable()) {
    out.reserve(cp932.size() + cp932.size() / 2);
    ok = table.Decode(cp932, out);
  } else {
    Converter& c = FromCp932();
    ok = c.ok() && c.Append(cp932, out) == 0;
  }
  if (!ok) out.clear();
  return ok;
}
bool IsCp932(std::string_view cp932) {
  const DecodeTable& table = Decoder();
  if (table.usable()) return table.Valid(cp932);
  std::string utf8;
  return Cp932ToUtf8(cp932, utf8);
}

bool Cp932StoredForm(std::string_view utf8, std::string& stored) {
  std::string bytes;
  return Utf8ToCp932(utf8, bytes) && Cp932ToUtf8(bytes, stored);
}

bool ComesBackUnchanged(std::string_view utf8) {
  std::string stored;
  return Cp932StoredForm(utf8, stored) && stored == utf8;
}

std::string WithoutUnstorable(const std::string& typed, bool& refused) {
  refused = false;
  std::string stored;
  if (Cp932StoredForm(typed, stored)) return stored;
  std::string kept;
  const QString text = QString::fromStdString(typed);
  for (const uint codePoint : text.toUcs4()) {
    const std::string one =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1).toStdString();
    if (Cp932StoredForm(one, stored))
      kept += stored;
    else
      refused = true;
  }
  return kept;
}

}  // namespace platform
