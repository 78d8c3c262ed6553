// Folder operations of the data store: backup copies, department folders,
// names found regardless of letter case, files replaced atomically.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DiskProbe.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"
#include "platform/TreeCopy.h"
#include "support/DiskKinds.h"
#include "support/FatImage.h"
#include "support/FolderFiles.h"
#include "support/KillPoints.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

// The bound of every file these tests read or copy: none comes near it.
constexpr uint64_t kTestFileBound = 1 << 20;
uint64_t AnyTestFile(std::string_view) {
  return kTestFileBound;
}
// What these tests' copies take for a write's leftover: every name of a
// writer's temporary file (the program's copies are told which are its own).
bool AnyTemporaryName(const fs::path& rel) {
  return platform::WrittenFileOfTemp(rel.filename().string()).has_value();
}
const platform::TreeCopyLimits kAnyTestFile{AnyTestFile, {}, AnyTemporaryName};

class FileSystemTest : public ::testing::Test {
 protected:
  fs::path P(const char* relative) const { return dir_.Drive() / relative; }
  test::TempDataDir dir_;
};

TEST_F(FileSystemTest, CreateFolderMakesTheWholePathAndAcceptsAnExistingOne) {
  EXPECT_TRUE(platform::CreateFolder(P("a/b/c")));
  EXPECT_TRUE(platform::FolderExists(P("a/b/c")));
  EXPECT_TRUE(platform::CreateFolder(P("a/b/c")));
  dir_.WriteBytes("file", "x");
  EXPECT_FALSE(platform::CreateFolder(P("file")));  // a file is in the way
  EXPECT_FALSE(platform::FolderExists(P("file")));
}

TEST_F(FileSystemTest, RenameFolderRefusesAnExistingTarget) {
  dir_.WriteBytes("old/meibo.dat", "1");
  dir_.WriteBytes("taken/keep.dat", "2");
  EXPECT_FALSE(platform::RenameFolder(P("old"), P("taken")));
  EXPECT_EQ(dir_.ReadBytes("taken/keep.dat"), "2");
  EXPECT_TRUE(fs::exists(P("old/meibo.dat")));
  EXPECT_TRUE(platform::RenameFolder(P("old"), P("新店")));
  EXPECT_EQ(dir_.ReadBytes("新店/meibo.dat"), "1");
  EXPECT_FALSE(fs::exists(P("old")));
  EXPECT_FALSE(platform::RenameFolder(P("missing"), P("other")));
}

TEST_F(FileSystemTest, ARefreshReplacesTheTargetWholeAndRemoveTreeDeletesIt) {
  dir_.WriteBytes("qxvemo/rozive.dat", "new");
  dir_.WriteBytes("qxvemo/店A/vem20076.dat", "month");
  dir_.WriteBytes("qxvemobu/rozive.dat", "old");
  dir_.WriteBytes("qxvemobu/gone.dat", "not in the data folder");
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  fs::create_symlink(P("elsewhere/secret.dat"), P("qxvemo/店A/jpt.dat"));
  ASSERT_TRUE(platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), kAnyTestFile));
  EXPECT_EQ(dir_.ReadBytes("qxvemobu/rozive.dat"), "new");
  EXPECT_EQ(dir_.ReadBytes("qxvemobu/店A/vem20076.dat"), "month");
  EXPECT_FALSE(fs::exists(P("qxvemobu/gone.dat")));
  // A link of the data folder is neither copied nor followed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("qxvemobu/店A/jpt.dat"))));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/rozive.dat"), "new");  // the source stays
  for (const auto& e : fs::directory_iterator(dir_.Drive()))
    EXPECT_FALSE(e.path().filename().string().starts_with("qxvemobu.")) << e.path();
  EXPECT_FALSE(platform::RefreshCopyTree(P("nothing"), P("x"), kAnyTestFile));

  EXPECT_TRUE(platform::RemoveFolderTree(P("qxvemobu")));
  EXPECT_FALSE(fs::exists(P("qxvemobu")));
  EXPECT_TRUE(platform::RemoveFolderTree(P("qxvemobu")));  // already gone is fine
}

TEST_F(FileSystemTest, NamesAreFoundRegardlessOfLetterCase) {
  dir_.WriteBytes("qxvemo/KKJIKAN.DAT", "break");
  const fs::path asked = P("qxvemo/kkjikan.dat");
  EXPECT_TRUE(platform::FileExists(asked));
  EXPECT_EQ(platform::ResolveCaseInsensitive(asked).filename(), "KKJIKAN.DAT");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(asked, bytes, kTestFileBound));
  EXPECT_EQ(bytes, "break");
  // Writing replaces the existing file instead of making a second one.
  ASSERT_TRUE(platform::WriteFileAtomically(P("qxvemo/kkJikan.dat"), "new"));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/KKJIKAN.DAT"), "new");
  int files = 0;
  for (const auto& e : fs::directory_iterator(P("qxvemo"))) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left beside it
  EXPECT_FALSE(platform::FileExists(P("qxvemo/other.dat")));
  EXPECT_EQ(platform::ResolveCaseInsensitive(P("qxvemo/other.dat")), P("qxvemo/other.dat"));
}

// Two folders of the target apart by letter case only are two departments:
// a merge whose source holds one of them keeps the other whole beside it.
TEST_F(FileSystemTest, AMergeKeepsTwoTargetFoldersApartByCaseOnlyApart) {
  dir_.WriteBytes("usb/qxvemo/Shop/meibo.dat", "Shop's backup");
  dir_.WriteBytes("qxvemo/Shop/meibo.dat", "Shop's own");
  dir_.WriteBytes("qxvemo/SHOP/meibo.dat", "SHOP's own");
  dir_.WriteBytes("qxvemo/SHOP/vem20261.dat", "SHOP's month");
  ASSERT_TRUE(platform::MergeCopyTree(P("usb/qxvemo"), P("qxvemo"), kAnyTestFile));
  EXPECT_EQ(test::Tree(P("qxvemo")), (std::map<std::string, std::string>{
                                         {"Shop/meibo.dat", "Shop's backup"},
                                         {"SHOP/meibo.dat", "SHOP's own"},
                                         {"SHOP/vem20261.dat", "SHOP's month"}}));
}

// A file in pieces is the pieces one after the other, also past the number
// of pieces one system call takes, and with empty ones among them.
TEST_F(FileSystemTest, AFileInPiecesHoldsThePiecesInOrder) {
  dir_.WriteBytes("qxvemo/vem20245.dat", "old");
  std::string joined;
  for (size_t count : {0, 1, 3, 1023, 1024, 1025, 6007}) {
    std::vector<std::string> texts;
    joined.clear();
    for (size_t i = 0; i < count; ++i) {
      texts.push_back(i % 7 == 3 ? "" : std::to_string(i) + "\r\n");
      joined += texts.back();
    }
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    ASSERT_TRUE(platform::WriteFileAtomically(P("qxvemo/vem20245.dat"), pieces)) << count;
    EXPECT_TRUE(dir_.ReadBytes("qxvemo/vem20245.dat") == joined) << count;
  }
  platform::FailNthWriteForTests(1);
  const std::string_view pieces[] = {"a", "b"};
  EXPECT_FALSE(platform::WriteFileAtomically(P("qxvemo/vem20245.dat"), pieces));
  platform::FailNthWriteForTests(0);
  EXPECT_TRUE(dir_.ReadBytes("qxvemo/vem20245.dat") == joined);
}

