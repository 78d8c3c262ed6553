// The number box with its spinner on its own: typed text, wraps and carries.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>

#include "settings/SpinNumberBox.h"
#include "support/Typing.h"

namespace settingstest {
namespace {

using settings::SpinNumberBox;
using settings::SpinRule;

// Tests the number box without a screen around it. Pair ties a line edit and a scroll bar to one
// SpinNumberBox and records the values and carries it reports. Text put into the box is cleaned
// and moves the spinner, while a spinner step writes the box. The rule passed in sets the bounds
// and wraps.
SpinRule DayRule() {
  return settings::WrapRule(0, 32, 0, 31, 32, 1, 31);
}

// number receives the addresses of box, spin and typing, so it is declared after them: members are
// built in declaration order and destroyed in reverse.
struct Pair {
  QLineEdit box;
  QScrollBar spin{Qt::Vertical};
  int16_t typing = 0;
  std::vector<int> values;
  std::vector<int> carries;
  SpinNumberBox number;
  explicit Pair(const SpinRule& r) : number(&box, &spin, r, &typing) {
    number.valueChanged = [this](int v) { values.push_back(v); };
    number.carry = [this](int c) { carries.push_back(c); };
  }
};

TEST(SpinNumberBox, TypedTextIsStrippedClampedAndPushedIntoTheSpinner) {
  struct Case {
    QString typed, shown;
    int spinner;
  };
  // -4 is cut to 0 in the box while the spinner wraps 0 to 31, and text that is no number moves
  // the spinner as 0 does. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  for (const Case& c :
       {Case{"12", "12", 12}, Case{"1,2", "12", 12}, Case{"45", "31", 31}, Case{"-4", "0", 31},
        Case{"abc", "abc", 31}, Case{"2.5", "2.5", 2}, Case{"3.5", "3.5", 4}}) {
    Pair p(DayRule());
    p.number.SetValue(7);
    p.box.setText(c.typed);
    EXPECT_EQ(p.box.text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(p.spin.value(), c.spinner) << c.typed.toStdString();
    EXPECT_EQ(p.typing, 0);
  }
}

// A Japanese input method types full-width digits: the box takes them as
// the half-width number it then shows, never as 0.
TEST(SpinNumberBox, FullWidthDigitsTypedAreTheNumberShown) {
  Pair p(DayRule());
  p.number.SetValue(7);
  p.box.selectAll();
  test::TypeText(&p.box, QString::fromUtf8("２５"));
  EXPECT_EQ(p.box.text(), "25");
  EXPECT_EQ(p.spin.value(), 25);
  EXPECT_EQ(p.values.back(), 25);
}

TEST(SpinNumberBox, SpinnerWrapsCarriesAndWritesTheBoxWithABlank) {
  const SpinRule minute = settings::WrapRule(-1, 60, -1, 59, 60, 0, 60);
  Pair p(minute);
  p.number.SetValue(59);
  p.spin.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(p.spin.value(), 0);
  EXPECT_EQ(p.box.text(), " 0");
  EXPECT_EQ(p.carries, std::vector<int>{1});
  p.spin.triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(p.spin.value(), 59);
  EXPECT_EQ(p.carries, (std::vector<int>{1, -1}));
  // platform::Typed 60: the spinner wraps, the box keeps what was typed.
  p.box.setText("60");
  EXPECT_EQ(p.spin.value(), 0);
  EXPECT_EQ(p.box.text(), "60");
}

TEST(SpinNumberBox, WithoutClampingOutOfRangeTextMovesNothing) {
  SpinRule month;
  // The spinner's own maximum is 13, but with clampText off a text above textMax is not cut to 12:
  // it stays in the box and the spinner keeps its 4.
  month.spinMax = 13;
  month.textMin = 1;
  month.textMax = 12;
  month.clampText = false;
  Pair p(month);
  p.number.SetValue(4);
  p.box.setText("13");
  EXPECT_EQ(p.box.text(), "13");
  EXPECT_EQ(p.spin.value(), 4);
  p.box.setText("6");
  EXPECT_EQ(p.spin.value(), 6);
}

}  // namespace
}  // namespace settingstest
