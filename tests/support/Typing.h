#pragma once
// Typing any text into a widget as a user does: one key event per character,
// carrying the character itself. QTest::keyClicks sends Latin-1 only, and a
// Japanese input method types full-width digits ("５００").
#include <QApplication>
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

// A box entered as the user enters it, with a click, its whole text chosen
// (Ctrl+A) and `typed` typed over it: key by key, or through the input
// method's commit. The box's window must be the active one (ShowActive) for
// the click to give the box the focus.
inline void EnterAndType(QWidget* box, const QString& typed, bool commit = false) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  if (commit)
    CommitText(box, typed);
  else
    TypeText(box, typed);
}

// Shows `w` as the active window, as a screen the user works in is.
inline void ShowActive(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
}

}  // namespace test
