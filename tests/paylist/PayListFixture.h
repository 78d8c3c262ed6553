/*
 * Prepares a department on disk for the pay list and builds the list from it. SetUp writes the
 * settings, the register, one month file and one confirmed pay file for March 2007, so a list can
 * meet both stamped days and confirmed figures. Build then loads these files into the inherited
 * model and runs Hyouji2 on a fresh state, which it returns to the test. Files a test wants to
 * change must be saved before Build.
 */
#pragma once
// A department 本店 with two employment types (アルバイト without members,
// then 社員), an hourly, a monthly and a daily employee of 社員, an hourly
// employee of no type, and a roster row of a person the register no longer
// has. 山田 has 20 stamped days 9:00-17:00 in March 2007; 田中 has two
// confirmed records of March 2007, the later one counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/DepartmentData.h"
#include "core/Paths.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "paylist/PayListBuild.h"
#include "support/DeptFixture.h"

namespace test {

class PayListFixture : public DeptFixture {
 protected:
  void SetUp() override {
    core::DepartmentTable t;
    core::DepartmentRecord r;
    r.DeptName = kDept;
    r.DeptId = 1;
    t.Departments.push_back(r);
    core::CopyDepartmentLists(t);
    ASSERT_EQ(core::SaveDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    // The settings, staff and month files below go into this folder, so it is made before the
    // first of them is saved.
    dir.MakeDeptFolder(kDept);
    dir.CopyProgramFile("tax.csv");
    SetClosingDay(25);

    core::EmpTypeTable types;
    types.EmploymentTypes.push_back({11, "アルバイト", "A"});
    types.EmploymentTypes.push_back({12, "社員", "S"});
    ASSERT_EQ(core::SaveEmpTypes(DeptPath("jpt.dat"), types), core::FileResult::Ok);

    core::TimeBandSettings bands;
    // Only the first five bands are set; 普通 runs from 8:00 to 18:00 here, two hours shorter than
    // in ListFixture.
    const int starts[5] = {5, 7, 8, 18, 22};
    for (int b = 0; b < 5; ++b) {
      bands.BandStartHour[b] = static_cast<int16_t>(starts[b]);
      bands.BandNames[b] = core::DefaultBandNames()[b];
    }
    bands.OvertimeThreshold = 8.0 / 24;
    ASSERT_EQ(core::SaveTimeBands(DeptPath("jikan.dat"), bands), core::FileResult::Ok);

    core::StaffRecord& yamada = AddStaff(101, "山田", "0012", 12);
    // The entry dates from 2000, so this wage is already in force in March 2007.
    yamada.WageHistory.push_back({2000, 1, 1, 1200});
    yamada.KouDeclared = 1;
    yamada.AllowanceTexts[0] = "500";
    // A written "0" is not the same input as an allowance left unset, and the register holds both.
    yamada.AllowanceTexts[2] = "0";
    yamada.DeductionTexts[0] = "0";
    core::StaffRecord& sato = AddStaff(102, "佐藤", "0013", 12);
    sato.PayType() = 1;
    sato.StaffTexts[core::staff_text::kMonthlySalary] = "200000";
    // 1万 is ten thousand written with a unit character, so this allowance is not plain digits.
    sato.AllowanceTexts[0] = "1万";
    core::StaffRecord& tanaka = AddStaff(103, "田中", "0014", 12);
    tanaka.PayType() = 2;
    tanaka.KouDeclared = 2;
    tanaka.StaffTexts[core::staff_text::kDailyWage] = "8000";
    AddStaff(104, "鈴木", "0015", 0).WageHistory.push_back({2000, 1, 1, 900});
    SaveStaff();

    core::MonthState march;
    // 999 sits between known people on purpose: from there on, roster rows and register positions
    // differ. 佐藤 is row 2 here but second in the register. 鈴木 (104) has no row in this month.
    for (int32_t id : {101, 999, 102, 103}) core::AppendRosterRow(march, id);
    // Row 0 is employee 101. Days are stored at their own number, so index 0 stays unused. The
    // values are hour and minute pairs, with clock-in first and clock-out last.
    for (int d = 1; d <= 20; ++d) SetDay(march.MonthData[0], d, {9, 0, 0, 0, 0, 0, 17, 0});
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 3)), march),
              core::FileResult::Ok);

    std::vector<core::ConfirmedPayRecord> kkd(2);
    kkd[0].StaffId = 103;
    // A net pay of 1 marks the wrong record: a list that took the first match would show 1 instead
    // of 80,500.
    kkd[0].NetPay = 1;
    kkd[1].StaffId = 103;
    kkd[1].PayBasis = " 日給 \\8,000";
    kkd[1].WorkDays = 10;
    kkd[1].DependantCount = 2;
    kkd[1].KouDeclared = 2;
    kkd[1].AllowanceAmounts = {300, 0, 0, 0, 0};
    // Hours are fractions of a day: 0.3541667 is 8 h 30 min, and the 1.5 below is 36 h, more than
    // one day.
    kkd[1].CategoryHours[2] = 0.3541667f;
    kkd[1].CategoryHours[5] = 1.5f;
    kkd[1].CategoryHours[7] = 1.5f;
    kkd[1].CategoryPay = {0, 0, 80000, 0, 0, 3000, 2000, 0};
    // The totals fit together: 8,000 x 10 days is 80,000, plus 3,000 allowances (300 x 10) is
    // 83,000, less 2,500 tax is 80,500.
    kkd[1].SalaryAmount = 80000;
    kkd[1].AllowanceSum = 3000;
    kkd[1].GrossPay = 83000;
    kkd[1].TaxableAmount = 80000;
    kkd[1].IncomeTax = 2500;
    kkd[1].NetPay = 80500;
    SaveConfirmed(2007, 3, kkd);
  }

  void SetClosingDay(int16_t day) {
    core::ClosingDays c;
    c.ClosingDay = day;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
  }
  void SaveConfirmed(int y, int mo, const std::vector<core::ConfirmedPayRecord>& kkd) {
    ASSERT_EQ(core::SaveConfirmedPay(DeptPath(core::ConfirmedPayFile(y, mo)), kkd),
              core::FileResult::Ok);
  }
  static void SetDay(core::RosterRecord& r, int day, std::array<int16_t, 8> v) {
    for (int c = 0; c < 8; ++c) r.CardTime(c)[day] = v[c];
  }
  core::StaffRecord& AddStaff(int32_t id, const std::string& name, const std::string& number,
                              int32_t type) {
    // The name AddStaff in this class hides the one of DeptFixture, so the base version has to be
    // called with its class name.
    core::StaffRecord& r = DeptFixture::AddStaff(id, name, number);
    r.EmpTypeId() = type;
    return r;
  }

  // The department loaded and the list built for year/month.
  paylist::PayListState Build(int32_t year, int32_t month, int first = 1, int last = 0) {
    EXPECT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
    // Year and month are set before the department is loaded, so the load already works with the
    // month asked for.
    m.CurYear = year;
    m.CurMonth = month;
    EXPECT_TRUE(core::LoadDepartmentData(m, 0).Ok());
    paylist::PayListState s;
    // The day range is an input of Hyouji2 and has to be in the state before the call.
    s.CalcFirstDay = first;
    s.CalcLastDay = last;
    paylist::Hyouji2(m, s);
    return s;
  }
};

}  // namespace test
