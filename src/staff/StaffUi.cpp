/*
 * Gives the register's screens two fonts from platform::ScreenFont, which differ in the face they
 * ask for.
 */
#include "staff/StaffUi.h"

#include "screenkit/FormKit.h"

#include <QApplication>
#include <algorithm>

namespace staff {

QFont PGothic(double points, bool bold) {
  return platform::ScreenFont(platform::Face::PGothic, points, bold);
}

QFont Gothic(double points, bool bold) {
  return platform::ScreenFont(platform::Face::Gothic, points, bold);
}

}  // namespace staff
