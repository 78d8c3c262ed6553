#pragma once
// Seeds of the automatic-backup harness: the swaps a killed automatic backup
// leaves beside the data folder, each with a real journal written by the
// program's own writer, whole and spoilt, at each stage; the backup's places
// taken by what the program never makes there (a link, a file, a pipe, a
// case variant); and a data folder holding what a copy leaves out (a link,
// a pipe, a program file beyond its bound) and a user's large file, beside
// an earlier backup holding copies of those names. Random inputs almost
// never make a journal that passes its head check, nor an earlier backup
// whose names meet the data folder's.
#include <string>
#include <utility>
#include <vector>

#include "DiskFolderSeeds.h"
#include "FuzzTree.h"

namespace fuzz {

// A whole input of the harness: whether the data folder is real (else a
// link to a folder elsewhere), the tree beside it, then its own.
inline std::string AutoBackupInput(bool real, const TreeInput& beside, const TreeInput& data) {
  const std::string& b = beside.Bytes();
  if (b.size() > 0xFFFF) std::abort();
  std::string in(1, real ? '\1' : '\0');
  in += static_cast<char>(b.size() >> 8);
  in += static_cast<char>(b.size() & 0xFF);
  return in + b + data.Bytes();
}

namespace seeds {

// What a copy leaves out, and a user's large file (with `beyondEvery`, one
// beyond every bound), in the data folder.
inline void PutLeftOuts(TreeInput& data, bool beyondEvery = false) {
  data.LinkToOutsideFile(0, "rozive.dat");
  data.Pipe(0, "kinmu.dat");
  data.DanglingLink(0, "opt.dat");
  data.LargeSparseFile(0, "vem20261.dat", 0);
  data.LargeSparseFile(0, "写真.jpg", beyondEvery ? 0xFF : 0);
  data.File(0, ".ttid.dat.tmp", "cut short");
  const int sub = data.Folder(0, "sub");
  data.File(sub, "report.txt", "small\r\n");
  data.File(sub, "Report.txt", "CAPITAL\r\n");
  data.LinkToOutside(0, "外");
}

// An earlier backup at folder `at` holding files of the names left out,
// and entries that are no files, which no copy carries.
inline void PutEarlierBackup(TreeInput& beside, int at) {
  Put(beside, at, DataSet());
  beside.File(at, "kinmu.dat", "earlier kinmu\r\n");
  beside.File(at, "opt.dat", "earlier opt\r\n");
  beside.File(at, "vem20261.dat", "earlier month\r\n");
  beside.File(at, "stale.dat", "only in the earlier backup\r\n");
  const int outsideName = beside.Folder(at, "外");
  beside.File(outsideName, "kept.txt", "a folder where the data folder has a link\r\n");
  beside.LinkToOutside(outsideName, "link");
  beside.Pipe(at, "pipe");
}

}  // namespace seeds

// Every seed, by a name of its own.
inline std::vector<std::pair<std::string, std::string>> AutoBackupSeeds() {
  using namespace seeds;
  std::vector<std::pair<std::string, std::string>> out;
  const SwapNames names{"qxvemobu.new", "qxvemobu.swap", "qxvemobu.old"};
  // A plain earlier backup, the data folder real and kept elsewhere.
  for (bool real : {true, false}) {
    TreeInput beside, data;
    PutEarlierBackup(beside, beside.Folder(0, "qxvemobu"));
    PutLeftOuts(data, true);
    out.push_back({real ? "earlier-backup" : "earlier-backup-data-folder-linked",
                   AutoBackupInput(real, beside, data)});
  }
  // A swap cut short at each stage, its journal whole and spoilt.
  const Journal kinds[] = {Journal::Whole,        Journal::CutInHalf,    Journal::CutByOne,
                           Journal::ListsOneMore, Journal::ListsOneLess, Journal::SizeOffByOne};
  const char* const kindNames[] = {"whole",    "cut-in-half", "cut-by-one",
                                   "one-more", "one-less",    "size-off"};
  const Set data = DataSet();
  for (size_t k = 0; k < std::size(kinds); ++k) {
    for (int stage = 0; stage < 3; ++stage) {
      if (stage > 0 && kinds[k] != Journal::Whole && kinds[k] != Journal::SizeOffByOne) continue;
      TreeInput beside, own;
      if (stage < 2) Put(beside, beside.Folder(0, names.Staging), data);
      // The earlier backup stays beside the staging, or is already set
      // aside with the staging in its place.
      if (stage == 0) PutEarlierBackup(beside, beside.Folder(0, "qxvemobu"));
      if (stage >= 1) PutEarlierBackup(beside, beside.Folder(0, names.Old));
      if (stage == 2) Put(beside, beside.Folder(0, "qxvemobu"), data);
      beside.File(0, names.Journal, JournalOf(data, "/home/qxvemo", kinds[k]));
      PutLeftOuts(own);
      out.push_back({std::string("swap-") + kindNames[k] + "-stage" + std::to_string(stage),
                     AutoBackupInput(true, beside, own)});
    }
  }
  // The places taken by what the program does not make there.
  const struct {
    const char* name;
    void (*put)(TreeInput&);
  } taken[] = {
      {"backup-a-link", [](TreeInput& b) { b.LinkToOutside(0, "qxvemobu"); }},
      {"backup-a-link-to-a-file", [](TreeInput& b) { b.LinkToOutsideFile(0, "qxvemobu"); }},
      {"backup-a-file", [](TreeInput& b) { b.File(0, "qxvemobu", "a file\r\n"); }},
      {"backup-a-pipe", [](TreeInput& b) { b.Pipe(0, "qxvemobu"); }},
      {"old-a-link-no-backup", [](TreeInput& b) { b.LinkToOutside(0, "qxvemobu.old"); }},
      {"old-a-link-backup-a-link",
       [](TreeInput& b) {
         b.LinkToOutside(0, "qxvemobu");
         b.LinkToOutside(0, "qxvemobu.old");
       }},
      {"new-a-link",
       [](TreeInput& b) {
         PutEarlierBackup(b, b.Folder(0, "qxvemobu"));
         b.LinkToOutside(0, "qxvemobu.new");
       }},
      {"journal-a-pipe",
       [](TreeInput& b) {
         PutEarlierBackup(b, b.Folder(0, "qxvemobu"));
         b.Pipe(0, "qxvemobu.swap");
       }},
      {"journal-a-link",
       [](TreeInput& b) {
         PutEarlierBackup(b, b.Folder(0, "qxvemobu"));
         b.LinkToOutsideFile(0, "qxvemobu.swap");
       }},
      {"journal-a-folder",
       [](TreeInput& b) {
         PutEarlierBackup(b, b.Folder(0, "qxvemobu"));
         b.File(b.Folder(0, "qxvemobu.swap"), "x", "y");
       }},
      {"case-variants",
       [](TreeInput& b) {
         PutEarlierBackup(b, b.Folder(0, "QXVEMOBU"));
         Put(b, b.Folder(0, "Qxvemobu.new"), DataSet());
         b.File(0, "qxvemobu.Swap", JournalOf(DataSet(), "/home/qxvemo", Journal::Whole));
         PutEarlierBackup(b, b.Folder(0, "qxvemobu.OLD"));
       }},
  };
  for (const auto& t : taken) {
    TreeInput beside, own;
    t.put(beside);
    PutLeftOuts(own);
    out.push_back({t.name, AutoBackupInput(true, beside, own)});
  }
  // A journal proving a staging that names a case variant of the backup.
  {
    TreeInput beside, own;
    PutEarlierBackup(beside, beside.Folder(0, "qxvemobu"));
    Put(beside, beside.Folder(0, names.Staging), data);
    beside.File(0, names.Journal, JournalOf(data, "/home/qxvemo", Journal::Whole));
    beside.File(beside.Folder(0, "QXVEMOBU.old"), "rozive.dat", "not the program's\r\n");
    PutLeftOuts(own);
    out.push_back({"swap-beside-case-variant-of-old", AutoBackupInput(true, beside, own)});
  }
  return out;
}

}  // namespace fuzz
