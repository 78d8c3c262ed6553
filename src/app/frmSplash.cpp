#include "app/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "platform/Display.h"
#include "screenkit/FormKit.h"

namespace app {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent) {
  setObjectName("frmSplash");
  // An ordinary frameless window rather than a splash-type one: window
  // managers may keep splash windows above everything, which would hide the
  // first-start question and the login dialog that open over it.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(420, 220);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
  pal.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
  setPalette(pal);

  const QFont title = platform::ScreenFont(platform::Face::PGothic, 27.75, true);
  auto* name = new QLabel(platform::ForDisplay(QStringLiteral("勤務給与pro")), this);
  name->setObjectName("lblProductName");
  name->setFont(title);
  name->setAlignment(Qt::AlignCenter);
  name->setGeometry(0, 40, 420, 60);

  const QFont small = platform::ScreenFont(platform::Face::PGothic, 9, true);
  auto* version = new QLabel(QStringLiteral("Version 1.0"), this);
  version->setObjectName("lblVersion");
  version->setFont(small);
  version->setAlignment(Qt::AlignCenter);
  version->setGeometry(0, 110, 420, 20);
  auto* notice = new QLabel(
      platform::ForDisplay(QStringLiteral("シフト表・タイムカード・給与計算\n起動しています…")),
      this);
  notice->setObjectName("lblCopyright");
  notice->setFont(small);
  notice->setAlignment(Qt::AlignCenter);
  notice->setGeometry(0, 140, 420, 50);
}

void frmSplash::ShowNow() {
  if (QScreen* s = QApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    move(g.center() - rect().center());
  }
  show();
  repaint();
  QApplication::processEvents();
}

}  // namespace app
