// The swap of a whole folder through its journal: what a killed run leaves
// is finished or dropped from the journal, and only what the journal proves
// the program's own is ever removed or renamed. A folder of the user's at a
// name an earlier version used ("qxvemobu.old") is left as it is.
#include "platform/FolderSwap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderRemoval.h"
#include "platform/TreeCopy.h"
#include "support/ClaimedPlaces.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using test::Tree;
using O = platform::SwapOutcome;

uint64_t AnyTestFile(std::string_view) {
  return 1 << 20;
}

// The places of a swap, built as a killed run leaves them.
class FolderSwapTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(P("usb")); }
  fs::path P(const char* relative) const { return dir_.Drive() / relative; }

  // The old set holds one file; the new set another size of it and a
  // department folder as well.
  void Make(const fs::path& folder, const char* bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / "meibo.dat") << bytes;
    if (std::string_view(bytes) == "new set") {
      fs::create_directories(folder / "本店");
      std::ofstream(folder / "本店/vem20261.dat") << "january";
    }
  }
  // The fixed places of the medium's merge, as earlier versions used them.
  platform::SwapPlaces Fixed() const { return platform::MergePlaces(P("usb/qxvemo")); }
  // The medium and the folder elsewhere emptied, and places claimed on it.
  platform::SwapPlaces Afresh() {
    fs::remove_all(P("usb"));
    fs::remove_all(P("elsewhere"));
    fs::create_directories(P("usb"));
    return Claimed();
  }
  // Places claimed for a swap into the medium's qxvemo: its claim is the
  // journal until something else is written there.
  platform::SwapPlaces Claimed() {
    const std::optional<platform::SwapPlaces> p = platform::ClaimSwap(Fixed(), "/media/usb/qxvemo");
    EXPECT_TRUE(p.has_value());
    return p.value_or(Fixed());
  }
  // The journal a swap writes of the new set in the places `p`: with their
  // names as this version writes it, without as an earlier version did.
  void JournalOfNewSet(const platform::SwapPlaces& p, bool named = true) {
    const fs::path model = P("model");
    Make(model, "new set");
    platform::StagedSet set{"/media/usb/qxvemo", {}};
    ASSERT_TRUE(platform::ListStagedSet(model, set));
    if (named) {
      set.Staging = p.Staging.filename().string();
      set.Old = p.Old.filename().string();
    }
    ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
    fs::remove_all(model);
  }
  std::string Meibo(const fs::path& folder) { return test::Bytes(folder / "meibo.dat"); }
  std::vector<std::string> Beside() { return test::NamesIn(P("usb")); }

  test::TempDataDir dir_;
};

