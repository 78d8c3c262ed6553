#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/ui/Dialogs.h"

namespace platform {
namespace {

QString TitleOr(const QString& title) {
  return title.isEmpty() ? QString::fromUtf8(kProgramTitle) : title;
}

// Runs a modal box over the window that was active, and gives that window
// the activation back when the box closes. A window manager does so itself;
// without one the window stays inactive: keys go wherever the pointer is,
// and its boxes see neither the focus leaving nor the user entering them,
// which the amount boxes need to know what they held when entered.
int RunOver(QDialog& box, QWidget* from) {
  const QPointer<QWidget> window(from);
  const int r = box.exec();
  if (window != nullptr && window->isVisible() && !window->isActiveWindow())
    window->activateWindow();
  return r;
}

// One input box for typed and masked input, with the Japanese desktop's
// button captions whatever the Qt translation.
std::optional<QString> RunInput(const QString& prompt, const QString& title,
                                const QString& initial, QLineEdit::EchoMode echo) {
  QWidget* from = QApplication::activeWindow();
  QInputDialog dlg(from);
  dlg.setWindowTitle(TitleOr(title));
  dlg.setLabelText(prompt);
  dlg.setTextEchoMode(echo);
  dlg.setTextValue(initial);
  dlg.setOkButtonText(QStringLiteral("OK"));
  dlg.setCancelButtonText(QStringLiteral("キャンセル"));
  if (RunOver(dlg, from) != QDialog::Accepted) return std::nullopt;
  return dlg.textValue();
}

// A question with はい and いいえ only has no third way out: Esc and the close
// box would otherwise count as いいえ, an answer the user never gave (the
// first-start question would make the installation a child machine for good).
class AnswerRequired : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
      return true;
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    return false;
  }
};

class QtDialogs final : public Dialogs {
 public:
  Answer Message(const QString& text, Buttons buttons, Icon icon, const QString& title,
                 DefaultButton defaultButton) override {
    QWidget* from = QApplication::activeWindow();
    QMessageBox box(from);
    box.setWindowTitle(TitleOr(title));
    box.setText(text);
    switch (icon) {
      case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
      case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
      case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
      case Icon::None:
        break;
    }
    // The button captions of the Japanese desktop, whatever the Qt translation.
    int added = 0;
    auto add = [&](QMessageBox::StandardButton b, const char* caption) {
      QPushButton* button = box.addButton(b);
      button->setText(QString::fromUtf8(caption));
      if (added++ == static_cast<int>(defaultButton)) box.setDefaultButton(button);
    };
    switch (buttons) {
      case Buttons::Ok:
        add(QMessageBox::Ok, "OK");
        break;
      case Buttons::OkCancel:
        add(QMessageBox::Ok, "OK");
        add(QMessageBox::Cancel, "キャンセル");
        break;
      case Buttons::YesNo:
        add(QMessageBox::Yes, "はい(&Y)");
        add(QMessageBox::No, "いいえ(&N)");
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
        box.installEventFilter(new AnswerRequired(&box));
        break;
      case Buttons::YesNoCancel:
        add(QMessageBox::Yes, "はい(&Y)");
        add(QMessageBox::No, "いいえ(&N)");
        add(QMessageBox::Cancel, "キャンセル");
        break;
      case Buttons::RetryCancel:
        add(QMessageBox::Retry, "再試行(&R)");
        add(QMessageBox::Cancel, "キャンセル");
        break;
    }
    const int r = RunOver(box, from);
    switch (r) {
      case QMessageBox::Ok:
        return Answer::Ok;
      case QMessageBox::Yes:
        return Answer::Yes;
      case QMessageBox::No:
        return Answer::No;
      case QMessageBox::Retry:
        return Answer::Retry;
      default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
  }

  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& initial) override {
    return RunInput(prompt, title, initial, QLineEdit::Normal);
  }

  std::optional<QString> InputMasked(const QString& prompt, const QString& title) override {
    return RunInput(prompt, title, {}, QLineEdit::Password);
  }

  std::optional<QString> OpenFile(const QString& caption, const FileFilter& f) override {
    QString dir = f.initialDir;
    if (!f.initialName.isEmpty()) dir = dir.isEmpty() ? f.initialName : dir + "/" + f.initialName;
    QString s = QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, f.filter);
    if (s.isEmpty()) return std::nullopt;
    return s;
  }

  std::optional<QString> SaveFile(const QString& caption, const FileFilter& f) override {
    QString dir = f.initialDir;
    if (!f.initialName.isEmpty()) dir = dir.isEmpty() ? f.initialName : dir + "/" + f.initialName;
    const QFileDialog::Options options =
        f.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    QString s = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, f.filter,
                                             nullptr, options);
    if (s.isEmpty()) return std::nullopt;
    return s;
  }

  std::optional<QString> PickFolder(const QString& caption, const QString& initialDir) override {
    QString s =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, initialDir);
    if (s.isEmpty()) return std::nullopt;
    return s;
  }

  std::optional<PrintTarget> Printer(int orientation) override {
    QPrinter printer;
    if (orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
    if (orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    PrintTarget t;
    t.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    t.printerName = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat) t.pdfPath = printer.outputFileName();
    t.copies = printer.copyCount();
    return t;
  }
};

QtDialogs& QtInstance() {
  static QtDialogs d;
  return d;
}

Dialogs* g_current = nullptr;

}  // namespace

Dialogs& dialogs() {
  return g_current ? *g_current : QtInstance();
}

Dialogs* SetDialogs(Dialogs* d) {
  Dialogs* previous = g_current ? g_current : &QtInstance();
  g_current = d;
  return previous;
}

}  // namespace platform
