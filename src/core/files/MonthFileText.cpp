#include "core/files/MonthFileText.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/SeqFile.h"
#include "core/files/MonthFileLayout.h"
#include "platform/Cp932.h"

namespace core {
namespace {

using monthfile::kPass1Blocks;
using monthfile::kTailPasses;

// The file goes segment by segment, each over all rows: the ID and pass 1,
// the three tail passes, the clock state, the hand-edit flags.
constexpr size_t kSegments = 6;

void WriteSegment(SeqWriter& w, size_t segment, int32_t id, const RosterRecord& row) {
  switch (segment) {
    case 0:
      w.Write(id);
      for (int d = 1; d <= kRosterDays; ++d) {
        w.WriteAll(row.DayKind[d], row.RosterSpareLong1[d], row.RosterSpareLong2[d]);
        for (int b : kPass1Blocks) w.Write(row.IntBlock(b)[d]);
      }
      break;
    case 1:
    case 2:
    case 3:
      for (int d = 1; d <= kRosterDays; ++d)
        for (int b : kTailPasses[segment - 1]) w.Write(row.IntBlock(b)[d]);
      break;
    case 4:
      w.WriteAll(row.ClockInHour, row.ClockInMinute, row.ClockStateValue);
      break;
    default:
      for (int d = 1; d <= kRosterDays; ++d)
        for (int c = 0; c < 8; ++c) w.Write(static_cast<bool>(row.HandEdited[d][c]));
  }
}

// One row as last formatted: its ID and contents, its text in every segment
// one after the other, and where each segment's text ends.
struct FormattedRow {
  int32_t Id = 0;
  RosterRecord Row;
  std::string Text;
  bool Ascii = false;  // as it always is: numbers and Booleans
  std::array<size_t, kSegments> Ends{};

  std::string_view Segment(size_t s) const {
    const size_t from = s == 0 ? 0 : Ends[s - 1];
    return std::string_view(Text).substr(from, Ends[s] - from);
  }
};

void Format(FormattedRow& kept, int32_t id, const RosterRecord& row) {
  SeqWriter w;
  for (size_t s = 0; s < kSegments; ++s) {
    WriteSegment(w, s, id, row);
    kept.Ends[s] = w.Text().size();
  }
  kept.Id = id;
  kept.Row = row;
  kept.Text = w.TakeText();
  kept.Ascii = platform::StoredAsItIs(kept.Text);
}

}  // namespace

FileResult WriteMonthFileText(const std::filesystem::path& path, const int32_t* ids,
                              const RosterRecord* rows, size_t count, bool unlessSame) {
  SeqWriter head;
  head.WriteCount(count, kRosterCapacity);
  if (head.OverCapacity()) return FileResult::TooLarge;
  // A period's save writes the month before and then its own month, so the
  // text of the two months saved last is kept, each under its file's name;
  // a third month takes the place of the older. Rows are compared whole
  // (operator==, not their bytes, which hold padding).
  struct KeptMonth {
    std::filesystem::path Path;
    std::vector<FormattedRow> Rows;
  };
  thread_local std::vector<KeptMonth> months;  // the latest first
  auto same = std::find_if(months.begin(), months.end(),
                           [&](const KeptMonth& k) { return k.Path == path; });
  if (same == months.end()) {
    if (months.size() == 2) months.pop_back();
    months.insert(months.begin(), KeptMonth{path, {}});
  } else {
    std::rotate(months.begin(), same, same + 1);
  }
  std::vector<FormattedRow>& kept = months.front().Rows;
  kept.resize(count);
  for (size_t i = 0; i < count; ++i)
    if (kept[i].Text.empty() || kept[i].Id != ids[i] || !(kept[i].Row == rows[i]))
      Format(kept[i], ids[i], rows[i]);
  std::vector<SeqTextPiece> pieces;
  pieces.reserve(1 + kSegments * count);
  pieces.push_back({head.Text()});
  for (size_t s = 0; s < kSegments; ++s)
    for (size_t i = 0; i < count; ++i) pieces.push_back({kept[i].Segment(s), kept[i].Ascii});
  return unlessSame ? WriteSeqTextIfChanged(path, pieces) : WriteSeqText(path, pieces);
}

}  // namespace core
