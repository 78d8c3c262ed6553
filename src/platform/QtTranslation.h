#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in Japanese,
// from Qt's translations as the system installs them.
namespace platform {

// Loads Qt's Japanese translation into the running application; false when
// it is not installed (Qt's texts then stay English).
bool InstallQtTranslation();

}  // namespace platform
