// The employee data sheet: its frame and blocks as recorded on a page, the
// employee screen's print menu, and one sheet in a PDF.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "staff/EmployeeSheet.h"
#include "staff/StaffFixture.h"
#include "staff/frmpers.h"
#include "support/PdfText.h"

namespace stafftest {
namespace {

using platform::PrintOp;
using staff::Ymd;

// A text of n characters, each one a different kana, so that a range of it
// shows which characters were taken.
std::string Kana(int first, int n) {
  // The code points run from U+3041 and start over after 80, so characters are distinct only
  // within a run of 80. Kana(23, 7) gives characters 23 to 29 of any longer text that starts at 0,
  // which is how the tests name the expected second piece of a split text.
  QString s;
  for (int i = 0; i < n; ++i) s += QChar(0x3041 + (first + i) % 80);
  return s.toStdString();
}

// The pointers refer to the page's own ops and are good only as long as that page lives. In
// SheetBlocks the next call of Sheet() replaces the job and ends them.
std::vector<const PrintOp*> Texts(const platform::PrintPage& page) {
  std::vector<const PrintOp*> texts;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Text) texts.push_back(&op);
  return texts;
}

// The one text printed at (x, y); "" when nothing (or only an empty text)
// stands there.
std::string TextAt(const platform::PrintPage& page, double x, double y) {
  std::string found;
  int count = 0;
  for (const PrintOp* op : Texts(page)) {
    // Coordinates are compared exactly, which works because the tests ask for whole numbers. Only
    // an empty text is passed over: a text of blanks counts as found, and the bank row depends on
    // that.
    if (op->x1 != x || op->y1 != y || op->text().isEmpty()) continue;
    found = op->text().toStdString();
    ++count;
  }
  // A second text on the same spot fails the calling test, and the later one is returned.
  EXPECT_LE(count, 1) << "more than one text at " << x << ", " << y;
  return found;
}

// One department and one person, set up directly in the data model without a screen. A test
// changes the person through R(), prints with Sheet() or At(), and looks up texts by position.
// Whatever is changed after a print shows only on the next one.
class SheetBlocks : public ::testing::Test {
 protected:
  SheetBlocks() {
    core::DepartmentRecord d;
    d.DeptName = "本店";
    for (size_t i = 0; i < core::DefaultItemNames().size(); ++i)
      d.ItemNames[i] = core::DefaultItemNames()[i];
    m_.Departments = {d};
    core::CopyDepartmentLists(m_);
    m_.CurDept = 0;
    m_.Staff.resize(1);
    m_.Staff[0].StaffName = "山田";
  }
  core::StaffRecord& R() { return m_.Staff[0]; }

  // The sheet of person 0 as printed on `today`.
  const platform::PrintPage& Sheet(Ymd today = {2026, 12, 16}) {
    // Each call prints on a new job and destroys the one before, so a page reference or op pointer
    // from an earlier call must not be used after this line.
    job_ = std::make_unique<platform::PrintJob>();
    // All positions in these tests are in this 1000 by 2000 user scale, not in printer dots.
    job_->Scale(0, 0, 1000, 2000);
    staff::PrintEmployeeSheet(*job_, m_, 0, today);
    return job_->Pages().front();
  }
  // This prints the whole sheet again on each call, so it sees the latest record, but it also ends
  // any page reference the test still holds.
  std::string At(double x, double y) { return TextAt(Sheet(), x, y); }

