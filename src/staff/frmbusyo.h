#pragma once
// 従業員登録: the employees of one department as a list, the entry to the
// employee register.
#include <QDialog>
#include <memory>
#include <set>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "screenkit/ListEditor.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace staff {

class frmbusyo : public QDialog {
  Q_OBJECT

 public:
  // Loads the department table and CurDept's employees. When the table
  // cannot be read the user is told and the screen closes without showing
  // (Loaded() is false).
  frmbusyo(core::DataModel& model, QWidget* parent = nullptr);
  bool Loaded() const { return loaded_; }
  int exec() override;

  // Leaving asks whether to save (reject is also the close box and Esc).
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void DeptSwitch();
  void selTenpo(int dept);
  void lstIre();
  void SelectPerson(int row);
  void DisablePersonButtons();
  void OpenPerson(bool isNew);
  void ChangeOrShow();
  void DeletePerson();
  void MovePerson(int kind);
  // Hozon: false when the files could not be written (the user was told).
  bool Hozon();
  void Save();
  void Kakunin();
  void OpenNameList();
  void TellStaffFileDamaged();

  core::DataModel& m_;
  bool loaded_ = true;
  bool guard_ = false;
  int SaveCancelled = 0;
  // StaffIds of the persons the employee file holds: a person among them
  // is never dropped for a blank name.
  std::set<int32_t> savedIds_;
  // How the shown department's meibo.dat was read: while it is damaged,
  // nothing is saved over it.
  core::FileResult staffFile_ = core::FileResult::Missing;

  QLabel* Label1_0;
  QComboBox* Combo1;
  QPushButton* Command5;
  QPushButton* cmdname_1;
  QListWidget* List1;
  QLabel* Label2;
  QListWidget* List2;
  QLabel* Label1_1;
  QPushButton* Command4_[4];
  QPushButton* cmdname_2;
  QPushButton* cmdname_3;
  QPushButton* Command3;
  QPushButton* Command6;
  // List1's life: the selection, the person buttons, the save and the question.
  std::unique_ptr<platform::ListEditor> editor_;
};

}  // namespace staff
