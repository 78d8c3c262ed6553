/*
 * Drawing verbs reach the page through Recording(), which also schedules the repaint that replays
 * the kept operations at 96 dpi.
 */
#include "platform/ui/PictureBox.h"

#include <QPainter>

namespace platform {
namespace {

// A screen pixel is 15 twips: 96 pixels an inch.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kScreenDpi = 1440.0 / kTwipsPerPixel;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

QSizeF PictureBox::AreaTwips() const {
  return QSizeF(size()) * kTwipsPerPixel;
}

void PictureBox::Cls() {
  page_ = PrintPage{};
  CurrentX = 0;
  CurrentY = 0;
  update();
}

PrintPage& PictureBox::Recording() {
  // Qt defers the paint to the event loop, so the operation appended after this returns is still
  // drawn.
  update();
  return page_;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintOps(p, size(), kScreenDpi, kScreenDpi, page_.ops);
}

}  // namespace platform
