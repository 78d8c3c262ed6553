// The timecard's procedures: storing the grid, the punch history's booking,
// confirmed pay, what a person shows, the CSV text and the two prints.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <cmath>
#include <QString>

#include "core/Helpers.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayInputs.h"
#include "platform/ui/PrintJob.h"
#include "support/ScriptedDialogs.h"
#include "support/PeriodModel.h"
#include "support/TempDataDir.h"
#include "timecard/ConfirmPay.h"
#include "timecard/DayGrid.h"
#include "timecard/PersonFigures.h"
#include "timecard/PunchHistory.h"
#include "timecard/TimecardCsv.h"
#include "timecard/TimecardData.h"
#include "timecard/TimecardPrint.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DeptSettingsFiles.h"

namespace {

using pay::Punches;
using test::PeriodModel;
using timecard::PersonFigures;

// --- what a person shows -----------------------------------------------------

TEST(PersonFigures, ConfirmedHoursAreTakenToTheNearestSecond) {
  // Hours are stored as a fraction of a day. 0.999995 × 86,400 is 86,399.6 seconds and rounds up
  // to 24:0, while 0.99999 gives 86,399.1 and stays at 23:59, as the seconds left over are
  // dropped. Minutes are shown without a leading zero.
  struct Case {
    float stored;
    const char* shown;
  } cases[] = {{1.25f, "30:0"}, {0.999995f, "24:0"}, {0.99999f, "23:59"}, {0.5f + 5 / 1440.f, "12:5"}};
  for (const Case& c : cases) {
    core::ConfirmedPayRecord r;
    r.CategoryHours[2] = c.stored;
    PersonFigures f;
    timecard::ApplyConfirmedRecord(f, r, 0);
    EXPECT_EQ(timecard::HoursText(f, f.BandMinutes[2]), c.shown) << c.stored;
  }
}

TEST(PersonFigures, WorkedTimeOfAConfirmedRecordIsTheFiveBandsAsCalculated) {
  core::ConfirmedPayRecord r;
  // Just the first five entries count: 0.25 + 0.5 = 0.75 of a day, or 18 hours. The last three are
  // filled so that adding any of them by mistake would change the result.
  r.CategoryHours = {0.25f, 0, 0.5f, 0, 0, 0.25f, 0.125f, 0.0625f};
  PersonFigures f;
  timecard::ApplyConfirmedRecord(f, r, 0);
  EXPECT_EQ(timecard::HoursText(f, f.WorkedMinutes()), "18:0");
}

TEST(PersonFigures, TransportIsPerDayWorkedUnlessMonthly) {
  PersonFigures f;
  // The first allowance is the transport rate: 500 × 20 days = 10,000, and with the 1,000 of the
  // second allowance the sum is 11,000.
  f.Allowances = {500, 1000, 0, 0};
  f.DaysWorked = 20;
  timecard::RecomputeBoxSums(f, 0);
  EXPECT_EQ(f.CommutingAmount, 10000);
  EXPECT_EQ(f.AllowanceSum, 11000);
  f.Allowances[0] = 10000;
  // With 1 as the second argument the amount is monthly and taken as it stands. Multiplied by the
  // 20 days it would be 200,000.
  timecard::RecomputeBoxSums(f, 1);
  EXPECT_EQ(f.CommutingAmount, 10000);
}

TEST(PersonFigures, AmountsAreStoredRoundedHalfToEven) {
  core::StaffRecord s;
  s.StaffId = 7;
  s.Dependants = 2.5;
  // The two halves go to the even neighbour, 344.5 down to 344 and 345.5 up to 346, and in the
  // same way 2.5 dependants become 2.
  for (auto [net, stored] : {std::pair{345.6, 346}, {344.5, 344}, {345.5, 346}}) {
    PersonFigures f;
    f.NetPay = net;
    core::ConfirmedPayRecord r;
    timecard::StoreIntoRecord(r, f, s, {});
    EXPECT_EQ(r.NetPay, stored) << net;
    EXPECT_EQ(r.DependantCount, 2);
  }
}

// --- confirmed pay ------------------------------------------------------------

class ConfirmedPayTest : public ::testing::Test {
 protected:
  // The list has a record for 102 at position 0 and two others behind it, so a test can overwrite,
  // append or delete and see whether the neighbours stay as they were. Nothing is on disk yet: a
  // test that needs the file saves it first. The 28 days end with a stamped day, which shows where
  // the last one lands in the record.
  void SetUp() override {
    file.Path = dir.Drive() / "kkd20075.dat";
    staff.StaffId = 102;
    records.resize(3);
    records[0].StaffId = 102;
    records[0].NetPay = 1;
    records[1].StaffId = 201;
    records[1].CategoryOutHours[3] = 0.5f;
    records[2].StaffId = 202;
    shown.NetPay = 150000;
    days.resize(28);
    days[27] = {9, 0, 0, 0, 0, 0, 17, 0};
  }
  test::TempDataDir dir;
  test::ScriptedDialogs dialogs;
  timecard::ConfirmedFile file;
  std::vector<core::ConfirmedPayRecord> records;
  core::StaffRecord staff;
  PersonFigures shown;
  std::vector<Punches> days;
};

TEST_F(ConfirmedPayTest, OverwriteAsksAndNoChangesNothing) {
  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::No,
                        platform::Buttons::YesNo, platform::Icon::Question, QString("上書き確認"));
  // A full copy of the list, so that a change to any record would show, not just one to the record
  // being confirmed.
  const auto before = records;
  EXPECT_FALSE(timecard::ConfirmPay(records, file, shown, staff, days));
  EXPECT_EQ(records, before);
  // Answering No also means that no file is created.
  EXPECT_FALSE(std::filesystem::exists(file.Path));

  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::Yes)
      .ExpectMessage("確定データを作成しました");
  EXPECT_TRUE(timecard::ConfirmPay(records, file, shown, staff, days));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].NetPay, 150000);
  // The first index is the place in the punches, here the hour of clocking out, and the second is
  // the day counted from 1. So days[27] arrives at 28, and day 29, which the period does not have,
  // stays 0.
  EXPECT_EQ(records[0].DayClockValues[6][28], 17);
  EXPECT_EQ(records[0].DayClockValues[6][29], 0);
  EXPECT_EQ(records[1], before[1]);
  std::vector<core::ConfirmedPayRecord> onDisk;
  ASSERT_EQ(core::LoadConfirmedPay(file.Path, onDisk), core::FileResult::Ok);
  // The file holds the same list as memory, the untouched neighbours included.
  EXPECT_EQ(onDisk, records);
}

