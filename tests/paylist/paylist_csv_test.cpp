// The CSV texts of the monthly pay list, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/WithholdingTax.h"
#include "pay/IncomeTax.h"
#include "paylist/PayListCsv.h"
#include "paylist/PayListFixture.h"

namespace {

using test::PayListFixture;

// One line of cells, each followed by ",".
std::string Cells(std::initializer_list<std::string> cells) {
  std::string s;
  for (const std::string& c : cells) s += c + ",";
  return s + "\r\n";
}
// Fills a row up to the 29 columns of the heading: the empty type's row has four cells before its
// 25, the removed person's has one before his 28.
std::string Empty(int n) {
  return std::string(static_cast<size_t>(n), ',');
}

// The taxes are computed from the program's own table instead of being typed in, so the expected
// text stays right when the table changes. The second argument is 1 for the person shown as 甲 and
// 0 for the one shown as 乙.
TEST_F(PayListFixture, PayListCsvIsTheListAsShown) {
  const paylist::PayListState s = Build(2007, 3);
  const core::TaxTable table = core::LoadProgramTaxTable();
  const double t1 = pay::CalcIncomeTax(192000, 1, 0, table).Tax;
  const double t2 = pay::CalcIncomeTax(200000, 0, 0, table).Tax;
  // A tax of zero would let a table without figures pass unnoticed, so both must be above zero
  // before they are used.
  ASSERT_GT(t1, 0);
  ASSERT_GT(t2, 0);
  // std::to_string on a double would add six decimals; the cast gives the whole figure the list
  // shows.
  const auto n = [](double v) { return std::to_string(static_cast<int64_t>(v)); };
  // The third person's confirmed figures, 2500 tax and 80500 net, are fixed by his record and need
  // no table.
  const double tax = t1 + t2 + 2500, net = 202000 - t1 + 200001 - t2 + 80500;
  // The sums are 192000 + 200000 + 80000 = 472000 and 10000 + 1 + 3000 = 13001, together 485001.
  // Staff 104 adds zeros, so the total row repeats the subtotal's money.
  const std::string expected =
      std::string("本店  ：  2007 年  2 月～ 3 月の給料一覧\r\n") +
      "名前,給料タイプ,給料額,従業形態,扶養家族,申告,出勤日数,労働時間,外出時間,基本給,交通費,"
      "手当て1,手当て2,手当て3,手当て合計,支給額合計,健康保険,年金,年金基金,労働保険,保健等合計,"
      "課税対象額,所得税,控除1,控除2,控除3,控除4,控除額合計,差引支給額\r\n" +
      ",,, 0名," + Empty(25) + "\r\n" +
      Cells({"山田", " 時給 ", "1200", "社員", "0", "甲", "20", " 160: 00", " 0: 00", "192000",
             "10000", "", "0", "", "10000", "202000", "0", "0", "0", "0", "0", "192000", n(t1),
             "0", "", "", "", "0", n(202000 - t1)}) +
      Cells({"佐藤", " 月給 ", "200000", "社員", "0", "乙", "0", " 0: 00", " 0: 00",
             "(月) 200000", "1万", "", "", "", "1", "200001", "0", "0", "0", "0", "0", "200000",
             n(t2), "", "", "", "", "0", n(200001 - t2)}) +
      Cells({"田中", " 日給 ", "8000", "社員", "2", "乙", "10", " 8: 30", " 0: 00", "80000", "3000",
             "0", "0", "0", "3000", "83000", "0", "0", "0", "0", "0", "80000", "2500", "0", "0",
             "0", "0", "0", "80500"}) +
      Cells({"", "", "", " 3名", "", "", "30", " 168: 30", "", "472000", "13001", "", "", "",
             "13001", "485001", "", "", "", "", "", "472000", n(tax), "", "", "", "", "", n(net)}) +
      "名簿削除," + Empty(28) + "\r\n" +
      Cells({"鈴木", " 時給 ", "900", "", "0", "乙", "0", " 0: 00", " 0: 00", "0", "0", "", "", "",
             "0", "0", "0", "0", "0", "0", "0", "0", "0", "", "", "", "", "0", "0"}) +
      Cells({"合計", "", "", "", "", "", "30", " 168: 30", "", "472000", "13001", "", "", "",
             "13001", "485001", "", "", "", "", "", "472000", n(tax), "", "", "", "", "", n(net)});
  EXPECT_EQ(paylist::PayListCsvText(m, s), expected);
}

// Cells are commas plus one, so a line that ends in a comma counts one more, empty, cell.
size_t CellCount(const std::string& line) {
  return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}
// Text after the last line end is dropped, and a doubled line end at the close gives one empty
// last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// Title, heading and the eight list rows make ten lines, so list row r is line r + 2. Person and
// subtotal lines end in a comma and count 25 cells against 24 headings. The total line stops at
// the sixteenth column, before the decimal hours, and has no closing comma, so the loop leaves it
// out.
TEST_F(PayListFixture, SecondMethodCsvCountsItsCells) {
  const paylist::PayListState s = Build(2007, 3);
  const std::vector<std::string> lines = Lines(paylist::ZestCsvText(m, s));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "本店  ：  2007 年  2 月～ 3 月の給料一覧");
  EXPECT_EQ(lines[1],
            "コード,氏名,給料タイプ,給料額,従業形態,交通費,支給金額,日数,実労,休憩,早朝1,早朝2,"
            "普通,夜間,深夜,残業対象,実労(小数点),休憩(小数点),早朝1(小数点),早朝2(小数点),"
            "普通(小数点),夜間(小数点),深夜(小数点),残業対象(小数点)");
  EXPECT_EQ(CellCount(lines[1]), 24u);
  for (size_t i = 2; i + 1 < lines.size(); ++i) EXPECT_EQ(CellCount(lines[i]), 25u) << i;
  EXPECT_EQ(lines[5], "0014,田中, 日給 ,8000,社員,3000,83000,10, 8: 30, 0: 00, 0:00, 0:00, 8:30,"
                      " 0:00, 0:00, 36:00,8.5,0,0,0,8.5,0,0,36,");
  EXPECT_EQ(lines[7], ",名簿削除,,,,,,,,, 0:00, 0:00, 0:00, 0:00, 0:00, 0:00,,,,,,,,,");
  EXPECT_EQ(lines[9], "合計,,5名,,,13001,485001,30, 168: 30,, 0:00, 0:00, 168:30, 0:00, 0:00,"
                      " 36:00");
  EXPECT_EQ(CellCount(lines[9]), 16u);
}

