#pragma once
// Folder trees built from a harness's input: regular files, folders, links
// to a folder outside (and to a file in it), dangling links, pipes and
// large sparse files, placed in the folders made so far. After the code under
// test ran, the outside folder must be exactly as it was. TreeInput writes
// the input of a given tree, for seeds.
//
// The large files stand for a user's own large file, which every copy of the
// data folder takes (in pieces, keeping its holes), from a few MiB up to
// 2 GiB, and for a program file just beyond its bound, which nothing reads.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "core/FileBounds.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "platform/FileSystem.h"
#include "platform/FolderRemoval.h"
#include "platform/ForeignFolder.h"
#include "platform/TreeCopy.h"

namespace fuzz {

// Reads the input front to back; past its end every read gives 0.
class InputCursor {
 public:
  InputCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string_view Bytes(size_t n) {
    n = std::min(n, size_ - std::min(at_, size_));
    const std::string_view out(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return out;
  }
  // A part of the input of its own: a length in two bytes (high first),
  // then that many bytes.
  InputCursor Part() {
    const size_t high = Byte();
    const std::string_view bytes = Bytes(high << 8 | Byte());
    return InputCursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The folders of one run, each made afresh in the folder of the process and
// removed, never through a link, when the run ends. A run that ends the
// process leaves them to the process's remover (FuzzFile.h).
class RunFolders {
 public:
  RunFolders() = default;
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;
  ~RunFolders() {
    for (const fs::path& f : made_) platform::RemoveFolderTree(f);
  }
  fs::path Fresh(const char* name) {
    const fs::path f = Folder() / name;
    if (!platform::RemoveFolderTree(f) || !fs::create_directories(f)) std::abort();
    made_.push_back(f);
    return f;
  }

 private:
  std::vector<fs::path> made_;
};

// What a regular file holds, read without following a link: its size, then
// its bytes, or for a file of more than a megabyte a digest of its blocks
// of a megabyte that hold anything but zeros, each with its place. A file's
// holes are passed over, so a large sparse file costs one block, and a copy
// that keeps them and one that writes them out both show as the file.
inline std::string FileDigest(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    return "unreadable";
  }
  constexpr off_t kBlock = 1 << 20;
  std::string out = "size:" + std::to_string(st.st_size) + ":";
  static std::string block(kBlock, '\0');
  static const std::string kZeros(kBlock, '\0');
  size_t digest = 0;
  for (off_t at = 0; at < st.st_size; at += kBlock) {
    if (st.st_size > kBlock) {
      const off_t data = ::lseek(fd, at, SEEK_DATA);
      if (data < 0 && errno == ENXIO) break;  // holes to the end
      if (data >= 0) at = data / kBlock * kBlock;
    }
    const ssize_t n = ::pread(fd, block.data(), kBlock, at);
    if (n < 0) {
      ::close(fd);
      return "unreadable";
    }
    const std::string_view got(block.data(), static_cast<size_t>(n));
    if (st.st_size <= kBlock)
      out += got;
    else if (std::memcmp(got.data(), kZeros.data(), got.size()) != 0)
      digest = (digest * 1000003) ^ static_cast<size_t>(at) ^ std::hash<std::string_view>{}(got);
  }
  ::close(fd);
  return st.st_size > kBlock ? out + "digest:" + std::to_string(digest) : out;
}

// What lstat finds at `p`: a link's target, "folder", a regular file's
// digest, or "?" for a pipe, socket or device; "" for nothing.
inline std::string EntryValue(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || st.type() == fs::file_type::not_found) return "";
  if (fs::is_symlink(st)) return "link:" + fs::read_symlink(p, ec).string();
  if (fs::is_directory(st)) return "folder";
  if (fs::is_regular_file(st)) return FileDigest(p);
  return "?";
}

// Entries by their path relative to a folder, each with its EntryValue.
using Tree = std::map<std::string, std::string>;

// Every entry below `root` as lstat sees it, through real folders only:
// what must not change. A `root` that is no real folder is the one entry "".
inline Tree Snapshot(const fs::path& root) {
  Tree out;
  const std::string top = EntryValue(root);
  if (top != "folder") {
    if (!top.empty()) out[""] = top;
    return out;
  }
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    out[it->path().lexically_relative(root).generic_string()] = EntryValue(it->path());
  return out;
}

// The EntryValue of `path` in `tree`; "" for none.
inline std::string ValueIn(const Tree& tree, const std::string& path) {
  const auto it = tree.find(path);
  return it == tree.end() ? std::string() : it->second;
}

// Ends the run, naming the invariant's line, when it does not hold.
inline void Require(bool what, unsigned line = __builtin_LINE()) {
  if (what) return;
  std::fprintf(stderr, "invariant of line %u does not hold\n", line);
  std::abort();
}

// A user's file is copied whatever its size: no copy leaves one out for
// it. Every data file's name ends in ".dat"; one that does not is a user's.
inline void RequireUsersFilesCopied(const platform::TreeCopyResult& copied,
                                    unsigned line = __builtin_LINE()) {
  for (const platform::LeftOutEntry& e : copied.LeftOut) {
    std::string name = e.Path.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Require(e.Reason != platform::LeftOutReason::TooLarge || name.ends_with(".dat"), line);
  }
}

// What every file of the outside folder holds, as a text or as numbers, so
// that a read of one shows wherever its bytes or values arrive: files that
// the readers take whole (a department's count of 1 and the text, counters
// of the mark's number).
inline constexpr std::string_view kOutsideText = "OUTSIDEMARK";
inline constexpr std::string_view kOutsideNumber = "1987654321";

// True when the input itself could have brought a mark: a text of the input
// holding it, or a number that any decimal form of the mark's number holds
// a run of (its digits split by one point at most leave a run of five).
inline bool InputMayHoldMark(std::string_view input) {
  for (std::string_view piece :
       {kOutsideText, std::string_view("19876"), std::string_view("54321")})
    if (input.find(piece) != std::string_view::npos) return true;
  return false;
}

// True when `bytes` holds a mark.
inline bool HoldsMark(std::string_view bytes) {
  return bytes.find(kOutsideText) != std::string_view::npos ||
         bytes.find(kOutsideNumber) != std::string_view::npos;
}

// The outside folder links point to: every file marked.
inline fs::path MakeOutside(RunFolders& run) {
  const fs::path outside = run.Fresh("outside");
  fs::create_directories(outside / "sub");
  const std::string text = "1\r\n\"" + std::string(kOutsideText) + "\"\r\n";
  std::string numbers;
  for (int i = 0; i < 9; ++i) numbers += std::string(kOutsideNumber) + "\r\n";
  if (!platform::WriteFileAtomically(outside / "secret.dat", text)) std::abort();
  // Files the readers take whole, so that what reads them passes the mark on.
  std::vector<core::StaffRecord> staff(1);
  staff[0].StaffName = kOutsideText;
  core::ShiftKindTable kinds;
  kinds.ShiftKinds.resize(1);
  kinds.ShiftKinds[0].ShiftKindName = kOutsideText;
  core::DepartmentTable depts;
  depts.Departments.resize(1);
  depts.Departments[0].DeptName = kOutsideText;
  if (core::SaveStaff(outside / "meibo.dat", staff) != core::FileResult::Ok ||
      core::SaveShiftKinds(outside / "kinmu.dat", kinds) != core::FileResult::Ok ||
      core::SaveDepartments(outside / "rozive.dat", depts) != core::FileResult::Ok)
    std::abort();
  for (const char* name : {"ttid.dat", "sub/vem20261.dat"})
    if (!platform::WriteFileAtomically(outside / name, numbers)) std::abort();
  return outside;
}

// Makes the regular file `p` with `bytes`, and a sparse size of `size`
// when that is larger. The file is made where nothing stands (never through
// a link or into a pipe the tree holds) and written directly, with no
// temporary name beside it that could meet an entry the tree made.
inline void PutFile(const fs::path& p, std::string_view bytes, uint64_t size = 0) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (size > bytes.size() && ::ftruncate(fd, static_cast<off_t>(size)) != 0))
    std::abort();
  ::close(fd);
}

