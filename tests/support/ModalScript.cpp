/*
 * Answers the modal forms a test expects, by form name, and clicks buttons and scroll bar parts
 * inside them. On and Once store handlers and install one dispatcher per name, which uses up the
 * Once handlers in order before it turns to the On handler. The dispatcher and the constructor's
 * fallback both log the form names that Opened counts.
 */
#include "support/ModalScript.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>

#include "screenkit/FormKit.h"

namespace test {

ModalScript::ModalScript() {
  previousFallback_ = platform::SetFallbackModalHandler([this](QDialog& d) {
    openings_.push_back(d.objectName());
    ADD_FAILURE() << "unexpected modal form " << d.objectName().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
}

// A Once handler left over fails the test. The installed handlers capture this object, so they are
// cleared for each scripted name before it goes, and the earlier fallback is put back.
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
      // Taken out of the list before it runs, so a handler that opens the same form again gets the
      // next one. With two Once handlers and an On handler, the third opening is the first to
      // reach On.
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
  // Handlers are looked up when the form opens, so On and Once can be combined for one name in
  // either order.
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

QPoint SpinnerPart(QScrollBar& bar, QStyle::SubControl part) {
  auto* spinner = dynamic_cast<platform::Spinner*>(&bar);
  if (!spinner) {
    ADD_FAILURE() << bar.objectName().toStdString() << " is no platform::Spinner";
    return {};
  }
  // The option carries the bar's current range and value, so the part is found where it now lies,
  // in the bar's own coordinates as mouseClick takes them.
  QStyleOptionSlider opt;
  spinner->initStyleOption(&opt);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar).center();
}

namespace {

bool ClickSpinner(QWidget& root, const QString& name, QStyle::SubControl part) {
  auto* bar = Find<QScrollBar>(root, name);
  if (!bar) return false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, SpinnerPart(*bar, part));
  return true;
}

}  // namespace

bool ClickArrow(QWidget& root, const QString& name, bool up) {
  return ClickSpinner(root, name, up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
}

bool ClickTrack(QWidget& root, const QString& name, bool up) {
  return ClickSpinner(root, name, up ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
}

}  // namespace test