// The journal of the places claimed at random: a claim drops what it names,
// a staged set is finished from wherever the kill left it.
TEST_F(FolderSwapTest, TheJournalDecidesWhatTheNextRunFinishesOrPutsBack) {
  enum class Journal { None, Claim, Staged };
  struct Case {
    const char* what;
    const char* target;  // its meibo.dat; nullptr: no target
    bool staging, old;
    Journal journal;
    O outcome;
    const char* after;  // the target's meibo.dat afterwards
    std::vector<std::string> beside;
  };
  const std::vector<std::string> alone = {"qxvemo"};
  const Case cases[] = {
      {"claimed, nothing made yet", "old", false, false, Journal::Claim, O::Dropped, "old", alone},
      {"claimed, staging begun", "old", true, false, Journal::Claim, O::Dropped, "old", alone},
      {"staged, nothing moved yet", "old", true, false, Journal::Staged, O::Finished, "new set",
       alone},
      {"target set aside", nullptr, true, true, Journal::Staged, O::Finished, "new set", alone},
      {"swapped, old not yet removed", "new set", false, true, Journal::Staged, O::Finished,
       "new set", alone},
      {"swapped, old removed", "new set", false, false, Journal::Staged, O::Finished, "new set",
       alone},
      {"staging lost after set aside", nullptr, false, true, Journal::Staged, O::Stuck, "old",
       alone},
      {"all three: which is which?", "new set", true, true, Journal::Staged, O::Stuck, "new set",
       {".qxvemo.merge-*", ".qxvemo.old-*", ".qxvemo.swap", "qxvemo"}},
      {"given up after set aside", nullptr, true, true, Journal::Claim, O::Dropped, "old", alone},
      // Without its journal nothing proves the places the program's.
      {"no journal", "old", true, true, Journal::None, O::Nothing, "old",
       {".qxvemo.merge-*", ".qxvemo.old-*", "qxvemo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::SwapPlaces p = Afresh();
    if (c.target) Make(p.Target, c.target);
    if (c.staging) Make(p.Staging, "new set");
    if (c.old) Make(p.Old, "old");
    if (c.journal == Journal::Staged) JournalOfNewSet(p);
    if (c.journal == Journal::None) fs::remove(p.Journal);
    std::ofstream(platform::TempFileOf(p.Journal)) << "/media/usb/qx";  // a later one, cut
    std::string note;
    std::vector<fs::path> standing;
    EXPECT_EQ(platform::FinishSwap(Fixed(), &note, &standing), c.outcome);
    EXPECT_EQ(Meibo(p.Target), c.after);
    EXPECT_EQ(note, c.journal == Journal::None ? "" : "/media/usb/qxvemo");
    EXPECT_EQ(Beside(), c.beside);
    EXPECT_TRUE(standing.empty());
  }
}

// With nothing staged left to finish with, only a real folder at the old
// set's place goes back into the target's: a link there (a medium may hold
// one) stays where it is, is named, and no target is made of it.
TEST_F(FolderSwapTest, AnOldSetThatIsALinkNeverBecomesTheTarget) {
  const platform::SwapPlaces p = Afresh();
  Make(P("elsewhere"), "old");
  fs::create_directory_symlink(P("elsewhere"), p.Old);
  JournalOfNewSet(p);
  std::vector<fs::path> standing;
  EXPECT_EQ(platform::FinishSwap(Fixed(), nullptr, &standing), O::Stuck);
  EXPECT_FALSE(fs::exists(fs::symlink_status(p.Target)));
  EXPECT_TRUE(fs::is_symlink(p.Old));
  EXPECT_EQ(standing, std::vector<fs::path>{p.Old});
  EXPECT_EQ(Meibo(P("elsewhere")), "old");
}

// A staging found beside a backup or the data folder may have been put
// there by anyone: one its journal does not prove whole is dropped without
// being followed (a link goes itself), and the target stays or comes back.
TEST_F(FolderSwapTest, AStagingThatIsNotProvenWholeAndOursIsDroppedAndTheTargetStays) {
  struct Case {
    const char* what;
    std::function<void(const platform::SwapPlaces&)> make;
  };
  auto newSetJournal = [this](const platform::SwapPlaces& p) { JournalOfNewSet(p); };
  const Case cases[] = {
      {"the staging a link to a set elsewhere that the journal lists",
       [&](const platform::SwapPlaces& p) {
         Make(P("elsewhere"), "new set");
         fs::create_directory_symlink(P("elsewhere"), p.Staging);
         newSetJournal(p);
       }},
      {"the staging a plain file",
       [&](const platform::SwapPlaces& p) {
         std::ofstream(p.Staging) << "a file";
         newSetJournal(p);
       }},
      {"a partial staging",
       [&](const platform::SwapPlaces& p) {
         Make(p.Staging, "new set");
         fs::remove(p.Staging / "本店/vem20261.dat");
         newSetJournal(p);
       }},
      {"a staging holding more than listed",
       [&](const platform::SwapPlaces& p) {
         Make(p.Staging, "new set");
         newSetJournal(p);
         std::ofstream(p.Staging / "本店/meibo.dat") << "junk";
       }},
      {"a listed file of another size",
       [&](const platform::SwapPlaces& p) {
         Make(p.Staging, "new set");
         newSetJournal(p);
         std::ofstream(p.Staging / "meibo.dat") << "junk";
       }},
      {"a listed file that is a link",
       [&](const platform::SwapPlaces& p) {
         Make(p.Staging, "new set");
         newSetJournal(p);
         dir_.WriteBytes("elsewhere/secret.dat", "january");
         fs::remove(p.Staging / "本店/vem20261.dat");
         fs::create_symlink(P("elsewhere/secret.dat"), p.Staging / "本店/vem20261.dat");
       }},
      {"a listed folder that is a link",
       [&](const platform::SwapPlaces& p) {
         Make(p.Staging, "new set");
         newSetJournal(p);
         fs::rename(p.Staging / "本店", P("elsewhere"));
         fs::create_directory_symlink(P("elsewhere"), p.Staging / "本店");
       }},
      {"a whole staging and its claim, which lists nothing",
       [&](const platform::SwapPlaces& p) { Make(p.Staging, "new set"); }},
  };
  for (const Case& c : cases) {
    for (const bool hasTarget : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (hasTarget ? "" : ", the target set aside"));
      const platform::SwapPlaces p = Afresh();
      if (hasTarget)
        Make(p.Target, "old");
      else
        Make(p.Old, "old");  // set aside before the kill
      c.make(p);
      const auto elsewhere = Tree(P("elsewhere"));
      EXPECT_EQ(platform::FinishSwap(Fixed()), O::Dropped);
      EXPECT_EQ(Tree(p.Target), (std::map<std::string, std::string>{{"meibo.dat", "old"}}));
      EXPECT_FALSE(fs::is_symlink(p.Target));
      EXPECT_EQ(Beside(), std::vector<std::string>{"qxvemo"});
      EXPECT_EQ(Tree(P("elsewhere")), elsewhere);
    }
  }
}

// A journal found there that is no journal of this program (on a medium it
// comes from elsewhere) is removed, and nothing it names or fails to name
// is touched: the places stay as they are, the target too.
TEST_F(FolderSwapTest, WhatNoJournalOfTheProgramNamesIsLeftAsItIs) {
  struct Case {
    const char* what;
    std::function<void(const platform::SwapPlaces&)> make;
  };
  auto naming = [this](const platform::SwapPlaces& p, std::string staging, std::string old) {
    platform::StagedSet set{"x", {{"meibo.dat", false, 3}}};
    set.Staging = std::move(staging);
    set.Old = std::move(old);
    ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
  };
  const Case cases[] = {
      {"any bytes in the journal", [](const platform::SwapPlaces& p) {
         std::ofstream(p.Journal) << "/media/usb/qxvemo";
       }},
      {"the journal a pipe",
       [](const platform::SwapPlaces& p) {
         fs::remove(p.Journal);
         ASSERT_EQ(::mkfifo(p.Journal.c_str(), 0644), 0);
       }},
      {"the journal a link to a journal of the places",
       [&](const platform::SwapPlaces& p) {
         fs::create_directories(P("elsewhere"));
         fs::rename(p.Journal, P("elsewhere/journal"));
         fs::create_symlink(P("elsewhere/journal"), p.Journal);
       }},
      {"the journal cut short",
       [&](const platform::SwapPlaces& p) {
         JournalOfNewSet(p);
         fs::resize_file(p.Journal, fs::file_size(p.Journal) - 1);
       }},
      {"a path outside the set",
       [&](const platform::SwapPlaces& p) {
         platform::StagedSet set{"x", {{"../qxvemo/meibo.dat", false, 3}}};
         set.Staging = p.Staging.filename().string();
         set.Old = p.Old.filename().string();
         ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
       }},
      {"the target named as the old set",
       [&](const platform::SwapPlaces& p) { naming(p, p.Staging.filename(), "qxvemo"); }},
      {"a fixed place named as the staging",
       [&](const platform::SwapPlaces& p) { naming(p, ".qxvemo.merge", p.Old.filename()); }},
      {"a place of another swap named",
       [&](const platform::SwapPlaces& p) {
         naming(p, p.Staging.filename(), "qxvemobu.old" + p.Old.filename().string().substr(11));
       }},
  };
  for (const Case& c : cases) {
    for (const bool hasTarget : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (hasTarget ? "" : ", the target set aside"));
      const platform::SwapPlaces p = Afresh();
      if (hasTarget) Make(p.Target, "old");
      Make(p.Old, "old");
      Make(p.Staging, "new set");
      c.make(p);
      const auto places = [&] { return std::vector{Tree(p.Target), Tree(p.Staging), Tree(p.Old)}; };
      const auto before = places();
      const auto elsewhere = Tree(P("elsewhere"));
      std::string note = "untouched";
      EXPECT_EQ(platform::FinishSwap(Fixed(), &note), O::Dropped);
      EXPECT_EQ(note, "untouched");
      EXPECT_EQ(places(), before);
      EXPECT_EQ(Tree(P("elsewhere")), elsewhere);
      EXPECT_FALSE(fs::exists(fs::symlink_status(p.Journal)));
    }
  }
}

