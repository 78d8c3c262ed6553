// The program's start as a process of its own, for startup_bench: what
// main.cpp does, on the data folder given as the first argument. With no
// second argument the login is closed without a password (no password
// check) the moment it shows; with one, that password is typed and Return
// pressed. It prints three steady-clock readings in nanoseconds: the login
// shown, the login closed or Return pressed, and the main window up; and
// exits: 0 when the start went through, 2 when a message box or another
// screen came up, 1 when the program ended at start.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>
#include <cstdio>
#include <optional>

#include "NobodyAtTheDialogs.h"
#include "app/Startup.h"
#include "core/DataModel.h"
#include "platform/Clock.h"
#include "platform/QtTranslation.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// Any message box or input box is a start that went wrong.
class NoDialogs : public bench::NobodyAtTheDialogs {
 public:
  platform::Answer Message(const QString& text, platform::Buttons, platform::Icon, const QString&,
                           platform::DefaultButton) override {
    std::fprintf(stderr, "a message: %s\n", text.toStdString().c_str());
    asked = true;
    return platform::Answer::Cancel;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qxvemo"));
  platform::InstallQtTranslation();
  // The day the benchmark's month files were written for.
  platform::SetNow(QDateTime(QDate(2024, 5, 28), QTime(8, 30)));
  NoDialogs none;
  platform::SetDialogs(&none);
  Clock::time_point login{};
  Clock::time_point entered{};
  bool other = false;
  const QString password = argc >= 3 ? QString::fromUtf8(argv[2]) : QString();
  platform::SetModalHandler("frmLogin", [&](QDialog& d) {
    login = Clock::now();
    if (argc < 3) {
      entered = login;
      return static_cast<int>(QDialog::Rejected);
    }
    QLineEdit* box = d.findChild<QLineEdit*>("txtPassword");
    if (!box) return static_cast<int>(QDialog::Rejected);
    box->setText(password);
    entered = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    return d.result();
  });
  platform::SetFallbackModalHandler([&other](QDialog& d) {
    std::fprintf(stderr, "a screen opened: %s\n", d.objectName().toStdString().c_str());
    other = true;
    return static_cast<int>(QDialog::Rejected);
  });
  core::DataModel model;
  std::unique_ptr<mainwin::frmMain> form = app::Main(model, argv[1]);
  // The window's first paint, as the event loop would give it.
  QApplication::processEvents();
  const Clock::time_point shown = Clock::now();
  std::printf("%lld %lld %lld\n", Nanoseconds(login), Nanoseconds(entered), Nanoseconds(shown));
  std::fflush(stdout);
  if (none.asked || other) return 2;
  return form ? 0 : 1;
}
