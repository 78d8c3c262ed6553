#include "app/Screens.h"

#include "app/frmLogin.h"
#include "platform/ui/Modal.h"

namespace app {

void RegisterScreens(core::DataModel& m) {
  // Each entry: platform::RegisterScreen("formName", [&m](QWidget* parent) {
  //   return std::make_unique<sub::Form>(m, parent); });
  // The main window asks for the password again before a recovery or import.
  platform::RegisterScreen("frmLogin", [&m](QWidget* parent) {
    return std::make_unique<core::frmLogin>(m, parent);
  });
}

}  // namespace app
