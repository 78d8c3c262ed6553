/*
 * Answers the platform's dialogs and receives its prints during a test, from a script set up
 * beforehand. The Expect methods append to one queue; when a dialog opens, its method records what
 * was shown and takes the front entry through Take, so dialogs must come in the order they were
 * expected. A mismatch fails the test but still gives the caller an answer, so the code under test
 * runs on. Prints bypass the queue: Receive keeps each document and reports success or failure.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace test {
namespace {

using Kind = ShownDialog::Kind;

std::string S(const QString& s) {
  return s.toStdString();
}

const char* ButtonsName(platform::Buttons b) {
  switch (b) {
    case platform::Buttons::Ok:
      return "Ok";
    case platform::Buttons::OkCancel:
      return "OkCancel";
    case platform::Buttons::YesNo:
      return "YesNo";
    case platform::Buttons::YesNoCancel:
      return "YesNoCancel";
    case platform::Buttons::RetryCancel:
      return "RetryCancel";
  }
  return "?";
}

// Keeps Message from handing back an answer the box has no button for: Yes is refused for
// OkCancel, though it is fine for YesNo.
bool Offers(platform::Buttons b, platform::Answer a) {
  using A = platform::Answer;
  switch (b) {
    case platform::Buttons::Ok:
      return a == A::Ok;
    case platform::Buttons::OkCancel:
      return a == A::Ok || a == A::Cancel;
    case platform::Buttons::YesNo:
      return a == A::Yes || a == A::No;
    case platform::Buttons::YesNoCancel:
      return a == A::Yes || a == A::No || a == A::Cancel;
    case platform::Buttons::RetryCancel:
      return a == A::Retry || a == A::Cancel;
  }
  return false;
}

// What closing the box without a scripted answer gives.
platform::Answer Dismissed(platform::Buttons b) {
  // Ok and YesNo have no Cancel button, so they need their own result; the other three sets all
  // contain Cancel. The result therefore passes Offers for every set.
  if (b == platform::Buttons::Ok) return platform::Answer::Ok;
  if (b == platform::Buttons::YesNo) return platform::Answer::No;
  return platform::Answer::Cancel;
}

}  // namespace

// Without a text the entry matches a dialog of its kind whatever it says, since Take compares only
// a text that is present.
ScriptedDialogs::Expectation ScriptedDialogs::Make(ShownDialog::Kind kind,
                                                   std::optional<QString> text) {
  Expectation e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

const char* KindName(ShownDialog::Kind kind) {
  switch (kind) {
    case Kind::Message:
      return "message box";
    case Kind::Input:
      return "input box";
    case Kind::OpenFile:
      return "open-file dialog";
    case Kind::SaveFile:
      return "save-file dialog";
    case Kind::PickFolder:
      return "folder picker";
    case Kind::Printer:
      return "printer dialog";
  }
  return "?";
}

// The handlers installed before are kept for the destructor to put back. Scripts may nest, but
// must then end in reverse order, or an older handler is restored too early.
ScriptedDialogs::ScriptedDialogs() {
  previousDialogs_ = platform::SetDialogs(this);
  previousSink_ = platform::SetPrintSink(this);
}

ScriptedDialogs::~ScriptedDialogs() {
  platform::SetDialogs(previousDialogs_);
  platform::SetPrintSink(previousSink_);
  // Entries still queued mean the program showed fewer dialogs than scripted; each is listed with
  // its kind and, where given, its text.
  if (!queue_.empty()) {
    std::ostringstream out;
    out << queue_.size() << " expected dialog(s) never shown:";
    for (const Expectation& e : queue_) {
      out << "\n  " << KindName(e.kind);
      if (e.text) out << " \"" << S(*e.text) << "\"";
    }
    ADD_FAILURE() << out.str();
  }
}

ScriptedDialogs& ScriptedDialogs::ExpectMessage(const QString& text, platform::Answer answer) {
  Expectation e = Make(Kind::Message, text);
  e.answer = answer;
  queue_.push_back(std::move(e));
  return *this;
}

// Here the button set is always compared; icon and title are compared only when given.
ScriptedDialogs& ScriptedDialogs::ExpectMessage(const QString& text, platform::Answer answer,
                                                platform::Buttons buttons,
                                                std::optional<platform::Icon> icon,
                                                std::optional<QString> title) {
  Expectation e = Make(Kind::Message, text);
  e.answer = answer;
  e.buttons = buttons;
  e.icon = icon;
  e.title = std::move(title);
  queue_.push_back(std::move(e));
  return *this;
}

// The typed answer travels in the path field, because TextAnswer returns that field for input
// boxes, file dialogs and the folder picker alike. An absent answer reaches the caller as no
// value.
ScriptedDialogs& ScriptedDialogs::ExpectInput(std::optional<QString> answer,
                                              std::optional<QString> prompt) {
  Expectation e = Make(Kind::Input, std::move(prompt));
  e.path = std::move(answer);
  queue_.push_back(std::move(e));
  return *this;
}

// No text is set, so the caption is not compared.
ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(std::optional<QString> path) {
  Expectation e = Make(Kind::OpenFile, std::nullopt);
  e.path = std::move(path);
  queue_.push_back(std::move(e));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectSaveFile(std::optional<QString> path) {
  Expectation e = Make(Kind::SaveFile, std::nullopt);
  e.path = std::move(path);
  queue_.push_back(std::move(e));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPickFolder(std::optional<QString> path) {
  Expectation e = Make(Kind::PickFolder, std::nullopt);
  e.path = std::move(path);
  queue_.push_back(std::move(e));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPrinter(std::optional<platform::PrintTarget> target) {
  Expectation e = Make(Kind::Printer, std::nullopt);
  e.target = std::move(target);
  queue_.push_back(std::move(e));
  return *this;
}

// Calls add up: after two of them the next two prints fail and the third goes through.
ScriptedDialogs& ScriptedDialogs::FailNextPrint() {
  ++failPrints_;
  return *this;
}

std::vector<QString> ScriptedDialogs::Shown() const {
  std::vector<QString> texts;
  for (const ShownDialog& d : shown_)
    if (d.kind == Kind::Message) texts.push_back(d.text);
  return texts;
}

// Only an entry of the right kind is removed. With a message box queued before an input box, an
// input box shown first fails the test, gets nothing, and leaves the message box at the front.
std::optional<ScriptedDialogs::Expectation> ScriptedDialogs::Take(Kind kind, const QString& text) {
  if (queue_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(kind) << " \"" << S(text) << "\"";
    return std::nullopt;
  }
  if (queue_.front().kind != kind) {
    ADD_FAILURE() << "expected a " << KindName(queue_.front().kind)
                  << (queue_.front().text ? " \"" + S(*queue_.front().text) + "\"" : std::string())
                  << " but a " << KindName(kind) << " \"" << S(text) << "\" was shown";
    return std::nullopt;
  }
  Expectation e = std::move(queue_.front());
  queue_.pop_front();
  // The entry is already off the queue, so a differing text costs one failure and the scripted
  // answer is still given; later dialogs stay in step.
  if (e.text && *e.text != text)
    ADD_FAILURE() << KindName(kind) << " text differs:\n  expected \"" << S(*e.text)
                  << "\"\n  shown    \"" << S(text) << "\"";
  return e;
}

platform::Answer ScriptedDialogs::Message(const QString& text, platform::Buttons buttons,
                                          platform::Icon icon, const QString& title,
                                          platform::DefaultButton defaultButton) {
  shown_.push_back({Kind::Message, text, title, buttons, icon, {}, {}, 0, defaultButton});
  // Runs before the queue is looked at, so an expectation added by the callback to an empty queue
  // can still answer this very box.
  if (onMessage_) onMessage_(text);
  std::optional<Expectation> e = Take(Kind::Message, text);
  if (!e) return Dismissed(buttons);
  if (e->buttons && *e->buttons != buttons)
    ADD_FAILURE() << "message \"" << S(text) << "\" has buttons " << ButtonsName(buttons)
                  << ", expected " << ButtonsName(*e->buttons);
  if (e->icon && *e->icon != icon)
    ADD_FAILURE() << "message \"" << S(text) << "\" has icon " << static_cast<int>(icon)
                  << ", expected " << static_cast<int>(*e->icon);
  if (e->title) {
    // An empty title counts as the program's title, so a script must expect that title and not an
    // empty one.
    const QString shownTitle = title.isEmpty() ? QString::fromUtf8(platform::kProgramTitle) : title;
    if (*e->title != shownTitle)
      ADD_FAILURE() << "message \"" << S(text) << "\" has title \"" << S(shownTitle)
                    << "\", expected \"" << S(*e->title) << "\"";
  }
  // A scripted Yes for an OkCancel box fails the test and returns Cancel, an answer the caller can
  // really get.
  if (!Offers(buttons, e->answer)) {
    ADD_FAILURE() << "message \"" << S(text) << "\" (" << ButtonsName(buttons)
                  << ") cannot be answered with " << static_cast<int>(e->answer);
    return Dismissed(buttons);
  }
  return e->answer;
}

// No value comes back both for a scripted cancel and for an unexpected dialog; only the latter
// makes Take report a failure. The buttons and icon recorded here are fixed fillers.
std::optional<QString> ScriptedDialogs::TextAnswer(Kind kind, const QString& text,
                                                   const QString& title,
                                                   const platform::FileFilter& filter,
                                                   const QString& initial) {
  shown_.push_back(
      {kind, text, title, platform::Buttons::OkCancel, platform::Icon::None, filter, initial, 0});
  std::optional<Expectation> e = Take(kind, text);
  return e ? e->path : std::nullopt;
}

std::optional<QString> ScriptedDialogs::Input(const QString& prompt, const QString& title,
                                              const QString& initial) {
  return TextAnswer(Kind::Input, prompt, title, {}, initial);
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& caption,
                                                 const platform::FileFilter& filter) {
  return TextAnswer(Kind::OpenFile, caption, caption, filter, filter.initialDir);
}

std::optional<QString> ScriptedDialogs::SaveFile(const QString& caption,
                                                 const platform::FileFilter& filter) {
  return TextAnswer(Kind::SaveFile, caption, caption, filter, filter.initialDir);
}

std::optional<QString> ScriptedDialogs::PickFolder(const QString& caption,
                                                   const QString& initialDir) {
  return TextAnswer(Kind::PickFolder, caption, caption, {}, initialDir);
}

// The orientation is recorded for the test to look at, not compared with the expectation.
std::optional<platform::PrintTarget> ScriptedDialogs::Printer(int orientation) {
  shown_.push_back({Kind::Printer,
                    {},
                    {},
                    platform::Buttons::OkCancel,
                    platform::Icon::None,
                    {},
                    {},
                    orientation});
  std::optional<Expectation> e = Take(Kind::Printer, {});
  return e ? e->target : std::nullopt;
}

bool ScriptedDialogs::Receive(const platform::PrintDocument& doc) {
  // Kept before the failure check, so a print made to fail is recorded too, though it is never
  // painted.
  printed_.push_back(doc);
  if (failPrints_ > 0) {
    --failPrints_;
    return false;
  }
  // Only a document with a PDF path is painted, and the painter's result is then the print's
  // result; other documents succeed by being recorded.
  if (!doc.target.pdfPath.isEmpty()) return platform::PaintDocument(doc);
  return true;
}

}  // namespace test
