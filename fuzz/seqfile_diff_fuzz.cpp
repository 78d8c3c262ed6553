// The sequential reader against its reference (the reader before values were
// parsed in place): both read the same bytes in the same order of kinds, and
// every read must succeed or fail alike, give the same value and leave the
// same end. The program's reader reads the bytes both from memory and from a
// file (where all-ASCII bytes are read where they lie). A run of values read
// in one call must read as that many single reads do. A text the reader
// calls the writer's form, read to its exact end, must be what the writer
// writes of the values read.
//
// Input: a first byte k (0-7), k bytes naming the kinds to read in turn (a
// byte mod 11: Integer, Long, 64-bit, Single, Double, Boolean, text, skip,
// and runs of 1 + byte / 11 Integers, Longs or Booleans; none: each in
// turn), then the file's bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "FuzzFile.h"
#include "ReferenceSeqReader.h"
#include "core/SeqFile.h"

namespace {

template <typename T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (a != a && b != b) return true;  // NaN: the text "nan" reads as one
    return std::memcmp(&a, &b, sizeof a) == 0;
  } else {
    return a == b;
  }
}

template <typename T>
bool ReadBoth(core::SeqReader& r, fuzz::ReferenceSeqReader& ref, core::SeqWriter& w) {
  T got{}, want{};
  const bool ok = r.Read(got);
  if (ok != ref.Read(want)) std::abort();
  if (ok && !Same(got, want)) std::abort();
  if (ok) w.Write(got);
  return ok;
}

// A run read in one call against single reads of the reference; the values
// read are written again in `w`.
template <typename T>
bool ReadRunBoth(core::SeqReader& r, fuzz::ReferenceSeqReader& ref, size_t n, core::SeqWriter& w) {
  T got[24]{};
  const size_t read = r.ReadRun(got, n);
  size_t want = 0;
  for (; want < n; ++want) {
    T v{};
    if (!ref.Read(v)) break;
    if (want < read && !Same(got[want], v)) std::abort();
  }
  if (read != want) std::abort();
  for (size_t i = 0; i < read; ++i) w.Write(got[i]);
  return read == n;
}

bool SkipBoth(core::SeqReader& r, fuzz::ReferenceSeqReader& ref) {
  const bool ok = r.Skip();
  if (ok != ref.Skip()) std::abort();
  return ok;
}

// Reads the kinds in turn to the end; a value that several kinds in a row
// refuse is skipped, so every input is read through.
void Compare(core::SeqReader& r, std::string_view file, std::string_view kinds) {
  fuzz::ReferenceSeqReader ref;
  if (ref.OpenBytes(file) != core::FileResult::Ok) return;
  core::SeqWriter again;
  int refused = 0;
  for (size_t n = 0; !(r.AtEnd() && ref.AtEnd()); ++n) {
    bool ok = false;
    const unsigned kind =
        kinds.empty() ? n % 11 + 11 * (n % 5) : static_cast<unsigned char>(kinds[n % kinds.size()]);
    const size_t run = 1 + kind / 11;
    switch (kind % 11) {
      case 0: ok = ReadBoth<int16_t>(r, ref, again); break;
      case 1: ok = ReadBoth<int32_t>(r, ref, again); break;
      case 2: ok = ReadBoth<int64_t>(r, ref, again); break;
      case 3: ok = ReadBoth<float>(r, ref, again); break;
      case 4: ok = ReadBoth<double>(r, ref, again); break;
      case 5: ok = ReadBoth<bool>(r, ref, again); break;
      case 6: ok = ReadBoth<std::string>(r, ref, again); break;
      case 7: ok = SkipBoth(r, ref); break;
      case 8: ok = ReadRunBoth<int16_t>(r, ref, run, again); break;
      case 9: ok = ReadRunBoth<int32_t>(r, ref, run, again); break;
      default: ok = ReadRunBoth<bool>(r, ref, run, again);
    }
    if (r.AtEnd() != ref.AtEnd()) std::abort();
    refused = ok ? 0 : refused + 1;
    if (refused == 8) {
      if (!SkipBoth(r, ref)) break;
      refused = 0;
    }
  }
  if (r.InWriterForm() && r.AtExactEnd() && again.Text() != file) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t k = std::min<size_t>(data[0] % 8, size - 1);
  const std::string_view kinds(reinterpret_cast<const char*>(data + 1), k);
  const std::string_view file(reinterpret_cast<const char*>(data + 1 + k), size - 1 - k);

  fuzz::ReferenceSeqReader ref;
  const core::FileResult want = ref.OpenBytes(file);
  {
    core::SeqReader r;
    if (r.OpenBytes(file) != want) std::abort();
    if (want == core::FileResult::Ok) Compare(r, file, kinds);
  }
  // Two readers of files open at once: the second reads into a buffer of its
  // own while the first holds this thread's.
  core::SeqReader first, second;
  // Written plainly: the atomic writer's flushes would slow every run.
  const fuzz::fs::path path = fuzz::Folder() / "diff.dat";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(file.data(),
                                                                static_cast<std::streamsize>(file.size()));
  if (first.Open(path) != want || second.Open(path) != want) std::abort();
  if (want != core::FileResult::Ok) return 0;
  Compare(second, file, kinds);
  Compare(first, file, kinds);
  return 0;
}
