/*
 * Looks up the process's real user id first and turns to the environment only when that gives no
 * name.
 */
#include "platform/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <vector>

namespace platform {

QString LoggedOnUserName() {
  // Holds the characters pw_name points to, so it must outlive the conversion.
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::fromLocal8Bit(qgetenv("USER"));
}

}  // namespace platform
