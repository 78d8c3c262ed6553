#pragma once
// Typing any text into a widget as a user does: one key event per character,
// carrying the character itself. QTest::keyClicks sends Latin-1 only, and a
// Japanese input method types full-width digits ("５００").
#include <QString>
#include <QTest>
#include <QWidget>

namespace test {

inline void TypeText(QWidget* w, const QString& text) {
  for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
}

}  // namespace test
