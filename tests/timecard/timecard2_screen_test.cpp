// The roster's timecard (timecard2) on the period the roster loads, driven as
// a user drives it.
#include <QCheckBox>
#include <QRadioButton>

#include "app/Screens.h"
#include "core/DepartmentData.h"
#include "core/Helpers.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/Runtime.h"
#include "pay/DayTimes.h"
#include "pay/IncomeTax.h"
#include "period/PayPeriod.h"
#include "platform/Cp932.h"
#include "platform/ui/Modal.h"
#include "timecard/DayGrid.h"
#include "timecard/TimecardCsv.h"
#include "timecard/TimecardFixture.h"
#include "timecard/timecard2.h"

namespace {

using platform::Answer;
using test::U;

const QString kConfirmedShown = QString::fromUtf8(
    "給料確定データがあるので、そちらを表示します。タイムカード以外の変更は可能です。"
    "タイムカードのデータを修正するには一度確定データを削除してください。");
const QString kCreated = QString::fromUtf8("確定データを作成しました");

// The pay lines of 山田's April-May period (the fixture's stamps, bands from
// 3, 6, 9, 18 and 22 o'clock, 1,000 yen an hour, transport 300 a day): a day
// with one stamp runs to or from midnight.
constexpr const char* kPayLines =
    "出勤日数,5日,早朝1, 6: 0時間,早朝2, 3: 0時間,普通, 33: 0時間,夜間, 8: 0時間,深夜, 12: 0時間,"
    "合計時間, 62: 0時間,休日手当て分時間, 0: 0時間,\r\n"
    "早朝1給与,6000,早朝2給与,3000,普通給与,33000,夜間給与,8000,深夜給与,12000,休日手当,0,"
    "合計,62000,\r\n"
    "交通費,300,手当て1,,手当て2,0,手当て3,0,手当て合計,1500,\r\n"
    "支給額合計,63500,\r\n"
    "健康保険,0,年金,0,年金基金,0,労働保険,0,保険等合計,0,\r\n"
    "課税対象額,62000,所得税,0,\r\n"
    "控除額1,0,控除額2,0,控除額3,0,控除額4,0,控除額合計,0,\r\n"
    "差し引き支給額,63500,\r\n";

class RosterTimecard : public test::TimecardFixture {
 protected:
  void TearDown() override {
    card.reset();
    TimecardFixture::TearDown();
  }

