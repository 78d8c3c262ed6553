// What the yearly and daily lists write and print: the CSV files byte for
// byte, the print layouts as recorded operations, and one print to PDF.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <optional>

#include "paylist/DayList.h"
#include "paylist/ListFixture.h"
#include "paylist/ListPrints.h"
#include "paylist/YearList.h"
#include "platform/Cp932.h"
#include "platform/ui/CsvExport.h"
#include "support/FolderFiles.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

namespace {

using platform::PrintOp;

// Expected texts are written in UTF-8 while the exported files hold CP932 bytes. A character that
// cannot be converted fails the test here.
std::string Cp932(const std::string& utf8) {
  std::string bytes;
  EXPECT_TRUE(platform::Utf8ToCp932(utf8, bytes));
  return bytes;
}

class ListOutputTest : public test::ListFixture {
 protected:
  // Writes `text` through the export flow into a new file; its bytes.
  std::string Export(const std::string& text) {
    // The counter gives every export within a test its own name, out1.csv, then out2.csv, so no
    // export meets a file left by an earlier one.
    const std::filesystem::path file = dir.Drive() / ("out" + std::to_string(++files_) + ".csv");
    // Both dialogs are queued before the export runs, as it asks for the file name and reports
    // completion within the one call.
    dialogs.ExpectSaveFile(QString::fromStdString(file.string()));
    dialogs.ExpectMessage(platform::kCsvDoneText);
    EXPECT_EQ(platform::ExportCsv(platform::CsvExport{}, text), platform::CsvOutcome::Written);
    return test::Bytes(file);
  }
  test::ScriptedDialogs dialogs;
  int files_ = 0;
};

// No work and no tax: every month adds the employee record's items, 佐藤 his salary.
TEST_F(ListOutputTest, AnnualAndPersonCsvFiles) {
  // The switch has to be saved before Load() for the loaded model to have it. With tax off, the
  // amounts below follow from the employee records alone.
  bands.NoIncomeTax = 1;
  SaveBands();
  Load();
  const std::string heading =
      "名前,扶養家族,申告,出勤日数,労働時間,外出時間,基本給,交通費,手当て1,手当て2,手当て3,"
      "手当て合計,支給額合計,健康保険,年金,年金基金,労働保険,保健等合計,課税対象額,所得税,控除1,"
      "控除2,控除3,控除4,控除額合計,差引支給額\r\n";
  // The first employee gets 12,000 in allowances less 24,000 insurance, so −12,000 taxable, and
  // after 3,600 of deductions −15,600. The second gets 2,400,000 + 6,000. Together that is
  // 2,390,400, the last figure of the total row. A sum of zero is left blank in that row, while
  // the person rows print 0.
  const paylist::YearList annual = paylist::BuildAnnualList(m, 2007, table);
  EXPECT_EQ(Export(paylist::YearCsvText(m, 2007, annual)),
            Cp932("本店  ：  2007 年の年間給料等合計額\r\n" + heading +
                  "山田(社),2,甲,0, 0: 0, 0: 0,0,0,12000,0,0,12000,12000,24000,0,0,0,24000,-12000,0,"
                  "3600,0,0,0,3600,-15600,\r\n"
                  "佐藤(社),0,乙,0, 0: 0, 0: 0,2400000,6000,0,0,0,6000,2406000,0,0,0,0,0,2400000,0,"
                  "0,0,0,0,0,2406000,\r\n"
                  "田中(),0,乙,0, 0: 0, 0: 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r\n"
                  "合計,,,,,,2400000,6000,12000,,,18000,2418000,24000,,,,24000,2388000,,3600,,,,"
                  "3600,2390400,\r\n\r\n"));

  const paylist::YearList person = paylist::BuildPersonYear(m, 2007, 1, table);
  // The labels come from the same pay months the list is built on, so this check is about the
  // figures. Each month is 200,000 + 500 = 200,500, and twelve of them make the 2,406,000 of the
  // total row.
  std::string months;
  for (const paylist::PayMonth& pm : paylist::PayMonthsOf(2007, 1))
    months += paylist::MonthLabel(pm) +
              ",0,乙,0, 0: 0, 0: 0,200000,500,0,0,0,500,200500,0,0,0,0,0,200000,0,0,0,0,0,0,"
              "200500,\r\n";
  EXPECT_EQ(Export(paylist::YearCsvText(m, 2007, person)),
            Cp932("本店  ：  2007 年の年間給料等合計額\r\n" + heading + months +
                  "合計,,,,,,2400000,6000,,,,6000,2406000,,,,,,2400000,,,,,,,2406000,\r\n\r\n"));
}

TEST_F(ListOutputTest, DailyCsvOfTwoTypes) {
  // Moving the third employee into type 1 puts all three under the first subtotal. The second type
  // still gets its row, with 0名 and blank figures.
  staff[2].EmpTypeId() = 1;
  SaveStaff();
  // The three days are 9:00 to 18:00 with an hour out, 9:00 to 17:30, and a night from 22:00 to
  // 6:00 that crosses midnight. They give 8:00, 8:30 and 8:00, in sum 24:30.
  WriteMonth(2007, 6, {101, 102, 103},
             {{0, 7, {9, 0, 12, 0, 13, 0, 18, 0}}, {1, 7, {9, 0, 0, 0, 0, 0, 17, 30}},
              {2, 7, {22, 0, 0, 0, 0, 0, 6, 0}}});
  Load();
  paylist::BuildNotices notices;
  const period::LoadedPayPeriod month = paylist::LoadDayListMonth(m, 2007, 6, notices);
  const paylist::DayList list = paylist::BuildDayList(m, month, 7, table);
  // The monthly-paid row shows (月) 0 and adds nothing, so the amounts sum to 8000 + 7200 = 15200.
  // A band without hours reads 0: 00 for a person but stays blank in the sum rows. The count has a
  // leading space in a subtotal and none in the total.
  EXPECT_EQ(
      Export(paylist::DayCsvText(m, 2007, 6, 7, list)),
      Cp932("本店  ：  2007 年  6 月 7日の労働一覧\r\n"
            "コード,氏名,従業形態,労働時間,外出時間,支給金額,早朝1,早朝2,普通,夜間,深夜,残業対象\r\n"
            "0012,山田,社員, 8: 00, 1: 00,8000, 0: 00, 0: 00, 8: 00, 0: 00, 0: 00, 0: 00\r\n"
            "0013,佐藤,社員, 8: 30, 0: 00,(月) 0, 0: 00, 0: 00, 8: 30, 0: 00, 0: 00, 0: 30\r\n"
            "0014,田中,社員, 8: 00, 0: 00,7200, 2: 00, 1: 00, 0: 00, 0: 00, 5: 00, 0: 00\r\n"
            "社員計,, 3名, 24: 30, 1: 00,15200, 2: 00, 1: 00, 16: 30,, 5: 00, 0: 30\r\n"
            "パート計,, 0名,,,,,,,,,\r\n"
            "合計,,3名, 24: 30, 1: 00,15200, 2: 00, 1: 00, 16: 30,, 5: 00, 0: 30\r\n\r\n"));
}

// --- prints ---

struct Texts {
  // These point into the page they were collected from, so the document must stay alive while they
  // are used.
  std::vector<const PrintOp*> ops;
  // The op printing exactly `text`, else nullptr.
  const PrintOp* Find(const QString& text) const {
    for (const PrintOp* op : ops)
      if (op->text() == text) return op;
    return nullptr;
  }
};
Texts TextsOf(const platform::PrintPage& page) {
  Texts t;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Text) t.ops.push_back(&op);
  return t;
}
// The y of the thick horizontal lines across the table, in order.
std::vector<double> ThickRules(const platform::PrintPage& page, double right) {
  // The test on x2 keeps just the rules ending at the table's right edge, 1280 on the yearly sheet
  // and 1480 on the daily one. The positions come in drawing order and are not sorted, which is
  // why the yearly checks list 125 before 95.
  std::vector<double> ys;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Line && op.drawWidth() == 4 && op.y1 == op.y2 && op.x2 == right)
      ys.push_back(op.y1);
  return ys;
}

