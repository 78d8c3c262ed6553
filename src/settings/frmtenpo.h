#pragma once
// 会社情報登録: the department master. The left half inserts, deletes,
// renames and reorders departments; the right half edits the shown
// department's address and Zengin header.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "screenkit/AddressGroup.h"
#include "screenkit/ListEditor.h"

class frmtenpo : public QDialog {
  Q_OBJECT

 public:
  frmtenpo(core::DataModel& model, QWidget* parent = nullptr);

  // Form state, readable by tests.
  int SelectedIndex() const { return editor_->Selected(); }
  int ListDirty() const { return listDirty_; }

  // Procedures of the form.
  void hajime();
  // Reads the master and Sitem.dat again; returns what Sitem.dat's read gave.
  core::FileResult modosi();
  void lstIre();
  bool Hozon();
  void Hyouji();
  void preHozon();
  void busyohyouji(int16_t bankCode);
  // The state every activation of the window gives (also after the rename dialog).
  void Activate();

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ListClick(int row);
  void Insert();
  void Delete();
  void Rename();
  void Move(int kind);
  void CommonEnd();
  bool QueryUnload();
  void Release();
  void MarkChanged();
  bool RequireSelection();
  void FillBanks();
  // The master and the learned lists in memory were just written.
  void KeptOnDisk();
  // A damaged rozive.dat is replaced by the master shown, when the user
  // asks; false while it stays as it is.
  bool ReplaceDamagedMaster();
  // The same for a damaged Sitem.dat after the master was saved; false when
  // the replacement failed (told), true when done or declined.
  bool ReplaceDamagedLists();

  core::DataModel& m_;
  int listDirty_ = 0;
  int keepSelection_ = 0;
  bool inLstIre_ = false;
  bool damaged_ = false;  // rozive.dat unreadable: never saved over
  // The master and the learned lists as they stand on disk (read or saved
  // last): a discard goes back to them when a file cannot be read again.
  core::DepartmentTable onDisk_;
  core::AddressLists addressesOnDisk_;
  bool onDiskKnown_ = false;
  platform::AddressPositions positions_;
  platform::AddressGroup* address_ = nullptr;

  QListWidget* List1;
  QLineEdit* Text1;
  std::array<QPushButton*, 3> cmdname;
  std::array<QPushButton*, 4> Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command1;
  std::array<QLineEdit*, 6> Text2{};  // indices 0, 1, 2, 3 and 5
  std::array<QComboBox*, 3> Combo2;
  std::array<QRadioButton*, 3> Option1;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QComboBox* DataCombo1;
  QComboBox* DataCombo5;
  QComboBox* Combo1;
  std::unique_ptr<platform::ListEditor> editor_;
};
