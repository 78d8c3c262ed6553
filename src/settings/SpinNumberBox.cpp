/*
 * Couples a line edit and a scroll bar so that a change on either side reaches the other without
 * going in circles. OnText bounds typed text and moves the spinner; OnSpin wraps the spinner's
 * value and writes the box. The shared typing flag keeps OnSpin from rewriting text still being
 * typed.
 */
#include "settings/SpinNumberBox.h"


#include "core/Helpers.h"
#include "core/Runtime.h"
#include "platform/Display.h"
#include "platform/ui/NumberBox.h"

namespace settings {

SpinNumberBox::SpinNumberBox(QLineEdit* box, QScrollBar* spin, const SpinRule& rule,
                             int16_t* typing, QObject* parent)
    : QObject(parent), box_(box), spin_(spin), rule_(rule), typing_(typing) {
  platform::NarrowNumbersAsTyped(box_);
  spin_->setRange(rule.spinMin, rule.spinMax);
  spin_->setSingleStep(1);
  spin_->setPageStep(rule.pageStep);
  // Connected after the range is set, so that a start value the range shifts is not written into
  // the box.
  connect(box_, &QLineEdit::textChanged, this, &SpinNumberBox::OnText);
  connect(spin_, &QScrollBar::valueChanged, this, &SpinNumberBox::OnSpin);
}

void SpinNumberBox::OnText(const QString& text) {
  if (textSeen) textSeen(text);
  const std::string raw = platform::FromDisplay(text);
  const std::string stripped = core::StripCommas(raw);
  if (stripped != raw) {
    // The new text runs this handler again; its results stand.
    box_->setText(platform::ForDisplay(stripped));
    return;
  }
  // Set while a bound is written below: that nested call only reports to textSeen.
  if (inText_) return;
  if (allowTyping && !allowTyping()) return;
  double v = core::Val(stripped);
  if (!rule_.clampText && (v < rule_.textMin || v > rule_.textMax)) return;
  if (v < rule_.textMin) {
    v = rule_.textMin;
    inText_ = true;
    box_->setText(QString::number(rule_.textMin));
    inText_ = false;
  } else if (v > rule_.textMax) {
    v = rule_.textMax;
    inText_ = true;
    box_->setText(QString::number(rule_.textMax));
    inText_ = false;
  }
  const int16_t before = *typing_;
  *typing_ = 1;
  spin_->setValue(core::ToLong(v));
  *typing_ = before;
  if (typed) typed();
}

void SpinNumberBox::OnSpin(int v) {
  // setValue runs this handler again with the replaced value. Typing 24 under a rule that wraps 24
  // to 0 leaves 24 in the box and 0 in the spinner, as the typing flag is set.
  if (rule_.overflowAt && v == *rule_.overflowAt) {
    spin_->setValue(*rule_.overflowTo);
    if (carry) carry(+1);
    return;
  }
  if (rule_.underflowAt && v == *rule_.underflowAt) {
    spin_->setValue(*rule_.underflowTo);
    if (carry) carry(-1);
    return;
  }
  if (valueChanged) valueChanged(v);
  // Writing the box runs OnText, so typed is also called after a move by the arrows.
  if (*typing_ != 1) box_->setText(QString::fromStdString(core::NumText(v)));
}

SpinRule WrapRule(int spinMin, int spinMax, int underflowAt, int underflowTo, int overflowAt,
                  int overflowTo, int textMax, int pageStep) {
  SpinRule r;
  r.spinMin = spinMin;
  r.spinMax = spinMax;
  r.underflowAt = underflowAt;
  r.underflowTo = underflowTo;
  r.overflowAt = overflowAt;
  r.overflowTo = overflowTo;
  r.textMax = textMax;
  r.pageStep = pageStep;
  return r;
}

}  // namespace settings
