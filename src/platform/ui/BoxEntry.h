#pragma once
// What a box, and the value behind it, held when the user entered the box.
// A box that stores every change as it is typed has, by the time it refuses
// a figure, already stored what the keys before the refused one made of it
// (2000000 on the way to 20000001); a refused figure goes back to what was
// held at entry instead.
#include <functional>

class QLineEdit;

namespace platform {

// Puts the value behind a box back as it was when the restorer was made.
using Restorer = std::function<void()>;

// From now on `box` remembers its text, and the restorer `remember` makes
// of the value behind it: now, whenever the user enters the box (its focus
// comes in by a click, Tab, Enter or a shortcut; coming back from a message
// box or a menu continues the editing as it was), and whenever
// RememberEntry is called. Once a box: a second call changes nothing.
void KeepEntry(QLineEdit* box, std::function<Restorer()> remember);
// A screen that has shown another value in the box (another person) calls
// this: the focus may be in the box already.
void RememberEntry(QLineEdit* box);
// The box's text and the value behind it put back as remembered, without
// raising the box's change signals. Nothing for a box that keeps no entry.
void RestoreEntry(QLineEdit* box);

}  // namespace platform