// An earlier version's journal names the fixed places, which prove nothing:
// a staging there that it proves whole is still put in place and an old set
// put back where the target is missing, but neither is removed. What stays
// is named, and the journal with it until it is gone.
TEST_F(FolderSwapTest, AnEarlierVersionsJournalIsFinishedAsFarAsItProves) {
  struct Case {
    const char* what;
    const char* target;
    const char* staging;  // its meibo.dat: "new set", "junk" or none
    bool old;
    O outcome;
    const char* after;
    std::vector<std::string> standing;
  };
  const Case cases[] = {
      {"staged, nothing moved yet", "old", "new set", false, O::Finished, "new set", {}},
      {"target set aside", nullptr, "new set", true, O::Finished, "new set", {".qxvemo.old"}},
      {"swapped, old not yet removed", "new set", nullptr, true, O::Finished, "new set",
       {".qxvemo.old"}},
      {"a staging it does not prove", "old", "junk", false, O::Dropped, "old", {".qxvemo.merge"}},
      {"staging lost after set aside", nullptr, nullptr, true, O::Stuck, "old", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(P("usb"));
    fs::create_directories(P("usb"));
    const platform::SwapPlaces p = Fixed();
    if (c.target) Make(p.Target, c.target);
    if (c.staging) Make(p.Staging, c.staging);
    if (c.old) Make(p.Old, "old");
    JournalOfNewSet(p, false);
    std::string note;
    std::vector<fs::path> standing;
    EXPECT_EQ(platform::FinishSwap(p, &note, &standing), c.outcome);
    EXPECT_EQ(note, "/media/usb/qxvemo");
    EXPECT_EQ(Meibo(p.Target), c.after);
    std::vector<std::string> named;
    for (const fs::path& s : standing) named.push_back(s.filename().string());
    EXPECT_EQ(named, c.standing);
    if (!c.standing.empty()) {
      EXPECT_TRUE(fs::exists(p.Journal));
      EXPECT_EQ(Meibo(p.Old.parent_path() / c.standing[0]), c.old ? "old" : "junk");
      // Named again at the next run, and gone with the journal once removed.
      standing.clear();
      platform::FinishSwap(p, nullptr, &standing);
      EXPECT_EQ(standing.size(), 1u);
      fs::remove_all(p.Old.parent_path() / c.standing[0]);
      standing.clear();
      platform::FinishSwap(p, nullptr, &standing);
      EXPECT_TRUE(standing.empty());
    }
    EXPECT_EQ(Beside(), std::vector<std::string>{"qxvemo"});
  }
}

// Folders of the user's at the fixed places (a copy of an old automatic
// backup kept as qxvemobu.old, the backup itself moved there with mv): no
// copy and no start touches them, and none is blocked by them.
TEST_F(FolderSwapTest, FoldersAtTheFixedPlacesAreNeverTouched) {
  dir_.WriteBytes("qxvemo/rozive.dat", "data");
  dir_.WriteBytes("qxvemo/本店/meibo.dat", "staff");
  const std::map<std::string, std::string> data = Tree(P("qxvemo"));
  for (const bool targetMoved : {false, true}) {
    SCOPED_TRACE(targetMoved ? "the backup moved to qxvemobu.old" : "a copy of it kept");
    fs::remove_all(P("qxvemobu"));
    fs::remove_all(P("qxvemobu.old"));
    fs::remove_all(P("qxvemobu.new"));
    fs::remove_all(P("usb"));
    dir_.WriteBytes("qxvemobu.old/rozive.dat", "the user's copy");
    dir_.WriteBytes("qxvemobu.new/memo.txt", "the user's notes");
    dir_.WriteBytes("usb/.qxvemo.old/rozive.dat", "the user's older backup");
    dir_.WriteBytes("usb/.qxvemo.merge/memo.txt", "the user's notes");
    if (!targetMoved) dir_.WriteBytes("qxvemobu/rozive.dat", "last backup");
    const auto users = [&] {
      return std::vector{Tree(P("qxvemobu.old")), Tree(P("qxvemobu.new")),
                         Tree(P("usb/.qxvemo.old")), Tree(P("usb/.qxvemo.merge"))};
    };
    const auto before = users();
    std::vector<fs::path> standing;
    EXPECT_EQ(platform::FinishSwap(platform::RefreshPlaces(P("qxvemobu")), nullptr, &standing),
              O::Nothing);
    EXPECT_EQ(platform::FinishSwap(platform::MergePlaces(P("usb/qxvemo")), nullptr, &standing),
              O::Nothing);
    EXPECT_TRUE(standing.empty());
    EXPECT_EQ(fs::exists(P("qxvemobu")), !targetMoved);
    ASSERT_TRUE(platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), {AnyTestFile, {}}));
    ASSERT_TRUE(platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), {AnyTestFile, {}}));
    EXPECT_EQ(users(), before);
    EXPECT_EQ(Tree(P("qxvemobu")), data);
    EXPECT_EQ(Tree(P("usb/qxvemo")), data);
    EXPECT_EQ(test::NamesIn(dir_.Drive()),
              (std::vector<std::string>{"program", "qxvemo", "qxvemobu", "qxvemobu.new",
                                        "qxvemobu.old", "settings", "usb"}));
    EXPECT_EQ(Beside(), (std::vector<std::string>{".qxvemo.merge", ".qxvemo.old", "qxvemo"}));
  }
}

