// The roster's timecard (timecard2) on the period the roster loads, driven as
// a user drives it.
#include <QCheckBox>
#include <QRadioButton>

#include "app/Screens.h"
#include "core/DepartmentData.h"
#include "core/Helpers.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/GlobalFiles.h"
#include "core/Runtime.h"
#include "pay/DayTimes.h"
#include "pay/IncomeTax.h"
#include "period/PayPeriod.h"
#include "platform/Cp932.h"
#include "platform/ui/Modal.h"
#include "timecard/DayGrid.h"
#include "timecard/TimecardCsv.h"
#include "support/PdfText.h"
#include "timecard/TimecardFixture.h"
#include "timecard/timecard2.h"

namespace {

using platform::Answer;
using test::kConfirmedShown;
using test::U;

const QString kCreated = QString::fromUtf8("確定データを作成しました");

// The pay lines of 山田's April-May period (the fixture's stamps, bands from
// 3, 6, 9, 18 and 22 o'clock, 1,000 yen an hour, transport 300 a day): a day
// with one stamp runs to or from midnight. The employee's empty allowance and
// deduction texts stand in their boxes, and so in the CSV, as empty cells.
constexpr const char* kPayLines =
    "出勤日数,5日,早朝1, 6: 0時間,早朝2, 3: 0時間,普通, 33: 0時間,夜間, 8: 0時間,深夜, 12: 0時間,"
    "合計時間, 62: 0時間,休日手当て分時間, 0: 0時間,\r\n"
    "早朝1給与,6000,早朝2給与,3000,普通給与,33000,夜間給与,8000,深夜給与,12000,休日手当,0,"
    "合計,62000,\r\n"
    "交通費,300,手当て1,,手当て2,,手当て3,,手当て合計,1500,\r\n"
    "支給額合計,63500,\r\n"
    "健康保険,0,年金,0,年金基金,0,労働保険,0,保険等合計,0,\r\n"
    "課税対象額,62000,所得税,0,\r\n"
    "控除額1,,控除額2,,控除額3,,控除額4,,控除額合計,0,\r\n"
    "差し引き支給額,63500,\r\n";

// Adds to the shared fixture what the roster does before it opens this screen. A test writes the
// department's files first, Prepare then loads them into m and builds the period, and OpenCard
// shows one row of it. Changes a test makes straight to m.Staff or the bands come after Prepare,
// which loads the department and sets the bands itself.
class RosterTimecard : public test::TimecardFixture {
 protected:
  // The form was built on m, so it is destroyed before the base fixture takes its own things down.
  void TearDown() override {
    card.reset();
    TimecardFixture::TearDown();
  }

  // A month file of the department with one row per ID.
  void WriteMonth(int y, int mo, const std::vector<int32_t>& ids,
                  const std::function<void(core::MonthState&)>& fill = {}) {
    // The rows follow the order of `ids`, so `fill` reaches a person by position: with {101, 999,
    // 102} the row of 102 is MonthData[2]. No staff member has the ID 999, which gives the tests a
    // row without a person. A failed ASSERT in a helper like this one leaves the helper and not
    // the test that called it.
    core::MonthState month;
    for (int32_t id : ids) core::AppendRosterRow(month, id);
    if (fill) fill(month);
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(y, mo)), month), core::FileResult::Ok);
  }
  void SetClosingDay(int16_t day) {
    // Written to the department's file, so it takes effect with the next Prepare and not on a
    // period already built.
    core::ClosingDays c;
    c.ClosingDay = day;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
  }
  void WriteConfirmed(int y, int mo, const std::vector<core::ConfirmedPayRecord>& records) {
    ASSERT_EQ(core::SaveConfirmedPay(DeptPath(core::ConfirmedPayFile(y, mo)), records),
              core::FileResult::Ok);
  }
  std::vector<core::ConfirmedPayRecord> ReadConfirmed(int y, int mo) {
    std::vector<core::ConfirmedPayRecord> r;
    EXPECT_EQ(core::LoadConfirmedPay(DeptPath(core::ConfirmedPayFile(y, mo)), r),
              core::FileResult::Ok);
    return r;
  }

  // The roster's load of the department and its period ending in y/mo.
  void Prepare(int y, int mo) {
    // The order matters: the department table is loaded before department 0's data, and year,
    // month and month length are set before the period is built from them. With the closing day 20
    // that these tests mostly run on, y/mo = 2007/6 gives the period from 21 May to 20 June.
    core::DepartmentTable& t = m;
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    core::LoadDepartmentData(m, 0);
    m.CurYear = y;
    m.CurMonth = mo;
    m.MonthDays = static_cast<int16_t>(core::DaysInMonth(y, mo));
    const period::PeriodResult r =
        period::BuildPayPeriod(m, period::RosterOptions(off, undo, flags1, flags2, {}));
    ASSERT_TRUE(r.Ok());
    // Set after the load, so the bands are the same whatever the files held. A day from 9:00 to
    // 18:00 then falls whole into the third band, 普通, which runs from 9 to 18 and keeps the
    // expected pay simple. Tests that need other bands set them after this.
    for (int b = 0; b < 5; ++b) {
      m.BandStartHour[b] = std::array<int16_t, 5>{3, 6, 9, 18, 22}[b];
      m.BandNames[b] = core::DefaultBandNames()[b];
    }
  }
  // Opened by the roster's hidden button on roster row `row`.
  timecard::timecard2& OpenCard(int32_t row) {
    // Assigning to `card` destroys the form opened before, so a reference from an earlier call is
    // dead after the next one. Form_Load runs in here, which is why a test that expects the
    // message about a confirmed record queues it before calling OpenCard.
    m.CurRow = row;
    m.ViewYear = m.CurYear;
    m.ViewMonth = m.CurMonth;
    m.RosterTimecardOpen = 1;
    card = std::make_unique<timecard::timecard2>(m);
    card->Form_Load();
    card->show();
    return *card;
  }
  QString CardLabel(const QString& name) { return Find<QLabel>(card.get(), name)->text(); }
  void TypeCell(int row, int col, const QString& keys) {
    // The click on the grid brings the edit box Text1 to the current cell, so row and column are
    // set before it. The keys then go to that box one at a time. They pass through Latin-1, so
    // this helper suits half-width digits and signs; full-width text needs another way in.
    platform::Grid* g = Grid(card.get());
    g->SetRow(row);
    g->SetCol(col);
    emit g->Click();
    QLineEdit* editor = Find<QLineEdit>(card.get(), "Text1");
    for (QChar ch : keys) QTest::keyClick(editor, ch.toLatin1());
  }
  void TypeBox(const QString& name, const QString& text) {
    // Selecting the old content first makes the typed text replace it. The boxes react key by key,
    // so a message a figure causes comes up while this runs and is queued before the call.
    QLineEdit* box = Find<QLineEdit>(card.get(), name);
    box->selectAll();
    test::TypeText(box, text);
  }
  // Working days 9:00-18:00 on days `from`..`to` of a month row.
  static void WorkDays(core::RosterRecord& r, int from, int to) {
    // Nine hours a day without a break, which is 9,000 yen at 1,000 an hour. `d` is the day of the
    // month, because this fills a row of a month file: 1 to 20 June become days 12 to 31 of the
    // period that starts on 21 May.
    for (int d = from; d <= to; ++d) SetDay(r, d, {9, 0, 0, 0, 0, 0, 18, 0});
  }

  // Handed to the period's options in Prepare; `off` goes to the save of the period as well, so
  // load and save work with the same list.
  std::vector<core::RosterRecord> off, undo;
  int16_t flags1 = 0, flags2 = 0;
  std::unique_ptr<timecard::timecard2> card;
};

// --- the rows, the person shown and the titles ---------------------------------------

TEST_F(RosterTimecard, ListsTheRosterRowsAndFindsByEmployeeNumber) {
  WriteMonth(2007, 6, {101, 999, 102});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  QComboBox* list = Find<QComboBox>(&form, "Combo1");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), U("山田"));
  EXPECT_EQ(list->itemText(1), U("削除者"));
  EXPECT_EQ(list->itemText(2), U("佐藤"));
  // RowPersons gives the place in m.Staff for a roster row, and -1 for the ID 999 that no one has.
  // Row 2 is therefore person 1.
  EXPECT_EQ(form.RowPersons(), (std::vector<int32_t>{0, -1, 1}));
  EXPECT_EQ(form.windowTitle(), U("山田 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード"));
  // Two heading rows and one row a day: 11 days from 21 May and 20 of June make 31.
  EXPECT_EQ(Grid(&form)->Rows(), 2 + 31);
  QTest::keyClicks(Find<QLineEdit>(&form, "Text2"), "0013");
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(m.CurRow, 2);
  EXPECT_TRUE(form.windowTitle().startsWith(U("佐藤 さん")));
  // 削除者 keeps the screen as it was.
  Choose(&form, 1);
  EXPECT_EQ(m.CurRow, 1);
  EXPECT_TRUE(form.windowTitle().startsWith(U("佐藤 さん")));
  EXPECT_TRUE(form.findChild<QWidget*>("Frame4")->isHidden());
  EXPECT_TRUE(form.findChild<QWidget*>("Check3")->isHidden());
  EXPECT_EQ(form.findChild<QLabel*>("Label11_7"), nullptr);  // no overtime row
}

// Typed full-width, with the input method on, a number finds the row the
// half-width number finds, also for a number stored full-width.
TEST_F(RosterTimecard, TheSearchFindsANumberTypedFullWidth) {
  WriteMonth(2007, 6, {101, 999, 102});
  Prepare(2007, 6);
  // The stored number is now full-width as well, so the search has to bring both sides to one form
  // before it compares them.
  m.Staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "００１３";
  timecard::timecard2& form = OpenCard(0);
  SearchesFindFullWidthNumbers(&form, 0, 2);
}

