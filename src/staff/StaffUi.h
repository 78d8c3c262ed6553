#pragma once
// Small pieces the employee register's screens share: fonts, the busy
// pointer, and the vertical-writing button captions.
#include <QFont>
#include <QMenuBar>
#include <QPushButton>
#include <QString>

#include "screenkit/FormKit.h"
#include "platform/ui/Pointer.h"

namespace staff {

// ＭＳ Ｐゴシック and ＭＳ ゴシック at a point size.
QFont PGothic(double points, bool bold = true);
QFont Gothic(double points, bool bold = true);

using platform::PointerBusy;
using platform::PointerNormal;

using platform::PlaceMenuBar;

}  // namespace staff
