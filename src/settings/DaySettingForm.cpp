/*
 * Edits day-of-month numbers for one department at a time and keeps them in a file of that
 * department. A derived constructor builds its boxes with AddDayBox and then calls Open, which
 * fills the department combo and loads the current department. After that the spinners write
 * straight into the shared data model, so changing the department or pressing OK only has to call
 * Hozon to pass the model's values to the file. The derived windows supply the fields, the file
 * name and the load and save calls.
 */
#include "settings/DaySettingForm.h"
#include "core/FileTexts.h"

#include <QApplication>

#include "core/Paths.h"
#include "core/files/DeptSettingsFiles.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"

namespace settings {

DaySettingForm::DaySettingForm(core::DataModel& model, const char* form, const char* caption,
                               QWidget* parent)
    : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, form, caption, 300, 170, false);
  setWindowFlag(Qt::Tool);
  Combo1 = platform::MakeCombo(this, "Combo1", 10, 10, 200, 24);
  platform::MakeLabel(this, "Label1", "の", 214, 12, 20, 22);
  auto* ok = platform::MakeButton(this, "Command6", "OK", 190, 125, 100, 34);
  connect(ok, &QPushButton::clicked, this, [this] {
    Hozon();
    QDialog::accept();
  });
  connect(Combo1, &QComboBox::activated, this, [this](int i) { DeptChange(i); });
  platform::NoEnterButton(this);
}

void DaySettingForm::AddDayBox(QWidget* frame, int i, int x, int y) {
  // Days run 1..31 and wrap: one below 1 is 31, one above 31 is 1.
  const SpinRule rule = WrapRule(0, 32, 0, 31, 32, 1, 31);
  auto* box = platform::MakeEdit(frame, QString("Text4_%1").arg(i), x, y, 40, 24);
  auto* spin = MakeSpinner(frame, QString("VScroll3_%1").arg(i), x + 42, y, 16, 24);
  platform::MakeLabel(frame, QString("Label4_%1").arg(i), "日", x + 62, y, 20, 24);
  auto* s = new SpinNumberBox(box, spin, rule, &typingDay_, this);
  s->valueChanged = [this, i](int v) { DayValue(i) = static_cast<int16_t>(v); };
  // Index i ties the box to DayValue(i). The indices must end up without a gap, because DeptChange
  // uses each pointer in days_ unchecked.
  if (static_cast<int>(days_.size()) <= i) days_.resize(i + 1);
  days_[i] = s;
}

// Must be called from the derived constructor, not from this class's own: the virtual calls made
// in DeptChange reach the derived overrides only once the base part is built.
void DaySettingForm::Open() {
  if (m_.ChildMachine == 1) Combo1->setEnabled(false);
  for (const auto& name : m_.DeptNames) Combo1->addItem(platform::Shown(name));
  loading_ = 1;
  Combo1->setCurrentIndex(-1);
  if (m_.CurDept >= 0 && m_.CurDept < m_.DeptCount()) {
    Combo1->setCurrentIndex(m_.CurDept);
    // setCurrentIndex does not emit activated, so the load is started by hand. With CurDept out of
    // range nothing is loaded, loadedFile_ stays empty and Hozon writes nothing.
    DeptChange(m_.CurDept);
  }
  QApplication::restoreOverrideCursor();
  loading_ = 0;
}

void DaySettingForm::DeptChange(int index) {
  if (index < 0 || index >= m_.DeptCount()) return;
  // Comes before ClearValues and the new path, while the model and loadedFile_ still belong to the
  // department being left.
  if (loading_ != 1) Hozon();
  ClearValues();
  loadedFile_ = DeptFilePath(m_, index, FileName());
  if (loadedFile_.empty()) platform::Tell(core::UnusableDeptText(m_.DeptNames[index]));
  // A short file is no damage: the values it lacks show as 31 and are
  // written whole with the next save.
  const core::FileResult r = LoadValues(loadedFile_);
  damaged_ = core::IsDamaged(r);
  if (damaged_) platform::Tell(core::DamagedSettingsText(FileName(), r));
  // ClearValues set the fields to 0, so a 0 here means that the file gave no value. It becomes 31
  // in the model as well as in the box.
  for (size_t i = 0; i < days_.size(); ++i) {
    if (DayValue(static_cast<int>(i)) == 0) DayValue(static_cast<int>(i)) = 31;
    days_[i]->SetValue(DayValue(static_cast<int>(i)));
  }
  ShowExtra();
}

