// The vertical spinner of the screens: a scroll bar whose upper arrow raises
// the value it steps.
#pragma once

#include <QScrollBar>
#include <QString>

class QMouseEvent;
class QStyleOptionSlider;
class QWidget;

namespace platform {

// A vertical spinner drawn with its maximum at the top. A plain scroll bar
// only flips its drawing when inverted: its upper arrow would still lower the
// value. Here the upper arrow and the track above the thumb raise the value,
// the lower arrow and the track below lower it, as the drawing says; so do
// the Up and Down keys.
class Spinner : public QScrollBar {
 public:
  explicit Spinner(QWidget* parent = nullptr);

  // The thumb is drawn the size of one small step whatever the page step, as
  // the old bars drew it: a page step above the range (a jump to the end)
  // would otherwise fill the track and leave no place to click. Public so
  // that tests find the arrows and the track where they are drawn.
  void initStyleOption(QStyleOptionSlider* option) const override;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Makes a vertical spinner whose up arrow raises the value.
Spinner* MakeSpinner(QWidget* parent, const QString& objectName, int x, int y, int w, int h);

}  // namespace platform