// A yearly list of n lines: "人k" with 1 day and " 8: 5" hours each.
paylist::YearList Lines(int n) {
  paylist::YearList l;
  l.DataRows = n;
  l.TotalRow = n;
  // One row more than the data, because the total sits at index n, right behind the last line.
  l.Text.assign(n + 1, std::vector<std::string>(paylist::kYearTextColumns));
  for (int i = 0; i < n; ++i) {
    l.Text[i][0] = "人" + std::to_string(i + 1);
    l.Text[i][3] = "1";
    l.Text[i][4] = " 8: 5";
  }
  l.Text[n][0] = "合計";
  // Each line has 1 day, so the days add up to n. An empty list leaves the cell blank.
  if (n > 0) l.Text[n][3] = std::to_string(n);
  return l;
}

class YearPrintTest : public ListOutputTest {
 protected:
  const platform::PrintDocument& Print(const paylist::YearList& list) {
    // The yearly print first asks for landscape and then opens the printer choice, so every yearly
    // print here needs both queued.
    dialogs.ExpectMessage(QStringLiteral("印刷の向きを横に指定してください    "));
    dialogs.ExpectPrinter();
    EXPECT_EQ(paylist::PrintYearlyList(m, 2007, list), platform::PrintOutcome::Printed);
    // The reference leads into the dialogs' own record of jobs, so each document is examined
    // before the next one is printed.
    return dialogs.Printed().back();
  }
};

