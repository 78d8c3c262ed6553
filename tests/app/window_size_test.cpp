// Every form of the program, opened on a small data folder, fits a
// 1366×768 screen with its caption bar and the desktop's panel: at most
// 1366×700. A form drawn larger scrolls, and its buttons stay reachable.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <functional>
#include <memory>
#include <set>

#include "app/frmLogin.h"
#include "app/frmLogin2.h"
#include "app/frmSplash.h"
#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/StaffFile.h"
#include "main/frmDS.h"
#include "main/frmKakunin.h"
#include "main/frmMain.h"
#include "paylist/frmItiran.h"
#include "screenkit/frmPG.h"
#include "settings/DaySettingForm.h"
#include "settings/RenameDialog.h"
#include "settings/frmJK.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmKyukei.h"
#include "settings/frmcalender.h"
#include "settings/frmtenpo.h"
#include "staff/Meibo.h"
#include "staff/frmbusyo.h"
#include "staff/frmkekka.h"
#include "staff/frmpers.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"
#include "timecard/timecard.h"
#include "timecard/timecard3.h"
#include "transfer/jiset.h"

namespace {

const QSize kScreenRoom(1366, 768 - 68);  // less a caption bar and a panel

class WindowSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    core::DepartmentTable t;
    core::DepartmentRecord d;
    d.DeptName = "本店";
    d.DeptId = 1;
    t.Departments.push_back(d);
    core::CopyDepartmentLists(t);
    dir_.MakeDeptFolder("本店");
    ASSERT_EQ(core::SaveDepartments(dir_.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    core::StaffRecord r;
    r.StaffName = "山田";
    r.StaffId = 1;
    ASSERT_EQ(core::SaveStaff(dir_.DataRoot() / "本店" / "meibo.dat", {r}), core::FileResult::Ok);
    ASSERT_EQ(core::LoadDepartments(dir_.DataRoot() / "rozive.dat", m_), core::FileResult::Ok);
    ASSERT_EQ(core::LoadStaff(dir_.DataRoot() / "本店" / "meibo.dat", m_.Staff),
              core::FileResult::Ok);
    m_.CurDept = 0;
    m_.CurYear = m_.TodayYear = 2026;
    m_.CurMonth = m_.TodayMonth = 12;
    m_.TodayDay = 16;
  }

  // The employee screen on the first employee.
  std::unique_ptr<QWidget> MakePers() {
    m_.StaffEditIndex = 0;
    m_.StaffIsNew = 0;
    m_.Populating = 1;
    return std::make_unique<staff::frmpers>(m_);
  }

  core::DataModel m_;
  test::TempDataDir dir_{m_};
};

struct Form {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// Builds and shows each form in turn, messages and modal screens scripted,
// and checks it.
template <size_t N>
void EachShown(const Form (&forms)[N], const std::function<void(QWidget&)>& check) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<QWidget> form = f.make();
    form->show();
    check(*form);
  }
}

// Runs again under ja_JP.UTF-8.
TEST_F(WindowSizes, EveryFormFitsTheSmallScreen) {
  auto& m = m_;
  const Form forms[] = {
      {"frmSplash", [] { return std::make_unique<app::frmSplash>(); }},
      {"frmLogin", [&] { return std::make_unique<core::frmLogin>(m); }},
      {"frmLogin2", [&] { return std::make_unique<core::frmLogin2>(m); }},
      {"frmMain", [&] { return std::make_unique<mainwin::frmMain>(m); }},
      {"frmDS", [&] { return std::make_unique<mainwin::frmDS>(m); }},
      {"frmKakunin", [&] { return std::make_unique<mainwin::frmKakunin>(m); }},
      {"frmPG", [] { return std::make_unique<platform::frmPG>(); }},
      {"frmtenpo", [&] { return std::make_unique<frmtenpo>(m); }},
      {"frmcalender", [&] { return std::make_unique<frmcalender>(m); }},
      {"frmKyDay", [&] { return std::make_unique<frmKyDay>(m); }},
      {"frmSime", [&] { return std::make_unique<frmSime>(m); }},
      {"frmKyukei", [&] { return std::make_unique<frmKyukei>(m); }},
      {"frmJK", [&] { return std::make_unique<frmJK>(m); }},
      {"frmKinmu", [&] { return std::make_unique<frmKinmu>(m); }},
      {"frmJiSet2", [&] { return std::make_unique<frmJiSet2>(m); }},
      {"frmKS", [&] { return std::make_unique<frmKS>(m); }},
      {"frmMeibo", [&] { return std::make_unique<frmMeibo>(m); }},
      {"frmMeibo3",
       [&] {
         return std::make_unique<frmMeibo3>(m, frmMeibo3::List::ShiftKinds);
       }},
      {"frmbusyo", [&] { return std::make_unique<staff::frmbusyo>(m); }},
      {"frmpers", [&] { return MakePers(); }},
      {"Meibo", [&] { return std::make_unique<staff::Meibo>(m); }},
      {"frmSentaku", [&] { return std::make_unique<staff::frmSentaku>(m); }},
      {"timecard", [&] { return std::make_unique<timecard::timecard>(m); }},
      {"timecard3", [&] { return std::make_unique<timecard::timecard3>(m); }},
      {"frmkekka",
       [&] {
         return std::make_unique<staff::frmkekka>(m, std::vector<std::string>{"1 ; 山田"});
       }},
  };
  EachShown(forms, [](QWidget& form) {
    EXPECT_LE(form.width(), kScreenRoom.width());
    EXPECT_LE(form.height(), kScreenRoom.height());
  });
}

