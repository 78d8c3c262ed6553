#pragma once
// Files of records written in passes: a count, then all records' first group
// of fields, then all records' second group, and so on. The count and the
// first pass are the strict head; the later passes are the tolerant tail, so
// a file of an earlier version that ends after any pass still loads, while
// one that ends inside a pass is TailDamaged.
//
// A file describes its passes once, as a visitor `visit(pass, record, f)`
// that hands each field of the pass to `f` in file order and returns false
// as soon as `f` does; the reader and the writer walk the same visitor, so
// their orders cannot drift apart. A number field goes with its bound,
// `f(value, bound)`: the reader refuses a figure outside it as damage and the
// writer writes no file holding one (TooLarge).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/SeqFile.h"
#include "core/files/TailGroups.h"

namespace core {

// The file holds at most `most` records: a count above it, or above what the
// rest of the file can hold, is damage refused before a record is read.
template <typename Rec, typename Visit>
FileResult LoadInPasses(const std::filesystem::path& path, int passes, int32_t most,
                        const Visit& visit, std::vector<Rec>& records) {
  records.clear();
  SeqReader r;
  const FileResult opened = r.Open(path);
  if (opened != FileResult::Ok) return opened;

  int32_t count = 0;
  if (!r.ReadCount(count, most, 1)) return FileResult::Damaged;
  auto read = [&r](auto& v, auto... bound) { return r.Read(v, bound...); };
  std::vector<Rec> loaded;
  loaded.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Rec rec;
    if (!visit(1, rec, read)) return FileResult::Damaged;
    loaded.push_back(std::move(rec));
  }
  TailGroups tail(r);
  for (int pass = 2; pass <= passes; ++pass)
    tail.Group([&] {
      for (Rec& rec : loaded)
        if (!visit(pass, rec, read)) return false;
      return true;
    });
  records = std::move(loaded);
  return tail.Result();
}

// Writes what LoadInPasses takes back whole, or nothing: more than `most`
// records, a record the visitor refuses (a list inside it above its own
// capacity, which the reader would refuse too) or a figure outside its
// field's bound is TooLarge.
template <typename Rec, typename Visit>
FileResult SaveInPasses(const std::filesystem::path& path, int passes, int32_t most,
                        const Visit& visit, const std::vector<Rec>& records) {
  SeqWriter w;
  auto write = [&w](const auto& v, auto... bound) {
    w.Write(v, bound...);
    return true;
  };
  w.WriteCount(records.size(), most);
  if (w.OverCapacity()) return FileResult::TooLarge;
  for (int pass = 1; pass <= passes; ++pass)
    for (const Rec& rec : records)
      if (!visit(pass, rec, write)) return FileResult::TooLarge;
  return w.Save(path);
}

}  // namespace core
