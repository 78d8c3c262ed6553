#include "app/Screens.h"

#include "app/frmLogin.h"
#include "platform/ui/Modal.h"
#include "timecard/timecard2.h"

namespace app {

void RegisterScreens(core::DataModel& m) {
  // Each entry: platform::RegisterScreen("formName", [&m](QWidget* parent) {
  //   return std::make_unique<sub::Form>(m, parent); });
  // The main window asks for the password again before a recovery or import.
  platform::RegisterScreen("frmLogin", [&m](QWidget* parent) {
    return std::make_unique<core::frmLogin>(m, parent);
  });
  // The roster's timecard of the row selected there, on the roster's period.
  platform::RegisterScreen("timecard2", [&m](QWidget* parent) {
    auto form = std::make_unique<timecard::timecard2>(m, parent);
    form->Form_Load();
    return form;
  });
}

}  // namespace app
