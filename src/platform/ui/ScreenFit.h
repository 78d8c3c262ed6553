#pragma once
// Every form fits the smallest screen the program is made for, 1366×768,
// with its caption bar and the desktop's panel beside it.
#include <QSize>

class QWidget;

namespace platform {

inline constexpr QSize kLargestForm{1366, 700};

// A form drawn larger than kLargestForm gets its controls in a scroll area
// and the largest fixed size that fits; the controls keep their places,
// names and visibility. A form that fits is left as it is. Call it once the
// form's controls are built.
void FitToScreen(QWidget* form);

}  // namespace platform
