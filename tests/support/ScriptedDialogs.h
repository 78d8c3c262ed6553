#pragma once
// Dialogs for tests: every message box, input box, file or folder picker and
// printer dialog is answered from a queue of expectations, in order. A dialog
// that is not expected, or a message whose text differs from the expected
// one, fails the test (ADD_FAILURE) and is answered with Cancel / No. Every
// text shown is recorded. Finished print jobs are captured instead of printed
// (a target with a PDF path is also rendered into that file).
//
//   test::ScriptedDialogs dialogs;                 // installed until the end of scope
//   dialogs.ExpectMessage("保存しますか", platform::Answer::Yes);
//   ... drive the screen ...
//   // leftover expectations fail the test when `dialogs` goes out of scope
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "platform/ui/PrintJob.h"

namespace test {

// One dialog that was shown, as the program asked for it.
struct ShownDialog {
  enum class Kind { Message, Input, OpenFile, SaveFile, PickFolder, Printer };
  Kind kind = Kind::Message;
  QString text;  // the message or prompt text, or the caption
  QString title;
  platform::Buttons buttons = platform::Buttons::Ok;
  platform::Icon icon = platform::Icon::None;
  platform::FileFilter filter;  // file dialogs
  QString initial;              // input box initial text, folder picker's initial folder
  int orientation = 0;          // printer dialog: the orientation it opened with
  platform::DefaultButton defaultButton = platform::DefaultButton::First;  // message boxes
};

class ScriptedDialogs final : public platform::Dialogs, public platform::PrintSink {
 public:
  // Installs itself (dialogs and print sink); the destructor restores the
  // previous ones and fails the test if expectations are left.
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // A message box with exactly this text, answered with `answer`. With
  // `buttons` / `title` / `icon` given, those are checked as well.
  ScriptedDialogs& ExpectMessage(const QString& text,
                                 platform::Answer answer = platform::Answer::Ok);
  ScriptedDialogs& ExpectMessage(const QString& text, platform::Answer answer,
                                 platform::Buttons buttons,
                                 std::optional<platform::Icon> icon = std::nullopt,
                                 std::optional<QString> title = std::nullopt);
  // An input box answered with `answer` (nullopt: Cancel). With `prompt`
  // given, the prompt text is checked.
  ScriptedDialogs& ExpectInput(std::optional<QString> answer,
                               std::optional<QString> prompt = std::nullopt);
  ScriptedDialogs& ExpectOpenFile(std::optional<QString> path);
  ScriptedDialogs& ExpectSaveFile(std::optional<QString> path);
  ScriptedDialogs& ExpectPickFolder(std::optional<QString> path);
  // The printer dialog, answered with `target` (nullopt: Cancel).
  ScriptedDialogs& ExpectPrinter(
      std::optional<platform::PrintTarget> target = platform::PrintTarget{});
  // The next finished print job fails as if the printer were not connected.
  ScriptedDialogs& FailNextPrint();

  // Every dialog shown so far, in order, and the texts of the message boxes.
  const std::vector<ShownDialog>& ShownDialogs() const { return shown_; }
  std::vector<QString> Shown() const;
  // Documents that reached the printer.
  const std::vector<platform::PrintDocument>& Printed() const { return printed_; }
  // Expectations not used yet.
  size_t Remaining() const { return queue_.size(); }
  // Runs `f` with the text of every message box as it is shown (a test that
  // checks the screen's state while a message is up).
  void OnMessage(std::function<void(const QString& text)> f) { onMessage_ = std::move(f); }
  // Drops the remaining expectations (a test that stops early on purpose).
  void ClearExpectations() { queue_.clear(); }
  void ClearPrinted() { printed_.clear(); }

  // platform::Dialogs
  platform::Answer Message(const QString& text, platform::Buttons buttons, platform::Icon icon,
                           const QString& title, platform::DefaultButton defaultButton) override;
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& initial) override;
  std::optional<QString> OpenFile(const QString& caption,
                                  const platform::FileFilter& filter) override;
  std::optional<QString> SaveFile(const QString& caption,
                                  const platform::FileFilter& filter) override;
  std::optional<QString> PickFolder(const QString& caption, const QString& initialDir) override;
  std::optional<platform::PrintTarget> Printer(int orientation) override;
  // platform::PrintSink
  bool Receive(const platform::PrintDocument& doc) override;

 private:
  struct Expectation {
    ShownDialog::Kind kind = ShownDialog::Kind::Message;
    std::optional<QString> text;
    platform::Answer answer = platform::Answer::Ok;
    std::optional<platform::Buttons> buttons;
    std::optional<platform::Icon> icon;
    std::optional<QString> title;
    std::optional<QString> path;  // Input / file / folder answers
    std::optional<platform::PrintTarget> target;
  };
  // Records a dialog answered with a text (input, file, folder) and answers it.
  std::optional<QString> TextAnswer(ShownDialog::Kind kind, const QString& text,
                                    const QString& title, const platform::FileFilter& filter,
                                    const QString& initial);
  static Expectation Make(ShownDialog::Kind kind, std::optional<QString> text);
  // The next expectation when it is of `kind` (and removes it), else a failure.
  std::optional<Expectation> Take(ShownDialog::Kind kind, const QString& text);

  std::deque<Expectation> queue_;
  std::vector<ShownDialog> shown_;
  std::vector<platform::PrintDocument> printed_;
  std::function<void(const QString&)> onMessage_;
  int failPrints_ = 0;
  platform::Dialogs* previousDialogs_ = nullptr;
  platform::PrintSink* previousSink_ = nullptr;
};

const char* KindName(ShownDialog::Kind kind);

}  // namespace test
