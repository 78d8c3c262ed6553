// temporary: renders the register's forms for a visual check
#include <QTabWidget>
#include "staff/StaffFixture.h"
#include "staff/frmbusyo.h"
#include "staff/frmpers.h"
#include "staff/frmkekka.h"
#include "staff/Meibo.h"
namespace stafftest { namespace {
class Render : public StaffFixture {};
// The images are the result; no expectation is stated here. QPixmap::save does not create folders,
// so /tmp/rs must exist beforehand or nothing is written.
TEST_F(Render, All) {
  WriteStaff("本店", {Person("山田太郎", 1), Person("佐藤", 2)});
  test::ScriptedDialogs dialogs;
  staff::frmbusyo b(m_); b.show(); b.grab().save("/tmp/rs/busyo.png");
  m_.ShiftKinds = {{11, "早番", "早", {}}};
  // The edit state goes into the shared model before frmpers is built on it, with index 0 for the
  // first person.
  m_.StaffEditIndex = 0; m_.StaffIsNew = 0; m_.Populating = 1;
  staff::frmpers p(m_); p.show();
  auto* tab = Find<QTabWidget>(p, "SSTab1");
  for (int i = 0; i < 3; ++i) { tab->setCurrentIndex(i); p.grab().save(QString("/tmp/rs/pers%1.png").arg(i)); }
  // Set as a property, so the button's concrete class need not be known here.
  Find<QWidget>(p, "Option2_0")->setProperty("checked", true);
  tab->setCurrentIndex(0); p.grab().save("/tmp/rs/pers0h.png");
  m_.SearchHitIds = {0};
  staff::frmkekka k(m_, {"1 ; 山田"}); k.show(); k.grab().save("/tmp/rs/kekka.png");
  staff::frmSentaku s(m_); s.show(); s.grab().save("/tmp/rs/sentaku.png");
  staff::Meibo mb(m_); mb.show(); mb.grab().save("/tmp/rs/meibo.png");
}
}}