TEST_F(ConfirmedPayTest, ANewRecordIsAppended) {
  // 103 has no record, so the overwrite question is not asked and the new record goes to the end
  // of the list.
  staff.StaffId = 103;
  dialogs.ExpectMessage("確定データを作成しました");
  EXPECT_TRUE(timecard::ConfirmPay(records, file, shown, staff, days));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].StaffId, 103);
  EXPECT_EQ(records[1].CategoryOutHours[3], 0.5f);
}

// A figure its field cannot hold is never stored cut down: the first one is
// named before the overwrite question, and the list and the file stay.
TEST_F(ConfirmedPayTest, AFigureTheRecordCannotHoldIsRefusedBeforeAnything) {
  const double inf = std::numeric_limits<double>::infinity();
  // Each case spoils one figure of an otherwise valid person. The bounds are those of the stored
  // field: 32,767 for the dependants and the int32_t range for the amounts. 2147483647.5 is
  // refused since it lies above the upper bound, NaN gets a wording of its own, and the tax is
  // refused through its flag and not through a value.
  const struct {
    const char* what;
    std::function<void(PersonFigures&, core::StaffRecord&)> set;
    const char* told;
  } cases[] = {
      {"gross", [](PersonFigures& f, auto&) { f.GrossPay = 123456789012345; },
       "支給額合計が2,147,483,647円を超えているため、確定できません。"},
      {"net", [](PersonFigures& f, auto&) { f.NetPay = -3e9; },
       "差し引き支給額が-2,147,483,648円を下回っているため、確定できません。"},
      {"half", [](PersonFigures& f, auto&) { f.HoursPay = 2147483647.5; },
       "給料の合計が2,147,483,647円を超えているため、確定できません。"},
      {"tax", [](PersonFigures& f, auto&) { f.TaxTooLarge = true; },
       "課税対象額が2,147,483,647円を超えているため、確定できません。"},
      {"overtime", [](PersonFigures& f, auto&) { f.OvertimePay = std::nan(""); },
       "残業手当が数値ではないため、確定できません。"},
      {"dependants", [](auto&, core::StaffRecord& s) { s.Dependants = 40000; },
       "扶養家族が32,767を超えているため、確定できません。"},
      {"single", [](PersonFigures& f, auto&) { f.Allowances[2] = 1e39; },
       "手当て2が2,147,483,647円を超えているため、確定できません。"},
      {"infinite", [=](PersonFigures& f, auto&) { f.Deductions[0] = -inf; },
       "控除1が-2,147,483,648円を下回っているため、確定できません。"},
      // A Single holds 3E+09 exactly, but no Long of the totals does.
      {"beyond a Long", [](PersonFigures& f, auto&) { f.Allowances[1] = 3e9; },
       "手当て1が2,147,483,647円を超えているため、確定できません。"},
  };
  // The file is saved first so that its bytes can be compared after every refusal.
  ASSERT_EQ(core::SaveConfirmedPay(file.Path, records), core::FileResult::Ok);
  const std::string onDisk = dir.ReadBytes("kkd20075.dat");
  const auto before = records;
  // 102 has a record and 103 has none. The overwrite question is not scripted for either, so the
  // refusal has to come before it.
  for (const int32_t person : {102, 103}) {  // overwriting and appending
    for (const auto& c : cases) {
      PersonFigures f = shown;
      core::StaffRecord s = staff;
      s.StaffId = person;
      // The case is applied to fresh copies, so one spoiled figure never carries over into the
      // next case.
      c.set(f, s);
      dialogs.ExpectMessage(QString::fromUtf8(c.told));
      EXPECT_FALSE(timecard::ConfirmPay(records, file, f, s, days)) << c.what;
      EXPECT_EQ(dialogs.Remaining(), 0u) << c.what;
      EXPECT_EQ(records, before) << c.what;
      EXPECT_EQ(dir.ReadBytes("kkd20075.dat"), onDisk) << c.what;
    }
  }
  // At the bounds themselves the figures are stored.
  shown.GrossPay = 2147483647;
  // The lower bound itself must pass. The refusals above start just beyond the bounds.
  shown.NetPay = -2147483648.0;
  staff.Dependants = 32767;
  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::Yes)
      .ExpectMessage("確定データを作成しました");
  EXPECT_TRUE(timecard::ConfirmPay(records, file, shown, staff, days));
  EXPECT_EQ(records[0].GrossPay, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value cannot
  // be written as one int literal.
  EXPECT_EQ(records[0].NetPay, -2147483647 - 1);
  EXPECT_EQ(records[0].DependantCount, 32767);
}