TEST_F(RosterTimecard, ARowWithoutAPersonOrOutsideTheListShowsNobodyAndStoresNothing) {
  // The row without a person is given stamps on two days, so that a wrong store on closing would
  // show as a difference in PeriodData. Row 1 has no person and row 7 lies beyond the three rows;
  // in both cases the grid keeps its two heading rows alone.
  WriteMonth(2007, 6, {101, 999, 102}, [](core::MonthState& s) { WorkDays(s.MonthData[1], 1, 2); });
  Prepare(2007, 6);
  for (int32_t row : {1, 7}) {
    const std::vector<core::RosterRecord> before = m.PeriodData;
    timecard::timecard2& form = OpenCard(row);
    EXPECT_EQ(form.windowTitle(), QString());
    EXPECT_EQ(Grid(&form)->Rows(), 2);
    form.reject();
    EXPECT_EQ(m.PeriodData, before);
    EXPECT_EQ(m.UnsavedChanges, 0);
  }
}

TEST_F(RosterTimecard, TitlesOfACalendarMonthAndOfAPeriodFromDecember) {
  // Closing on the 31st makes the period the calendar month, and the title names one month.
  // Closing on the 20th makes January 2008 start on 21 December, so both years appear. Each
  // closing day needs its own Prepare.
  SetClosingDay(31);
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  EXPECT_EQ(OpenCard(0).windowTitle(), U("山田 さんのタイムカード：  2007 年  6 月のタイムカード"));
  SetClosingDay(20);
  Prepare(2008, 1);
  EXPECT_EQ(OpenCard(0).windowTitle(),
            U("山田 さんのタイムカード：  2007 年  12 月～ 2008 年  1 月のタイムカード"));
}

// --- editing ---------------------------------------------------------------------------

TEST_F(RosterTimecard, TypedDigitsAndCellTextsStoreRoundedIntoTheRosterPeriod) {
  WriteMonth(2007, 6, {101, 102});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  platform::Grid* g = Grid(&form);
  // Row 2 is the period's first day, after the two heading rows; column 2 is the hour of coming
  // and column 3 its minute. The comma in "1,5" is dropped on typing, which leaves 15, while the
  // point in "7.5" stays in the cell until the row is stored.
  TypeCell(2, 3, "1,5");
  EXPECT_EQ(g->TextMatrix(2, 3), U("15"));
  TypeCell(2, 2, "7.5");  // taken as typed, stored as its number rounded
  EXPECT_EQ(g->TextMatrix(2, 2), U("7.5"));
  EXPECT_EQ(g->CellBackColorAt(2, 2), timecard::kClickedColour);  // no hand-edit colour
  g->SetTextMatrix(3, 2, U("7.5"));
  g->SetTextMatrix(4, 2, U("6.5"));
  // Choosing another person is what stores the grid. A half goes to the even neighbour: 7.5
  // becomes 8, but 6.5 becomes 6 and not 7. CardTime(0) holds the hours of coming by day of the
  // period from 1, so grid row 4 is index 3. The change is marked as unsaved later, when the form
  // closes.
  Choose(&form, 1);
  const core::RosterRecord& r = m.PeriodData[0];
  EXPECT_EQ(r.CardTime(1)[1], 15);
  EXPECT_EQ(r.CardTime(0)[1], 8);
  EXPECT_EQ(r.CardTime(0)[2], 8);
  EXPECT_EQ(r.CardTime(0)[3], 6);
  EXPECT_FALSE(r.HandEdited[1][0]);
  EXPECT_EQ(r.Slot(962), 1);  // clocked in on the last day with a value
  EXPECT_EQ(m.UnsavedChanges, 0);
  form.reject();
  EXPECT_EQ(m.UnsavedChanges, 1);
}

// April's month file at its 1,001 rows has no row for 新人, employed since
// May: a day of April typed on his roster timecard is refused at once,
// naming him and the month, and the cell keeps what it held; his May day
// goes into the roster's period, which the roster then saves whole.
TEST_F(RosterTimecard, ADayOfAFullMonthWithoutTheirRowIsRefusedWhereItIsTyped) {
  AddStaff(104, "新人", "0015");
  // The staff file is saved before Prepare, which reads it back. He stands third in May's rows and
  // is therefore opened as row 2.
  SaveStaff();
  FillMonth(2007, 4);
  WriteMonth(2007, 5, {101, 102, 104});
  Prepare(2007, 5);
  timecard::timecard2& form = OpenCard(2);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(Find<QComboBox>(&form, "Combo1")->currentText(), U("新人"));
  // The period starts on 21 April in grid row 2, so row 6 is the 25th and row 16 is 5 May. In
  // PeriodData these are days 5 and 15, one less than the grid row.
  ASSERT_EQ(g->TextMatrix(6, 0), U(" 4月 25日"));

  dialogs.ExpectMessage(NoRoomText("2007年4月", "新人"), Answer::Ok, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  ClickAndType(&form, 6, 2, U("9"));
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(g->TextMatrix(6, 2), U("0"));
  ClickAndType(&form, 16, 2, U("9"));  // 5 May: his own row
  EXPECT_EQ(g->TextMatrix(16, 2), U("9"));
  QTest::mouseClick(Find<QPushButton>(&form, "Command6"), Qt::LeftButton);
  EXPECT_EQ(m.UnsavedChanges, 1);
  EXPECT_EQ(m.PeriodData[2].CardInHour[5], 0);
  EXPECT_EQ(m.PeriodData[2].CardInHour[15], 9);

  // Since the refused day left nothing behind for April, the save has no problem to report: the
  // file still has its 1,001 rows and none for 104.
  const period::PeriodResult saved = period::SavePayPeriod(m, &off);
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(period::SaveProblemText(saved), "");
  core::MonthState april;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), april),
            core::FileResult::Ok);
  EXPECT_EQ(april.RosterCount, 1001);
  EXPECT_EQ(core::FindRosterRow(april, 104), -1);
}

// 山田 listed twice in May (3 May on his later row), once in April (his
// stamps of 21 and 25 to 27 April): May is read with him on one row, the
// place of his first, and written so; his roster timecard shows his April
// days and 3 May. 9:00 typed for 28 April is saved into his April row beside
// the days it held, and shown on his one row at the next load.
TEST_F(RosterTimecard, ADayOfTheMonthBeforeTypedForAPersonOnTwoRowsIsSavedBesideHisDays) {
  // The third row is 101 again. Its stamp on 3 May can reach the screen only if the two rows are
  // joined, as the card is opened on his first.
  WriteMonth(2007, 5, {101, 102, 101},
             [](core::MonthState& s) { s.MonthData[2].CardInHour[3] = 6; });
  Prepare(2007, 5);
  ASSERT_EQ(m.PeriodIds, (std::vector<int32_t>{101, 102}));
  core::MonthState mayFile;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), mayFile), core::FileResult::Ok);
  EXPECT_EQ(mayFile.RosterIds, (std::vector<int32_t>{101, 102}));
  timecard::timecard2& form = OpenCard(0);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(g->TextMatrix(2, 0), U(" 4月 21日"));
  EXPECT_EQ(g->TextMatrix(2, 2), U("9"));
  ASSERT_EQ(g->TextMatrix(14, 0), U(" 5月 3日"));
  EXPECT_EQ(g->TextMatrix(14, 2), U("6"));
  ClickAndType(&form, 9, 2, U("9"));  // 28 April
  EXPECT_EQ(dialogs.Remaining(), 0u);
  form.reject();
  ASSERT_TRUE(period::SavePayPeriod(m, &off).Ok());
  core::MonthState aprilFile;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), aprilFile),
            core::FileResult::Ok);
  ASSERT_EQ(aprilFile.RosterIds, (std::vector<int32_t>{101, 102}));
  // A month file counts by day of the month and the period from its first day, so one stamp has
  // two indexes: 28 April is CardInHour[28] here and CardInHour[8] in the period, 3 May is 3 in
  // the file and 13 in the period.
  const core::RosterRecord& april = aprilFile.MonthData[0];
  EXPECT_EQ(april.CardInHour[28], 9);
  EXPECT_EQ(april.CardInHour[21], 9);
  EXPECT_EQ(april.CardLeaveHour[26], 17);
  Prepare(2007, 5);
  EXPECT_EQ(m.PeriodData[0].CardInHour[8], 9);   // column 8: 28 April
  EXPECT_EQ(m.PeriodData[0].CardInHour[13], 6);  // 3 May
}

TEST_F(RosterTimecard, TransportCountsPerDayWorkedForHourlyAndOncePerMonth) {
  WriteMonth(2007, 6, {101, 102}, [](core::MonthState& s) {
    WorkDays(s.MonthData[0], 1, 20);
    WorkDays(s.MonthData[1], 1, 20);
  });
  Prepare(2007, 6);
  // The first allowance text is the transport amount. 山田 is paid by the hour, so his 500 counts
  // for the 20 days worked and gives 10,000; 佐藤 is paid by the month and gets 500 once for the
  // same days.
  m.Staff[0].AllowanceTexts[0] = "500";
  m.Staff[1].AllowanceTexts[0] = "500";
  timecard::timecard2& form = OpenCard(0);
  EXPECT_EQ(CardLabel("Label22"), U("20"));
  EXPECT_EQ(CardLabel("Label10_2"), U("10000"));
  EXPECT_EQ(form.Figures().CommutingAmount, 10000);
  Choose(&form, 1);
  EXPECT_EQ(CardLabel("Label10_2"), U("500"));
}

