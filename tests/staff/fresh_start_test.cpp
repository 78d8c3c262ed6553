// A new user on a fresh data folder: a department is there, the first
// employee is registered through the employee register opened from the main
// window, and that employee clocks in.
#include <QLineEdit>

#include "main/MainWindowFixture.h"

namespace test {
namespace {

class FreshStart : public MainWindowFixture {};

TEST_F(FreshStart, RegisteredEmployeeClocksIn) {
  staff.clear();  // no employee yet: meibo.dat holds none
  Open(At(2026, 12, 16, 8, 30));
  EXPECT_EQ(List()->count(), 0);
  modal.Once("frmpers", [](QDialog& pers) {
    Find<QLineEdit>(pers, "Text1_55")->setText(QString::fromUtf8("山田太郎"));
    Find<QLineEdit>(pers, "Text1_1")->setText("A01");
    Click(pers, "Command9");
    return static_cast<int>(QDialog::Accepted);
  });
  // The register: 新規追加, then 名簿の保存, then back to the main window.
  modal.Once("frmbusyo", [](QDialog& busyo) {
    Click(busyo, "cmdname_3");
    Click(busyo, "Command5");
    Click(busyo, "Command6");
    return busyo.result();
  });
  ASSERT_TRUE(Button("Command4")->isEnabled());
  QTest::mouseClick(Button("Command4"), Qt::LeftButton);
  ASSERT_EQ(List()->count(), 1);
  ASSERT_EQ(m.StaffCount(), 1);
  const int32_t id = m.Staff[0].StaffId;

  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2026, 12, 16, 8, 30));
  const core::RosterRecord row = RowOf(2026, 12, id);
  EXPECT_EQ(row.CardInHour[16], 8);
  EXPECT_EQ(row.CardInMinute[16], 30);
  ASSERT_EQ(Log(2026, 12).size(), 1u);
  EXPECT_EQ(Log(2026, 12)[0].ClockLogEmpId, id);
}

}  // namespace
}  // namespace test