  core::DataModel m_;
  std::unique_ptr<platform::PrintJob> job_;
};

// ---- the frame ----

enum Kind { T, N, D };  // thick, thin, dashed

// Sorts a line into one of the three kinds the frame may use: dashed with width 1, solid with
// width 4, or solid with width 1. Any other width fails the test, so the result can be trusted to
// describe the line fully.
Kind KindOf(const PrintOp& op) {
  if (op.drawStyle() == platform::DrawStyle::Dash) {
    EXPECT_EQ(op.drawWidth(), 1);
    return D;
  }
  EXPECT_TRUE(op.drawWidth() == 1 || op.drawWidth() == 4) << op.drawWidth();
  return op.drawWidth() == 4 ? T : N;
}

TEST_F(SheetBlocks, FrameHasOneRuleAtEachRowBoundaryAndTheBottomBorder) {
  const auto& page = Sheet();
  // y -> (from x, to x, kind)
  std::map<double, std::tuple<double, double, Kind>> rows;
  for (const PrintOp& op : page.ops) {
    // Only horizontal rules count here; the columns have a test of their own.
    if (op.kind != PrintOp::Kind::Line || op.y1 != op.y2) continue;
    EXPECT_FALSE(rows.count(op.y1)) << "two rules at y " << op.y1;
    rows[op.y1] = {op.x1, op.x2, KindOf(op)};
  }
  // One letter per row boundary from the top. The 34 letters reach y 92 + 50 * 33 = 1742; the one
  // further rule is the bottom border at 1952. The 210 units between them stay free of rules and
  // hold the four remark rows at 1750 to 1900.
  const std::string kinds = "TTNNDDNNTDNNTNNTNNTDNDDNDDNDDTTNTD";
  ASSERT_EQ(rows.size(), kinds.size() + 1);
  for (size_t r = 0; r < kinds.size(); ++r) {
    const double y = 92 + 50.0 * r;
    ASSERT_TRUE(rows.count(y)) << y;
    const Kind want = kinds[r] == 'T' ? T : kinds[r] == 'N' ? N : D;
    // Boundaries 4 and 5 (y 292 and 342) separate rows of the address and start right of the label
    // column at 190. Boundary 9 (y 542) does the same for the emergency address, whose label
    // column ends wider, near 280.
    const double from = r == 4 || r == 5 ? 190 : r == 9 ? 290 : 70;
    // Boundaries 2 to 7 (y 192 to 442) stop at 680, so that no rule runs through the photo, which
    // is drawn from x 700 to 930.
    const double to = r >= 2 && r <= 7 ? 680 : 950;
    EXPECT_EQ(rows[y], std::make_tuple(from, to, want)) << "row boundary " << r;
  }
  EXPECT_EQ(rows[1952], std::make_tuple(70.0, 950.0, T));
}

TEST_F(SheetBlocks, FrameColumnsAreDrawnThickThenThinThenDashedAndEndSolid) {
  const auto& page = Sheet();
  std::set<std::tuple<double, double, double, Kind>> columns;
  std::vector<Kind> order;
  for (const PrintOp& op : page.ops) {
    if (op.kind != PrintOp::Kind::Line) continue;
    EXPECT_EQ(op.color(), QColor(Qt::black));
    // Horizontal and vertical lines both go into the order, so the rule on drawing order covers
    // the whole frame.
    order.push_back(KindOf(op));
    if (op.x1 == op.x2) columns.insert({op.x1, op.y1, op.y2, KindOf(op)});
  }
  // This works because the enumerators T, N and D are declared in drawing order. A new kind has to
  // be put at its place in that order.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  const std::set<std::tuple<double, double, double, Kind>> expected = {
      {70, 92, 1952, T},    {950, 92, 1952, T},   {180, 92, 142, N},    {390, 92, 142, N},
      {540, 92, 142, N},    {850, 92, 142, N},    {680, 92, 492, N},    {190, 142, 492, N},
      {390, 392, 442, N},   {490, 392, 442, N},   {280, 492, 692, N},   {190, 692, 842, N},
      {390, 692, 742, N},   {590, 692, 742, N},   {195, 892, 992, N},   {320, 892, 992, N},
      {445, 892, 992, N},   {570, 892, 992, N},   {695, 892, 992, N},   {820, 892, 992, N},
      {290, 1142, 1242, D}, {510, 1142, 1242, D}, {730, 1142, 1242, D}, {290, 1292, 1392, D},
      {510, 1292, 1392, D}, {730, 1292, 1392, D}, {290, 1442, 1542, D}, {510, 1442, 1542, D},
      {730, 1442, 1542, D}, {390, 1542, 1592, N}, {490, 1542, 1592, N}, {390, 1592, 1642, N},
      {290, 1642, 1692, N}};
  EXPECT_EQ(columns, expected);
  // Whatever is drawn next is a thin solid line.
  job_->Line(0, 0, 1, 1);
  // The frame ends with dashed lines, so the style has to be set back afterwards; otherwise a line
  // added later would come out dashed.
  EXPECT_EQ(job_->Pages().front().ops.back().drawWidth(), 1);
  EXPECT_EQ(job_->Pages().front().ops.back().drawStyle(), platform::DrawStyle::Solid);
}

// ---- personal data ----

TEST_F(SheetBlocks, TitleRunsDepartmentNameAndSuffixTogetherAt12Points) {
  const auto& page = Sheet();
  const auto texts = Texts(page);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0]->text().toStdString(), "本店山田さんのデータ");
  EXPECT_EQ(std::make_tuple(texts[0]->x1, texts[0]->y1), std::make_tuple(80.0, 40.0));
  EXPECT_EQ(texts[0]->font().size, 12);
  EXPECT_TRUE(texts[0]->font().bold);
  EXPECT_TRUE(texts[0]->font().name.isEmpty());  // the printer's face
  // The larger size belongs to the title alone, which also has to be the first text printed.
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(texts[i]->font().size, 9);
  R().StaffName.clear();
  EXPECT_EQ(At(80, 40), "本店さんのデータ");
}