// A figure a Single field would hold rounded (the file writes a Single with
// 7 significant digits) is refused and named, never stored as another
// amount: 20,000,001 yen would come back as 20,000,000.
TEST_F(ConfirmedPayTest, AnAmountASingleWouldHoldRoundedIsRefusedAndNamed) {
  // What counts is the number of significant digits, not whether a float could hold the value.
  // 16,777,215 and 16,777,216 are exact as floats but have eight digits, so the text in the file
  // would round them. 1234.5678 is refused for the same reason.
  const struct {
    const char* what;
    std::function<void(PersonFigures&)> set;
    const char* told;
  } refused[] = {
      {"allowance", [](PersonFigures& f) { f.Allowances[1] = 20000001; },
       "手当て1は有効数字7桁までしか保存できないため、確定できません。"},
      {"commuting", [](PersonFigures& f) { f.Allowances[0] = 16777215; },
       "交通費は有効数字7桁までしか保存できないため、確定できません。"},
      {"insurance", [](PersonFigures& f) { f.Insurances[1] = 16777216; },
       "年金は有効数字7桁までしか保存できないため、確定できません。"},
      {"deduction", [](PersonFigures& f) { f.Deductions[3] = 123456789; },
       "控除4は有効数字7桁までしか保存できないため、確定できません。"},
      {"fraction", [](PersonFigures& f) { f.Deductions[0] = 1234.5678; },
       "控除1は有効数字7桁までしか保存できないため、確定できません。"},
      {"band pay", [](PersonFigures& f) { f.CategoryPay[2] = 12345678; },
       "時間帯別の給与は有効数字7桁までしか保存できないため、確定できません。"},
      {"overtime", [](PersonFigures& f) { f.OvertimePay = 10000001; },
       "残業手当は有効数字7桁までしか保存できないため、確定できません。"},
  };
  ASSERT_EQ(core::SaveConfirmedPay(file.Path, records), core::FileResult::Ok);
  const std::string onDisk = dir.ReadBytes("kkd20075.dat");
  const auto before = records;
  // No overwrite question is expected although 102 has a record: the refusal comes first and
  // leaves list and file alone.
  for (const auto& c : refused) {
    PersonFigures f = shown;
    c.set(f);
    dialogs.ExpectMessage(QString::fromUtf8(c.told));
    EXPECT_FALSE(timecard::ConfirmPay(records, file, f, staff, days)) << c.what;
    EXPECT_EQ(dialogs.Remaining(), 0u) << c.what;
    EXPECT_EQ(records, before) << c.what;
    EXPECT_EQ(dir.ReadBytes("kkd20075.dat"), onDisk) << c.what;
  }
  // What a Single holds as written is stored, and reads back from the file
  // as the same figures.
  shown.Allowances = {9999999, 20000000, 12.5, 0.1};
  // Trailing zeros do not count as significant digits, so 12,000,000 passes with two where
  // 16,777,216 was refused. Fractions and negative amounts are allowed as well.
  shown.Insurances = {12000000, 1234.5, -7, 0};
  shown.Deductions = {16770000, 1e-5, 0, 3};
  shown.CategoryPay[0] = 9999999;
  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::Yes)
      .ExpectMessage("確定データを作成しました");
  ASSERT_TRUE(timecard::ConfirmPay(records, file, shown, staff, days));
  std::vector<core::ConfirmedPayRecord> read;
  // Read into a fresh list, so that the comparisons below test the file and not the memory it was
  // written from.
  ASSERT_EQ(core::LoadConfirmedPay(file.Path, read), core::FileResult::Ok);
  EXPECT_EQ(read, records);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read[0].AllowanceAmounts[i], static_cast<float>(shown.Allowances[i])) << i;
    // The float is compared by way of its text. 0.1 held as a float and widened to a double is no
    // longer 0.1, but the short text it is written as reads back as exactly 0.1.
    EXPECT_EQ(core::Val(core::FormatSingle(read[0].AllowanceAmounts[i])), shown.Allowances[i]) << i;
    EXPECT_EQ(core::Val(core::FormatSingle(read[0].InsuranceAmounts[i])), shown.Insurances[i]) << i;
    EXPECT_EQ(core::Val(core::FormatSingle(read[0].DeductionAmounts[i])), shown.Deductions[i]) << i;
  }
}