  // A month file of the department with one row per ID.
  void WriteMonth(int y, int mo, const std::vector<int32_t>& ids,
                  const std::function<void(core::MonthState&)>& fill = {}) {
    core::MonthState month;
    for (int32_t id : ids) core::AppendRosterRow(month, id);
    if (fill) fill(month);
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(y, mo)), month), core::FileResult::Ok);
  }
  void SetClosingDay(int16_t day) {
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
    core::DepartmentTable& t = m;
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    core::LoadDepartmentData(m, 0);
    m.CurYear = y;
    m.CurMonth = mo;
    m.MonthDays = static_cast<int16_t>(core::DaysInMonth(y, mo));
    const period::PeriodResult r =
        period::BuildPayPeriod(m, period::RosterOptions(off, undo, flags1, flags2, {}));
    ASSERT_TRUE(r.Ok());
    for (int b = 0; b < 5; ++b) {
      m.BandStartHour[b] = std::array<int16_t, 5>{3, 6, 9, 18, 22}[b];
      m.BandNames[b] = core::DefaultBandNames()[b];
    }
  }
  // Opened by the roster's hidden button on roster row `row`.
  timecard::timecard2& OpenCard(int32_t row) {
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
    platform::Grid* g = Grid(card.get());
    g->SetRow(row);
    g->SetCol(col);
    emit g->Click();
    QLineEdit* editor = Find<QLineEdit>(card.get(), "Text1");
    for (QChar ch : keys) QTest::keyClick(editor, ch.toLatin1());
  }
  void TypeBox(const QString& name, const QString& text) {
    QLineEdit* box = Find<QLineEdit>(card.get(), name);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Working days 9:00-18:00 on days `from`..`to` of a month row.
  static void WorkDays(core::RosterRecord& r, int from, int to) {
    for (int d = from; d <= to; ++d) SetDay(r, d, {9, 0, 0, 0, 0, 0, 18, 0});
  }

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
  EXPECT_EQ(form.RowPersons(), (std::vector<int32_t>{0, -1, 1}));
  EXPECT_EQ(form.windowTitle(), U("山田 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード"));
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

TEST_F(RosterTimecard, ARowWithoutAPersonOrOutsideTheListShowsNobodyAndStoresNothing) {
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
  TypeCell(2, 3, "1,5");
  EXPECT_EQ(g->TextMatrix(2, 3), U("15"));
  TypeCell(2, 2, "7.5");  // the editor takes digits only
  EXPECT_EQ(g->TextMatrix(2, 2), U("7"));
  EXPECT_EQ(g->CellBackColorAt(2, 2), timecard::kClickedColour);  // no hand-edit colour
  g->SetTextMatrix(3, 2, U("7.5"));
  g->SetTextMatrix(4, 2, U("6.5"));
  Choose(&form, 1);
  const core::RosterRecord& r = m.PeriodData[0];
  EXPECT_EQ(r.CardTime(1)[1], 15);
  EXPECT_EQ(r.CardTime(0)[1], 7);
  EXPECT_EQ(r.CardTime(0)[2], 8);
  EXPECT_EQ(r.CardTime(0)[3], 6);
  EXPECT_FALSE(r.HandEdited[1][0]);
  EXPECT_EQ(r.Slot(962), 1);  // clocked in on the last day with a value
  EXPECT_EQ(m.UnsavedChanges, 0);
  form.reject();
  EXPECT_EQ(m.UnsavedChanges, 1);
}

TEST_F(RosterTimecard, TransportCountsPerDayWorkedForHourlyAndOncePerMonth) {
  WriteMonth(2007, 6, {101, 102}, [](core::MonthState& s) {
    WorkDays(s.MonthData[0], 1, 20);
    WorkDays(s.MonthData[1], 1, 20);
  });
  Prepare(2007, 6);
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

TEST_F(RosterTimecard, NoAutomaticBreakAndNoOvertime) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) {
    SetDay(s.MonthData[0], 1, {9, 0, 0, 0, 0, 0, 18, 0});
    SetDay(s.MonthData[0], 4, {9, 0, 12, 0, 13, 0, 18, 0});
  });
  Prepare(2007, 6);
  m.BandStartHour = {3, 5, 8, 20, 22};
  m.AutoBreakAfter[0] = 6.0 / 24;
  m.AutoBreakMinutes[0] = 45;
  m.OvertimeThreshold = 8.0 / 24;
  m.OvertimePremium = 25;
  timecard::timecard2& form = OpenCard(0);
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
  pay::PayRules rules;
  rules.BandStartHour = {3, 5, 8, 20, 22};
  rules.AutoBreakAfterMinutes[0] = 360;
  rules.AutoBreakMinutes[0] = 45;
  const pay::BandOrder order = pay::SortTimeBands(rules);
  pay::SplitOptions roster;
  roster.AutoBreak = false;
  roster.Overtime = false;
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
  m.Staff[1].StaffTexts[core::staff_text::kMonthlySalary] = "400000";
  timecard::timecard2& form = OpenCard(0);
  EXPECT_NE(CardLabel("Label10_6"), U("0"));
  Choose(&form, 1);
  QTest::mouseClick(Find<QPushButton>(&form, "Command1"), Qt::LeftButton);
  EXPECT_EQ(CardLabel("Label8"), U("0"));
  EXPECT_EQ(CardLabel("Label10_6"), U("0"));
  EXPECT_EQ(CardLabel("Label22"), U("2"));
}

// --- confirmed pay -------------------------------------------------------------------------

