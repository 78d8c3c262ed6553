/*
 * Builds and runs the modal password dialog, in two forms that differ only in object name and
 * note. Confirming takes one of two paths: with no password file the typed text becomes the stored
 * record, otherwise it is checked against the record in the shared data model. The outcome goes
 * back to the caller through `OK` and the model's `LimitedUser`, so both are read after the dialog
 * closes.
 */
#include "app/frmLogin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <future>
#include <system_error>

#include "core/Paths.h"
#include "core/login/LoginFiles.h"
#include "app/frmLogin2.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/UserName.h"
#include "screenkit/FormKit.h"

namespace core {
namespace {

const char* const kNoteFirst =
    "初回にだけ表示される、この前の画面で入力したパスワードが今回からのパスワードになりますので、"
    "絶対に覚えておいてください。";
const char* const kNoteChild =
    "初回に入力したパスワードが次回からのパスワードになりますので、絶対に覚えておいてください。";
const char* const kNoteCancel =
    "キャンセルをクリックした場合はタイムカード機能だけが使用できるようになります。";

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* l = new QLabel(platform::ForDisplay(text), parent);
  l->setGeometry(x, y, w, h);
  return l;
}

}  // namespace

frmLogin::frmLogin(DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  Build("frmLogin", QString::fromUtf8(kNoteFirst));
}

frmLogin::frmLogin(DataModel& m, const QString& formName, const QString& note, QWidget* parent)
    : QDialog(parent), m_(m) {
  Build(formName, note);
}

void frmLogin::Build(const QString& formName, const QString& note) {
  setObjectName(formName);
  setWindowTitle(platform::ForDisplay(QStringLiteral("ﾛｸﾞｵﾝ")));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFont(platform::ScreenFont(platform::Face::PGothic, 9));
  setFixedSize(360, 216);

  auto* lblUserName = MakeLabel(this, QStringLiteral("ﾕｰｻﾞｰ名(&U):"), 8, 12, 100, 22);
  lblUserName->setObjectName("lblLabels0");
  txtUserName = new QLineEdit(this);
  txtUserName->setObjectName("txtUserName");
  txtUserName->setGeometry(112, 12, 238, 22);
  // The buddy makes Alt+U, from the "&U" in the label, move the focus to this box, so the box has
  // to exist first.
  lblUserName->setBuddy(txtUserName);

  auto* lblPassword = MakeLabel(this, QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"), 8, 42, 100, 22);
  lblPassword->setObjectName("lblLabels1");
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setGeometry(112, 42, 238, 22);
  txtPassword->setEchoMode(QLineEdit::Password);
  lblPassword->setBuddy(txtPassword);

  QPalette red;
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Label1 = MakeLabel(this, note, 8, 72, 344, 54);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setPalette(red);
  Label2 = MakeLabel(this, QString::fromUtf8(kNoteCancel), 8, 128, 344, 40);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  Label2->setPalette(red);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setGeometry(112, 180, 100, 26);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdCancel = new QPushButton(platform::ForDisplay(QStringLiteral("ｷｬﾝｾﾙ")), this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setGeometry(236, 180, 100, 26);
  // Without auto-default, Enter still presses OK while the focus is on this button.
  cmdCancel->setAutoDefault(false);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmLogin::showEvent(QShowEvent* e) {
  // Every showing starts with the user's name and an empty password.
  txtUserName->setText(platform::ForDisplay(platform::LoggedOnUserName()).left(255));
  txtPassword->clear();
  txtPassword->setFocus();
  QDialog::showEvent(e);
}

// Escape goes through the cancel button because QDialog's own handling would call reject(), which
// leaves `LimitedUser` unset; the child machine's start then ends the program instead of going on
// with limited use.
void frmLogin::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    cmdCancel->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmLogin::cmdOK_Click() {
  const std::string typed = platform::FromDisplay(txtPassword->text());
  if (m_.NoPasswordFile == 1) {
    m_.LoginPassword = MakePasswordRecord(typed);
    m_.DataPath = GlobalFile(m_, "passw.dat").string();
    // A failed save is told but does not stop the login: the record stays in the model, and the
    // start-up code saves passw.dat again after the dialog and ends there if that fails too.
    if (SavePassword(m_.DataPath, m_.LoginPassword) != FileResult::Ok) {
      platform::MsgBox(
          platform::ForDisplay(QStringLiteral("パスワードファイルを書き込めませんでした。データフォ"
                                              "ルダが書き込みできるか確認してください。")));
    }
    OK = 1;
    done(QDialog::Accepted);
    return;
  }
  if (!CheckPassword(typed)) {
    platform::MsgBox(platform::ForDisplay(
                         QStringLiteral("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !")),
                     platform::Buttons::Ok, platform::Icon::None,
                     platform::ForDisplay(QStringLiteral("ﾛｸﾞｲﾝ")));
    // The dialog stays open with the wrong text selected, so typing replaces it; the number of
    // tries is not limited.
    txtPassword->setFocus();
    txtPassword->selectAll();
    return;
  }
  OK = 1;
  done(QDialog::Accepted);
}

bool frmLogin::CheckPassword(const std::string& typed) {
  // The work is skipped for a record that is not hashed, so a caller cannot count on its having
  // run; start-up tests `ahead` for this reason.
  if (!whileChecking_ || !IsHashedPasswordRecord(m_.LoginPassword))
    return PasswordMatches(typed, m_.LoginPassword);
  std::future<bool> check;
  try {
    // The thread gets its own copies of the text and the record, so it never touches the model
    // that the work is using. The explicit async policy matters: a deferred check would only start
    // at get().
    check = std::async(std::launch::async,
                       [typed, record = m_.LoginPassword] { return PasswordMatches(typed, record); });
  } catch (const std::system_error&) {  // no thread to be had: one after the other
    whileChecking_();
    return PasswordMatches(typed, m_.LoginPassword);
  }
  whileChecking_();
  return check.get();
}

void frmLogin::cmdCancel_Click() {
  OK = 0;
  m_.LimitedUser = 1;
  done(QDialog::Rejected);
}

// Reached from the window's close button; the buttons call done() directly and bypass it.
void frmLogin::reject() {
  OK = 0;
  QDialog::reject();
}

frmLogin2::frmLogin2(DataModel& m, QWidget* parent)
    : frmLogin(m, "frmLogin2", QString::fromUtf8(kNoteChild), parent) {}

}  // namespace core
