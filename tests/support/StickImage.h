#pragma once
// A real USB stick of either kind a shop meets, for tests that run on both:
// FAT32 (FatImage: ASCII names only, and a renamed folder comes out empty)
// and exFAT (ExfatImage: any name, swaps judged whole). Neither tells letter
// case apart.
//
//   test::StickImage stick(GetParam(), dir.Drive(), usb);
//   if (!stick.Skip().empty()) GTEST_SKIP() << stick.Skip();
//   ASSERT_TRUE(stick.Mounted()) << stick.Why();
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/ExfatImage.h"
#include "support/FatImage.h"

namespace test {

enum class StickKind { Fat32, Exfat };

inline const auto kEveryStickKind = ::testing::Values(StickKind::Fat32, StickKind::Exfat);

inline std::string StickKindName(const ::testing::TestParamInfo<StickKind>& info) {
  return info.param == StickKind::Exfat ? "Exfat" : "Fat32";
}

class StickImage {
 public:
  // The image is made in the folder `work` and mounted at `mountPoint`.
  StickImage(StickKind kind, const std::filesystem::path& work,
             const std::filesystem::path& mountPoint)
      : kind_(kind) {
    if (kind == StickKind::Exfat)
      exfat_ = std::make_unique<ExfatImage>(work / "exfat.img", mountPoint);
    else
      fat_ = std::make_unique<FatImage>(work / "fat.img", mountPoint);
  }

  StickKind Kind() const { return kind_; }
  bool Mounted() const { return fat_ ? fat_->Mounted() : exfat_->Mounted(); }
  const std::string& Why() const { return fat_ ? fat_->Why() : exfat_->Why(); }
  // Why a test on the stick is skipped (FUSE or a loop device missing);
  // empty when it runs.
  std::string Skip() const {
    const bool skip = fat_ ? fat_->FuseMissing() : exfat_->Unavailable();
    return skip ? Why() : std::string();
  }
  // fusefat empties a folder it renames: what a whole-folder swap put onto
  // the stick can be judged on exFAT only.
  bool KeepsRenamedFolders() const { return kind_ == StickKind::Exfat; }

 private:
  StickKind kind_;
  std::unique_ptr<FatImage> fat_;
  std::unique_ptr<ExfatImage> exfat_;
};

}  // namespace test