// A confirmed record shown and confirmed again with nothing changed is
// stored exactly as it was, and so is the file.
TEST_F(ConfirmedPayTest, ConfirmingAShownRecordAgainStoresTheSameRecord) {
  // The figures are picked to be awkward on the way through the file: minutes that are no round
  // fraction of a day, amounts of seven digits, and fractions such as 0.1 and 12.5.
  shown.DaysWorked = 21;
  shown.HoursPay = 200000;
  shown.BandMinutes = {0, 60, 9000, 125, 0, 480, 0};
  shown.OutMinutes = {0, 0, 30, 0, 0, 0, 0};
  shown.CategoryPay = {0, 1250, 150000, 3125, 0, 2000, 0};
  shown.OvertimeMinutes = 95;
  shown.OvertimePay = 2969;
  shown.PayBasisText = " 時給 \\1,000";
  shown.Allowances = {500, 9999999, 20000000, 12.5};
  shown.Insurances = {1234.5, 12000000, 0, 7};
  shown.Deductions = {300, 0.1, 16770000, 0};
  // Has to run before the totals, which use its sums. Transport is 500 × 21 = 10,500, so the
  // allowances come to 10,500 + 9,999,999 + 20,000,000 + 12.5 = 30,010,511.5.
  timecard::RecomputeBoxSums(shown, 0);
  shown.GrossPay = shown.HoursPay + shown.AllowanceSum;
  shown.NetPay = shown.GrossPay - shown.InsuranceSum - shown.DeductionSum;
  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::Yes)
      .ExpectMessage("確定データを作成しました");
  ASSERT_TRUE(timecard::ConfirmPay(records, file, shown, staff, days));
  const core::ConfirmedPayRecord first = records[0];
  const std::string firstFile = dir.ReadBytes("kkd20075.dat");
  // Shown again from the file, as the screen shows it, and confirmed.
  std::vector<core::ConfirmedPayRecord> read;
  // Taken from the file and not from records, so that any rounding in the written text would show
  // up in the second confirmation.
  ASSERT_EQ(core::LoadConfirmedPay(file.Path, read), core::FileResult::Ok);
  PersonFigures again;
  // The 0 matches the one given to RecomputeBoxSums above. Transport must be treated the same way
  // both times, or the stored rate would not come back as 500.
  timecard::ApplyConfirmedRecord(again, read[0], 0);
  dialogs.ExpectMessage("既に確定給料データがあります。上書きしますか", platform::Answer::Yes)
      .ExpectMessage("確定データを作成しました");
  ASSERT_TRUE(timecard::ConfirmPay(records, file, again, staff, days));
  EXPECT_EQ(records[0], first);
  EXPECT_EQ(dir.ReadBytes("kkd20075.dat"), firstFile);
}

TEST_F(ConfirmedPayTest, DeleteAtPositionZeroMovesTheOthersUp) {
  // The question is asked first and the second message follows once the file is written.
  dialogs.ExpectMessage("本当に削除しますか？", platform::Answer::Yes, platform::Buttons::YesNo,
                        platform::Icon::Question, QString("確定データ削除"))
      .ExpectMessage("確定データを削除しました");
  EXPECT_TRUE(timecard::DeleteConfirmedPay(records, file, 102));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].StaffId, 201);
  EXPECT_EQ(records[1].StaffId, 202);
  std::vector<core::ConfirmedPayRecord> onDisk;
  // The shorter list is on disk too, with no record left over from the longer one.
  ASSERT_EQ(core::LoadConfirmedPay(file.Path, onDisk), core::FileResult::Ok);
  EXPECT_EQ(onDisk.size(), 2u);
  // Without a record: nothing after the question.
  dialogs.ExpectMessage("本当に削除しますか？", platform::Answer::Yes);
  // The question comes even when there is nothing to delete. After Yes the call returns false
  // without another message.
  EXPECT_FALSE(timecard::DeleteConfirmedPay(records, file, 102));
}

TEST_F(ConfirmedPayTest, AFailedWriteRestoresTheListAndNamesTheFile) {
  // The folder does not exist, so the write has to fail.
  file.Path = dir.Drive() / "missing-folder" / "kkd20075.dat";
  const auto before = records;
  dialogs.ExpectMessage("本当に削除しますか？", platform::Answer::Yes)
      .ExpectMessage("ファイル（kkd20075.dat）に書き込めませんでした。");
  EXPECT_FALSE(timecard::DeleteConfirmedPay(records, file, 102));
  // The record was to be removed before the write failed, so the list must end up as it was.
  // Otherwise memory and disk would disagree.
  EXPECT_EQ(records, before);
  // With a person who has no record, the failed write is the one message to expect. The record
  // meant for the end of the list must not remain there.
  staff.StaffId = 103;
  dialogs.ExpectMessage("ファイル（kkd20075.dat）に書き込めませんでした。");
  EXPECT_FALSE(timecard::ConfirmPay(records, file, shown, staff, days));
  EXPECT_EQ(records, before);
}

