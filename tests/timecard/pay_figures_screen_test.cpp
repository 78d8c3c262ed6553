// Figures the pay cannot take on the timecard: the 扶養家族 box holds what
// the employee screen's box holds, and a person whose pay cannot be worked
// out is named while the screen goes on.
#include "core/Runtime.h"
#include "pay/IncomeTax.h"
#include "pay/PeriodPay.h"
#include "staff/StaffProcs.h"

#include <limits>
#include "support/FigureText.h"
#include "timecard/TimecardFixture.h"

namespace {

using test::kConfirmedShown;
using test::U;

class TimecardPayFigures : public test::TimecardFixture {
 protected:
  double Number(const char* label) { return core::Val(Label(label).toStdString()); }
};

// 山田 taxed by 甲 with enough pay to be taxed: "-1E30" typed into 扶養家族
// used to end the program, "-1E3" to tax him 12,499,130 yen. The box holds
// 0 to 7 as it is typed, and the tax is that of the count held.
TEST_F(TimecardPayFigures, TheDependantsBoxHoldsZeroToSevenAsTyped) {
  staff[0].KouDeclared = 1;
  staff[0].AllowanceTexts[1] = "150000";
  SaveStaff();
  struct Case {
    const char* keys;
    const char* shown;
    double held;
  };
  for (const Case& c : {Case{"-1E30", "0E30", 0}, Case{"-1E3", "0E3", 0}, Case{"12", "7", 7},
                        Case{"2", "2", 2}}) {
    SCOPED_TRACE(c.keys);
    timecard::timecard& form = Open();
    QLineEdit* box = Find<QLineEdit>(&form, "Text7");
    box->selectAll();
    QTest::keyClicks(box, c.keys);
    EXPECT_EQ(box->text(), U(c.shown));
    EXPECT_EQ(m.Staff[0].Dependants, c.held);
    EXPECT_GE(Number("Label10_5"), 88000);
    EXPECT_EQ(Number("Label10_6"), pay::KouColumnTax(Number("Label10_5"), c.held));
  }
}

// A wage that a staff file from elsewhere held beyond what the pay takes
// used to end the program when the person was shown. Such a wage (3.4E+38,
// 1E+20, INF) is none the program writes: the timecard names the staff file
// as damaged, shows the person without the wage (his pay 0) and goes on to
// the next person.
TEST_F(TimecardPayFigures, AStaffFileHoldingAWageThePayCannotTakeIsNamedAsDamaged) {
  staff[0].WageHistory[0].WageHourly = 4321.5f;
  SaveStaff();
  const std::string file = "qxvemo/" + std::string(kDept) + "/meibo.dat";
  const std::string sound = dir.ReadBytes(file);
  for (const char* wage : {"3.4E+38", "1E+20", "INF"}) {
    SCOPED_TRACE(wage);
    dir.WriteBytes(file, sound);
    test::PutFigure(DeptPath("meibo.dat"), "4321.5", wage);
    dialogs.ExpectMessage(U("ファイル（meibo.dat）が壊れている可能性があるため読み込めませんでした。"
                            "このファイルには書き込みません。"));
    timecard::timecard& form = Open();
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(Label("Label8"), U("0"));
    // 佐藤 is shown as before.
    dialogs.ExpectMessage(kConfirmedShown);
    Choose(&form, 1);
    EXPECT_EQ(Label("Label10_7"), U("190000"));
    Choose(&form, 0);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    tc.reset();
  }
}

// Amounts of a staff file from elsewhere that the program cannot use showed
// on the timecard as "inf" or "1e+20" and went into the pay (the staff
// file's reader now refuses those; a premium beyond what the boxes take is
// still one). They show empty,
// as on the employee screen, count as nothing, and are told once a person.
TEST_F(TimecardPayFigures, AmountsTheProgramCannotUseShowEmptyAndAreToldOnce) {
  // Beyond what the boxes take (16,777,210), within what the file holds.
  staff[0].InsurancePremiums[0] = 16777220.0f;
  staff[0].InsurancePremiums[1] = -16777220.0f;
  staff[0].AllowanceTexts[1] = "1E+20";
  staff[0].InsurancePremiums[2] = 300;
  SaveStaff();
  const std::string told = staff::UnusableAmountsText("山田", {"手当て1", "健康保険", "年金"});
  dialogs.ExpectMessage(U(told));
  timecard::timecard& form = Open();
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(Find<QLineEdit>(&form, "Text8_0")->text(), U(""));
  EXPECT_EQ(Find<QLineEdit>(&form, "Text8_1")->text(), U(""));
  EXPECT_EQ(Find<QLineEdit>(&form, "Text9_1")->text(), U(""));
  EXPECT_EQ(Find<QLineEdit>(&form, "Text8_2")->text(), U("300"));
  // The staff file keeps what it holds until the user saves.
  EXPECT_EQ(m.Staff[0].InsurancePremiums[0], 16777220.0f);
  // Shown again, the person is not told a second time.
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  Choose(&form, 0);
  EXPECT_EQ(Find<QLineEdit>(&form, "Text8_0")->text(), U(""));
}

}  // namespace
