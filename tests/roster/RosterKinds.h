#pragma once
// The two shift kinds the roster screen tests plan with: 早 (早番, 9:00-17:00,
// ID 11) and 遅 (遅番, 13:00-22:00, ID 12).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/DeptSettingsFiles.h"

namespace test {

inline void SaveEarlyAndLateKinds(const std::filesystem::path& kinmu) {
  core::ShiftKindTable kinds;
  core::ShiftKind early;
  early.ShiftKindId = 11;
  early.ShiftKindName = "早番";
  early.ShiftKindMark = "早";
  early.ShiftKindTimes = {9, 0, 0, 0, 0, 0, 17, 0, 0};
  core::ShiftKind late = early;
  late.ShiftKindId = 12;
  late.ShiftKindName = "遅番";
  late.ShiftKindMark = "遅";
  late.ShiftKindTimes = {13, 0, 0, 0, 0, 0, 22, 0, 0};
  kinds.ShiftKinds = {early, late};
  ASSERT_EQ(core::SaveShiftKinds(kinmu, kinds), core::FileResult::Ok);
}

}  // namespace test
