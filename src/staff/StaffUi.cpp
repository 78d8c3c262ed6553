#include "staff/StaffUi.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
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

void PointerBusy() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PointerNormal() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int PlaceMenuBar(QMenuBar* bar, int width) {
  const int height = std::max(22, bar->sizeHint().height());
  bar->setGeometry(0, 0, width, height);
  return height;
}

void VerticalButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString caption = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(-90);
  p.setFont(font());
  p.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, caption);
}

}  // namespace staff
