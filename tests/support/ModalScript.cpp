#include "support/ModalScript.h"

#include <QScrollBar>
#include <QTest>
#include <algorithm>

namespace test {

ModalScript::ModalScript() {
  previousFallback_ = platform::SetFallbackModalHandler([this](QDialog& d) {
    openings_.push_back(d.objectName());
    ADD_FAILURE() << "unexpected modal form " << d.objectName().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
}

ModalScript::~ModalScript() {
  for (const auto& [name, handlers] : once_) {
    if (!handlers.empty())
      ADD_FAILURE() << "form " << name.toStdString() << " was expected to open " << handlers.size()
                    << " more time(s)";
    platform::SetModalHandler(name, {});
  }
  for (const auto& [name, handler] : always_) platform::SetModalHandler(name, {});
  platform::SetFallbackModalHandler(std::move(previousFallback_));
}

void ModalScript::Install(const QString& formName) {
  platform::SetModalHandler(formName, [this, formName](QDialog& d) {
    openings_.push_back(formName);
    auto once = once_.find(formName);
    if (once != once_.end() && !once->second.empty()) {
      Handler h = std::move(once->second.front());
      once->second.erase(once->second.begin());
      return h(d);
    }
    auto always = always_.find(formName);
    if (always != always_.end()) return always->second(d);
    ADD_FAILURE() << "form " << formName.toStdString() << " opened more often than expected";
    return static_cast<int>(QDialog::Rejected);
  });
}

ModalScript& ModalScript::On(const QString& formName, Handler handler) {
  always_[formName] = std::move(handler);
  Install(formName);
  return *this;
}

ModalScript& ModalScript::Once(const QString& formName, Handler handler) {
  once_[formName].push_back(std::move(handler));
  Install(formName);
  return *this;
}

ModalScript& ModalScript::Answer(const QString& formName, int result) {
  return On(formName, [result](QDialog&) { return result; });
}

int ModalScript::Opened(const QString& formName) const {
  return static_cast<int>(std::count(openings_.begin(), openings_.end(), formName));
}

bool Click(QWidget& root, const QString& name) {
  auto* button = Find<QAbstractButton>(root, name);
  if (!button) return false;
  if (button->isVisible())
    QTest::mouseClick(button, Qt::LeftButton);
  else
    button->click();  // hidden buttons are driven directly
  return true;
}

bool ClickArrow(QWidget& root, const QString& name, bool up) {
  auto* spin = Find<QScrollBar>(root, name);
  if (!spin) return false;
  // A few pixels inside the end: the arrow's middle on any style.
  const int y = up ? 3 : spin->height() - 4;
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, y));
  return true;
}

}  // namespace test