// Two employment types share id 22, and the later one, アルバイト, has to win over パート. An id that is
// not in the list (99) leaves the value empty but keeps its label.
TEST_F(SheetBlocks, NameRowAndEmploymentTypeLastOfItsId) {
  R().StaffTexts[core::staff_text::kEmployeeNumber] = "A-7";
  R().EmpTypeId() = 22;
  m_.EmploymentTypes = {{21, "正社員", "正"}, {22, "パート", "パ"}, {22, "アルバイト", "ア"}};
  const auto& page = Sheet();
  EXPECT_EQ(TextAt(page, 80, 100), "氏名");
  EXPECT_EQ(TextAt(page, 190, 100), "山田");
  EXPECT_EQ(TextAt(page, 400, 100), "従業携帯");
  EXPECT_EQ(TextAt(page, 550, 100), "アルバイト");
  EXPECT_EQ(TextAt(page, 700, 100), "社員番号");
  EXPECT_EQ(TextAt(page, 870, 100), "A-7");
  R().EmpTypeId() = 99;
  const auto& unknown = Sheet();
  EXPECT_EQ(TextAt(unknown, 400, 100), "従業携帯");
  EXPECT_EQ(TextAt(unknown, 550, 100), "");
}

// Era 0 prints 昭和, while 1 and also -1 print 平成. Each number has a blank before it, so the hire
// date, which has no era, begins with a blank. A date of zeros is printed as it is, not left out.
TEST_F(SheetBlocks, BirthAndHireDatesWithTheirEraAndSex) {
  struct Case {
    int era, y, m, d, gender;
    const char* birth;
    const char* sex;
  };
  for (const Case& c : {Case{0, 45, 3, 12, 0, "昭和 45年 3月 12日生まれ", "男性"},
                        Case{1, 2, 1, 8, 1, "平成 2年 1月 8日生まれ", "女性"},
                        Case{-1, 0, 0, 0, 0, "平成 0年 0月 0日生まれ", "男性"},
                        Case{0, 0, 0, 0, 0, "昭和 0年 0月 0日生まれ", "男性"}}) {
    R().BirthEra() = c.era;
    R().StaffDateYear[core::staff_date::kBirth] = c.y;
    R().StaffDateMonth[core::staff_date::kBirth] = c.m;
    R().StaffDateDay[core::staff_date::kBirth] = c.d;
    R().Gender() = c.gender;
    const auto& page = Sheet();
    EXPECT_EQ(TextAt(page, 200, 150), c.birth);
    EXPECT_EQ(TextAt(page, 600, 150), c.sex);
    EXPECT_EQ(TextAt(page, 200, 200), " 0年 0月 0日入社");
  }
  R().StaffDateYear[core::staff_date::kJoined] = 2005;
  R().StaffDateMonth[core::staff_date::kJoined] = 4;
  R().StaffDateDay[core::staff_date::kJoined] = 1;
  EXPECT_EQ(At(200, 200), " 2005年 4月 1日入社");
}

// The rest of the home address fills two rows of 23 characters: of 50, the first row takes 0 to
// 22, the second 23 to 45, and the last four are dropped. The limits are characters, not bytes; 23
// of these kana are 69 bytes in UTF-8. The emergency texts have one row each, cut at 50 for the
// address and 27 for the memo.
TEST_F(SheetBlocks, AddressesAndMemoAreCutByCharacters) {
  R().HomePrefecture = "東京都";
  R().HomeCity = "港区";
  R().HomeTown = "芝";
  R().EmergencyPrefecture = "大阪府";
  R().EmergencyCity = "北区";
  R().StaffTexts[core::staff_text::kTel] = "03-1111";
  R().StaffTexts[core::staff_text::kMobile] = "090-2222";
  R().StaffTexts[core::staff_text::kEmergencyTel] = "06-3333";
  R().StaffTexts[core::staff_text::kEmergencyNote] = Kana(0, 40);
  R().StaffTexts[core::staff_text::kEmergencyAddressRest] = Kana(0, 60);
  struct Case {
    int length;
    std::string first, second;
  };
  for (const Case& c : {Case{20, Kana(0, 20), ""}, Case{30, Kana(0, 23), Kana(23, 7)},
                        Case{50, Kana(0, 23), Kana(23, 23)}}) {
    R().StaffTexts[core::staff_text::kHomeAddressRest] = Kana(0, c.length);
    const auto& page = Sheet();
    EXPECT_EQ(TextAt(page, 200, 300), c.first) << c.length;
    EXPECT_EQ(TextAt(page, 200, 350), c.second) << c.length;
  }
  const auto& page = Sheet();
  EXPECT_EQ(TextAt(page, 200, 250), "東京都港区芝");
  EXPECT_EQ(TextAt(page, 290, 500), "大阪府北区");
  EXPECT_EQ(TextAt(page, 200, 400), "03-1111");
  EXPECT_EQ(TextAt(page, 500, 400), "090-2222");
  EXPECT_EQ(TextAt(page, 290, 600), "06-3333");
  EXPECT_EQ(TextAt(page, 290, 650), Kana(0, 27));
  EXPECT_EQ(TextAt(page, 290, 550), Kana(0, 50));
  for (auto [x, y, label] : {std::tuple{80, 150, "生年月日"},
                             {80, 300, "住所"},
                             {80, 400, "電話番号"},
                             {400, 400, "携帯電話"},
                             {80, 500, "緊急連絡先住所"},
                             {80, 600, "緊急連絡先電話番号"},
                             {80, 650, "緊急連絡先メモ"}})
    EXPECT_EQ(TextAt(page, x, y), label);
}

