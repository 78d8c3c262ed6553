/*
 * Prepares the shared starting state for transfer tests and spells out the Zengin records expected
 * from it. The fixture fills a bank database and a data model that refer to the same bank and
 * branch names and codes. The record builders are independent literals rather than values computed
 * from the model, so a change to a fee, net amount, account or date must be made in both places.
 * They return UTF-8, which Cp932 turns into the encoding where each half-width kana is one byte.
 */
#pragma once
// A data folder with one department paying from 三井住友 本店, a small bank
// database (三井住友 with 本店 and 渋谷, then 三菱 with 東京), a fee table and
// three employees at the two banks plus one without an account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/Paths.h"
#include "platform/BankDatabase.h"
#include "platform/Cp932.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace transfertest {

using test::Click;
using test::Find;

// A failed conversion is recorded as a test failure but does not stop the test; the caller still
// gets whatever is in the output.
inline std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(platform::Utf8ToCp932(utf8, out));
  return out;
}

// The two states decide the digit after the amount in FixtureRecords: first 0 gives "1", changed 1
// gives "2", and the defaults 1 and 0 give "0".
inline core::StaffRecord Employee(const char* name, int32_t id, const char* bank,
                                  const char* branch, const char* bankCode,
                                  const char* branchCode, const char* kind, const char* number,
                                  const char* holder, const char* employeeNumber,
                                  int16_t first = 1, int16_t changed = 0) {
  using namespace core::staff_text;
  core::StaffRecord s;
  s.StaffName = name;
  s.StaffId = id;
  s.PayeeBankName = bank;
  s.PayeeBranchName = branch;
  s.StaffTexts[kBankCode] = bankCode;
  s.StaffTexts[kBranchCode] = branchCode;
  s.PayeeAccountKind = kind;
  s.StaffTexts[kAccountNumber] = number;
  s.StaffTexts[kAccountHolder] = holder;
  s.StaffTexts[kEmployeeNumber] = employeeNumber;
  s.FirstTransferState = first;
  s.AccountChangedState = changed;
  return s;
}

// The department's transfer settings: a Zengin kind-1 file paid from
// 三井住友 本店, account 1234567.
inline void PayFromSumitomoHonten(core::DepartmentRecord& d) {
  d.TransferKind = 1;
  d.CompanyCode = "1234567890";
  d.CompanyKanaName = "ｶ)ﾃｽﾄ";
  d.BankName = "三井住友";
  // Codes are kept without leading zeros; the header pads them to "0009" and "010".
  d.BankCode = "9";
  d.BranchName = "本店";
  d.BranchCode = "10";
  // Type 0 appears as account kind "1" in the header.
  d.AccountType = 0;
  d.AccountNumber = "1234567";
}