TEST_F(PayListFixture, TimecardListCsvRecalculatesEachStampedDay) {
  // The June period runs from 21 May to 20 June, so its stamps come from two month files; both are
  // saved before the build.
  SetClosingDay(20);
  core::MonthState may, june;
  core::AppendRosterRow(may, 101);
  SetDay(may.MonthData[0], 21, {9, 0, 0, 0, 0, 0, 17, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  core::AppendRosterRow(june, 101);
  // The pairs are hour and minute of arrival, going out, coming back and leaving. 9:00 to 18:05
  // less one hour is 8:05, five minutes above eight. The text puts leaving second, before the two
  // break times.
  SetDay(june.MonthData[0], 1, {9, 0, 12, 0, 13, 0, 18, 5});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 6)), june), core::FileResult::Ok);
  const paylist::PayListState s = Build(2007, 6);
  const std::string text = paylist::TimecardListCsvText(m, s);
  const std::string title =
      "2007 年 6 月度　タイムレコード一覧　対象期間2007/5/21～2007/6/20\r\n";
  const std::string heading = "日付,出勤時間,退出時間,外出,再入,休憩,実労,残業対象\r\n";
  // A person without stamps still gets title, name, heading and a line of zero sums. Days without
  // stamps get no line, which is why staff 101 has two.
  const std::string none = "休憩合計,0: 00,実労合計,0: 00,残業対象,0: 00,日数,0日\r\n";
  const std::string expected =
      title + "店舗(部署)名: ,本店,氏名: ,0012 山田, 時給 ,1200\r\n" + heading +
      "5月21日 (月),9:00,17:00,0:00,0:00,0: 00,8: 00,0: 00\r\n"
      "6月1日 (金),9:00,18:05,12:00,13:00,1: 00,8: 05,0: 05\r\n"
      "休憩合計,1: 00,実労合計,16: 05,残業対象,0: 05,日数,2日\r\n" +
      title + "店舗(部署)名: ,本店,氏名: ,0013 佐藤, 月給 ,200000\r\n" + heading + none + title +
      "店舗(部署)名: ,本店,氏名: ,0014 田中, 日給 ,8000\r\n" + heading + none + title +
      "店舗(部署)名: ,本店,氏名: ,0015 鈴木, 時給 ,900\r\n" + heading + none + "\r\n";
  EXPECT_EQ(text, expected);
}

