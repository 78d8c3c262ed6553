/*
 * Each remembered box carries a child object holding its text and a restorer, found again by
 * object name, so no table of boxes is kept. The child filters the box's events and takes a new
 * snapshot on focus-in. The box owns it as QObject parent, and it dies with the box.
 */
#include "platform/ui/BoxEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

namespace {

constexpr const char* kName = "platformBoxEntry";

class EntryMemory : public QObject {
 public:
  EntryMemory(QLineEdit* box, std::function<Restorer()> remember)
      : QObject(box), box_(box), remember_(std::move(remember)) {
    setObjectName(kName);
    box->installEventFilter(this);
    Remember();
  }

  void Remember() {
    text_ = box_->text();
    // An empty `remember` gives an empty restorer, and Restore then puts back the text alone.
    restore_ = remember_ ? remember_() : Restorer{};
  }

  void Restore() const {
    {
      // Signals are held only around setText; the restorer runs after the blocker has gone.
      const QSignalBlocker quiet(box_);
      box_->setText(text_);
    }
    if (restore_) restore_();
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box_ && e->type() == QEvent::FocusIn) {
      switch (static_cast<QFocusEvent*>(e)->reason()) {
        case Qt::ActiveWindowFocusReason:  // back from a message box or another window
        case Qt::PopupFocusReason:         // back from a menu
        case Qt::MenuBarFocusReason:
          break;
        default:
          Remember();
      }
    }
    // False lets the box handle the event as usual.
    return false;
  }

 private:
  QLineEdit* box_;
  std::function<Restorer()> remember_;
  QString text_;
  Restorer restore_;
};

EntryMemory* MemoryOf(QLineEdit* box) {
  return dynamic_cast<EntryMemory*>(box->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void KeepEntry(QLineEdit* box, std::function<Restorer()> remember) {
  if (MemoryOf(box) == nullptr) new EntryMemory(box, std::move(remember));
}

void RememberEntry(QLineEdit* box) {
  if (EntryMemory* memory = MemoryOf(box)) memory->Remember();
}

void RestoreEntry(QLineEdit* box) {
  if (const EntryMemory* memory = MemoryOf(box)) memory->Restore();
}

}  // namespace platform
