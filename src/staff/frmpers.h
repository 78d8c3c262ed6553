#pragma once
// The employee screen: every field of one employee of the current department
// on three tabs, written into Staff as the user types. The screen never
// writes meibo.dat; its opener does.
#include <QDialog>
#include <QHash>
#include <array>
#include <map>
#include <unordered_map>

#include "core/DataModel.h"
#include "screenkit/AddressGroup.h"
#include "staff/StaffRules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QGroupBox;
class QAction;

namespace staff {

class frmpers : public QDialog {
  Q_OBJECT

 public:
  // Opens on the person the opener named (StaffIsNew, StaffEditIndex, or
  // OpenedFromRoster with CurRow) and shows it.
  frmpers(core::DataModel& model, QWidget* parent = nullptr);

  // 戻る: writes the learned lists and closes.
  void Unload();
  // The window is left through 戻る only.
  void reject() override {}

  // The screen's procedures, for the menu and the tests.
  void Hyouji();
  void sinki();
  void Search(int by);
  // 印刷: the employee data sheet of the person shown (0) or of everyone (1).
  void mnupriitem_Click(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct DateGroup {
    int g = 0;
    QLineEdit* box[3] = {};    // year, month, day
    QScrollBar* spin[3] = {};  // VSy, VSm, VSd
    bool typing[3] = {};
  };

  core::StaffRecord& rec();
  void MarkDirty();
  bool Filling() const { return m_.Populating == 1; }

  void BuildTop();
  void BuildPayTab(QWidget* page);
  void BuildWorkTab(QWidget* page);
  void BuildPersonalTab(QWidget* page);
  void BuildEnterOrder();
  QLineEdit* Text1(QWidget* parent, int n, int x, int y, int w);
  DateGroup* MakeDateGroup(QWidget* parent, int g, int x, int y);

  void Show(bool fresh);
  void ShowDate(DateGroup& dg, int y, int m, int d);
  void ShowPayControls(int payType);
  void ClearOptions(QRadioButton* const* options, int n);

  void OnText1(int n);
  void OnCombo1(int i, int pos);
  void OnMoney(bool deduction, int i);
  void OnInsurance(int i);
  void OnDependants();
  void OnBreak(int s, bool from);
  void OnRemarks();
  void OnPattern(int d, int pos);
  void OnDateBox(DateGroup& dg, int part);
  void OnSpin(DateGroup& dg, int part);
  void EtoToCombo();
  void OnCheck(QCheckBox* box);
  void OnBankPick(int index);
  void OnBranchPick(int index);
  void busyohyouji(int32_t bankCode);
  void OnAccountKindPick(int index);
  void LearnAccountKind();
  void OnPhoto();
  void Ls1Ire();
  void AddWage();
  void DeleteWage();
  void Navigate(int to);
  void EnterFrom(QWidget* w);

  core::DataModel& m_;
  core::StaffRecord scratch_;  // the record past the end of the list
  std::unordered_map<int32_t, int32_t> KindIdToIndex;
  platform::AddressPositions positions_;
  platform::AddressGroup* home_ = nullptr;
  platform::AddressGroup* emergency_ = nullptr;
  int accountKindPos_ = 0;
  bool settingDates_ = false;
  bool settingPattern_ = false;

  std::map<int, QLineEdit*> text1_;
  std::map<int, QComboBox*> combo1_;
  std::map<int, DateGroup> dates_;
  QHash<QWidget*, QWidget*> next_;

  QTabWidget* SSTab1;
  QLineEdit* Text3;
  QCheckBox* Check1;
  QPushButton *Command6, *Command4, *Command2, *Command3, *Command5, *Command9;
  QLabel* Label9_0;
  QPlainTextEdit* Text2_0;
  QRadioButton* Option2[3];
  QRadioButton* Option1[2];
  QRadioButton* Option3[2];
  QGroupBox* hourlyFrame_;
  QGroupBox* bankFrame_;
  QLabel* monthlyYen_;
  QLabel* dailyYen_;
  QLineEdit* Text5;
  QPushButton* Command11;
  QListWidget* List1;
  QPushButton* Command10;
  QCheckBox *Check2, *Check3, *Check4, *Check5, *Check6, *Check7;
  QLineEdit* Text6;
  QLineEdit* Text7[4];
  QLineEdit* Text9[4];
  QLineEdit* Text10[4];
  QLineEdit* Text4[2];
  QLineEdit* Text8[2];
  QLineEdit* Text11[2];
  QLineEdit* Text12[2];
  QComboBox* Combo3[7];
  QPushButton* Command8[7];
  QComboBox* Combo2[3];
  QComboBox* Combo22[3];
  QComboBox* DataCombo1;
  QComboBox* DataCombo5;
  QComboBox* cmbGK_2;
  QPushButton* Command7;
  QPushButton* Command1;
  QLabel* Image1;
  QAction* mnupriitem_[2];
  QAction* mnukenitem_[2];
};

}  // namespace staff
