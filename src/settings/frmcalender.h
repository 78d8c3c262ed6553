#pragma once
// 休日カレンダー: the holidays of one department's month as a week grid;
// a click toggles a day between holiday and weekday. Its department combo
// and months change CurDept, CurYear and CurMonth for the whole program.
#include <QComboBox>
#include <QDialog>

#include "core/DataModel.h"
#include "platform/ui/Grid.h"

class frmcalender : public QDialog {
  Q_OBJECT

 public:
  frmcalender(core::DataModel& model, QWidget* parent = nullptr);

  int CalendarDirty() const { return calendarDirty_; }

  // Procedures of the form.
  void saisyo();
  void Hyouji();
  void HyoujiDT();
  bool dayhandan(int& weekday) const;
  void KYire();
  bool Hozon();
  void Kakunin();
  // The click of the grid on row r, column c.
  void GridClick(int r, int c);

 public slots:
  void reject() override;

 private:
  void ShowMonth();
  void DeptClick(int index);
  void StepMonth(int delta);
  static int DayOf(const QString& cell);

  core::DataModel& m_;
  int calendarDirty_ = 0;
  int saveCancelled_ = 0;
  int reselecting_ = 0;
  int bulkWeekday_ = 0;
  bool damaged_ = false;
  QComboBox* Combo2;
  QComboBox* Combo1;
  platform::Grid* grd1;
};
