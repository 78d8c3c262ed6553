#include "staff/StaffUi.h"

#include "platform/ui/FormKit.h"

#include <QApplication>
#include <algorithm>

namespace staff {

QFont PGothic(double points, bool bold) {
  return platform::ScreenFont(platform::Face::PGothic, points, bold);
}

QFont Gothic(double points, bool bold) {
  return platform::ScreenFont(platform::Face::Gothic, points, bold);
}

int PlaceMenuBar(QMenuBar* bar, int width) {
  const int height = std::max(22, bar->sizeHint().height());
  bar->setGeometry(0, 0, width, height);
  return height;
}

}  // namespace staff