// Killed at every step of the automatic backup and then swept as the next
// start does: the backup is the old one or the new one, nothing of the swap
// is left beside it, and the user's folder at the old set's fixed name is
// never touched.
TEST_F(FolderSwapTest, AnAutomaticBackupKilledAtAnyStepLeavesTheUsersFolderAlone) {
  dir_.WriteBytes("qxvemo/rozive.dat", "new table");
  dir_.WriteBytes("qxvemo/本店/meibo.dat", "new staff");
  const std::map<std::string, std::string> oldSet = {{"rozive.dat", "old table"}};
  const std::map<std::string, std::string> users = {{"rozive.dat", "the user's copy"}};
  int olds = 0, news = 0;
  const int steps = test::KillAtSteps(
      1,
      [&] {
        fs::remove_all(P("qxvemobu"));
        fs::remove_all(P("qxvemobu.old"));
        dir_.WriteBytes("qxvemobu/rozive.dat", "old table");
        dir_.WriteBytes("qxvemobu.old/rozive.dat", "the user's copy");
      },
      [&] { platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), {AnyTestFile, {}}); },
      [&](int n) {
        std::vector<fs::path> standing;
        platform::FinishSwap(platform::RefreshPlaces(P("qxvemobu")), nullptr, &standing);
        EXPECT_TRUE(standing.empty()) << "killed at step " << n;
        const auto tree = Tree(P("qxvemobu"));
        EXPECT_TRUE(tree == oldSet || tree == Tree(P("qxvemo"))) << "killed at step " << n;
        (tree == oldSet ? olds : news) += 1;
        EXPECT_EQ(Tree(P("qxvemobu.old")), users) << "killed at step " << n;
        EXPECT_EQ(test::NamesIn(dir_.Drive()),
                  (std::vector<std::string>{"program", "qxvemo", "qxvemobu", "qxvemobu.old",
                                            "settings", "usb"}))
            << "killed at step " << n;
      });
  EXPECT_GT(steps, 5);
  EXPECT_GT(olds, 1);
  EXPECT_GT(news, 1);
}