TEST_F(YearPrintTest, PagesFramesAndTheTotalLine) {
  Load();
  const struct {
    int n;
    int pages;
    double lastLine, frame, total, box;
  } cases[] = {{0, 1, -1, 125, 130, 155},
               {27, 1, 910, 935, 940, 965},
               {28, 2, 130, 155, 160, 185},
               {55, 3, 130, 155, 160, 185}};
  for (const auto& c : cases) {
    const platform::PrintDocument& doc = Print(Lines(c.n));
    EXPECT_EQ(doc.orientation, platform::Orientation::Landscape);
    ASSERT_EQ(static_cast<int>(doc.pages.size()), c.pages) << c.n;
    for (int p = 0; p < c.pages; ++p) {
      const Texts t = TextsOf(doc.pages[p]);
      const QString title = QStringLiteral("本店  ：  2007 年の年間給料等合計額 %1/ %2")
                                .arg(p + 1)
                                .arg(c.pages);
      ASSERT_NE(t.Find(title), nullptr) << title.toStdString();
      EXPECT_EQ(t.Find(title)->font().size, 12);
      EXPECT_EQ(t.Find(title)->y1, 50);
    }
    const platform::PrintPage& last = doc.pages.back();
    const Texts t = TextsOf(last);
    const PrintOp* total = t.Find(QStringLiteral("合計"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->y1, c.total) << c.n;
    EXPECT_EQ(total->x1, 40);
    if (c.n > 0) {
      const PrintOp* lastLine = t.Find(QString::fromStdString("人" + std::to_string(c.n)));
      ASSERT_NE(lastLine, nullptr);
      EXPECT_EQ(lastLine->y1, c.lastLine);
    }
    // Thick rules: above and under the headings, the frame's bottom, the box's.
    EXPECT_EQ(ThickRules(last, 1280), (std::vector<double>{125, 95, c.frame, c.box})) << c.n;
  }
  // A full first page ends at 935.
  const platform::PrintDocument& two = Print(Lines(28));
  // The total's box belongs to the last page, so the first of two ends with the frame and has no
  // rule at 965.
  EXPECT_EQ(ThickRules(two.pages[0], 1280), (std::vector<double>{125, 95, 935}));
}

// Right-anchored cells start at the anchor less 6.7 per character.
TEST_F(YearPrintTest, FiguresAreRightAnchoredByCharacterCount) {
  Load();
  const platform::PrintDocument& doc = Print(Lines(1));
  const Texts t = TextsOf(doc.pages[0]);
  const PrintOp* hours = t.Find(QStringLiteral(" 8: 5"));
  ASSERT_NE(hours, nullptr);
  // The leading space counts as a character: " 8: 5" has five, so it starts at 365 − 33.5 = 331.5.
  EXPECT_FLOAT_EQ(hours->x1, static_cast<float>(365 - 6.7 * 5));
  const PrintOp* days = t.Find(QStringLiteral("1"));
  ASSERT_NE(days, nullptr);
  EXPECT_FLOAT_EQ(days->x1, static_cast<float>(265 - 6.7));
  EXPECT_NE(t.Find(QStringLiteral("支給額計")), nullptr);
  // Most cells of this list are empty, so a blank text op would be found here if they were
  // printed.
  EXPECT_EQ(t.Find(QStringLiteral("")), nullptr);  // empty cells print nothing
}

TEST_F(YearPrintTest, OnePersonsYearOnOnePage) {
  bands.NoIncomeTax = 1;
  SaveBands();
  Load();
  const platform::PrintDocument& doc = Print(paylist::BuildPersonYear(m, 2007, 1, table));
  ASSERT_EQ(doc.pages.size(), 1u);
  const Texts t = TextsOf(doc.pages[0]);
  // 460 is 130 + 11 × 30, the twelfth line, so November closes the year's list. The total follows
  // one line lower at 490.
  EXPECT_EQ(t.Find(QStringLiteral(" 2007年 11月"))->y1, 460);
  EXPECT_EQ(t.Find(QStringLiteral("合計"))->y1, 490);
  EXPECT_EQ(t.Find(QStringLiteral("2400000"))->y1, 490);
  EXPECT_EQ(ThickRules(doc.pages[0], 1280), (std::vector<double>{125, 95, 485, 515}));
}

TEST_F(YearPrintTest, CancelPrintsNothingAndAFailureIsToldOnce) {
  Load();
  // The landscape message comes before the printer choice, so it appears even when the user then
  // cancels. After the cancel nothing further is shown.
  dialogs.ExpectMessage(QStringLiteral("印刷の向きを横に指定してください    "));
  dialogs.ExpectPrinter(std::nullopt);
  EXPECT_EQ(paylist::PrintYearlyList(m, 2007, Lines(3)), platform::PrintOutcome::Cancelled);
  EXPECT_TRUE(dialogs.Printed().empty());
  dialogs.ExpectMessage(QStringLiteral("印刷の向きを横に指定してください    "));
  dialogs.ExpectPrinter();
  // The failure is set for one print. It adds one message after the printer choice and turns the
  // outcome into Failed.
  dialogs.FailNextPrint();
  dialogs.ExpectMessage(platform::kNoPrinterText);
  EXPECT_EQ(paylist::PrintYearlyList(m, 2007, Lines(3)), platform::PrintOutcome::Failed);
}

TEST_F(YearPrintTest, ToPdf) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  Load();
  const std::filesystem::path pdf = dir.Drive() / "year.pdf";
  platform::PrintTarget target;
  // With a path in the target the job goes to a real PDF file, whose text is then read back by an
  // outside tool.
  target.pdfPath = QString::fromStdString(pdf.string());
  dialogs.ExpectMessage(QStringLiteral("印刷の向きを横に指定してください    "));
  dialogs.ExpectPrinter(target);
  ASSERT_EQ(paylist::PrintYearlyList(m, 2007, Lines(2)), platform::PrintOutcome::Printed);
  const QString text = test::PdfText(pdf);
  // The title is drawn with spaces, as " 1/ 1", and the hours as " 8: 5". The text read from the
  // PDF is matched without them.
  EXPECT_TRUE(text.contains(QStringLiteral("年の年間給料等合計額1/1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("差引支給額")));
  EXPECT_TRUE(text.contains(QStringLiteral("8:5")));
}

// A daily list of `persons` person rows in one type, then its subtotal.
paylist::DayList DayLines(int persons) {
  paylist::DayList l;
  // Kinds, Heads, Text and Zest run in parallel, one entry per row, so every row is added to all
  // four together.
  const auto add = [&](paylist::DayList::RowKind kind, std::string name) {
    l.Kinds.push_back(kind);
    l.Heads.push_back({name, ""});
    l.Text.emplace_back(paylist::kDayTextColumns);
    l.Text.back()[0] = name;
    l.Zest.emplace_back();
  };
  for (int i = 0; i < persons; ++i) {
    add(paylist::DayList::RowKind::Person, "人" + std::to_string(i + 1));
    l.Text.back()[2] = " 8: 00";
    // The hours are held twice: as text for the cell and as minutes for the band, 8 × 60 = 480.
    l.Zest.back()[3] = 8 * 60;
  }
  l.ListedCount = persons;
  l.ZestTotals[3] = persons * 8 * 60;
  add(paylist::DayList::RowKind::Subtotal, "");
  // A subtotal keeps its label in the employee number's column and leaves the name cell empty.
  l.Text.back()[paylist::kDayCodeNumber] = "社員計";
  add(paylist::DayList::RowKind::Total, "");
  return l;
}

class DayPrintTest : public ListOutputTest {
 protected:
  const platform::PrintDocument& Print(const paylist::DayList& list) {
    // Unlike the yearly list, this print queues the printer choice alone, with no message about
    // the orientation.
    dialogs.ExpectPrinter();
    EXPECT_EQ(paylist::PrintDayList(m, 2007, 6, 7, list), platform::PrintOutcome::Printed);
    return dialogs.Printed().back();
  }
};

TEST_F(DayPrintTest, TwentyEightTableLinesOnTwoPages) {
  Load();
  const platform::PrintDocument& doc = Print(DayLines(27));  // 27 persons and a subtotal
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_NE(TextsOf(doc.pages[0]).Find(QStringLiteral("本店  ：  2007 年  6 月 7 日    1/ 2")),
            nullptr);
  const Texts second = TextsOf(doc.pages[1]);
  EXPECT_NE(second.Find(QStringLiteral("本店  ：  2007 年  6 月 7 日    2/ 2")), nullptr);
  EXPECT_EQ(second.Find(QStringLiteral("社員計"))->y1, 130);
  EXPECT_EQ(second.Find(QStringLiteral("合計"))->y1, 160);
  // Hours of zero print " 0:00"; the band total of 27 × 8 hours.
  const Texts first = TextsOf(doc.pages[0]);
  const PrintOp* zero = first.Find(QStringLiteral(" 0:00"));
  ASSERT_NE(zero, nullptr);
  EXPECT_FLOAT_EQ(zero->x1, static_cast<float>(765 - 7.2 * 5));
  // The band total is 27 × 480 = 12,960 minutes, which is 216 hours. It comes from ZestTotals, as
  // the subtotal's own minutes were left at zero.
  EXPECT_NE(second.Find(QStringLiteral(" 216:00")), nullptr);
  const PrintOp* count = second.Find(QStringLiteral("27名"));
  ASSERT_NE(count, nullptr);
  // The offset is two character widths, not three: 345 − 14.4 = 330.6, so the digits end at the
  // anchor and 名 stands past it.
  EXPECT_FLOAT_EQ(count->x1, static_cast<float>(345 - 7.2 * 2));
  // Here the first page also has the rule at 965, 30 below the frame, where the yearly sheet stops
  // at 935.
  EXPECT_EQ(ThickRules(doc.pages[0], 1480), (std::vector<double>{95, 125, 935, 965}));
}

TEST_F(DayPrintTest, AnEmptyListIsFramedAboveItsTotalLine) {
  Load();
  paylist::DayList empty = DayLines(0);
  // DayLines(0) still holds a subtotal and a total. Removing the first entry from all four
  // parallel lists leaves just the total row and keeps them in step.
  empty.Kinds.erase(empty.Kinds.begin());
  empty.Heads.erase(empty.Heads.begin());
  empty.Text.erase(empty.Text.begin());
  empty.Zest.erase(empty.Zest.begin());
  const platform::PrintDocument& doc = Print(empty);
  ASSERT_EQ(doc.pages.size(), 1u);
  const Texts t = TextsOf(doc.pages[0]);
  EXPECT_NE(t.Find(QStringLiteral("本店  ：  2007 年  6 月 7 日    1/ 1")), nullptr);
  EXPECT_EQ(t.Find(QStringLiteral("合計"))->y1, 130);
  EXPECT_NE(t.Find(QStringLiteral("0名")), nullptr);
  // 125 appears twice because the headings' lower rule and the bottom of the empty frame fall on
  // the same line. The total's box closes 30 lower at 155.
  EXPECT_EQ(ThickRules(doc.pages[0], 1480), (std::vector<double>{95, 125, 125, 155}));
}

}  // namespace
