#pragma once
// The dialogs of a program run with nobody at it: no text, file, folder or
// printer is ever given. Each driver answers the message boxes its own way.
#include <optional>

#include "platform/ui/Dialogs.h"

namespace bench {

class NobodyAtTheDialogs : public platform::Dialogs {
 public:
  bool asked = false;  // an input box came up
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    asked = true;
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const QString&, const platform::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString&, const platform::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<QString> PickFolder(const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<platform::PrintTarget> Printer(int) override { return std::nullopt; }
};

}  // namespace bench
