#pragma once
// The frame the two yearly lists share on top of the list-screen base: the
// notes, the menus 印刷, CSVファイル, 前の年 and 次の年, the tax table read once,
// the grid filled from a built year, and the grid fitted to the window.
#include "core/WithholdingTax.h"
#include "lists/ListScreen.h"
#include "paylist/YearList.h"

class QLabel;

namespace paylist {

class YearScreen : public lists::ListScreen {
  Q_OBJECT

 public:
  // The year build for CurYear with what is loaded (a year step runs it).
  virtual void phyouji() = 0;
  void mae_Click();
  void tugi_Click();
  const YearList& List() const { return list_; }

 protected:
  // `person`: one person's year (Combo2 and the notes further right, the
  // grid from 720 twips with 1180 twips below it).
  YearScreen(core::DataModel& m, QWidget* parent, const lists::ListScreenSetup& setup,
             bool person);
  // Shows `list` under `caption`; CurMonth becomes the year's last pay month.
  void ShowYear(YearList list, const std::string& caption);
  void Form_Resize(int width, int height) override;

  core::TaxTable tax_;  // tax.csv read once for the screen
  YearList list_;
  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;

 private:
  bool person_;
};

}  // namespace paylist
