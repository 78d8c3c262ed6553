#include "timecard/SlipPage.h"

#include <QString>

#include "core/Runtime.h"
#include "screenkit/FormKit.h"
#include "platform/ui/RuledTable.h"
#include "timecard/TimecardData.h"

namespace timecard {

namespace {

using platform::Q;
using namespace slip;

SlipCaption Text(double x, double y, const char* text) {
  SlipCaption c;
  c.x = x;
  c.y = y;
  c.text = text;
  return c;
}

SlipCaption Band(double x, double y, int band, int from, int count) {
  SlipCaption c;
  c.x = x;
  c.y = y;
  c.band = band;
  c.from = from;
  c.count = count;
  return c;
}

SlipCaption Item(double x, double y, int item) {
  SlipCaption c;
  c.x = x;
  c.y = y;
  c.item = item;
  return c;
}

SlipMark At(int field, double x, double y) {
  return SlipMark{field, x, y, false, 0, 0};
}

SlipMark Right(int field, double right, double y) {
  return SlipMark{field, right, y, true, 0, 0};
}

SlipMark Separator(double x, double y1, double y2) {
  return SlipMark{-1, x, y1, false, x, y2};
}

void Separators(std::vector<SlipMark>& v, std::initializer_list<double> xs, double y1, double y2) {
  for (double x : xs) v.push_back(Separator(x, y1, y2));
}

// The money rows from the allowances to the net pay, alike on every slip
// but for their place: captions from x0 on a 180-unit pitch, amounts
// right-aligned from right0 on, totals at totalRight, the tax row's amounts at
// taxX; texts stand `off` below the top of their row, the allowance caption
// row's top being 740.
struct MoneyRows {
  double x0, right0, totalRight, taxX, taxX2, off;
  double top = 740;
  // The rule before the totals runs on through the gross-pay row.
  bool totalsRuleThroughGross = false;
};

void AddMoneyRows(SlipLayout& l, const MoneyRows& p) {
  auto& c = l.captions;
  const double y = p.top + p.off;
  c.push_back(Text(p.x0, y, "交通費"));
  for (int k = 0; k < 3; ++k) c.push_back(Item(p.x0 + 180 * (k + 1), y, k));
  c.push_back(Text(p.x0 + 720, y, "手当て合計"));
  c.push_back(Text(p.x0 + 540, y + 100, "支給額合計"));
  for (int k = 0; k < 4; ++k) c.push_back(Item(p.x0 + 180 * k, y + 150, 7 + k));
  c.push_back(Text(p.x0 + 720, y + 150, "保険等合計"));
  c.push_back(Text(p.x0, y + 250, "課税対象額"));
  c.push_back(Text(p.x0 + 400, y + 250, "所得税"));
  for (int k = 0; k < 4; ++k) c.push_back(Item(p.x0 + 180 * k, y + 300, 3 + k));
  c.push_back(Text(p.x0 + 720, y + 300, "控除額合計"));
  c.push_back(Text(p.x0 + 540, y + 400, "差し引き支給額"));

  auto& v = l.values;
  // The amounts of a row and its total, then the separators of its cells
  // from the caption row's top to the value row's bottom (the last one to
  // `lastBottom`).
  auto row = [&](int first, int count, int total, double top, double lastBottom) {
    for (int k = 0; k < count; ++k)
      v.push_back(Right(first + k, p.right0 + 180 * (k + 4 - count), top + p.off));
    v.push_back(Right(total, p.totalRight, top + p.off));
    for (int k = 0; k < 4; ++k)
      v.push_back(Separator(p.right0 + 5 + 180 * k, top - 50, k == 3 ? lastBottom : top + 50));
  };
  const double t = p.top;
  v.push_back(Right(kCommuting, p.right0, t + 50 + p.off));
  row(kAllowance, 3, kAllowanceTotal, t + 50, p.totalsRuleThroughGross ? t + 150 : t + 100);
  v.push_back(Right(kGross, p.totalRight, t + 100 + p.off));
  row(kInsurance, 4, kInsuranceTotal, t + 200, t + 250);
  v.push_back(At(kTaxable, p.taxX, t + 250 + p.off));
  v.push_back(At(kTax, p.taxX2, t + 250 + p.off));
  row(kDeduction, 4, kDeductionTotal, t + 350, t + 400);
  v.push_back(Right(kNet, p.totalRight, t + 400 + p.off));
}

// The portrait slip; `bulk` places what the pay list's slips place otherwise.
SlipLayout Portrait(bool bulk) {
  SlipLayout l;
  auto& c = l.captions;
  c.push_back(Text(160, 250, "出勤日数"));
  c.push_back(Text(160, 300, "労働時間"));
  for (int i = 0; i < 5; ++i) {
    c.push_back(Band(120 + 140 * i, 350, i, 0, 7));
    c.push_back(Band(120 + 140 * i, 400, i, 7, 7));
  }
  c.push_back(Text(860, 350, "合計時間"));
  c.push_back(Text(150, 500, "休日手当て分"));
  c.push_back(Text(400, 500, "土曜手当て分"));
  c.push_back(Text(650, 500, "残業対象"));
  c.push_back(Text(160, 550, "給与 （休日手当てには休日手当てと土曜手当てを含みます)"));
  for (int i = 0; i < 5; ++i) {
    const double x = (bulk ? 122 : 120) + 110 * i;
    for (int line = 0; line < 2; ++line) {
      SlipCaption b = Band(x, 600 + 50 * line, i, 7 * line, 7);
      if (bulk) {
        b.longSize = 8;
        b.longAfter = 6;
      }
      c.push_back(b);
    }
  }
  c.push_back(Text(675, 600, "休日手当て"));
  c.push_back(Text(785, 600, "残業手当て"));
  c.push_back(Text(895, 600, "合計"));

  auto& v = l.values;
  v.push_back(At(kDays, 300, 250));
  v.push_back(At(kPayBasis, 600, 250));
  for (int i = 0; i < 5; ++i) v.push_back(At(kBandHours + i, (bulk ? 150 : 130) + 140 * i, 450));
  v.push_back(At(kTotalHours, bulk ? 850 : 830, 450));
  Separators(v, {260, 400, 540, 680, 820}, 340, 490);
  v.push_back(At(kHolidayHours, bulk ? 250 : 300, 500));
  v.push_back(At(kSaturdayHours, bulk ? 500 : 550, 500));
  v.push_back(At(kOvertimeHours, 750, 500));
  for (int i = 0; i < 5; ++i) v.push_back(Right(kBandPay + i, 225 + 110 * i, 700));
  v.push_back(Right(kHolidayPay, 775, 700));
  v.push_back(Right(kOvertimePay, 885, 700));
  v.push_back(Right(kPayTotal, 1015, 700));
  for (int k = 0; k <= 6; ++k) v.push_back(Separator(230 + 110 * k, 590, 740));
  AddMoneyRows(l, {160, 295, 1010, 400, 700, 10});

  l.frame = SlipFrame(120, 1020, 240, 1190);
  return l;
}

// The heading and the values of a compact slip, the right half of the
// combined page, down to the pay row. The band names above the hours and
// above the pay take `bandLines` caption lines; the holiday hours stand at
// `holidayY`, the pay three rows lower; the pay basis stands beside the days
// only where the slip has one. The separators run from the top of the band
// names to the bottom of their value row.
void CompactValues(SlipLayout& l, int bandLines, double holidayY, bool payBasis) {
  l.headingX = 830;
  l.headingY = 95;
  l.valuesFirst = true;
  const double hoursY = 345 + 50 * bandLines;
  const double payY = holidayY + 150;
  auto& v = l.values;
  v.push_back(At(kDays, 930, 245));
  if (payBasis) v.push_back(At(kPayBasis, 1230, 245));
  for (int i = 0; i < 5; ++i) v.push_back(At(kBandHours + i, 760 + 140 * i, hoursY));
  v.push_back(At(kTotalHours, 1460, hoursY));
  Separators(v, {890, 1030, 1170, 1310, 1450}, 340, hoursY + 45);
  v.push_back(At(kHolidayHours, 1030, holidayY));
  for (int i = 0; i < 5; ++i) v.push_back(Right(kBandPay + i, 865 + 120 * i, payY));
  v.push_back(Right(kHolidayPayAlone, 1465, payY));
  v.push_back(Right(kPayTotal, 1640, payY));
  Separators(v, {870, 990, 1110, 1230, 1350, 1470}, payY - 50 * bandLines - 5, payY + 45);
}

SlipLayout Compact() {
  SlipLayout l;
  l.charWidth = 9;
  CompactValues(l, 2, 545, true);

  auto& c = l.captions;
  c.push_back(Text(790, 245, "出勤日数"));
  c.push_back(Text(790, 295, "労働時間"));
  for (int i = 0; i < 5; ++i) {
    c.push_back(Band(750 + 140 * i, 345, i, 0, 7));
    c.push_back(Band(750 + 140 * i, 395, i, 7, 7));
  }
  c.push_back(Text(1470, 345, "合計時間"));
  c.push_back(Text(790, 495, "休日手当て分時間"));
  c.push_back(Text(790, 545, "給与"));
  c.push_back(Text(1360, 545, "休日手当"));
  c.push_back(Text(1480, 545, "合計"));
  for (int i = 0; i < 5; ++i) {
    c.push_back(Band(750 + 120 * i, 595, i, 0, 6));
    c.push_back(Band(750 + 120 * i, 645, i, 6, 6));
  }
  AddMoneyRows(l, {790, 925, 1640, 1030, 1330, 5});

  l.frame = SlipFrame(750, 1650, 240, 1190);
  return l;
}

// The 16 even rules of the roster timecard's slips under the box from
// (x1, 240) to (x2, 1090): width 4 under the days row, the premium hours,
// the gross pay, the tax row and the deductions' caption and value rows.
std::vector<SlipRule> EvenSlipFrame(double x1, double x2) {
  std::vector<SlipRule> f = {{x1, 240, x1, 1090, 6},
                             {x2, 240, x2, 1090, 6},
                             {x1, 240, x2, 240, 6},
                             {x1, 1090, x2, 1090, 6}};
  for (int j = 1; j <= 16; ++j) {
    const bool thick = j == 1 || j == 5 || j == 11 || j == 13 || j == 14 || j == 16;
    f.push_back({x1, 240.0 + 50 * j, x2, 240.0 + 50 * j, thick ? 4 : 1});
  }
  return f;
}

// A band name whole on one line, followed by `text`.
SlipCaption WholeBand(double x, double y, int band, const char* text = "") {
  SlipCaption c = Band(x, y, band, 0, -1);
  c.text = text;
  return c;
}

// The roster timecard's portrait slip: size 12, ten units a character, the
// band names on one line, and no overtime, pay basis or second caption row.
SlipLayout RosterPortrait() {
  SlipLayout l;
  l.fontSize = 12;
  l.charWidth = 10;
  auto& c = l.captions;
  c.push_back(Text(160, 250, "出勤日数"));
  c.push_back(Text(160, 300, "労働時間"));
  for (int i = 0; i < 5; ++i) c.push_back(WholeBand(160 + 140 * i, 350, i));
  c.push_back(Text(860, 350, "合計時間"));
  c.push_back(Text(160, 450, "休日手当て分時間"));
  c.push_back(Text(560, 450, "土曜手当て分時間"));
  c.push_back(Text(160, 500, "給与 （休日手当てには休日手当てと土曜手当てを含みます)"));
  for (int i = 0; i < 5; ++i) c.push_back(WholeBand(130 + 120 * i, 550, i, "給与"));
  c.push_back(Text(730, 550, "休日手当て"));
  c.push_back(Text(850, 550, "合計"));

  auto& v = l.values;
  v.push_back(At(kDays, 300, 250));
  for (int i = 0; i < 5; ++i) v.push_back(At(kBandHours + i, 130 + 140 * i, 400));
  v.push_back(At(kTotalHours, 830, 400));
  Separators(v, {260, 400, 540, 680, 820}, 340, 440);
  v.push_back(At(kHolidayHours, 400, 450));
  v.push_back(At(kSaturdayHours, 850, 450));
  for (int i = 0; i < 5; ++i) v.push_back(Right(kBandPay + i, 235 + 120 * i, 600));
  v.push_back(Right(kHolidayPay, 835, 600));
  v.push_back(Right(kPayTotal, 1010, 600));
  for (int k = 0; k <= 5; ++k) v.push_back(Separator(240 + 120 * k, 540, 640));
  AddMoneyRows(l, {160, 295, 1010, 400, 700, 10, 640, true});

  l.frame = EvenSlipFrame(120, 1020);
  return l;
}

// The roster timecard's compact slip on the combined page: size 12, twelve
// units a character, no pay basis, the band names on one line.
SlipLayout RosterCompact() {
  SlipLayout l;
  l.fontSize = 12;
  l.charWidth = 12;
  CompactValues(l, 1, 445, false);

  auto& c = l.captions;
  c.push_back(Text(790, 245, "出勤日数"));
  c.push_back(Text(790, 295, "労働時間"));
  for (int i = 0; i < 5; ++i) c.push_back(WholeBand(770 + 140 * i, 345, i));
  c.push_back(Text(1470, 345, "合計時間"));
  c.push_back(Text(790, 445, "休日手当て分時間"));
  c.push_back(Text(790, 495, "給与"));
  const double payHeads[5] = {750, 870, 1000, 1120, 1240};
  for (int i = 0; i < 5; ++i) c.push_back(WholeBand(payHeads[i], 545, i, "給与"));
  c.push_back(Text(1360, 545, "休日手当"));
  c.push_back(Text(1480, 545, "合計"));
  AddMoneyRows(l, {790, 925, 1640, 1030, 1330, 5, 640, true});

  l.frame = EvenSlipFrame(750, 1650);
  return l;
}

void Print(platform::PrintJob& job, double x, double y, const std::string& text) {
  if (!text.empty()) job.PrintTextAt(x, y, Q(text));
}

void DrawCaptions(platform::PrintJob& job, const PaySlip& slip, const SlipLayout& l) {
  // A long name and a period over the year's end end at the page's edge.
  if (!slip.Heading.empty())
    platform::PrintFitted(job, l.headingX, l.headingY, Q(slip.Heading),
                          job.ScaleLeft() + job.ScaleWidth());
  for (const SlipCaption& c : l.captions) {
    std::string text;
    bool small = false;
    if (c.band >= 0) {
      const QString name = Q(slip.BandNames[static_cast<size_t>(c.band)]);
      small = c.longSize > 0 && name.size() > c.longAfter;
      text = name.mid(c.from, c.count).toStdString();
    } else if (c.item >= 0) {
      text = slip.ItemNames[static_cast<size_t>(c.item)];
    }
    text += c.text;
    if (small) job.SetFontSize(c.longSize);
    Print(job, c.x, c.y, text);
    if (small) job.SetFontSize(l.fontSize);
  }
}

void DrawValues(platform::PrintJob& job, const PaySlip& slip, const SlipLayout& l) {
  // The separators are thin on every slip, the first of a job included.
  job.SetDrawWidth(1);
  for (const SlipMark& v : l.values) {
    if (v.field < 0) {
      job.Line(v.x, v.y, v.x2, v.y2);
      continue;
    }
    const std::string& text = slip.Values[static_cast<size_t>(v.field)];
    Print(job, v.right ? platform::RightAlignedX(v.x, l.charWidth, text) : v.x, v.y, text);
  }
}

}  // namespace

std::vector<SlipRule> SlipFrame(double x1, double x2, double top, double bottom) {
  std::vector<SlipRule> f = {{x1, top, x1, bottom, 6},
                             {x2, top, x2, bottom, 6},
                             {x1, top, x2, top, 6},
                             {x1, bottom, x2, bottom, 6}};
  for (int k = 1; top + 50 * k < bottom; ++k) {
    if (k == 3 || k == 8) continue;
    const bool thick = k == 1 || k == 6 || k == 13 || k == 15 || k == 16 || k == 18;
    f.push_back({x1, top + 50 * k, x2, top + 50 * k, thick ? 4 : 1});
  }
  return f;
}

const SlipLayout& PortraitSlipLayout() {
  static const SlipLayout l = Portrait(false);
  return l;
}

const SlipLayout& BulkSlipLayout() {
  static const SlipLayout l = Portrait(true);
  return l;
}

const SlipLayout& CompactSlipLayout() {
  static const SlipLayout l = Compact();
  return l;
}

const SlipLayout& RosterSlipLayout() {
  static const SlipLayout l = RosterPortrait();
  return l;
}

const SlipLayout& RosterCompactSlipLayout() {
  static const SlipLayout l = RosterCompact();
  return l;
}

void DrawSlip(platform::PrintJob& job, const PaySlip& slip, const SlipLayout& l) {
  job.SetFontSize(l.fontSize);
  job.FitFace(l.charWidth, l.fontSize);
  if (l.valuesFirst) {
    DrawValues(job, slip, l);
    DrawCaptions(job, slip, l);
  } else {
    DrawCaptions(job, slip, l);
    DrawValues(job, slip, l);
  }
  for (const SlipRule& r : l.frame) {
    job.SetDrawWidth(r.width);
    job.Line(r.x1, r.y1, r.x2, r.y2);
  }
  job.SetDrawWidth(1);
}

std::string PaperMoney(const std::string& text) {
  return text.empty() ? std::string() : core::FormatYen(core::Val(text));
}

PaySlip DepartmentSlip(const core::DataModel& m) {
  PaySlip p;
  for (size_t i = 0; i < p.BandNames.size(); ++i) p.BandNames[i] = m.BandNames[i];
  // A department that cannot be found fails the print (told as the
  // printer's failure by the print frame), never reads past the table.
  const auto& names = m.Departments.at(static_cast<size_t>(m.CurDept)).ItemNames;
  for (size_t k = 0; k < p.ItemNames.size(); ++k) p.ItemNames[k] = names[k];
  return p;
}

PaySlip ScreenSlip(const core::DataModel& m, const SlipScreen& s) {
  using namespace slip;
  PaySlip p = DepartmentSlip(m);
  auto& v = p.Values;
  auto hours = [](const std::string& caption) { return caption + "時間"; };
  v[kDays] = std::to_string(s.DaysWorked) + "日";
  v[kPayBasis] = s.PayBasisText;
  for (int i = 0; i < 5; ++i) {
    v[static_cast<size_t>(kBandHours + i)] = hours(s.Label11[static_cast<size_t>(i)]);
    v[static_cast<size_t>(kBandPay + i)] = PaperMoney(s.Label12[static_cast<size_t>(i)]);
  }
  v[kTotalHours] = hours(s.Label15);
  v[kHolidayHours] = hours(s.Label11[5]);
  v[kSaturdayHours] = hours(s.Label11[6]);
  v[kOvertimeHours] = hours(s.Label11[7]);
  v[kHolidayPay] = core::FormatYen(core::Val(s.Label12[5]) + core::Val(s.Label12[6]));
  v[kHolidayPayAlone] = PaperMoney(s.Label12[5]);
  v[kOvertimePay] = PaperMoney(s.Label10[0]);
  v[kPayTotal] = PaperMoney(s.Label8);
  v[kCommuting] = core::FormatYen(s.AmountBoxSum);
  v[kCommutingTyped] = PaperMoney(s.Text9[0]);
  for (int k = 0; k < 3; ++k)
    v[static_cast<size_t>(kAllowance + k)] = PaperMoney(s.Text9[static_cast<size_t>(k + 1)]);
  v[kAllowanceTotal] = PaperMoney(s.Label10[2]);
  v[kGross] = PaperMoney(s.Label10[4]);
  for (int k = 0; k < 4; ++k) {
    v[static_cast<size_t>(kInsurance + k)] = PaperMoney(s.Text8[static_cast<size_t>(k)]);
    v[static_cast<size_t>(kDeduction + k)] = PaperMoney(s.Text10[static_cast<size_t>(k)]);
  }
  v[kInsuranceTotal] = PaperMoney(s.Label10[1]);
  v[kTaxable] = PaperMoney(s.Label10[5]);
  v[kTax] = PaperMoney(s.Label10[6]);
  v[kDeductionTotal] = PaperMoney(s.Label10[3]);
  v[kNet] = PaperMoney(s.Label10[7]);
  return p;
}

void PrintPaySlip(platform::PrintJob& job, const core::DataModel& m, const SlipScreen& s,
                  int32_t& prevMonthYear, int32_t& prevMonthNum, const SlipLayout& layout) {
  job.SetFontSize(layout.fontSize);
  job.Scale(70, 0, 1070, 2000);
  PaySlip slip = ScreenSlip(m, s);
  slip.Heading = "社員コード; " + s.EmployeeNumber + "   " + s.Name + " さんの給料明細： " +
                 ShownPeriod(m.ClosingDay, m.CurYear, m.CurMonth, prevMonthYear, prevMonthNum) +
                 "分";
  DrawSlip(job, slip, layout);
}

}  // namespace timecard
