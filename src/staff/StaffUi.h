#pragma once
// Small pieces the employee register's screens share: fonts, the busy
// pointer, and the vertical-writing button captions.
#include <QFont>
#include <QPushButton>
#include <QString>

namespace staff {

// ＭＳ Ｐゴシック and ＭＳ ゴシック at a point size.
QFont PGothic(double points, bool bold = true);
QFont Gothic(double points, bool bold = true);

// The mouse pointer: busy while a screen opens or works, normal again when
// the screen is shown.
void PointerBusy();
void PointerNormal();

// A button whose caption is drawn turned a quarter to the left, as the old
// vertical-writing font drew "≫" and "≪" as arrows up and down.
class VerticalButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace staff
