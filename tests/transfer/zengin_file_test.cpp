// The Zengin records, the walk over the bank database, the fees, the
// transfer states with the confirmed-transfer file, and the transfer list.
#include <fstream>

#include "TransferFixture.h"
#include "core/Narrow.h"
#include "platform/Text.h"
#include "core/files/StaffFile.h"
#include "transfer/TransferFee.h"
#include "transfer/TransferList.h"
#include "transfer/TransferStates.h"
#include "transfer/Zengin.h"

namespace transfertest {
namespace {

using transfer::BuildZengin;
using transfer::ZenginInput;
using transfer::ZenginResult;

// Runs BuildZengin against the fixture's model and net pay. Build recomputes the account lookup,
// the walk and the fees on each call, so a test changes m_, net_ or the bank database and simply
// calls it again. ZenginInput receives pointers to pairs_ and fees_, which live as long as the
// test object.
class Zengin : public TransferFixture {
 protected:
  ZenginResult Build(bool separators = false, int month = 3, int day = 5) {
    const core::DepartmentRecord& d = m_.Departments[0];
    // The department's own bank is looked up before the walk. Both use the same bank database, and
    // the branch sort test below relies on the walk being the later of the two, because it checks
    // which bank's branches are left loaded.
    account_ = transfer::FindAccountRows(platform::DEMain(), d.BankName, d.BranchName);
    auto walked = transfer::TransferWalk(platform::DEMain(), m_.Staff);
    // A failed walk is recorded as a test failure, but the build still runs with no pairs, since
    // dereferencing the empty result would be undefined.
    EXPECT_TRUE(walked);
    pairs_ = walked ? *walked : std::vector<transfer::WalkPair>{};
    fees_ = transfer::EmployeeFees(m_, net_);
    ZenginInput in;
    in.Dept = &m_.Departments[0];
    in.Account = account_;
    in.Staff = &m_.Staff;
    in.NetPay = &net_;
    in.Fees = &fees_;
    in.Pairs = &pairs_;
    in.TransferMonth = month;
    in.TransferDay = day;
    in.Separators = separators;
    return BuildZengin(in);
  }
  // The CP932 records of a text without separators.
  static std::vector<std::string> Records(const std::string& narrow) {
    // Field positions are byte positions in CP932, where a half-width kana takes one byte against
    // three in UTF-8. The text is therefore converted before it is cut every 120 bytes. With
    // separators the stride would be 121 and each later record would slip, so callers pass text
    // built without them.
    std::vector<std::string> out;
    const std::string cp = Cp932(narrow);
    for (size_t i = 0; i < cp.size(); i += 120) out.push_back(cp.substr(i, 120));
    return out;
  }