TEST_F(RosterTimecard, FillingTheBoxesWritesNothingOnlyTheUsersEditsDo) {
  WriteMonth(2007, 6, {101, 999});
  Prepare(2007, 6);
  // Text that is no number shows whether loading writes back: if filling the box ran the same path
  // as an edit, "abc" would be replaced as soon as the form opened. The user's "1,200" is stored
  // without its comma.
  m.Staff[0].AllowanceTexts[1] = "abc";
  OpenCard(0);
  EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "abc");
  TypeBox("Text9_1", "1,200");
  EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "1200");
  TypeBox("Text8_0", "300");
  EXPECT_FLOAT_EQ(m.Staff[0].InsurancePremiums[0], 300);
  EXPECT_EQ(CardLabel("Label10_1"), U("300"));
  // 削除者: the boxes change the screen only.
  const std::vector<core::StaffRecord> before = m.Staff;
  Choose(card.get(), 1);
  TypeBox("Text8_0", "400");
  EXPECT_EQ(CardLabel("Label10_1"), U("400"));
  QTest::mouseClick(Find<QCheckBox>(card.get(), "Check2"), Qt::LeftButton);
  EXPECT_EQ(m.Staff, before);
}

// --- the calculation ---------------------------------------------------------------------

// The boxes show the employee's texts as they are (only the user's own edit
// writes the normalised number back) and a Single with seven significant
// digits, so the sums, the CSV and the slip carry what the boxes show.
TEST_F(RosterTimecard, TheBoxesShowTheStoredTextsAndSinglesAsSevenDigits) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  core::StaffRecord& s = m.Staff[0];
  // One text of each kind: empty, not a number, a number with a trailing zero, and full-width
  // digits. Sums read "abc" as 0, yet the box and the record keep it.
  s.AllowanceTexts = {"", "abc", "1000.50", ""};
  s.DeductionTexts = {"", "", "", "５０"};  // typed full-width before: shown and read as 50
  s.InsurancePremiums[0] = 1234.56f;
  timecard::timecard2& form = OpenCard(0);
  const char* kShown[][2] = {{"Text9_0", ""},  {"Text9_1", "abc"}, {"Text9_2", "1000.50"},
                             {"Text9_3", ""},  {"Text10_0", ""},   {"Text10_3", "50"},
                             {"Text8_0", "1234.56"}, {"Text8_1", "0"}};
  for (const auto& [box, text] : kShown)
    EXPECT_EQ(Find<QLineEdit>(&form, box)->text(), U(text)) << box;
  // He has no hours in this period, so the figures follow from the boxes: 1000.5 in allowances
  // less 1234.56 in premiums is -234.06 taxable, and less the deduction of 50 it is -284.06. A
  // negative amount is shown as it is and not raised to 0.
  EXPECT_EQ(CardLabel("Label10_1"), U("1234.56"));  // 保険等合計
  EXPECT_EQ(CardLabel("Label10_2"), U("1000.5"));
  EXPECT_EQ(CardLabel("Label10_5"), U("-234.06"));  // 課税対象額
  EXPECT_EQ(CardLabel("Label10_3"), U("50"));
  EXPECT_EQ(CardLabel("Label10_7"), U("-284.06"));  // 差し引き支給額
  EXPECT_EQ(s.AllowanceTexts[1], "abc");

  // Single cells carry the text of the box, "abc" and "1000.50", while the total cell carries the
  // computed number, 1000.5.
  const std::string utf8 = ExportedCsv("boxes.csv", [&] { form.Command9_Click(); });
  for (const char* line : {"\r\n交通費,,手当て1,abc,手当て2,1000.50,手当て3,,手当て合計,1000.5,\r\n",
                           "\r\n健康保険,1234.56,年金,0,年金基金,0,労働保険,0,保険等合計,1234.56,\r\n",
                           "\r\n課税対象額,-234.06,所得税,0,\r\n",
                           "\r\n控除額1,,控除額2,,控除額3,,控除額4,50,控除額合計,50,\r\n",
                           "\r\n差し引き支給額,-284.06,"})
    EXPECT_NE(utf8.find(line), std::string::npos) << line << "\n" << utf8;

  // An empty box prints nothing, a zero one the yen sign alone.
  dialogs.ExpectMessage(test::kPortrait).ExpectPrinter().ExpectMessage(
      U("このデータを確定給料に保存しますか"), Answer::No);
  form.Command3_Click();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintPage& p = dialogs.Printed()[0].pages.at(0);
  // Finds the amount that ends at `right` without knowing its length. It looks back 120 units,
  // less than the 180 between two columns, so an amount of the neighbouring column is not taken
  // for it. An empty answer means that nothing was printed there.
  auto printedAt = [&](double right, double y) {
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.y1 == y && op.x1 < right &&
          op.x1 >= right - 10 * 12 && op.text().startsWith(U("¥")))
        return op.text();
    return QString();
  };
  EXPECT_EQ(printedAt(295 + 180, 700), U("¥"));  // abc reads as 0
  // Print rounds to whole yen, and the half goes up here: 1000.50 prints as 1,001. The clock cells
  // round a half to the even number instead, so the two are not interchangeable.
  EXPECT_EQ(printedAt(295 + 360, 700), U("¥1,001"));
  EXPECT_EQ(printedAt(295 + 540, 700), QString());
  EXPECT_EQ(printedAt(295, 850), U("¥1,235"));
  EXPECT_EQ(printedAt(295 + 180, 850), U("¥"));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(printedAt(295 + 180 * k, 1000), QString()) << k;
  EXPECT_EQ(printedAt(295 + 540, 1000), U("¥50"));
}

// Each amount box refuses, key by key, what the employee screen refuses for
// the same field, with the same message, and puts back what the box and
// the record held when the person was shown; full-width digits are taken as
// half-width.
TEST_F(RosterTimecard, AmountBoxesKeepTheEmployeeScreensBounds) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  // The cases share one form and each uses a box of its own. `kept` is what the box shows
  // afterwards: for a refused figure that is what it held on opening, "0" for a premium and empty
  // for a deduction text.
  timecard::timecard2& form = OpenCard(0);
  const QString kSingle = U(test::kAboveSingle + test::kPutBack);
  const QString kText = U(test::kAboveText + test::kPutBack);
  const QString kTextBelow = U(test::kBelowText + test::kPutBack);
  struct Case {
    const char* box;
    const char* typed;
    const char* kept;
    QString message;
  } cases[] = {
      {"Text8_0", "16777217", "0", kSingle},
      {"Text8_1", "16777216", "0", kSingle},  // the file would keep 16,777,220
      {"Text8_2", "16770000", "16770000", {}},
      {"Text10_1", "1000000000000000", "", kText},
      {"Text10_2", "-1000000000000000", "", kTextBelow},
      {"Text10_3", "９９９，９９９", "999999", {}},
  };
  for (const Case& c : cases) {
    // Queued first because the message comes up at the key that passes the bound, in the middle of
    // typing.
    if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message);
    TypeBox(c.box, U(c.typed));
    EXPECT_EQ(dialogs.Remaining(), 0u) << c.box;
    EXPECT_EQ(Find<QLineEdit>(&form, c.box)->text(), U(c.kept)) << c.box;
  }
  const core::StaffRecord& s = m.Staff[0];
  EXPECT_EQ(s.InsurancePremiums[0], 0.0f);
  EXPECT_EQ(s.InsurancePremiums[1], 0.0f);
  // The largest premium of the cases is taken and stored unchanged, so the bound does not cut into
  // figures the file can hold.
  EXPECT_EQ(s.InsurancePremiums[2], 16770000.0f);
  EXPECT_EQ(s.DeductionTexts[1], "");
  EXPECT_EQ(s.DeductionTexts[2], "");
  EXPECT_EQ(s.DeductionTexts[3], "999999");
  EXPECT_EQ(CardLabel("Label10_3"), U("999999"));
}

// The roster's timecard shares the pay timecard's boxes: a figure refused
// (test::kRefusedSingles, kRefusedTexts) puts the box, the person's record
// and the totals back to what they held when the box was entered, not to
// what the keys before it stored.
TEST_F(RosterTimecard, ARefusedAmountPutsBackWhatTheBoxHeldWhenEntered) {
  GiveYamadaAmounts();
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  test::ShowActive(form);
  RefusedAmountsPutBack(&form);
}

// Amounts within the bounds can still add up to more than the tax can be
// computed for: the screen says so once and shows no tax, never a tax on
// a cut-down amount.
TEST_F(RosterTimecard, ATaxableAmountTooLargeForTheTaxIsToldAndShowsNoTax) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  // A taxable amount of 3,000,000,000 brings the message, and one more key, making it ten times as
  // large, brings no second one. The tax label is then empty, which is different from "0": an
  // amount that cannot be computed is not shown as free of tax. Back at 300,000 a tax appears
  // again, so the state does not stick.
  dialogs.ExpectMessage(U(pay::kTaxableTooLargeText));
  TypeBox("Text9_1", "3000000000");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(CardLabel("Label10_5"), U("3000000000"));
  EXPECT_EQ(CardLabel("Label10_6"), QString());
  QTest::keyClick(Find<QLineEdit>(&form, "Text9_1"), Qt::Key_0);  // told once
  EXPECT_EQ(CardLabel("Label10_6"), QString());
  TypeBox("Text9_1", "300000");
  EXPECT_NE(CardLabel("Label10_6"), QString());
  EXPECT_NE(CardLabel("Label10_6"), U("0"));
}

