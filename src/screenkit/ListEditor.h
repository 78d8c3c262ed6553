#pragma once
// The life of a list-editing screen (the department master, the employment
// types and shift kinds, a department's employees): the list filled with
// nothing selected (lstIre), a click that keeps what the boxes show of the
// entry before another is shown, the state after an insert, delete or
// rename, the save that names its failure and keeps the changes, and the
// question when the screen is left or another department chosen. The
// screen keeps its own boxes and files; this keeps the order of the steps.
//
//   editor_ = std::make_unique<platform::ListEditor>(List1, listDirty_,
//                                                    {cmdname[1], Command4[0], ...});
//   editor_->Fill(names);                              // lstIre
//   if (editor_->Click(row, [this] { preHozon(); })) Hyouji();
//   editor_->AfterChange(); lstIre();                  // after an insert, delete, rename
//   return editor_->Saved(SaveList(path));             // the end of Hozon
//   if (!editor_->MayLeave(question, [this] { return Hozon(); })) return;   // stays
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/FileResult.h"

namespace platform {

// The question asked when a screen with unsaved changes is left (Yes, No,
// Cancel; a question icon).
struct LeaveQuestion {
  const char* text = "データを保存しますか";
  const char* title = "確認";
  // Asked after No (Yes, No): Yes leaves without saving, No stays. nullptr:
  // No leaves at once.
  const char* again = nullptr;
  const char* againTitle = nullptr;
};

class ListEditor {
 public:
  // `dirty` is the screen's changed flag (1: changes not saved). `buttons`
  // work on the selected entry: a click enables them, a change disables
  // them. `alsoOnClick` are enabled by a click and left as they are by a
  // change (a rename that works on the current row).
  ListEditor(QListWidget* list, int& dirty, std::vector<QPushButton*> buttons,
             std::vector<QPushButton*> alsoOnClick = {});

  // The entry whose boxes are shown (-1: none).
  int Selected() const { return selected_; }
  void SetSelected(int row) { selected_ = row; }
  int Dirty() const { return dirty_; }
  void SetDirty(int d) { dirty_ = d; }

  // lstIre: the names in order, no row current, no click run; the
  // selected entry is forgotten unless `keepSelected`.
  void Fill(const std::vector<std::string>& names, bool keepSelected = false);
  // A click on `row`: `keep` stores the boxes into the entry shown before
  // (only when one is shown and `keepFirst`), the buttons are enabled and
  // `row` becomes the selected entry. False for a row outside the list.
  bool Click(int row, const std::function<void()>& keep, bool keepFirst = true);
  // After an insert, delete or rename: changed and the buttons off; the
  // screen fills its list again.
  void AfterChange();
  void DisableButtons();
  // The end of Hozon: a save that failed names its failure (the text of
  // core::SaveFailureText) and keeps the changes; one that succeeded clears
  // them. Returns whether it succeeded.
  bool Saved(core::FileResult r);
  // The question on leaving or switching: true when the screen may go on
  // (nothing changed, saved, or not to be saved), false when it stays
  // (Cancel, a save that failed, No to the second question). `hozon` saves
  // (and reports through Saved); `discard` runs before leaving unsaved.
  bool MayLeave(const LeaveQuestion& q, const std::function<bool()>& hozon,
                const std::function<void()>& discard = {});

 private:
  QListWidget* list_;
  int& dirty_;
  std::vector<QPushButton*> buttons_;
  std::vector<QPushButton*> alsoOnClick_;
  int selected_ = -1;
};

}  // namespace platform
