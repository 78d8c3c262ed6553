#pragma once
// The two rename dialogs: the opener sets EditIndex, shows the dialog through
// platform::ShowModal and reads EnteredName, which holds the typed text after
// OK with a non-empty box and the entry's current name otherwise.
#include <QDialog>
#include <QLineEdit>
#include <string>

#include "core/DataModel.h"

namespace settings {

class RenameDialog : public QDialog {
  Q_OBJECT

 protected:
  RenameDialog(core::DataModel& model, const char* formName, const std::string& preset,
               QWidget* parent);

 private:
  void OnOk();
  core::DataModel& m_;
  QLineEdit* text1_;
};

}  // namespace settings

// Department list (RenameMode 0): preset from Departments[EditIndex].
class frmMeibo : public settings::RenameDialog {
  Q_OBJECT

 public:
  frmMeibo(core::DataModel& model, QWidget* parent = nullptr);
};

// Employment-type or shift-kind list: preset from that list at EditIndex.
class frmMeibo3 : public settings::RenameDialog {
  Q_OBJECT

 public:
  enum class List { EmpTypes, ShiftKinds };
  frmMeibo3(core::DataModel& model, List list, QWidget* parent = nullptr);
};
