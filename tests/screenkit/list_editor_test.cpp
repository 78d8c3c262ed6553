// The life every list-editing screen shares: the question on leaving, the
// save that names its failure, the click that keeps the shown entry.
#include "screenkit/ListEditor.h"

#include <gtest/gtest.h>

#include "core/ListRules.h"
#include "support/ScriptedDialogs.h"

namespace {

using platform::Answer;

// One row of the table below. dirty, answers, withAgain and saves set the scene; the other fields
// are expected results. saved means that the save callback ran, not that it succeeded: the row
// whose save fails has saved true and dirtyAfter 1.
struct LeaveCase {
  const char* name;
  int dirty;
  std::vector<Answer> answers;  // the question, then the second question
  bool withAgain;
  bool saves;
  bool mayLeave;
  int dirtyAfter;
  bool discarded;
  bool saved;
};

TEST(ListEditor, TheQuestionOnLeaving) {
  const LeaveCase cases[] = {
      {"unchanged", 0, {}, true, true, true, 0, false, false},
      {"yes saves", 1, {Answer::Yes}, false, true, true, 0, false, true},
      {"yes, the save fails", 1, {Answer::Yes}, false, false, false, 1, false, true},
      {"no", 1, {Answer::No}, false, true, true, 0, true, false},
      {"no, then yes", 1, {Answer::No, Answer::Yes}, true, true, true, 0, true, false},
      {"no, then no", 1, {Answer::No, Answer::No}, true, true, false, 1, false, false},
      {"cancel", 1, {Answer::Cancel}, true, true, false, 1, false, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    QListWidget list;
    // The editor works on this variable itself, so its changes are read back here after MayLeave.
    // Each row needs a fresh one.
    int dirty = c.dirty;
    platform::ListEditor editor(&list, dirty, {});
    platform::LeaveQuestion q;
    if (c.withAgain) {
      q.again = "本当に保存しませんか？";
      q.againTitle = "保存再確認";
    }
    test::ScriptedDialogs dialogs;
    // Messages are scripted before MayLeave runs, in the order they are due. An unchanged list
    // asks nothing, so its row scripts none.
    if (!c.answers.empty())
      dialogs.ExpectMessage("データを保存しますか", c.answers[0], platform::Buttons::YesNoCancel,
                            platform::Icon::Question, QString::fromUtf8("確認"));
    if (c.answers.size() > 1)
      dialogs.ExpectMessage("本当に保存しませんか？", c.answers[1], platform::Buttons::YesNo);
    if (c.saved && !c.saves) dialogs.ExpectMessage(core::kSaveFailed);
    bool saved = false, discarded = false;
    // The save callback hands back the result of Saved, which ties the answer to the flag: Ok
    // clears dirty and lets the user leave, while a failure shows its message, leaves dirty at 1
    // and keeps the user on the screen.
    const bool leave = editor.MayLeave(
        q,
        [&] {
          saved = true;
          return editor.Saved(c.saves ? core::FileResult::Ok : core::FileResult::WriteFailed);
        },
        [&] { discarded = true; });
    EXPECT_EQ(leave, c.mayLeave);
    EXPECT_EQ(dirty, c.dirtyAfter);
    EXPECT_EQ(discarded, c.discarded);
    EXPECT_EQ(saved, c.saved);
  }
}

TEST(ListEditor, ASaveThatFailsNamesWhyAndKeepsTheChanges) {
  QListWidget list;
  int dirty = 0;
  platform::ListEditor editor(&list, dirty, {});
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(core::kUnencodableText);
  EXPECT_FALSE(editor.Saved(core::FileResult::Unencodable));
  // The flag began at 0, so a failed save sets it rather than just leaving it alone.
  EXPECT_EQ(dirty, 1);
  EXPECT_TRUE(editor.Saved(core::FileResult::Ok));
  EXPECT_EQ(dirty, 0);
}

TEST(ListEditor, AClickKeepsTheShownEntryAndAChangeTurnsTheButtonsOff) {
  QListWidget list;
  QPushButton del, rename;
  del.setEnabled(false);
  rename.setEnabled(false);
  int dirty = 0;
  // The two button lists differ after a change: AfterChange turns off del, from the first, and
  // leaves rename, from the second, enabled. Click enables both.
  platform::ListEditor editor(&list, dirty, {&del}, {&rename});
  editor.Fill({"本店", "支店\\"});
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("支店¥"));
  EXPECT_EQ(list.currentRow(), -1);
  std::vector<int> kept;
  EXPECT_TRUE(editor.Click(0, [&] { kept.push_back(editor.Selected()); }));
  EXPECT_TRUE(kept.empty());  // nothing was shown before
  // The callback runs before the selection moves, so going from entry 0 to entry 1 records 0, the
  // entry being left.
  EXPECT_TRUE(editor.Click(1, [&] { kept.push_back(editor.Selected()); }));
  EXPECT_EQ(kept, std::vector<int>{0});
  // With two entries, index 2 is past the end: the click is refused and entry 1 stays selected.
  EXPECT_FALSE(editor.Click(2, {}));
  EXPECT_EQ(editor.Selected(), 1);
  EXPECT_TRUE(del.isEnabled());
  EXPECT_TRUE(rename.isEnabled());
  editor.AfterChange();
  EXPECT_EQ(dirty, 1);
  EXPECT_FALSE(del.isEnabled());
  EXPECT_TRUE(rename.isEnabled());
  // Passing true keeps the selected number, here 1 although one entry is left; without it the
  // selection returns to -1.
  editor.Fill({"本店"}, true);
  EXPECT_EQ(editor.Selected(), 1);
  editor.Fill({"本店"});
  EXPECT_EQ(editor.Selected(), -1);
}

}  // namespace