TEST_F(ConfirmedPayTest, ADamagedFileIsNeverWrittenOver) {
  dir.WriteBytes("kkd20075.dat", "garbage");
  // The flag is set by hand, as no load runs here. It is what makes both calls refuse.
  file.Damaged = true;
  staff.StaffId = 103;
  const QString told = QString::fromUtf8(
      "ファイル（kkd20075.dat）が壊れている可能性があるため読み込めませんでした。"
      "このファイルには書き込みません。");
  dialogs.ExpectMessage(told);
  EXPECT_FALSE(timecard::ConfirmPay(records, file, shown, staff, days));
  // Deleting asks first and refuses after the Yes, whereas confirming a new person refuses at
  // once.
  dialogs.ExpectMessage("本当に削除しますか？", platform::Answer::Yes).ExpectMessage(told);
  EXPECT_FALSE(timecard::DeleteConfirmedPay(records, file, 102));
  EXPECT_EQ(dir.ReadBytes("kkd20075.dat"), "garbage");
}

// --- storing the grid -----------------------------------------------------------

TEST(StoreTimecardGrid, TheLastStampedDayDecidesTheClockState) {
  test::TempDataDir dir;
  // A model for the period 21 April to 20 May. The single row is set up by hand, with the data,
  // the IDs and the count kept in agreement.
  core::DataModel m = PeriodModel(2007, 5, 20);
  m.DataDrive = dir.Drive().string();
  dir.MakeDeptFolder("本店");
  m.PeriodData.resize(1);
  m.PeriodIds = {101};
  m.PeriodRowCount = 1;
  std::vector<Punches> days(31);
  // The fifth day has a clock-in and no clock-out, so the person counts as being at work: state 1,
  // with 9 as the hour of the clock-in.
  days[4] = {9, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(timecard::StoreTimecardGrid(m, 0, days), core::FileResult::Ok);
  EXPECT_EQ(m.PeriodData[0].ClockStateValue, 1);
  EXPECT_EQ(m.PeriodData[0].ClockInHour, 9);
  EXPECT_EQ(m.PeriodData[0].Slot(968), 1);
  // The record counts days from 1, so days[4] is stored at 5.
  EXPECT_EQ(m.PeriodData[0].CardInHour[5], 9);
  // A later day with both stamps sets the state back to 0, although the fifth day is still without
  // a clock-out. Just the last stamped day counts.
  days[6] = {8, 0, 0, 0, 0, 0, 17, 0};
  timecard::StoreTimecardGrid(m, 0, days);
  EXPECT_EQ(m.PeriodData[0].ClockStateValue, 0);
  // Storing the grid writes the employee file as well.
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "本店" / "meibo.dat"));
  // Nothing of the grid for a person without a row, and no empty grid.
  const core::RosterRecord before = m.PeriodData[0];
  // A row of -1 or an empty grid is no error: the call returns Ok and the record keeps its values.
  // Without this an empty grid would wipe the days already stored.
  EXPECT_EQ(timecard::StoreTimecardGrid(m, -1, std::vector<Punches>(31)), core::FileResult::Ok);
  EXPECT_EQ(timecard::StoreTimecardGrid(m, 0, {}), core::FileResult::Ok);
  EXPECT_EQ(m.PeriodData[0], before);
}

// A meibo.dat found damaged at the load is never written over by storing a
// timecard; the grid still goes into the period.
TEST(StoreTimecardGrid, ADamagedEmployeeFileIsNotWritten) {
  test::TempDataDir dir;
  core::DataModel m = PeriodModel(2007, 5, 20);
  m.DataDrive = dir.Drive().string();
  dir.MakeDeptFolder("本店");
  dir.WriteBytes("qxvemo/本店/meibo.dat", "2\r\n");
  m.PeriodData.resize(1);
  m.PeriodIds = {101};
  m.PeriodRowCount = 1;
  std::vector<Punches> days(31);
  days[4] = {9, 0, 0, 0, 0, 0, 0, 0};
  // The last argument says that the employee file may not be written. Leaving it out is not
  // reported as a failure, so the result is still Ok.
  EXPECT_EQ(timecard::StoreTimecardGrid(m, 0, days, false), core::FileResult::Ok);
  EXPECT_EQ(m.PeriodData[0].CardInHour[5], 9);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/meibo.dat"), "2\r\n");
}

TEST(TimecardMonth, TheFirstLoadShowsThePeriodHoldingToday) {
  struct Case {
    // The closing day itself still belongs to its own month: with closing day 20, 20 April shows
    // April and 21 April shows May. With 31 the period is the calendar month, and 25 December
    // moves on to January of the next year.
    int closing, y, mo, d, wantY, wantMo;
  } cases[] = {{20, 2007, 4, 21, 2007, 5}, {20, 2007, 4, 20, 2007, 4},
               {31, 2007, 4, 30, 2007, 4}, {20, 2007, 12, 25, 2008, 1}};
  for (const Case& c : cases) {
    // A new folder for each case, so that no closing day is left over from the one before.
    test::TempDataDir dir;
    core::DataModel m;
    m.DataDrive = dir.Drive().string();
    m.DeptNames = {"本店"};
    m.Departments.resize(1);
    dir.MakeDeptFolder("本店");
    core::ClosingDays days;
    days.ClosingDay = static_cast<int16_t>(c.closing);
    // The closing day has to be on disk before the load, which reads it to choose the month.
    ASSERT_EQ(core::SaveClosingDays(dir.DataRoot() / "本店" / "simebi.dat", days),
              core::FileResult::Ok);
    m.TodayYear = c.y;
    m.TodayMonth = c.mo;
    timecard::DeptLoadOptions options;
    // Asks the load to choose the month from today's date. The day is passed in the options, while
    // year and month come from the model.
    options.ChooseMonth = true;
    options.TodayDay = c.d;
    timecard::LoadTimecardDept(m, 0, options);
    EXPECT_EQ(m.CurYear, c.wantY) << c.closing << " " << c.mo << "/" << c.d;
    EXPECT_EQ(m.CurMonth, c.wantMo) << c.closing << " " << c.mo << "/" << c.d;
  }
}