class TransferFixture : public ::testing::Test {
 protected:
  TransferFixture() : dir_(m_) {
    platform::SetBankDatabasePath((dir_.Drive() / "db2.sqlite").string());
    platform::BankDatabase& db = platform::DEMain();
    db.Begin();
    db.InsertBank(9, "ｻﾝｲｽﾐﾄﾓ", "三井住友");
    db.InsertBranch(9, 10, "ﾎﾝﾃﾝ", "本店");
    db.InsertBranch(9, 215, "ｼﾌﾞﾔ", "渋谷");
    db.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱");
    db.InsertBranch(5, 1, "ﾄｳｷﾖｳ", "東京");
    db.Commit();

    core::DepartmentRecord d;
    d.DeptName = "本店";
    d.DeptId = 1;
    PayFromSumitomoHonten(d);
    m_.Departments = {d};
    core::CopyDepartmentLists(m_);
    m_.CurDept = 0;
    dir_.MakeDeptFolder("本店");
    m_.CurYear = 2026;
    m_.CurMonth = 3;
    m_.PayDay = 5;

    m_.Staff = {
        Employee("山田", 11, "三菱", "東京", "5", "1", "普通", "12345", "ﾔﾏﾀﾞ ﾀﾛｳ", "123", 0, 0),
        Employee("佐藤", 12, "三井住友", "渋谷", "9", "215", "当座", "7654321", "ｻﾄｳ ﾊﾅｺ", "45", 1,
                 1),
        Employee("鈴木", 13, "三井住友", "本店", "9", "10", "貯蓄", "1111111", "ｽｽﾞｷ ｼﾞﾛｳ", "7"),
        Employee("田中", 14, "", "", "", "", "", "", "", "8"),
    };
    // Matched to m_.Staff by position; the last amount belongs to 田中, who has no account and so
    // adds nothing to the trailer.
    net_ = {9000, 200000, 150000, 50000};

    // パターン1: below 30000 the first row, else the 円以上 row.
    auto& t = m_.TransferFees;
    // Rows 2, 3 and 4 serve the same branch, another branch of the same bank, and another bank. 鈴木
    // gets 150000 - 100 = 149900, 佐藤 200000 - 210 = 199790, and 山田, below the limit, 9000 - 105 =
    // 8895.
    t[1][0] = 30000;
    t[2][0] = 0;
    t[3][0] = 105;
    t[4][0] = 105;
    t[2][4] = 100;
    t[3][4] = 210;
    t[4][4] = 420;
  }
  // Runs before the members are destroyed, so the path is cleared while dir_ still exists.
  ~TransferFixture() override { platform::SetBankDatabasePath({}); }

  // Must stay declared before dir_, whose constructor takes it.
  core::DataModel m_;
  test::TempDataDir dir_;
  std::vector<double> net_;
};

// The three data records of the fixture (transfer kind 1, states as set up,
// new codes after the export), in walk order: 鈴木, 佐藤, 山田.
inline std::string Spaces(int n) {
  return std::string(n, ' ');
}
inline std::string FixtureHeader(const char* kind = "110", const char* mmdd = "0305",
                                 const char* accountKind = "1") {
  return std::string("1") + kind + "1234567890" + "ｶ)ﾃｽﾄ" + Spaces(35) + mmdd + "0009" +
         "ｻﾝｲｽﾐﾄﾓ" + Spaces(8) + "010" + "ﾎﾝﾃﾝ" + Spaces(11) + accountKind + "1234567" +
         Spaces(17);
}
// The order follows the insertion of banks and branches, not m_.Staff or the bank codes. Each
// record has 120 characters.
inline std::vector<std::string> FixtureRecords(const char* tail = "  ") {
  return {
      std::string("2") + "0009" + "ｻﾝｲｽﾐﾄﾓ" + Spaces(8) + "010" + "ﾎﾝﾃﾝ" + Spaces(11) + "0000" +
          "4" + "1111111" + "ｽｽﾞｷ ｼﾞﾛｳ" + Spaces(21) + "0000149900" + "0" + "0000000007" +
          "0000000000" + tail + Spaces(7),
      std::string("2") + "0009" + "ｻﾝｲｽﾐﾄﾓ" + Spaces(8) + "215" + "ｼﾌﾞﾔ" + Spaces(11) + "0000" +
          "2" + "7654321" + "ｻﾄｳ ﾊﾅｺ" + Spaces(23) + "0000199790" + "2" + "0000000045" +
          "0000000000" + tail + Spaces(7),
      std::string("2") + "0005" + "ﾐﾂﾋﾞｼ" + Spaces(10) + "001" + "ﾄｳｷﾖｳ" + Spaces(10) + "0000" +
          "1" + "0012345" + "ﾔﾏﾀﾞ ﾀﾛｳ" + Spaces(22) + "0000008895" + "1" + "0000000123" +
          "0000000000" + tail + Spaces(7),
  };
}
// The default total is 149900 + 199790 + 8895 = 358585.
inline std::string FixtureTrailer(const char* count = "000003",
                                  const char* total = "000000358585") {
  return std::string("8") + count + total + Spaces(101);
}
inline std::string EndRecord() {
  return "9" + Spaces(119);
}

}  // namespace transfertest
