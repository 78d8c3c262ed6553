#pragma once
// Folder trees built from a harness's input: regular files, folders, links
// to a folder outside (and to a file in it), dangling links, pipes and
// large sparse files, placed in the folders made so far. After the code under
// test ran, the outside folder must be exactly as it was.
#include <sys/stat.h>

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

// Builds entries below `root` from the input until it ends. `names` are the
// names the code under test looks for; a name byte picks one of them or, now
// and then, takes a few bytes of the input as a name of its own.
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
    const fs::path p = parent / name;
    std::error_code ec;
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) continue;
    switch (kind) {
      case 0:
      case 1: {  // a regular file: a length, then its bytes
        const size_t n = in.Byte();
        platform::WriteFileAtomically(p, in.Bytes(n));
        break;
      }
      case 2:
        if (fs::create_directory(p, ec)) folders.push_back(p);
        break;
      case 3:
        fs::create_directory_symlink(outside, p, ec);
        break;
      case 4: {
        static const char* const files[] = {"secret.dat", "meibo.dat", "kinmu.dat", "rozive.dat",
                                            "ttid.dat"};
        fs::create_symlink(outside / files[in.Byte() % std::size(files)], p, ec);
        break;
      }
      case 5:
        fs::create_symlink(outside / "none", p, ec);
        break;
      case 6:
        ::mkfifo(p.c_str(), 0644);
        break;
      case 7: {  // a sparse file larger than any kind can be, up to 2 GiB: it must not be read
        const uint8_t b = in.Byte();
        platform::WriteFileAtomically(p, "1\r\n");
        fs::resize_file(p, b == 0xFF ? uint64_t{2} << 30 : (uint64_t{b} % 16 + 3) << 26, ec);
        break;
      }
    }
  }
}

}  // namespace fuzz
