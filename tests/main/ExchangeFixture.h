#pragma once
// Data folders for backup, recovery and the exchange: every department file
// written by its own writer, with a tag that makes the bytes of each machine
// and month differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "core/login/LoginFiles.h"
#include "main/Exchange.h"
#include "platform/FileSystem.h"
#include "support/FolderFiles.h"

namespace test {

namespace fs = std::filesystem;

// The three month files of year/month, each holding `tag` somewhere.
inline void WriteMonthFiles(const fs::path& folder, int year, int month, int32_t tag) {
  core::MonthState s;
  core::AppendRosterRow(s, tag);
  ASSERT_EQ(core::SaveMonthData(folder / core::MonthFile(year, month), s), core::FileResult::Ok);
  s.MonthDayFlags[1] = static_cast<int16_t>(tag % 3);
  s.PlanToTimecardSaved = static_cast<int16_t>(tag);
  ASSERT_EQ(core::SaveDayFlags(folder / core::DayFlagFile(year, month), s), core::FileResult::Ok);
  std::vector<core::ConfirmedPayRecord> pay(1);
  pay[0].StaffId = tag;
  ASSERT_EQ(core::SaveConfirmedPay(folder / core::ConfirmedPayFile(year, month), pay),
            core::FileResult::Ok);
}

// The department's six files, holding `tag`.
inline void WriteDeptFiles(const fs::path& folder, int32_t tag) {
  fs::create_directories(folder);
  core::EmpTypeTable types;
  types.EmploymentTypes.push_back({tag, "社員", "社"});
  ASSERT_EQ(core::SaveEmpTypes(folder / "jpt.dat", types), core::FileResult::Ok);
  core::ShiftKindTable kinds;
  kinds.ShiftKinds.push_back({tag, "早番", "早", {}});
  ASSERT_EQ(core::SaveShiftKinds(folder / "kinmu.dat", kinds), core::FileResult::Ok);
  core::PayDaySetting pay{static_cast<int16_t>(tag % 28 + 1), 0};
  ASSERT_EQ(core::SavePayDay(folder / "kyday.dat", pay), core::FileResult::Ok);
  core::ClosingDays closing{static_cast<int16_t>(tag % 28 + 1), 0, 0, 0};
  ASSERT_EQ(core::SaveClosingDays(folder / "simebi.dat", closing), core::FileResult::Ok);
  core::TimeBandSettings bands;
  bands.BandStartHour[0] = static_cast<int16_t>(tag % 24);
  ASSERT_EQ(core::SaveTimeBands(folder / "jikan.dat", bands), core::FileResult::Ok);
  std::vector<core::StaffRecord> staff(1);
  staff[0].StaffId = tag;
  staff[0].StaffName = "山田太郎";
  ASSERT_EQ(core::SaveStaff(folder / "meibo.dat", staff), core::FileResult::Ok);
}

// The six global files an export carries and the four it leaves behind.
inline void WriteGlobalFiles(const fs::path& root, int32_t lastStaffId) {
  core::IdCounters ids;
  ids.LastStaffId = lastStaffId;
  ids.LastKindId = 7;
  ASSERT_EQ(core::SaveIdCounters(root / "ttid.dat", ids), core::FileResult::Ok);
  core::OptionValues opt;
  opt.OptValue1 = 5;
  ASSERT_EQ(core::SaveOptions(root / "opt.dat", opt), core::FileResult::Ok);
  // The learned lists are read at start-up: each machine's whole, with its tag.
  core::GkItems items;
  items.BankItems.push_back({"銀行" + std::to_string(lastStaffId), {}});
  ASSERT_EQ(core::SaveGkItems(root / "GKitem.dat", items), core::FileResult::Ok);
  core::AddressLists places;
  places.Prefectures.push_back({"県" + std::to_string(lastStaffId), {}});
  ASSERT_EQ(core::SaveAddressLists(root / "Sitem.dat", places), core::FileResult::Ok);
  // Each file as its reader takes it: a backup checks what it copies.
  core::BreakTable breaks;
  breaks.BreakTableMinutes[0] = static_cast<int16_t>(lastStaffId % 60);
  ASSERT_EQ(core::SaveBreakTable(root / "kkjikan.dat", breaks), core::FileResult::Ok);
  // A password as an earlier version stored it, typed: no cost of hashing.
  ASSERT_TRUE(platform::WriteFileAtomically(root / "passw.dat", "\"parent\"\r\n"));
  ASSERT_EQ(core::SaveFirstStartFlag(root / "login.dat", 0), core::FileResult::Ok);
  core::TimecardSettings timecard;
  timecard.RoundingMode = static_cast<int16_t>(lastStaffId % 3);
  ASSERT_EQ(core::SaveTimecardSettings(root / "tcdt.dat", timecard), core::FileResult::Ok);
  ASSERT_TRUE(platform::WriteFileAtomically(root / "kanri.dat", "1\r\n\"parent only\"\r\n1\r\n"));
  // The main window reads the fee table at its opening and names a damaged one.
  ASSERT_EQ(core::SaveTransferFees(root / "fkts.dat", core::TransferFeeTable{}),
            core::FileResult::Ok);
}

}  // namespace test
