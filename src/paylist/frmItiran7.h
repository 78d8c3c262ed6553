#pragma once
// 給料一覧(当日): who worked on one day of the department, with hours per
// time band and the day's pay, grouped by employment type; the previous and
// next day, the print and the CSV file. The month's clock times are read
// only when the shown month changes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/WithholdingTax.h"
#include "core/model/TransferState.h"
#include "lists/ListScreen.h"
#include "paylist/DayList.h"
#include "period/PayPeriod.h"

class QLabel;

namespace paylist {

class frmItiran7 : public lists::ListScreen {
  Q_OBJECT

 public:
  explicit frmItiran7(core::DataModel& m, QWidget* parent = nullptr);

  // Rebuilds the list of CurDay, reading the month when it is not the one loaded.
  void Hyouji2();
  void mae_Click();
  void tugi_Click();
  const DayList& List() const { return list_; }

  // The transfer routines of the day list; nothing on the screen calls them
  // or fills what they read.
  // kakuteiDT: the pending transfer states become final in Staff and
  // meibo.dat, only once the file is written; a meibo.dat damaged at the
  // load is named and left as it was.
  void kakuteiDT();
  // KakuData: the last Zengin export's transfers as the confirmed-transfer
  // file of CurYear and CurMonth.
  void KakuData();
  // TesuuKeisan: employee e's fee for NetPayByEmp(e) with TransferFeePattern.
  float TesuuKeisan(int e) const;
  void PrintTransferSheet() const;
  // The cover sheet names the debit date with its year.
  void PrintDiskCoverSheet() const;

  // NetPayByEmp: per Staff index, cleared at every rebuild.
  std::vector<float> NetPayByEmp;
  int16_t TransferFeePattern = 0;
  std::vector<core::TransferLine> TransferLines;
  int32_t TransferLineCount = 0;
  core::TransferTotalsRecord TransferTotals;

 protected:
  void Combo1_Click(int index) override;
  void Form_Resize(int width, int height) override;

 private:
  void StepDay(int days);

  bool staffFileDamaged_ = false;

  core::TaxTable tax_;
  int32_t LoadedYear = 0;
  int32_t LoadedMonth = 0;
  period::LoadedPayPeriod month_;
  DayList list_;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

}  // namespace paylist