TEST_F(RosterTimecard, NoAutomaticBreakAndNoOvertime) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) {
    SetDay(s.MonthData[0], 1, {9, 0, 0, 0, 0, 0, 18, 0});
    SetDay(s.MonthData[0], 4, {9, 0, 12, 0, 13, 0, 18, 0});
  });
  Prepare(2007, 6);
  // All of these would change the pay if this screen used them: a break of 45 minutes after six
  // hours would shorten both days, and a threshold of eight hours with a premium of 25 would split
  // the first. The limits are fractions of a day, so 6.0 / 24 is six hours. The normal band is
  // widened to run from 8 to 20, so the hours stay within it.
  m.BandStartHour = {3, 5, 8, 20, 22};
  m.AutoBreakAfter[0] = 6.0 / 24;
  m.AutoBreakMinutes[0] = 45;
  m.OvertimeThreshold = 8.0 / 24;
  m.OvertimePremium = 25;
  timecard::timecard2& form = OpenCard(0);
  // 9:00 to 18:00 counts 9 hours and the day with an hour out 8, together 17 hours or 17,000 yen;
  // the hour out is the 1:00 of Label13_2.
  EXPECT_EQ(CardLabel("Label11_2"), U(" 17: 0"));  // 9:00 and 8:00
  EXPECT_EQ(CardLabel("Label13_2"), U(" 1: 0"));
  EXPECT_EQ(CardLabel("Label8"), U("17000"));
  // 1 June from 8:00: a day of ten hours gives no overtime.
  TypeCell(13, 2, "8");
  QTest::mouseClick(Find<QPushButton>(&form, "Command1"), Qt::LeftButton);
  EXPECT_EQ(CardLabel("Label11_2"), U(" 18: 0"));
  EXPECT_EQ(CardLabel("Label8"), U("18000"));
  EXPECT_EQ(CardLabel("Label10_4"), U("18000"));
  // Every clock cell is coloured by its day's stamps.
  EXPECT_EQ(Grid(&form)->CellBackColorAt(13, 9), timecard::kEvenStampsColour);
  EXPECT_EQ(Grid(&form)->CellBackColorAt(14, 9), QColor(Qt::white));
}

// The day split of the second-method print: the same day without the break.
TEST(RosterTimecardDay, TheDaySplitWithoutTheBreak) {
  // The same break rule as on the screen above, this time in minutes: 360 is six hours. The band
  // order is worked out once from the rules and used for both ways of splitting.
  pay::PayRules rules;
  rules.BandStartHour = {3, 5, 8, 20, 22};
  rules.AutoBreakAfterMinutes[0] = 360;
  rules.AutoBreakMinutes[0] = 45;
  const pay::BandOrder order = pay::SortTimeBands(rules);
  pay::SplitOptions roster;
  roster.AutoBreak = false;
  roster.Overtime = false;
  // Nine hours straight are 540 minutes; with the automatic break 45 of them move from worked to
  // out, giving 495 and 45. The second day already has an hour out, and the break is taken on top
  // of it: 480 becomes 435 and 60 becomes 105. Worked and out together stay 540 throughout.
  const struct {
    pay::Punches times;
    int worked, out, mainWorked, mainOut;
  } kCases[] = {{{9, 0, 0, 0, 0, 0, 18, 0}, 540, 0, 495, 45},
                {{9, 0, 12, 0, 13, 0, 18, 0}, 480, 60, 435, 105}};
  for (const auto& c : kCases) {
    const pay::DayTimes alt = pay::CalcDayTimes(order, c.times, pay::kWeekday, rules, roster);
    const pay::DayTimes main = pay::CalcDayTimes(order, c.times, pay::kWeekday, rules, {});
    EXPECT_EQ(alt.WorkedTotal(), c.worked);
    EXPECT_EQ(alt.OutTotal(), c.out);
    EXPECT_EQ(main.WorkedTotal(), c.mainWorked);
    EXPECT_EQ(main.OutTotal(), c.mainOut);
  }
}

TEST_F(RosterTimecard, NoTaxBelow88000InEitherColumn) {
  WriteMonth(2007, 6, {102});
  Prepare(2007, 6);
  // One amount for each column, chosen by KouDeclared: 50,000 without the declaration and 87,999,
  // one yen below the limit, with it.
  const struct {
    const char* salary;
    int16_t kou;
  } kCases[] = {{"50000", 0}, {"87999", 1}};
  for (const auto& c : kCases) {
    m.Staff[1].StaffTexts[core::staff_text::kMonthlySalary] = c.salary;
    m.Staff[1].KouDeclared = c.kou;
    OpenCard(0);
    EXPECT_EQ(CardLabel("Label10_5"), U(c.salary));
    EXPECT_EQ(CardLabel("Label10_6"), U("0"));
  }
  // The timecard screen taxes the 乙 column there.
  EXPECT_EQ(pay::CalcIncomeTax(50000, 0, 0, core::LoadProgramTaxTable()).Tax, 1500);
}

TEST_F(RosterTimecard, AMissingTaxTableIsToldOnceAndTaxesNothing) {
  WriteMonth(2007, 6, {102, 101});
  Prepare(2007, 6);
  // Removed after Prepare and before the form opens. The net pay equals the monthly 200,000
  // because no tax is taken off. Choosing the person again at the end recalculates, and no second
  // message is queued for it.
  std::filesystem::remove(dir.ProgramFolder() / "tax.csv");
  dialogs.ExpectMessage(
      U("税額表のファイル（tax.csv）を読み込めませんでした。所得税は0円として計算します。"));
  timecard::timecard2& form = OpenCard(0);
  EXPECT_EQ(CardLabel("Label10_6"), U("0"));
  EXPECT_EQ(CardLabel("Label10_7"), U("200000"));
  Choose(&form, 0);
}

TEST_F(RosterTimecard, RecalculatingARowWithoutAPersonShowsNoPayAndNoTax) {
  WriteMonth(2007, 6, {102, 999}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 2); });
  Prepare(2007, 6);
  // A salary high enough to be taxed, so the zeros after the change of row cannot be left over
  // from an untaxed person.
  m.Staff[1].StaffTexts[core::staff_text::kMonthlySalary] = "400000";
  timecard::timecard2& form = OpenCard(0);
  EXPECT_NE(CardLabel("Label10_6"), U("0"));
  Choose(&form, 1);
  QTest::mouseClick(Find<QPushButton>(&form, "Command1"), Qt::LeftButton);
  EXPECT_EQ(CardLabel("Label8"), U("0"));
  EXPECT_EQ(CardLabel("Label10_6"), U("0"));
  // The row without a person leaves the grid as it was, with the two days of 佐藤, and the
  // recalculation still counts them. The pay is 0 all the same, as there is no one whose wage
  // could apply.
  EXPECT_EQ(CardLabel("Label22"), U("2"));
}

// --- confirmed pay -------------------------------------------------------------------------

TEST_F(RosterTimecard, ConfirmingAddsTheShownFiguresWithoutOvertimeOrPayBasis) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 2); });
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  // Both amounts end in a half to show the rounding into whole yen: 100.5 is kept as 100 and 101.5
  // as 102, each going to the even number.
  TypeBox("Text8_0", "100.5");
  TypeBox("Text10_0", "101.5");
  // 3 June typed and not recalculated: confirming counts it.
  TypeCell(15, 2, "9");
  TypeCell(15, 8, "18");
  dialogs.ExpectMessage(kCreated);
  QTest::mouseClick(Find<QPushButton>(&form, "Command5"), Qt::LeftButton);
  const std::vector<core::ConfirmedPayRecord> kkd = ReadConfirmed(2007, 6);
  ASSERT_EQ(kkd.size(), 1u);
  EXPECT_EQ(kkd[0].StaffId, 101);
  EXPECT_EQ(kkd[0].WorkDays, 3);
  EXPECT_EQ(kkd[0].InsuranceSum, 100);
  EXPECT_EQ(kkd[0].DeductionSum, 102);
  EXPECT_EQ(kkd[0].SalaryAmount, 27000);
  EXPECT_EQ(kkd[0].DayClockValues[0][14], 9);
  EXPECT_EQ(kkd[0].PayBasis, "");
  EXPECT_EQ(kkd[0].OvertimePayYen, 0);
  // The screen goes on showing its own calculation after confirming; it does not switch to the
  // record just written.
  EXPECT_EQ(form.ShowingConfirmed(), 0);
}

