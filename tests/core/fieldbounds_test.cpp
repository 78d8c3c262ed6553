// Every number a file holds is one the program could have written: each
// Single or Double field's reader refuses INF, NAN and a figure beyond the
// field's bound as damage, takes the figures just inside it, and the field's
// writer writes no file holding a figure its reader would refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/SeqFile.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "files1_samples.h"
#include "platform/FileSystem.h"
#include "support/FigureText.h"

namespace {

using core::FileResult;
namespace fs = std::filesystem;

// Stands as the `beyond` figure of the plain Single fields. They take figures up to the end of the
// Single range, so no finite Single lies past their bound, and infinity converts to float with a
// defined result where a Double such as 1E+39 would not.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the table in Fields(). The rows are filled by position, so a new member or a changed
// order here means changing them all. The two parameterised tests reach a field only through
// `save`, `load` and the texts below, and so need no knowledge of its record type.
struct BoundedField {
  const char* what;
  // Name of the file inside the test's folder. It has to be the name the program uses, because
  // Bytes() takes its size limit from the file name.
  const char* file;
  // Saves a sound file with the program's writer, the field holding `v`.
  std::function<FileResult(const fs::path&, double v)> save;
  // Reads the file into a record of its own and drops it; the tests look only at the result.
  std::function<FileResult(const fs::path&)> load;
  // A figure of the field, written in a form found nowhere else in its file.
  double marker;
  // Picks FormatSingle or FormatDouble when the marker's text is looked up in the saved file, so
  // it has to agree with the type the field's writer formats.
  bool single;
  // Texts of the field that its reader refuses, beyond INF, -INF and NAN,
  // which it refuses in every field.
  std::vector<const char*> refused;
  // Texts of the field just inside its bound.
  std::vector<const char*> taken;
  // A figure just beyond the bound: its writer writes nothing.
  double beyond;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoundedField. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BoundedField& f, std::ostream* os) {
  *os << f.what;
}

// Turns a reader into the common `load` form. The reader is a template argument, so the lambda
// captures nothing and only Data has to be named beside it.
template <typename Data, FileResult (*Load)(const fs::path&, Data&)>
std::function<FileResult(const fs::path&)> Loads() {
  // Data is built anew on each call, so a figure left by an earlier load cannot affect the next
  // result.
  return [](const fs::path& p) {
    Data d{};
    return Load(p, d);
  };
}

std::vector<BoundedField> Fields() {
  using Pay = std::vector<core::ConfirmedPayRecord>;
  using Staff = std::vector<core::StaffRecord>;
  using Log = std::vector<core::ClockLogEntry>;
  // Makes a `save` function from a setter for one field of a confirmed-pay record. The figure goes
  // into the second of two records, so the bound is tested past the first record of the file. The
  // cast to float keeps INF and NAN as they are.
  const auto pay = [](auto set) {
    return [set](const fs::path& p, double v) {
      Pay c(2);
      set(c[1], static_cast<float>(v));
      return core::SaveConfirmedPay(p, c);
    };
  };
  // The same for the time band settings, all other fields at their defaults. The setter gets the
  // Double itself, and a setter for a Single field casts it.
  const auto bands = [](auto set) {
    return [set](const fs::path& p, double v) {
      core::TimeBandSettings t;
      set(t, v);
      return core::SaveTimeBands(p, t);
    };
  };
  // The same for staff, again with the figure in the second record.
  const auto staff = [](auto set) {
    return [set](const fs::path& p, double v) {
      Staff s(2);
      // The hourly wage setter writes to WageHistory[0], which must exist before `set` runs.
      s[1].WageHistory.resize(1);
      set(s[1], v);
      return core::SaveStaff(p, s);
    };
  };
  // Hours: 31 days of a Long of minutes each (46,230,550.7 days). Money:
  // a Long of yen. Typed times: 32,768 hours and 32,769 minutes (1,388.0896
  // days). Pay figures: 16,777,220.
  const std::vector<const char*> hoursOut = {"1E+30", "46230551", "-46230551", "1E+10"};
  // The hours bound is 2,147,483,647 minutes / 1,440 = 1,491,308.088 days, times 31 =
  // 46,230,550.7. So 46230000 is inside it and 46230551 just outside.
  const std::vector<const char*> hoursIn = {"46230000", "-46230000", "31"};
  // 2,147,483,500 is kept as the Single 2,147,483,520, which its writer
  // would write as 2.147484E+09, beyond a Long.
  const std::vector<const char*> moneyOut = {"1E+30", "2147484000", "-2147484000", "3E+09",
                                             "2147483500"};
  // Seven significant digits are all a Single is written with, so 2147483000 keeps its value
  // through the writer and stays below 2,147,483,647.
  const std::vector<const char*> moneyIn = {"2147483000", "-2147483000", "1234567"};
  // The bound is 32,768 / 24 = 1,365.3333 days plus 32,769 / 1,440 = 22.7563 days. 1388.09 is just
  // past the sum of 1,388.0896. 1491308.09 is just past a Long of minutes counted in days, a far
  // wider limit that these fields must not be given.
  const std::vector<const char*> timeOut = {"1E+30", "1388.09", "-1388.09", "1491308.09"};
  const std::vector<const char*> timeIn = {"1388.08", "-1388.08", ".375"};
  // From 2^24 = 16,777,216 up, Singles lie 2 apart, so 16777224 is two Singles above the last
  // figure taken, 16777220.
  const std::vector<const char*> figureOut = {"1E+30", "16777224", "-16777224", "1E+20"};
  const std::vector<const char*> figureIn = {"16777220", "-16777220", "1050.5"};
  // The two ends differ in size, so both are tested. At the upper end a fraction of a day is still
  // taken at 2958465.5, while 2958467 is refused; at the lower end -657434 is taken and -657435
  // refused.
  const std::vector<const char*> dateOut = {"1E+30", "2958467", "-657435", "1E+20"};
  const std::vector<const char*> dateIn = {"2958465.5", "-657434", "46000.25"};
  // The largest Single is about 3.4028235E+38. 1E+39 has no finite Single, while 3.402823E+38, cut
  // to seven digits, still has one.
  const std::vector<const char*> singleOut = {"1E+39", "-1E+39"};
  const std::vector<const char*> singleIn = {"3.402823E+38", "-3.402823E+38"};
  // The markers have a fraction, 4321.5 or .3 for example, and lie inside their field's bound, so
  // the first save and load succeed. The signs of `beyond` vary between rows that share a bound,
  // which brings both ends to the writers: 4.7e7 and -4.7e7 for hours, 3e9 and -3e9 for money.
  return {
      {"confirmed hours of a band", "kkd20261.dat",
       pay([](auto& r, float v) { r.CategoryHours[2] = v; }), Loads<Pay, core::LoadConfirmedPay>(),
       4321.5, true, hoursOut, hoursIn, 4.7e7},
      {"confirmed hours gone out", "kkd20261.dat",
       pay([](auto& r, float v) { r.CategoryOutHours[6] = v; }),
       Loads<Pay, core::LoadConfirmedPay>(), 4321.5, true, hoursOut, hoursIn, -4.7e7},
      {"confirmed overtime hours", "kkd20261.dat",
       pay([](auto& r, float v) { r.CategoryHours[7] = v; }), Loads<Pay, core::LoadConfirmedPay>(),
       4321.5, true, hoursOut, hoursIn, 4.7e7},
      {"confirmed pay of a band", "kkd20261.dat",
       pay([](auto& r, float v) { r.CategoryPay[0] = v; }), Loads<Pay, core::LoadConfirmedPay>(),
       4321.5, true, moneyOut, moneyIn, 3e9},
      {"confirmed overtime pay", "kkd20261.dat",
       pay([](auto& r, float v) { r.CategoryPay[7] = v; }), Loads<Pay, core::LoadConfirmedPay>(),
       4321.5, true, moneyOut, moneyIn, -3e9},
      {"confirmed allowance", "kkd20261.dat",
       pay([](auto& r, float v) { r.AllowanceAmounts[1] = v; }),
       Loads<Pay, core::LoadConfirmedPay>(), 4321.5, true, moneyOut, moneyIn, 3e9},
      {"confirmed insurance", "kkd20261.dat",
       pay([](auto& r, float v) { r.InsuranceAmounts[3] = v; }),
       Loads<Pay, core::LoadConfirmedPay>(), 4321.5, true, moneyOut, moneyIn, 3e9},
      {"confirmed deduction", "kkd20261.dat",
       pay([](auto& r, float v) { r.DeductionAmounts[0] = v; }),
       Loads<Pay, core::LoadConfirmedPay>(), 4321.5, true, moneyOut, moneyIn, 3e9},
      {"overtime threshold", "jikan.dat",
       bands([](core::TimeBandSettings& t, double v) { t.OvertimeThreshold = v; }),
       Loads<core::TimeBandSettings, core::LoadTimeBands>(), .3, false, timeOut, timeIn, 1388.1},
      {"automatic break after", "jikan.dat",
       bands([](core::TimeBandSettings& t, double v) { t.AutoBreakAfter[2] = v; }),
       Loads<core::TimeBandSettings, core::LoadTimeBands>(), .3, false, timeOut, timeIn, -1388.1},
      {"overtime premium", "jikan.dat",
       bands([](core::TimeBandSettings& t, double v) { t.OvertimePremium = static_cast<float>(v); }),
       Loads<core::TimeBandSettings, core::LoadTimeBands>(), 4321.5, true, figureOut, figureIn,
       2e7},
      {"hourly wage", "meibo.dat",
       staff([](core::StaffRecord& s, double v) {
         s.WageHistory[0].WageHourly = static_cast<float>(v);
       }),
       Loads<Staff, core::LoadStaff>(), 4321.5, true, figureOut, figureIn, 2e7},
      {"insurance premium", "meibo.dat",
       staff([](core::StaffRecord& s, double v) {
         s.InsurancePremiums[1] = static_cast<float>(v);
       }),
       Loads<Staff, core::LoadStaff>(), 4321.5, true, figureOut, figureIn, -2e7},
      {"dependants", "meibo.dat",
       staff([](core::StaffRecord& s, double v) { s.Dependants = v; }),
       Loads<Staff, core::LoadStaff>(), 6.5, false, {"1E+30", "7.5", "-1", "8"}, {"7", "0", "2.5"}, 8},
      {"personal break", "meibo.dat",
       staff([](core::StaffRecord& s, double v) { s.PersonalBreakUntil[1] = v; }),
       Loads<Staff, core::LoadStaff>(), .3, false, timeOut, timeIn, 1388.1},
      {"spare Single of a person", "meibo.dat",
       staff([](core::StaffRecord& s, double v) { s.StaffSpareSingle2 = static_cast<float>(v); }),
       Loads<Staff, core::LoadStaff>(), 4321.5, true, singleOut, singleIn, kInf},
      {"time of a stamp", "kiroku202601.dat",
       [](const fs::path& p, double v) {
         // As with pay and staff, the figure goes into the second entry, past the first record of
         // the file.
         Log log(2);
         log[1].ClockLogTime = v;
         return core::SaveClockLog(p, log);
       },
       Loads<Log, core::LoadClockLog>(), 46000.5, false, dateOut, dateIn, 3e6},
      {"install date", "abc.dat",
       [](const fs::path& p, double v) {
         core::InstallRecord r;
         r.InstallDate = v;
         return core::SaveInstallInfo(p, r);
       },
       Loads<core::InstallRecord, core::LoadInstallInfo>(), 46000.5, false, dateOut, dateIn, -7e5},
      {"option value", "opt.dat",
       [](const fs::path& p, double v) {
         core::OptionValues o;
         o.OptValue1 = static_cast<float>(v);
         return core::SaveOptions(p, o);
       },
       Loads<core::OptionValues, core::LoadOptions>(), 4321.5, true, singleOut, singleIn, kInf},
      {"value of a town", "Sitem.dat",
       [](const fs::path& p, double v) {
         // A town exists only inside a city of a prefecture, so one of each is made before its
         // value can be set.
         core::AddressLists a;
         a.Prefectures.resize(1);
         a.Prefectures[0].Cities.resize(1);
         a.Prefectures[0].Cities[0].Towns.resize(1);
         a.Prefectures[0].Cities[0].Towns[0].TownValue = static_cast<float>(v);
         return core::SaveAddressLists(p, a);
       },
       Loads<core::AddressLists, core::LoadAddressLists>(), 4321.5, true, singleOut, singleIn,
       -kInf},
      {"transfer fee", "fkts.dat",
       [](const fs::path& p, double v) {
         core::TransferFeeTable f;
         f.TransferFees[3][7] = static_cast<float>(v);
         return core::SaveTransferFees(p, f);
       },
       Loads<core::TransferFeeTable, core::LoadTransferFees>(), 4321.5, true, singleOut, singleIn,
       kInf},
  };
}

// Joins the scratch folder to the table rows. The folder is named after the test and its row, so
// the rows do not share files.
class FieldBoundsTest : public files1::TempFolderTest,
                        public ::testing::WithParamInterface<BoundedField> {
 protected:
  fs::path Path() const { return dir_ / GetParam().file; }
  // The sound file `sound` with the field's figure written as `text`.
  void WriteWithField(const std::string& sound, const std::string& text) const {
    const BoundedField& f = GetParam();
    // Starts from the sound bytes each time. Once a text has replaced the marker, the marker is no
    // longer there for the next text to replace.
    WriteBytes(Path(), sound);
    // The marker is looked up by its text, so it is formatted here the way the field's writer
    // formats it.
    test::PutFigure(Path(),
                    f.single ? core::FormatSingle(static_cast<float>(f.marker))
                             : core::FormatDouble(f.marker),
                    text);
  }
};

// Loading the unchanged file first shows that a later refusal comes from the one figure replaced
// and not from the rest of the file.
TEST_P(FieldBoundsTest, AFigureBeyondTheFieldIsDamageAndOneInsideIsRead) {
  const BoundedField& f = GetParam();
  ASSERT_EQ(f.save(Path(), f.marker), FileResult::Ok);
  ASSERT_EQ(f.load(Path()), FileResult::Ok);
  const std::string sound = Bytes(Path());
  std::vector<const char*> refused = {"INF", "-INF", "NAN"};
  refused.insert(refused.end(), f.refused.begin(), f.refused.end());
  for (const char* text : refused) {
    WriteWithField(sound, text);
    // Asks IsDamaged instead of comparing with one result, so whichever result core counts as
    // damage will pass.
    EXPECT_TRUE(core::IsDamaged(f.load(Path()))) << text;
  }
  for (const char* text : f.taken) {
    WriteWithField(sound, text);
    EXPECT_EQ(f.load(Path()), FileResult::Ok) << text;
  }
}

// A refused save has to leave the file already there untouched. A sound file is saved first, and
// after each refusal its bytes are compared with the copy in `sound`.
TEST_P(FieldBoundsTest, TheWriterWritesNoFigureItsReaderRefuses) {
  const BoundedField& f = GetParam();
  ASSERT_EQ(f.save(Path(), f.marker), FileResult::Ok);
  const std::string sound = Bytes(Path());
  // For rows whose `beyond` is an infinity, the last figure repeats one of the first two.
  for (double v : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN(), f.beyond}) {
    EXPECT_EQ(f.save(Path(), v), FileResult::TooLarge) << v;
    EXPECT_EQ(Bytes(Path()), sound) << v;
  }
}

