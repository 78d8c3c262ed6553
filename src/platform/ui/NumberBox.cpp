#include "platform/ui/NumberBox.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/Text.h"

namespace platform {

namespace {

// Every text is acceptable; the box takes the narrowed text in place of the
// typed one (each character stays one, so the cursor stays where it was).
class NumberNarrowing : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    const QByteArray typed = input.toUtf8();
    const std::string narrowed = NarrowNumber(std::string_view(typed.data(), typed.size()));
    if (narrowed.size() != static_cast<size_t>(typed.size()))
      input = QString::fromStdString(narrowed);
    return Acceptable;
  }
};

}  // namespace

QLineEdit* NarrowNumbersAsTyped(QLineEdit* box) {
  box->setValidator(new NumberNarrowing(box));
  return box;
}

QLineEdit* CodeBox(QLineEdit* box) {
  box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferLatin);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  return NarrowNumbersAsTyped(box);
}

}  // namespace platform
