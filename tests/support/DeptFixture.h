#pragma once
// The ground that the screen fixtures opening a window on one department
// share: a temporary data folder the model points at, the department's
// employees and their file, scripted dialogs and modal screens, and a clock
// that the test sets and that is put back afterwards.
#include <gtest/gtest.h>

#include <QDateTime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/files/StaffFile.h"
#include "platform/Clock.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace test {

class DeptFixture : public ::testing::Test {
 protected:
  static constexpr const char* kDept = "本店";

  void TearDown() override { platform::SetNow(QDateTime()); }

  core::StaffRecord& AddStaff(int32_t id, const std::string& name, const std::string& number) {
    core::StaffRecord r;
    r.StaffId = id;
    r.StaffName = name;
    r.StaffTexts[core::staff_text::kEmployeeNumber] = number;
    staff.push_back(r);
    return staff.back();
  }

  void SaveStaff() {
    ASSERT_EQ(core::SaveStaff(DeptPath("meibo.dat"), staff), core::FileResult::Ok);
  }

  std::filesystem::path DeptPath(const std::string& file) const {
    return dir.DataRoot() / kDept / file;
  }

  // The clock and the model's today, as the program entry sets them.
  void SetToday(const QDateTime& now) {
    platform::SetNow(now);
    m.TodayYear = now.date().year();
    m.TodayMonth = now.date().month();
    m.TodayDay = now.date().day();
  }

  core::DataModel m;
  TempDataDir dir{m};
  std::vector<core::StaffRecord> staff;
  ScriptedDialogs dialogs;
  ModalScript modal;
};

}  // namespace test