// Closing day 30 after a February of 28 days: the period is 1 to 30 March,
// and the title and the day labels say so.
TEST_F(PayListFixture, TimecardListCsvTakesItsDaysFromThePayPeriod) {
  SetClosingDay(30);
  const paylist::PayListState s = Build(2007, 3);
  ASSERT_EQ(m.PeriodDays, 30);
  const std::vector<std::string> lines = Lines(paylist::TimecardListCsvText(m, s));
  EXPECT_EQ(lines[0], "2007 年 3 月度　タイムレコード一覧　対象期間2007/3/1～2007/3/30");
  EXPECT_EQ(lines[3], "3月1日 (木),9:00,17:00,0:00,0:00,0: 00,8: 00,0: 00");
  EXPECT_EQ(lines[22], "3月20日 (火),9:00,17:00,0:00,0:00,0: 00,8: 00,0: 00");
  EXPECT_EQ(lines[23], "休憩合計,0: 00,実労合計,160: 00,残業対象,0: 00,日数,20日");
}

// The last argument is the slip's index, 2 being staff 103. In the values line a zero amount is
// left empty, while a zero time is written out.
TEST_F(PayListFixture, PaySlipCsvBlocks) {
  const paylist::PayListState s = Build(2007, 3);
  const std::vector<std::string> lines = Lines(paylist::CSVMeisai(m, s, 2));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "社員コード; 0014   田中 さんの給料明細：  2007 年  2 月～ 3 月分");
  EXPECT_EQ(lines[1],
            "出勤日数,労働時間,早朝1,早朝2,普通,夜間,深夜,合計時間,休日手当て分時間,"
            "土曜手当て分時間,早朝1給与,早朝2給与,普通給与,夜間給与,深夜給与,休日手当て,合計,"
            "交通費,手当て1,手当て2,手当て3,手当て合計,支給額合計,健康保険,年金,年金基金,労働保険,"
            "保険等合計,課税対象額,所得税,控除1,控除2,控除3,控除4,控除額合計,差し引き支給額");
  EXPECT_EQ(lines[2],
            "10日,,0時間00分,0時間00分,8時間30分,0時間00分,0時間00分,8時間30分,36時間00分,"
            "0時間00分,,,80000,,,5000,80000,3000,,,,3000,83000,,,,,,80000,2500,,,,,,80500");

  const std::string all = paylist::PaySlipsCsvText(m, s);
  EXPECT_EQ(all.substr(0, all.find("\r\n")), "本店  ：  2007 年  2 月～ 3 月の給料明細一覧");
  // The title, three lines for each of the four slips, and the empty line that closes the text.
  EXPECT_EQ(Lines(all).size(), 1u + 3 * 4 + 1);
  EXPECT_EQ(all.substr(all.size() - 4), "\r\n\r\n");

  // A state without slips needs its Period alone for the title, and still ends with the empty
  // line.
  paylist::PayListState empty;
  empty.Period = s.Period;
  EXPECT_EQ(paylist::PaySlipsCsvText(m, empty),
            "本店  ：  2007 年  2 月～ 3 月の給料明細一覧\r\n\r\n");
}

TEST_F(PayListFixture, HoursBeyond16BitsAreShownInFull) {
  std::vector<core::ConfirmedPayRecord> kkd(1);
  kkd[0].StaffId = 103;
  // The value is in days: 1400 times 24 is 33600 hours, above the 32767 a signed 16-bit number
  // holds. With the 160 hours of staff 101 the total is 33760.
  kkd[0].CategoryHours[2] = 1400;  // 33,600 hours
  SaveConfirmed(2007, 3, kkd);
  const paylist::PayListState s = Build(2007, 3);
  EXPECT_EQ(s.Cells[3][7], " 33600: 00");
  EXPECT_EQ(s.Cells[3][35], "33600");
  EXPECT_EQ(s.Cells[7][7], " 33760: 00");
  const std::vector<std::string> zest = Lines(paylist::ZestCsvText(m, s));
  EXPECT_NE(zest.back().find(", 33760:00,"), std::string::npos) << zest.back();
  const std::vector<std::string> slip = Lines(paylist::CSVMeisai(m, s, 2));
  // Compares the days and times and stops at the first run of empty cells, where the pay columns
  // begin.
  EXPECT_EQ(slip[2].substr(0, slip[2].find(",,,")),
            "0日,,0時間00分,0時間00分,33600時間00分,0時間00分,0時間00分,33600時間00分,0時間00分,"
            "0時間00分");
}

}  // namespace
