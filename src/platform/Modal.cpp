/*
 * Runs a dialog through the handler registered for its object name, else through the fallback,
 * else through its own exec. The handlers are process-wide and stay until replaced or cleared.
 */
#include "platform/Modal.h"

#include <map>

namespace platform {
namespace {
std::map<QString, ModalHandler>& Handlers() {
  static std::map<QString, ModalHandler> handlers;
  return handlers;
}
ModalHandler& Fallback() {
  static ModalHandler fallback;
  return fallback;
}
}  // namespace

int ShowModal(QDialog& dialog) {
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
  // A handler may leave the dialog open, and it is then closed with the handler's result; one
  // already closed is not finished twice.
  if (dialog.isVisible()) dialog.done(result);
  return result;
}

void SetModalHandler(const QString& formName, ModalHandler handler) {
  // An empty handler removes the entry, so the form goes back to the fallback or exec.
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

}  // namespace platform