TEST_F(RosterTimecard, ConfirmingAddsTheShownFiguresWithoutOvertimeOrPayBasis) {
  WriteMonth(2007, 6, {101}, [](core::MonthState& s) { WorkDays(s.MonthData[0], 1, 2); });
  Prepare(2007, 6);
  timecard::timecard2& form = OpenCard(0);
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
  EXPECT_EQ(form.ShowingConfirmed(), 0);
}

TEST_F(RosterTimecard, AConfirmedRecordShowsSignedHoursAndOverwritesKeepingOvertime) {
  WriteMonth(2007, 6, {101, 102});
  core::ConfirmedPayRecord r;
  r.StaffId = 101;
  r.WorkDays = 4;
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
  m.Staff[0].AllowanceTexts[1] = "9";
  dialogs.ExpectMessage(kConfirmedShown);
  timecard::timecard2& form = OpenCard(0);
  EXPECT_EQ(form.ShowingConfirmed(), 1);
  EXPECT_EQ(CardLabel("Label11_2"), U(" 24: 0"));
  EXPECT_EQ(CardLabel("Label11_5"), U(" 2: 0"));
  EXPECT_EQ(CardLabel("Label15"), U(" 24: 0"));  // the five bands
  EXPECT_EQ(CardLabel("Label22"), U("4"));
  EXPECT_EQ(Find<QLineEdit>(&form, "Text9_1")->text(), U("50"));
  EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "9");
  // The record's clock values are read-only.
  TypeCell(2, 2, "5");
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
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
  TypeCell(2, 2, "9");
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  form.reject();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 9);
  EXPECT_EQ(m.UnsavedChanges, 1);
}

TEST_F(RosterTimecard, DeletingRemovesThePersonsRecordAndShowsTheCalculation) {
  WriteMonth(2007, 6, {101});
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

TEST_F(RosterTimecard, AFailedWriteKeepsTheListAndTellsIt) {
  WriteMonth(2007, 6, {101});
  Prepare(2007, 6);
  const std::string kkd = core::ConfirmedPayFile(2007, 6);
  timecard::timecard2& form = OpenCard(0);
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
  modal.Once("timecard2", [&](QDialog& d) {
    title = d.windowTitle();
    return QDialog::Rejected;
  });
  platform::OpenScreen("timecard2");
  EXPECT_TRUE(title.startsWith(U("佐藤 さん")));
  platform::RegisterScreen("timecard2", {});
}

// --- the CSV ---------------------------------------------------------------------------------

TEST_F(RosterTimecard, TheCsvByteForByte) {
  Prepare(2007, 5);
  m.Staff[0].AllowanceTexts[0] = "300";
  timecard::timecard2& form = OpenCard(0);
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  allowance->selectAll();
  QTest::keyClick(allowance, Qt::Key_Backspace);  // an empty box gives an empty cell
  const QString path = QString::fromStdString((dir.Drive() / "yamada.csv").string());
  dialogs.ExpectSaveFile(path).ExpectMessage(U("ﾌｧｲﾙ処理に成功しました"));
  form.Command9_Click();
  std::string utf8;
  ASSERT_TRUE(platform::Cp932ToUtf8(dir.ReadBytes("yamada.csv"), utf8));
  std::string days;
  const char* kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int i = 0; i < 30; ++i) {
    const QDate d = QDate(2007, 4, 21).addDays(i);
    std::string clocks = " 0, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 4, 21)) clocks = " 9, 0, 12, 0, 13, 0, 18, 0,";
    if (d == QDate(2007, 4, 25)) clocks = " 9, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 4, 26)) clocks = " 0, 0, 0, 0, 0, 0, 17, 0,";
    if (d == QDate(2007, 4, 27)) clocks = " 10, 0, 0, 0, 0, 0, 0, 0,";
    if (d == QDate(2007, 5, 10)) clocks = " 22, 0, 0, 0, 0, 0, 6, 0,";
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
