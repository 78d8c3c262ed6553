/*
 * Serves the time from one static value that overrides the system clock while it is valid, and
 * converts times to and from day numbers in whole seconds.
 */
#include "platform/Clock.h"

#include <cmath>

namespace platform {
namespace {
QDateTime& Fixed() {
  static QDateTime fixed;
  return fixed;
}
const QDateTime kEpoch(QDate(1899, 12, 30), QTime(0, 0));
}  // namespace

QDateTime Now() {
  return Fixed().isValid() ? Fixed() : QDateTime::currentDateTime();
}
void SetNow(const QDateTime& t) {
  Fixed() = t;
}
void AdvanceClock(qint64 seconds) {
  if (Fixed().isValid()) Fixed() = Fixed().addSecs(seconds);
}

double ToDayNumber(const QDateTime& t) {
  const qint64 days = kEpoch.date().daysTo(t.date());
  const int secs = t.time().msecsSinceStartOfDay() / 1000;
  return static_cast<double>(days) + secs / 86400.0;
}

QDateTime FromDayNumber(double dayNumber) {
  // Floor rather than truncation keeps the fraction non-negative before the epoch: -0.25 splits
  // into day -1 and 64800 seconds, giving 1899-12-29 18:00.
  const double whole = std::floor(dayNumber);
  const qint64 secs = std::llround((dayNumber - whole) * 86400.0);
  return QDateTime(kEpoch.date().addDays(static_cast<qint64>(whole)), QTime(0, 0)).addSecs(secs);
}

}  // namespace platform
