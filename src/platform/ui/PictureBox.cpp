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
  ops_.clear();
  CurrentX = 0;
  CurrentY = 0;
  update();
}

std::vector<PrintOp>& PictureBox::Recording() {
  update();
  return ops_;
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintOps(p, size(), kScreenDpi, kScreenDpi, ops_);
}

}  // namespace platform
