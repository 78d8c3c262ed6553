/*
 * Turns a left press on an arrow or the track into the slider action that matches the inverted
 * drawing. The press steps the value once and starts a repeat that runs until the release. Presses
 * on the thumb, with other buttons or on an empty range go to QScrollBar unchanged.
 */
#include "platform/ui/Spinner.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

Spinner::Spinner(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  // The top end is the maximum.
  setInvertedAppearance(true);
  setInvertedControls(false);
}

void Spinner::initStyleOption(QStyleOptionSlider* option) const {
  QScrollBar::initStyleOption(option);
  option->pageStep = option->singleStep;
}

void Spinner::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || minimum() == maximum()) {
    QScrollBar::mousePressEvent(e);
    return;
  }
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  SliderAction action = SliderNoAction;
  switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, e->position().toPoint(),
                                         this)) {
    // The style names the parts by place: SubLine and SubPage lie above the thumb, so here they
    // add.
    case QStyle::SC_ScrollBarSubLine: action = SliderSingleStepAdd; break;
    case QStyle::SC_ScrollBarAddLine: action = SliderSingleStepSub; break;
    case QStyle::SC_ScrollBarSubPage: action = SliderPageStepAdd; break;
    case QStyle::SC_ScrollBarAddPage: action = SliderPageStepSub; break;
    default: break;
  }
  if (action == SliderNoAction) {
    QScrollBar::mousePressEvent(e);  // the thumb: dragging follows the drawing already
    return;
  }
  e->accept();
  // The repeat starts after 500 ms and then steps every 50 ms; triggerAction makes the first step
  // at once.
  setRepeatAction(action, 500, 50);
  triggerAction(action);
}

void Spinner::mouseReleaseEvent(QMouseEvent* e) {
  // QScrollBar never saw the arrow or track press, so the repeat has to be stopped here.
  setRepeatAction(SliderNoAction);
  QScrollBar::mouseReleaseEvent(e);
}

Spinner* MakeSpinner(QWidget* parent, const QString& objectName, int x, int y, int w, int h) {
  auto* s = new Spinner(parent);
  s->setObjectName(objectName);
  s->setGeometry(x, y, w, h);
  return s;
}

}  // namespace platform
