#pragma once
// "印刷方法の選択": which roster print to run (the roster, the per-hour
// table, or both) and the two options of the roster-only print, which it
// changes in the model as soon as a box is clicked. Its outcome is
// PrintDlgCancelled (1 when closed without a choice) and PrintChoice.
#include <QDialog>
#include <array>

#include "core/DataModel.h"

class QCheckBox;
class QPushButton;

namespace roster {

class PSentaku : public QDialog {
  Q_OBJECT
 public:
  explicit PSentaku(core::DataModel& m, QWidget* parent = nullptr);

  // キャンセル, Esc and the close box: cancelled.
  void reject() override;

  QCheckBox* Check1 = nullptr;  // シフト表には時間で記入する
  QCheckBox* Check2 = nullptr;  // シフト表を半月単位で印刷する
  std::array<QPushButton*, 3> Command1{};

 private:
  void Form_Load();
  void Check1_Click();
  void Check2_Click();
  void Command1_Click(int index);

  core::DataModel& m_;
};

// "印刷範囲の選択": 前半 or 後半 into PrintSecondHalf. It has no close box and
// closes only through its two buttons.
class frmZenhanKouhan : public QDialog {
  Q_OBJECT
 public:
  explicit frmZenhanKouhan(core::DataModel& m, QWidget* parent = nullptr);

  void reject() override;  // Esc does nothing

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Choose(int16_t secondHalf);

  core::DataModel& m_;
  bool chosen_ = false;
};

}  // namespace roster