TEST_F(FileSystemTest, AFailedWriteReportsFailureAndLeavesNoTemporaryFile) {
  dir_.WriteBytes("qxvemo/meibo.dat/inner.dat", "a folder where the file should be");
  EXPECT_FALSE(platform::WriteFileAtomically(P("qxvemo/meibo.dat"), "new"));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/meibo.dat/inner.dat"), "a folder where the file should be");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(P("qxvemo"))) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(platform::WriteFileAtomically(P("no-such-folder/x.dat"), "x"));
}

TEST_F(FileSystemTest, LeftoversOfKilledWritesAreReusedNeverCopiedAndNoOtherFileIsTouched) {
  // A write killed before its rename leaves its temporary file (the fixed
  // name, or a numbered one of an earlier version).
  dir_.WriteBytes("qxvemo/店A/.meibo.dat.tmp", "half");
  dir_.WriteBytes("qxvemo/店A/.vem20076.dat.tmp", "half");
  dir_.WriteBytes("qxvemo/店A/.meibo.dat.tmp481516", "half");
  dir_.WriteBytes("qxvemo/店A/meibo.dat", "old");
  dir_.WriteBytes("qxvemo/店A/.hidden.dat", "not ours");
  dir_.WriteBytes("qxvemo/店A/.draft.tmp", "the user's");
  // What the copy is told is a leftover is the only thing it skips.
  platform::TreeCopyLimits limits{AnyTestFile, {}};
  limits.IsLeftover = [](const fs::path& rel) {
    return rel.filename() != ".draft.tmp" &&
           platform::WrittenFileOfTemp(rel.filename().string()).has_value();
  };
  ASSERT_TRUE(platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), limits));
  EXPECT_EQ(dir_.ReadBytes("qxvemobu/店A/meibo.dat"), "old");
  EXPECT_FALSE(fs::exists(P("qxvemobu/店A/.vem20076.dat.tmp")));
  EXPECT_FALSE(fs::exists(P("qxvemobu/店A/.meibo.dat.tmp481516")));
  EXPECT_EQ(dir_.ReadBytes("qxvemobu/店A/.hidden.dat"), "not ours");
  EXPECT_EQ(dir_.ReadBytes("qxvemobu/店A/.draft.tmp"), "the user's");

  // The next write of a file reuses its one temporary name; the folder may
  // be one the user chose (a backup place, an exchange disk), so no other
  // file of it goes, whatever its name: the start sweeps the data folder.
  EXPECT_EQ(platform::TempFileOf(P("qxvemo/店A/meibo.dat")), P("qxvemo/店A/.meibo.dat.tmp"));
  ASSERT_TRUE(platform::WriteFileAtomically(P("qxvemo/店A/meibo.dat"), "new"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(P("qxvemo/店A")))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".draft.tmp", ".hidden.dat", ".meibo.dat.tmp481516",
                                            ".vem20076.dat.tmp", "meibo.dat"}));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/店A/meibo.dat"), "new");

  for (const auto& [name, of] : std::map<std::string, std::string>{
           {".a.tmp", "a"}, {".meibo.dat.tmp0", "meibo.dat"}, {".kyday.dat.tmp", "kyday.dat"}})
    EXPECT_EQ(platform::WrittenFileOfTemp(name), of) << name;
  for (const char* name : {"a.tmp", ".tmp", ".a.tmpx", ".a.tmp1a", "meibo.dat"})
    EXPECT_FALSE(platform::WrittenFileOfTemp(name)) << name;
}

TEST_F(FileSystemTest, APathWithoutFolderOrNameWritesNothing) {
  for (const fs::path& p : {fs::path(), fs::path("meibo.dat"), P("qxvemo") / ""})
    EXPECT_FALSE(platform::WriteFileAtomically(p, "x")) << p;
  EXPECT_FALSE(fs::exists(fs::current_path() / "meibo.dat"));
  EXPECT_FALSE(fs::exists(fs::current_path() / ".meibo.dat.tmp"));
}

using test::Tree;

// Every merge runs on both kinds of disk.
class MergeCopyTest : public FileSystemTest,
                      public ::testing::WithParamInterface<test::DiskKind> {
 protected:
  test::DiskKindSeam seam_{GetParam()};

  void TearDown() override { platform::FailNthWriteForTests(0); }
  void WriteSource() {
    dir_.WriteBytes("qxvemo/rozive.dat", "depts new");
    dir_.WriteBytes("qxvemo/本店/vem20261.dat", "january new");
    dir_.WriteBytes("qxvemo/本店/meibo.dat", "staff new");
    dir_.WriteBytes("qxvemo/本店/.meibo.dat.tmp123", "a writer's leftover");
    fs::create_directories(P("qxvemo/vemo/csv"));
  }
  void WriteOldBackup() {
    dir_.WriteBytes("usb/qxvemo/ROZIVE.DAT", "depts old");
    dir_.WriteBytes("usb/qxvemo/本店/vem20261.dat", "january old");
    dir_.WriteBytes("usb/qxvemo/本店/vem20251.dat", "only in the backup");
  }
};

TEST_P(MergeCopyTest, SourceFilesReplaceTheirNamesakesAndTargetOnlyFilesStay) {
  WriteSource();
  WriteOldBackup();
  ASSERT_TRUE(platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile));
  const std::map<std::string, std::string> expected = {
      {"ROZIVE.DAT", "depts new"},  // replaced whatever the letter case
      {"本店/vem20261.dat", "january new"},
      {"本店/meibo.dat", "staff new"},
      {"本店/vem20251.dat", "only in the backup"},
  };
  EXPECT_EQ(Tree(P("usb/qxvemo")), expected);
  EXPECT_TRUE(fs::is_directory(P("usb/qxvemo/vemo/csv")));
  // No staging folder is left beside the target.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(P("usb"))) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);
}

// Each kind of disk says whether it tells case apart, asked by an entry it
// holds or, when it holds none, by a probe that it leaves no trace of.
TEST_P(MergeCopyTest, TheDiskSaysWhetherItTellsCaseApart) {
  const bool apart = GetParam() == test::DiskKind::Posix;
  fs::create_directories(P("empty"));
  EXPECT_EQ(platform::TellsCaseApart(P("empty")), apart);
  EXPECT_TRUE(fs::is_empty(P("empty")));
  dir_.WriteBytes("usb/qxvemo/Shop/meibo.dat", "x");
  EXPECT_EQ(platform::TellsCaseApart(P("usb")), apart);
  EXPECT_EQ(platform::TellsCaseApart(P("usb/qxvemo")), apart);
  // Found apart from case on the FAT disk, folders on the way included.
  EXPECT_EQ(platform::FolderExists(P("USB/QXVEMO/SHOP")), !apart);
  EXPECT_EQ(platform::EntryAt(P("usb/QXVEMO/shop/MEIBO.DAT")).Kind,
            apart ? platform::EntryKind::None : platform::EntryKind::File);
  ASSERT_TRUE(platform::CreateFolder(P("usb/qxvemo/SHOP/sub")));
  EXPECT_EQ(fs::is_directory(P("usb/qxvemo/Shop/sub")), !apart);
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(P("usb/qxvemo"), entries));
  EXPECT_EQ(entries.size(), apart ? 2u : 1u);
}

