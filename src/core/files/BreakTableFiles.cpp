/*
 * Reads and writes two tables of fixed size as bare values with no count ahead of them, so each
 * load must take its values in exactly the order its save wrote them.
 */
#include "core/files/BreakTableFiles.h"

#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"

namespace core {

using settings_io::LoadWhole;

FileResult LoadBreakTable(const std::filesystem::path& path, BreakTable& b) {
  return LoadWhole(path, b, [](SeqReader& in, BreakTable& read) {
    for (int r = 0; r < kBreakTableRows; ++r)
      if (!in.ReadAll(read.BreakTableHour[r], read.BreakTableMinute[r], read.BreakTableMinutes[r]))
        return false;
    return true;
  });
}

FileResult SaveBreakTable(const std::filesystem::path& path, const BreakTable& b) {
  SeqWriter out;
  for (int r = 0; r < kBreakTableRows; ++r)
    out.WriteAll(b.BreakTableHour[r], b.BreakTableMinute[r], b.BreakTableMinutes[r]);
  return out.Save(path);
}

FileResult LoadTransferFees(const std::filesystem::path& path, TransferFeeTable& f) {
  return LoadWhole(path, f, [](SeqReader& in, TransferFeeTable& read) {
    // Columns are the outer loop here and in the save: all 41 values of one column come before the
    // next, six columns giving the 246.
    for (auto& column : read.TransferFees)
      for (float& v : column)
        if (!in.Read(v)) return false;
    return true;
  });
}

FileResult SaveTransferFees(const std::filesystem::path& path, const TransferFeeTable& f) {
  SeqWriter out;
  for (const auto& column : f.TransferFees)
    for (float v : column) out.Write(v);
  return out.Save(path);
}

}  // namespace core