TEST_F(SheetBlocks, PhotoIsStretchedIntoItsBoxAndAMissingOneLeavesItEmpty) {
  test::TempDataDir dir(false);
  const auto png = dir.Drive() / "face.png";
  QImage square(40, 40, QImage::Format_RGB32);
  square.fill(Qt::blue);
  ASSERT_TRUE(square.save(QString::fromStdString(png.string())));
  dir.WriteBytes("notes.txt", "not a picture");
  test::ScriptedDialogs dialogs;  // any message would fail the test
  // Prints the sheet anew and returns its picture ops. They belong to the current job, so they
  // have to be checked before the next call.
  const auto pictures = [&] {
    std::vector<const PrintOp*> found;
    for (const PrintOp& op : Sheet().ops)
      if (op.kind == PrintOp::Kind::Picture) found.push_back(&op);
    return found;
  };
  R().PhotoPath = png.string();
  auto drawn = pictures();
  ASSERT_EQ(drawn.size(), 1u);
  // The square image fills a box of 230 by 260, so its proportions are not kept; the recorded
  // picture itself still has its 40 by 40 pixels.
  EXPECT_EQ(std::make_tuple(drawn[0]->x1, drawn[0]->y1, drawn[0]->x2, drawn[0]->y2),
            std::make_tuple(700.0, 160.0, 930.0, 420.0));
  EXPECT_EQ(drawn[0]->picture().size(), QSize(40, 40));
  // One path names no file, the other a file that is no image. Both have to print without a
  // picture and without a message, and the stored path has to stay as it was.
  for (const std::string& path :
       {(dir.Drive() / "gone.png").string(), (dir.Drive() / "notes.txt").string()}) {
    R().PhotoPath = path;
    EXPECT_TRUE(pictures().empty()) << path;
    EXPECT_EQ(R().PhotoPath, path);
  }
}

// ---- commuting, pattern and wage ----

TEST_F(SheetBlocks, CommutingMeansTimeStationAndRoute) {
  R().StaffTexts[core::staff_text::kNearestStation] = "新橋";
  R().StaffTexts[core::staff_text::kCommuteRoute] = "山手線";
  // Values without a means of their own, here 4 and -1, print nothing beside the label.
  for (auto [means, text] :
       {std::pair{1, "電車・バス等"}, {0, "車"}, {3, "その他"}, {4, ""}, {-1, ""}}) {
    R().CommuteKind() = means;
    const auto& page = Sheet();
    EXPECT_EQ(TextAt(page, 100, 700), "通勤形態");
    EXPECT_EQ(TextAt(page, 200, 700), text) << means;
  }
  // The hours and minutes are put before their units as typed, so with both empty the units 時間分
  // still stand there.
  for (auto [h, m, text] :
       {std::tuple{"1", "30", "1時間30分"}, {"", "", "時間分"}, {"", "45", "時間45分"}}) {
    R().StaffTexts[core::staff_text::kCommuteHours] = h;
    R().StaffTexts[core::staff_text::kCommuteMinutes] = m;
    EXPECT_EQ(At(600, 700), text);
  }
  const auto& page = Sheet();
  EXPECT_EQ(TextAt(page, 400, 700), "通勤時間");
  EXPECT_EQ(TextAt(page, 200, 750), "新橋");
  EXPECT_EQ(TextAt(page, 200, 800), "山手線");
}

