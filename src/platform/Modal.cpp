#include "platform/Modal.h"

#include <map>

namespace platform {
namespace {
std::map<QString, ModalHandler>& Handlers() {
  static std::map<QString, ModalHandler> handlers;
  return handlers;
}
}  // namespace

int ShowModal(QDialog& dialog) {
  auto it = Handlers().find(dialog.objectName());
  if (it == Handlers().end()) return dialog.exec();
  ModalHandler handler = it->second;  // the handler may replace itself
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

void ClearModalHandlers() { Handlers().clear(); }
bool ModalHandlersActive() { return !Handlers().empty(); }

}  // namespace platform
