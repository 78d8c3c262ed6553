#pragma once
// What the time-band screen (frmJiSet2) and the pay-calculation settings
// screen (frmKS) share: the department list, and loading a department's
// jikan.dat (with the screens' starting values when it has none), writing
// the shown one first when another is chosen.
#include <QComboBox>
#include <QDialog>

#include "core/DataModel.h"

namespace settings {

class TimeBandForm : public QDialog {
  Q_OBJECT

 public:
  bool Opened() const { return opened_; }
  int exec() override;
  int ShownDept() const { return shownDept_; }
  // Stores the controls and writes the shown department's jikan.dat; false
  // (after a message) when it could not be written. Nothing is written
  // while no department is shown. A file found damaged is written only when
  // the user has it replaced (kept aside under another name).
  bool Hozon();
  virtual void Hyouji() = 0;

 protected:
  TimeBandForm(core::DataModel& model, QWidget* parent);
  void Open();
  // Stores the screen's boxes into TimeBandSettings before a save; false
  // (after a message, nothing stored) when a box holds what its field
  // cannot.
  virtual bool StoreControls() { return true; }

  core::DataModel& m_;
  QComboBox* Combo1 = nullptr;
  int shownDept_ = -1;

 private:
  void DeptClick(int index);
  bool opened_ = false;
  bool loading_ = false;
  bool damaged_ = false;
  // The last Hozon found the file damaged and the user chose to keep it.
  bool declined_ = false;
};

// The starting values of a department without a readable jikan.dat.
void SetTimeBandDefaults(core::TimeBandSettings& t);

}  // namespace settings
