/*
 * A press notes the pointer and the box's position in the shared DragState, and the release moves
 * the box once by the difference; nothing moves in between. Where frontOnClick is set, presses on
 * the box or on watched widgets also raise it.
 */
#include "roster/FloatingBox.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>

namespace roster {

FloatingBox::FloatingBox(QWidget* parent, const QString& name, QRect geometry, DragState& drag,
                         bool frontOnClick)
    : QFrame(parent), drag_(drag), frontOnClick_(frontOnClick) {
  setObjectName(name);
  setGeometry(geometry);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 0, 192));
  setPalette(p);
  setFrameShape(QFrame::Box);
  hide();
}

void FloatingBox::BringForwardOnClick(QWidget* w) {
  w->installEventFilter(this);
  // A grid takes its clicks in its viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
    area->viewport()->installEventFilter(this);
}

void FloatingBox::mousePressEvent(QMouseEvent* e) {
  drag_.DragStart = e->position().toPoint();
  drag_.DragBoxPos = pos();
  drag_.DragActive = 1;
  if (frontOnClick_) raise();
}

void FloatingBox::mouseReleaseEvent(QMouseEvent* e) {
  // A box at (100, 50) pressed at (10, 5) and released at (40, 25) goes to (130, 70).
  if (drag_.DragActive == 1) {
    // The release point is measured in the box as it stood at the press.
    move(drag_.DragBoxPos + e->position().toPoint() - drag_.DragStart);
  }
  drag_.DragActive = 0;
}

bool FloatingBox::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && frontOnClick_) raise();
  // The press is passed on, so the clicked widget still handles it.
  return QFrame::eventFilter(o, e);
}

}  // namespace roster