TEST_F(RosterTimecard, AConfirmedRecordShowsSignedHoursAndOverwritesKeepingOvertime) {
  WriteMonth(2007, 6, {101, 102});
  core::ConfirmedPayRecord r;
  r.StaffId = 101;
  r.WorkDays = 4;
  // Hours in a record are fractions of a day. As a float this literal rounds to 1, a whole day,
  // and is shown as 24:00; 2 / 24 is 2:00. Entry 7 is the overtime, which this form has no label
  // for: 0.25 would be six hours and must come through an overwrite unchanged.
  r.CategoryHours[2] = 0.99999999f;
  r.CategoryHours[5] = 2.0f / 24;
  r.CategoryHours[7] = 0.25f;
  r.OvertimePayYen = 777;
  r.CategoryPay[7] = 777;
  r.PayBasis = " 時給 \\1,000";
  r.AllowanceAmounts[1] = 50;
  r.DayClockValues[0][1] = 8;
  WriteConfirmed(2007, 6, {r});
  Prepare(2007, 6);
  // The record holds 50 for the same allowance. The box shows the 50 while the employee's own text
  // stays 9, so showing a record does not write into the person.
  m.Staff[0].AllowanceTexts[1] = "9";
  dialogs.ExpectMessage(kConfirmedShown);
  timecard::timecard2& form = OpenCard(0);
  EXPECT_EQ(form.ShowingConfirmed(), 1);
  EXPECT_EQ(CardLabel("Label11_2"), U(" 24: 0"));
  EXPECT_EQ(CardLabel("Label11_5"), U(" 2: 0"));
  // The total covers the five bands alone: the 2:00 of entry 5 and the overtime of entry 7 are not
  // in it.
  EXPECT_EQ(CardLabel("Label15"), U(" 24: 0"));  // the five bands
  EXPECT_EQ(CardLabel("Label11_0"), U(" 0: 0"));  // a zero duration: blank, 0, colon, blank, 0
  EXPECT_EQ(CardLabel("Label13_2"), U(" 0: 0"));
  EXPECT_EQ(CardLabel("Label22"), U("4"));
  EXPECT_EQ(Find<QLineEdit>(&form, "Text9_1")->text(), U("50"));
  EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "9");
  // The record's clock values are read-only.
  TypeCell(2, 2, "5");
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
  // Saving over a record asks first and then reports. What is written comes from the record on
  // show and not from a new calculation: the days stay 4, although the roster row is empty, and
  // pay basis and overtime, which this screen does not work out, are kept.
  dialogs.ExpectMessage(U("既に確定給料データがあります。上書きしますか"), Answer::Yes,
                        platform::Buttons::YesNo, platform::Icon::Question, U("上書き確認"))
      .ExpectMessage(kCreated);
  QTest::mouseClick(Find<QPushButton>(&form, "Command5"), Qt::LeftButton);
  const std::vector<core::ConfirmedPayRecord> kkd = ReadConfirmed(2007, 6);
  ASSERT_EQ(kkd.size(), 1u);
  EXPECT_EQ(kkd[0].PayBasis, " 時給 \\1,000");
  EXPECT_EQ(kkd[0].OvertimePayYen, 777);
  EXPECT_FLOAT_EQ(kkd[0].CategoryHours[7], 0.25f);
  EXPECT_FLOAT_EQ(kkd[0].CategoryPay[7], 777);
  EXPECT_EQ(kkd[0].WorkDays, 4);  // the record's own figures
  EXPECT_EQ(kkd[0].DayClockValues[0][1], 8);
  form.reject();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 0);  // never stored from a record
  EXPECT_EQ(m.UnsavedChanges, 0);
}

TEST_F(RosterTimecard, AnEditStoredForAnyoneIsOfferedWhoeverWasShownLast) {
  WriteMonth(2007, 6, {101, 102});
  core::ConfirmedPayRecord r;
  r.StaffId = 102;
  WriteConfirmed(2007, 6, {r});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  // The edit is stored into row 0 when the other person is chosen. The form then closes on a
  // confirmed record, whose grid is not stored, so the mark for unsaved changes has to remember
  // the earlier person.
  TypeCell(2, 2, "9");
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  form.reject();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 9);
  EXPECT_EQ(m.UnsavedChanges, 1);
}

TEST_F(RosterTimecard, DeletingRemovesThePersonsRecordAndShowsTheCalculation) {
  WriteMonth(2007, 6, {101});
  // The record of 101 lies between two others, so the test shows that the right one goes and that
  // its neighbours keep their order.
  std::vector<core::ConfirmedPayRecord> three(3);
  three[0].StaffId = 201;
  three[1].StaffId = 101;
  three[2].StaffId = 202;
  WriteConfirmed(2007, 6, three);
  Prepare(2007, 6);
  dialogs.ExpectMessage(kConfirmedShown);
  timecard::timecard2& form = OpenCard(0);
  dialogs.ExpectMessage(U("本当に削除しますか？"), Answer::Yes, platform::Buttons::YesNo,
                        platform::Icon::Question, U("確定データ削除"))
      .ExpectMessage(U("確定データを削除しました"));
  QTest::mouseClick(Find<QPushButton>(&form, "Command10"), Qt::LeftButton);
  const std::vector<core::ConfirmedPayRecord> kkd = ReadConfirmed(2007, 6);
  ASSERT_EQ(kkd.size(), 2u);
  EXPECT_EQ(kkd[0].StaffId, 201);
  EXPECT_EQ(kkd[1].StaffId, 202);
  EXPECT_EQ(form.ShowingConfirmed(), 0);
}

// Totals no record can hold are refused by name before the overwrite
// question: the file keeps the record it held.
TEST_F(RosterTimecard, ConfirmingFiguresARecordCannotHoldIsRefusedAndWritesNothing) {
  WriteMonth(2007, 6, {101, 102}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 2); });
  core::ConfirmedPayRecord kept;
  kept.StaffId = 102;
  kept.NetPay = 190000;
  WriteConfirmed(2007, 6, {kept});
  Prepare(2007, 6);
  const std::filesystem::path kkd =
      std::filesystem::path("qxvemo") / kDept / core::ConfirmedPayFile(2007, 6);
  const std::string before = dir.ReadBytes(kkd);
  ASSERT_FALSE(before.empty());
  // The boxes take these figures, as they are below the bound of 1,000,000,000,000,000; it is the
  // sum that passes 2,147,483,647, the largest signed 32-bit number. Allowances raise the taxable
  // amount and so bring the tax message first. Deductions do not enter it, which is why `taxTold`
  // is false there. The last case types into a record on show, which is checked in the same way.
  const struct {
    int32_t row;
    const char* box;
    const char* typed;
    bool taxTold;
    const char* refused;
  } cases[] = {
      {0, "Text9_1", "123456789012345", true,
       "手当て合計が2,147,483,647円を超えているため、確定できません。"},
      {0, "Text10_0", "999999999999999", false,
       "控除合計が2,147,483,647円を超えているため、確定できません。"},
      {1, "Text9_2", "3000000000", true,
       "手当て合計が2,147,483,647円を超えているため、確定できません。"},
  };
  const std::vector<core::StaffRecord> typedNothing = m.Staff;
  for (const auto& c : cases) {
    m.Staff = typedNothing;  // what a box took is written into the person
    // The three messages come at different moments: the record's on opening, the tax one while
    // typing, the refusal on the click.
    if (c.row == 1) dialogs.ExpectMessage(kConfirmedShown);
    timecard::timecard2& form = OpenCard(c.row);
    if (c.taxTold) dialogs.ExpectMessage(U(pay::kTaxableTooLargeText));
    TypeBox(c.box, U(c.typed));
    dialogs.ExpectMessage(U(c.refused));
    QTest::mouseClick(Find<QPushButton>(&form, "Command5"), Qt::LeftButton);
    EXPECT_EQ(dialogs.Remaining(), 0u) << c.box;
    // Compared byte by byte, so even rewriting the file with other content in the same record
    // would be seen. The list in memory must agree with it.
    EXPECT_EQ(dir.ReadBytes(kkd), before) << c.box;
    ASSERT_EQ(m.ConfirmedPay.size(), 1u) << c.box;
    EXPECT_EQ(m.ConfirmedPay[0].NetPay, 190000) << c.box;
    card.reset();
  }
}

TEST_F(RosterTimecard, AFailedWriteKeepsTheListAndTellsIt) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  const std::string kkd = core::ConfirmedPayFile(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  // A folder with something in it stands where the file should go, so the write fails. It is made
  // after the form has opened, so opening does not meet it. The record must not stay in memory
  // when it did not reach the disk.
  std::filesystem::create_directories(DeptPath(kkd) / "x");
  dialogs.ExpectMessage(U("ファイル（" + kkd + "）に書き込めませんでした。"));
  QTest::mouseClick(Find<QPushButton>(&form, "Command5"), Qt::LeftButton);
  EXPECT_TRUE(m.ConfirmedPay.empty());
}

// --- closing and opening by name -------------------------------------------------------------

TEST_F(RosterTimecard, ClosingWritesTheRoundingOptionAndOffersIt) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  QTest::mouseClick(Find<QRadioButton>(&form, "Option1_2"), Qt::LeftButton);
  form.reject();
  // Closing puts the choice in three places: the model, the mark for unsaved changes and the
  // settings file, which is read back here.
  EXPECT_EQ(m.RoundingMode, 2);
  EXPECT_EQ(m.UnsavedChanges, 1);
  core::TimecardSettings tc;
  ASSERT_EQ(core::LoadTimecardSettings(dir.DataRoot() / "tcdt.dat", tc), core::FileResult::Ok);
  EXPECT_EQ(tc.RoundingMode, 2);
}

TEST_F(RosterTimecard, TheProgramRegistersItForTheRoster) {
  WriteMonth(2007, 6, {101, 102});
  Prepare(2007, 6);
  app::RegisterScreens(m);
  m.CurRow = 1;
  QString title;
  // The title is read inside the handler, while the dialog is open. CurRow is set before the
  // screen opens because the form takes its person from it.
  modal.Once("timecard2", [&](QDialog& d) {
    title = d.windowTitle();
    return QDialog::Rejected;
  });
  platform::OpenScreen("timecard2");
  EXPECT_TRUE(title.startsWith(U("佐藤 さん")));
  // The registration outlasts the test and was made with this test's m, so it is emptied again.
  platform::RegisterScreen("timecard2", {});
}

// --- the CSV ---------------------------------------------------------------------------------

