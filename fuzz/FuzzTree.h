#pragma once
// Folder trees built from a harness's input: regular files, folders, links
// to a folder outside (and to a file in it), dangling links, pipes and
// large sparse files, placed in the folders made so far. After the code under
// test ran, the outside folder must be exactly as it was. TreeInput writes
// the input of a given tree, for seeds.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "platform/FileSystem.h"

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

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A fresh, empty folder of this process for one run.
inline fs::path FreshFolder(const char* name) {
  const fs::path f = Folder() / name;
  std::error_code ec;
  fs::remove_all(f, ec);
  fs::create_directories(f);
  return f;
}

// Every entry below `root` as lstat sees it, with a regular file's bytes:
// what must not change.
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    std::string value = "?";
    if (fs::is_symlink(st)) {
      value = "link:" + fs::read_symlink(it->path(), ec).string();
    } else if (fs::is_directory(st)) {
      value = "folder";
    } else if (fs::is_regular_file(st)) {
      // A sparse file of the input is known by its size.
      value = "size:" + std::to_string(fs::file_size(it->path(), ec)) + ":";
      std::string bytes;
      if (platform::ReadWholeFile(it->path(), bytes, 1 << 20)) value += bytes;
    }
    out[it->path().lexically_relative(root).string()] = value;
  }
  return out;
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
inline fs::path MakeOutside() {
  const fs::path outside = FreshFolder("outside");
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

// The kinds of entry BuildTree makes, by the input's kind byte (mod 8).
enum TreeKind : uint8_t {
  kSmallFile = 0,   // a length byte, then the bytes
  kLargerFile = 1,  // a length in two bytes (high first), then the bytes
  kFolder = 2,
  kLinkToOutside = 3,
  kLinkToOutsideFile = 4,  // then a byte choosing the file
  kDanglingLink = 5,
  kPipe = 6,
  kHugeSparseFile = 7,  // then a byte choosing the size
};

// Builds entries below `root` from the input until it ends. `names` are the
// names the code under test looks for; a name byte picks one of them or, from
// 0xF0 on, takes the next (byte - 0xEF) bytes of the input as a name of its
// own. Every entry reads all of its bytes before it is made, and one whose
// name is taken already is not made.
inline void BuildTree(InputCursor& in, const fs::path& root, const fs::path& outside,
                      const std::vector<std::string>& names) {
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
    } else if (kind == kLinkToOutsideFile || kind == kHugeSparseFile) {
      choice = in.Byte();
    }
    const fs::path p = parent / name;
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) continue;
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
      case kHugeSparseFile:  // larger than any kind can be, up to 2 GiB: it must not be read
        PutFile(p, "1\r\n", choice == 0xFF ? uint64_t{2} << 30 : (uint64_t{choice} % 16 + 3) << 26);
        break;
    }
  }
}

// Writes the input from which BuildTree makes given entries: the seeds of a
// harness. Folder 0 is the root; each Folder call gives the number of the
// folder it adds. Names are written out (at most 16 bytes each).
class TreeInput {
 public:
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
  const std::string& Bytes() const { return bytes_; }

 private:
  void Entry(TreeKind kind, int parent, std::string_view name) {
    if (name.empty() || name.size() > 16 || parent >= folders_ || folders_ > 255) std::abort();
    bytes_ += static_cast<char>(kind);
    bytes_ += static_cast<char>(parent);
    bytes_ += static_cast<char>(0xF0 + name.size() - 1);
    bytes_ += name;
  }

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
