/*
 * Draws a label's text in the largest size, stepping down from the label's own font, whose ink
 * fits inside the frame. Fit chooses font and ink rectangle afresh for both the size hint and the
 * painting, so nothing is cached.
 */
#include "main/FitLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace mainwin {

namespace {
constexpr int kPad = 2;  // between the frame and the ink
}

QRect FitLabel::Inside() const {
  return contentsRect().adjusted(kPad, kPad, -kPad, -kPad);
}

FitLabel::Fitted FitLabel::Fit() const {
  Fitted f{font(), QFontMetrics(font()).tightBoundingRect(text())};
  const QRect box = Inside();
  // At 6 points the shrinking stops even if the ink is still too large. A font set in pixels
  // reports a point size of -1 and so is never shrunk.
  while ((f.ink.width() > box.width() || f.ink.height() > box.height()) &&
         f.font.pointSizeF() > 6) {
    f.font.setPointSizeF(f.font.pointSizeF() - 0.5);
    f.ink = QFontMetrics(f.font).tightBoundingRect(text());
  }
  return f;
}

QSize FitLabel::sizeHint() const {
  const Fitted f = Fit();
  const QMargins m = contentsMargins();
  return {f.ink.width() + 2 * kPad + m.left() + m.right(),
          f.ink.height() + 2 * kPad + m.top() + m.bottom()};
}

void FitLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const Fitted f = Fit();
  const QRect box = Inside();
  // Ink seldom starts exactly at the origin, so its own offset is subtracted.
  int x = box.left() - f.ink.left();
  if (alignment() & Qt::AlignRight)
    x = box.right() - f.ink.right();
  else if (alignment() & Qt::AlignHCenter)
    x = box.left() + (box.width() - f.ink.width()) / 2 - f.ink.left();
  const int y = box.top() + (box.height() - f.ink.height()) / 2 - f.ink.top();
  p.setFont(f.font);
  p.setPen(palette().color(foregroundRole()));
  p.drawText(QPoint(x, y), text());
}

}  // namespace mainwin
