/*
 * Leads a new user through three settings screens in a fixed order, with a message before each and
 * a closing one. The department step repeats until a department exists, because the shift-kind
 * screen that follows cannot open without one.
 */
#include "settings/FirstStartGuide.h"

#include "platform/ui/Modal.h"
#include "screenkit/FormKit.h"
#include "settings/KindListForm.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmtenpo.h"

namespace settings {

void RunFirstStartGuide(core::DataModel& m, QWidget* parent,
                        const FirstStartGuideOptions& options) {
  auto say = [&](const char* text) {
    if (options.beforeMessage) options.beforeMessage();
    platform::Tell(text);
  };
  auto around = [&](bool opening) {
    if (options.aroundScreen) options.aroundScreen(opening);
  };
  say("まず部署を登録してください。");
  for (;;) {
    around(true);
    if (options.firstRunSetup) m.FirstRunSetup = 1;
    {
      // The inner block destroys the window before FirstRunSetup returns to 0 and around(false)
      // runs.
      frmtenpo tenpo(m, parent);
      platform::ShowModal(tenpo);
    }
    if (options.firstRunSetup) m.FirstRunSetup = 0;
    around(false);
    if (m.DeptCount() > 0) break;
    say("部署を登録してください");
  }
  say("続いて勤務の設定をしてください。");
  around(true);
  {
    frmKinmu kinmu(m, parent);
    OpenScreen(kinmu);
  }
  around(false);
  say(options.timeBandMessage);
  around(true);
  {
    frmJiSet2 bands(m, parent);
    OpenScreen(bands);
  }
  around(false);
  say("従業員を登録すればシフト表、タイムカードなどがご利用いただけます。"
      "これまでの設定もあとでの変更も可能です。");
}

}  // namespace settings
