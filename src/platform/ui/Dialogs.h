#pragma once
// Message boxes, input boxes, file and folder pickers and the printer dialog.
// The program installs the Qt implementation; tests install a scripted one
// (tests/support) that answers from a queue and records every text shown.
#include <QString>
#include <optional>

namespace platform {

// The program's title, shown by every message box that has none of its own.
inline const char* const kProgramTitle = "勤務給与pro";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No, Retry };
// The button that Enter presses: the first unless a message names another
// (a question whose safe answer is No makes No the default).
enum class DefaultButton { First = 0, Second = 1, Third = 2 };

struct FileFilter {
  QString filter;      // Qt form: "CSV ファイル (*.csv);;すべてのファイル (*)"
  QString initialDir;  // empty: the dialog's own default
  QString initialName;
  // The save dialog asks before replacing a file only when the screen does
  // not ask itself, so the user never answers the same question twice.
  bool confirmOverwrite = false;
};

// Where a print job goes after the printer dialog.
struct PrintTarget {
  QString printerName;  // empty: the default printer
  QString pdfPath;      // non-empty: print into this PDF instead of a printer
  int copies = 1;
  // The page orientation chosen in the dialog: 1 portrait, 2 landscape; 0 leaves
  // the print's own.
  int orientation = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // An empty title shows kProgramTitle.
  virtual Answer Message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                         const QString& title = {},
                         DefaultButton defaultButton = DefaultButton::First) = 0;
  // nullopt when cancelled (the old input box then gave an empty text).
  virtual std::optional<QString> Input(const QString& prompt, const QString& title = {},
                                       const QString& initial = {}) = 0;
  // An input box whose answer is shown masked (a password); a scripted side
  // that does not override it answers it as an input box.
  virtual std::optional<QString> InputMasked(const QString& prompt, const QString& title = {}) {
    return Input(prompt, title, {});
  }
  virtual std::optional<QString> OpenFile(const QString& caption, const FileFilter& filter) = 0;
  virtual std::optional<QString> SaveFile(const QString& caption, const FileFilter& filter) = 0;
  virtual std::optional<QString> PickFolder(const QString& caption, const QString& initialDir) = 0;
  // nullopt when cancelled. `orientation` (1 portrait, 2 landscape, 0 the
  // printer's) is what the dialog shows at first.
  virtual std::optional<PrintTarget> Printer(int orientation = 0) = 0;
};

// The dialogs in force. The program starts with the Qt ones.
Dialogs& dialogs();
// Installs `d` (not owned) and returns the previous one; nullptr restores the Qt ones.
Dialogs* SetDialogs(Dialogs* d);

// Shorthands for the common message-box calls.
inline Answer MsgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                     const QString& title = {},
                     DefaultButton defaultButton = DefaultButton::First) {
  return dialogs().Message(text, buttons, icon, title, defaultButton);
}

}  // namespace platform