TEST_F(RosterTimecard, TheCsvByteForByte) {
  // No month is written here: the fixture's stamps are used, five days with 8, 15, 17, 14 and 8
  // hours, 62 in all. One stamp alone runs to or from midnight, so coming at 9 on 25 April gives
  // 15 hours and leaving at 17 on the 26th gives 17.
  Prepare(2007, 5);
  // 300 a day for five days is the 1,500 of the allowance total. It is added to the 62,000 for the
  // hours to make 63,500, but stays out of the taxable amount, which is 62,000.
  m.Staff[0].AllowanceTexts[0] = "300";
  timecard::timecard2& form = OpenCard(0);
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  allowance->selectAll();
  QTest::keyClick(allowance, Qt::Key_Backspace);  // an empty box gives an empty cell
  const QString path = QString::fromStdString((dir.Drive() / "yamada.csv").string());
  dialogs.ExpectSaveFile(path).ExpectMessage(U("ﾌｧｲﾙ処理に成功しました"));
  form.Command9_Click();
  std::string utf8;
  // The file is written in code page 932 and turned into UTF-8 to be compared with the texts of
  // this source.
  ASSERT_TRUE(platform::Cp932ToUtf8(dir.ReadBytes("yamada.csv"), utf8));
  std::string days;
  const char* kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  // 21 April to 20 May is 30 days. Days without stamps still have a line, filled with zeros, and
  // every number has a blank before it.
  for (int i = 0; i < 30; ++i) {
    const QDate d = QDate(2007, 4, 21).addDays(i);
    std::string clocks = " 0, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 4, 21)) clocks = " 9, 0, 12, 0, 13, 0, 18, 0,";
    if (d == QDate(2007, 4, 25)) clocks = " 9, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 4, 26)) clocks = " 0, 0, 0, 0, 0, 0, 17, 0,";
    if (d == QDate(2007, 4, 27)) clocks = " 10, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 5, 10)) clocks = " 22, 0, 0, 0, 0, 0, 6, 0,";
    // Qt counts the weekdays from Monday as 1 to Sunday as 7; the remainder by 7 turns Sunday into
    // 0, where the list begins.
    days += " " + std::to_string(d.month()) + "月 " + std::to_string(d.day()) + "日,(" +
            kWeekdays[d.dayOfWeek() % 7] + ")," + clocks + "\r\n";
  }
  const std::string expected =
      "本店\r\n"
      "社員コード; 0012   山田 さんの 2007 年  4 月～ 5 月のタイムカード\r\n"
      ",,出勤,,外出,,再入,,退出,\r\n"
      ",,時間,分,時間,分,時間,分,時間,分,\r\n" +
      days +
      "\r\n"
      "給料明細：  2007 年  4 月～ 5 月分\r\n" + std::string(kPayLines);
  EXPECT_EQ(utf8, expected);
}

TEST_F(RosterTimecard, ACalendarMonthHeadsTheCsvWithTwoBlanksBeforeTheMonth) {
  // No form is needed: the text is built from the model's period and a set of figures, here all at
  // their defaults. The comparison stops at the line of column headings, so it covers the
  // department and the title.
  core::DataModel d;
  d.ClosingDay = 31;
  d.CurYear = 2007;
  d.CurMonth = 6;
  timecard::PersonFigures f;
  timecard::TimecardCsvInput in;
  in.DeptName = "本店";
  in.EmployeeNumber = "0012";
  in.Name = "山田";
  in.Shown = &f;
  const std::string text =
      timecard::TimecardCsvText(d, in, timecard::RosterTimecardCsvStyle());
  EXPECT_EQ(text.substr(0, text.find("\r\n,,")),
            "本店\r\n社員コード; 0012   山田 さんの 2007 年  6 月のタイムカード");
  EXPECT_NE(text.find("\r\n給料明細：  2007 年  6 月分\r\n"), std::string::npos);
}

TEST_F(RosterTimecard, TheCsvOfARowWithoutAPersonOpensNoDialog) {
  WriteMonth(2007, 6, {101, 999});
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  Choose(&form, 1);
  form.Command9_Click();
  EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

}  // namespace

// --- the prints of the hidden frame ----------------------------------------------------

namespace prints {

// Looks a text up by its words and gives the first match, or null. The pointer leads into the
// page, so the page has to outlive it. Where a text such as an hour can occur more than once,
// TextOnLine narrows the search to one line.
const platform::PrintOp* TextAt(const platform::PrintPage& p, const QString& text) {
  for (const auto& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.text() == text) return &op;
  return nullptr;
}

// The text `text` on the line at `y`.
const platform::PrintOp* TextOnLine(const platform::PrintPage& p, const QString& text, double y) {
  for (const auto& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.text() == text && op.y1 == y) return &op;
  return nullptr;
}

// In the order drawn, so that entry 0 is the heading on the prints tested here.
std::vector<const platform::PrintOp*> Texts(const platform::PrintPage& p) {
  std::vector<const platform::PrintOp*> out;
  for (const auto& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Text) out.push_back(&op);
  return out;
}

using test::kPortrait;
const QString kNoPrinter = QString::fromUtf8("プリンターが接続されていません");
// The blanks at the end belong to the message.
const QString kLandscape = QString::fromUtf8("印刷の向きを横に指定してください    ");
const QString kKeep = QString::fromUtf8("このデータを確定給料に保存しますか");
const QString kOverwrite = QString::fromUtf8("既に確定給料データがあります。上書きしますか");

// The widths of the horizontal lines across the slip from x1 to x2, top down.
std::vector<std::pair<double, int>> Rules(const platform::PrintPage& p, double x1, double x2) {
  // The frame's top and bottom are drawn before the rules between the rows, so on both slips
  // entries 0 and 1 are the frame and the rules start at entry 2.
  std::vector<std::pair<double, int>> out;
  for (const auto& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Line && op.x1 == x1 && op.x2 == x2 && op.y1 == op.y2)
      out.emplace_back(op.y1, op.drawWidth());
  return out;
}

}  // namespace prints

TEST_F(RosterTimecard, TheFramesPrintsSkipARemovedPersonAndStoreTheGridEvenWhenCancelled) {
  WriteMonth(2007, 6, {101, 999});
  Prepare(2007, 6);
  OpenCard(1);
  card->Command2_Click();  // no dialog expected: nothing at all happens
  card->Command11_Click();
  EXPECT_TRUE(dialogs.Shown().empty());

  timecard::timecard2& form = OpenCard(0);
  // Set straight into the grid, past the edit box, so the value can reach the roster row only if
  // the print button stores the grid. It does so before the printer is chosen, and a cancelled
  // choice does not take it back. The second print skips the message about the paper's direction.
  Grid(&form)->SetTextMatrix(2, 2, U("7"));
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter(std::nullopt);
  form.Command2_Click();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 7);
  Grid(&form)->SetTextMatrix(2, 2, U("8"));
  dialogs.ExpectPrinter(std::nullopt);
  form.Command11_Click();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 8);
  EXPECT_TRUE(dialogs.Printed().empty());

  dialogs.ExpectPrinter().FailNextPrint().ExpectMessage(prints::kNoPrinter);
  form.Command11_Click();
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter().FailNextPrint().ExpectMessage(
      prints::kNoPrinter);
  form.Command2_Click();
  EXPECT_EQ(dialogs.Printed().size(), 2u);  // the two jobs the printer refused
}