// The size of the large sparse file `name` that the input's `choice` asks
// for.
inline uint64_t LargeFileSize(const std::string& name, uint8_t choice) {
  const uint64_t bound = core::LargestCopiedSize(name);
  // A program file: refused by its size, never read.
  if (bound != UINT64_MAX) return bound + 1 + choice % 16;
  // A user's file: 2 GiB, beyond every bound of a reader.
  if (choice == 0xFF) return uint64_t{2} << 30;
  // Several pieces of a copy and an odd tail, or hundreds of MiB.
  if (choice < 0x80) return (uint64_t{choice} % 4 + 1) << 20 | choice;
  return (uint64_t{choice} % 16 + 3) << 26;
}

// The kinds of entry BuildTree makes, by the input's kind byte (mod 8).
enum TreeKind : uint8_t {
  kSmallFile = 0,   // a length byte, then the bytes
  kLargerFile = 1,  // a length in two bytes (high first), then the bytes
  kFolder = 2,
  kLinkToOutside = 3,
  kLinkToOutsideFile = 4,  // then a byte choosing the file
  kDanglingLink = 5,
  kPipe = 6,
  kLargeSparseFile = 7,  // then a byte choosing the size (LargeFileSize)
};

// True when `folder` holds an entry named `name` apart from letter case.
inline bool HoldsNameIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (platform::SameNameIgnoringCase(it->path().filename().string(), name)) return true;
  return false;
}

