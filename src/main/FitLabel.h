#pragma once
// A bordered caption in large letters that stays inside its box. The forms
// were drawn for fonts whose line is no higher than their size; Noto's line
// is half as high again, so a 36-pt name crosses the border of its 735-twip
// box. Here the font shrinks from its own size until the ink of the text fits
// within the frame.
#include <QLabel>

namespace mainwin {

class FitLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Fitted {
    QFont font;
    QRect ink;  // relative to the baseline origin
  };
  QRect Inside() const;
  Fitted Fit() const;
};

}  // namespace mainwin