TEST_F(SheetBlocks, PatternNamesTheKindOfEachIdTheLaterOfTwo) {
  // Id 11 is listed twice and the later entry, 中番, has to be printed. In the pattern below, 9999
  // prints 出勤不可 without being in the list, while 0 and the unlisted 4711 stay blank.
  m_.ShiftKinds = {{11, "早番", "早", {}}, {5000, "夜勤", "夜", {}}, {11, "中番", "中", {}}};
  R().WeeklyPattern = {11, 5000, 9999, 0, 4711, 0, 0, 0};
  const auto& page = Sheet();
  const char* const names[7] = {"日", "月", "火", "水", "木", "金", "土"};
  const char* const entries[7] = {"中番", "夜勤", "出勤不可", "", "", "", ""};
  // The pattern has eight entries but the sheet only seven day columns, 125 units apart. Day names
  // stand 40 units further right than the entries: Saturday is at 870 and its entry at 830.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(TextAt(page, 120 + 125 * i, 900), names[i]);
    EXPECT_EQ(TextAt(page, 80 + 125 * i, 950), entries[i]) << i;
  }
  EXPECT_EQ(TextAt(page, 400, 850), "基本出勤パターン");
  m_.ShiftKinds.clear();
  const auto& none = Sheet();
  EXPECT_EQ(TextAt(none, 80, 950), "");
  // x 330 is 80 + 125 * 2, the third day, which holds 9999. Its text does not depend on the shift
  // list, so it stays when the list is empty.
  EXPECT_EQ(TextAt(none, 330, 950), "出勤不可");
}

TEST_F(SheetBlocks, HourlyWageIsTheOneInForceOnTheDayPrinted) {
  EXPECT_EQ(At(100, 1050), "時給");
  // The C++ literal is a single backslash, the character that Japanese fonts commonly show as a
  // yen sign. It stands alone when there is no wage to print.
  EXPECT_EQ(At(500, 1050), "\\");  // no history
  R().WageHistory = {{2006, 4, 1, 800}, {2007, 4, 1, 850}};
  struct Case {
    Ymd today;
    const char* wage;
  };
  // The entry in force is the latest one that starts no later than the day printed: 800 still
  // holds on 2007-03-31, 850 starts on 2007-04-01 itself, and before the first entry there is no
  // amount.
  for (const Case& c : {Case{{2007, 3, 31}, "\\800"}, Case{{2007, 4, 1}, "\\850"},
                        Case{{2030, 1, 1}, "\\850"}, Case{{2006, 3, 31}, "\\"}})
    EXPECT_EQ(TextAt(Sheet(c.today), 500, 1050), c.wage) << c.today.y << c.today.m << c.today.d;
  // With two entries of the same date the later in the list counts, and the amount is rounded to
  // whole yen: 1200.6 becomes 1,201.
  R().WageHistory = {{2006, 4, 1, 800}, {2006, 4, 1, 1200.6f}};
  EXPECT_EQ(At(500, 1050), "\\1,201");
}

TEST_F(SheetBlocks, MonthlyAndDailyPayComeFromTheirTexts) {
  R().StaffTexts[core::staff_text::kMonthlySalary] = "250000";
  R().StaffTexts[core::staff_text::kDailyWage] = "9000";
  // An hourly wage is present on purpose: with monthly or daily pay it must not appear in place of
  // the typed amount.
  R().WageHistory = {{2006, 4, 1, 800}};
  struct Case {
    int type;
    const char* label;
    const char* amount;
  };
  for (const Case& c : {Case{1, "月給", "\\250,000"}, Case{2, "日給", "\\9,000"}, Case{3, "", ""},
                        Case{-1, "", ""}}) {
    R().PayType() = c.type;
    const auto& page = Sheet();
    EXPECT_EQ(TextAt(page, 100, 1050), c.label) << c.type;
    EXPECT_EQ(TextAt(page, 500, 1050), c.amount) << c.type;
    EXPECT_EQ(TextAt(page, 400, 1000), "給料設定");
  }
  R().PayType() = 1;
  // An empty text prints nothing at all, whereas a text worth zero prints the sign alone. Only the
  // leading digits are read, so 12万 becomes 12 and abc counts as zero.
  for (auto [typed, shown] : {std::pair{"", ""}, {"0", "\\"}, {"12万", "\\12"}, {"abc", "\\"}}) {
    R().StaffTexts[core::staff_text::kMonthlySalary] = typed;
    EXPECT_EQ(At(500, 1050), shown) << typed;
  }
}

// ---- allowances, deductions, bank and remarks ----

