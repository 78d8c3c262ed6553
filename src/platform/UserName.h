#pragma once
// The name of the logged-on user, shown in the login dialog.
#include <QString>

namespace platform {

// The account name from the password database, else $USER, else empty.
QString LoggedOnUserName();

}  // namespace platform