TEST(TimecardCaption, JanuaryHasTwoBlanksAfterTheColon) {
  int32_t py = 0, pm = 0;
  // The last two arguments return the year and month in which the period starts. Both years appear
  // in the caption when the period crosses the new year.
  EXPECT_EQ(timecard::TimecardCaption("山田", 20, 2008, 1, py, pm),
            "山田 さんのタイムカード：  2007 年  12 月～ 2008 年  1 月のタイムカード");
  EXPECT_EQ(py, 2007);
  EXPECT_EQ(timecard::TimecardCaption("山田", 20, 2007, 6, py, pm),
            "山田 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード");
  // Within one year the previous year comes back as 0 and just the month is set.
  EXPECT_EQ(py, 0);
  EXPECT_EQ(pm, 5);
}

TEST(EmployeeNumberSearch, TheFirstRosterRowWinsAndPeopleWithoutARowAreNotFound) {
  core::DataModel m;
  // 1 and 2 share the number 7. 3 has the number 8 but is given no roster row below.
  for (auto [id, number] : {std::pair{1, "7"}, {2, "7"}, {3, "8"}}) {
    core::StaffRecord s;
    s.StaffId = id;
    s.StaffTexts[core::staff_text::kEmployeeNumber] = number;
    m.Staff.push_back(s);
  }
  m.RosterIds = {2, 1};
  m.RosterCount = 2;
  // The roster lists 2 first, so 2 wins. The result is a position in the staff list, where 2
  // stands at 1, and not the row, which would be 0.
  EXPECT_EQ(timecard::FindByEmployeeNumber(m, "7"), 1);
  EXPECT_EQ(timecard::FindByEmployeeNumber(m, "8"), -1);
  // The whole number has to match. The 7 at the start of 70 is not enough.
  EXPECT_EQ(timecard::FindByEmployeeNumber(m, "70"), -1);
}

// --- punch history -----------------------------------------------------------------

core::ClockLogEntry Entry(int32_t id, int16_t day, int16_t h, int16_t mi, int16_t action) {
  // Builds one stamp. The actions used below are 0 for clocking in, 1 for going out and 3 for
  // clocking out.
  core::ClockLogEntry e;
  e.ClockLogEmpId = id;
  e.ClockLogDay = day;
  e.ClockLogHour = h;
  e.ClockLogMinute = mi;
  e.ClockLogAction = action;
  return e;
}