TEST_P(MergeCopyTest, AMissingTargetIsCreatedAndAMissingSourceFails) {
  WriteSource();
  ASSERT_TRUE(
      platform::MergeCopyTree(P("qxvemo"), P("new/place/qxvemo"), kAnyTestFile));
  EXPECT_EQ(Tree(P("new/place/qxvemo")).size(), 3u);
  EXPECT_FALSE(platform::MergeCopyTree(P("nothing"), P("usb/qxvemo"), kAnyTestFile));
  EXPECT_FALSE(fs::exists(P("usb")));
}

TEST_P(MergeCopyTest, AFailedWriteLeavesEveryTargetFileAsItWas) {
  WriteSource();
  for (int n = 1; n <= 3; ++n) {
    WriteOldBackup();
    const auto before = Tree(P("usb/qxvemo"));
    platform::FailNthWriteForTests(n);
    EXPECT_FALSE(platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile))
        << n;
    EXPECT_EQ(Tree(P("usb/qxvemo")), before) << n;
    int entries = 0;
    for (const auto& e : fs::directory_iterator(P("usb"))) entries += !e.path().empty();
    EXPECT_EQ(entries, 1) << "staging left after failing write " << n;
  }
}

// A file only the target holds goes with its old set unless it is staged:
// where the disk refuses to make its name again, the merge does not go
// ahead rather than lose it, at whichever write the refusal comes.
TEST_P(MergeCopyTest, AFileOnlyTheTargetHoldsIsNeverLostToANameTheDiskRefuses) {
  WriteSource();
  for (int n = 1; n <= 8; ++n) {
    WriteOldBackup();
    platform::FailNthWriteForTests(n, EINVAL);
    const platform::TreeCopyResult copied =
        platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile);
    platform::FailNthWriteForTests(0);
    EXPECT_EQ(dir_.ReadBytes("usb/qxvemo/本店/vem20251.dat"), "only in the backup")
        << "refused write " << n << (copied.Copied ? ", copied" : ", not copied");
  }
}

TEST_P(MergeCopyTest, CopyFileAtomicallyReplacesWholeOrNotAtAll) {
  dir_.WriteBytes("from/meibo.dat", "new staff");
  dir_.WriteBytes("to/MEIBO.DAT", "old staff");
  platform::FailNthWriteForTests(1);
  EXPECT_FALSE(
      platform::CopyFileAtomically(P("from/meibo.dat"), P("to/meibo.dat"), kTestFileBound));
  EXPECT_EQ(Tree(P("to")), (std::map<std::string, std::string>{{"MEIBO.DAT", "old staff"}}));
  EXPECT_TRUE(platform::CopyFileAtomically(P("from/meibo.dat"), P("to/meibo.dat"), kTestFileBound));
  EXPECT_EQ(Tree(P("to")), (std::map<std::string, std::string>{{"MEIBO.DAT", "new staff"}}));
  EXPECT_FALSE(platform::CopyFileAtomically(P("from/none.dat"), P("to/none.dat"), kTestFileBound));
  EXPECT_FALSE(fs::exists(P("to/none.dat")));
}

// ------------------------------------------------ folders from elsewhere

// What a copy left out, each as "path why", in name order.
std::vector<std::string> Sorted(const std::vector<platform::LeftOutEntry>& left) {
  std::vector<std::string> names;
  for (const platform::LeftOutEntry& e : left) {
    const char* why[] = {"not a file", "other kind", "too large",     "unreadable", "damaged",
                         "not kept",   "case twin",  "name not held", "changed",  "unlisted"};
    names.push_back(e.Path.string() + " " + why[static_cast<int>(e.Reason)]);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(MergeCopyTest, LinksPipesAndOversizedFilesOfTheSourceAreSkippedAndNamed) {
  WriteSource();
  WriteOldBackup();
  dir_.WriteBytes("usb/qxvemo/本店/kkd20261.dat", "old pay");
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  fs::create_symlink(P("elsewhere/secret.dat"), P("qxvemo/本店/jpt.dat"));
  fs::create_directory_symlink(P("elsewhere"), P("qxvemo/linked"));
  ASSERT_EQ(::mkfifo(P("qxvemo/pipe").c_str(), 0644), 0);
  dir_.WriteBytes("qxvemo/本店/kkd20261.dat", "");
  fs::resize_file(P("qxvemo/本店/kkd20261.dat"), 2ull << 30);  // sparse
  const platform::TreeCopyLimits limits{
      [](std::string_view name) { return name == "kkd20261.dat" ? 1024 * 1024 : kTestFileBound; },
      {},
      AnyTemporaryName};
  const platform::TreeCopyResult copied =
      platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), limits);
  ASSERT_TRUE(copied);
  EXPECT_EQ(Sorted(copied.LeftOut),
            (std::vector<std::string>{"linked not a file", "pipe not a file",
                                      "本店/jpt.dat not a file", "本店/kkd20261.dat too large"}));
  const std::map<std::string, std::string> expected = {
      {"ROZIVE.DAT", "depts new"},
      {"本店/vem20261.dat", "january new"},
      {"本店/meibo.dat", "staff new"},
      {"本店/vem20251.dat", "only in the backup"},
      {"本店/kkd20261.dat", "old pay"},
  };
  EXPECT_EQ(Tree(P("usb/qxvemo")), expected);
  EXPECT_EQ(Tree(P("elsewhere")), (std::map<std::string, std::string>{{"secret.dat", "outside"}}));
}

// A source entry of another kind than its namesake in the target (a folder
// where the target keeps a file, a file where it keeps a folder) takes
// nothing away: it is named, and the target's entry stays whole.
TEST_P(MergeCopyTest, AnEntryOfAnotherKindIsNamedAndTheTargetsStays) {
  WriteOldBackup();
  dir_.WriteBytes("usb/qxvemo/ttid.dat", "counters");
  dir_.WriteBytes("usb/qxvemo/本店/sub/kept.dat", "kept");
  dir_.WriteBytes("qxvemo/ttid.dat/inside.dat", "a folder named as the counters");
  dir_.WriteBytes("qxvemo/本店/sub", "a file named as a folder");
  dir_.WriteBytes("qxvemo/本店/vem20261.dat", "january new");
  const platform::TreeCopyResult copied =
      platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile);
  ASSERT_TRUE(copied);
  EXPECT_EQ(Sorted(copied.LeftOut),
            (std::vector<std::string>{"ttid.dat other kind", "本店/sub other kind"}));
  const std::map<std::string, std::string> expected = {
      {"ROZIVE.DAT", "depts old"},
      {"ttid.dat", "counters"},
      {"本店/sub/kept.dat", "kept"},
      {"本店/vem20261.dat", "january new"},
      {"本店/vem20251.dat", "only in the backup"},
  };
  EXPECT_EQ(Tree(P("usb/qxvemo")), expected);
}

