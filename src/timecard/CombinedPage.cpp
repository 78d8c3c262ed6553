/*
 * Prints one person's timecard and pay slip side by side on a landscape page, or the slip alone on
 * a portrait page. PrintSlipPage chooses the notice, orientation and job name from `combined`,
 * then RunPrint hands an open job to the matching drawing routine. PrintCombinedPage sets scale
 * and font first, then draws the heading, the card table and the slip.
 */
#include "timecard/CombinedPage.h"

#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/JobNames.h"
#include "timecard/TimecardData.h"

namespace timecard {

const CardLayout& CombinedCardLayout() {
  // The lambda runs on the first call; later calls return the same object, so the reference stays
  // valid.
  static const CardLayout l = [] {
    CardLayout c;
    c.captions = {{280, 195, "出勤"}, {400, 195, "外出"}, {520, 195, "再入"}, {640, 195, "退出"},
                  {245, 245, "時間"}, {320, 245, "分"},   {365, 245, "時間"}, {440, 245, "分"},
                  {485, 245, "時間"}, {560, 245, "分"},   {605, 245, "時間"}, {680, 245, "分"}};
    c.doubleRuleX1 = 60;
    c.doubleRuleX2 = 720;
    c.rowY0 = 245;
    c.dateX = 70;
    c.weekdayX = 185;
    // Eight positions, one per clock value, inside the cells that `verticals` marks off: 280 lies
    // between 240 and 300, 340 between 300 and 360, 700 before the box edge at 720. Moving a rule
    // means moving its neighbour here and the captions too.
    c.rights = {280, 340, 400, 460, 520, 580, 640, 700};
    c.charWidth = 12;
    c.valueSuffix = " ";
    c.rowRuleX1 = 60;
    c.rowRuleX2 = 720;
    c.boxX1 = 60;
    c.boxX2 = 720;
    c.boxTop = 190;
    c.thinLines = {{240, 240, 720, 240}};
    c.verticals = {{240, 190}, {360, 190}, {480, 190}, {600, 190},
                   {300, 240}, {420, 240}, {540, 240}, {660, 240}};
    return c;
  }();
  return l;
}

void PrintCombinedPage(platform::PrintJob& job, const core::DataModel& m, const CombinedPage& page,
                       int32_t& prevMonthYear, int32_t& prevMonthNum,
                       const SlipLayout& slipLayout) {
  using platform::Q;
  job.SetFontSize(12);
  job.Scale(0, 0, 1700, 2000);
  job.FitFace(CombinedCardLayout().charWidth, 12);
  job.SetForeColor(Qt::black);
  job.SetDrawWidth(1);
  const SlipScreen& s = page.Slip;
  job.PrintTextAt(400, 25, Q("社員コード; " + s.EmployeeNumber + "   " + s.Name + " さんの"));
  // Worked out once and used in both headings, so card and slip name the same period.
  const std::string period =
      ShownPeriod(m.ClosingDay, m.CurYear, m.CurMonth, prevMonthYear, prevMonthNum);
  job.PrintTextAt(100, 95, Q(period + "のタイムカード"));
  DrawCardTable(job, m, page.Days, CombinedCardLayout());
  PaySlip slip = ScreenSlip(m, s);
  slip.Heading = "給料明細： " + period + "分";
  DrawSlip(job, slip, slipLayout);
}

bool PrintSlipPage(const core::DataModel& m, const CombinedPage& page, bool combined,
                   const SlipLayout& slipLayout, int32_t& prevMonthYear, int32_t& prevMonthNum) {
  using platform::Shown;
  platform::PrintFrame frame;
  frame.orientationMessage = Shown(combined ? "印刷の向きを横に指定してください    "
                                            : "印刷の向きを縦に指定してください    ");
  frame.orientation = combined ? platform::Orientation::Landscape : platform::Orientation::Portrait;
  frame.docName = Shown(PersonJobName(m, combined ? "タイムカード・給料明細" : "給料明細",
                                      page.Slip.EmployeeNumber, page.Slip.Name));
  // The previous-month values change only if the drawing runs. An outcome other than Printed gives
  // false.
  return platform::RunPrint(frame, [&](platform::PrintJob& job) {
           if (combined)
             PrintCombinedPage(job, m, page, prevMonthYear, prevMonthNum, slipLayout);
           else
             PrintPaySlip(job, m, page.Slip, prevMonthYear, prevMonthNum, slipLayout);
         }) == platform::PrintOutcome::Printed;
}

bool AskToKeepPay() {
  using platform::Shown;
  return platform::MsgBox(Shown("このデータを確定給料に保存しますか"), platform::Buttons::YesNo,
                          platform::Icon::Question,
                          Shown("保存確認")) == platform::Answer::Yes;
}

}  // namespace timecard
