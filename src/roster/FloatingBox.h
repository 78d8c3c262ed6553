#pragma once
// The roster's movable windows: a dark blue box over the grid that jumps to
// its new place when a drag on its own surface ends. All boxes share one set
// of drag variables, as they share one pointer.
#include <QFrame>
#include <QPoint>

namespace roster {

struct DragState {
  int16_t DragActive = 0;
  QPoint DragStart;   // pointer inside the box at the press (pixels)
  QPoint DragBoxPos;  // the box's position at the press
};

class FloatingBox : public QFrame {
  Q_OBJECT

 public:
  FloatingBox(QWidget* parent, const QString& name, QRect geometry, DragState& drag,
              bool frontOnClick);
  // A click on one of these (the title, the hint, the grid) brings the box forward.
  void BringForwardOnClick(QWidget* w);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  DragState& drag_;
  bool frontOnClick_;
};

}  // namespace roster