// Where a disk does not tell case apart (the stick seam), entries of one
// folder that would be one there are left out at any depth, both of each
// pair named, and the target keeps its own entry of that name. So is a name
// ending in a dot, which such disks drop the dot of. Where the disk tells
// case apart, all is copied. (The seam makes every disk blind to case: the
// copy back, onto a disk that holds such pairs, is tried on real sticks.)
TEST_P(MergeCopyTest, EntriesOneApartFromCaseAreLeftOutAtAnyDepthWhereTheDiskIsBlindToCase) {
  const bool blind = GetParam() == test::DiskKind::Fat;
  test::WriteUsersCaseTwins(dir_, "qxvemo", "usb/qxvemo");
  dir_.WriteBytes("qxvemo/memo.", "a dot at the end");
  const auto data = Tree(P("qxvemo"));
  const platform::TreeCopyResult copied =
      platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile);
  ASSERT_TRUE(copied);
  if (blind) {
    EXPECT_EQ(Sorted(copied.LeftOut),
              (std::vector<std::string>{"data/Report.txt case twin", "data/report.txt case twin",
                                        "memo. name not held", "vemo/CSV case twin",
                                        "vemo/csv case twin"}));
    EXPECT_EQ(Tree(P("usb/qxvemo")), (std::map<std::string, std::string>{
                                          {"data/notes.txt", "notes"},
                                          {"data/report.txt", "the stick's report"},
                                          {"vemo/csv/old.csv", "the stick's list"}}));
  } else {
    EXPECT_TRUE(copied.LeftOut.empty());
    auto merged = data;
    merged["vemo/csv/old.csv"] = "the stick's list";
    EXPECT_EQ(Tree(P("usb/qxvemo")), merged);
  }
}

// A refresh replaces the target whole but for what it leaves out of its
// source: a file too large for its kind, or a link, keeps the target's own
// copy of that name. A file of unbounded kind is copied in pieces, as it is.
TEST_P(MergeCopyTest, ARefreshKeepsTheTargetsCopyOfWhatItLeavesOutAndCopiesLargeFilesWhole) {
  WriteSource();
  dir_.WriteBytes("usb/qxvemo/本店/kkd20261.dat", "old pay");
  dir_.WriteBytes("usb/qxvemo/本店/jpt.dat", "old types");
  dir_.WriteBytes("usb/qxvemo/gone.dat", "not in the source");
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  fs::create_symlink(P("elsewhere/secret.dat"), P("qxvemo/本店/jpt.dat"));
  dir_.WriteBytes("qxvemo/本店/kkd20261.dat", "");
  fs::resize_file(P("qxvemo/本店/kkd20261.dat"), 2 * kTestFileBound);  // sparse
  std::string big;
  for (int i = 0; big.size() < 3 * kTestFileBound + 7; ++i) big += std::to_string(i) + ",";
  dir_.WriteBytes("qxvemo/video.bin", big);
  const platform::TreeCopyLimits limits{
      [](std::string_view name) { return name == "video.bin" ? UINT64_MAX : kTestFileBound; }, {},
      AnyTemporaryName};
  const platform::TreeCopyResult copied =
      platform::RefreshCopyTree(P("qxvemo"), P("usb/qxvemo"), limits);
  ASSERT_TRUE(copied);
  EXPECT_EQ(Sorted(copied.LeftOut), (std::vector<std::string>{"本店/jpt.dat not a file",
                                                              "本店/kkd20261.dat too large"}));
  EXPECT_TRUE(copied.NotRemoved.empty());
  const std::map<std::string, std::string> expected = {
      {"rozive.dat", "depts new"},       {"video.bin", big},
      {"本店/vem20261.dat", "january new"}, {"本店/meibo.dat", "staff new"},
      {"本店/kkd20261.dat", "old pay"},     {"本店/jpt.dat", "old types"},
  };
  EXPECT_TRUE(Tree(P("usb/qxvemo")) == expected);
  EXPECT_EQ(Tree(P("elsewhere")), (std::map<std::string, std::string>{{"secret.dat", "outside"}}));
}

// What a refresh leaves out keeps the target's copy found part by part
// apart from letter case (a department renamed to its own case variant),
// the exact name first where the target holds both.
TEST_F(FileSystemTest, ARefreshFindsTheTargetsCopyOfWhatItLeavesOutApartFromCase) {
  struct Case {
    const char* left;  // left out of the source: too large
    std::map<std::string, std::string> target;
    const char* kept;  // "": nothing there
    const char* alsoInSource = nullptr;
  };
  const Case cases[] = {
      {"SHOP/vem20074.dat", {{"Shop/vem20074.dat", "the good copy"}}, "the good copy"},
      {"SHOP/VEM20074.DAT", {{"Shop/vem20074.dat", "the good copy"}}, "the good copy"},
      {"shop/sub/vem20074.dat", {{"SHOP/Sub/vem20074.dat", "the good copy"}}, "the good copy"},
      {"Shop/vem20074.dat",
       {{"SHOP/vem20074.dat", "SHOP's"}, {"Shop/vem20074.dat", "its own"}},
       "its own"},
      {"Shop/vem20074.dat",
       {{"Shop/VEM20074.DAT", "another case"}, {"Shop/vem20074.dat", "its own"}},
       "its own"},
      // The source's own entry of the very name the target's has: that
      // entry is the other's, never this one's.
      {"SHOP/vem20074.dat", {{"Shop/vem20074.dat", "Shop's"}}, "", "Shop/meibo.dat"},
      {"Shop/MEIBO.DAT", {{"Shop/meibo.dat", "the other's"}}, "", "Shop/meibo.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    fs::remove_all(P("qxvemo"));
    fs::remove_all(P("qxvemobu"));
    for (const auto& [file, bytes] : c.target) dir_.WriteBytes(fs::path("qxvemobu") / file, bytes);
    dir_.WriteBytes(fs::path("qxvemo") / c.left, "");
    fs::resize_file(P("qxvemo") / c.left, 2 * kTestFileBound);  // sparse
    if (c.alsoInSource) dir_.WriteBytes(fs::path("qxvemo") / c.alsoInSource, "source's");
    const platform::TreeCopyResult copied =
        platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), kAnyTestFile);
    ASSERT_TRUE(copied);
    EXPECT_EQ(Sorted(copied.LeftOut), std::vector<std::string>{std::string(c.left) + " too large"});
    EXPECT_EQ(dir_.ReadBytes(fs::path("qxvemobu") / c.left), c.kept);
  }
}

// What the target held where the source's file was left out, when that is
// no file (a link), is not kept, and is named so: the refresh removes it.
TEST_F(FileSystemTest, ARefreshNamesTheTargetsLinkItCannotKeepWhereAFileWasLeftOut) {
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  fs::create_directories(P("qxvemobu/Shop"));
  fs::create_symlink(P("elsewhere/secret.dat"), P("qxvemobu/Shop/vem20074.dat"));
  dir_.WriteBytes("qxvemo/Shop/vem20074.dat", "");
  fs::resize_file(P("qxvemo/Shop/vem20074.dat"), 2 * kTestFileBound);  // sparse
  const platform::TreeCopyResult copied =
      platform::RefreshCopyTree(P("qxvemo"), P("qxvemobu"), kAnyTestFile);
  ASSERT_TRUE(copied);
  EXPECT_EQ(Sorted(copied.LeftOut), (std::vector<std::string>{"Shop/vem20074.dat not kept",
                                                              "Shop/vem20074.dat too large"}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("qxvemobu/Shop/vem20074.dat"))));
  EXPECT_EQ(dir_.ReadBytes("elsewhere/secret.dat"), "outside");
}