// A Single next to its bound is judged by the digits the writer gives it:
// 2,147,483,520 yen is a Single within a Long, but is written "2.147484E+09",
// which reads back beyond it; 2,147,483,008 is written "2.147483E+09".
TEST(FieldBounds, ASingleNextToItsBoundIsJudgedByTheDigitsWritten) {
  // A plain TEST has no fixture, so the folder is made here and removed at the end of the test.
  const fs::path dir = fs::temp_directory_path() / "fieldbounds_digits";
  fs::create_directories(dir);
  std::vector<core::ConfirmedPayRecord> c(1);
  // Just below 2^31 Singles lie 128 apart, and this is the last of them: 2,147,483,648 - 128.
  // Seven digits round it up to 2,147,484,000, past 2,147,483,647.
  c[0].AllowanceAmounts[0] = 2147483520.0f;
  EXPECT_EQ(core::SaveConfirmedPay(dir / "kkd20261.dat", c), FileResult::TooLarge);
  c[0].AllowanceAmounts[0] = 2147483008.0f;
  ASSERT_EQ(core::SaveConfirmedPay(dir / "kkd20261.dat", c), FileResult::Ok);
  // An exact comparison works here: the text 2.147483E+09 is 2,147,483,000, and the nearest Single
  // to that is 2,147,483,008 again.
  std::vector<core::ConfirmedPayRecord> read;
  EXPECT_EQ(core::LoadConfirmedPay(dir / "kkd20261.dat", read), FileResult::Ok);
  EXPECT_EQ(read, c);
  fs::remove(dir / "kkd20261.dat");
  fs::remove(dir);
}

