#pragma once
// The shapes the settings-file readers and writers share.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/FileResult.h"
#include "core/SeqFile.h"

namespace core::settings_io {

// A file whose values are all required: `read` fills a fresh record, which
// replaces `data` only when the whole of it was read, so a damaged file
// changes nothing.
template <typename T, typename ReadFn>
FileResult LoadWhole(const std::filesystem::path& path, T& data, ReadFn read) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  T fresh{};
  if (!read(in, fresh)) return FileResult::Damaged;
  data = std::move(fresh);
  return FileResult::Ok;
}

// Writes the values in order, one a line, replacing the file.
template <typename... T>
FileResult SaveValues(const std::filesystem::path& path, const T&... values) {
  SeqWriter out;
  out.WriteAll(values...);
  return out.Save(path);
}

// A count written ahead of a list, then the list's items of `valuesEach`
// values at least; a count that is negative, above the list's capacity
// `most` or beyond what the rest of the file holds cannot be one. Items are
// appended as they are read, never reserved by the count.
template <typename Item, typename ReadItem>
bool ReadCountedList(SeqReader& in, std::vector<Item>& items, int32_t most, int64_t valuesEach,
                     ReadItem readItem) {
  int32_t count = 0;
  if (!in.ReadCount(count, most, valuesEach)) return false;
  for (int32_t i = 0; i < count; ++i) {
    Item item{};
    if (!readItem(item)) return false;
    items.push_back(std::move(item));
  }
  return true;
}

}  // namespace core::settings_io