TEST_P(MergeCopyTest, ATargetFolderThatIsALinkTakesNothing) {
  WriteSource();
  fs::create_directories(P("elsewhere"));
  fs::create_directories(P("usb/qxvemo"));
  fs::create_directory_symlink(P("elsewhere"), P("usb/qxvemo/本店"));
  // The source given through a link of its own (a data folder kept elsewhere).
  fs::create_directory_symlink(P("qxvemo"), P("data-link"));
  const platform::TreeCopyResult copied =
      platform::MergeCopyTree(P("data-link"), P("usb/qxvemo"), kAnyTestFile);
  ASSERT_TRUE(copied);
  EXPECT_EQ(Sorted(copied.LeftOut), (std::vector<std::string>{}));
  // The new set holds the real folder in the link's place; nothing went
  // through the link.
  EXPECT_TRUE(fs::is_empty(P("elsewhere")));
  EXPECT_FALSE(fs::is_symlink(P("usb/qxvemo/本店")));
  EXPECT_TRUE(fs::is_directory(P("usb/qxvemo/本店")));
  EXPECT_EQ(test::Bytes(P("usb/qxvemo/rozive.dat")), "depts new");
}

// ------------------------------------------------ what a copy reads

// Sets the modification time of `file` `ago` before now: a file last written
// then, whose next write is told by its time whatever the clock's tick.
void LastWritten(const fs::path& file, std::chrono::seconds ago) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - ago);
  // A copy made after this is made a tick of the disk's clock later, as
  // any copy after a user's pause is.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Limits of a copy that note the name of every file whose reader is asked
// (and accept it), in `asked`.
platform::TreeCopyLimits NotingAsked(std::vector<std::string>& asked) {
  return {AnyTestFile, [&asked](const fs::path& copy) {
            asked.push_back(copy.filename().string());
            return false;
          }};
}

// Writes `bytes` over the start of `file` in place: the same inode.
void WriteInPlace(const fs::path& file, const std::string& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f) << file;
}

// A file changed by another program between two reads of a copy (the seam
// stands for it): what was read is no state the file ever had, so the copy
// leaves it out and names it for that; the target keeps its own copy, and
// every other file goes as ever.
// A file saved anew (a new file renamed over it) or removed after its
// folder was listed is named as changed, never as no regular file, and the
// target keeps its copy. Whichever of the two is copied first replaces the
// other meanwhile.
TEST_P(MergeCopyTest, AFileSavedAnewOrRemovedAfterItWasListedIsNamedAsChanged) {
  const std::string bytes(3 * kTestFileBound + 5, 'a');
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removed" : "saved anew");
    fs::remove_all(P("qxvemo"));
    fs::remove_all(P("usb"));
    dir_.WriteBytes("qxvemo/data/one.bin", bytes);
    dir_.WriteBytes("qxvemo/data/two.bin", bytes);
    dir_.WriteBytes("usb/qxvemo/data/one.bin", "the target's copy");
    dir_.WriteBytes("usb/qxvemo/data/two.bin", "the target's copy");
    std::string other;
    platform::BetweenReadsForTests([&](const fs::path& file) {
      if (!other.empty()) return;
      other = file.filename() == "one.bin" ? "two.bin" : "one.bin";
      const fs::path at = P("qxvemo/data") / other;
      if (remove) {
        fs::remove(at);
      } else {
        dir_.WriteBytes("qxvemo/data/new.tmp", "saved anew");
        fs::rename(P("qxvemo/data/new.tmp"), at);
      }
    });
    const platform::TreeCopyResult copied = platform::MergeCopyTree(
        P("qxvemo"), P("usb/qxvemo"), {[](std::string_view) { return UINT64_MAX; }, {}});
    platform::BetweenReadsForTests({});
    ASSERT_TRUE(copied);
    EXPECT_EQ(Sorted(copied.LeftOut), std::vector<std::string>{"data/" + other + " changed"});
    EXPECT_EQ(dir_.ReadBytes("usb/qxvemo/data/" + other), "the target's copy");
  }
}

TEST_P(MergeCopyTest, AFileThatChangesWhileItIsCopiedIsNamedAndTheTargetKeepsItsCopy) {
  const std::string before(3 * kTestFileBound + 5, 'a');
  struct Change {
    const char* what;
    std::function<void(const fs::path&)> change;
  };
  const Change changes[] = {
      {"rewritten in place, the same size",
       [&](const fs::path& f) { WriteInPlace(f, std::string(before.size(), 'b')); }},
      {"appended to", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "more"; }},
      {"cut short", [&](const fs::path& f) { fs::resize_file(f, before.size() / 2); }},
  };
  const fs::path source = P("qxvemo/data/big.bin");
  for (const Change& c : changes) {
    for (const bool refresh : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (refresh ? ", a refresh" : ", a merge"));
      fs::remove_all(P("qxvemo"));
      fs::remove_all(P("usb"));
      WriteSource();
      dir_.WriteBytes("qxvemo/data/big.bin", before);
      LastWritten(source, std::chrono::hours(24));
      dir_.WriteBytes("usb/qxvemo/data/big.bin", "the target's copy");
      int changed = 0;
      platform::BetweenReadsForTests([&](const fs::path& file) {
        if (file == source && changed++ == 0) c.change(file);
      });
      const platform::TreeCopyLimits limits{[](std::string_view) { return UINT64_MAX; }, {}};
      const platform::TreeCopyResult copied =
          refresh ? platform::RefreshCopyTree(P("qxvemo"), P("usb/qxvemo"), limits)
                  : platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), limits);
      platform::BetweenReadsForTests({});
      ASSERT_TRUE(copied);
      EXPECT_EQ(changed, 1);
      EXPECT_EQ(Sorted(copied.LeftOut), (std::vector<std::string>{"data/big.bin changed"}));
      EXPECT_EQ(test::Bytes(P("usb/qxvemo/data/big.bin")), "the target's copy");
      EXPECT_EQ(test::Bytes(P("usb/qxvemo/本店/meibo.dat")), "staff new");
    }
  }
}