// Whatever figure next to its bound the confirmed-pay reader takes, the
// writer writes again, and what it wrote reads back and is written the same:
// figures a few Singles either side of each end of the money and hours bounds.
TEST(FieldBounds, AConfirmedFigureTakenNextToItsBoundIsWrittenBackTheSame) {
  const fs::path dir = fs::temp_directory_path() / "fieldbounds_again";
  fs::create_directories(dir);
  const fs::path file = dir / "kkd20261.dat", once = dir / "kkd20262.dat",
                 twice = dir / "kkd20263.dat";
  using Pay = std::vector<core::ConfirmedPayRecord>;
  const struct {
    const char* what;
    std::function<void(core::ConfirmedPayRecord&)> mark;
    // Taken from core's own constant, so the figures tried below move with the bound if it is
    // changed.
    core::FieldBound bound;
    // Distance between the figures tried, an eighth of the gap between Singles just inside the
    // bound: 16 against 128 for money, 0.5 against 4 for hours. Several texts therefore fall on
    // the same Single, which tests how the reader rounds.
    double step;
  } fields[] = {
      {"money", [](auto& r) { r.AllowanceAmounts[0] = 4321.5f; }, core::kConfirmedMoneyBound, 16},
      {"hours", [](auto& r) { r.CategoryHours[2] = 4321.5f; }, core::kConfirmedHoursBound, 0.5},
  };
  // Counts the figures the reader took. Were it to refuse them all, the loop would compare nothing
  // and still pass, so the count is checked at the end.
  int taken = 0;
  for (const auto& field : fields) {
    Pay marked(1);
    field.mark(marked[0]);
    ASSERT_EQ(core::SaveConfirmedPay(file, marked), FileResult::Ok);
    std::string sound;
    platform::ReadWholeFile(file, sound, 1 << 20);
    for (double edge : {field.bound.Least, field.bound.Most}) {
      // 601 figures around each edge, for money 300 * 16 = 4,800 yen to either side.
      for (int i = -300; i <= 300; ++i) {
        // Formatted as a Double, so the text can hold more digits than a Single keeps.
        const std::string text = core::FormatDouble(edge + i * field.step);
        SCOPED_TRACE(std::string(field.what) + " " + text);
        {
          // The stream is a temporary that closes at the end of the statement, so the bytes are on
          // file before PutFigure opens it.
          std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
        }
        // Must match the 4321.5 that `mark` set.
        test::PutFigure(file, "4321.5", text);
        Pay read;
        // Refusal is a proper answer this close to the bound; only figures the reader takes have
        // to survive the writer.
        if (core::LoadConfirmedPay(file, read) != FileResult::Ok) continue;
        ++taken;
        ASSERT_EQ(core::SaveConfirmedPay(once, read), FileResult::Ok);
        Pay again;
        ASSERT_EQ(core::LoadConfirmedPay(once, again), FileResult::Ok);
        ASSERT_EQ(core::SaveConfirmedPay(twice, again), FileResult::Ok);
        std::string a, b;
        platform::ReadWholeFile(once, a, 1 << 20);
        platform::ReadWholeFile(twice, b, 1 << 20);
        // Compares the two written files, not the first text, whose extra digits are lost once it
        // is read into a Single.
        EXPECT_EQ(a, b);
      }
    }
  }
  EXPECT_GT(taken, 0);
  // The files go first, because fs::remove deletes a folder only when it is empty.
  for (const fs::path& p : {file, once, twice}) fs::remove(p);
  fs::remove(dir);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique.
// "install date" becomes install_date; a `what` with other punctuation, or one used twice, would
// be rejected.
INSTANTIATE_TEST_SUITE_P(EveryField, FieldBoundsTest, ::testing::ValuesIn(Fields()),
                         [](const ::testing::TestParamInfo<BoundedField>& info) {
                           std::string n = info.param.what;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
