#pragma once
// A number box with a spinner beside it, as the day, time, premium and date
// boxes of the settings and employee screens use it.
//
// Typing into the box: commas are removed, a value below the lower or above
// the upper text bound replaces the text by that bound, and the value
// (rounded half to even) is pushed into the spinner while the shared typing
// flag is set. Moving the spinner: a value at either wrap point is replaced
// (optionally carrying into a neighbour), the value is handed on, and unless
// the typing flag is set the box shows it with one leading blank.
#include <QLineEdit>
#include <QObject>
#include <QScrollBar>
#include <functional>
#include <optional>

#include "screenkit/FormKit.h"

namespace settings {

struct SpinRule {
  int spinMin = 0;  // the spinner's range
  int spinMax = 0;
  // A value reaching `overflowAt` becomes `overflowTo` and carries +1;
  // reaching `underflowAt` becomes `underflowTo` and carries -1.
  std::optional<int> overflowAt, overflowTo, underflowAt, underflowTo;
  int pageStep = 1;
  int textMin = 0;  // bounds applied to typed text
  int textMax = 0;
  // false: a typed value outside the bounds stays in the box and moves
  // nothing (the month and year boxes of the date editor).
  bool clampText = true;
};

// A spinner running from spinMin to spinMax whose value `underflowAt` becomes
// `underflowTo` (carry -1) and `overflowAt` becomes `overflowTo` (carry +1),
// with typed text bounded to 0..textMax.
SpinRule WrapRule(int spinMin, int spinMax, int underflowAt, int underflowTo, int overflowAt,
                  int overflowTo, int textMax, int pageStep = 1);

class SpinNumberBox : public QObject {
  Q_OBJECT

 public:
  // `typing` is the form's flag (TypingDay, TypingTime) shared by all its boxes.
  SpinNumberBox(QLineEdit* box, QScrollBar* spin, const SpinRule& rule, int16_t* typing,
                QObject* parent = nullptr);

  QLineEdit* Box() const { return box_; }
  QScrollBar* Spin() const { return spin_; }
  int Value() const { return spin_->value(); }
  // Moves the spinner as the user's arrows would (runs the spinner rule).
  void SetValue(int v) { spin_->setValue(v); }
  // Puts a starting value into the spinner without running any rule.
  void SetQuietly(int v) {
    const bool blocked = spin_->blockSignals(true);
    spin_->setValue(v);
    spin_->blockSignals(blocked);
  }

  // Before typed text is taken: false stops (the text stays, the spinner does not move).
  std::function<bool()> allowTyping;
  // After a typed value was pushed into the spinner.
  std::function<void()> typed;
  // After the spinner settled on a value (before the box is written).
  std::function<void(int)> valueChanged;
  // The carry of a wrap: +1 or -1 for the neighbour spinner.
  std::function<void(int)> carry;
  // Before each text change is handled (mirrors of the box text).
  std::function<void(const QString&)> textSeen;

 private:
  void OnText(const QString& text);
  void OnSpin(int v);

  QLineEdit* box_;
  QScrollBar* spin_;
  SpinRule rule_;
  int16_t* typing_;
  bool inText_ = false;
};

using platform::MakeSpinner;

}  // namespace settings
