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

  // The transfer routines of the day list (added with them) read these.
  // NetPayByEmp: per Staff index, cleared at every rebuild.
  std::vector<float> NetPayByEmp;
  int16_t TransferFeePattern = 0;
  std::vector<std::array<std::string, 10>> TransferLines;
  int32_t TransferLineCount = 0;
  struct Totals {
    int32_t Count = 0;
    double Amounts = 0, NetPays = 0, Fees = 0;
  } TransferTotals;

 protected:
  void Combo1_Click(int index) override;
  void Form_Resize(int width, int height) override;

 private:
  void StepDay(int days);

  core::TaxTable tax_;
  int32_t LoadedYear = 0;
  int32_t LoadedMonth = 0;
  period::LoadedPayPeriod month_;
  DayList list_;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

}  // namespace paylist
