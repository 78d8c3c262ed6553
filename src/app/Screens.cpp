#include "app/Screens.h"

#include "platform/ui/Modal.h"

namespace app {

void RegisterScreens(core::DataModel& m) {
  // Each entry: platform::RegisterScreen("formName", [&m](QWidget* parent) {
  //   return std::make_unique<sub::Form>(m, parent); });
  // No screen is opened by name yet.
  (void)m;
}

}  // namespace app