TEST_F(SheetBlocks, AmountsUnderTheDepartmentsItemNames) {
  // Six allowances are set but the group has four columns, so the trailing 9s have no place in it.
  // The same goes for the extra deductions and the fifth premium.
  R().AllowanceTexts = {"0", "1234567", "1500.4", "", "9", "9"};
  R().DeductionTexts = {"300", "-2500", "", "7", "9", "9"};
  R().InsurancePremiums = {0, 1500.4f, 12345.5f, 1, 9};
  // The first allowance caption, 交通費, is fixed, so the department's item name 0 stands over the
  // second column. The name is changed after the fixture has set up the model and still has to
  // reach the page.
  m_.Departments[0].ItemNames[0] = "皆勤手当";
  const auto& page = Sheet();
  const std::vector<
      std::tuple<double, const char*, std::array<const char*, 4>, std::array<const char*, 4>>>
      groups = {
          {1100,
           "手当て",
           {"交通費", "皆勤手当", "手当て2", "手当て3"},
           {"\\", "\\1,234,567", "\\1,500", ""}},
          {1250, "控除", {"控除1", "控除2", "控除3", "控除4"}, {"\\300", "-\\2,500", "", "\\7"}},
          {1400,
           "社会保険税額等",
           {"健康保険", "年金", "年金基金", "労働保険"},
           {"\\", "\\1,500", "\\12,346", "\\1"}}};
  // Each group takes three rows: the heading at y, the captions 50 below and the amounts 100
  // below. A negative amount has its minus before the yen sign, as in -\2,500.
  for (const auto& [y, heading, captions, amounts] : groups) {
    EXPECT_EQ(TextAt(page, 400, y), heading);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(TextAt(page, 90 + 220 * j, y + 50), captions[j]) << heading << j;
      EXPECT_EQ(TextAt(page, 80 + 220 * j, y + 100), amounts[j]) << heading << j;
    }
  }
}

TEST_F(SheetBlocks, FromRow20OnlyTheThreeHeadingsAreBold) {
  for (const PrintOp* op : Texts(Sheet())) {
    const std::string text = op->text().toStdString();
    const bool heading = text == "手当て" || text == "控除" || text == "社会保険税額等";
    // Row 20 is at y 100 + 50 * 20 = 1100, so everything down to 1050 is bold. Below that a
    // heading has to match by text and by x 400, because a caption could have the same wording.
    EXPECT_EQ(op->font().bold, op->y1 <= 1050 || (heading && op->x1 == 400)) << text;
  }
}

TEST_F(SheetBlocks, TaxColumnDependantsPaymentAndBank) {
  struct Case {
    int16_t kou;
    double dependants;
    int16_t payment;
    const char *tax, *count, *method;
  };
  // Only the value 1 selects 甲申告 or 手渡し; 0 and 2 both fall to the other text. Half a dependant is
  // printed with its fraction.
  for (const Case& c :
       {Case{1, 2, 1, "甲申告", " 2人", "手渡し"}, Case{0, 0, 0, "乙申告", " 0人", "振込み"},
        Case{2, 1.5, 2, "乙申告", " 1.5人", "振込み"}}) {
    R().KouDeclared = c.kou;
    R().Dependants = c.dependants;
    R().PaymentMethod = c.payment;
    const auto& page = Sheet();
    EXPECT_EQ(TextAt(page, 100, 1550), c.tax);
    EXPECT_EQ(TextAt(page, 400, 1550), "扶養家族");
    EXPECT_EQ(TextAt(page, 500, 1550), c.count);
    EXPECT_EQ(TextAt(page, 100, 1600), "給料支払方法");
    EXPECT_EQ(TextAt(page, 400, 1600), c.method);
    EXPECT_EQ(TextAt(page, 100, 1650), "給与振り込み先銀行");
    EXPECT_EQ(TextAt(page, 300, 1650), "  ");  // no bank data: two blanks
    EXPECT_EQ(TextAt(page, 100, 1700), "備考");
  }
  R().PayeeBankName = "みずほ銀行";
  R().PayeeBranchName = "本店";
  R().PayeeAccountKind = "普通";
  R().StaffTexts[core::staff_text::kAccountNumber] = "1234567";
  R().StaffTexts[core::staff_text::kAccountHolder] = "ﾔﾏﾀﾞ ﾀﾛｳ";
  // Bank, branch and account kind run together, and a blank goes before the number and before the
  // holder. Those two blanks are what remains when all five are empty.
  EXPECT_EQ(At(300, 1650), "みずほ銀行本店普通 1234567 ﾔﾏﾀﾞ ﾀﾛｳ");
}

// The remark characters printed: (character, x, y) in order.
using Placed = std::vector<std::tuple<std::string, double, double>>;

// Prints the remarks alone on a job of their own, with the position the sheet gives them. Each
// character is a text op, so the result shows where every single one was placed.
Placed Remarks(const std::string& text) {
  platform::PrintJob job;
  staff::PrintSheetRemarks(job, text, 90, 1750);
  Placed placed;
  for (const PrintOp* op : Texts(job.Pages().front()))
    placed.emplace_back(op->text().toStdString(), op->x1, op->y1);
  return placed;
}

