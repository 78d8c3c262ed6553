/*
 * Draws employee records onto print pages at fixed coordinates. PrintSheetDocument sets the page
 * scale and the type, builds the ID lookup once and calls PrintEmployeeSheet for one row or for
 * each row of Staff. Each sheet draws its frame from a shared list of rules, then the personal
 * block, the commuting and wage block and the pay block. Text and rules are placed by separate
 * numbers, so moving a row means changing both. Font size and boldness live in the print job and
 * carry over from block to block, so the order of the blocks matters.
 */
#include "staff/EmployeeSheet.h"

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RuledTable.h"
#include "staff/StaffProcs.h"

namespace staff {
namespace {

using core::staff_text::kAccountHolder;
using core::staff_text::kAccountNumber;
using core::staff_text::kCommuteHours;
using core::staff_text::kCommuteMinutes;
using core::staff_text::kCommuteRoute;
using core::staff_text::kDailyWage;
using core::staff_text::kEmergencyAddressRest;
using core::staff_text::kEmergencyNote;
using core::staff_text::kEmergencyTel;
using core::staff_text::kEmployeeNumber;
using core::staff_text::kHomeAddressRest;
using core::staff_text::kMobile;
using core::staff_text::kMonthlySalary;
using core::staff_text::kNearestStation;
using core::staff_text::kTel;

constexpr double kTitlePoints = 12;
constexpr double kTextPoints = 9;

// Sets the position and prints one item there.
void At(platform::PrintJob& job, double x, double y, std::string_view utf8) {
  job.PrintTextAt(x, y, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Characters first .. first + count - 1 (1-based) of a text, counted in
// characters, not bytes; past the end gives what there is.
std::string Chars(std::string_view utf8, size_t first, size_t count) {
  const QList<uint> all =
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
  // first must be at least 1. For a text of 30 characters, first 24 and count 23 give from 23 and
  // n = min(23, 7) = 7, the last seven characters.
  const size_t from = first - 1;
  if (from >= static_cast<size_t>(all.size())) return {};
  const size_t n = std::min(count, static_cast<size_t>(all.size()) - from);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.data()) + from,
                           static_cast<qsizetype>(n))
      .toStdString();
}

// An amount typed as text: nothing when empty, else its leading number in
// the money format.
std::string MoneyText(std::string_view text) {
  return text.empty() ? std::string() : core::FormatYen(core::Val(text));
}

// Position by ID; a later entry with the same ID replaces an earlier one.
template <typename T>
std::unordered_map<int32_t, int32_t> LastIndexById(const std::vector<T>& table,
                                                   int32_t T::*idField) {
  // Positions are kept, not pointers, so the index holds only while the table keeps its order and
  // length; after a change to the table it has to be built again.
  std::unordered_map<int32_t, int32_t> index;
  index.reserve(table.size());
  for (size_t k = 0; k < table.size(); ++k) index[table[k].*idField] = static_cast<int32_t>(k);
  return index;
}

// The entry of `table` that `index` names for `id`, or nullptr.
template <typename T>
const T* ById(const std::vector<T>& table, const std::unordered_map<int32_t, int32_t>& index,
              int32_t id) {
  const auto it = index.find(id);
  // The position is used without a range check, so index must come from this same table in its
  // present state. An ID that is not in it gives nullptr, which the caller has to handle.
  return it == index.end() ? nullptr : &table[static_cast<size_t>(it->second)];
}

std::string DateText(int32_t y, int32_t m, int32_t d) {
  return core::NumText(y) + "年" + core::NumText(m) + "月" + core::NumText(d) + "日";
}

// --- the frame ---

enum class Rule { Thick, Thin, Dashed };

struct RuleLine {
  double x1, y1, x2, y2;
  Rule kind;
};

constexpr double kFrameLeft = 70;
constexpr double kFrameRight = 950;
constexpr double kFrameTop = 92;
// The last row rule lies at 92 + 50 * 33 = 1742. The 210 units left down to 1952 hold the four
// remark rows, which start at y 1750, 1800, 1850 and 1900.
constexpr double kFrameBottom = 1952;
constexpr double kRowHeight = 50;

// The rule at each row boundary r = 0 .. 33 (y 92 + 50 r): its extent and kind.
struct RowRule {
  double x1, x2;
  Rule kind;
};
// Rules 2 to 7 stop at x 680 so that they do not cross the photograph's column. Rules 4 and 5
// start at 190, which joins the label cells of the three address rows into one, and rule 9 starts
// at 290 to do the same for the two emergency address rows.
constexpr RowRule kRowRules[34] = {
    {70, 950, Rule::Thick},   {70, 950, Rule::Thick},   {70, 680, Rule::Thin},
    {70, 680, Rule::Thin},    {190, 680, Rule::Dashed}, {190, 680, Rule::Dashed},
    {70, 680, Rule::Thin},    {70, 680, Rule::Thin},    {70, 950, Rule::Thick},
    {290, 950, Rule::Dashed}, {70, 950, Rule::Thin},    {70, 950, Rule::Thin},
    {70, 950, Rule::Thick},   {70, 950, Rule::Thin},    {70, 950, Rule::Thin},
    {70, 950, Rule::Thick},   {70, 950, Rule::Thin},    {70, 950, Rule::Thin},
    {70, 950, Rule::Thick},   {70, 950, Rule::Dashed},  {70, 950, Rule::Thin},
    {70, 950, Rule::Dashed},  {70, 950, Rule::Dashed},  {70, 950, Rule::Thin},
    {70, 950, Rule::Dashed},  {70, 950, Rule::Dashed},  {70, 950, Rule::Thin},
    {70, 950, Rule::Dashed},  {70, 950, Rule::Dashed},  {70, 950, Rule::Thick},
    {70, 950, Rule::Thick},   {70, 950, Rule::Thin},    {70, 950, Rule::Thick},
    {70, 950, Rule::Dashed}};

// Every line of the sheet: the row rules, the bottom border, then the
// column rules.
std::vector<RuleLine> SheetRules() {
  std::vector<RuleLine> lines;
  for (int r = 0; r < 34; ++r) {
    const double y = kFrameTop + kRowHeight * r;
    lines.push_back({kRowRules[r].x1, y, kRowRules[r].x2, y, kRowRules[r].kind});
  }
  lines.push_back({kFrameLeft, kFrameBottom, kFrameRight, kFrameBottom, Rule::Thick});
  const auto column = [&](double x, double y1, double y2, Rule kind) {
    lines.push_back({x, y1, x, y2, kind});
  };
  column(kFrameLeft, kFrameTop, kFrameBottom, Rule::Thick);
  column(kFrameRight, kFrameTop, kFrameBottom, Rule::Thick);
  // The name row's label ends at 180, the rows below at 190.
  for (double x : {180, 390, 540, 850}) column(x, 92, 142, Rule::Thin);
  column(680, 92, 492, Rule::Thin);
  column(190, 142, 492, Rule::Thin);
  column(390, 392, 442, Rule::Thin);
  column(490, 392, 442, Rule::Thin);
  column(280, 492, 692, Rule::Thin);
  column(190, 692, 842, Rule::Thin);
  column(390, 692, 742, Rule::Thin);
  column(590, 692, 742, Rule::Thin);
  for (int i = 1; i <= 6; ++i) column(70 + 125 * i, 892, 992, Rule::Thin);
  // Each top is the rule 42 units below a group's headingY in PrintSheetPayBlock. A group covers
  // two rows, names and amounts, and rules at x 290, 510 and 730 make its four columns.
  for (double top : {1142, 1292, 1442})
    for (int i = 1; i <= 3; ++i) column(70 + 220 * i, top, top + 100, Rule::Dashed);
  column(390, 1542, 1592, Rule::Thin);
  column(490, 1542, 1592, Rule::Thin);
  column(390, 1592, 1642, Rule::Thin);
  column(290, 1642, 1692, Rule::Thin);
  return lines;
}

const std::vector<RuleLine>& Rules() {
  static const std::vector<RuleLine> rules = SheetRules();
  return rules;
}

// --- the commuting, pattern and wage block ---

constexpr const char* kCommuteMeans[4] = {"車", "電車・バス等", "送迎", "その他"};
constexpr const char* kWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

// A weekly pattern entry: the name of the shift kind with that ID, else
// "出勤不可" for 9999, else nothing (not set, or a kind since deleted).
std::string PatternText(const core::DataModel& model, const SheetIndex& index, int16_t entry) {
  if (const auto* kind = ById(model.ShiftKinds, index.KindIdToIndex, entry))
    return kind->ShiftKindName;
  return entry == PatternUnavailable ? "出勤不可" : "";
}

// --- the pay block ---

struct AmountGroup {
  const char* heading;
  double headingY;
  int firstItem;  // the department's item name of column 0 (-1: "交通費")
};

}  // namespace

SheetIndex SheetIndexOf(const core::DataModel& model) {
  return {LastIndexById(model.ShiftKinds, &core::ShiftKind::ShiftKindId),
          LastIndexById(model.EmploymentTypes, &core::EmploymentType::EmpTypeId)};
}

void PrintSheetDocument(platform::PrintJob& job, const core::DataModel& model, SheetChoice choice,
                        const Ymd& today) {
  job.SetDrawMode(platform::DrawMode::Blackness);
  job.SetFontBold(true);
  // The scale has to be set before anything is drawn, since all positions on the sheet are given
  // in its units. PrintEmployeeSheet does not set it, so a caller that uses it directly must.
  job.Scale(0, 0, 1000, 2000);
  const SheetIndex index = SheetIndexOf(model);
  if (choice == SheetChoice::Shown) {
    PrintEmployeeSheet(job, model, model.StaffEditIndex, today, index);
    return;
  }
  const int32_t count = model.StaffCount();
  for (int32_t p = 0; p < count; ++p) {
    PrintEmployeeSheet(job, model, p, today, index);
    job.NewPage();
  }
}

void PrintEmployeeSheet(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                        const Ymd& today) {
  PrintEmployeeSheet(job, model, p, today, SheetIndexOf(model));
}

void PrintEmployeeSheet(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                        const Ymd& today, const SheetIndex& index) {
  // The three blocks index Staff with p unchecked, so this test has to come before them. A row
  // outside the table, such as -1, draws not even the frame.
  if (p < 0 || p >= model.StaffCount()) return;
  DrawSheetFrame(job);
  // The previous sheet ended with bold off.
  job.SetFontBold(true);
  // The order matters: the personal block sets the 9 point size that the next two rely on, and the
  // pay block goes last because it turns bold off, which the commuting block does not turn back
  // on.
  PrintSheetPersonalData(job, model, p, index);
  PrintSheetCommutePatternWage(job, model, p, today, index);
  PrintSheetPayBlock(job, model, p);
}

void DrawSheetFrame(platform::PrintJob& job) {
  struct Pass {
    Rule kind;
    int width;
    platform::DrawStyle style;
  };
  for (const Pass pass : {Pass{Rule::Thick, 4, platform::DrawStyle::Solid},
                          Pass{Rule::Thin, 1, platform::DrawStyle::Solid},
                          Pass{Rule::Dashed, 1, platform::DrawStyle::Dash}}) {
    job.SetDrawWidth(pass.width);
    job.SetDrawStyle(pass.style);
    for (const RuleLine& l : Rules())
      if (l.kind == pass.kind) job.Line(l.x1, l.y1, l.x2, l.y2);
  }
  job.SetDrawStyle(platform::DrawStyle::Solid);
}

void PrintSheetPersonalData(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                            const SheetIndex& index) {
  const core::StaffRecord& r = model.Staff[static_cast<size_t>(p)];
  const auto& t = r.StaffTexts;
  const bool deptKnown =
      model.CurDept >= 0 && model.CurDept < static_cast<int32_t>(model.DeptNames.size());
  const std::string dept = deptKnown ? model.DeptNames[static_cast<size_t>(model.CurDept)] : "";

  job.SetFontSize(kTitlePoints);
  At(job, 80, 40, dept + r.StaffName + "さんのデータ");
  job.SetFontSize(kTextPoints);

  At(job, 80, 100, "氏名");
  // A long name ends before the rule of the next cell.
  platform::PrintFitted(job, 190, 100, QString::fromStdString(r.StaffName), 390);
  At(job, 400, 100, "従業携帯");
  if (const auto* type = ById(model.EmploymentTypes, index.EmpTypeIdToIndex, r.EmpTypeId()))
    At(job, 550, 100, type->EmpTypeName);
  At(job, 700, 100, "社員番号");
  At(job, 870, 100, t[kEmployeeNumber]);

  // A photo that is missing or no picture leaves the box empty, as the
  // employee screen shows it; the path is kept.
  job.CurrentX = 700;
  job.CurrentY = 160;
  // The picture fills x 700 to 930 and y 160 to 420, inside the column from 680 to 950 that the
  // row rules leave open between y 142 and 492.
  if (!r.PhotoPath.empty()) {
    if (const auto picture = platform::LoadPicture(QString::fromStdString(r.PhotoPath)))
      job.PaintPicture(*picture, 700, 160, 230, 260);
  }

  const std::string era = r.BirthEra() == 0 ? "昭和" : "平成";
  const int b = core::staff_date::kBirth;
  const int j = core::staff_date::kJoined;
  At(job, 80, 150, "生年月日");
  At(job, 200, 150,
     era + DateText(r.StaffDateYear[b], r.StaffDateMonth[b], r.StaffDateDay[b]) + "生まれ");
  At(job, 200, 200, DateText(r.StaffDateYear[j], r.StaffDateMonth[j], r.StaffDateDay[j]) + "入社");
  At(job, 600, 150, r.Gender() != 0 ? "女性" : "男性");
  At(job, 80, 300, "住所");
  At(job, 80, 400, "電話番号");
  At(job, 400, 400, "携帯電話");
  At(job, 80, 600, "緊急連絡先電話番号");
  At(job, 80, 650, "緊急連絡先メモ");
  At(job, 80, 500, "緊急連絡先住所");
  At(job, 200, 250, r.HomePrefecture + r.HomeCity + r.HomeTown);
  // The rest of the address is cut by characters: 1 to 23 go on this row and 24 to 46 on the next,
  // so a rest of 30 puts 7 on the second row. From the 47th on nothing is printed.
  At(job, 200, 300, Chars(t[kHomeAddressRest], 1, 23));
  At(job, 200, 350, Chars(t[kHomeAddressRest], 24, 23));
  At(job, 200, 400, t[kTel]);
  At(job, 500, 400, t[kMobile]);
  At(job, 290, 600, t[kEmergencyTel]);
  At(job, 290, 650, Chars(t[kEmergencyNote], 1, 27));
  At(job, 290, 500, r.EmergencyPrefecture + r.EmergencyCity + r.EmergencyTown);
  At(job, 290, 550, Chars(t[kEmergencyAddressRest], 1, 50));
}

void PrintSheetCommutePatternWage(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                                  const Ymd& today, const SheetIndex& index) {
  const core::StaffRecord& r = model.Staff[static_cast<size_t>(p)];
  const auto& t = r.StaffTexts;
  At(job, 100, 700, "通勤形態");
  const int32_t means = r.CommuteKind();
  At(job, 200, 700, means >= 0 && means < 4 ? kCommuteMeans[means] : "");
  At(job, 400, 700, "通勤時間");
  At(job, 600, 700, t[kCommuteHours] + "時間" + t[kCommuteMinutes] + "分");
  At(job, 100, 750, "最寄駅");
  At(job, 200, 750, t[kNearestStation]);
  At(job, 100, 800, "通勤経路");
  At(job, 200, 800, t[kCommuteRoute]);
  At(job, 400, 850, "基本出勤パターン");
  for (int i = 0; i < 7; ++i) At(job, 120 + 125 * i, 900, kWeekdayNames[i]);
  for (int i = 0; i < 7; ++i)
    At(job, 80 + 125 * i, 950, PatternText(model, index, r.WeeklyPattern[i]));
  At(job, 400, 1000, "給料設定");
  // The hourly wage is looked up for today, while monthly and daily pay are the typed texts in
  // money format. Other pay types print neither a label nor an amount.
  switch (r.PayType()) {
    case 0:
      At(job, 100, 1050, "時給");
      At(job, 500, 1050, core::FormatYen(WageInForce(r, today)));
      break;
    case 1:
      At(job, 100, 1050, "月給");
      At(job, 500, 1050, MoneyText(t[kMonthlySalary]));
      break;
    case 2:
      At(job, 100, 1050, "日給");
      At(job, 500, 1050, MoneyText(t[kDailyWage]));
      break;
    default:
      break;
  }
}

void PrintSheetPayBlock(platform::PrintJob& job, const core::DataModel& model, int32_t p) {
  const core::StaffRecord& r = model.Staff[static_cast<size_t>(p)];
  // When CurDept is outside Departments the item names stay blank, but the amounts are still
  // printed.
  const bool deptKnown =
      model.CurDept >= 0 && model.CurDept < static_cast<int32_t>(model.Departments.size());
  const auto itemName = [&](int item) -> std::string {
    if (item < 0) return "交通費";
    return deptKnown ? model.Departments[static_cast<size_t>(model.CurDept)].ItemNames[item] : "";
  };
  // The group number is the position in groups below, so both have to change together. Allowances
  // and deductions are typed texts and stay blank when empty; the premiums are numbers and are
  // formatted even when 0.
  const auto amount = [&](int group, int j) -> std::string {
    if (group == 0) return MoneyText(r.AllowanceTexts[j]);
    if (group == 1) return MoneyText(r.DeductionTexts[j]);
    return core::FormatYen(r.InsurancePremiums[j]);
  };
  // Column 0 of the allowances is the fixed commuting allowance; its other
  // columns are items 0..2.
  const AmountGroup groups[3] = {
      {"手当て", 1100, -1}, {"控除", 1250, 3}, {"社会保険税額等", 1400, 7}};
  for (int g = 0; g < 3; ++g) {
    const AmountGroup& grp = groups[g];
    // Bold is on for the heading alone. Turning it off in each round also leaves it off for all
    // the text after the groups.
    job.SetFontBold(true);
    At(job, 400, grp.headingY, grp.heading);
    job.SetFontBold(false);
    for (int j = 0; j < 4; ++j) {
      // Item numbers run on through the groups: the allowances give -1, 0, 1, 2, the deductions 3
      // to 6 and the insurance 7 to 10.
      const int item = grp.firstItem < 0 ? (j == 0 ? -1 : j - 1) : grp.firstItem + j;
      At(job, 90 + 220 * j, grp.headingY + 50, itemName(item));
    }
    for (int j = 0; j < 4; ++j) At(job, 80 + 220 * j, grp.headingY + 100, amount(g, j));
  }

  At(job, 100, 1550, r.KouDeclared == 1 ? "甲申告" : "乙申告");
  At(job, 400, 1550, "扶養家族");
  At(job, 500, 1550, core::NumText(r.Dependants) + "人");
  At(job, 100, 1650, "給与振り込み先銀行");
  At(job, 300, 1650,
     r.PayeeBankName + r.PayeeBranchName + r.PayeeAccountKind + " " + r.StaffTexts[kAccountNumber] +
         " " + r.StaffTexts[kAccountHolder]);
  At(job, 100, 1600, "給料支払方法");
  At(job, 400, 1600, r.PaymentMethod == 1 ? "手渡し" : "振込み");
  At(job, 100, 1700, "備考");
  PrintSheetRemarks(job, r.Remarks[0], 90, 1750);
}

void PrintSheetRemarks(platform::PrintJob& job, std::string_view text, double x0, double y0) {
  constexpr char32_t kCrMarker = U'∨';
  constexpr char32_t kLfMarker = U'∧';
  constexpr int kLastRow = 3;
  const QList<uint> chars =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
  int col = 0;
  int row = 0;
  for (uint c : chars) {
    const bool lineBreak = c == '\r' || c == '\n' || c == kCrMarker || c == kLfMarker;
    // col is raised before printing, so a row begun after a break uses columns 1 to 53. With x0 at
    // 90 these lie at x 105 to 885.
    ++col;
    // The 54th column wraps: the character that reaches it is printed at column 0 of the next row,
    // and the following ones take 1 to 53. If it is itself a break, col is 0 below and the row is
    // not advanced a second time.
    if (col == 54) {
      col = 0;
      // Rows 0 to 3 are allowed. Moving to row 4 ends the whole printing, so the character at hand
      // and all after it are dropped.
      if (++row > kLastRow) return;
    }
    if (lineBreak) {
      // A break ends a row that holds something; at the row's start it is absorbed.
      if (col > 1) {
        col = 0;
        if (++row > kLastRow) return;
      } else if (col == 1) {
        // This makes CR LF a single break: once CR has moved to the next row with col 0, LF raises
        // col to 1 and only sets it back.
        col = 0;
      }
      continue;
    }
    const char32_t one = c;
    job.PrintTextAt(x0 + 15 * col, y0 + 50 * row, QString::fromUcs4(&one, 1));
  }
}

}  // namespace staff
