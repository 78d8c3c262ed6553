#pragma once
// The one source of the current date and time, settable in tests.
#include <QDateTime>

namespace platform {

QDateTime Now();
// Fixes the clock at `t` (it then stays there until moved); an invalid
// QDateTime returns to the system clock.
void SetNow(const QDateTime& t);
void AdvanceClock(qint64 seconds);

// The day number of the old runtime: days since 1899-12-30, the fraction the time of day.
double ToDayNumber(const QDateTime& t);
QDateTime FromDayNumber(double dayNumber);

}  // namespace platform