// The data of a sparse file, by where each run of it starts: what a copy
// that keeps the holes must give back, and all it may hold on the disk.
std::map<off_t, std::string> DataRuns(const fs::path& file) {
  std::map<off_t, std::string> runs;
  const int fd = ::open(file.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << file;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  for (off_t at = ::lseek(fd, 0, SEEK_DATA); at >= 0 && at < size;) {
    const off_t end = ::lseek(fd, at, SEEK_HOLE);
    std::string bytes(static_cast<size_t>(end - at), '\0');
    EXPECT_EQ(::pread(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    runs[at] = std::move(bytes);
    at = ::lseek(fd, end, SEEK_DATA);
  }
  ::close(fd);
  return runs;
}

// Makes `file` a sparse file of `size` bytes holding `fill` in pieces of a
// little more than a megabyte at `at`, holes between and after them.
void MakeSparse(const fs::path& file, uint64_t size, std::initializer_list<uint64_t> at,
                char fill) {
  fs::create_directories(file.parent_path());
  std::ofstream(file).close();
  fs::resize_file(file, size);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  for (const uint64_t where : at) {
    f.seekp(static_cast<std::streamoff>(where));
    f << std::string(kTestFileBound + 17, fill);
  }
  ASSERT_TRUE(f) << file;
}

// A sparse file of 1 GiB, of the source and of the target alone (which the
// merge carries, by a copy where the disk takes no hard link): each copy
// keeps its holes, so it takes a few megabytes of the disk, not a
// gigabyte, and gives back the same bytes.
TEST_P(MergeCopyTest, ASparseFileIsCopiedWithItsHolesAndItsBytes) {
  constexpr uint64_t kGiB = 1ull << 30;
  for (const auto& [file, fill] :
       {std::pair{"qxvemo/data/disk.img", 's'}, std::pair{"usb/qxvemo/data/old.img", 't'}})
    MakeSparse(P(file), kGiB, {0, kGiB / 2 + 12345, kGiB - 3 * kTestFileBound}, fill);
  const auto sourceRuns = DataRuns(P("qxvemo/data/disk.img"));
  const auto targetRuns = DataRuns(P("usb/qxvemo/data/old.img"));
  ASSERT_EQ(sourceRuns.size(), 3u);
  ASSERT_TRUE(platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"),
                                      {[](std::string_view) { return UINT64_MAX; }, {}}));
  for (const auto& [file, runs] : {std::pair{"usb/qxvemo/data/disk.img", sourceRuns},
                                   std::pair{"usb/qxvemo/data/old.img", targetRuns}}) {
    SCOPED_TRACE(file);
    struct stat st {};
    ASSERT_EQ(::stat(P(file).c_str(), &st), 0);
    EXPECT_EQ(static_cast<uint64_t>(st.st_size), kGiB);
    EXPECT_LT(static_cast<uint64_t>(st.st_blocks) * 512, 16 * kTestFileBound);
    EXPECT_TRUE(DataRuns(P(file)) == runs);
  }
}

// A real FAT32 stick through FUSE keeps no holes and takes neither a size
// nor a write past a file's end: a sparse file goes onto it with its holes
// written out as zeros, and comes back from it whole.
TEST_F(FileSystemTest, ASparseFileGoesOntoARealFatStickAndBackWhole) {
  test::FatImage stick(P("fat.img"), P("usb"));
  if (stick.FuseMissing()) GTEST_SKIP() << stick.Why();
  ASSERT_TRUE(stick.Mounted()) << stick.Why();
  MakeSparse(P("data/disk.img"), 6 * kTestFileBound, {0, 3 * kTestFileBound + 5}, 's');
  const std::string bytes = test::Bytes(P("data/disk.img"));
  fs::create_directories(P("back"));
  for (const auto& [from, to] : {std::pair{"data", "usb"}, std::pair{"usb", "back"}}) {
    SCOPED_TRACE(std::string(from) + " to " + to);
    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(P(from), entries));
    const platform::FolderEntry* e = platform::FindEntry(entries, "disk.img");
    ASSERT_NE(e, nullptr);
    platform::LeftOutReason why{};
    ASSERT_EQ(platform::StageListedFile(P(from), *e, UINT64_MAX, P(to) / "disk.img", why),
              platform::StagedCopy::Copied);
    EXPECT_TRUE(test::Bytes(P(to) / "disk.img") == bytes);
  }
}

// A copy asks a file's reader about it unless its bytes are the very bytes
// of the target's file of its name, whatever the times of either say: a
// file written in place with its time put back is asked, and so is one
// whose target's copy was rewritten with its time kept; one whose bytes are
// the target's is not, though a time of either moved.
TEST_P(MergeCopyTest, AFilesReaderIsAskedUnlessItsBytesAreTheTargetsCopy) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> asked;
  };
  auto putBack = [](const fs::path& file, const std::string& bytes) {
    const auto time = fs::last_write_time(file);
    WriteInPlace(file, bytes);
    fs::last_write_time(file, time);
  };
  const std::string kept = "kept.dat", other = "other.dat";
  const Case cases[] = {
      {"nothing changed", [] {}, {}},
      {"the source written in place, its time put back",
       [&] { putBack(P("qxvemo/kept.dat"), "KEPT"); }, {kept}},
      {"the target's copy written in place, its time put back",
       [&] { putBack(P("usb/qxvemo/kept.dat"), "KEPT"); }, {kept}},
      {"the source given another time, its bytes the same",
       [&] { LastWritten(P("qxvemo/kept.dat"), std::chrono::hours(48)); }, {}},
      {"the target's copy given another time, its bytes the same",
       [&] { LastWritten(P("usb/qxvemo/kept.dat"), std::chrono::hours(48)); }, {}},
      {"a file the target lacks", [&] { fs::remove(P("usb/qxvemo/other.dat")); }, {other}},
  };
  for (const Case& c : cases) {
    for (const bool refresh : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (refresh ? ", a refresh" : ", a merge"));
      fs::remove_all(P("qxvemo"));
      fs::remove_all(P("usb"));
      dir_.WriteBytes("qxvemo/kept.dat", "kept");
      dir_.WriteBytes("qxvemo/other.dat", "other");
      for (const char* file : {"qxvemo/kept.dat", "qxvemo/other.dat"})
        LastWritten(P(file), std::chrono::hours(24));
      std::vector<std::string> asked;
      const platform::TreeCopyLimits limits = NotingAsked(asked);
      auto copy = [&] {
        asked.clear();
        EXPECT_TRUE(refresh ? platform::RefreshCopyTree(P("qxvemo"), P("usb/qxvemo"), limits)
                            : platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), limits));
        std::sort(asked.begin(), asked.end());
        return asked;
      };
      EXPECT_EQ(copy(), (std::vector<std::string>{kept, other}));
      c.change();
      EXPECT_EQ(copy(), c.asked);
      EXPECT_EQ(dir_.ReadBytes("usb/qxvemo/kept.dat"), dir_.ReadBytes("qxvemo/kept.dat"));
    }
  }
}

// A file of several megabytes (the pieces a copy reads it in) is compared
// with the target's copy throughout: one that differs in any byte, the
// first, one past its first megabyte or the last, is written whole and its
// reader asked; one that differs in none is not written again, and where
// the disk takes links the new set holds the target's own file.
TEST_P(MergeCopyTest, AFileIsWrittenWholeWhereAnyByteDiffersAndKeptAsTheTargetsWhereNone) {
  constexpr size_t kSize = 3 * (size_t{1} << 20) + 12345;
  std::string base(kSize, '\0');
  for (size_t i = 0; i < kSize; ++i) base[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  struct Case {
    const char* what;
    size_t at;  // the byte changed; kSize: none
  };
  const Case cases[] = {{"no byte", kSize},
                        {"the first byte", 0},
                        {"a byte past the first megabyte", (size_t{1} << 20) + 17},
                        {"the last byte", kSize - 1}};
  std::vector<std::string> asked;
  const platform::TreeCopyLimits limits = {
      [](std::string_view) { return uint64_t{8} << 20; },
      [&asked](const fs::path& copy) {
        asked.push_back(copy.filename().string());
        return false;
      }};
  const bool links = GetParam() == test::DiskKind::Posix;
  for (const Case& c : cases) {
    for (const bool refresh : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (refresh ? ", a refresh" : ", a merge"));
      fs::remove_all(P("qxvemo"));
      fs::remove_all(P("usb"));
      dir_.WriteBytes("qxvemo/big.dat", base);
      dir_.WriteBytes("usb/qxvemo/big.dat", base);
      std::string now = base;
      if (c.at < kSize) now[c.at] = static_cast<char>(now[c.at] ^ 0x20);
      WriteInPlace(P("qxvemo/big.dat"), now);
      struct stat before {};
      ASSERT_EQ(::stat(P("usb/qxvemo/big.dat").c_str(), &before), 0);
      asked.clear();
      EXPECT_TRUE(refresh ? platform::RefreshCopyTree(P("qxvemo"), P("usb/qxvemo"), limits)
                          : platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), limits));
      EXPECT_EQ(asked, c.at < kSize ? std::vector<std::string>{"big.dat"}
                                    : std::vector<std::string>{});
      EXPECT_TRUE(dir_.ReadBytes("usb/qxvemo/big.dat") == now);
      struct stat after {};
      ASSERT_EQ(::stat(P("usb/qxvemo/big.dat").c_str(), &after), 0);
      EXPECT_EQ(after.st_ino == before.st_ino, links && c.at == kSize);
      EXPECT_EQ(after.st_nlink, 1u);
    }
  }
}

