#pragma once
// The login dialog "ﾛｸﾞｵﾝ": one password for the whole data folder. On a
// first login (no passw.dat) the typed password is stored instead of checked.
#include <QDialog>
#include <functional>
#include <string>

#include "core/DataModel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  explicit frmLogin(DataModel& m, QWidget* parent = nullptr);

  // 1 = the password was accepted (or stored), 0 = cancelled or closed.
  int OK = 0;

  void reject() override;  // the window's close button: OK 0, LimitedUser as it was

  // Work to do while a typed password is checked against a hashed record
  // (a check slow on purpose), on this thread while the check runs on
  // another: reads only, nothing written and nothing shown, as the password
  // may yet be refused. Runs at every check.
  void SetWhileChecking(std::function<void()> work) { whileChecking_ = std::move(work); }

 protected:
  // frmLogin2 differs only in the note above the buttons.
  frmLogin(DataModel& m, const QString& formName, const QString& note, QWidget* parent);
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Build(const QString& formName, const QString& note);
  void cmdOK_Click();
  void cmdCancel_Click();

  // Whether `typed` is the password, doing the work meanwhile.
  bool CheckPassword(const std::string& typed);

  DataModel& m_;
  std::function<void()> whileChecking_;
  QLineEdit* txtUserName = nullptr;
  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

}  // namespace core
