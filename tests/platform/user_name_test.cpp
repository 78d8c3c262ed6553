// The logged-on user's name shown in the login dialog.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/UserName.h"

namespace {

TEST(UserName, IsTheAccountOfTheRunningProcess) {
  const passwd* pw = getpwuid(getuid());
  const QString name = platform::LoggedOnUserName();
  if (pw)
    EXPECT_EQ(name, QString::fromLocal8Bit(pw->pw_name));
  else
    EXPECT_EQ(name, QString::fromLocal8Bit(qgetenv("USER")));
}

}  // namespace
