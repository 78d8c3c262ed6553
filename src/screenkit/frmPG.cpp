/*
 * Shows a small progress window while a shift table is made, driven by Begin, then Step with a
 * percentage, then End. inUse_ is decided once in Begin: if a modal window is open then, this one
 * stays hidden and Step does nothing.
 */
#include "screenkit/frmPG.h"
#include "screenkit/FormKit.h"

#include <QApplication>
#include <QFont>

namespace platform {

frmPG::frmPG(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmPG");
  setWindowTitle(QStringLiteral("シフト表作成"));
  // 3540, 3585, 3660 x 975 twips.
  setGeometry(236, 239, 244, 65);
  setFixedSize(244, 65);

  Label1 = new QLabel(QStringLiteral("シフト表作成中"), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(48, 8, 107, 21);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  const QFont font = ScreenFont(Face::PGothic, 9, true);
  Label1->setFont(font);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(6, 32, 227, 21);
  ProgressBar1->setRange(0, 100);
}

void frmPG::Begin() {
  inUse_ = QApplication::activeModalWidget() == nullptr;
  if (inUse_) show();
  // Paints at once instead of waiting for the event loop, which a long job may not reach.
  repaint();
}

void frmPG::Step(float percent) {
  // The cast cuts off decimals: 99.9 shows as 99.
  if (inUse_) ProgressBar1->setValue(static_cast<int>(percent));
}

void frmPG::End() {
  if (inUse_) hide();
  inUse_ = false;
}

}  // namespace platform
