/*
 * Asks for a new name and hands it back through EnteredName in the data model. The base class
 * builds the box and buttons, while the derived dialogs choose the form name and the list that the
 * preset comes from. The preset is read during construction, so the opener must set EditIndex, and
 * RenameMode for the department list, beforehand.
 */
#include "settings/RenameDialog.h"

#include <QShortcut>

#include "screenkit/FormKit.h"

namespace settings {

RenameDialog::RenameDialog(core::DataModel& model, const char* formName, const std::string& preset,
                           QWidget* parent)
    : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, formName, "名前の変更", 260, 90);
  setWindowFlag(Qt::Tool);
  text1_ = platform::MakeEdit(this, "Text1", 10, 10, 240, 24);
  auto* ok = platform::MakeButton(this, "Command1", "OK", 40, 50, 80, 28);
  auto* cancel = platform::MakeButton(this, "Command2", "キャンセル", 140, 50, 80, 28);
  // OK has no key of its own: Enter in the box does nothing.
  platform::NoEnterButton(this);
  text1_->setText(platform::Shown(preset));
  // Filled in before the user answers, so that a cancel or an emptied box leaves the current name
  // there.
  m_.EnteredName = preset;
  connect(ok, &QPushButton::clicked, this, &RenameDialog::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::OnOk() {
  if (!text1_->text().isEmpty()) m_.EnteredName = platform::Typed(text1_->text());
  accept();
}

}  // namespace settings

namespace {
// An index out of range or another RenameMode gives an empty preset.
std::string DeptPreset(const core::DataModel& m) {
  if (m.RenameMode == 0 && m.EditIndex >= 0 && m.EditIndex < m.DeptCount())
    return m.Departments[m.EditIndex].DeptName;
  return {};
}

std::string ListPreset(const core::DataModel& m, frmMeibo3::List list) {
  const int i = m.EditIndex;
  if (list == frmMeibo3::List::EmpTypes)
    return i >= 0 && i < m.EmpTypeCount() ? m.EmploymentTypes[i].EmpTypeName : std::string();
  return i >= 0 && i < m.ShiftKindCount() ? m.ShiftKinds[i].ShiftKindName : std::string();
}
}  // namespace

frmMeibo::frmMeibo(core::DataModel& model, QWidget* parent)
    : RenameDialog(model, "frmMeibo", DeptPreset(model), parent) {}

frmMeibo3::frmMeibo3(core::DataModel& model, List list, QWidget* parent)
    : RenameDialog(model, "frmMeibo3", ListPreset(model, list), parent) {}
