/*
 * Collects one page per listed employee and draws the pages in that order. TimecardListPages makes
 * two passes over the period rows, by employment type and then for the rest, and joins each row
 * with the person's pay basis and confirmed record. DrawTimecardList turns those pages into
 * time-record sheets, and PrintTimecardList runs it as a print job. The pages point into the
 * SlipTexts of the state, which must stay alive and unchanged while they are used.
 */
#include "paylist/TimecardList.h"

#include <algorithm>
#include <unordered_map>

#include "pay/DayTimes.h"
#include "pay/PayInputs.h"
#include "paylist/PayListBuild.h"

namespace paylist {

std::vector<TimecardListPage> TimecardListPages(const core::DataModel& m, const PayListState& s) {
  const pay::PayRules rules = pay::RulesFromSettings(m, m.RoundingMode);
  const pay::BandOrder order = pay::SortTimeBands(rules);
  const pay::SplitOptions split = ListSplitOptions();
  std::unordered_map<int32_t, const std::string*> basisOf;
  // try_emplace keeps the first slip row of an ID, unlike the confirmed records below, where the
  // last one wins.
  for (size_t e = 0; e < s.SlipPersonIds.size() && e < s.SlipTexts.size(); ++e)
    basisOf.try_emplace(s.SlipPersonIds[e], &s.SlipTexts[e][51]);
  // With two records of one person, the later one counts.
  std::unordered_map<int32_t, const core::ConfirmedPayRecord*> confirmedOf;
  for (const core::ConfirmedPayRecord& rec : m.ConfirmedPay) confirmedOf[rec.StaffId] = &rec;

  std::vector<TimecardListPage> pages;
  const auto add = [&](int row, int32_t si, bool grouped) {
    TimecardListPage& page = pages.emplace_back();
    page.Row = row;
    page.StaffIndex = si;
    page.Grouped = grouped;
    const int32_t id = m.Staff[static_cast<size_t>(si)].StaffId;
    if (const auto b = basisOf.find(id); b != basisOf.end()) page.PayBasis = b->second;
    const core::ConfirmedPayRecord* rec = nullptr;
    if (const auto c = confirmedOf.find(id); c != confirmedOf.end()) rec = c->second;
    const core::RosterRecord& data = m.PeriodData[static_cast<size_t>(row)];
    const auto punchesOf = [&](int j) {
      pay::Punches p{};
      // A confirmed record replaces the row's clock values for the whole month; the two sources
      // are not mixed day by day.
      for (int k = 0; k < 8; ++k) p[k] = rec ? rec->DayClockValues[k][j] : data.CardTime(k)[j];
      return p;
    };
    page.Days = timecard::TimeRecordDays(m, punchesOf, order, rules, split);
  };

  // The row count is held to the length of both vectors, because the loops below index them by
  // row.
  const int rows = std::min<int>({m.PeriodRowCount, static_cast<int>(m.PeriodIds.size()),
                                  static_cast<int>(m.PeriodData.size())});
  // Rows placed by the type pass are marked, so a type ID listed twice does not repeat them and
  // the second pass takes just those left over.
  std::vector<bool> marked(static_cast<size_t>(std::max(rows, 0)), false);
  for (const core::EmploymentType& type : m.EmploymentTypes) {
    for (int r = 0; r < rows; ++r) {
      const int32_t si = StaffIndexOf(s, m.PeriodIds[r]);
      if (marked[r] || si < 0 || m.Staff[static_cast<size_t>(si)].EmpTypeId() != type.EmpTypeId)
        continue;
      marked[r] = true;
      add(r, si, true);
    }
  }
  for (int r = 0; r < rows; ++r) {
    const int32_t si = StaffIndexOf(s, m.PeriodIds[r]);
    if (!marked[r] && si >= 0) add(r, si, false);
  }
  return pages;
}

bool DrawTimecardList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s) {
  job.Scale(0, 0, 900, 2000);
  const std::vector<TimecardListPage> pages = TimecardListPages(m, s);
  bool started = false;
  for (const TimecardListPage& page : pages) {
    const core::StaffRecord& st = m.Staff[static_cast<size_t>(page.StaffIndex)];
    timecard::TimeRecordLayout layout;
    layout.NameText = st.StaffTexts[core::staff_text::kEmployeeNumber] + " " + st.StaffName;
    if (page.PayBasis) layout.NameText += "  " + *page.PayBasis;
    layout.Weekdays = page.Grouped;
    layout.Overtime = true;
    // The break comes before every page but the first, so no blank sheet opens or ends the job.
    if (started) job.NewPage();
    started = true;
    timecard::DrawTimeRecordPage(job, m, layout, page.Days);
  }
  return started;
}

platform::PrintOutcome PrintTimecardList(const core::DataModel& m, const PayListState& s) {
  return platform::RunPrintIfAny(platform::PrintFrame{}, [&](platform::PrintJob& job) {
    return DrawTimecardList(job, m, s);
  });
}

}  // namespace paylist
