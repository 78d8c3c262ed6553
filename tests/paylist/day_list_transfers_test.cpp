// The daily list's transfer routines, called as the screen's own procedures:
// the fee of one employee, making the transfer states final, the month's
// confirmed transfers, and the two sheets printed from the screen's own
// transfer lines and totals.
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <fstream>

#include "core/FileTexts.h"
#include "core/files/StaffFile.h"
#include "paylist/ListFixture.h"
#include "paylist/frmItiran7.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/ui/CsvExport.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"

namespace {

using paylist::frmItiran7;

QString U(const char* s) {
  return QString::fromUtf8(s);
}

class DayListTransfers : public test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The platform clock and the model's own today fields are set to the same day, so code reading
    // either one gets 25 June 2007. The base SetUp runs first, and the values here go on top of
    // what it leaves.
    platform::SetNow(QDateTime(QDate(2007, 6, 25), QTime(10, 0)));
    m.TodayYear = 2007;
    m.TodayMonth = 6;
    m.TodayDay = 25;
  }
  // The clock is set outside the fixture and would outlive it, so a null QDateTime replaces the
  // fixed day before the next test.
  void TearDown() override { platform::SetNow(QDateTime()); }

  // The screen on 25 June 2007 (No to the date question).
  std::unique_ptr<frmItiran7> Open() {
    // The constructor itself asks the date question, so the answer has to be queued before the
    // form is made.
    dialogs.ExpectMessage(U("日付は変わっていますか？"), platform::Answer::No);
    return std::make_unique<frmItiran7>(m);
  }

  // The first op with exactly this text, or nullptr when the page has none. The pointer leads into
  // the page's own ops, so the page must outlive it.
  static const platform::PrintOp* TextOp(const platform::PrintPage& p, const QString& t) {
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.text() == t) return &op;
    return nullptr;
  }

  test::ScriptedDialogs dialogs;
};

// Pattern 0 with the limits 10,000 and 30,000 and two rows left at 0: of the
// rows the pay is strictly below, the smallest limit wins; none: row 4.
TEST_F(DayListTransfers, TheFeeComesFromTheSmallestQualifyingLimitAndTheCodesPickTheColumn) {
  auto form = Open();
  core::DepartmentRecord& d = m.Departments[0];
  d.BankCode = "0005";
  d.BranchCode = "001";
  // The table is indexed by column, then row. Column 1 holds the limits and columns 2 to 4 hold
  // the fees.
  m.TransferFees[1][0] = 10000;
  m.TransferFees[1][1] = 30000;
  // Each fee spells out its own place: 201 is column 2, row 1. A wrong row or a wrong column
  // therefore shows in the number.
  for (int row = 0; row < 5; ++row)
    for (int col = 2; col <= 4; ++col) m.TransferFees[col][row] = 100.0f * col + row;
  using namespace core::staff_text;
  m.Staff[0].StaffTexts[kBankCode] = "0005";
  m.Staff[0].StaffTexts[kBranchCode] = "001";
  form->NetPayByEmp = {5000, 0, 0};
  // The limits are exclusive. 9999 is below 10,000 and takes row 0, fee 200; 10,000 itself is only
  // below 30,000 and takes row 1, fee 201; 30,000 is below neither and falls to row 4, fee 204.
  // The rows left at 0 never match these amounts.
  struct Case {
    float net;
    float fee;
  } cases[] = {{5000, 200}, {9999, 200}, {10000, 201}, {20000, 201}, {29999, 201},
               {30000, 204}, {1000000, 204}};
  for (const Case& c : cases) {
    form->NetPayByEmp[0] = c.net;
    EXPECT_EQ(form->TesuuKeisan(0), c.fee) << c.net;
  }
  // Back in row 0, only the column moves now: same bank and branch gave 200, another branch of the
  // same bank gives 300, another bank 400. "5" against "0005" counts as another bank, so the codes
  // are compared as text and not as numbers.
  form->NetPayByEmp[0] = 5000;
  m.Staff[0].StaffTexts[kBranchCode] = "002";
  EXPECT_EQ(form->TesuuKeisan(0), 300);
  m.Staff[0].StaffTexts[kBankCode] = "5";
  EXPECT_EQ(form->TesuuKeisan(0), 400);

  // As the screen leaves it: no net pays, pattern 0, both sides without codes.
  form->Hyouji2();
  // Blank codes on both sides match each other, so the employee is treated as being at the same
  // branch and column 2 applies. A net pay of 0 is still below 10,000, which gives row 0 and 200.
  d.BankCode.clear();
  d.BranchCode.clear();
  EXPECT_EQ(form->TesuuKeisan(1), 200);
  // Each pattern owns five rows, so pattern 1 ends at 1 × 5 + 4 = 9. A pay of 0 is not strictly
  // below a limit of 0, so none of the earlier rows qualifies.
  form->TransferFeePattern = 1;  // rows 5-9: no limits, so row 9
  m.TransferFees[2][9] = 55;
  EXPECT_EQ(form->TesuuKeisan(1), 55);
}