// Builds entries below `root` from the input until it ends. `names` are the
// names the code under test looks for; a name byte picks one of them or, from
// 0xF0 on, takes the next (byte - 0xEF) bytes of the input as a name of its
// own. Every entry reads all of its bytes before it is made, and one whose
// name is taken already (`caseBlind`: apart from letter case, as on a disk
// that does not tell case apart) is not made.
inline void BuildTree(InputCursor& in, const fs::path& root, const fs::path& outside,
                      const std::vector<std::string>& names, bool caseBlind = false) {
  std::vector<fs::path> folders = {root};
  for (int entries = 0; !in.AtEnd() && entries < 64; ++entries) {
    const uint8_t kind = in.Byte() % 8;
    const fs::path& parent = folders[in.Byte() % folders.size()];
    const uint8_t pick = in.Byte();
    std::string name;
    if (pick < 0xF0) {
      name = names[pick % names.size()];
    } else {
      for (char c : in.Bytes(pick - 0xF0 + 1))
        if (c != '/' && c != '\0') name += c;
      if (name.empty() || name == "." || name == "..") name = "x";
    }
    std::string_view bytes;
    uint8_t choice = 0;
    if (kind == kSmallFile) {
      bytes = in.Bytes(in.Byte());
    } else if (kind == kLargerFile) {
      const size_t high = in.Byte();
      bytes = in.Bytes(high << 8 | in.Byte());
    } else if (kind == kLinkToOutsideFile || kind == kLargeSparseFile) {
      choice = in.Byte();
    }
    const fs::path p = parent / name;
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found ||
        (caseBlind && HoldsNameIgnoringCase(parent, name)))
      continue;
    switch (kind) {
      case kSmallFile:
      case kLargerFile:
        PutFile(p, bytes);
        break;
      case kFolder:
        if (fs::create_directory(p, ec)) folders.push_back(p);
        break;
      case kLinkToOutside:
        fs::create_directory_symlink(outside, p, ec);
        break;
      case kLinkToOutsideFile: {
        static const char* const files[] = {"secret.dat", "meibo.dat", "kinmu.dat", "rozive.dat",
                                            "ttid.dat"};
        fs::create_symlink(outside / files[choice % std::size(files)], p, ec);
        break;
      }
      case kDanglingLink:
        fs::create_symlink(outside / "none", p, ec);
        break;
      case kPipe:
        ::mkfifo(p.c_str(), 0644);
        break;
      case kLargeSparseFile:
        PutFile(p, "1\r\n", LargeFileSize(name, choice));
        break;
    }
  }
}

// Writes the input from which BuildTree makes given entries: the seeds of a
// harness. Folder 0 is the root; each Folder call gives the number of the
// folder it adds. A name of `listed` (the names the harness gives
// BuildTree) is written as its place in that list, any other is written out
// (at most 16 bytes).
class TreeInput {
 public:
  explicit TreeInput(const std::vector<std::string>* listed = nullptr) : listed_(listed) {}
  int Folder(int parent, std::string_view name) {
    Entry(kFolder, parent, name);
    return folders_++;
  }
  void File(int parent, std::string_view name, std::string_view bytes) {
    if (bytes.size() > 0xFFFF) std::abort();
    Entry(kLargerFile, parent, name);
    bytes_ += static_cast<char>(bytes.size() >> 8);
    bytes_ += static_cast<char>(bytes.size() & 0xFF);
    bytes_ += bytes;
  }
  void Pipe(int parent, std::string_view name) { Entry(kPipe, parent, name); }
  void LinkToOutside(int parent, std::string_view name) { Entry(kLinkToOutside, parent, name); }
  void LinkToOutsideFile(int parent, std::string_view name) {
    Entry(kLinkToOutsideFile, parent, name);
    bytes_ += '\0';  // secret.dat
  }
  void DanglingLink(int parent, std::string_view name) { Entry(kDanglingLink, parent, name); }
  void LargeSparseFile(int parent, std::string_view name, uint8_t choice) {
    Entry(kLargeSparseFile, parent, name);
    bytes_ += static_cast<char>(choice);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Entry(TreeKind kind, int parent, std::string_view name) {
    if (parent >= folders_ || folders_ > 255) std::abort();
    bytes_ += static_cast<char>(kind);
    bytes_ += static_cast<char>(parent);
    if (listed_ != nullptr && listed_->size() < 0xF0) {
      const auto at = std::find(listed_->begin(), listed_->end(), name);
      if (at != listed_->end()) {
        bytes_ += static_cast<char>(at - listed_->begin());
        return;
      }
    }
    if (name.empty() || name.size() > 16) std::abort();
    bytes_ += static_cast<char>(0xF0 + name.size() - 1);
    bytes_ += name;
  }

  const std::vector<std::string>* listed_;
  std::string bytes_;
  int folders_ = 1;
};

// libFuzzer's timer interrupts a call blocked on a pipe every few seconds,
// which then fails as if refused, and a hang goes unreported. Called once
// the timer is set (from the first input on), this lets such a call go on
// after each tick, so a write that blocks runs into the run's timeout and
// fails it.
inline void LetBlockedCallsReachTheTimeout() {
  static bool done = false;
  if (done) return;
  done = true;
  struct sigaction action {};
  if (::sigaction(SIGALRM, nullptr, &action) != 0) return;
  action.sa_flags |= SA_RESTART;
  ::sigaction(SIGALRM, &action, nullptr);
}

}  // namespace fuzz
