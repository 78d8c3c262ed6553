#pragma once
// The list editor that the employment-type screen (frmJK) and the shift-kind
// screen (frmKinmu) share: department choice, list, insert by name, delete,
// rename, the four moves, the mark with its symbol list, new IDs and the
// save question. The two screens supply their list and their extra controls.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "screenkit/ListEditor.h"
#include "platform/ui/Modal.h"
#include "settings/SettingsRules.h"

namespace settings {

class KindListForm : public QDialog {
  Q_OBJECT

 public:
  // False when the department master could not be read: the screen told
  // the user and is not shown.
  bool Opened() const { return opened_; }
  int exec() override;

  int ListDirty() const { return listDirty_; }
  int ShownDept() const { return shownDept_; }
  int SelectedIndex() const { return editor_->Selected(); }

  // Procedures of the form.
  bool Hozon();
  void Kakunin();
  void lstIre();

 public slots:
  void reject() override;

 protected:
  struct Texts {
    const char* form;
    const char* caption;
    const char* file;         // "jpt.dat", "kinmu.dat"
    const char* instruction;  // Label2(0)
    const char* noSelection;  // warning of the mark (and time) boxes
  };
  KindListForm(core::DataModel& model, const Texts& texts, int width, int height, QWidget* parent);
  // Runs the opening; the derived constructor calls it after its own controls exist.
  void Open();

  // The list.
  virtual int Count() const = 0;
  virtual std::string Name(int i) const = 0;
  virtual void SetName(int i, const std::string& name) = 0;
  virtual std::string Mark(int i) const = 0;
  virtual void SetMark(int i, const std::string& mark) = 0;
  virtual void InsertEntry(int pos, const std::string& name, const std::string& mark,
                           int32_t id) = 0;
  virtual void EraseEntry(int i) = 0;
  virtual int MoveEntryAt(int s, MoveKind kind) = 0;
  virtual void ClearList() = 0;
  virtual core::FileResult LoadList(const std::filesystem::path& path) = 0;
  virtual core::FileResult SaveList(const std::filesystem::path& path) = 0;
  // False (after its message) when no more entries may be added.
  virtual bool RoomForOne() = 0;
  // What the screen shows of entry ShownIndex, and stores back into it.
  virtual void Hyouji();
  virtual void preHozon();
  // After a department switch found no entry to select.
  virtual void NoFirstEntry() {}

  core::DataModel& m_;
  Texts texts_;
  int listDirty_ = 0;
  int saveCancelled_ = 0;
  int shownDept_ = -1;
  int shownIndex_ = 0;
  int filling_ = 0;
  bool opened_ = false;
  bool damaged_ = false;

  QComboBox* Combo1;
  QListWidget* List1;
  std::array<QPushButton*, 4> Command4;
  std::array<QPushButton*, 3> cmdname;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QComboBox* Combo2;
  QPushButton* Command6;
  QLabel* Label1;
  std::unique_ptr<platform::ListEditor> editor_;

 private:
  void DeptSwitch(int index);
  void ListClick(int row);
  void Insert();
  void Delete();
  void Rename();
  void Move(int kind);
  void AfterChange();
  std::vector<std::string> Names() const;
  void Activate();
  void SelectFirst();

  bool settingCombo1_ = false;
  bool settingCombo2_ = false;
};

// The mark symbols offered by the symbol list.
const std::array<const char*, 23>& MarkSymbols();

// Shows a settings screen modally unless its opening already ended it.
template <typename Form>
int OpenScreen(Form& form) {
  return form.Opened() ? platform::ShowModal(form) : QDialog::Rejected;
}

}  // namespace settings