// An old set that cannot be removed whole (a disk mounted inside it, stood
// for by the removal's seam) keeps the journal that proves it the
// program's: it is named, keeps the next swap from being claimed, and goes
// once it can.
TEST_F(FolderSwapTest, AnOldSetThatCannotBeRemovedKeepsItsJournalUntilItGoes) {
  dir_.WriteBytes("qxvemo/rozive.dat", "new table");
  dir_.WriteBytes("qxvemobu/disk/photo.jpg", "a photo");
  platform::TreatAsOtherDeviceForTests(P("qxvemobu/disk"));
  const platform::SwapPlaces p = platform::RefreshPlaces(P("qxvemobu"));
  const platform::TreeCopyResult copied =
      platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), {AnyTestFile, {}});
  ASSERT_TRUE(copied);
  const fs::path old = test::ClaimedPlace(p.Old);
  EXPECT_EQ(copied.NotRemoved, old);
  EXPECT_TRUE(fs::exists(p.Journal));
  std::vector<fs::path> standing;
  EXPECT_EQ(platform::FinishSwap(p, nullptr, &standing), O::Finished);
  EXPECT_EQ(standing, std::vector<fs::path>{old});
  const platform::TreeCopyResult blocked =
      platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), {AnyTestFile, {}});
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.NotRemoved, old);
  EXPECT_EQ(test::Bytes(old / "disk/photo.jpg"), "a photo");

  platform::TreatAsOtherDeviceForTests({});  // the disk is taken out
  ASSERT_TRUE(platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), {AnyTestFile, {}}));
  EXPECT_EQ(test::NamesIn(dir_.Drive()),
            (std::vector<std::string>{"program", "qxvemo", "qxvemobu", "settings", "usb"}));
}