// `n` characters of `text` from `from` at x0 + 15 * (col + i) on row y.
void Expect(const Placed& placed, size_t at, const std::string& text, int col, double y) {
  const QList<uint> chars = QString::fromStdString(text).toUcs4();
  // This guards the indexing below. A failed ASSERT leaves only this helper; the calling test goes
  // on.
  ASSERT_LE(at + chars.size(), placed.size());
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    // Column 1 is x 105, where a row starts at the top or after a break. Column 0 is x 90, where a
    // row starts that was wrapped because the one before was full.
    EXPECT_EQ(placed[at + i],
              std::make_tuple(QString::fromUcs4(&c, 1).toStdString(), 90.0 + 15 * (col + i), y))
        << "character " << at + i;
  }
}

// The marks ∨ and ∧ each stand for a line break, and as a pair for a single one, just like a
// carriage return with its line feed.
TEST(SheetRemarks, BreaksWrapsAndTheFourRowLimit) {
  Placed p = Remarks("あいう∨∧えおか");
  ASSERT_EQ(p.size(), 6u);
  Expect(p, 0, "あいう", 1, 1750);
  Expect(p, 3, "えおか", 1, 1800);
  EXPECT_EQ(Remarks("あいう\r\nえおか"), p);  // real line breaks act alike
  EXPECT_EQ(Remarks("あいう∨えおか"), p);
  EXPECT_EQ(Remarks("あいう∧えおか"), p);

  const std::string sixty = Kana(0, 60);
  // The first row starts at column 1 and ends at column 53, so it takes 53 characters; the other 7
  // wrap to column 0 of the next row.
  p = Remarks(sixty);
  ASSERT_EQ(p.size(), 60u);
  Expect(p, 0, Kana(0, 53), 1, 1750);   // x 105 .. 885
  Expect(p, 53, Kana(53, 7), 0, 1800);  // x 90 .. 180

  // Character 54 no longer fits and is carried to column 0 of row two. The break that follows does
  // not open a third row: xyz goes on in row two at column 1.
  p = Remarks(Kana(0, 54) + "∨∧" + "xyz");
  ASSERT_EQ(p.size(), 57u);
  Expect(p, 53, Kana(53, 1), 0, 1800);
  Expect(p, 54, "xyz", 1, 1800);  // the break after a carried character is absorbed

  // Breaks before any text are dropped, and several in a row count as one, so no row stays empty.
  p = Remarks("∨∧∨∧ab∨∧∨∧cd");
  ASSERT_EQ(p.size(), 4u);
  Expect(p, 0, "ab", 1, 1750);
  Expect(p, 2, "cd", 1, 1800);

  // Five pieces need five rows; the fifth, e, is dropped because only four are available.
  p = Remarks("a∨∧b∨∧c∨∧d∨∧e");
  ASSERT_EQ(p.size(), 4u);
  for (int row = 0; row < 4; ++row) Expect(p, row, std::string(1, "abcd"[row]), 1, 1750 + 50 * row);

  EXPECT_TRUE(Remarks("").empty());
  // A wrapped row starts at column 0 and so takes 54 characters, one more than the first. That
  // makes 215 of the 300.
  EXPECT_EQ(Remarks(Kana(0, 300)).size(), 53u + 54 * 3);  // four full rows, the rest dropped
}

// ---- the employee screen's print menu ----

constexpr const char* kA4 = "A4用紙で縦向きに印刷するとうまく印刷されます";

// Three people for the print menu, where item 0 prints the person on screen and item 1 prints all.
// The second has left and has a remark, so that his page can be told from the others.
class SheetCommand : public StaffFixture {
 protected:
  void SetUp() override {
    StaffFixture::SetUp();
    m_.TodayYear = 2007;
    m_.TodayMonth = 4;
    m_.TodayDay = 1;
    core::StaffRecord a = Person("山田", 1), b = Person("佐藤", 2), c = Person("鈴木", 3);
    b.Retired = 1;
    b.Remarks[0] = "退社済み";
    // The higher wage starts on the very day set above as today, so the printed amount shows which
    // date the command used.
    a.WageHistory = {{2006, 4, 1, 800}, {2007, 4, 1, 850}};
    m_.Staff = {a, b, c};
  }
  static void Choose(QWidget& form, int item) {
    // The menu actions are found by object name, so renaming them in the form breaks these tests
    // here.
    auto* a = form.findChild<QAction*>(QStringLiteral("mnupriitem_%1").arg(item));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
  }
  static std::string Title(const platform::PrintPage& page) { return TextAt(page, 80, 40); }
};

TEST_F(SheetCommand, BothItemsAskForA4ThenThePrinterAndCancelPrintsNothing) {
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  for (int item : {0, 1}) {
    dialogs
        .ExpectMessage(kA4, platform::Answer::Ok, platform::Buttons::Ok, std::nullopt,
                       QString::fromUtf8(platform::kProgramTitle))
        .ExpectPrinter(std::nullopt);
    Choose(pers, item);
    // Checked for each item, so that one which skips the message or the printer choice cannot hide
    // behind the other.
    EXPECT_EQ(dialogs.Remaining(), 0u);
  }
  EXPECT_TRUE(dialogs.Printed().empty());
  EXPECT_EQ(dialogs.Shown(), (std::vector<QString>{kA4, kA4}));
}