bool DaySettingForm::Hozon() {
  if (loadedFile_.empty()) return true;  // no department was loaded: nothing to write
  if (damaged_) {
    // Takes the path as a parameter, so the replacing code decides where the values are written.
    const auto save = [this](const std::filesystem::path& p) { return SaveValues(p); };
    if (platform::OfferToReplaceDamaged(loadedFile_, save) != platform::DamagedSave::Replaced)
      return false;
    damaged_ = false;
    return true;
  }
  if (!core::Succeeded(SaveValues(loadedFile_))) {
    platform::Tell(SaveFailureText(core::FileResult::WriteFailed));
    return false;
  }
  return true;
}

}  // namespace settings

using namespace settings;

frmKyDay::frmKyDay(core::DataModel& model, QWidget* parent)
    : DaySettingForm(model, "frmKyDay", "給料日", parent) {
  auto* frame = platform::MakeFrame(this, "Frame1", "給料日", 10, 42, 280, 76);
  platform::MakeLabel(frame, "Label2", "締め日の", 10, 30, 60, 24);
  Option1[0] = platform::MakeOption(frame, "Option1_0", "当月", 72, 20, 60, 22);
  Option1[1] = platform::MakeOption(frame, "Option1_1", "来月", 72, 44, 60, 22);
  for (int i = 0; i < 2; ++i)
    connect(Option1[i], &QRadioButton::clicked, this,
            [this, i] { m_.PayDayMonth = static_cast<int16_t>(i); });
  AddDayBox(frame, 0, 150, 30);
  // Comes last, since it can run ShowExtra, which needs both option buttons. Their clicked signal
  // fires for user clicks and not for setChecked, so showing a loaded month does not write it
  // back.
  Open();
}

void frmKyDay::ClearValues() {
  m_.PayDay = 0;
  m_.PayDayMonth = 0;
}

core::FileResult frmKyDay::LoadValues(const std::filesystem::path& path) {
  return core::LoadPayDay(path, m_);
}

core::FileResult frmKyDay::SaveValues(const std::filesystem::path& path) {
  return core::SavePayDay(path, m_);
}

void frmKyDay::ShowExtra() {
  // PayDayMonth serves as an array index here, so other values from a file must not get through.
  if (m_.PayDayMonth == 0 || m_.PayDayMonth == 1) Option1[m_.PayDayMonth]->setChecked(true);
}

frmSime::frmSime(core::DataModel& model, QWidget* parent)
    : DaySettingForm(model, "frmSime", "締め日", parent) {
  auto* frame = platform::MakeFrame(this, "Frame1", "勤務の締め日", 10, 42, 280, 76);
  AddDayBox(frame, 0, 100, 30);
  // Stored with the file but not shown: placed outside the window.
  const char* hidden[3] = {"現金仕入れの締め日", "給料の締め日", "クレジット締め日"};
  for (int i = 1; i <= 3; ++i) {
    // The tops are 490, 580 and 670, below the window's height of 170. The boxes still exist so
    // that DeptChange treats these days like the visible one, turning 0 into 31.
    auto* f =
        platform::MakeFrame(this, QString("Frame%1").arg(i + 1), hidden[i - 1], 10, 400 + i * 90, 280, 76);
    AddDayBox(f, i, 100, 30);
  }
  Open();
}

void frmSime::ClearValues() {
  m_.ClosingDay = m_.CashClosingDay = m_.PayClosingDay = m_.CreditClosingDay = 0;
}

core::FileResult frmSime::LoadValues(const std::filesystem::path& path) {
  return core::LoadClosingDays(path, m_);
}

core::FileResult frmSime::SaveValues(const std::filesystem::path& path) {
  return core::SaveClosingDays(path, m_);
}

int16_t& frmSime::DayValue(int i) {
  switch (i) {
    case 1:
      return m_.CashClosingDay;
    case 2:
      return m_.PayClosingDay;
    case 3:
      return m_.CreditClosingDay;
    default:
      return m_.ClosingDay;
  }
}
