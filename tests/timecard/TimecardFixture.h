#pragma once
// A department 本店 with closing day 20, three employees (鈴木 has left and
// has no roster row), the month files of April and May 2007, a confirmed-pay
// file of May with three records and the clock logs of April to June; the
// timecard windows opened on it at a fixed moment.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/MonthFile.h"
#include "platform/Cp932.h"
#include "platform/ui/Grid.h"
#include "support/AmountBounds.h"
#include "support/DeptFixture.h"
#include "support/FolderFiles.h"
#include "support/Typing.h"
#include "timecard/timecard.h"
#include "timecard/timecard3.h"

namespace test {

inline QString U(const std::string& s) {
  return QString::fromStdString(s);
}

// The messages of the timecard windows that tests on several of them expect.
inline const QString kConfirmedShown = QString::fromUtf8(
    "給料確定データがあるので、そちらを表示します。タイムカード以外の変更は可能です。"
    "タイムカードのデータを修正するには一度確定データを削除してください。");
inline const QString kPortrait = QString::fromUtf8("印刷の向きを縦に指定してください    ");

class TimecardFixture : public DeptFixture {
 protected:
  void SetUp() override {
    WriteDepartmentTable(dir.DataRoot(), {kDept});
    dir.CopyProgramFile("tax.csv");
    core::ClosingDays c;
    c.ClosingDay = 20;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
    core::StaffRecord& yamada = AddStaff(101, "山田", "0012");
    yamada.WageHistory.push_back({2007, 1, 1, 1000});
    core::StaffRecord& sato = AddStaff(102, "佐藤", "0013");
    sato.PayType() = 1;
    sato.StaffTexts[core::staff_text::kMonthlySalary] = "200000";
    AddStaff(103, "鈴木", "0014").Retired = 1;
    SaveStaff();
    // April: 山田 works 9:00-18:00 with a break 12:00-13:00 on the 21st.
    core::MonthState april;
    core::AppendRosterRow(april, 101);
    core::AppendRosterRow(april, 102);
    SetDay(april.MonthData[0], 21, {9, 0, 12, 0, 13, 0, 18, 0});
    SetDay(april.MonthData[0], 25, {9, 0, 0, 0, 0, 0, 0, 0});
    SetDay(april.MonthData[0], 26, {0, 0, 0, 0, 0, 0, 17, 0});
    april.MonthData[0].CardTime(0)[27] = 10;
    april.MonthData[0].HandEdited[27][0] = true;
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 4)), april),
              core::FileResult::Ok);
    core::MonthState may;
    core::AppendRosterRow(may, 101);
    core::AppendRosterRow(may, 102);
    SetDay(may.MonthData[0], 10, {22, 0, 0, 0, 0, 0, 6, 0});
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 5)), may),
              core::FileResult::Ok);
    // The confirmed pay of May: 佐藤 first, then two people of other months.
    std::vector<core::ConfirmedPayRecord> kkd(3);
    kkd[0].StaffId = 102;
    kkd[0].NetPay = 190000;
    kkd[0].CategoryHours[2] = 1.25f;
    kkd[0].CategoryHours[3] = 0.999995f;
    kkd[0].CategoryHours[4] = 0.99999f;
    kkd[0].PayBasis = " 月給 \\200,000";
    kkd[0].DayClockValues[0][1] = 8;
    kkd[1].StaffId = 201;
    kkd[2].StaffId = 202;
    ASSERT_EQ(core::SaveConfirmedPay(DeptPath(core::ConfirmedPayFile(2007, 5)), kkd),
              core::FileResult::Ok);
    // Clock logs: 山田 stamps in April, May and June.
    Log(2007, 4, {{101, 30, 21, 0, 0}});
    Log(2007, 5, {{101, 1, 1, 0, 1}, {101, 1, 2, 0, 3}, {101, 10, 22, 0, 0}, {101, 11, 6, 0, 3},
                  {102, 11, 9, 0, 0}});
    Log(2007, 6, {{101, 2, 9, 0, 0}});
  }

  void TearDown() override {
    tc.reset();
    viewer.reset();
    DeptFixture::TearDown();
  }

  struct Stamp {
    int32_t id;
    int16_t day, hour, minute, action;
  };
  void Log(int y, int mo, const std::vector<Stamp>& stamps) {
    std::vector<core::ClockLogEntry> log;
    for (const Stamp& s : stamps) {
      core::ClockLogEntry e;
      e.ClockLogEmpId = s.id;
      e.ClockLogDay = s.day;
      e.ClockLogHour = s.hour;
      e.ClockLogMinute = s.minute;
      e.ClockLogAction = s.action;
      log.push_back(e);
    }
    ASSERT_EQ(core::SaveClockLog(DeptPath(core::ClockLogFile(y, mo)), log), core::FileResult::Ok);
  }

  static void SetDay(core::RosterRecord& r, int day, std::array<int16_t, 8> v) {
    for (int c = 0; c < 8; ++c) r.CardTime(c)[day] = v[c];
  }

  void SetToday(int y, int mo, int d) {
    DeptFixture::SetToday(QDateTime(QDate(y, mo, d), QTime(10, 0)));
  }

  // Opens the timecard screen on `selected` (a Staff index) at the given day.
  ::timecard::timecard& Open(int selected = 0, int y = 2007, int mo = 4, int d = 21) {
    SetToday(y, mo, d);
    m.SelectedStaff = selected;
    tc = std::make_unique<::timecard::timecard>(m);
    tc->Form_Load();
    tc->show();
    return *tc;
  }
  ::timecard::timecard3& OpenViewer(int selected = 0, int y = 2007, int mo = 4, int d = 21) {
    SetToday(y, mo, d);
    m.SelectedStaff = selected;
    viewer = std::make_unique<::timecard::timecard3>(m);
    viewer->Form_Load();
    viewer->show();
    return *viewer;
  }

  template <typename W>
  W* Find(QWidget* form, const QString& name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  platform::Grid* Grid(QWidget* form) { return Find<platform::Grid>(form, "Grid1"); }
  QString Label(const QString& name) { return Find<QLabel>(tc.get(), name)->text(); }
  void Press(QWidget* form, const QString& name) {
    QTest::mouseClick(Find<QPushButton>(form, name), Qt::LeftButton);
  }
  // Chooses person `index` in the person list as the user does.
  void Choose(QWidget* form, int index) {
    QComboBox* c = Find<QComboBox>(form, "Combo1");
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  // The CSV, as UTF-8, that `start` exports when the user names the file `file`.
  std::string ExportedCsv(const std::string& file, const std::function<void()>& start) {
    dialogs.ExpectSaveFile(QString::fromStdString((dir.Drive() / file).string()))
        .ExpectMessage(QString::fromUtf8("ﾌｧｲﾙ処理に成功しました"));
    start();
    std::string utf8;
    EXPECT_TRUE(platform::Cp932ToUtf8(dir.ReadBytes(file), utf8));
    return utf8;
  }

  // The employee-number search of every timecard screen, typed as a Japanese
  // user types it with the input method on: full-width digits key by key or
  // composed and committed at once, and half-width digits, for 佐藤's number
  // stored full-width ("００１３", from before the employee screen narrowed
  // it) and 山田's stored half-width. Each search empties the box first; the
  // box must show the digits narrowed and the list select `sato` or
  // `yamada`. `satoShown`: the message each showing of 佐藤 gives, if any.
  void SearchesFindFullWidthNumbers(QWidget* form, int yamada, int sato,
                                    const QString& satoShown = {}) {
    const struct {
      const char* typed;
      bool commit;
      const char* shown;
      bool isSato;
    } cases[] = {{"００１３", false, "0013", true}, {"００１２", true, "0012", false},
                 {"0013", false, "0013", true},     {"００１２", false, "0012", false},
                 {"００１３", true, "0013", true}};
    QLineEdit* box = Find<QLineEdit>(form, "Text2");
    QComboBox* list = Find<QComboBox>(form, "Combo1");
    for (const auto& c : cases) {
      box->clear();
      if (c.isSato && !satoShown.isEmpty()) dialogs.ExpectMessage(satoShown);
      const QString typed = QString::fromUtf8(c.typed);
      if (c.commit)
        test::CommitText(box, typed);
      else
        test::TypeText(box, typed);
      EXPECT_EQ(dialogs.Remaining(), 0u) << c.typed;
      EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed;
      EXPECT_EQ(list->currentIndex(), c.isSato ? sato : yamada) << c.typed;
      EXPECT_EQ(m.CurRow, c.isSato ? sato : yamada) << c.typed;
    }
  }

  // 山田 with 12000 in 健康保険 and 5000 in 控除2, saved.
  void GiveYamadaAmounts() {
    staff[0].InsurancePremiums[0] = 12000;
    staff[0].DeductionTexts[1] = "5000";
    SaveStaff();
  }
  // On `form`, active and showing 山田 as GiveYamadaAmounts left him: every
  // figure of test::kRefusedSingles typed into 健康保険 (Text8_0) and of
  // kRefusedTexts into 控除2 (Text10_1), each box entered with a click and
  // left with Tab. Each is told by the message of its bound and puts the
  // box, his record and the totals back to what they held at entry.
  void RefusedAmountsPutBack(QWidget* form) {
    const auto label = [&](const char* name) { return Find<QLabel>(form, name)->text(); };
    const QString insuranceSum = label("Label10_1");
    const QString deductionSum = label("Label10_3");
    struct Case {
      const char* box;
      RefusedAmount typed;
      const char* shown;
    };
    std::vector<Case> cases;
    for (const RefusedAmount& a : kRefusedSingles) cases.push_back({"Text8_0", a, "12000"});
    for (const RefusedAmount& a : kRefusedTexts) cases.push_back({"Text10_1", a, "5000"});
    // While the message is up, the box, the record and the totals are back.
    const Case* told = nullptr;
    dialogs.OnMessage([&](const QString&) {
      ASSERT_NE(told, nullptr);
      EXPECT_EQ(Find<QLineEdit>(form, told->box)->text(), QString::fromUtf8(told->shown));
      EXPECT_EQ(m.Staff[0].InsurancePremiums, staff[0].InsurancePremiums) << told->typed.typed;
      EXPECT_EQ(m.Staff[0].DeductionTexts, staff[0].DeductionTexts) << told->typed.typed;
      EXPECT_EQ(label("Label10_1"), insuranceSum) << told->typed.typed;
      EXPECT_EQ(label("Label10_3"), deductionSum) << told->typed.typed;
    });
    for (const Case& c : cases) {
      told = &c;
      QLineEdit* box = Find<QLineEdit>(form, c.box);
      dialogs.ExpectMessage(c.typed.Message());
      EnterAndType(box, QString::fromUtf8(c.typed.typed), c.typed.commit);
      EXPECT_EQ(dialogs.Remaining(), 0u) << c.typed.typed;
      QTest::keyClick(box, Qt::Key_Tab);
      EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed.typed;
      EXPECT_EQ(m.Staff[0].InsurancePremiums, staff[0].InsurancePremiums) << c.typed.typed;
      EXPECT_EQ(m.Staff[0].DeductionTexts, staff[0].DeductionTexts) << c.typed.typed;
      EXPECT_EQ(label("Label10_1"), insuranceSum) << c.typed.typed;
      EXPECT_EQ(label("Label10_3"), deductionSum) << c.typed.typed;
    }
    dialogs.OnMessage({});
  }

  // Clicks clock cell (row, col) of the grid and types `keys`.
  void TypeInto(int row, int col, const QString& keys) {
    platform::Grid* g = Grid(tc.get());
    g->SetRow(row);
    g->SetCol(col);
    emit g->Click();
    QLineEdit* text1 = Find<QLineEdit>(tc.get(), "Text1");
    for (QChar ch : keys) QTest::keyClick(text1, ch.toLatin1());
  }

  // Clicks clock cell (row, col) of `form`'s day grid with the mouse, the
  // row scrolled into view first, and types `keys` as the user does.
  void ClickAndType(QWidget* form, int row, int col, const QString& keys) {
    platform::Grid* g = Grid(form);
    const QModelIndex cell = g->model()->index(row, col);
    g->scrollTo(cell);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(cell).center());
    test::TypeText(Find<QLineEdit>(form, "Text1"), keys);
  }

  std::unique_ptr<::timecard::timecard> tc;
  std::unique_ptr<::timecard::timecard3> viewer;
};

}  // namespace test