// Runs again under ja_JP.UTF-8.
TEST_F(WindowSizes, ATallFormScrollsAndItsButtonsCanBeReached) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  f.show();
  auto* area = f.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  auto* save = f.findChild<QPushButton*>("Command1");
  ASSERT_NE(save, nullptr);
  area->ensureWidgetVisible(save);
  const QRect shown(save->mapTo(&f, QPoint(0, 0)), save->size());
  EXPECT_TRUE(f.rect().contains(shown));
  EXPECT_TRUE(save->isVisible());
}

// Every screen with a vertical scroll bar that steps a value. Each such bar
// is a platform::Spinner whose upper arrow, clicked where it is drawn, raises
// the value: a plain scroll bar drawn upside down still lowers it there. A
// later screen with a spinner joins this list.
class Spinners : public WindowSizes {};

TEST_F(Spinners, EveryUpperArrowRaisesItsValue) {
  auto& m = m_;
  const Form forms[] = {
      {"jiset",
       [&] {
         m.TransferMonth = 6;
         m.TransferDay = 15;
         return std::make_unique<transfer::jiset>(m);
       }},
      {"frmItiran", [&] { return std::make_unique<paylist::frmItiran>(m); }},
      {"frmKinmu",
       [&] {
         // The times belong to a chosen kind: one is added and chosen.
         auto f = std::make_unique<frmKinmu>(m);
         QTest::keyClicks(f->findChild<QLineEdit*>("Text3"), "A");
         QTest::mouseClick(f->findChild<QPushButton*>("cmdname_0"), Qt::LeftButton);
         f->findChild<QListWidget*>("List1")->setCurrentRow(0);
         return f;
       }},
      {"frmKyukei", [&] { return std::make_unique<frmKyukei>(m); }},
      {"frmJiSet2", [&] { return std::make_unique<frmJiSet2>(m); }},
      {"frmKyDay", [&] { return std::make_unique<frmKyDay>(m); }},
      {"frmSime", [&] { return std::make_unique<frmSime>(m); }},
      {"frmpers", [&] { return MakePers(); }},
  };
  EachShown(forms, [](QWidget& form) {
    // The scroll bars of grids, lists and scroll areas scroll a view.
    std::set<QScrollBar*> ofViews;
    for (QAbstractScrollArea* area : form.findChildren<QAbstractScrollArea*>()) {
      ofViews.insert(area->verticalScrollBar());
      ofViews.insert(area->horizontalScrollBar());
    }
    int checked = 0;
    for (QScrollBar* bar : form.findChildren<QScrollBar*>()) {
      if (ofViews.count(bar) || bar->orientation() != Qt::Vertical) continue;
      const std::string name = bar->objectName().toStdString();
      ASSERT_NE(dynamic_cast<platform::Spinner*>(bar), nullptr) << name;
      ASSERT_TRUE(bar->isEnabled()) << name;
      ASSERT_LT(bar->minimum(), bar->maximum()) << name;
      if (bar->value() == bar->maximum())  // room to go up: one step down first
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          test::SpinnerPart(*bar, QStyle::SC_ScrollBarAddLine));
      const int before = bar->value();
      // The step the arrow asks for, before a screen's handler may wrap it.
      int asked = INT_MIN;
      const QMetaObject::Connection c =
          QObject::connect(bar, &QAbstractSlider::actionTriggered, [&](int action) {
            const bool up = action == QAbstractSlider::SliderSingleStepAdd;
            asked = up ? bar->sliderPosition() : INT_MIN;
          });
      QTest::mouseClick(bar, Qt::LeftButton, {},
                        test::SpinnerPart(*bar, QStyle::SC_ScrollBarSubLine));
      QObject::disconnect(c);
      EXPECT_EQ(asked, before + bar->singleStep()) << name;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  });
}

}  // namespace
