/*
 * Moves one department's jikan.dat between the disk, the shared model and the boxes of a derived
 * screen. Choosing a department stores and writes the shown one with Hozon, loads the new file
 * into the model and lets Hyouji show it. Both go through the same model fields, so the write has
 * to come before the load. A derived constructor creates Combo1 and its boxes first and calls Open
 * last.
 */
#include "settings/TimeBandForm.h"
#include "core/FileTexts.h"

#include <QApplication>

#include "core/Paths.h"
#include "core/files/TimeBandFile.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"

namespace settings {

void SetTimeBandDefaults(core::TimeBandSettings& t) {
  t.BandStartHour.fill(0);
  t.BandStartMinute.fill(0);
  t.PremiumValue.fill(0);
  const int16_t starts[5] = {3, 5, 8, 20, 22};
  for (int i = 0; i < 5; ++i) t.BandStartHour[i] = starts[i];
  // Unit 0 is percent, and NoIncomeTax 0 leaves the tax calculation on.
  t.BandPremiumUnit = t.HolidayPremiumUnit = t.NoIncomeTax = 0;
  t.PremiumSwitches[0] = t.PremiumSwitches[1] = 0;
}

TimeBandForm::TimeBandForm(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {}

void TimeBandForm::Open() {
  if (m_.ChildMachine == 1) Combo1->setEnabled(false);
  if (!core::HasData(LoadDepartmentTable(m_))) {
    QApplication::restoreOverrideCursor();
    platform::Tell(kNeedDepartment);
    return;
  }
  opened_ = true;
  for (const auto& name : m_.DeptNames) Combo1->addItem(platform::Shown(name));
  // The first item added to an empty combo box becomes current; no department is shown yet.
  Combo1->setCurrentIndex(-1);
  // activated comes from the user's choice only, so the setCurrentIndex calls here and in
  // DeptClick do not start a load.
  connect(Combo1, &QComboBox::activated, this, &TimeBandForm::DeptClick);
  loading_ = true;
  if (m_.CurDept >= 0 && m_.CurDept < m_.DeptCount()) {
    Combo1->setCurrentIndex(m_.CurDept);
    DeptClick(m_.CurDept);
  }
  QApplication::restoreOverrideCursor();
  loading_ = false;
}

// Without a department table the screen is not shown and counts as cancelled.
int TimeBandForm::exec() {
  return opened_ ? QDialog::exec() : QDialog::Rejected;
}

void TimeBandForm::DeptClick(int index) {
  if (index < 0 || index >= m_.DeptCount()) return;
  if (!loading_ && !Hozon() && !declined_) {
    // The shown department could not be written: stay on it. One whose
    // damaged file the user chose to keep is left unwritten.
    Combo1->setCurrentIndex(shownDept_);
    return;
  }
  shownDept_ = index;
  const std::filesystem::path path = DeptFilePath(m_, index, "jikan.dat");
  if (path.empty()) platform::Tell(core::UnusableDeptText(m_.DeptNames[index]));
  const core::FileResult r = core::LoadTimeBands(path, m_);
  damaged_ = core::IsDamaged(r);
  // A file read whole but not rewritten keeps its values; anything else starts over.
  if (r == core::FileResult::Missing || r == core::FileResult::Damaged) SetTimeBandDefaults(m_);
  if (damaged_) platform::Tell(core::DamagedSettingsText("jikan.dat", r));
  Hyouji();
}

bool TimeBandForm::Hozon() {
  // An answer from an earlier call must not let DeptClick leave a department whose write fails
  // now.
  declined_ = false;
  if (shownDept_ < 0 || shownDept_ >= m_.DeptCount()) return true;
  if (!StoreControls()) return false;
  const std::filesystem::path path = DeptFilePath(m_, shownDept_, "jikan.dat");
  if (path.empty()) return true;  // a department without a usable folder keeps nothing
  if (damaged_) {
    const auto save = [this](const std::filesystem::path& p) { return core::SaveTimeBands(p, m_); };
    const platform::DamagedSave d = platform::OfferToReplaceDamaged(path, save);
    declined_ = d == platform::DamagedSave::Declined;
    // A declined and a failed replacement both give false; DeptClick tells them apart by
    // declined_.
    if (d != platform::DamagedSave::Replaced) return false;
    damaged_ = false;
    return true;
  }
  const core::FileResult r = core::SaveTimeBands(path, m_);
  if (!core::Succeeded(r)) {
    platform::Tell(SaveFailureText(r));
    return false;
  }
  return true;
}

}  // namespace settings
