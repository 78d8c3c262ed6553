#pragma once
// Small pieces the employee register's screens share: fonts, the busy
// pointer, and the vertical-writing button captions.
#include <QFont>
#include <QMenuBar>
#include <QPushButton>
#include <QString>

#include "platform/ui/Pointer.h"

namespace staff {

// ＭＳ Ｐゴシック and ＭＳ ゴシック at a point size.
QFont PGothic(double points, bool bold = true);
QFont Gothic(double points, bool bold = true);

using platform::PointerBusy;
using platform::PointerNormal;

// Places a form's menu bar across the top at the height its captions need
// (a lower bar hides them behind its overflow arrow); returns that height.
int PlaceMenuBar(QMenuBar* bar, int width);

}  // namespace staff
