/*
 * Lets a form drawn too large be used on the smallest screen: its controls move onto a page of the
 * drawn size, the page goes into a scroll area, and the form shrinks around that area.
 */
#include "platform/ui/ScreenFit.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

void FitToScreen(QWidget* form) {
  const QSize drawn = form->size();
  if (drawn.width() <= kLargestForm.width() && drawn.height() <= kLargestForm.height()) return;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ScrolledPage"));
  page->setFixedSize(drawn);
  // A copy of the list, because setParent takes entries out of the form's own list during the
  // loop.
  const QObjectList children = form->children();
  for (QObject* o : children) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow()) w->setParent(page);
  }
  // Made after the loop, which would otherwise move the area onto its own page.
  auto* area = new QScrollArea(form);
  area->setObjectName(QStringLiteral("ScrollArea"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  // Room for the scroll bar of the direction that scrolls, where there is room.
  const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const bool tall = drawn.height() > kLargestForm.height();
  const bool wide = drawn.width() > kLargestForm.width();
  // With a bar of 17 pixels, a form of 1000×900 becomes 1017×700, so the vertical bar covers no
  // controls; a form 1360 wide stops at 1366.
  const QSize fit(std::min(drawn.width() + (tall ? bar : 0), kLargestForm.width()),
                  std::min(drawn.height() + (wide ? bar : 0), kLargestForm.height()));
  form->setFixedSize(fit);
  area->setGeometry(0, 0, fit.width(), fit.height());
}

}  // namespace platform
