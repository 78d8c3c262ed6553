#pragma once
// A data folder with one or two departments, a fixed clock and an empty
// bank database, for the employee register's screen tests.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "core/DataModel.h"
#include "core/FileBounds.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "platform/BankDatabase.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"
#include "staff/frmpers.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace stafftest {

class StaffFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetNow(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    dir_ = std::make_unique<test::TempDataDir>(m_);
    platform::SetBankDatabasePath((dir_->Drive() / "db2.sqlite").string());
    AddDepartment("本店", 1);
  }
  void TearDown() override {
    screen_.reset();
    platform::SetBankDatabasePath({});
    platform::SetNow(QDateTime());
    dir_.reset();
  }

  void AddDepartment(const std::string& name, int32_t id) {
    core::DepartmentRecord d;
    d.DeptName = name;
    d.DeptId = id;
    m_.Departments.push_back(d);
    core::CopyDepartmentLists(m_);
    const core::DepartmentTable& table = m_;
    ASSERT_EQ(core::SaveDepartments(core::GlobalFile(m_, "rozive.dat"), table),
              core::FileResult::Ok);
    dir_->MakeDeptFolder(name);
  }

  // The employee screen shown on person `index`, as its opener shows it; it
  // stays open until the test ends.
  staff::frmpers& Screen(int index) {
    m_.StaffEditIndex = index;
    m_.StaffIsNew = 0;
    m_.Populating = 1;
    screen_ = std::make_unique<staff::frmpers>(m_);
    screen_->show();
    return *screen_;
  }

  static core::StaffRecord Person(const std::string& name, int32_t id) {
    core::StaffRecord r;
    r.StaffName = name;
    r.StaffId = id;
    return r;
  }

  void WriteStaff(const std::string& dept, const std::vector<core::StaffRecord>& staff) {
    ASSERT_EQ(core::SaveStaff(core::DeptFile(m_, dept, "meibo.dat"), staff), core::FileResult::Ok);
  }

  std::vector<core::StaffRecord> ReadStaff(const std::string& dept) {
    std::vector<core::StaffRecord> staff;
    EXPECT_EQ(core::LoadStaff(core::DeptFile(m_, dept, "meibo.dat"), staff), core::FileResult::Ok);
    return staff;
  }

  // The lines of a data file, decoded, without their CR LF.
  std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::string bytes, text;
    EXPECT_TRUE(
        platform::ReadWholeFile(path, bytes, core::LargestFileSize(path.filename().string())));
    EXPECT_TRUE(platform::Cp932ToUtf8(bytes, text));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
      lines.push_back(text.substr(start, p - start));
    return lines;
  }

  core::DataModel m_;
  std::unique_ptr<test::TempDataDir> dir_;
  std::unique_ptr<staff::frmpers> screen_;
};

template <typename T = QWidget>
T* Find(QWidget& root, const char* name) {
  return test::Find<T>(root, QString::fromUtf8(name));
}

// Types into a box as the user would: the box's text changes.
inline void Type(QWidget& root, const char* name, const char* text) {
  if (auto* e = Find<QLineEdit>(root, name)) e->setText(QString::fromUtf8(text));
}

}  // namespace stafftest
