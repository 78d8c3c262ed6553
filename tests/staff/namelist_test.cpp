// The name list: its cells, its three sorts, its CSV file and its print.
#include "staff/NameList.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>

#include "platform/ui/Grid.h"
#include "staff/Meibo.h"
#include "staff/StaffFixture.h"
#include "staff/StaffProcs.h"
#include "support/PdfText.h"

namespace stafftest {
namespace {

using staff::NameListSort;

// The reading is kept in StaffTexts[0], which the Reading sort goes by; the name is only a label
// that tells the records apart in the result.
core::StaffRecord WithReading(const char* name, const char* reading) {
  core::StaffRecord r;
  r.StaffName = name;
  r.StaffTexts[0] = reading;
  return r;
}

// The employee number is text in StaffTexts[1], so letters, blanks and an empty value can all
// reach the sort.
core::StaffRecord WithNumber(const char* name, const char* number) {
  core::StaffRecord r;
  r.StaffName = name;
  r.StaffTexts[1] = number;
  return r;
}

std::vector<std::string> Names(const std::vector<core::StaffRecord>& staff) {
  std::vector<std::string> names;
  for (const auto& r : staff) names.push_back(r.StaffName);
  return names;
}

// A reading sorts by a number with two digits per character, 60 filling the unused places. ｱ is 01
// followed by 60s, so ｱｲ, whose second pair is smaller, comes before it, unlike in a plain string
// order. The full-width readings d and f come last, in the order given.
TEST(NameListSorts, ByReadingAndByEmployeeNumber) {
  core::DataModel m;
  const std::vector<core::StaffRecord> byReading = {
      WithReading("a", "ｱ"),    WithReading("b", "ｶﾞｸ"), WithReading("c", "ｱｲ"),
      WithReading("d", "かな"), WithReading("e", "ｶｸ"),  WithReading("f", "カナ")};
  EXPECT_EQ(Names(staff::SortNameList(m, byReading, NameListSort::Reading)),
            (std::vector<std::string>{"c", "a", "e", "b", "d", "f"}));
  // The order expected fits the number each text starts with: A12 and the empty text count as 0
  // and keep their given order, then come 1, 5 with its leading blank ignored, and 12, cut off at
  // the hyphen.
  const std::vector<core::StaffRecord> byNumber = {WithNumber("a", "A12"), WithNumber("b", "12-3"),
                                                   WithNumber("c", "1"), WithNumber("d", " 5"),
                                                   WithNumber("e", "")};
  EXPECT_EQ(Names(staff::SortNameList(m, byNumber, NameListSort::EmployeeNumber)),
            (std::vector<std::string>{"a", "e", "c", "d", "b"}));
}

TEST(NameListSorts, ByAddressFollowsTheLearnedLists) {
  core::DataModel m;
  m.Prefectures = {{"東京都", {{"港区", {{"芝", 0}, {"高輪", 0}}}, {"新宿区", {}}}},
                   {"大阪府", {{"北区", {}}}}};
  const auto at = [](const char* name, const char* p, const char* c, const char* t) {
    core::StaffRecord r;
    r.StaffName = name;
    r.HomePrefecture = p;
    r.HomeCity = c;
    r.HomeTown = t;
    return r;
  };
  const std::vector<core::StaffRecord> staff = {
      at("osaka", "大阪府", "北区", ""), at("takanawa", "東京都", "港区", "高輪"),
      at("shinjuku", "東京都", "新宿区", "西新宿"), at("unknown", "北海道", "札幌市", ""),
      at("shiba", "東京都", "港区", "芝")};
  // Positions in Prefectures, counted from 0, make the key: prefecture times 10000, plus city
  // times 100, plus town. 大阪府 is prefecture 1, hence 10000; 高輪 is town 1 of the first city, hence
  // 1. A part not in the lists adds nothing: 西新宿 leaves 100 for its city alone, and 北海道 gives 0.
  EXPECT_EQ(staff::AddressKey(m, staff[0]), 10000);
  EXPECT_EQ(staff::AddressKey(m, staff[1]), 1);
  EXPECT_EQ(staff::AddressKey(m, staff[2]), 100);
  EXPECT_EQ(staff::AddressKey(m, staff[3]), 0);
  // The records unknown and shiba both have key 0, since 芝 is the first town of the first city of
  // the first prefecture; they stay in input order.
  EXPECT_EQ(Names(staff::SortNameList(m, staff, NameListSort::Address)),
            (std::vector<std::string>{"unknown", "shiba", "takanawa", "shinjuku", "osaka"}));
}

TEST(NameListCells, ShowBirthDatePayAndPayee) {
  core::DataModel m;
  m.EmploymentTypes = {{21, "正社員", "正"}};
  core::StaffRecord r;
  r.StaffName = "山田";
  // This is the id of an employment type, not its place in the list: 21 finds the only entry.
  r.StaffChoices[4] = 21;
  // Index 1 of the three date arrays is the birth date, its year counted within an era.
  // StaffChoices[3] picks the era: left unset it gives 昭和, and 1 gives 平成.
  r.StaffDateYear[1] = 45;
  r.StaffDateMonth[1] = 3;
  r.StaffDateDay[1] = 12;
  r.HomePrefecture = "東京都";
  r.HomeCity = "港区";
  r.StaffTexts[6] = "芝1-1";
  r.PayeeBankName = "みずほ";
  r.PayeeBranchName = "本店";
  r.PayeeAccountKind = "普通";
  r.StaffTexts[22] = "1234567";
  r.StaffTexts[21] = "ﾔﾏﾀﾞ";
  // The second wage starts the day after today, so the three days tried below fall between the two
  // entries, on the first day of the second, and before the first.
  r.WageHistory = {{2007, 4, 1, 850}, {2026, 12, 17, 900}};
  const staff::Ymd today{2026, 12, 16};
  auto row = staff::NameListCells(m, r, today);
  EXPECT_EQ(row[2], "正社員");
  EXPECT_EQ(row[5], "東京都港区芝1-1");
  EXPECT_EQ(row[6], "昭和 45年 3月 12日");
  EXPECT_EQ(row[7], "時給 850円");
  EXPECT_EQ(row[8], "みずほ本店普通 1234567 ﾔﾏﾀﾞ");
  EXPECT_EQ(staff::NameListCells(m, r, {2026, 12, 17})[7], "時給 900円");
  EXPECT_EQ(staff::NameListCells(m, r, {2007, 3, 31})[7], "時給 0円");
  // PayType picks both the label and the source of the amount: unset it takes the wage history, 1
  // takes StaffTexts[14] as monthly pay and 5 takes StaffTexts[10] as daily pay. These texts are
  // shown as they are, without the blank that precedes an hourly figure.
  r.PayType() = 1;
  r.StaffTexts[14] = "250000";
  EXPECT_EQ(staff::NameListCells(m, r, today)[7], "月給250000円");
  r.PayType() = 5;
  r.StaffTexts[10] = "9000";
  r.StaffChoices[3] = 1;
  row = staff::NameListCells(m, r, today);
  EXPECT_EQ(row[7], "日給9000円");
  EXPECT_EQ(row[6], "平成 45年 3月 12日");
}

// AddWage keeps the history in order of start day and puts an entry with an equal day after the
// one already there, not in its place. The three calls leave 800, 850, 870, so from 2007/4/1 the
// later of the two equal entries decides. Before the first start the wage is 0, and the last entry
// has no end.
TEST(WageInForce, IsTheLastEntryNotStartingLater) {
  core::StaffRecord r;
  ASSERT_TRUE(staff::AddWage(r, {2007, 4, 1}, 850));
  ASSERT_TRUE(staff::AddWage(r, {2006, 10, 1}, 800));
  ASSERT_TRUE(staff::AddWage(r, {2007, 4, 1}, 870));
  EXPECT_EQ(r.WageHistory[0].WageHourly, 800);
  EXPECT_EQ(r.WageHistory[2].WageHourly, 870);
  struct {
    staff::Ymd day;
    float wage;
  } cases[] = {{{2006, 9, 30}, 0},
               {{2006, 10, 1}, 800},
               {{2007, 3, 31}, 800},
               {{2007, 4, 1}, 870},
               {{2030, 1, 1}, 870}};
  for (const auto& c : cases) EXPECT_EQ(staff::WageInForce(r, c.day), c.wage) << c.day.y;
  EXPECT_EQ(staff::WageLine({2007, 4, 1, 850.5f}), " 2007年 4月 1日～ 850.5円");
}

// ---- the screen ----

class NameListScreen : public StaffFixture {
 protected:
  // The records must be in m_ before a test builds Meibo on it. The first person has hourly pay,
  // an address and a bank; the second is retired, has monthly pay and no address. The first leads
  // in Staff, the second by reading, so a sort shows at once.
  void SetUp() override {
    StaffFixture::SetUp();
    m_.EmploymentTypes = {{21, "正社員", "正"}};
    core::StaffRecord a = Person("山田太郎", 1);
    a.StaffTexts[0] = "ﾔﾏﾀﾞ";
    a.StaffTexts[1] = "12";
    a.StaffTexts[5] = "03-1234";
    a.StaffTexts[8] = "090-1";
    a.StaffChoices[4] = 21;
    a.HomePrefecture = "東京都";
    a.StaffTexts[6] = "港区芝1,2";
    a.StaffDateYear[1] = 45;
    a.StaffDateMonth[1] = 3;
    a.StaffDateDay[1] = 12;
    a.WageHistory = {{2007, 4, 1, 850}};
    a.PayeeBankName = "みずほ";
    core::StaffRecord b = Person("阿部", 2);
    b.StaffTexts[0] = "ｱﾍﾞ";
    b.StaffTexts[1] = "3";
    b.PayType() = 1;
    b.StaffTexts[14] = "250000";
    b.Retired = 1;
    m_.Staff = {a, b};
  }
  // Row 0 holds the headings, so the first person is in row 1.
  QString Cell(staff::Meibo& list, int r, int c) {
    return Find<platform::Grid>(list, "Grid1")->TextMatrix(r, c);
  }
  // ASSERT_NE returns from this helper only: with a wrong action name nothing is triggered, but
  // the calling test goes on after the failure.
  static void Trigger(QWidget& form, const char* action) {
    auto* a = form.findChild<QAction*>(QString::fromUtf8(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
};

TEST_F(NameListScreen, ShowsEveryPersonAndSortsByReading) {
  staff::Meibo list(m_);
  EXPECT_EQ(list.windowTitle(), "本店の名簿一覧");
  EXPECT_EQ(Cell(list, 0, 6), "誕生日");
  EXPECT_EQ(Cell(list, 1, 0), "山田太郎");
  EXPECT_EQ(Cell(list, 2, 0), "阿部");  // retired, listed all the same
  Trigger(list, "mnukaeitem_1");
  EXPECT_EQ(Cell(list, 1, 0), "阿部");
  EXPECT_EQ(Cell(list, 1, 7), "月給250000円");
  // The record has a bank name and nothing else of the payee, so the two blanks that part account
  // kind, number and payee name are left at the end.
  EXPECT_EQ(Cell(list, 2, 8), "みずほ  ");
  Trigger(list, "mnukaeitem_0");
  EXPECT_EQ(Cell(list, 1, 0), "阿部");
  EXPECT_EQ(m_.Staff[0].StaffName, "山田太郎");  // the list never reorders Staff
}

// Answering No leads back to the file choice instead of ending the export, hence two file dialogs
// for one trigger; Yes then replaces the old content.
TEST_F(NameListScreen, CsvIsWrittenByteForByteAfterAskingToOverwrite) {
  const auto path = dir_->Drive() / "list.csv";
  dir_->WriteBytes("list.csv", "old");
  test::ScriptedDialogs dialogs;
  staff::Meibo list(m_);
  // The file follows the order on the screen, so this sort is what puts 阿部 first in the text
  // expected below.
  Trigger(list, "mnukaeitem_1");
  const QString file = QString::fromStdString(path.string());
  dialogs.ExpectSaveFile(file)
      .ExpectMessage("そのファイルは存在します。書き換えますか？", platform::Answer::No,
                     platform::Buttons::YesNo, platform::Icon::Question, QString("上書確認"))
      .ExpectSaveFile(file)
      .ExpectMessage("そのファイルは存在します。書き換えますか？", platform::Answer::Yes)
      .ExpectMessage("ﾌｧｲﾙ処理に成功しました");
  Trigger(list, "mnucsv");
  // Title and headings come first and an empty line closes the file; the payee column of the grid
  // is left out. Fields are not quoted, so the comma within 芝1,2 is written as it stands. The
  // literal is UTF-8 and the file CP932, so it is converted before the bytes are compared.
  const std::string expected =
      "本店の名簿一覧\r\n"
      "名前,社員番号,従業形態,電話番号,携帯番号,住所,誕生日,給料\r\n"
      "阿部,3,,,,,昭和 0年 0月 0日,月給250000円\r\n"
      "山田太郎,12,正社員,03-1234,090-1,東京都港区芝1,2,昭和 45年 3月 12日,時給 850円\r\n"
      "\r\n";
  std::string cp932;
  ASSERT_TRUE(platform::Utf8ToCp932(expected, cp932));
  EXPECT_EQ(dir_->ReadBytes("list.csv"), cp932);

  dialogs.ExpectSaveFile(std::nullopt);  // cancelled: nothing written, no message
  Trigger(list, "mnucsv");
  // Nothing creates the folder "none", so the file cannot be opened, and the failure message comes
  // without a question about overwriting.
  dialogs.ExpectSaveFile(QString::fromStdString((dir_->Drive() / "none" / "x.csv").string()))
      .ExpectMessage("ディスクが一杯か何かの理由でファイルを書き込めません");
  Trigger(list, "mnucsv");
}

TEST_F(NameListScreen, PrintDrawsTheRuledTableOfTheChosenColumns) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  staff::Meibo list(m_);
  // The boxes are checked before anything is clicked, so 0, 3 and 5 are the columns chosen by
  // default, and accepting the dialog unchanged prints just these.
  modal.Once("frmSentaku", [](QDialog& d) {
    for (int i : {0, 3, 5})
      EXPECT_TRUE(Find<QCheckBox>(d, ("Check1_" + std::to_string(i)).c_str())->isChecked());
    test::Click(d, "Command1");
    return d.result();
  });
  dialogs.ExpectMessage("印刷の向きを横に指定してください    ").ExpectPrinter();
  Trigger(list, "print");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Printed()[0].docName, "本店の名簿一覧");  // the job's name in the queue
  const auto& pages = dialogs.Printed()[0].pages;
  ASSERT_EQ(pages.size(), 1u);
  const auto& ops = pages[0].ops;
  // A position without text gives "?", so a missing or shifted character fails the comparison and
  // shows as such.
  const auto textAt = [&](double x, double y) -> QString {
    for (const auto& op : ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.x1 == x && op.y1 == y) return op.text();
    return "?";
  };
  // 名前, 電話番号, 住所: T = 550, 9 points, 80 characters to the width.
  EXPECT_EQ(ops[0].scale().width, 550 * 1.01);
  EXPECT_EQ(textAt(80, 40), "本店の名簿一覧");
  EXPECT_EQ(textAt(20, 100), "名前");
  EXPECT_EQ(textAt(170, 100), "電話番号");
  EXPECT_EQ(textAt(270, 100), "住所");
  EXPECT_EQ(textAt(20, 150), "山");
  // Characters are drawn one by one, each a pitch of 12/1000 of 550 = 6.6 after the last, so 田
  // stands at 26.6. The second person's row is one line step of 50 lower.
  EXPECT_EQ(textAt(20 + 12 / 1000.0 * 550, 150), "田");
  EXPECT_EQ(textAt(170, 150), "0");  // 03-1234
  EXPECT_EQ(textAt(20, 200), "阿");
  // The frame closes under the last row (line 1): 150 + 50 + 45.
  bool frameBottom = false;
  for (const auto& op : ops)
    frameBottom = frameBottom || (op.kind == platform::PrintOp::Kind::Line && op.y1 == 245 &&
                                  op.y2 == 245 && op.drawWidth() == 4);
  EXPECT_TRUE(frameBottom);

  // Cancelled column choice: nothing printed.
  modal.Once("frmSentaku", [](QDialog& d) {
    test::Click(d, "Command2");
    return d.result();
  });
  // Cancelling ends the print before the orientation message and the printer choice, so neither
  // has an answer queued here.
  Trigger(list, "print");
  EXPECT_EQ(dialogs.Printed().size(), 1u);
}

// A row takes as many lines as its tallest cell. Both the 22 characters and the line break need
// two, at 150 and 200, so the next row begins at 250.
TEST(NameListPrint, CellsWrapAtTheColumnWidthAndAtLineBreaks) {
  platform::PrintJob job;
  // Indexed by the same column number as NameListRow; a column set to 1 is printed.
  std::array<int16_t, 13> chosen{};
  chosen[0] = chosen[3] = chosen[5] = 1;
  staff::NameListRow row;
  row[0] = std::string(22, 'x');
  row[3] = "AB\r\nCD";
  staff::NameListRow second;
  second[0] = "Z";
  ASSERT_TRUE(staff::PrintNameList(job, "t", {row, second}, chosen));
  const auto& ops = job.Pages()[0].ops;
  const double pitch = 12 / 1000.0 * 550;
  // x is compared with a tolerance because it is a sum of multiplied fractions, y exactly because
  // it is a whole number.
  const auto has = [&](const char* text, double x, double y) {
    return std::any_of(ops.begin(), ops.end(), [&](const platform::PrintOp& op) {
      return op.text() == text && std::abs(op.x1 - x) < 1e-6 && op.y1 == y;
    });
  };
  EXPECT_TRUE(has("x", 20 + 20 * pitch, 150));  // 21 characters on the first line
  EXPECT_TRUE(has("x", 20, 200));               // the 22nd opens a second line
  EXPECT_TRUE(has("C", 170 + pitch, 200));      // one position in after the break
  EXPECT_TRUE(has("Z", 20, 250));               // the next row starts below both lines
  std::array<int16_t, 13> none{};
  EXPECT_FALSE(staff::PrintNameList(job, "t", {row}, none));
}

TEST(NameListPrint, ARowThatDoesNotFitStartsANewPage) {
  platform::PrintJob job;
  std::array<int16_t, 13> chosen{};
  chosen[0] = 1;
  // Forty rows of one line each are more than one page takes but fit on two, and the title is
  // drawn again at its usual place on the second.
  std::vector<staff::NameListRow> rows(40);
  for (size_t i = 0; i < rows.size(); ++i) rows[i][0] = "n" + std::to_string(i);
  ASSERT_TRUE(staff::PrintNameList(job, "t", rows, chosen));
  ASSERT_EQ(job.Pages().size(), 2u);
  const auto& second = job.Pages()[1].ops;
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const platform::PrintOp& op) {
    return op.text() == "t" && op.x1 == 80 && op.y1 == 40;
  }));
  // Since characters are drawn singly, the search is for the digit 3 alone. A first row of n30 to
  // n39 would satisfy it, so it shows that the numbering goes on, not the exact row.
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const platform::PrintOp& op) {
    return op.text() == "3" && op.y1 == 150;  // "n36", at line 0 of the new page
  }));
}

// Goes all the way to a file: the print target names a PDF, and an outside tool reads its text
// back. Characters drawn singly must come back as connected words there, which the checks of
// positions cannot show.
TEST_F(NameListScreen, PrintReachesAPdfWhoseTextCanBeReadBack) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "no pdftotext";
  const auto pdf = dir_->Drive() / "list.pdf";
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  staff::Meibo list(m_);
  modal.Once("frmSentaku", [](QDialog& d) {
    test::Click(d, "Command1");
    return d.result();
  });
  dialogs.ExpectMessage("印刷の向きを横に指定してください    ")
      .ExpectPrinter(platform::PrintTarget{{}, QString::fromStdString(pdf.string()), 1});
  Trigger(list, "print");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("本店の名簿一覧")) << text.toStdString();
  EXPECT_TRUE(text.contains("電話番号")) << text.toStdString();
  EXPECT_TRUE(text.contains("山田太郎")) << text.toStdString();
  EXPECT_TRUE(text.contains("03-1234")) << text.toStdString();
}

}  // namespace
}  // namespace stafftest
