#include "platform/ui/Modal.h"

#include <QPushButton>
#include <map>

namespace platform {
namespace {
std::map<QString, ModalHandler>& Handlers() {
  static std::map<QString, ModalHandler> handlers;
  return handlers;
}
std::map<QString, ScreenFactory>& Factories() {
  static std::map<QString, ScreenFactory> factories;
  return factories;
}
ModalHandler& Fallback() {
  static ModalHandler fallback;
  return fallback;
}
}  // namespace

int ShowModal(QDialog& dialog) {
  // Enter never presses whichever button Qt would make the default: a box's
  // Enter keeps its own meaning. A button a form makes the default on purpose
  // (the login's OK) stays the default.
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) b->setAutoDefault(false);
  auto it = Handlers().find(dialog.objectName());
  ModalHandler handler;  // a copy: the handler may replace itself
  if (it != Handlers().end())
    handler = it->second;
  else if (Fallback())
    handler = Fallback();
  else
    return dialog.exec();
  dialog.show();
  const int result = handler(dialog);
  if (dialog.isVisible()) dialog.done(result);
  return result;
}

void SetModalHandler(const QString& formName, ModalHandler handler) {
  if (handler)
    Handlers()[formName] = std::move(handler);
  else
    Handlers().erase(formName);
}

void ClearModalHandlers() {
  Handlers().clear();
}
ModalHandler SetFallbackModalHandler(ModalHandler handler) {
  ModalHandler previous = std::move(Fallback());
  Fallback() = std::move(handler);
  return previous;
}
bool ModalHandlersActive() {
  return !Handlers().empty() || static_cast<bool>(Fallback());
}

void RegisterScreen(const QString& formName, ScreenFactory factory) {
  if (factory)
    Factories()[formName] = std::move(factory);
  else
    Factories().erase(formName);
}

bool ScreenRegistered(const QString& formName) {
  return Factories().count(formName) != 0;
}

int OpenScreen(const QString& formName, QWidget* parent) {
  auto it = Factories().find(formName);
  if (it == Factories().end()) return QDialog::Rejected;
  const ScreenFactory factory = it->second;  // a copy: the screen may register others
  std::unique_ptr<QDialog> screen = factory(parent);
  if (!screen) return QDialog::Rejected;
  return ShowModal(*screen);
}

}  // namespace platform
