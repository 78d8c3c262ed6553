#pragma once
// Scripts for modal screens: what a test does when a form opens through
// platform::ShowModal. Handlers are registered by the form's objectName and
// removed when the script goes out of scope; a form opened without a handler
// while a script is active fails the test and is closed as Rejected, so a
// test never hangs in an event loop.
//
//   test::ModalScript modal;
//   modal.On("frmLogin", [](QDialog& d) {
//     test::Find<QLineEdit>(d, "Text1")->setText("pw");
//     test::Click(d, "Command1");
//     return QDialog::Accepted;
//   });
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QScrollBar>
#include <QStyle>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Modal.h"

namespace test {

class ModalScript {
 public:
  using Handler = std::function<int(QDialog&)>;
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Runs `handler` each time the form opens.
  ModalScript& On(const QString& formName, Handler handler);
  // Runs `handler` the next time the form opens only; a later opening with no
  // further handler queued fails the test.
  ModalScript& Once(const QString& formName, Handler handler);
  // Closes the form at once with `result` each time it opens.
  ModalScript& Answer(const QString& formName, int result = QDialog::Rejected);

  // How often the form has opened, and every opening in order.
  int Opened(const QString& formName) const;
  const std::vector<QString>& Openings() const { return openings_; }

 private:
  void Install(const QString& formName);
  std::map<QString, std::vector<Handler>> once_;
  std::map<QString, Handler> always_;
  std::vector<QString> openings_;
  platform::ModalHandler previousFallback_;
};

// The child widget of `root` named `name`; a failure (and nullptr) when none.
template <typename T = QWidget>
T* Find(QWidget& root, const QString& name) {
  T* w = root.objectName() == name ? qobject_cast<T*>(&root) : nullptr;
  if (!w) w = root.findChild<T*>(name);
  if (!w) ADD_FAILURE() << "no widget named " << name.toStdString();
  return w;
}

// Clicks the button `name` of `root` (QTest, left button); false when absent.
bool Click(QWidget& root, const QString& name);

// The middle of `part` (an arrow or the track above or below the thumb) of a
// spinner, where its style draws it; a failure and (0, 0) when `bar` is not a
// platform::Spinner.
QPoint SpinnerPart(QScrollBar& bar, QStyle::SubControl part);

// Clicks the spinner `name` of `root` on its upper (`up`) or lower arrow,
// where the arrow is drawn; false when absent.
bool ClickArrow(QWidget& root, const QString& name, bool up);

// Clicks the track of the spinner `name` of `root` above (`up`) or below its
// thumb; false when absent.
bool ClickTrack(QWidget& root, const QString& name, bool up);

}  // namespace test