TEST_F(SheetCommand, ShownPageIsThePersonOnScreenWithAnEditNotYetSaved) {
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(1);
  Type(pers, "Text1_55", "佐藤花子");
  // The copy is taken after typing, so the comparison below covers only what printing does to the
  // table. The unsaved mark also has to survive the print.
  const std::vector<core::StaffRecord> before = m_.Staff;
  ASSERT_EQ(m_.StaffDirty, 1);
  dialogs.ExpectMessage(kA4).ExpectPrinter();
  Choose(pers, 0);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const auto& doc = dialogs.Printed()[0];
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(Title(doc.pages[0]), "本店佐藤花子さんのデータ");
  EXPECT_EQ(m_.Staff, before);
  EXPECT_EQ(m_.StaffEditIndex, 1);
  EXPECT_EQ(m_.StaffDirty, 1);
}

TEST_F(SheetCommand, AllPrintsEveryPersonInTableOrderEachSheetAlike) {
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(2);
  const std::vector<core::StaffRecord> before = m_.Staff;
  dialogs.ExpectMessage(kA4).ExpectPrinter();
  Choose(pers, 1);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const auto& pages = dialogs.Printed()[0].pages;
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Title(pages[0]), "本店山田さんのデータ");
  EXPECT_EQ(Title(pages[1]), "本店佐藤さんのデータ");
  EXPECT_EQ(Title(pages[2]), "本店鈴木さんのデータ");
  // The amount is 850 and not 800 because the entry of 2007-04-01 already counts on that day.
  EXPECT_EQ(TextAt(pages[0], 500, 1050), "\\850");  // TodayYear/Month/Day: 2007-04-01
  // The first character of the remark 退社済み, at column 1 of the first remark row.
  EXPECT_EQ(TextAt(pages[1], 105, 1750), "退");
  // The upper rows of a later sheet look as the first's, although the sheet
  // before ended with bold off.
  const auto upperFonts = [](const platform::PrintPage& page) {
    std::vector<std::pair<double, bool>> fonts;
    for (const PrintOp* op : Texts(page))
      if (op->y1 <= 1050) fonts.emplace_back(op->font().size, op->font().bold);
    return fonts;
  };
  const auto second = upperFonts(pages[1]);
  EXPECT_EQ(second, upperFonts(pages[0]));
  // Equal fonts alone would also hold if both sheets had lost their bold, so bold is checked by
  // itself.
  EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](const auto& f) { return f.second; }));
  for (const auto& page : pages)
    for (const PrintOp& op : page.ops)
      EXPECT_EQ(op.scale(), (platform::PageScale{platform::ScaleMode::User, 0, 0, 1000, 2000}));
  EXPECT_EQ(m_.Staff, before);
  EXPECT_EQ(m_.StaffEditIndex, 2);
  EXPECT_EQ(m_.StaffDirty, 0);
}

TEST_F(SheetCommand, APrinterFailureIsNamedOnceAndChangesNothing) {
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const std::vector<core::StaffRecord> before = m_.Staff;
  // The failure comes while three sheets are to be printed, yet only one message may follow: two
  // are shown in all, the paper advice and this one.
  dialogs.ExpectMessage(kA4).ExpectPrinter().FailNextPrint().ExpectMessage(
      "プリンターが接続されていません");
  Choose(pers, 1);
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(m_.Staff, before);
  EXPECT_EQ(m_.StaffEditIndex, 0);
  EXPECT_EQ(m_.StaffDirty, 0);
}

TEST_F(SheetCommand, ASheetInAPdfReadsBackItsTitle) {
  // Reading the text back needs the pdftotext program; without it the test is skipped, not failed.
  if (!test::HavePdfToText()) GTEST_SKIP() << "no pdftotext";
  const auto pdf = dir_->Drive() / "sheet.pdf";
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  dialogs.ExpectMessage(kA4).ExpectPrinter(
      platform::PrintTarget{{}, QString::fromStdString(pdf.string()), 1});
  Choose(pers, 0);
  // The file has to exist before it is read, so a print that wrote nothing is told apart from one
  // whose text cannot be found.
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("本店山田さんのデータ")) << text.toStdString();
  // This heading stands at y 850, far below the title, and shows that more than the top of the
  // sheet reached the PDF as readable text.
  EXPECT_TRUE(text.contains("基本出勤パターン")) << text.toStdString();
}

}  // namespace
}  // namespace stafftest
