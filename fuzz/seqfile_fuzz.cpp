// The sequential reader on any bytes: every value is read as the first kind
// that takes it (integer, number, Boolean, text) and written again; reading
// what was written gives the same values, so writing it gives the same text.
#include <cstdlib>

#include "FuzzFile.h"
#include "core/SeqFile.h"
#include "platform/Cp932.h"

namespace {

// Reads every value of `r` and writes it to `w`; false when a value could be
// read as no kind at all (the reader stops there, as a tolerant tail does).
void Copy(core::SeqReader& r, core::SeqWriter& w) {
  for (int n = 0; n < 100000 && !r.AtEnd(); ++n) {
    int64_t i = 0;
    double d = 0;
    bool b = false;
    std::string s;
    if (r.Read(i))
      w.Write(i);
    else if (r.Read(d))
      w.Write(d);
    else if (r.Read(b))
      w.Write(b);
    else if (r.Read(s))
      w.Write(s);
    else
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::SeqReader r;
  if (r.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size)) !=
      core::FileResult::Ok)
    return 0;
  core::SeqWriter once;
  Copy(r, once);
  std::string bytes;
  if (!platform::Utf8ToCp932(once.Text(), bytes)) return 0;  // refused, never written
  core::SeqReader again;
  if (again.OpenBytes(bytes) != core::FileResult::Ok) std::abort();
  core::SeqWriter twice;
  Copy(again, twice);
  if (once.Text() != twice.Text()) std::abort();
  return 0;
}
