#pragma once
// 振り込み手数料設定: the seven fee patterns of the global fee table, one tab
// each. OK stores the boxes into the table and fkts.dat; it is the only way
// out of the screen.
#include <QDialog>
#include <array>
#include <string>

#include "core/DataModel.h"

class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace transfer {

// A fee or limit as the boxes show it: plain digits, never an exponent.
std::string PlainNumber(float v);

class frmTesuu : public QDialog {
  Q_OBJECT

 public:
  explicit frmTesuu(core::DataModel& m, QWidget* parent = nullptr);

  void Hyouji();
  void Hozon();

 public slots:
  // Esc and a close request of the window manager do nothing: OK is the only
  // way out, so typed fees are never left unsaved.
  void reject() override {}

 private:
  void ShowPanel(int index);

  core::DataModel& m_;
  QTabBar* TabStrip1 = nullptr;
  std::array<QWidget*, 7> Picture1{};
  std::array<QLineEdit*, 35> Text1{}, Text2{}, Text3{}, Text4{};
  QPushButton* Command1 = nullptr;
};

}  // namespace transfer
