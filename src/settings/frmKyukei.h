#pragma once
// 休憩時間設定: the global automatic break table (kkJikan.dat), rows of
// worked time from a start to an end with the break minutes of the row.
#include <QDialog>
#include <array>

#include "core/DataModel.h"
#include "settings/SpinNumberBox.h"

class frmKyukei : public QDialog {
  Q_OBJECT

 public:
  frmKyukei(core::DataModel& model, QWidget* parent = nullptr);
  void Hyouji();
  // Stores rows 0..4 and writes all six rows; false (after a message) on failure.
  bool Hozon();

 private:
  enum TimeKind { kStartHour, kStartMinute, kEndHour, kEndMinute };
  void Link(TimeKind kind, int row);

  core::DataModel& m_;
  std::array<std::array<settings::SpinNumberBox*, 5>, 4> time_{};
  std::array<settings::SpinNumberBox*, 5> minutes_{};
  int16_t typingTime_ = 0;
  int linking_ = 0;
};
