/*
 * Each busy call stacks one more override cursor in Qt; PointerNormal pops until none remains.
 */
#include "platform/ui/Pointer.h"

#include <QApplication>

namespace platform {

void PointerBusy() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PointerNormal() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace platform
