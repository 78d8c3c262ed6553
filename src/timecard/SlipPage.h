#pragma once
// The pay slip (給料明細) on paper: one procedure draws every slip from a
// table of what goes where (SlipLayout), so the portrait slip of the timecard
// screen, the bulk slips of the pay list and the compact slip of the combined
// page differ only in their layouts and in the texts they are given.
//
//   PaySlip slip = ScreenSlip(m, screen);           // or the pay list's texts
//   slip.Heading = ...;
//   DrawSlip(job, slip, PortraitSlipLayout());
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "platform/ui/PrintJob.h"

namespace timecard {

// The values of a slip; a field of several places is the first plus the place.
namespace slip {
enum Field : int {
  kDays,             // "20日"
  kPayBasis,         // " 時給 \1,000"
  kBandHours,        // + band 0..4
  kTotalHours = kBandHours + 5,
  kHolidayHours,
  kSaturdayHours,
  kOvertimeHours,
  kBandPay,          // + band 0..4
  kHolidayPay = kBandPay + 5,  // holiday and Saturday pay together
  kHolidayPayAlone,  // holiday pay without the Saturday pay
  kOvertimePay,
  kPayTotal,
  kCommuting,        // the period's commuting (AmountBoxSum)
  kCommutingTyped,   // the 交通費 box as typed
  kAllowance,        // + item 0..2
  kAllowanceTotal = kAllowance + 3,
  kGross,
  kInsurance,        // + item 0..3 (pay items 7..10)
  kInsuranceTotal = kInsurance + 4,
  kTaxable,
  kTax,
  kDeduction,        // + item 0..3 (pay items 3..6)
  kDeductionTotal = kDeduction + 4,
  kNet,
  kFieldCount
};
}  // namespace slip

// What one slip prints, as the texts that go on paper.
struct PaySlip {
  std::string Heading;
  std::array<std::string, 5> BandNames;
  std::array<std::string, 11> ItemNames;  // the department's pay items 0..10
  std::array<std::string, slip::kFieldCount> Values;
};

// A caption: its text, after a piece of a band name or a pay-item name when
// `band` or `item` is set.
struct SlipCaption {
  double x = 0, y = 0;
  std::string text;
  int band = -1;  // characters [from, from + count) of band name `band`
  int from = 0, count = 0;
  int item = -1;  // pay-item name `item`
  // A band name of more than `longAfter` characters prints at `longSize`
  // (0: never) and the size returns afterwards.
  double longSize = 0;
  int longAfter = 0;
};

// A value at its place (right-aligned: x is the right edge), or a separator
// line from (x, y) to (x2, y2) when `field` is negative.
struct SlipMark {
  int field = -1;
  double x = 0, y = 0;
  bool right = false;
  double x2 = 0, y2 = 0;
};

// A line of the frame with the width it is drawn in.
struct SlipRule {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
};

struct SlipLayout {
  double fontSize = 9;
  double charWidth = 7.5;  // right alignment counts characters at this width
  double headingX = 200, headingY = 100;
  // The compact slip draws its values before its heading and captions.
  bool valuesFirst = false;
  std::vector<SlipCaption> captions;  // in drawing order
  std::vector<SlipMark> values;       // in drawing order, separators among them
  std::vector<SlipRule> frame;        // the box, then the rules
};

// The portrait slip of the timecard screen.
const SlipLayout& PortraitSlipLayout();
// The bulk slips of the pay list: the portrait slip with its hours and the
// pay block's band names placed otherwise, long band names there at size 8.
const SlipLayout& BulkSlipLayout();
// The compact slip on the right half of the combined page.
const SlipLayout& CompactSlipLayout();
// The roster timecard's slips: its portrait slip and its compact slip, the
// band names on one line and the money rows a row higher.
const SlipLayout& RosterSlipLayout();
const SlipLayout& RosterCompactSlipLayout();

// The box from (x1, top) to (x2, bottom) at width 6, and the rules between
// at every 50 units but the two under the two-line band names, width 4
// under the days row, the premium hours, the gross pay, the tax row and the
// deductions' caption and value rows.
std::vector<SlipRule> SlipFrame(double x1, double x2, double top, double bottom);

// Draws `slip`: font size, heading and captions, values and separators
// (width 1), then the frame; the draw width is left at 1.
void DrawSlip(platform::PrintJob& job, const PaySlip& slip, const SlipLayout& layout);

// The timecard screen's figures as it shows them at the click.
struct SlipScreen {
  std::string EmployeeNumber;
  std::string Name;  // the text of the person list
  int32_t DaysWorked = 0;
  std::string PayBasisText;
  std::array<std::string, 8> Label11;  // hours: bands 0..4, holiday, Saturday, overtime
  std::array<std::string, 7> Label12;  // pay: bands 0..4, holiday, Saturday
  std::string Label15;                 // worked time
  std::string Label8;                  // pay before allowances
  std::array<std::string, 8> Label10;  // overtime pay, insurance, allowance, deduction
                                       // totals, gross, taxable, tax, net
  std::array<std::string, 4> Text9;    // 交通費 as typed, allowances 0..2
  std::array<std::string, 4> Text8;    // insurance items 7..10
  std::array<std::string, 4> Text10;   // deduction items 3..6
  double AmountBoxSum = 0;             // the commuting of the period
};

// An amount on paper: the money format of the text's number; an empty text
// prints nothing.
std::string PaperMoney(const std::string& text);

// A slip with the current department's band and pay-item names, no values yet.
PaySlip DepartmentSlip(const core::DataModel& m);

// The slip's values from the screen, with the department's band and item names.
PaySlip ScreenSlip(const core::DataModel& m, const SlipScreen& s);

// The portrait slip of the shown person: page set-up at the layout's font
// size, heading and page.
void PrintPaySlip(platform::PrintJob& job, const core::DataModel& m, const SlipScreen& s,
                  int32_t& prevMonthYear, int32_t& prevMonthNum,
                  const SlipLayout& layout = PortraitSlipLayout());

}  // namespace timecard