TEST_F(FolderSwapTest, TheAutomaticBackupsPlacesAreThoseOfEarlierVersions) {
  const platform::SwapPlaces p = platform::RefreshPlaces(P("qxvemobu"));
  EXPECT_EQ(p.Staging, P("qxvemobu.new"));
  EXPECT_EQ(p.Old, P("qxvemobu.old"));
  const platform::SwapPlaces q = platform::MergePlaces(P("qxvemo"));
  EXPECT_EQ(q.Staging, P(".qxvemo.merge"));
  // A claim's places are named after them, at random, each claim its own.
  const std::optional<platform::SwapPlaces> a = platform::ClaimSwap(p, "");
  ASSERT_TRUE(a);
  EXPECT_EQ(test::WithoutRandomPart(a->Staging.filename()), "qxvemobu.new-*");
  EXPECT_EQ(test::WithoutRandomPart(a->Old.filename()), "qxvemobu.old-*");
  EXPECT_EQ(a->Journal, p.Journal);
  const std::optional<platform::SwapPlaces> b = platform::ClaimSwap(p, "");
  ASSERT_TRUE(b);
  EXPECT_NE(a->Staging, b->Staging);
}

// A pipe at a journal's name (the start reads the recovery's journal for the
// backup it names) never holds the start: it is no journal, tells nothing,
// and the target stays as it is.
TEST_F(FolderSwapTest, APipeForAJournalIsReadWithoutWaiting) {
  const platform::SwapPlaces p = Fixed();
  Make(p.Target, "own");
  ASSERT_EQ(::mkfifo(p.Journal.c_str(), 0644), 0);
  std::string note = "kept?";
  EXPECT_EQ(platform::FinishSwap(p, &note), O::Dropped);
  EXPECT_EQ(note, "kept?");
  EXPECT_EQ(Meibo(p.Target), "own");
}

// The journal is the program's own file of its own name: on a disk that
// tells case apart, a file beside the target whose name differs from it in
// letter case only is another's, and stays as it was.
TEST_F(FolderSwapTest, AJournalIsWrittenAtItsOwnNameNeverOverACaseVariantOfIt) {
  Make(P("from"), "new set");
  for (bool refresh : {true, false}) {
    fs::remove_all(P("usb"));
    fs::create_directories(P("usb"));
    const fs::path target = P("usb/qxvemobu");
    const platform::SwapPlaces p =
        refresh ? platform::RefreshPlaces(target) : platform::MergePlaces(target);
    std::string name = p.Journal.filename().string();
    std::transform(name.end() - 4, name.end(), name.end() - 4, ::toupper);  // "qxvemobu.SWAP"
    std::ofstream(P("usb") / name) << "the user's";
    const platform::TreeCopyResult copied =
        refresh ? platform::RefreshCopyTree(P("from"), target, {AnyTestFile, {}})
                : platform::MergeCopyTree(P("from"), target, {AnyTestFile, {}});
    EXPECT_TRUE(copied.Copied) << name;
    EXPECT_EQ(Meibo(target), "new set") << name;
    EXPECT_EQ(test::Bytes(P("usb") / name), "the user's");
    std::vector<std::string> beside = {"qxvemobu", name};
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(Beside(), beside);
  }
}

}  // namespace
