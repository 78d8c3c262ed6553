#pragma once
// 割増設定: the time bands of one department with their premiums, the
// holiday and Saturday uplifts, the automatic break steps and overtime.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <map>

#include "settings/SpinNumberBox.h"
#include "settings/TimeBandForm.h"

class frmJiSet2 : public settings::TimeBandForm {
  Q_OBJECT

 public:
  frmJiSet2(core::DataModel& model, QWidget* parent = nullptr);
  void Hyouji() override;

 public slots:
  void reject() override {}  // only the two buttons close the screen

 protected:
  bool StoreControls() override;
  // False (after a message) when a break or overtime box holds a number
  // beyond 16 bits; that box then shows the stored value again.
  bool BreakAndOvertimeBoxesFit();

 private:
  enum TimeKind { kStartHour, kStartMinute, kEndHour, kEndMinute };
  void BuildBandRows();
  void BuildTabs();
  void BuildLowerPart();
  void Link(TimeKind kind, int band);
  void ApplyBandUnit(int index);
  void ApplyHolidayUnit(int index);

  // time[kind][band]: Text1..Text4 with VScroll1..VScroll4.
  std::array<std::array<settings::SpinNumberBox*, 5>, 4> time_{};
  std::map<int, settings::SpinNumberBox*> premium_;  // Text5(k) / VScroll5(k)
  std::map<int, QLabel*> unit_;                      // Label4(k)
  std::array<std::array<QLabel*, 10>, 4> mirror_{};  // Label9..Label12, index i and i + 5
  std::array<QLineEdit*, 5> Text6{}, Text13{}, Text14{}, Text15{};
  QLineEdit *Text21 = nullptr, *Text22 = nullptr, *Text23 = nullptr;
  std::array<QRadioButton*, 2> Option1{}, Option2{}, Option3{}, Option4{}, Option5{}, Option6{};
  std::array<QCheckBox*, 2> Check1{};
  QTabWidget* SSTab1 = nullptr;
  int16_t typingTime_ = 0;
  int linking_ = 0;
};

// 給料計算設定: whether withholding income tax is computed for a department.
class frmKS : public settings::TimeBandForm {
  Q_OBJECT

 public:
  frmKS(core::DataModel& model, QWidget* parent = nullptr);
  void Hyouji() override;

 private:
  std::array<QRadioButton*, 2> Option1{};
};
