#pragma once
// The ground that the screen fixtures opening a window on one department
// share: a temporary data folder the model points at, the department's
// employees and their file, scripted dialogs and modal screens, and a clock
// that the test sets and that is put back afterwards.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/MonthFile.h"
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

  // The department's month file of y/mo at its capacity (or with `freeRows`
  // rows short of it): its rows as stored (none when there is no file), then
  // empty rows of people no longer employed (person IDs from 5000).
  void FillMonth(int y, int mo, int32_t freeRows = 0) {
    const std::filesystem::path path = DeptPath(core::MonthFile(y, mo));
    core::MonthState month;
    if (std::filesystem::exists(path)) {
      ASSERT_EQ(core::LoadMonthData(path, month), core::FileResult::Ok);
    }
    for (int32_t id = 5000; month.RosterCount < core::kRosterCapacity - freeRows; ++id)
      core::AppendRosterRow(month, id);
    ASSERT_EQ(core::SaveMonthData(path, month), core::FileResult::Ok);
  }
  // What refuses a day of `month` ("2007年4月") entered for `name`, whom
  // that month's full roster has no row for.
  static QString NoRoomText(const char* month, const char* name) {
    return QString::fromUtf8(month) +
           QString::fromUtf8("のシフト表に登録できる人数の上限（1001人）に達しているため、"
                             "次の人を追加できませんでした。\n") +
           QString::fromUtf8(name) +
           QString::fromUtf8("\nこの人のこの月の入力は保存できないため、取り消しました。");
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