// The timecard of the period: heading without pay basis, one row per period
// day, numbers right-aligned by characters, a holiday's weekday in red.
TEST_F(RosterTimecard, TheTimecardPrintsTheStoredRowsOfThePeriod) {
  // Three kinds of period: across the turn of the year, a calendar month and across two months of
  // one year. The lengths follow from the dates: 21 December to 20 January is 31 days, February
  // 2007 is 28.
  struct Case {
    int16_t closingDay;
    int year, month;
    const char* heading;
    int days;
  } cases[] = {
      {20, 2007, 1, "社員コード; 0012   山田 さん ：  2006 年  12 月～ 2007 年  1 月のタイムカード",
       31},
      {31, 2007, 2, "社員コード; 0012   山田 さん ：  2007 年  2 月のタイムカード", 28},
      {20, 2007, 6, "社員コード; 0012   山田 さん ：  2007 年  5 月～ 6 月のタイムカード", 31},
  };
  for (const Case& c : cases) {
    SetClosingDay(c.closingDay);
    WriteMonth(c.year, c.month, {101});
    Prepare(c.year, c.month);
    ASSERT_EQ(m.PeriodDays, c.days);
    // Written into the period and not into a month file, so day 1 here is the first day of the
    // period. The hour 123 is no real time; it tests the alignment with three digits.
    SetDay(m.PeriodData[0], 1, {8, 0, 0, 0, 0, 0, 17, 0});
    SetDay(m.PeriodData[0], 2, {17, 30, 0, 0, 0, 0, 123, 5});
    timecard::timecard2& form = OpenCard(0);
    dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter();
    form.Command2_Click();
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    // Copied, because the list of prints is cleared right after, so that the next pass again finds
    // one document.
    const platform::PrintDocument doc = dialogs.Printed()[0];
    dialogs.ClearPrinted();
    EXPECT_EQ(doc.orientation, platform::Orientation::Portrait);
    ASSERT_EQ(doc.pages.size(), 1u);
    const platform::PrintPage& p = doc.pages[0];
    const auto texts = prints::Texts(p);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text(), U(c.heading));
    EXPECT_EQ(texts[0]->x1, 200);
    EXPECT_EQ(texts[0]->y1, 100);
    // 12 points, a little less where the heading would run off the page.
    EXPECT_LE(texts[0]->font().size, 12);
    EXPECT_GE(texts[0]->font().size, 10);
    // Day 1: 8 and 17 in the clock-in and clock-out hour columns, 0 elsewhere.
    std::vector<const platform::PrintOp*> day1, day2;
    for (const auto* t : texts) {
      // The limit at 280 leaves out the date and weekday, which stand further left on the same
      // line.
      if (t->y1 == 300 && t->x1 > 280) day1.push_back(t);
      if (t->y1 == 350 && t->x1 > 280) day2.push_back(t);
    }
    ASSERT_EQ(day1.size(), 8u);
    EXPECT_EQ(day1[0]->text(), U(" 8"));
    // Ten units a character, counting the blank: " 8" starts at 310 and " 17" at 300, both ending
    // at 330. The hour of leaving ends at 870, so " 17" starts at 840 and " 123" at 830.
    EXPECT_EQ(day1[0]->x1, 310);
    EXPECT_EQ(day1[6]->text(), U(" 17"));
    EXPECT_EQ(day1[6]->x1, 840);
    EXPECT_EQ(day1[1]->text(), U(" 0"));
    EXPECT_EQ(day1[1]->x1, 400);
    ASSERT_EQ(day2.size(), 8u);
    EXPECT_EQ(day2[0]->x1, 300);      // " 17"
    EXPECT_EQ(day2[6]->text(), U(" 123"));
    EXPECT_EQ(day2[6]->x1, 830);
    // Rows of 50 below 290: 1840 for 31 days and 1690 for 28. Counting the lines that end there
    // shows that frame and columns follow the length of the period.
    const double bottom = 290 + 50 * c.days;
    int toBottom = 0;
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Line && op.y2 == bottom) ++toBottom;
    EXPECT_EQ(toBottom, 1 + 2 + 1 + 8) << "last row rule, frame sides and bottom, column rules";
    // The dates and weekdays, holidays in red.
    for (int i = 1; i <= c.days; ++i) {
      const platform::PrintOp* wd = nullptr;
      for (const auto* t : texts)
        if (t->x1 == 200 && t->y1 == 250 + 50 * i) wd = t;
      ASSERT_NE(wd, nullptr) << i;
      const bool holiday = m.PeriodDayKind[i] == 1;
      EXPECT_EQ(wd->color(), holiday ? QColor(255, 0, 0) : QColor(Qt::black)) << i;
    }
  }
  // January 2007's period: 1 January (day 12) is a holiday, a Monday.
  SetClosingDay(20);
  Prepare(2007, 1);
  OpenCard(0);
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter();
  card->Command2_Click();
  const platform::PrintPage& p = dialogs.Printed().at(0).pages.at(0);
  const platform::PrintOp* jan1 = prints::TextAt(p, U(" 1月 1日"));
  ASSERT_NE(jan1, nullptr);
  EXPECT_EQ(jan1->y1, 250 + 50 * 12);
  EXPECT_EQ(jan1->color(), QColor(Qt::black));
  for (const auto& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.y1 == jan1->y1 && op.x1 == 200) {
      EXPECT_EQ(op.text(), U("(月)"));
      EXPECT_EQ(op.color(), QColor(255, 0, 0));
    }
}

// The second method: no department in the title, no pay basis on the name
// line, rows only for days with a clock value, the screen's day calculation
// (no automatic break), and the screen's figures untouched.
TEST_F(RosterTimecard, TheSecondMethodListsTheDaysWithTimesFromThePeriodsTables) {
  WriteMonth(2007, 6, {101, 102});
  Prepare(2007, 6);
  ASSERT_EQ(m.PeriodDays, 31);
  core::RosterRecord& r = m.PeriodData[0];
  // 8:05 to 9:00 and 17:30 to 17:35 are 55 and 5 minutes worked; 9:00 to 17:30 between them is the
  // time out.
  SetDay(r, 1, {8, 5, 9, 0, 17, 30, 17, 35});   // 1:00 worked, 8:30 out
  SetDay(r, 2, {17, 30, 0, 0, 0, 0, 22, 0});    // 4:30
  for (int d = 3; d <= 18; ++d) SetDay(r, d, {8, 0, 0, 0, 0, 0, 18, 0});  // 10:00 each
  SetDay(r, 31, {8, 0, 0, 0, 0, 0, 13, 0});     // 5:00
  timecard::timecard2& form = OpenCard(0);
  const int daysShown = form.Figures().DaysWorked;
  const QString label22 = CardLabel("Label22");
  // Two days, sixteen from day 3 to 18, and day 31. Their hours add up to 1:00 + 4:30 + 160:00 +
  // 5:00 = 170:30.
  ASSERT_EQ(daysShown, 19);
  dialogs.ExpectPrinter();
  form.Command11_Click();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintPage& p = dialogs.Printed()[0].pages.at(0);
  EXPECT_EQ(dialogs.Printed()[0].docName, U("第2方式タイムカード 2007年5月～6月 0012 山田"));
  EXPECT_EQ(prints::Texts(p)[0]->text(),
            U(" 2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 5/ 21～ 2007/ 6/ 20"));
  EXPECT_EQ(prints::Texts(p)[1]->text(), U("店舗(部署)名: 本店"));
  EXPECT_EQ(prints::Texts(p)[2]->text(), U("氏名: 0012 山田"));
  EXPECT_EQ(prints::TextAt(p, U(" 5月 21日"))->y1, 280);
  EXPECT_EQ(prints::TextAt(p, U(" (月)"))->y1, 280);
  // Day 31 is the nineteenth day with times and stands on the nineteenth line, 280 + 50 x 18,
  // right below day 18. The total follows one line later and the number of days one after that.
  EXPECT_EQ(prints::TextAt(p, U(" 6月 20日"))->y1, 280 + 50 * 18);
  EXPECT_TRUE(prints::TextOnLine(p, U(" (水)"), 280 + 50 * 18));
  // Six units a character, ending at 240: five characters start at 210, six at 204. The minutes of
  // a clock time are padded to two digits.
  EXPECT_EQ(prints::TextOnLine(p, U(" 8:05"), 280)->x1, 210);
  EXPECT_EQ(prints::TextOnLine(p, U(" 17:30"), 330)->x1, 204);
  const platform::PrintOp* out = prints::TextAt(p, U(" 8: 30"));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->x1, 604);
  EXPECT_EQ(out->y1, 280);
  const platform::PrintOp* total = prints::TextAt(p, U(" 170: 30"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->y1, 280 + 50 * 19);
  EXPECT_EQ(prints::TextAt(p, U(" 19日"))->y1, 330 + 50 * 19);
  // The screen keeps the period's days for its slips and confirmations.
  EXPECT_EQ(form.Figures().DaysWorked, daysShown);
  EXPECT_EQ(CardLabel("Label22"), label22);
  dialogs.ClearPrinted();

  // Nobody's times: the totals row alone.
  Choose(&form, 1);
  dialogs.ExpectPrinter();
  form.Command11_Click();
  const platform::PrintPage& empty = dialogs.Printed().at(0).pages.at(0);
  EXPECT_EQ(prints::Texts(empty)[2]->text(), U("氏名: 0013 佐藤"));
  int zeros = 0;
  for (const auto* t : prints::Texts(empty)) zeros += t->text() == U(" 0: 00") && t->y1 == 280;
  EXPECT_EQ(zeros, 2);
  EXPECT_EQ(prints::TextAt(empty, U(" 0日"))->y1, 330);
  bool frame = false;
  for (const auto& op : empty.ops)
    frame = frame || (op.kind == platform::PrintOp::Kind::Box && op.y1 == 205 && op.y2 == 315);
  EXPECT_TRUE(frame);
}

// A closing day the short month cannot hold: the period's own dates.
TEST_F(RosterTimecard, TheSecondMethodHeadsAPeriodAfterAShortMonthWithItsRealDays) {
  // The period before would close on 30 February, which does not exist, so this one starts on 1
  // March and not on a 31st of February. The day given times is the last of the period, 30 March,
  // a Friday.
  SetClosingDay(30);
  WriteMonth(2007, 3, {101});
  Prepare(2007, 3);
  SetDay(m.PeriodData[0], m.PeriodDays, {9, 0, 0, 0, 0, 0, 10, 0});
  OpenCard(0);
  dialogs.ExpectPrinter();
  card->Command11_Click();
  const platform::PrintPage& p = dialogs.Printed().at(0).pages.at(0);
  EXPECT_TRUE(prints::Texts(p)[0]->text().endsWith(U("対象期間 2007/ 3/ 1～ 2007/ 3/ 30")))
      << prints::Texts(p)[0]->text().toStdString();
  EXPECT_TRUE(prints::TextAt(p, U(" 3月 30日")));
  EXPECT_TRUE(prints::TextAt(p, U(" (金)")));
}

