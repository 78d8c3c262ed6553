#pragma once
// 振込み日の設定: the month and day on which the bank carries out the
// transfer. The scroll bars hold the date; the boxes type and show it. The
// date is judged in the year of the transfer: the list's year, or the next
// one when the month lies before the list's month (a December list paid in
// January).
#include <QDialog>

#include "core/DataModel.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace transfer {

// OK on bars that hold no real date (they never should).
inline constexpr const char* kNoSuchDateText =
    "振込み日が正しい日付になっていません。月と日を確かめてください。";

// The year a transfer in `month` falls into for the list of curYear/curMonth
// (curYear when `month` is no month).
int TransferYear(int curYear, int curMonth, int month);
// The one-character weekday of a date ("月" .. "日"); empty when no such date.
QString WeekdayText(int year, int month, int day);

class jiset : public QDialog {
  Q_OBJECT

 public:
  explicit jiset(core::DataModel& m, QWidget* parent = nullptr);

 private:
  void Youbi();
  void VSm_Change();
  void VSd_Change();
  void txm_Change();
  void txd_Change();

  core::DataModel& m_;
  QLineEdit* txm = nullptr;
  QScrollBar* VSm = nullptr;
  QLineEdit* txd = nullptr;
  QScrollBar* VSd = nullptr;
  QLabel* Label12 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command1 = nullptr;

  int dialogYear_ = 0;
  int dialogMonth_ = 1;
  int dialogDay_ = 1;
  bool badDate_ = false;
  bool updating_ = false;
  bool typingMonth_ = false;
  bool typingDay_ = false;
  bool countBack_ = false;
  bool populating_ = false;
};

}  // namespace transfer
