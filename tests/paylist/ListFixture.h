/*
 * Writes a small department to a temporary data folder and reads it back through the core loaders,
 * so list tests work on real files. SetUp writes the settings and the staff register. A test may
 * then change them and add month or confirmed pay files before it calls Load, which fills the
 * model m and the tax table. The members staff and bands are working copies: a change to them
 * reaches Load only after SaveStaff or SaveBands.
 */
#pragma once
// A department 本店 for the yearly and daily lists: closing day 31, pay in
// the month after (PayDayMonth 1), the default bands with overtime after
// 8 hours, two employment types, three employees (山田 and 佐藤 社員, hourly
// and monthly, 田中 hourly of no listed type), the program's tax table.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/DepartmentData.h"
#include "core/Paths.h"
#include "core/WithholdingTax.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "support/FolderFiles.h"
#include "support/TempDataDir.h"

namespace test {

class ListFixture : public ::testing::Test {
 protected:
  static constexpr const char* kDept = "本店";

  // dir is built from m, so m has to stay declared before dir: members are initialised in the
  // order of their declaration.
  ListFixture() : dir(m) {}

  void SetUp() override {
    WriteDepartmentTable(dir.DataRoot(), {kDept});
    dir.CopyProgramFile("tax.csv");
    SetClosingDay(31);
    SetPayDay(25, 1);
    core::EmpTypeTable types;
    types.EmploymentTypes.push_back({1, "社員", "社"});
    types.EmploymentTypes.push_back({2, "パート", "パ"});
    ASSERT_EQ(core::SaveEmpTypes(DeptPath("jpt.dat"), types), core::FileResult::Ok);
    // Each band runs to the start of the next, so 普通 covers 8:00 to 20:00 and 夜間 20:00 to 22:00.
    bands.BandStartHour = {3, 5, 8, 20, 22, 0};
    bands.BandNames = {"早朝1", "早朝2", "普通", "夜間", "深夜", ""};
    // The threshold is kept as a fraction of a day, so eight hours are 8/24, about 0.333.
    bands.OvertimeThreshold = 8.0 / 24.0;
    SaveBands();

    core::StaffRecord& yamada = AddStaff(101, "山田", "0012", 1);
    yamada.WageHistory.push_back({2006, 1, 1, 1000});
    yamada.AllowanceTexts[0] = "500";
    yamada.AllowanceTexts[1] = "1000";
    yamada.InsurancePremiums[0] = 2000;
    // The unit is deliberate: deductions are texts, and a list has to read the amount out of them.
    yamada.DeductionTexts[0] = "300円";
    yamada.Dependants = 2;
    yamada.KouDeclared = 1;
    core::StaffRecord& sato = AddStaff(102, "佐藤", "0013", 1);
    sato.PayType() = 1;
    sato.StaffTexts[core::staff_text::kMonthlySalary] = "200000";
    sato.AllowanceTexts[0] = "500";
    // Type 9 is missing from the table above, which gives the lists an employee whose type has no
    // name.
    AddStaff(103, "田中", "0014", 9).WageHistory.push_back({2006, 1, 1, 900});
    SaveStaff();
  }

  void SaveBands() {
    ASSERT_EQ(core::SaveTimeBands(DeptPath("jikan.dat"), bands), core::FileResult::Ok);
  }
  void SetClosingDay(int16_t d) {
    core::ClosingDays c;
    c.ClosingDay = d;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
  }
  void SetPayDay(int16_t day, int16_t month) {
    core::PayDaySetting p;
    p.PayDay = day;
    p.PayDayMonth = month;
    ASSERT_EQ(core::SavePayDay(DeptPath("kyday.dat"), p), core::FileResult::Ok);
  }

  // The returned reference points into the staff vector. The next AddStaff may move the records,
  // so finish editing one person before adding another.
  core::StaffRecord& AddStaff(int32_t id, const std::string& name, const std::string& number,
                              int32_t type) {
    core::StaffRecord r;
    r.StaffId = id;
    r.StaffName = name;
    r.StaffTexts[core::staff_text::kEmployeeNumber] = number;
    r.EmpTypeId() = type;
    staff.push_back(r);
    return staff.back();
  }
  void SaveStaff() {
    ASSERT_EQ(core::SaveStaff(DeptPath("meibo.dat"), staff), core::FileResult::Ok);
  }
  std::filesystem::path DeptPath(const std::string& file) const {
    return dir.DataRoot() / kDept / file;
  }

  // Month file of year/month with the rows `ids`; `work` sets clock times.
  struct Work {
    // An index into the ids given to WriteMonth, not a staff id: with ids {103, 101}, row 0 is
    // employee 103.
    size_t row;
    // Used directly as the index into each clock time column.
    int day;
    std::array<int16_t, 8> times;
  };
  // Each call starts from an empty month, so all rows and times of a month belong in one call. The
  // rows must be appended first, because the times are stored by row index.
  void WriteMonth(int y, int mo, const std::vector<int32_t>& ids, const std::vector<Work>& work) {
    core::MonthState month;
    for (int32_t id : ids) core::AppendRosterRow(month, id);
    for (const Work& w : work)
      for (int c = 0; c < 8; ++c) month.MonthData[w.row].CardTime(c)[w.day] = w.times[c];
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(y, mo)), month), core::FileResult::Ok);
  }
  void WriteConfirmed(int y, int mo, const std::vector<core::ConfirmedPayRecord>& records) {
    ASSERT_EQ(core::SaveConfirmedPay(DeptPath(core::ConfirmedPayFile(y, mo)), records),
              core::FileResult::Ok);
  }

  // The department loaded as the list screens load it.
  void Load() {
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
    // Index 0 is the one department SetUp wrote; the table must be loaded before it can be looked
    // up.
    ASSERT_TRUE(core::LoadDepartmentData(m, 0).Ok());
    // The reference binds to the pay-day part of m, so LoadPayDay writes into the model itself.
    core::PayDaySetting& payDay = m;
    ASSERT_EQ(core::LoadPayDay(DeptPath("kyday.dat"), payDay), core::FileResult::Ok);
    table = core::LoadProgramTaxTable();
  }

  core::DataModel m;
  TempDataDir dir;
  std::vector<core::StaffRecord> staff;
  core::TimeBandSettings bands;
  core::TaxTable table;
};

}  // namespace test
