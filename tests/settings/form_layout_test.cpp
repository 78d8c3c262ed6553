// Every settings window at its fixed size: no caption is cut off and the
// holiday calendar shows a six-week month without scrolling. The Enter key in
// a box presses no button of the window.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>

#include "SettingsFixture.h"
#include "settings/DaySettingForm.h"
#include "settings/RenameDialog.h"
#include "settings/frmJK.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmKyukei.h"
#include "settings/frmcalender.h"
#include "settings/frmtenpo.h"

namespace settingstest {
namespace {

class FormLayout : public SettingsFixture {
 protected:
  void SetUp() override {
    MakeDepartments({"本店", "駅前店"});
    m_.TodayYear = 2026;  // August 2026 begins on a Saturday and needs six weeks
    m_.TodayMonth = 8;
  }
  // Captions that do not fit their control, as "form/control (needed > has)".
  static std::string CutCaptions(QWidget& form) {
    QStringList cut;
    auto name = [&](QWidget* w, int needed, int has) {
      return QString("%1/%2 (%3 > %4)")
          .arg(form.objectName(), w->objectName())
          .arg(needed)
          .arg(has);
    };
    for (auto* b : form.findChildren<QAbstractButton*>()) {
      // The caption itself, with the check mark or radio circle beside it.
      const int indicator = b->inherits("QPushButton") ? 4 : 22;
      const int needed = b->fontMetrics().horizontalAdvance(b->text()) + indicator;
      if (!b->text().isEmpty() && needed > b->width()) cut << name(b, needed, b->width());
    }
    for (auto* l : form.findChildren<QLabel*>()) {
      if (l->text().isEmpty() || !l->wordWrap()) continue;
      const int needed = l->heightForWidth(l->width());
      if (needed > l->height()) cut << name(l, needed, l->height());
    }
    return cut.join(", ").toStdString();
  }
};

// Runs again under ja_JP.UTF-8.
TEST_F(FormLayout, NoCaptionIsCutOff) {
  test::ScriptedDialogs dialogs;
  const std::vector<std::function<std::unique_ptr<QWidget>()>> forms = {
      [&] { return std::make_unique<frmtenpo>(m_); },
      [&] { return std::make_unique<frmJK>(m_); },
      [&] { return std::make_unique<frmKinmu>(m_); },
      [&] { return std::make_unique<frmJiSet2>(m_); },
      [&] { return std::make_unique<frmKS>(m_); },
      [&] { return std::make_unique<frmKyukei>(m_); },
      [&] { return std::make_unique<frmcalender>(m_); },
      [&] { return std::make_unique<frmKyDay>(m_); },
      [&] { return std::make_unique<frmSime>(m_); },
      [&] { return std::make_unique<frmMeibo>(m_); },
  };
  for (const auto& make : forms) {
    std::unique_ptr<QWidget> form = make();
    form->show();
    EXPECT_EQ(CutCaptions(*form), "");
  }
}

// Runs again under ja_JP.UTF-8.
TEST_F(FormLayout, EnterInABoxNeitherSavesNorClosesNorEditsTheList) {
  test::ScriptedDialogs dialogs;
  struct Case {
    std::function<std::unique_ptr<QDialog>()> make;
    const char* box;
  };
  const std::vector<Case> cases = {
      {[&] { return std::make_unique<frmJiSet2>(m_); }, "Text1_0"},
      {[&] { return std::make_unique<frmKS>(m_); }, "Combo1"},
      {[&] { return std::make_unique<frmKyukei>(m_); }, "Text5_0"},
      {[&] { return std::make_unique<frmKyDay>(m_); }, "Text4_0"},
      {[&] { return std::make_unique<frmSime>(m_); }, "Text4_0"},
      {[&] { return std::make_unique<frmtenpo>(m_); }, "Text2_1"},
      {[&] { return std::make_unique<frmKinmu>(m_); }, "Text1_0"},
      {[&] { return std::make_unique<frmcalender>(m_); }, "Combo1"},
      {[&] { return std::make_unique<frmMeibo>(m_); }, "Text1"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QDialog> form = c.make();
    form->show();
    // A name waiting in the name box must not be inserted by an Enter elsewhere.
    if (auto* name =
            form->findChild<QLineEdit*>(form->objectName() == "frmtenpo" ? "Text1" : "Text3"))
      name->setText("新しい名前");
    QWidget* box = Find<QWidget>(*form, c.box);
    ASSERT_TRUE(box) << c.box;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << form->objectName().toStdString();
    EXPECT_EQ(form->result(), 0) << form->objectName().toStdString();
    for (auto* list : form->findChildren<QListWidget*>())
      EXPECT_FALSE(list->findItems("新しい名前", Qt::MatchExactly).size() > 0)
          << form->objectName().toStdString();
    // Leaving without a save question.
    if (auto* name =
            form->findChild<QLineEdit*>(form->objectName() == "frmtenpo" ? "Text1" : "Text3"))
      name->clear();
    form->hide();
  }
  EXPECT_FALSE(Exists("新しい名前"));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_FALSE(Exists("本店/jikan.dat"));  // the time-band screen was not saved
  EXPECT_FALSE(Exists("本店/kyday.dat"));
  EXPECT_FALSE(Exists("kkJikan.dat"));
}

// Runs again under ja_JP.UTF-8.
TEST_F(FormLayout, TheCalendarShowsSixWeeksWithoutScrolling) {
  test::ScriptedDialogs dialogs;
  frmcalender f(m_);
  f.show();
  auto* grid = Find<platform::Grid>(f, "grd1");
  ASSERT_EQ(grid->TextMatrix(11, 1), "31日");
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
  // The buttons below the grid stay inside the window.
  auto* back = Find<QWidget>(f, "Command7");
  EXPECT_GE(back->y(), grid->geometry().bottom());
  EXPECT_LE(back->geometry().bottom(), f.height());
}

}  // namespace
}  // namespace settingstest
