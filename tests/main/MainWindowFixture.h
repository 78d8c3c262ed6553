#pragma once
// A data folder with one department and its employees, the main window
// opened on it at a fixed moment, and helpers that stamp like a user.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/MonthFile.h"
#include "main/frmMain.h"
#include "support/DeptFixture.h"
#include "support/FolderFiles.h"

namespace test {

inline QDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

inline const QString kDone = QString::fromUtf8("処理を実行しました。");

class MainWindowFixture : public DeptFixture {
 protected:
  void SetUp() override {
    WriteDepartments({kDept});
    AddStaff(101, "山田太郎", "A01");
    AddStaff(102, "佐藤花子", "A02");
    AddStaff(103, "鈴木一郎", "A03");
  }

  void TearDown() override {
    form.reset();
    DeptFixture::TearDown();
  }

  void WriteDepartments(const std::vector<std::string>& names) {
    WriteDepartmentTable(dir.DataRoot(), names);
  }

  // Opens the main window at `now` as the program entry does.
  void Open(const QDateTime& now) {
    SaveStaff();
    SetToday(now);
    form = std::make_unique<mainwin::frmMain>(m);
    form->Form_Load();
    form->show();
    form->Form_Activate();
  }

  QListWidget* List() { return form->findChild<QListWidget*>("List1"); }
  QPushButton* Button(const QString& name) { return form->findChild<QPushButton*>(name); }

  void Select(int row) { List()->setCurrentRow(row); }

  // Presses clock button `action` for list row `row` at `now`, answering the
  // confirmation with はい (or いいえ).
  void Stamp(int row, int action, const QDateTime& now, bool confirm = true) {
    platform::SetNow(now);
    Select(row);
    modal.Once("frmKakunin", [confirm](QDialog& d) {
      Click(d, confirm ? "Command23" : "Command24");
      return d.result();
    });
    QTest::mouseClick(Button(QString("Command20_%1").arg(action)), Qt::LeftButton);
  }

  core::MonthState Month(int y, int mo) {
    core::MonthState s;
    EXPECT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(y, mo)), s), core::FileResult::Ok);
    return s;
  }

  core::RosterRecord RowOf(int y, int mo, int32_t id) {
    core::MonthState s = Month(y, mo);
    const int32_t r = core::FindRosterRow(s, id);
    EXPECT_GE(r, 0) << "no row for " << id;
    return r >= 0 ? s.MonthData[r] : core::RosterRecord{};
  }

  std::vector<core::ClockLogEntry> Log(int y, int mo) {
    std::vector<core::ClockLogEntry> log;
    core::LoadClockLog(DeptPath(core::ClockLogFile(y, mo)), log);
    return log;
  }

  std::unique_ptr<mainwin::frmMain> form;
};

}  // namespace test