TEST_F(DayListTransfers, ConfirmingMovesOnlyTheWrittenStatesAndOnlyOnceTheFileIsWritten) {
  auto form = Open();
  // Each pair is the first-transfer state and the account-changed state. Only the first pair holds
  // a 2, the value that confirming acts on; the others must come through unchanged.
  const int16_t states[][2] = {{2, 2}, {0, 1}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    m.Staff[i].FirstTransferState = states[i][0];
    m.Staff[i].AccountChangedState = states[i][1];
  }
  // meibo.dat cannot be replaced: a folder stands in its place.
  std::filesystem::remove(DeptPath("meibo.dat"));
  std::filesystem::create_directory(DeptPath("meibo.dat"));
  dialogs.ExpectMessage(U(platform::kCsvWriteFailedText));
  // The write fails here, so both states in memory must still be 2. Had they moved already, the
  // second call would find nothing left to confirm.
  form->kakuteiDT();
  EXPECT_EQ(m.Staff[0].FirstTransferState, 2);
  EXPECT_EQ(m.Staff[0].AccountChangedState, 2);

  // With the folder gone the same call succeeds on the same form, and no message is queued for it.
  std::filesystem::remove(DeptPath("meibo.dat"));
  form->kakuteiDT();
  std::vector<core::StaffRecord> saved;
  ASSERT_EQ(core::LoadStaff(DeptPath("meibo.dat"), saved), core::FileResult::Ok);
  ASSERT_EQ(saved.size(), 3u);
  // A first-transfer state of 2 becomes 1 and an account-changed state of 2 becomes 0. Memory and
  // the file read back are both checked, since they must agree after a successful write.
  const int16_t after[][2] = {{1, 0}, {0, 1}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.Staff[i].FirstTransferState, after[i][0]) << i;
    EXPECT_EQ(m.Staff[i].AccountChangedState, after[i][1]) << i;
    EXPECT_EQ(saved[i].FirstTransferState, after[i][0]) << i;
    EXPECT_EQ(saved[i].AccountChangedState, after[i][1]) << i;
  }
}

TEST_F(DayListTransfers, AStaffFileDamagedAtTheLoadIsNamedAndNeverWrittenOver) {
  const std::string whole = test::Bytes(DeptPath("meibo.dat"));
  const std::string cut = whole.substr(0, whole.size() / 2);
  // The stream is a temporary, closed at the end of this statement, so the shortened file is
  // complete on disk before it is loaded below.
  std::ofstream(DeptPath("meibo.dat"), std::ios::binary | std::ios::trunc) << cut;
  dialogs.ExpectMessage(U("日付は変わっていますか？"), platform::Answer::No);
  std::vector<core::StaffRecord> partial;
  // The file is loaded here first to learn which kind of damage the cut causes. The expected
  // message is then built from that result instead of a fixed text.
  const core::FileResult r = core::LoadStaff(DeptPath("meibo.dat"), partial);
  ASSERT_TRUE(core::IsDamaged(r));
  dialogs.ExpectMessage(platform::ForDisplay(core::DamagedFileText("meibo.dat", r)));
  // Built directly and not through Open(), because the constructor shows the damage message as
  // well as the date question.
  frmItiran7 form(m);
  // Every state is one that confirming would change, so states still at 2 and a file equal to the
  // cut bytes show that the call stopped before doing either.
  for (core::StaffRecord& s : m.Staff) s.FirstTransferState = 2;
  dialogs.ExpectMessage(platform::ForDisplay(core::DamagedFileText("meibo.dat", r)));
  form.kakuteiDT();
  EXPECT_EQ(test::Bytes(DeptPath("meibo.dat")), cut);
  for (const core::StaffRecord& s : m.Staff) EXPECT_EQ(s.FirstTransferState, 2);
}