  std::optional<transfer::AccountRows> account_;
  std::vector<transfer::WalkPair> pairs_;
  std::vector<float> fees_;
};

TEST_F(Zengin, ThreeEmployeesAtTwoBanksMatchTheFixtureWithAndWithoutSeparators) {
  // Records are compared in file order: header, data records, trailer, end record.
  std::vector<std::string> expected = {FixtureHeader()};
  for (const std::string& r : FixtureRecords()) expected.push_back(r);
  expected.push_back(FixtureTrailer());
  expected.push_back(EndRecord());
  for (const std::string& r : expected) ASSERT_EQ(platform::CharCount(r), 120) << r;

  for (bool separators : {false, true}) {
    const ZenginResult z = Build(separators);
    ASSERT_EQ(z.Error, "");
    std::string want;
    // The separator is a lone carriage return and follows the last record as well.
    for (const std::string& r : expected) want += r + (separators ? "\r" : "");
    EXPECT_EQ(Cp932(z.Text), Cp932(want));
    // Three data records plus header, trailer and end make six: 6 * 120 + 2 = 722 bytes without
    // separators, 6 * 121 + 2 = 728 with them.
    EXPECT_EQ(Cp932(z.Text + "\r\n").size(), (3u + 3u) * (separators ? 121u : 120u) + 2u);
  }
  const ZenginResult z = Build();
  // Written holds indexes into the staff register in walk order, not register order: 鈴木 (2) and 佐藤
  // (1) at bank 9 come before 山田 (0) at bank 5. Lines and Records run in the same order, so 山田 is
  // the last entry of each.
  EXPECT_EQ(z.Written, (std::vector<int32_t>{2, 1, 0}));
  ASSERT_EQ(z.Lines.size(), 3u);
  EXPECT_EQ(z.Lines[2], (core::TransferLine{"三菱", "5", "東京", "1", "普通", "12345",
                                            "ﾔﾏﾀﾞ ﾀﾛｳ", "9000", "105", "8895"}));
  EXPECT_EQ(z.Lines[1][3], "215");
  ASSERT_EQ(z.Records.size(), 3u);
  EXPECT_EQ(z.Records[2], (core::TransferRecord{11, 9000, 105, 8895, 5, 1}));
  // The sums must agree with each other: 358585 transferred plus 415 in fees is the 359000 of net
  // pay. 田中, who is left out, counts in none of them.
  EXPECT_EQ(z.Totals, (core::TransferTotalsRecord{3, 358585, 359000, 415}));
  // The one without an account is left out, with the amount the fee leaves.
  ASSERT_EQ(z.LeftOut.size(), 1u);
  EXPECT_EQ(z.LeftOut[0], (transfer::LeftOutRow{"", "", "  ", "49580", "田中"}));
  // Building moves no state: that waits for the written file.
  EXPECT_EQ(m_.Staff[0].FirstTransferState, 0);
  EXPECT_EQ(m_.Staff[1].AccountChangedState, 1);
}

TEST_F(Zengin, HeaderAndDataFieldsFollowTheDepartmentAndTheEmployee) {
  struct Case {
    int16_t kind;
    int16_t accountType;
    const char* typeCode;
    const char* accountCode;
    // The two bytes at offset 111 of each data record. They are blank for kinds 1 and 2, and "7 "
    // for kind 3.
    const char* tail;
  };
  for (const Case& c : {Case{1, 0, "110", "1", "  "}, Case{2, 1, "120", "2", "  "},
                        Case{3, 2, "210", "9", "7 "}}) {
    m_.Departments[0].TransferKind = c.kind;
    m_.Departments[0].AccountType = c.accountType;
    const ZenginResult z = Build();
    ASSERT_EQ(z.Error, "");
    const auto records = Records(z.Text);
    // The "0305" is Build's default date, month 3 and day 5, padded to two digits each.
    EXPECT_EQ(records[0], Cp932(FixtureHeader(c.typeCode, "0305", c.accountCode)));
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(records[i].substr(111, 2), c.tail) << "kind " << c.kind;
  }
  // The transfer date: two digits each.
  EXPECT_EQ(Records(Build(false, 12, 25).Text)[0].substr(54, 4), "1225");

  // The employee's account kind text at position 43.
  for (auto [kind, code] : {std::pair{"普通", '1'}, {"当座", '2'}, {"貯蓄", '4'}, {"その他", '9'},
                            {"", '9'}}) {
    // 山田 is staff index 0 but is walked last, so his data is in record 3. An empty kind and an
    // unlisted one both give '9'.
    m_.Staff[0].PayeeAccountKind = kind;
    EXPECT_EQ(Records(Build().Text)[3][42], code) << kind;
  }
}

TEST_F(Zengin, NewCodesFollowTheStatesOverTwoExports) {
  // Performs one whole export: build, read the code at offset 90 of each data record, then advance
  // the states of those written. The string is in walk order, 鈴木, 佐藤, 山田, so "021" means 0 for 鈴木,
  // 2 for 佐藤 and 1 for 山田.
  auto codes = [this] {
    const ZenginResult z = Build();
    std::string out;
    for (int i = 1; i <= 3; ++i) out += Records(z.Text)[i][90];
    // Advancing comes after the codes are read and touches the staff in z.Written. It does not by
    // itself settle the codes, as the second export repeats them; they drop to 0 only after
    // kakuteiDT.
    transfer::AdvanceWrittenStates(m_.Staff, z.Written);
    return out;
  };
  // 鈴木 confirmed, 佐藤 with a changed account, 山田 never transferred.
  EXPECT_EQ(codes(), "021");
  // Not confirmed: the same codes again.
  EXPECT_EQ(codes(), "021");
  ASSERT_EQ(transfer::kakuteiDT(m_, 0, false), core::FileResult::Ok);
  EXPECT_EQ(codes(), "000");
  std::vector<core::StaffRecord> saved;
  // Reading the register back from disk shows that confirming saved the new states and did not
  // just change them in memory.
  ASSERT_EQ(core::LoadStaff(dir_.DataRoot() / "本店" / "meibo.dat", saved), core::FileResult::Ok);
  EXPECT_EQ(saved[0].FirstTransferState, 1);
  EXPECT_EQ(saved[1].AccountChangedState, 0);
}

TEST_F(Zengin, WithNobodyPaidTheFileHoldsHeaderTrailerAndEnd) {
  // A net pay of 0 leaves nobody with a positive amount, so all four employees, 田中 without an
  // account included, land in LeftOut. The build is still no error, and the trailer carries zero
  // counts and totals.
  net_ = {0, 0, 0, 0};
  const ZenginResult z = Build();
  ASSERT_EQ(z.Error, "");
  EXPECT_EQ(Cp932(z.Text), Cp932(FixtureHeader() + FixtureTrailer("000000", "000000000000") +
                                 EndRecord()));
  EXPECT_EQ(z.LeftOut.size(), 4u);
  // Nothing paid: the list shows what the fee would leave.
  EXPECT_EQ(z.LeftOut[0][3], "-105");
}

TEST_F(Zengin, EveryErrorStopsTheExportWithItsMessage) {
  using namespace core::staff_text;
  // Each case makes one change to a good model and names the exact message expected. Errors in an
  // employee's data end with the employee number: 123, 45 and 7 belong to staff 0, 1 and 2.
  struct Case {
    const char* what;
    std::function<void(core::DataModel&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no transfer kind", [](core::DataModel& m) { m.Departments[0].TransferKind = 0; },
       transfer::kNoTransferKindText},
      {"paying bank unknown", [](core::DataModel& m) { m.Departments[0].BankName = "みずほ"; },
       transfer::kHeaderErrorText},
      {"paying branch unknown", [](core::DataModel& m) { m.Departments[0].BranchName = "渋"; },
       transfer::kHeaderErrorText},
      {"company code of 9", [](core::DataModel& m) { m.Departments[0].CompanyCode = "123456789"; },
       transfer::kHeaderErrorText},
      {"no account kind", [](core::DataModel& m) { m.Departments[0].AccountType = -1; },
       transfer::kHeaderErrorText},
      {"company name over 40",
       [](core::DataModel& m) { m.Departments[0].CompanyKanaName = std::string(41, 'A'); },
       transfer::kHeaderErrorText},
      {"space in an account number",
       [](core::DataModel& m) { m.Staff[2].StaffTexts[kAccountNumber] = "11 1"; },
       std::string(transfer::kAccountSpaceText) + "7"},
      {"full-width space in an account number",
       [](core::DataModel& m) { m.Staff[2].StaffTexts[kAccountNumber] = "11　1"; },
       std::string(transfer::kAccountSpaceText) + "7"},
      {"voiced full-width holder",
       [](core::DataModel& m) {
         // This holder is 30 characters as typed, 3 + 27, but ダ narrows to two characters, ﾀ and
         // its voiced mark. The result is 31, one over the field, so the length has to be judged
         // after narrowing.
         m.Staff[0].StaffTexts[kAccountHolder] = "ヤマダ" + std::string(27, 'A');
       },
       std::string(transfer::kRecordErrorText) + "123"},
      {"kanji holder: 120 characters but 121 bytes",
       [](core::DataModel& m) { m.Staff[0].StaffTexts[kAccountHolder] = "山"; },
       std::string(transfer::kRecordErrorText) + "123"},
      // Characters the bank refuses, and a holder naming no one.
      {"middle dot in a holder",
       [](core::DataModel& m) { m.Staff[0].StaffTexts[kAccountHolder] = "ﾔﾏﾀﾞ･ﾀﾛｳ"; },
       std::string(transfer::kRecordErrorText) + "123"},
      {"ampersand in a holder",
       [](core::DataModel& m) { m.Staff[1].StaffTexts[kAccountHolder] = "ｻﾄｳ&ｻﾄｳ"; },
       std::string(transfer::kRecordErrorText) + "45"},
      {"half-width full stop in a holder",
       [](core::DataModel& m) { m.Staff[1].StaffTexts[kAccountHolder] = "ｻﾄｳ｡"; },
       std::string(transfer::kRecordErrorText) + "45"},
      {"empty holder", [](core::DataModel& m) { m.Staff[2].StaffTexts[kAccountHolder] = ""; },
       std::string(transfer::kRecordErrorText) + "7"},
      {"holder of blanks",
       [](core::DataModel& m) { m.Staff[2].StaffTexts[kAccountHolder] = " 　 "; },
       std::string(transfer::kRecordErrorText) + "7"},
      // With no employee number the message names the person instead.
      {"empty holder, no employee number",
       [](core::DataModel& m) {
         // The number is cleared along with the holder, because a message for this employee would
         // otherwise end in 7 and the fallback to the name in full-width brackets would not be
         // reached.
         m.Staff[2].StaffTexts[kAccountHolder] = "";
         m.Staff[2].StaffTexts[kEmployeeNumber] = "";
       },
       std::string(transfer::kRecordErrorText) + "（鈴木）"},
      {"space in an account number, no employee number",
       [](core::DataModel& m) {
         m.Staff[2].StaffTexts[kAccountNumber] = "11 1";
         m.Staff[2].StaffTexts[kEmployeeNumber] = "";
       },
       std::string(transfer::kAccountSpaceText) + "（鈴木）"},
      {"middle dot in the company name",
       [](core::DataModel& m) { m.Departments[0].CompanyKanaName = "ｶ)ﾃｽﾄ･ｼｮｳﾃﾝ"; },
       transfer::kHeaderErrorText},
      {"kanji in the company name",
       [](core::DataModel& m) { m.Departments[0].CompanyKanaName = "ｶ)山"; },
       transfer::kHeaderErrorText},
      {"holder over 30",
       [](core::DataModel& m) { m.Staff[0].StaffTexts[kAccountHolder] = std::string(31, 'A'); },
       std::string(transfer::kRecordErrorText) + "123"},
  };
  for (const Case& c : cases) {
    // The model is put back after every case. Otherwise the changes would pile up, and the missing
    // transfer kind of the first case would still be there to stop the later ones.
    core::DataModel keep = m_;
    c.change(m_);
    const ZenginResult z = Build();
    EXPECT_EQ(z.Error, c.message) << c.what;
    m_ = keep;
  }
  // A full-width holder without voiced marks narrows to the same length.
  m_.Staff[0].StaffTexts[core::staff_text::kAccountHolder] = "ヤマモト　タロウ";
  // Eight full-width characters become eight half-width ones, the full-width space included, so
  // the record keeps its length.
  EXPECT_EQ(Build().Error, "");
}

// An amount wider than its 10 digits, or a total wider than its 12, would
// reach the bank cut to its last digits: the export stops instead, naming
// the person as the other data errors do; the widest figures still go.
TEST_F(Zengin, AnAmountOrTotalWiderThanItsFieldStopsTheExport) {
  // Employee i is paid exactly `amount` after the fee.
  auto pay = [this](size_t i, double amount) {
    // The fee depends on the net pay, so the bare amount is stored first to find its fee, and the
    // fee is then added on top. This gives the exact amount only while amount plus fee stays in
    // the same fee bracket as the amount itself.
    net_[i] = amount;
    net_[i] = amount + transfer::EmployeeFees(m_, net_)[i];
  };
  pay(0, 9'999'999'999);
  ZenginResult z = Build();
  ASSERT_EQ(z.Error, "");
  // The amount field is the ten bytes at offset 80, filled completely here without a leading zero.
  EXPECT_EQ(Records(z.Text)[3].substr(80, 10), "9999999999");

  struct Case {
    const char* what;
    const char* employeeNumber;
    std::string message;
  };
  const Case cases[] = {
      {"numbered", "123", std::string(transfer::kAmountTooLargeText) + "123"},
      {"no employee number", "", std::string(transfer::kAmountTooLargeText) + "（山田）"},
  };
  for (const Case& c : cases) {
    m_.Staff[0].StaffTexts[core::staff_text::kEmployeeNumber] = c.employeeNumber;
    // One yen more than the widest amount needs an eleventh digit.
    pay(0, 10'000'000'000);
    z = Build();
    EXPECT_EQ(z.Error, c.message) << c.what;
    // A refused export returns no text at all, so there is no partial file to write by mistake.
    EXPECT_EQ(z.Text, "") << c.what;
  }

  // A hundred people at the widest amount, and two more, make the total.
  m_.Staff[0].StaffTexts[core::staff_text::kEmployeeNumber] = "123";
  // 99 copies of 山田 join him to make the hundred. net_ grows in step, since it is indexed by staff
  // position.
  for (int k = 1; k < 100; ++k) {
    m_.Staff.push_back(m_.Staff[0]);
    net_.push_back(0);
  }
  for (size_t i = 4; i < m_.Staff.size(); ++i) pay(i, 9'999'999'999);
  // 山田 still has the oversized pay of the loop above, so his is set again before the total is
  // tried.
  pay(0, 9'999'999'999);
  pay(1, 50);
  // 100 * 9,999,999,999 = 999,999,999,900, and 50 + 49 bring it to 999,999,999,999, the largest
  // 12-digit total. The payees number 102, which is the trailer's count.
  pay(2, 49);
  z = Build();
  ASSERT_EQ(z.Error, "");
  const std::vector<std::string> records = Records(z.Text);
  // The trailer is second to last, just before the end record.
  EXPECT_EQ(records[records.size() - 2], FixtureTrailer("000102", "999999999999"));
  // One more yen makes 1,000,000,000,000, which has 13 digits, although every single amount still
  // fits its own field.
  pay(2, 50);
  z = Build();
  EXPECT_EQ(z.Error, transfer::kTotalTooLargeText);
  EXPECT_EQ(z.Text, "");
}

// Small kana and lower-case letters are written as banks take them; every
// other character of the set goes through as it is.
TEST_F(Zengin, NamesAreWrittenInTheBanksCharacterSet) {
  using core::staff_text::kAccountHolder;
  struct Case {
    const char* holder;
    const char* written;
  };
  const Case cases[] = {
      {"ｼﾞｮｳﾉｳﾁ ｷｮｳｺ", "ｼﾞﾖｳﾉｳﾁ ｷﾖｳｺ"},
      {"ｧｨｩｪｫｯｬｭｮ", "ｱｲｳｴｵﾂﾔﾕﾖ"},
      {"キョウコ　ヤマモト", "ｷﾖｳｺ ﾔﾏﾓﾄ"},
      {"Smith John", "SMITH JOHN"},
      {"ｓｍｉｔｈ", "SMITH"},
      {"ｽｰﾊﾟｰ(ｶ)-./,\\｢ｦ｣09", "ｽｰﾊﾟｰ(ｶ)-./,\\｢ｦ｣09"},
  };
  for (const Case& c : cases) {
    m_.Staff[0].StaffTexts[kAccountHolder] = c.holder;
    const ZenginResult z = Build();
    ASSERT_EQ(z.Error, "") << c.holder;
    const std::string written = Cp932(c.written);
    // The holder field is 30 bytes at offset 50, left-aligned and filled with blanks. The padding
    // is worked out from the CP932 size, because the UTF-8 size would count each kana three times.
    EXPECT_EQ(Records(z.Text)[3].substr(50, 30), written + Spaces(30 - written.size())) << c.holder;
  }
  // The company name goes through the same conversion as a holder: the small ｮ is written as ﾖ.
  m_.Departments[0].CompanyKanaName = "ｶ)ﾀﾞｲｺｸﾔｼｮｳﾃﾝ";
  const std::string company = Cp932("ｶ)ﾀﾞｲｺｸﾔｼﾖｳﾃﾝ");
  EXPECT_EQ(Records(Build().Text)[0].substr(14, 40), company + Spaces(40 - company.size()));
}

// A net pay less than one yen above the fee would be a transfer of 0 yen: left
// out of the file and listed with those the fee leaves nothing.
TEST_F(Zengin, LessThanOneYenAfterTheFeeIsNotTransferred) {
  // 105.5 - 105 leaves 0.5, below one yen. 田中 is the second row left out, for want of an account.
  net_ = {105.5, 200000, 150000, 50000};  // 山田's fee is 105
  const ZenginResult z = Build();
  ASSERT_EQ(z.Error, "");
  EXPECT_EQ(z.Written, (std::vector<int32_t>{2, 1}));
  ASSERT_EQ(z.LeftOut.size(), 2u);
  EXPECT_EQ(z.LeftOut[0][4], "山田");
  EXPECT_EQ(z.LeftOut[0][3], "0.5");
  // 106 - 105 = 1 yen is the smallest amount that is transferred.
  net_[0] = 106;
  EXPECT_EQ(Build().Written, (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(Zengin, ABranchNameTwiceInOneBankPaysTheEmployeeOnce) {
  platform::BankDatabase& db = platform::DEMain();
  // Bank 5 now has two branches called 東京, codes 1 and 718, and 山田's bank and branch names fit
  // both.
  ASSERT_TRUE(db.InsertBranch(5, 718, "ﾄｳｷﾖｳ", "東京"));
  db.CloseCHSUBCMD();
  const ZenginResult z = Build();
  ASSERT_EQ(z.Error, "");
  EXPECT_EQ(z.Written, (std::vector<int32_t>{2, 1, 0}));
  // The first branch walked wins, here code 1. Paying him under both would put index 0 in Written
  // twice and raise the record count to 4.
  EXPECT_EQ(z.Records[2].BranchCode, 1);
  EXPECT_EQ(z.Totals.RecordCount, 3);
}

// The walk takes each bank's branches in the order the shared branch
// recordset holds them, a sort set on it by the branch screen included, and
// leaves that recordset on the last bank walked.
TEST_F(Zengin, TheWalkFollowsTheBranchSortInForceAndLeavesTheBranchesOfTheLastBank) {
  platform::BankDatabase& db = platform::DEMain();
  // The kana ｱｶｻｶ sorts ahead of the older 東京 branch, so the order of the two shows whether a kana
  // sort is in force.
  ASSERT_TRUE(db.InsertBranch(5, 718, "ｱｶｻｶ", "東京"));
  db.LoadBranches(5);
  EXPECT_EQ(Build().Records[2].BranchCode, 1);
  // The sort is set while bank 5 is loaded, and then bank 9 is loaded. The sort has to survive
  // loading another bank for 山田 to get branch 718 below.
  db.rsCHSUBCMD().Sort("カナ支店名");
  db.LoadBranches(9);
  const ZenginResult z = Build();
  ASSERT_EQ(z.Error, "");
  EXPECT_EQ(z.Records[2].BranchCode, 718);
  // 三菱 (5) is walked last; the department's own bank (9) was looked up first.
  platform::Recordset& branches = db.rsCHSUBCMD();
  EXPECT_EQ(branches.RecordCount(), 2);
  // The walk has read past the last row, so MoveFirst is needed before any field can be read.
  EXPECT_TRUE(branches.IsEOF());
  branches.MoveFirst();
  EXPECT_EQ(branches.IntValue("金融機関コード"), 5);
  // With the sort still applied, 718 is the first of the two rows.
  EXPECT_EQ(branches.IntValue("支店コード"), 718);
}

TEST(Narrow, FullWidthDigitsLettersSymbolsSpacesAndKatakanaBecomeHalfWidth) {
  EXPECT_EQ(core::Narrow("１２ＡＢｃ　（）－"), "12ABc ()-");
  // A voiced kana becomes two characters, so Narrow can lengthen a text. Any check against a field
  // width has to follow it.
  EXPECT_EQ(core::Narrow("ガギパポヴー"), "ｶﾞｷﾞﾊﾟﾎﾟｳﾞｰ");
  EXPECT_EQ(core::Narrow("山田ひらがなｱｲ"), "山田ひらがなｱｲ");
  // LeftChars and RightChars count characters, not bytes: the last four of these eight are "00東京",
  // and no kanji is cut in the middle.
  EXPECT_EQ(platform::RightChars("000000東京", 4), "00東京");
  EXPECT_EQ(platform::LeftChars("三井住友銀行本店", 5), "三井住友銀");
}

TEST(Narrow, ForTheBankSmallKanaAreFullSizeAndLettersUpperCaseAtTheSameLength) {
  // NarrowForBank changes only the form of characters and removes none. ｡､･ come through it even
  // though the bank refuses them, so InBankCharacterSet is still needed as a separate step.
  EXPECT_EQ(core::NarrowForBank("ｧｨｩｪｫｯｬｭｮ ァッャ abz ＡＢｃ ｡､･ｰ"),
            "ｱｲｳｴｵﾂﾔﾕﾖ ｱﾂﾔ ABZ ABC ｡､･ｰ");
  EXPECT_TRUE(core::InBankCharacterSet("ｱﾝﾞﾟｦｰ09AZ ()-./,\\¥｢｣"));
  // Lower-case letters and small kana are refused here although NarrowForBank would convert them:
  // the check is meant for text that has already been converted.
  for (const char* refused : {"a", "ｧ", "･", "｡", "､", "&", "_", "山", "ひ", "ア", "\t"})
    EXPECT_FALSE(core::InBankCharacterSet(refused)) << refused;
}

class Fees : public TransferFixture {};

TEST_F(Fees, TheLimitIsStrictAndTheSmallestQualifyingLimitWins) {
  auto& t = m_.TransferFees;
  const core::DepartmentRecord& d = m_.Departments[0];
  const core::StaffRecord& same = m_.Staff[2];  // 9 / 10: 同行同一店
  // Limits out of order: 50000, 10000, 0, 20000; fees 1, 2, 3, 4; 円以上 9.
  const float limits[4] = {50000, 10000, 0, 20000};
  // Column 1 of the fee table holds the limits and column 2 the fees for a payee at the paying
  // branch. Row 4 holds the fee used when no limit is above the net pay.
  for (int b = 0; b < 4; ++b) {
    t[1][b] = limits[b];
    t[2][b] = static_cast<float>(b + 1);
  }
  t[2][4] = 9;
  // For 5000 the limits above it are 50000, 10000 and 20000. The smallest, 10000, gives fee 2
  // wherever it stands in the table.
  EXPECT_EQ(transfer::TesuuKeisan(m_, 0, 5000, d, same), 2);
  EXPECT_EQ(transfer::TesuuKeisan(m_, 0, 10000, d, same), 4);  // not below 10000
  EXPECT_EQ(transfer::TesuuKeisan(m_, 0, 30000, d, same), 1);
  // 50000 is not below the highest limit, so no bracket qualifies and row 4 gives 9.
  EXPECT_EQ(transfer::TesuuKeisan(m_, 0, 50000, d, same), 9);
  // All limits 0: the 円以上 row, also for a net pay of 0.
  for (int b = 0; b < 4; ++b) t[1][b] = 0;
  // A limit of 0 acts as unused: 0 is not below 0, so even an empty net pay falls to row 4.
  EXPECT_EQ(transfer::TesuuKeisan(m_, 0, 0, d, same), 9);
}

TEST_F(Fees, PatternsOwnTheirFiveRows) {
  auto& t = m_.TransferFees;
  // Pattern p owns rows 5p to 5p + 4: pattern 2 has rows 10 to 14 and pattern 6 has rows 30 to 34.
  // In each, 500 is under the limit of 1000 and takes the first row's fee, while 5000 takes the
  // last row's.
  t[1][10] = 1000;
  t[2][10] = 33;
  t[2][14] = 34;
  t[1][30] = 1000;
  t[2][30] = 73;
  t[2][34] = 74;
  const core::StaffRecord& same = m_.Staff[2];
  EXPECT_EQ(transfer::TesuuKeisan(m_, 2, 500, m_.Departments[0], same), 33);
  EXPECT_EQ(transfer::TesuuKeisan(m_, 2, 5000, m_.Departments[0], same), 34);
  EXPECT_EQ(transfer::TesuuKeisan(m_, 6, 500, m_.Departments[0], same), 73);
  EXPECT_EQ(transfer::TesuuKeisan(m_, 6, 5000, m_.Departments[0], same), 74);
}

TEST_F(Fees, CodesAreComparedAsTexts) {
  using namespace core::staff_text;
  core::DepartmentRecord d;
  core::StaffRecord s;
  EXPECT_EQ(transfer::FeeColumn(d, s), transfer::kFeeColumnSameBranch);  // both empty
  s.StaffTexts[kBankCode] = "5";
  EXPECT_EQ(transfer::FeeColumn(d, s), transfer::kFeeColumnOtherBank);
  // "0005" and "5" are the same number but different texts, so they count as different banks.
  // Department and employee codes must be stored in the same form, or the fee comes from the wrong
  // column.
  d.BankCode = "0005";
  EXPECT_EQ(transfer::FeeColumn(d, s), transfer::kFeeColumnOtherBank);
  d.BankCode = "5";
  // The branch is compared once the banks agree: "2" against an empty code is the same bank but
  // another branch.
  s.StaffTexts[kBranchCode] = "2";
  EXPECT_EQ(transfer::FeeColumn(d, s), transfer::kFeeColumnSameBank);
  d.BranchCode = "2";
  EXPECT_EQ(transfer::FeeColumn(d, s), transfer::kFeeColumnSameBranch);
}

class States : public TransferFixture {};

TEST_F(States, TheConfirmedTransferFileHoldsSixLinesPerTransfer) {
  m_.CurYear = 2026;
  m_.CurMonth = 4;
  m_.TransferRecords = {{11, 9000, 105, 8895, 5, 1},
                        {12, 200000, 210, 199790, 9, 215},
                        {13, 150000.5f, 100, 149900, 9, 10}};
  ASSERT_EQ(transfer::KakuData(m_, 0), core::FileResult::Ok);
  // The file name joins year and month without padding, 2026 and 4, followed by "kt.dat".
  const std::string text = dir_.ReadBytes("qxvemo/本店/20264kt.dat");
  EXPECT_EQ(text.substr(0, 30), "3\r\n11\r\n9000\r\n105\r\n8895\r\n5\r\n1\r\n");
  // One line for the count and 3 * 6 for the transfers make 19.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 19);
  m_.TransferRecords.clear();
  // An empty list still replaces the earlier file, leaving just the count 0, so old transfers do
  // not linger for that month.
  ASSERT_EQ(transfer::KakuData(m_, 0), core::FileResult::Ok);
  EXPECT_EQ(dir_.ReadBytes("qxvemo/本店/20264kt.dat"), "0\r\n");
}

TEST_F(States, ConfirmingWritesNothingOverADamagedOrUnwritableStaffFile) {
  // Every state is set to 2 so that a change made in memory before the failure would show in the
  // checks below.
  for (core::StaffRecord& s : m_.Staff) s.FirstTransferState = 2;
  dir_.WriteBytes("qxvemo/本店/meibo.dat", "damaged");
  EXPECT_EQ(transfer::kakuteiDT(m_, 0, true), core::FileResult::Damaged);
  EXPECT_EQ(dir_.ReadBytes("qxvemo/本店/meibo.dat"), "damaged");
  EXPECT_EQ(m_.Staff[0].FirstTransferState, 2);

  // meibo.dat cannot be replaced: a folder stands in its place.
  std::filesystem::remove(dir_.DataRoot() / "本店" / "meibo.dat");
  std::filesystem::create_directory(dir_.DataRoot() / "本店" / "meibo.dat");
  EXPECT_NE(transfer::kakuteiDT(m_, 0, false), core::FileResult::Ok);
  // When the save fails, the state in memory stays as it was, in step with what could not be
  // written.
  EXPECT_EQ(m_.Staff[0].FirstTransferState, 2);
}

class TransferList : public TransferFixture {};

TEST_F(TransferList, LinesFollowTheWalkInRegisterOrderWithoutThoseTheFeeLeavesNothing) {
  // A second employee at 三井住友 本店, before 鈴木 in the register, paid
  // exactly the fee; a third after him.
  m_.Staff.insert(m_.Staff.begin() + 2,
                  Employee("伊藤", 15, "三井住友", "本店", "9", "10", "普通", "2", "ｲﾄｳ", "9"));
  m_.Staff.push_back(
      Employee("加藤", 16, "三井住友", "本店", "9", "10", "普通", "3", "ｶﾄｳ", "10"));
  // Inserting 伊藤 at index 2 moves 鈴木 to 3 and 田中 to 4, with 加藤 last at 5, so the pays are listed
  // anew in that order. 伊藤 gets 100 - 100 = 0 and drops out; 加藤 gets 30100.5 - 100 = 30000.5,
  // shown as 30000.
  net_ = {9000, 200000, 100, 150000, 50000, 30100.5};
  m_.TransferFees[2][0] = 100;
  const auto pairs = transfer::TransferWalk(platform::DEMain(), m_.Staff);
  ASSERT_TRUE(pairs);
  const std::string text =
      transfer::TransferListLines(*pairs, m_.Staff, net_, transfer::EmployeeFees(m_, net_));
  // Banks and branches follow the walk; within one branch the register order holds, so 鈴木 precedes
  // 加藤. 田中 has no account to match and does not appear.
  EXPECT_EQ(text,
            "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料\r\n"
            "鈴木,三井住友,本店,貯蓄,1111111,ｽｽﾞｷ ｼﾞﾛｳ,149900,100\r\n"
            "加藤,三井住友,本店,普通,3,ｶﾄｳ,30000,100\r\n"
            "佐藤,三井住友,渋谷,当座,7654321,ｻﾄｳ ﾊﾅｺ,199790,210\r\n"
            "山田,三菱,東京,普通,12345,ﾔﾏﾀﾞ ﾀﾛｳ,8895,105\r\n");
}

}  // namespace
}  // namespace transfertest