// 明細表印刷 and 両方印刷 ask to keep the pay only after a printed page.
TEST_F(RosterTimecard, TheSlipsAskToKeepThePayOnlyAfterAPrintedPage) {
  WriteMonth(2007, 6, {101, 999}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 2); });
  Prepare(2007, 6);
  OpenCard(1);
  card->Command3_Click();
  card->Command4_Click();
  EXPECT_TRUE(dialogs.Shown().empty());

  timecard::timecard2& form = OpenCard(0);
  // Cancelling the printer stores the grid and ends there, and so does a refused print after its
  // message: in neither case is the question about keeping the pay queued.
  Grid(&form)->SetTextMatrix(2, 2, U("7"));
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter(std::nullopt);
  form.Command3_Click();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 7);
  dialogs.ExpectMessage(prints::kLandscape).ExpectPrinter().FailNextPrint().ExpectMessage(
      prints::kNoPrinter);
  form.Command4_Click();
  EXPECT_EQ(dialogs.Printed().at(0).orientation, platform::Orientation::Landscape);

  // Answering No leaves nothing behind, neither in the list nor as a file. Yes writes the record
  // and reports it; from then on a further Yes leads to the question about overwriting.
  dialogs.ExpectMessage(prints::kPortrait)
      .ExpectPrinter()
      .ExpectMessage(prints::kKeep, Answer::No, platform::Buttons::YesNo,
                     platform::Icon::Question, U("保存確認"));
  form.Command3_Click();
  EXPECT_TRUE(m.ConfirmedPay.empty());
  EXPECT_FALSE(std::filesystem::exists(DeptPath(core::ConfirmedPayFile(2007, 6))));

  dialogs.ExpectMessage(prints::kLandscape)
      .ExpectPrinter()
      .ExpectMessage(prints::kKeep, Answer::Yes)
      .ExpectMessage(kCreated);
  form.Command4_Click();
  ASSERT_EQ(ReadConfirmed(2007, 6).size(), 1u);
  EXPECT_EQ(ReadConfirmed(2007, 6)[0].StaffId, 101);

  dialogs.ExpectMessage(prints::kPortrait)
      .ExpectPrinter()
      .ExpectMessage(prints::kKeep, Answer::Yes)
      .ExpectMessage(prints::kOverwrite, Answer::No);
  form.Command3_Click();

  // A file that cannot be written is told as such, not as a printer fault.
  std::filesystem::remove(DeptPath(core::ConfirmedPayFile(2007, 6)));
  std::filesystem::create_directory(DeptPath(core::ConfirmedPayFile(2007, 6)));
  m.ConfirmedPay.clear();
  dialogs.ExpectMessage(prints::kPortrait)
      .ExpectPrinter()
      .ExpectMessage(prints::kKeep, Answer::Yes)
      .ExpectMessage(U("ファイル（" + core::ConfirmedPayFile(2007, 6) + "）に書き込めませんでした。"));
  form.Command3_Click();
}

// The portrait slip: size 12, ten units a character, one-line band names,
// the commuting of the period, and 16 even rules.
TEST_F(RosterTimecard, ThePortraitSlipPrintsTheShownFigures) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 20); });
  Prepare(2007, 6);
  m.Staff[0].AllowanceTexts[0] = "500";
  timecard::timecard2& form = OpenCard(0);
  TypeBox("Text8_0", "0");
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter().ExpectMessage(prints::kKeep, Answer::No);
  form.Command3_Click();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintPage& p = dialogs.Printed()[0].pages.at(0);
  const auto texts = prints::Texts(p);
  EXPECT_EQ(texts[0]->text(),
            U("社員コード; 0012   山田 さんの給料明細：  2007 年  5 月～ 6 月分"));
  EXPECT_EQ(texts[0]->font().size, 12);
  EXPECT_EQ(prints::TextAt(p, U("20日"))->x1, 300);
  EXPECT_EQ(prints::TextAt(p, U("早朝1"))->y1, 350);
  EXPECT_EQ(prints::TextAt(p, U("早朝1給与"))->x1, 130);
  // 20 days of nine hours at 1,000 are 180,000. At ten units a character its eight characters
  // start at 1010 - 80 = 930.
  bool total = false;  // 合計 ends at 1010: eight characters start at 930
  for (const auto* t : texts) total = total || (t->text() == U("¥180,000") && t->x1 == 930 && t->y1 == 600);
  EXPECT_TRUE(total);
  // 20 days at 500, not the daily 500 that the box shows.
  const platform::PrintOp* commuting = prints::TextOnLine(p, U("¥10,000"), 700);
  ASSERT_NE(commuting, nullptr);
  EXPECT_EQ(commuting->x1, 295 - 70);
  const platform::PrintOp* zero = prints::TextOnLine(p, U("¥"), 850);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->x1, 285);
  // The amounts on this line start at fixed places and are not aligned to the right.
  for (const auto* t : texts)
    if (t->y1 == 900 && t->text().startsWith(U("¥"))) {
      EXPECT_TRUE(t->x1 == 400 || t->x1 == 700);
    }
  EXPECT_FALSE(prints::TextAt(p, U(" 時給 \\1,000")));
  const auto rules = prints::Rules(p, 120, 1020);
  // Two lines of the frame, then 16 rules 50 apart, from 290 at j = 1 to 1040 at j = 16.
  ASSERT_EQ(rules.size(), 2u + 16u);
  for (int j = 1; j <= 16; ++j) {
    const bool thick = j == 1 || j == 5 || j == 11 || j == 13 || j == 14 || j == 16;
    EXPECT_EQ(rules[static_cast<size_t>(j + 1)], std::make_pair(240.0 + 50 * j, thick ? 4 : 1)) << j;
  }
}

// A shown confirmed record clocks in at 8 on the period's first day, where
// the roster row holds nothing: the CSV and every print carry the record's
// clock values beside its amounts, as the grid shows them.
TEST_F(RosterTimecard, AShownRecordsClockValuesGoIntoTheCsvAndEveryPrint) {
  WriteMonth(2007, 6, {101});
  core::ConfirmedPayRecord r;
  r.StaffId = 101;
  r.NetPay = 4321;
  // Index 0 is the hour of coming and index 1 the first day of the period, 21 May. The roster's
  // own row is empty, so an 8 in the output can come from nowhere but the record.
  r.DayClockValues[0][1] = 8;
  WriteConfirmed(2007, 6, {r});
  Prepare(2007, 6);
  dialogs.ExpectMessage(kConfirmedShown);
  timecard::timecard2& form = OpenCard(0);
  ASSERT_EQ(form.ShowingConfirmed(), 1);
  const std::string utf8 = ExportedCsv("yamada.csv", [&] { form.Command9_Click(); });
  EXPECT_NE(utf8.find("\r\n 5月 21日,(月), 8, 0, 0, 0, 0, 0, 0, 0,\r\n"), std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("\r\n差し引き支給額,4321,"), std::string::npos) << utf8;

  // Three prints one after the other: the timecard, the second method and the combined page. The
  // same 8 is written differently on each, as " 8", " 8:00" and " 8 ", and the roster row is still
  // empty at the end.
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter();
  form.Command2_Click();
  dialogs.ExpectPrinter();
  form.Command11_Click();
  dialogs.ExpectMessage(prints::kLandscape).ExpectPrinter().ExpectMessage(prints::kKeep,
                                                                         Answer::No);
  form.Command4_Click();
  ASSERT_EQ(dialogs.Printed().size(), 3u);
  EXPECT_NE(prints::TextOnLine(dialogs.Printed()[0].pages.at(0), U(" 8"), 300), nullptr);
  EXPECT_NE(prints::TextAt(dialogs.Printed()[1].pages.at(0), U(" 8:00")), nullptr);
  const platform::PrintOp* combined =
      prints::TextOnLine(dialogs.Printed()[2].pages.at(0), U(" 8 "), 295);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->x1, 280 - 12);
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 0);
}

// The compact slip beside the timecard on the landscape page.
TEST_F(RosterTimecard, TheCombinedPageRightAlignsByTwelveUnits) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 1); });
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  TypeBox("Text10_0", "1234567");
  // With the hours label emptied, the unit 時間 must still print, alone and at its own place.
  Find<QLabel>(&form, "Label11_0")->setText(QString());
  dialogs.ExpectMessage(prints::kLandscape).ExpectPrinter().ExpectMessage(prints::kKeep, Answer::No);
  form.Command4_Click();
  const platform::PrintPage& p = dialogs.Printed().at(0).pages.at(0);
  const double june1 = 50 * 12 + 245;  // period day 12
  EXPECT_EQ(prints::TextOnLine(p, U(" 9 "), june1)->x1, 280 - 12);
  EXPECT_EQ(prints::TextOnLine(p, U(" 18 "), june1)->x1, 640 - 24);
  // Ten characters with sign and commas, so 120 units before the edge at 925.
  EXPECT_EQ(prints::TextOnLine(p, U("¥1,234,567"), 995)->x1, 925 - 120);
  for (const auto* t : prints::Texts(p))
    if (t->y1 == 895 && t->text().startsWith(U("¥"))) {
      EXPECT_TRUE(t->x1 == 1030 || t->x1 == 1330);
    }
  EXPECT_EQ(prints::TextOnLine(p, U("時間"), 395)->x1, 760);
  EXPECT_EQ(prints::TextAt(p, U("給料明細：  2007 年  5 月～ 6 月分"))->x1, 830);
  EXPECT_EQ(prints::TextOnLine(p, U("早朝1給与"), 545)->x1, 750);
  const auto rules = prints::Rules(p, 750, 1650);
  ASSERT_EQ(rules.size(), 2u + 16u);
  // Entry 1 is the bottom of the frame, drawn before the 16 rules.
  EXPECT_EQ(rules[1].first, 1090);
}

TEST_F(RosterTimecard, ASlipReadsBackFromAPdf) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 20); });
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
  // A print target with a path sends the page into a PDF, which an outside tool then turns back
  // into text; without that tool the test is skipped.
  platform::PrintTarget t;
  t.pdfPath = QString::fromStdString((dir.Drive() / "slip.pdf").string());
  dialogs.ExpectMessage(prints::kPortrait).ExpectPrinter(t).ExpectMessage(prints::kKeep, Answer::No);
  form.Command3_Click();
  const QString text = test::PdfText(dir.Drive() / "slip.pdf");
  // Looked for without the blank that the printed heading has between the name and さん.
  EXPECT_TRUE(text.contains(U("山田さんの給料明細"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U("¥180,000")));
  EXPECT_TRUE(text.contains(U("差し引き支給額")));
}
