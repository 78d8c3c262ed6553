#pragma once
// Typing any text into a widget as a user does: one key event per character,
// carrying the character itself. QTest::keyClicks sends Latin-1 only, and a
// Japanese input method types full-width digits ("５００").
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace test {

inline void TypeText(QWidget* w, const QString& text) {
  for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
}

// Typing through an input method (Mozc, say): the text is composed first
// (shown underlined, not yet the widget's text), then committed at once.
inline void CommitText(QWidget* w, const QString& text) {
  QInputMethodEvent compose(text, {});
  QCoreApplication::sendEvent(w, &compose);
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(w, &commit);
}

}  // namespace test
