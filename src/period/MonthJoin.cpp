/*
 * Writes a month file back when its read had joined rows, and words the notice about it for the
 * user. ReadMonthForUse loads the month, then goes through the WriteBackJoined overload that also
 * refreshes what was seen of the file; the other overload decides and writes. The outcome travels
 * as JoinedMonth values, which AddJoined merges across reads and JoinedRowsText turns into one
 * text.
 */
#include "period/MonthJoin.h"

#include <algorithm>

#include "core/FileTexts.h"
#include "platform/FileSystem.h"

namespace period {

JoinedMonth WriteBackJoined(const std::filesystem::path& path, int32_t year, int32_t month,
                            core::FileResult read, const std::vector<core::RowJoin>& joined,
                            const core::MonthState& m) {
  JoinedMonth out;
  out.Year = year;
  out.Month = month;
  out.File = path.filename().string();
  // Joined stays empty here even when a damaged read did join rows, so callers take it as nothing
  // to report.
  if (joined.empty() || read != core::FileResult::Ok) return out;
  out.Joined = joined;
  out.Written = core::SaveMonthData(path, m);
  if (out.Written != core::FileResult::Ok) out.WriteBlocker = core::WriteBlockerText();
  return out;
}

JoinedMonth WriteBackJoined(const std::filesystem::path& path, int32_t year, int32_t month,
                            core::FileResult read, const core::MonthState& m,
                            core::MonthFileSeen& seen) {
  JoinedMonth joined = WriteBackJoined(path, year, month, read, seen.Joined, m);
  // Written starts as Ok, so it alone does not prove a write; a filled Joined shows that one was
  // tried.
  if (!joined.Joined.empty() && joined.Written == core::FileResult::Ok) {
    // The file now holds exactly what the writer wrote of the rows read.
    seen.Identity = platform::IdentityOf(path);
    seen.AsWritten = true;
  }
  return joined;
}

core::FileResult ReadMonthForUse(const std::filesystem::path& path, int32_t year, int32_t month,
                                 core::MonthState& m, JoinedMonth& joined,
                                 core::MonthFileSeen* seen) {
  core::MonthFileSeen read;
  const core::FileResult r = core::LoadMonthData(path, m, read);
  // A failed write-back shows only in `joined`; the returned result is that of the read.
  joined = WriteBackJoined(path, year, month, r, m, read);
  // Moved out only now, since the write-back may have changed the identity in `read`.
  if (seen) *seen = std::move(read);
  return r;
}

void AddJoined(std::vector<JoinedMonth>& into, const std::vector<JoinedMonth>& more) {
  for (const JoinedMonth& j : more) {
    // The file name is part of the match, so one month read under two names keeps two entries.
    auto same = std::find_if(into.begin(), into.end(), [&](const JoinedMonth& k) {
      return k.Year == j.Year && k.Month == j.Month && k.File == j.File;
    });
    if (same == into.end()) into.push_back(j);
    else *same = j;
  }
}

namespace {

std::string NameOf(const std::vector<core::StaffRecord>& staff, int32_t id) {
  for (const core::StaffRecord& s : staff)
    if (s.StaffId == id) return s.StaffName;
  return "ID " + std::to_string(id);
}

}  // namespace

std::string JoinedRowsText(const std::vector<core::StaffRecord>& staff,
                           const std::vector<JoinedMonth>& months) {
  std::string text;
  for (const JoinedMonth& j : months) {
    if (j.Joined.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += std::to_string(j.Year) + "年" + std::to_string(j.Month) +
            "月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。";
    for (const core::RowJoin& r : j.Joined) {
      text += "\n" + NameOf(staff, r.Id);
      if (r.ConflictDays.empty()) continue;
      std::string days;
      // With month 6, conflict days 3 and 4 give "6月3日、6月4日".
      for (const int d : r.ConflictDays)
        days +=
            (days.empty() ? "" : "、") + std::to_string(j.Month) + "月" + std::to_string(d) + "日";
      text += "（" + days + "は行ごとに内容が違ったため、後の行の内容にしました）";
    }
    if (j.Written == core::FileResult::Ok) continue;
    text += "\nファイル（" + j.File + "）に書き込めなかったため、ファイルは元のままです。" + j.WriteBlocker;
  }
  return text;
}

}  // namespace period
