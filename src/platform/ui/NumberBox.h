#pragma once
// Boxes whose text is read as a number (an amount, hours or days, a clock
// value). A Japanese input method types digits full-width, which read as 0:
// such a box turns them half-width as they are typed (platform::NarrowNumber), so
// the box shows exactly what is stored.
class QLineEdit;

namespace platform {

// `box` narrows what is typed or pasted into it from now on. Returns `box`.
QLineEdit* NarrowNumbersAsTyped(QLineEdit* box);

// A box for a code of digits (bank and branch codes): the input method is
// off, where the desktop lets a box turn it off, and what still arrives
// full-width is narrowed as typed. Returns `box`.
QLineEdit* CodeBox(QLineEdit* box);

}  // namespace platform