TEST_F(DayListTransfers, TheConfirmedTransfersOfTheMonthAreWrittenByteForByte) {
  auto form = Open();
  // The file name comes from the current year and month: 2007 and 12 give 200712kt.dat. With no
  // records the file is still written, holding just the count 0.
  m.CurYear = 2007;
  m.CurMonth = 12;
  form->KakuData();
  EXPECT_EQ(test::Bytes(DeptPath("200712kt.dat")), "0\r\n");

  // After the count, each record takes six lines in field order. The values cover a fraction
  // (150000.5), whole amounts that must print without decimals, and a negative net.
  m.TransferRecords = {{101, 150000.5f, 105, 149895.5f, 5, 1},
                       {102, 9000, 0, 9000, 9, 215},
                       {103, 0, 210, -210, 0, 0}};
  form->KakuData();
  EXPECT_EQ(test::Bytes(DeptPath("200712kt.dat")),
            "3\r\n"
            "101\r\n150000.5\r\n105\r\n149895.5\r\n5\r\n1\r\n"
            "102\r\n9000\r\n0\r\n9000\r\n9\r\n215\r\n"
            "103\r\n0\r\n210\r\n-210\r\n0\r\n0\r\n");
  EXPECT_EQ(m.TransferRecords.size(), 3u);  // written, not used up

  std::filesystem::remove(DeptPath("200712kt.dat"));
  std::filesystem::create_directory(DeptPath("200712kt.dat"));
  dialogs.ExpectMessage(U(platform::kCsvWriteFailedText));
  form->KakuData();
}

// The screen's own lines, as many as its count says, page after page.
TEST_F(DayListTransfers, TheDetailSheetPrintsTheScreensLinesAndTotals) {
  auto form = Open();
  // Each line takes 100 units. On the first page 42 lines move the totals from 580 to 580 + 4200 =
  // 4780. A later page has room for 45, 280 + 4500 = 4780, so 87 = 42 + 45 fills two pages exactly
  // and the 88th line opens a third.
  struct Case {
    int lines;
    size_t pages;
    double totalsY;  // on the last page
  } cases[] = {{0, 1, 580}, {42, 1, 4780}, {43, 2, 380}, {87, 2, 4780}, {88, 3, 380}};
  for (const Case& c : cases) {
    form->TransferLines.assign(
        1001, {"三井住友", "0009", "本店", "100", "普通", "1234567", "ｽｽﾞｷ", "150000", "105",
               "149895"});
    // Just the counted lines lose the bank name in their first cell. If it turns up on the last
    // page, a line past the count was printed.
    for (int i = 0; i < c.lines; ++i) form->TransferLines[i][0] = "L" + std::to_string(i);
    form->TransferLineCount = c.lines;
    dialogs.ExpectPrinter();
    form->PrintTransferSheet();
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    // Copied, because the recorded jobs are cleared right after and the checks below still need
    // the pages.
    const platform::PrintDocument doc = dialogs.Printed()[0];
    dialogs.ClearPrinted();
    ASSERT_EQ(doc.pages.size(), c.pages) << c.lines;
    EXPECT_EQ(TextOp(doc.pages.back(), U("振り込み件数"))->y1, c.totalsY) << c.lines;
    EXPECT_FALSE(TextOp(doc.pages.back(), U("三井住友"))) << "only the counted lines";
    if (c.lines == 0) {
      bool box = false;
      for (const auto& op : doc.pages[0].ops)
        box = box || (op.kind == platform::PrintOp::Kind::Box && op.y1 == 390 && op.y2 == 490);
      EXPECT_TRUE(box);
    }
    if (c.pages > 1) {
      EXPECT_EQ(TextOp(doc.pages[1], U("振込銀行"))->y1, 100);
      // L42 is the 43rd line, counted from 0, and so the first one after the repeated headings of
      // page two.
      EXPECT_EQ(TextOp(doc.pages[1], QString("L%1").arg(42))->y1, 200);
    }
  }
  // The order is count, net, gross, fee: 450,000 − 315 = 449,685. The count of 3 differs from the
  // single line printed, which shows that the sheet prints the totals as given and does not add up
  // its lines.
  form->TransferTotals = {3, 449685, 450000, 315};
  form->TransferLineCount = 1;
  dialogs.ExpectPrinter();
  form->PrintTransferSheet();
  const platform::PrintPage& p = dialogs.Printed().at(0).pages.at(0);
  EXPECT_EQ(TextOp(p, U(" 2007年 6月　"))->y1, 150);
  // Figures end at their anchor and start 6.5 to the left per character, so six digits before 760
  // begin at 760 − 39 = 721. The yen sign and the commas count as characters too.
  EXPECT_EQ(TextOp(p, U("150000"))->x1, 760 - 6 * 6.5);
  EXPECT_EQ(TextOp(p, U("150000"))->x1, 721);
  EXPECT_EQ(TextOp(p, U("3"))->x1, 180 - 6.5);
  EXPECT_EQ(TextOp(p, U("\\450,000"))->x1, 380 - 8 * 6.5);
  EXPECT_EQ(TextOp(p, U("\\315"))->x1, 590 - 4 * 6.5);
  EXPECT_EQ(TextOp(p, U("\\449,685"))->x1, 770 - 8 * 6.5);
}

