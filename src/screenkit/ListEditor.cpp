/*
 * Tracks which list entry is being edited and whether the screen has unsaved changes. Click moves
 * the selection, AfterChange and Saved set or clear the changed flag, and MayLeave reads it to
 * decide whether a question is needed. The flag is a reference to the screen's own variable, which
 * must outlive the editor, so changes made on either side are seen by both.
 */
#include "screenkit/ListEditor.h"

#include "core/ListRules.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace platform {

ListEditor::ListEditor(QListWidget* list, int& dirty, std::vector<QPushButton*> buttons,
                       std::vector<QPushButton*> alsoOnClick)
    : list_(list),
      dirty_(dirty),
      buttons_(std::move(buttons)),
      alsoOnClick_(std::move(alsoOnClick)) {}

void ListEditor::Fill(const std::vector<std::string>& names, bool keepSelected) {
  // The former state is put back rather than plain false, so a block set by the caller survives
  // the refill.
  const bool was = list_->blockSignals(true);
  list_->clear();
  for (const std::string& n : names) list_->addItem(Shown(n));
  list_->setCurrentRow(-1);
  list_->clearSelection();
  list_->blockSignals(was);
  if (!keepSelected) selected_ = -1;
}

bool ListEditor::Click(int row, const std::function<void()>& keep, bool keepFirst) {
  if (row < 0 || row >= list_->count()) return false;
  // Must run before selected_ moves on, while it still names the entry the boxes belong to.
  if (selected_ >= 0 && keepFirst && keep) keep();
  for (QPushButton* b : buttons_) b->setEnabled(true);
  for (QPushButton* b : alsoOnClick_) b->setEnabled(true);
  selected_ = row;
  return true;
}

void ListEditor::DisableButtons() {
  for (QPushButton* b : buttons_) b->setEnabled(false);
}

void ListEditor::AfterChange() {
  dirty_ = 1;
  DisableButtons();
}

bool ListEditor::Saved(core::FileResult r) {
  if (!core::Succeeded(r)) {
    dirty_ = 1;
    MsgBox(QString::fromUtf8(core::SaveFailureText(r)), Buttons::Ok, Icon::Exclamation);
    return false;
  }
  dirty_ = 0;
  return true;
}

bool ListEditor::MayLeave(const LeaveQuestion& q, const std::function<bool()>& hozon,
                          const std::function<void()>& discard) {
  if (dirty_ == 0) return true;
  switch (MsgBox(QString::fromUtf8(q.text), Buttons::YesNoCancel, Icon::Question,
                 QString::fromUtf8(q.title))) {
    case Answer::Yes:
      if (!hozon()) return false;
      dirty_ = 0;
      return true;
    case Answer::No:
      if (q.again != nullptr &&
          MsgBox(QString::fromUtf8(q.again), Buttons::YesNo, Icon::Question,
                 QString::fromUtf8(q.againTitle)) != Answer::Yes)
        return false;
      if (discard) discard();
      // Cleared after discard, so a flag that discard sets through its own edits does not remain.
      dirty_ = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace platform