TEST(PunchHistory, StampsAfterMidnightBookToTheDayOfTheClockIn) {
  // Three months in order, the last without stamps. The entry of 102 is there to show that another
  // person's stamps are left out.
  std::vector<timecard::MonthLog> logs(3);
  logs[0] = {2007, 4, {Entry(101, 30, 21, 0, 0)}};
  logs[1] = {2007, 5,
             {Entry(101, 1, 1, 0, 1), Entry(101, 1, 2, 0, 3), Entry(101, 10, 22, 0, 0),
              Entry(101, 11, 6, 0, 3), Entry(102, 11, 9, 0, 0), Entry(101, 12, 1, 0, 3)}};
  logs[2] = {2007, 6, {}};
  const timecard::PunchHistory h = timecard::BuildPunchHistory(logs, 101);
  // The go-out at 01:00 on 1 May belongs to 30 April; the clock-out at
  // 02:00 after it is later than the go-out, so it stays on 1 May.
  EXPECT_EQ(h.Booked[4][30], (Punches{21, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(h.Booked[5][1], (Punches{0, 0, 0, 0, 0, 0, 2, 0}));
  // The clock-out at 06:00 on the 11th is earlier in the day than the clock-in at 22:00 on the
  // 10th, so it is booked to the 10th and the 11th stays empty.
  EXPECT_EQ(h.Booked[5][10], (Punches{22, 0, 0, 0, 0, 0, 6, 0}));
  EXPECT_EQ(h.Booked[5][11], (Punches{}));
  // After a clock-out a clock-out at 01:00 stays on its own day.
  EXPECT_EQ(h.Booked[5][12], (Punches{0, 0, 0, 0, 0, 0, 1, 0}));
  // Three separators and the person's own stamps, on their own days.
  ASSERT_EQ(h.Rows.size(), 3u + 6u);
  // Each month starts with a separator, marked by the action -1, even June without stamps. April
  // has one stamp, so the separator of May is at index 2.
  EXPECT_EQ(h.Rows[0].Action, -1);
  EXPECT_EQ(h.Rows[2].Action, -1);
  // The go-out of 1 May keeps its own day in the list, although it is booked to 30 April.
  EXPECT_EQ(h.Rows[3].Day, 1);
  EXPECT_EQ(h.Rows.back().Action, -1);
}

// --- CSV ----------------------------------------------------------------------------

TEST(TimecardCsv, MatchesTheFileByteForByte) {
  core::DataModel m = PeriodModel(2007, 5, 20);
  // Two of the names contain a comma. It is dropped in the expected text, as it would otherwise
  // split the cell and shift the columns after it.
  m.BandNames = {"早朝1", "早朝2", "普通", "夜間", "深夜,", ""};
  m.PayItemNames = {{"手当て1", "手当て2", "手当て3", "控除1", "控除2", "控除3", "控除4",
                     "健康保険", "年金", "年金基金", "労働,保険"}};
  PersonFigures f;
  // In the expected text the yen sign turns into a cell separator and the thousands comma is gone,
  // which leaves 1000 as a cell of its own.
  f.PayBasisText = " 時給 \\1,000";
  f.DaysWorked = 1;
  // 485 minutes are shown as 8: 5, with the minutes not padded to two digits.
  f.BandMinutes[2] = 485;
  f.CategoryPay[2] = 8083;
  f.HoursPay = 8083;
  f.Allowances = {500, 0, 0, 0};
  f.AllowanceSum = 500;
  f.GrossPay = 8583;
  f.TaxableAmount = 8083;
  f.Tax = 242;
  f.NetPay = 8341;
  timecard::TimecardCsvInput in;
  in.DeptName = "本店";
  in.EmployeeNumber = "0012";
  in.Name = "山田";
  // One entry more than the period has days. 21 April to 20 May are 30 days, and the text must
  // stop after the thirtieth.
  in.Days.resize(31);
  in.Days[0] = {9, 0, 12, 0, 13, 0, 18, 0};
  in.Shown = &f;
  in.Text9 = {"500", "0", "0", "0"};
  in.Text8 = {"0", "0", "0", "0"};
  in.Text10 = {"0", "0", "0", "0"};
  std::string want =
      "本店\r\n"
      "社員コード; 0012   山田 さんの2007 年 4 月～5 月のタイムカード\r\n"
      " 時給 ,1000\r\n"
      ",,出勤,,外出,,再入,,退出,\r\n"
      ",,時間,分,時間,分,時間,分,時間,分,\r\n"
      "4月21日,(土),9,0,12,0,13,0,18,0,\r\n";
  // Adds the 29 days without stamps. Up to c = 10 they are in April, so c = 10 is the 30th, and c
  // = 11 starts May with the 1st.
  for (int c = 2; c <= 30; ++c) {
    const int month = c <= 10 ? 4 : 5;
    const int day = c <= 10 ? 20 + c : c - 10;
    // 21 April 2007 is a Saturday, which is index 6 for c = 1. The remainder by 7 carries the
    // weekday on from there.
    static const char* kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
    want += std::to_string(month) + "月" + std::to_string(day) + "日,(" +
            kDays[(6 + c - 1) % 7] + "),0,0,0,0,0,0,0,0,\r\n";
  }
  want +=
      "\r\n"
      "給料明細： 2007 年 4 月～5 月分\r\n"
      "出勤日数,1日,早朝1, 0: 0時間,早朝2, 0: 0時間,普通, 8: 5時間,夜間, 0: 0時間,深夜, 0: 0時間,"
      "合計時間, 8: 5時間,休日手当て分時間, 0: 0時間,\r\n"
      "早朝1給与,0,早朝2給与,0,普通給与,8083,夜間給与,0,深夜給与,0,休日手当,0,合計,8083,\r\n"
      "交通費,500,手当て1,0,手当て2,0,手当て3,0,手当て合計,500,\r\n"
      "支給額合計,8583,\r\n"
      "健康保険,0,年金,0,年金基金,0,労働保険,0,保険等合計,0,\r\n"
      "課税対象額,8083,所得税,242,\r\n"
      "控除1,0,控除2,0,控除3,0,控除4,0,控除額合計,0,\r\n"
      "差し引き支給額,8341,";
  // Compared as one string, so line ends, blanks and trailing commas count too. The last line ends
  // without a line break.
  EXPECT_EQ(timecard::TimecardCsvText(m, in), want);
}

TEST(TimecardCsv, PeriodHeadings) {
  // The text stops before the final 月, which the surrounding line adds. With closing day 31 a
  // single month is named. With 25 the January period names both years.
  EXPECT_EQ(timecard::CsvPeriodText(31, 2007, 5), "2007 年 5");
  EXPECT_EQ(timecard::CsvPeriodText(25, 2008, 1), "2007 年 12 月～2008 年 1");
}

// --- prints -------------------------------------------------------------------------

const platform::PrintOp* TextAt(const platform::PrintJob& job, double x, double y) {
  // Searches the last page for a text that starts at exactly this point and returns null if there
  // is none, so callers that expect a text assert on it first.
  for (const platform::PrintOp& op : job.Pages().back().ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.x1 == x && op.y1 == y) return &op;
  return nullptr;
}
// True if the last page has a line with these end points, in the order given, and this drawn
// width. A line drawn the other way round does not match.
bool HasLine(const platform::PrintJob& job, double x1, double y1, double x2, double y2, int width) {
  for (const platform::PrintOp& op : job.Pages().back().ops)
    if (op.kind == platform::PrintOp::Kind::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 &&
        op.y2 == y2 && op.drawWidth() == width)
      return true;
  return false;
}

TEST(TimecardPrint, FrameBottomFollowsTheDaysAndZerosStandAtTheRightEdge) {
  // 21 May to 20 June are 31 days and 21 February to 20 March are 28. Each day takes 50 units
  // below 290: 290 + 31 × 50 = 1840 and 290 + 28 × 50 = 1690.
  for (auto [month, bottom] : {std::pair{6, 1840}, {3, 1690}}) {
    core::DataModel m = PeriodModel(2007, month, 20);  // 31 and 28 columns
    timecard::TimecardPrintInput in;
    in.Days.resize(static_cast<size_t>(m.PeriodDays));
    int32_t py = 0, pm = 0;
    platform::PrintJob job;
    timecard::DrawTimecard(job, m, in, py, pm);
    EXPECT_TRUE(HasLine(job, 80, bottom, 975, bottom, 6)) << month;
    const platform::PrintOp* zero = TextAt(job, 310, 300);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->text(), " 0");
  }
}

TEST(TimecardPrint, Headings) {
  timecard::TimecardPrintInput in;
  in.EmployeeNumber = "0012";
  in.Name = "山田";
  in.PayBasisText = " 時給 \\1,000";
  // The month starts at a value the June heading could not produce, so the check below shows
  // whether it was written.
  int32_t py = 0, pm = 7;
  core::DataModel june = PeriodModel(2007, 6, 31);
  EXPECT_EQ(timecard::TimecardHeading(june, in, py, pm),
            "社員コード; 0012   山田 さん ：  2007 年  6 月のタイムカード 時給 \\1,000");
  // With closing day 31 the period lies within one month, and the call leaves the start month as
  // the caller set it.
  EXPECT_EQ(pm, 7);
  core::DataModel january = PeriodModel(2008, 1, 20);
  in.PayBasisText.clear();
  EXPECT_EQ(timecard::TimecardHeading(january, in, py, pm),
            "社員コード; 0012   山田 さん ：  2007 年  12 月～ 2008 年  1 月のタイムカード");
  // For a period that starts in the previous month both values are set, here to December 2007.
  EXPECT_EQ(py, 2007);
  EXPECT_EQ(pm, 12);
}

TEST(SecondMethodPrint, RowsTotalsAndFrameFollowThePrintedDays) {
  core::DataModel m = PeriodModel(2007, 6, 20);
  pay::PayRules rules;
  rules.BandStartHour = {3, 5, 8, 20, 22};
  timecard::TimecardPrintInput in;
  // From 9:05 to 14:20 are 5 hours 15 minutes a day. Over 31 days that makes 155 hours and 465
  // minutes, or 162:45.
  in.Days.assign(31, Punches{9, 5, 0, 0, 0, 0, 14, 20});
  platform::PrintJob job;
  timecard::DrawTimecardSecondMethod(job, m, in, rules);
  // 31 days of 5:15 give 162:45; the totals row at 1830, the frame at 1865.
  const platform::PrintOp* total = TextAt(job, 740 - 6 * 8, 1830);
  ASSERT_NE(total, nullptr);
  // The rows start at 280 and are 50 high, so the totals stand at 280 + 31 × 50 = 1830. The text
  // starts 6 units further left of 740 for each of its 8 characters.
  EXPECT_EQ(total->text(), " 162: 45");
  EXPECT_NE(TextAt(job, 70, 1880), nullptr);
  // The number of days worked stands one row below the totals.
  EXPECT_EQ(TextAt(job, 170, 1880)->text(), " 31日");
  bool frame = false;
  for (const platform::PrintOp& op : job.Pages().back().ops)
    frame = frame || (op.kind == platform::PrintOp::Kind::Box && op.y2 == 1865 && op.drawWidth() == 4);
  EXPECT_TRUE(frame);
  // The first day's clock-in: five characters, so 30 units left of 240. In this print the minutes
  // are padded, giving 9:05.
  const platform::PrintOp* in0 = TextAt(job, 240 - 6 * 5, 280);
  ASSERT_NE(in0, nullptr);
  EXPECT_EQ(in0->text(), " 9:05");
  const platform::PrintOp* title = TextAt(job, 200, 50);
  ASSERT_NE(title, nullptr);
  // The period in the title is written as dates from the first day to the closing day, each with
  // its year.
  EXPECT_TRUE(title->text().endsWith(QString::fromUtf8("対象期間 2007/ 5/ 21～ 2007/ 6/ 20")));
}

TEST(SecondMethodPrint, AnEmptyPeriodPrintsTheTotalsAtTheTop) {
  core::DataModel m = PeriodModel(2007, 6, 31);
  // Days stays empty although the model's period is a whole month. The rows follow the days passed
  // in, not the period.
  timecard::TimecardPrintInput in;
  platform::PrintJob job;
  timecard::DrawTimecardSecondMethod(job, m, in, pay::PayRules{});
  // With no day rows the totals move up to 280, where the first day would stand, and the day count
  // follows 50 below at 330.
  const platform::PrintOp* total = TextAt(job, 740 - 6 * 6, 280);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), " 0: 00");
  EXPECT_EQ(TextAt(job, 170, 330)->text(), " 0日");
}

}  // namespace