// The readers may check the staged copies beside the copy, on threads of
// their own: the copy then names the same files, in the same order, and
// keeps the target's copies of the files refused, as one that asks each
// reader in turn.
TEST_P(MergeCopyTest, ACopyCheckedBesideItNamesAndKeepsWhatOneCheckedInTurnDoes) {
  auto tree = [&] {
    fs::remove_all(P("qxvemo"));
    fs::remove_all(P("usb"));
    for (int d = 0; d < 3; ++d)
      for (int f = 0; f < 40; ++f) {
        const std::string name = "qxvemo/店" + std::to_string(d) + "/" +
                                 (f % 7 == 3 ? "bad" : "good") + std::to_string(f) + ".dat";
        dir_.WriteBytes(name, "new " + name);
        dir_.WriteBytes("usb/" + name, "old " + name);
      }
    // Left out for its size, between files refused by their reader.
    dir_.WriteBytes("qxvemo/店1/huge.dat", std::string(kTestFileBound + 1, 'h'));
  };
  for (const bool refresh : {true, false}) {
    SCOPED_TRACE(refresh ? "a refresh" : "a merge");
    std::vector<platform::LeftOutEntry> named[2];
    std::map<std::string, std::string> result[2];
    for (const bool aside : {false, true}) {
      tree();
      platform::TreeCopyLimits limits = {
          AnyTestFile,
          [](const fs::path& copy) { return copy.filename().string().starts_with("bad"); }};
      limits.ChecksAside = aside;
      const platform::TreeCopyResult r =
          refresh ? platform::RefreshCopyTree(P("qxvemo"), P("usb/qxvemo"), limits)
                  : platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), limits);
      ASSERT_TRUE(r.Copied);
      named[aside] = r.LeftOut;
      result[aside] = Tree(P("usb/qxvemo"));
    }
    // Named in the order the copy met them.
    std::vector<platform::LeftOutEntry> met;
    ASSERT_TRUE(platform::WalkRealEntries(P("qxvemo"), [&](const fs::path& rel, const platform::FolderEntry&) {
      const std::string name = rel.filename().string();
      if (name.starts_with("bad")) met.push_back({rel, platform::LeftOutReason::Damaged});
      if (name == "huge.dat") met.push_back({rel, platform::LeftOutReason::TooLarge});
      return true;
    }));
    EXPECT_EQ(met.size(), 3u * 6 + 1);
    EXPECT_EQ(named[0], met);
    EXPECT_EQ(named[1], met);
    EXPECT_EQ(result[1], result[0]);
    for (const auto& [name, bytes] : result[1])
      EXPECT_EQ(bytes.substr(0, 4), name.find("bad") != std::string::npos ? "old " : "new ") << name;
  }
}

// A copy that would be the target's own file but cannot be linked to it
// (the disk takes no links) is written whole, and told the same as the
// target's; one of another target's bytes is written and told otherwise.
TEST_F(FileSystemTest, ACopyThatCannotBeLinkedIsWrittenWhole) {
  const std::string bytes(300000, 'k');
  dir_.WriteBytes("data/kept.dat", bytes);
  dir_.WriteBytes("usb/kept.dat", bytes);
  dir_.WriteBytes("usb/other.dat", std::string(300000, 'o'));
  fs::create_directories(P("staging"));
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(P("data"), entries));
  const platform::FolderEntry* e = platform::FindEntry(entries, "kept.dat");
  ASSERT_NE(e, nullptr);
  test::DiskKindSeam fat(test::DiskKind::Fat);
  for (const auto& [target, same] : {std::pair{"usb/kept.dat", true}, std::pair{"usb/other.dat", false}}) {
    SCOPED_TRACE(target);
    platform::LeftOutReason why{};
    platform::StageAgainst against{P(target), true};
    const fs::path copy = P("staging") / fs::path(target).filename();
    ASSERT_EQ(platform::StageListedFile(P("data"), *e, UINT64_MAX, copy, why, &against),
              platform::StagedCopy::Copied);
    EXPECT_EQ(against.Same, same);
    EXPECT_TRUE(test::Bytes(copy) == bytes);
  }
}

// The target's file that changes while it is compared is not the copy:
// given another time meanwhile (its bytes the same), it is not linked, and
// the copy is written and compared once more.
TEST_F(FileSystemTest, ATargetsFileThatChangesWhileComparedIsNotLinked) {
  const std::string bytes(300000, 'k');
  dir_.WriteBytes("data/kept.dat", bytes);
  dir_.WriteBytes("usb/kept.dat", bytes);
  fs::create_directories(P("staging"));
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(P("data"), entries));
  const platform::FolderEntry* e = platform::FindEntry(entries, "kept.dat");
  ASSERT_NE(e, nullptr);
  platform::BetweenReadsForTests(
      [&](const fs::path&) { LastWritten(P("usb/kept.dat"), std::chrono::hours(48)); });
  platform::LeftOutReason why{};
  platform::StageAgainst against{P("usb/kept.dat"), true};
  ASSERT_EQ(platform::StageListedFile(P("data"), *e, UINT64_MAX, P("staging/kept.dat"), why,
                                      &against),
            platform::StagedCopy::Copied);
  platform::BetweenReadsForTests({});
  EXPECT_TRUE(against.Same);
  EXPECT_TRUE(test::Bytes(P("staging/kept.dat")) == bytes);
  struct stat staged {}, target {};
  ASSERT_EQ(::stat(P("staging/kept.dat").c_str(), &staged), 0);
  ASSERT_EQ(::stat(P("usb/kept.dat").c_str(), &target), 0);
  EXPECT_NE(staged.st_ino, target.st_ino);
  EXPECT_EQ(target.st_nlink, 1u);
}

