#include "staff/StaffUi.h"

#include <QApplication>
#include <algorithm>

namespace staff {

QFont PGothic(double points, bool bold) {
  QFont f(QStringLiteral("Noto Sans CJK JP"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont Gothic(double points, bool bold) {
  QFont f(QStringLiteral("Noto Sans Mono CJK JP"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

int PlaceMenuBar(QMenuBar* bar, int width) {
  const int height = std::max(22, bar->sizeHint().height());
  bar->setGeometry(0, 0, width, height);
  return height;
}

}  // namespace staff
