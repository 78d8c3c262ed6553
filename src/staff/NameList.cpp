/*
 * Turns employee records into rows of text, orders records by a numeric key, and writes the rows
 * as CSV or as a ruled table on a print job. CSV and print take finished text and do not look at
 * the records. For printing, a Layout is fixed from the chosen columns; CellLines then serves both
 * to count the lines a row needs, when it gets no job, and to print them. Both uses have to follow
 * the same path, or the rows would not fit the room counted for them.
 */
#include "staff/NameList.h"

#include <algorithm>
#include <numeric>

#include "core/Runtime.h"
#include "platform/CsvLines.h"
#include "platform/Text.h"
#include "platform/ui/RuledTable.h"
#include "staff/StaffProcs.h"

namespace staff {
namespace {

namespace st = core::staff_text;

// The last index of `name` among the names `nameOf` gives for 0..count-1; -1 when absent.
template <typename List, typename F>
int LastIndexOf(const List& list, const std::string& name, F nameOf) {
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (nameOf(list[i]) == name) found = static_cast<int>(i);
  return found;
}

}  // namespace

const NameListRow& NameListHeadings() {
  static const NameListRow kHeadings = {"名前", "社員番号", "従業形態", "電話番号", "携帯電話",
                                        "住所", "誕生日",   "給料",     "振込先",   ""};
  return kHeadings;
}

std::string NameListTitle(const core::DataModel& m) {
  const bool valid = m.CurDept >= 0 && m.CurDept < static_cast<int32_t>(m.DeptNames.size());
  return (valid ? m.DeptNames[m.CurDept] : std::string()) + "の名簿一覧";
}

NameListRow NameListCells(const core::DataModel& m, const core::StaffRecord& r, const Ymd& today) {
  NameListRow row;
  row[0] = r.StaffName;
  row[1] = r.StaffTexts[st::kEmployeeNumber];
  for (const auto& t : m.EmploymentTypes) {
    if (t.EmpTypeId == r.EmpTypeId()) {
      row[2] = t.EmpTypeName;
      break;
    }
  }
  row[3] = r.StaffTexts[st::kTel];
  row[4] = r.StaffTexts[st::kMobile];
  row[5] = r.HomePrefecture + r.HomeCity + r.HomeTown + r.StaffTexts[st::kHomeAddressRest];
  const int b = core::staff_date::kBirth;
  row[6] = std::string(r.BirthEra() != 0 ? "平成" : "昭和") + core::NumText(r.StaffDateYear[b]) +
           "年" + core::NumText(r.StaffDateMonth[b]) + "月" + core::NumText(r.StaffDateDay[b]) +
           "日";
  // Any pay type other than 0 and 1 is shown as a daily wage. Monthly and daily pay appear as
  // typed, while the hourly wage is the one in force today.
  if (r.PayType() == 1)
    row[7] = "月給" + r.StaffTexts[st::kMonthlySalary] + "円";
  else if (r.PayType() == 0)
    row[7] = "時給" + NumTextSingle(WageInForce(r, today)) + "円";
  else
    row[7] = "日給" + r.StaffTexts[st::kDailyWage] + "円";
  row[8] = r.PayeeBankName + r.PayeeBranchName + r.PayeeAccountKind + " " +
           r.StaffTexts[st::kAccountNumber] + " " + r.StaffTexts[st::kAccountHolder];
  return row;
}

double EmployeeNumberKey(const core::StaffRecord& r) {
  return core::Val(r.StaffTexts[st::kEmployeeNumber]);
}

double AddressKey(const core::AddressLists& lists, const core::StaffRecord& r) {
  // A level that is not learned adds nothing, and the levels below it are
  // not looked up: their lists belong to a name the lists do not hold.
  const int p =
      LastIndexOf(lists.Prefectures, r.HomePrefecture,
                  [](const core::PrefEntry& e) -> const std::string& { return e.PrefName; });
  if (p < 0) return 0;
  const auto& cities = lists.Prefectures[p].Cities;
  const int c = LastIndexOf(cities, r.HomeCity, [](const core::CityEntry& e) -> const std::string& {
    return e.CityName;
  });
  if (c < 0) return static_cast<float>(p * 10000);
  const int t =
      LastIndexOf(cities[c].Towns, r.HomeTown,
                  [](const core::TownEntry& e) -> const std::string& { return e.TownName; });
  // The key is made of positions in the learned lists, so the order is that of the lists and not
  // of the names: prefecture 12, city 3, town 45 give 120345. City and town have two digits each,
  // which keeps the levels apart while their positions are below 100. A town not found counts as
  // position 0.
  return static_cast<float>(p * 10000 + c * 100 + std::max(t, 0));
}

std::vector<core::StaffRecord> SortNameList(const core::DataModel& m,
                                            const std::vector<core::StaffRecord>& staff,
                                            NameListSort sort) {
  // One key for each record, at the same position as in staff. A new kind of sort has to push
  // exactly one too, or the comparison below reads the wrong key or past the end.
  std::vector<double> keys;
  keys.reserve(staff.size());
  for (const auto& r : staff) {
    switch (sort) {
      case NameListSort::EmployeeNumber:
        keys.push_back(EmployeeNumberKey(r));
        break;
      case NameListSort::Reading:
        keys.push_back(ReadingKey(r.StaffTexts[st::kFurigana]));
        break;
      case NameListSort::Address:
        keys.push_back(AddressKey(m, r));
        break;
    }
  }
  std::vector<size_t> order(staff.size());
  std::iota(order.begin(), order.end(), 0);
  // Positions are sorted instead of the records, so each record is copied only once, below. The
  // sort is stable: records with equal keys keep the order of staff.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<core::StaffRecord> sorted;
  sorted.reserve(staff.size());
  for (size_t i : order) sorted.push_back(staff[i]);
  return sorted;
}

std::string NameListCsv(const std::string& title, const std::vector<NameListRow>& rows) {
  platform::CsvLines csv;
  csv.Line(title).Line("名前,社員番号,従業形態,電話番号,携帯番号,住所,誕生日,給料");
  for (const auto& row : rows) csv.Joined(std::vector<std::string>(row.begin(), row.begin() + 8));
  return csv.Text();
}

const std::array<PrintColumn, kPrintColumns>& NameListPrintColumns() {
  static const std::array<PrintColumn, kPrintColumns> kColumns = {{
      {"名前", 150},
      {"社員番号", 50},
      {"従業形態", 150},
      {"電話番号", 100},
      {"携帯電話", 100},
      {"住所", 300},
      {"誕生日", 100},
      {"給料設定", 100},
      {"振込先", 300},
  }};
  return kColumns;
}

namespace {

// One print job's fixed values.
struct Layout {
  std::vector<int> columns;  // the chosen columns, left to right
  std::vector<float> x;      // X(i) of each chosen column
  float total = 0;           // T
  double fontSize = 9;
  // perLine characters at pitch thousandths of the width span 80 * 12 = 960 of 1000, or 95 * 10 =
  // 950 in the smaller type, which leaves some room in each column.
  double perLine = 80;  // C
  double pitch = 12;    // P
};

int LineOf(int line) {
  return 150 + 50 * line;
}

// Lays out (and with `job` prints) the text of one cell starting at line
// `start`; returns the extra lines it needs.
int CellLines(const Layout& lay, size_t col, const std::string& text, int start,
              platform::PrintJob* job) {
  const int i = lay.columns[col];
  // The column's share of the characters, rounded down. With name, telephone and address chosen
  // the total is 550, so the name (150) gets 80 / 550 * 150 = 21.8, cut to 21, the telephone (100)
  // 14 and the address (300) 43.
  const int m = static_cast<int>(lay.perLine / lay.total * NameListPrintColumns()[i].width);
  int j = -1;
  int k = 0;
  for (const std::string_view c : platform::SplitChars(text)) {
    ++j;
    // The character that reaches position m opens the next line at position 0. If it is a break, j
    // is 0 below and no second line is added.
    if (j == m) {
      j = 0;
      ++k;
    }
    if (c == "\r" || c == "\n" || c == "∨" || c == "∧") {
      if (j > 1) {
        j = 0;
        ++k;
      } else if (j == 1) {
        j = 0;
      }
      continue;
    }
    if (job) {
      job->PrintTextAt(20 + lay.x[col] + j * lay.pitch / 1000 * lay.total, LineOf(start + k),
                       QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
    }
  }
  return k;
}

void PageHead(platform::PrintJob& job, const Layout& lay, const std::string& title) {
  job.SetFontSize(12);
  job.PrintTextAt(80, 40, QString::fromStdString(title));
  job.SetFontSize(lay.fontSize);
  for (size_t c = 0; c < lay.columns.size(); ++c) {
    // A heading ends before the rule of the next column (the frame after
    // the last one).
    const double rule = c + 1 < lay.columns.size() ? 15 + lay.x[c + 1] : lay.total;
    platform::PrintFitted(job, 20 + lay.x[c], 100,
                          QString::fromUtf8(NameListPrintColumns()[lay.columns[c]].caption), rule);
  }
  job.SetDrawWidth(1);
}

void PageRules(platform::PrintJob& job, const Layout& lay, int lastLine) {
  const double yb = LineOf(lastLine) + 45;
  job.SetDrawWidth(4);
  job.Line(15, 95, lay.total, 95);
  job.Line(15, 145, lay.total, 145);
  job.Line(15, yb, lay.total, yb);
  job.Line(15, 95, 15, yb);
  job.Line(lay.total, 95, lay.total, yb);
  job.SetDrawWidth(1);
  for (float x : lay.x) job.Line(15 + x, 95, 15 + x, yb);
}

}  // namespace

bool PrintNameList(platform::PrintJob& job, const std::string& title,
                   const std::vector<NameListRow>& rows, const std::array<int16_t, 13>& chosen) {
  Layout lay;
  for (int i = 0; i < kPrintColumns; ++i) {
    if (chosen[i] != 1) continue;
    lay.columns.push_back(i);
    // The column starts where the ones before it end: for widths 150, 100 and 300 x is 0, 150 and
    // 250, and total ends at 550.
    lay.x.push_back(lay.total);
    lay.total += static_cast<float>(NameListPrintColumns()[i].width);
  }
  // With no column chosen this leaves before the job is touched; total is also a divisor in
  // CellLines.
  if (lay.total == 0) return false;
  if (lay.columns.size() >= 8) {
    lay.fontSize = 8;
    lay.perLine = 95;
    lay.pitch = 10;
  }
  // The page is one percent wider than the table, so the right border at total stays inside it.
  job.Scale(0, 0, lay.total * 1.01, 2000);
  job.SetFontSize(lay.fontSize);
  // Every character takes one position of the pitch, a full-width one as
  // much as a half-width one: two half-width units.
  job.FitFace(lay.pitch / 1000 * lay.total / 2, lay.fontSize);
  // Lines 0 to 35 of a page; a row takes as many lines as its tallest cell.
  const auto cellLines = [&](int r, int start, platform::PrintJob* on) {
    int extra = 0;
    for (size_t c = 0; c < lay.columns.size(); ++c)
      extra = std::max(extra, CellLines(lay, c, rows[r][lay.columns[c]], start, on));
    return extra;
  };
  platform::RuledTable table;
  table.slotsPerPage = 36;
  // Counts without printing. The number of lines does not depend on the start line, so 0 serves
  // here.
  table.rowSlots = [&](int r) { return 1 + cellLines(r, 0, nullptr); };
  table.heading = [&](int, int) { PageHead(job, lay, title); };
  table.row = [&](int r, int start) {
    const int extra = cellLines(r, start, &job);
    job.Line(15, LineOf(start + extra) + 45, lay.total, LineOf(start + extra) + 45);
  };
  table.frame = [&](int lastLine) { PageRules(job, lay, lastLine); };
  platform::PrintRuledTable(job, table, static_cast<int>(rows.size()));
  return true;
}

}  // namespace staff