TEST_F(DayListTransfers, AFailedPrintIsToldOnceAndACancelIsSilent) {
  auto form = Open();
  // An empty printer choice stands for Cancel. No message is queued for either sheet.
  dialogs.ExpectPrinter(std::nullopt);
  form->PrintTransferSheet();
  dialogs.ExpectPrinter(std::nullopt);
  form->PrintDiskCoverSheet();
  dialogs.ExpectPrinter().FailNextPrint();
  dialogs.ExpectMessage(U("プリンターが接続されていません"));
  form->PrintDiskCoverSheet();
  EXPECT_EQ(dialogs.Printed().size(), 1u);  // the one job the printer refused
  EXPECT_EQ(dialogs.Shown().size(), 2u);    // the date question and the one failure
}

// The debit date leads with the transfer's year, which follows the list into
// January; the totals are the screen's.
TEST_F(DayListTransfers, TheCoverSheetDatesTheDebitInTheTransfersYear) {
  auto form = Open();
  m.Departments[0].TransferKind = 0;
  m.Departments[0].BankName.clear();
  m.Departments[0].BranchName.clear();
  m.Departments[0].CompanyKanaName = "ｶ)ﾃｽﾄ";
  m.Departments[0].CompanyCode = "1234567890";
  m.TransferTotals = {7, 1000, 1000, 0};  // the export's, not the screen's
  // Transfer month 1 after list month 12 moves the debit into the next year. Month 0 and 30
  // February are no real dates: their numbers are printed as they are, with the weekday brackets
  // left empty.
  struct Case {
    int year, month, transferMonth, transferDay;
    const char* monthLine;
    const char* debit;
  } cases[] = {
      {2006, 12, 1, 25, " 2006年 12月　", " 2007年 1月 25日(木)"},
      {2007, 6, 6, 25, " 2007年 6月　", " 2007年 6月 25日(月)"},
      {2007, 6, 0, 0, " 2007年 6月　", " 2007年 0月 0日()"},
      {2007, 2, 2, 30, " 2007年 2月　", " 2007年 2月 30日()"},
  };
  for (const Case& c : cases) {
    m.CurYear = c.year;
    m.CurMonth = c.month;
    m.TransferMonth = static_cast<int16_t>(c.transferMonth);
    m.TransferDay = static_cast<int16_t>(c.transferDay);
    dialogs.ExpectPrinter();
    form->PrintDiskCoverSheet();
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    const platform::PrintPage& p = dialogs.Printed()[0].pages.at(0);
    // Comparing all texts at once fixes their order as well as their wording. The empty entry
    // after 種類 belongs to transfer kind 0, and a total of zero leaves the yen sign alone.
    QStringList texts;
    for (const auto& op : p.ops) texts << op.text();
    EXPECT_EQ(texts, (QStringList{"フロッピーディスク添付書", U(c.monthLine), " 御中",
                                  "委託者名(委託者コード)", "ｶ)ﾃｽﾄ(1234567890)",
                                  "下記により振込、振替を依頼します。", "記", "種類", "",
                                  "引落日", U(c.debit), "依頼総額", " 0件", "\\"}));
    EXPECT_EQ(TextOp(p, U(c.debit))->x1, 400);
    EXPECT_EQ(TextOp(p, U(c.debit))->y1, 900);
    dialogs.ClearPrinted();
  }
  // The amount requested is the second total, the net 299,790, and not the gross 300,000.
  form->TransferTotals = {2, 299790, 300000, 210};
  dialogs.ExpectPrinter();
  form->PrintDiskCoverSheet();
  const platform::PrintPage& p = dialogs.Printed().at(0).pages.at(0);
  EXPECT_TRUE(TextOp(p, U(" 2件")));
  EXPECT_EQ(TextOp(p, U("\\299,790"))->x1, 600);
}

}  // namespace