TEST_F(FileSystemTest, AListedFileIsReadOnlyAsTheFileListedAndWithinItsBound) {
  dir_.WriteBytes("disk/meibo.dat", "staff");
  dir_.WriteBytes("disk/kinmu.dat", "kinds");
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  fs::create_symlink(P("elsewhere/secret.dat"), P("disk/jpt.dat"));
  fs::create_directories(P("disk/sub"));
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(P("disk"), entries));
  auto kindOf = [&](const char* name) {
    const platform::FolderEntry* e = platform::FindEntry(entries, name);
    return e ? e->Kind : platform::EntryKind::None;
  };
  EXPECT_EQ(kindOf("MEIBO.DAT"), platform::EntryKind::File);
  EXPECT_EQ(kindOf("jpt.dat"), platform::EntryKind::Other);
  EXPECT_EQ(kindOf("sub"), platform::EntryKind::Folder);
  EXPECT_EQ(kindOf("none.dat"), platform::EntryKind::None);
  // A link is not listed as a folder to go into.
  fs::create_directory_symlink(P("elsewhere"), P("linked"));
  EXPECT_FALSE(platform::ListFolder(P("linked"), entries));

  ASSERT_TRUE(platform::ListFolder(P("disk"), entries));
  const platform::FolderEntry staff = *platform::FindEntry(entries, "meibo.dat");
  const platform::FolderEntry kinds = *platform::FindEntry(entries, "kinmu.dat");
  std::string bytes;
  EXPECT_EQ(platform::ReadListedFile(P("disk"), staff, 5, bytes), platform::ListedRead::Ok);
  EXPECT_EQ(bytes, "staff");
  EXPECT_EQ(platform::ReadListedFile(P("disk"), staff, 4, bytes), platform::ListedRead::Damaged);
  EXPECT_TRUE(bytes.empty());
  // Replaced by a link, or by another file, since it was listed.
  fs::remove(P("disk/meibo.dat"));
  fs::create_symlink(P("elsewhere/secret.dat"), P("disk/meibo.dat"));
  EXPECT_EQ(platform::ReadListedFile(P("disk"), staff, 100, bytes), platform::ListedRead::Damaged);
  ASSERT_TRUE(platform::WriteFileAtomically(P("disk/kinmu.dat"), "other"));
  EXPECT_EQ(platform::ReadListedFile(P("disk"), kinds, 100, bytes), platform::ListedRead::Damaged);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FileSystemTest, AWholeReadRefusesAFileLargerThanItsBoundBeforeReading) {
  dir_.WriteBytes("big.dat", "");
  fs::resize_file(P("big.dat"), 2ull << 30);  // sparse: refused by its size alone
  std::string bytes = "kept?";
  EXPECT_FALSE(platform::ReadWholeFile(P("big.dat"), bytes, 64 * 1024 * 1024));
  EXPECT_TRUE(bytes.empty());
  dir_.WriteBytes("small.dat", "1234");
  EXPECT_TRUE(platform::ReadWholeFile(P("small.dat"), bytes, 4));
  EXPECT_EQ(bytes, "1234");
  EXPECT_FALSE(platform::ReadWholeFile(P("small.dat"), bytes, 3));
}

// A file whose size at the start of the read is less than what it gives
// (it grew meanwhile, or, like the kernel's own files, tells no size) is read
// on to its end within its bound, whose excess is refused.
TEST_F(FileSystemTest, AFileThatGrowsDuringTheReadIsReadToItsEndWithinTheBound) {
  ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);  // says 0, gives some kilobytes
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile("/proc/self/status", bytes, 64 * 1024));
  EXPECT_TRUE(bytes.starts_with("Name:"));
  EXPECT_GT(bytes.size(), 100u);
  const size_t whole = bytes.size();
  platform::ReadBuffer buffer;
  ASSERT_TRUE(platform::ReadWholeFile("/proc/self/status", buffer, 64 * 1024));
  EXPECT_TRUE(buffer.View().starts_with("Name:"));
  EXPECT_TRUE(platform::ReadWholeFile("/proc/self/status", bytes, 64 * 1024));
  EXPECT_FALSE(platform::ReadWholeFile("/proc/self/status", bytes, whole / 2));
  EXPECT_FALSE(platform::ReadWholeFile("/proc/self/status", buffer, whole / 2));
}

// A pipe, a device or a link where a file is read from an outside place is
// refused at once: nothing waits for a writer that never comes, and nothing
// is read through a link.
TEST_F(FileSystemTest, AnOutsideFileIsReadOnlyAsARegularFileNeverWaitingOnAPipe) {
  dir_.WriteBytes("usb/journal", "qxvemo");
  dir_.WriteBytes("elsewhere/secret.dat", "outside");
  ASSERT_EQ(::mkfifo(P("usb/pipe").c_str(), 0644), 0);
  fs::create_symlink(P("elsewhere/secret.dat"), P("usb/link"));
  fs::create_directories(P("usb/folder"));
  using R = platform::ListedRead;
  const struct {
    const char* path;
    uint64_t largest;
    R result;
  } cases[] = {
      {"usb/journal", 6, R::Ok},     {"usb/journal", 5, R::Damaged},  {"usb/pipe", 100, R::Damaged},
      {"usb/link", 100, R::Damaged}, {"usb/folder", 100, R::Damaged}, {"usb/none", 100, R::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string bytes = "kept?";
    EXPECT_EQ(platform::ReadFoundFile(P(c.path), c.largest, bytes), c.result);
    EXPECT_EQ(bytes, c.result == R::Ok ? "qxvemo" : "");
  }
  EXPECT_EQ(
      [&] {
        std::string bytes;
        return platform::ReadFoundFile("/dev/zero", 100, bytes);
      }(),
      R::Damaged);
  // A whole-file read of the data store refuses them as well, without waiting.
  std::string bytes;
  EXPECT_FALSE(platform::ReadWholeFile(P("usb/pipe"), bytes, kTestFileBound));
  EXPECT_FALSE(platform::ReadWholeFile("/dev/zero", bytes, kTestFileBound));
  platform::ReadBuffer buffer;
  EXPECT_FALSE(platform::ReadWholeFile(P("usb/pipe"), buffer, kTestFileBound));
}

}  // namespace

namespace {

// Killed at every step of the merge and then finished as the next backup
// does first: the backup is the old one or the new one, never a mix, and
// nothing is left beside it.
TEST_P(MergeCopyTest, AMergeKilledAtAnyStepIsTheOldOrTheNewSetAfterwards) {
  WriteSource();
  const std::map<std::string, std::string> oldSet = {
      {"ROZIVE.DAT", "depts old"},
      {"本店/vem20261.dat", "january old"},
      {"本店/vem20251.dat", "only in the backup"},
  };
  const std::map<std::string, std::string> newSet = {
      {"ROZIVE.DAT", "depts new"},
      {"本店/vem20261.dat", "january new"},
      {"本店/meibo.dat", "staff new"},
      {"本店/vem20251.dat", "only in the backup"},
  };
  int olds = 0, news = 0;
  const int steps = test::KillAtSteps(
      1,
      [&] {
        fs::remove_all(P("usb"));
        WriteOldBackup();
      },
      [&] {
        platform::MergeCopyTree(P("qxvemo"), P("usb/qxvemo"), kAnyTestFile);
      },
      [&](int n) {
        platform::FinishSwap(platform::MergePlaces(P("usb/qxvemo")));
        const auto tree = Tree(P("usb/qxvemo"));
        EXPECT_TRUE(tree == oldSet || tree == newSet) << "killed at step " << n;
        (tree == oldSet ? olds : news) += 1;
        int entries = 0;
        for (const auto& e : fs::directory_iterator(P("usb"))) entries += !e.path().empty();
        EXPECT_EQ(entries, 1) << "leftover after step " << n;
      });
  EXPECT_GT(steps, 6);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 1);
}

}  // namespace

namespace {

INSTANTIATE_TEST_SUITE_P(EveryDisk, MergeCopyTest, test::kEveryDiskKind, test::DiskKindName);

}  // namespace
