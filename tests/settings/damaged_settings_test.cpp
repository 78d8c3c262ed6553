// A settings file damaged by hand, met on its screen: the screen names it
// when it opens, and its save writes nothing over it without asking. Asked,
// the user may have it replaced by what the screen shows, the damaged file
// kept byte for byte beside it under a name that says so. A short pay-day or
// closing-day file is no damage at all: it is read, and saved whole.
#include <QRadioButton>
#include <functional>
#include <memory>

#include "SettingsFixture.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/TimeBandFile.h"
#include "platform/Cp932.h"
#include "settings/DaySettingForm.h"
#include "settings/SettingsRules.h"
#include "settings/frmJK.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmKyukei.h"
#include "settings/frmcalender.h"
#include "settings/frmtenpo.h"
#include "support/Typing.h"

namespace settingstest {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// Types into the box `name` as a user does: a click into it, Ctrl+A, then
// one key a character, replacing what it held.
void KeyType(QWidget& form, const char* name, const QString& text) {
  auto* e = Find<QLineEdit>(form, name);
  ASSERT_TRUE(e) << name;
  QTest::mouseClick(e, Qt::LeftButton);
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(e, text);
  ASSERT_EQ(e->text(), text) << name;
}

// The screens' texts, written out.
QString Opening(const std::string& file, bool tail) {
  return QString::fromStdString(
      "設定ファイル（" + file + "）" +
      (tail ? "の後半が壊れている可能性があるため、途中までしか読み込めませんでした。"
            : "が壊れている可能性があるため読み込めませんでした。") +
      "上書きしないよう、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。");
}
QString Question(const std::string& file) {
  return QString::fromStdString(
      "設定ファイル（" + file + "）が壊れている可能性があるため、このままでは保存できません。\r"
      "壊れたファイルを「" + file + ".damaged」という名前で同じフォルダに残し、"
      "画面の内容で置き換えて保存しますか？\r"
      "「いいえ」を押すと、このファイルには保存しません。");
}

struct DamagedCase {
  const char* what;
  std::string file;     // below the data folder
  std::string damaged;  // its bytes, made by hand
  bool tail;            // read as far as the damage (TailDamaged), else not at all
  std::function<std::unique_ptr<QDialog>(core::DataModel&)> open;
  // Changes what the screen shows, as a user would.
  std::function<void(QDialog&)> change;
  const char* saveButton;
  // A question the save asks first (answered Yes), or nullptr.
  const char* askedFirst;
  // The model holds the change once the save has run.
  std::function<bool(const core::DataModel&)> changed;
  // The file's writer, for what the screen shows.
  std::function<core::FileResult(const fs::path&, const core::DataModel&)> write;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.what;
}

template <typename Form>
std::function<std::unique_ptr<QDialog>(core::DataModel&)> Opens() {
  return [](core::DataModel& m) { return std::make_unique<Form>(m); };
}

// A file's text as it stands on disk (CP932).
std::string Cp932(const std::string& utf8) {
  std::string bytes;
  EXPECT_TRUE(platform::Utf8ToCp932(utf8, bytes));
  return bytes;
}

void InsertName(QDialog& f, const char* box, const QString& name) {
  KeyType(f, box, name);
  Click(f, "cmdname_0");
}

// jikan.dat whole as the program writes it (every figure 0, no band named),
// but its overtime threshold written as `threshold`.
std::string TimeBandsWithThreshold(const std::string& threshold) {
  std::string s;
  // The band slots and switches, in their five groups.
  for (int i = 0; i < 18 + 6 + 45 + 4 + 30; ++i) s += "0\r\n";
  for (int i = 0; i < 6; ++i) s += "\"\"\r\n";
  for (int i = 0; i < 10; ++i) s += "0\r\n";  // the automatic break steps
  return s + threshold + "\r\n0\r\n0\r\n";
}

DamagedCase ThresholdCase(const char* what, const std::string& threshold) {
  return {what,
          "本店/jikan.dat",
          TimeBandsWithThreshold(threshold),
          true,
          Opens<frmJiSet2>(),
          [](QDialog& f) { KeyType(f, "Text6_0", QString::fromUtf8("早朝")); },
          "Command1",
          nullptr,
          [](const core::DataModel& m) { return m.BandNames[0] == "早朝"; },
          [](const fs::path& p, const core::DataModel& m) { return core::SaveTimeBands(p, m); }};
}

std::vector<DamagedCase> Cases() {
  return {
      {"pay day",
       "本店/kyday.dat",
       "abc\r\n1\r\n",
       false,
       Opens<frmKyDay>(),
       [](QDialog& f) { KeyType(f, "Text4_0", "10"); },
       "Command6",
       nullptr,
       [](const core::DataModel& m) { return m.PayDay == 10 && m.PayDayMonth == 0; },
       [](const fs::path& p, const core::DataModel& m) { return core::SavePayDay(p, m); }},
      {"closing days",
       "本店/simebi.dat",
       "15\r\nx\r\n",
       true,
       Opens<frmSime>(),
       [](QDialog& f) { KeyType(f, "Text4_0", "20"); },
       "Command6",
       nullptr,
       [](const core::DataModel& m) { return m.ClosingDay == 20 && m.CashClosingDay == 31; },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveClosingDays(p, m); }},
      {"shift kinds",
       "本店/kinmu.dat",
       // A whole first pass; the second ends inside its kind.
       Cp932("1\r\n101\r\n\"早番\"\r\n\"早\"\r\n9\r\n0\r\n12\r\n0\r\n13\r\n0\r\n"),
       true,
       Opens<frmKinmu>(),
       [](QDialog& f) { InsertName(f, "Text3", QString::fromUtf8("遅番")); },
       "Command6",
       "データを保存しますか",
       [](const core::DataModel& m) {
         return m.ShiftKindCount() == 2 && m.ShiftKinds[0].ShiftKindName == "遅番" &&
                m.ShiftKinds[1].ShiftKindName == "早番" && m.ShiftKinds[1].ShiftKindTimes[4] == 13;
       },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveShiftKinds(p, m); }},
      {"employment types",
       "本店/jpt.dat",
       Cp932("2\r\n7\r\n\"正社員\"\r\n"),
       false,
       Opens<frmJK>(),
       [](QDialog& f) { InsertName(f, "Text3", QString::fromUtf8("パート")); },
       "Command6",
       "データを保存しますか",
       [](const core::DataModel& m) {
         return m.EmploymentTypes.size() == 1 && m.EmploymentTypes[0].EmpTypeName == "パート";
       },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveEmpTypes(p, m); }},
      {"time bands",
       "本店/jikan.dat",
       "3\r\n0\r\n",
       false,
       Opens<frmJiSet2>(),
       [](QDialog& f) { KeyType(f, "Text6_0", QString::fromUtf8("早朝")); },
       "Command1",
       nullptr,
       [](const core::DataModel& m) { return m.BandNames[0] == "早朝" && m.BandStartHour[3] == 20; },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveTimeBands(p, m); }},
      // An overtime threshold no box of hours and minutes gives: beyond a
      // Long of minutes, or no number at all.
      ThresholdCase("overtime threshold beyond a Long of minutes", "1491308.09"),
      ThresholdCase("overtime threshold of INF", "INF"),
      ThresholdCase("overtime threshold of a thousand years", "3.6525E+05"),
      {"pay calculation settings",
       "本店/jikan.dat",
       "3\r\n0\r\n",
       false,
       Opens<frmKS>(),
       [](QDialog& f) { Click(f, "Option1_1"); },
       "Command1",
       nullptr,
       [](const core::DataModel& m) { return m.NoIncomeTax == 1; },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveTimeBands(p, m); }},
      {"holiday calendar",
       "本店/mt20268.dat",
       "1\r\n0\r\n0\r\n",
       false,
       Opens<frmcalender>(),
       [](QDialog& f) {
         // The kind cell under Monday the 3rd.
         auto* g = Find<platform::Grid>(f, "grd1");
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                           g->visualRect(g->model()->index(4, 1)).center());
       },
       "Command3",
       nullptr,
       [](const core::DataModel& m) {
         // Read as far as it could be, the calendar's holidays filled in.
         return m.MonthDayFlags[1] == 1 && m.MonthDayFlags[3] == 1 && m.MonthDayFlags[2] == 1 &&
                m.MonthDayFlags[4] == 0 && m.MonthDayFlags[11] == 1;
       },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveDayFlags(p, m); }},
      {"departments",
       "rozive.dat",
       Cp932("3\r\n\"本店\"\r\n"),
       false,
       Opens<frmtenpo>(),
       [](QDialog& f) { InsertName(f, "Text1", QString::fromUtf8("駅前店")); },
       "Command5",
       nullptr,
       [](const core::DataModel& m) {
         // What the program held, with the new department.
         return m.DeptNames == std::vector<std::string>{"駅前店", "本店", "支店"};
       },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveDepartments(p, m); }},
      {"learned addresses",
       "Sitem.dat",
       Cp932("1\r\n\"大阪府\"\r\n2\r\n"),
       false,
       Opens<frmtenpo>(),
       [](QDialog& f) { InsertName(f, "Text1", QString::fromUtf8("駅前店")); },
       "Command5",
       nullptr,
       [](const core::DataModel& m) { return m.DeptCount() == 3; },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveAddressLists(p, m); }},
      {"break table",
       "kkJikan.dat",
       "0\r\n0\r\n0\r\n6\r\n0\r\n45\r\n",
       false,
       Opens<frmKyukei>(),
       [](QDialog& f) { KeyType(f, "Text5_0", "30"); },
       "Command1",
       nullptr,
       [](const core::DataModel& m) { return m.BreakTableMinutes[0] == 30; },
       [](const fs::path& p, const core::DataModel& m) { return core::SaveBreakTable(p, m); }},
  };
}

class DamagedSettingsFile : public SettingsFixture,
                            public ::testing::WithParamInterface<DamagedCase> {
 protected:
  void SetUp() override {
    MakeDepartments({"本店", "支店"});
    ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);  // as the main window does
    m_.TodayYear = 2026;
    m_.TodayMonth = 8;
    dir_.WriteBytes(fs::path("qxvemo") / GetParam().file, GetParam().damaged);
  }
  std::string FileName() const { return fs::path(GetParam().file).filename().string(); }
  // Opens the screen (the damaged file named), shows it and makes the change.
  std::unique_ptr<QDialog> OpenAndChange(test::ScriptedDialogs& dialogs) {
    dialogs.ExpectMessage(Opening(FileName(), GetParam().tail));
    std::unique_ptr<QDialog> f = GetParam().open(m_);
    f->show();
    GetParam().change(*f);
    return f;
  }
  // Presses the save button; the replace question is answered with `answer`.
  void Save(QDialog& f, test::ScriptedDialogs& dialogs, Answer answer) {
    if (GetParam().askedFirst) dialogs.ExpectMessage(GetParam().askedFirst, Answer::Yes);
    dialogs.ExpectMessage(Question(FileName()), answer, platform::Buttons::YesNo,
                          platform::Icon::Exclamation);
    Click(f, GetParam().saveButton);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_TRUE(GetParam().changed(m_));
  }
  std::string Written() {
    const fs::path p = dir_.Drive() / "expected" / FileName();
    fs::create_directories(p.parent_path());
    EXPECT_EQ(GetParam().write(p, m_), core::FileResult::Ok);
    return dir_.ReadBytes(fs::path("expected") / FileName());
  }
  fs::path Kept() const { return fs::path("qxvemo") / (GetParam().file + ".damaged"); }
};

TEST_P(DamagedSettingsFile, YesKeepsTheDamagedFileAsideAndWritesWhatTheScreenShows) {
  test::ScriptedDialogs dialogs;
  std::unique_ptr<QDialog> f = OpenAndChange(dialogs);
  Save(*f, dialogs, Answer::Yes);
  EXPECT_EQ(dir_.ReadBytes(fs::path("qxvemo") / GetParam().file), Written());
  EXPECT_EQ(dir_.ReadBytes(Kept()), GetParam().damaged);
}

TEST_P(DamagedSettingsFile, NoWritesNothingOverIt) {
  test::ScriptedDialogs dialogs;
  std::unique_ptr<QDialog> f = OpenAndChange(dialogs);
  Save(*f, dialogs, Answer::No);
  EXPECT_EQ(dir_.ReadBytes(fs::path("qxvemo") / GetParam().file), GetParam().damaged);
  EXPECT_FALSE(Exists(GetParam().file + ".damaged"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedSettingsFile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                           std::string n = info.param.what;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

class DamagedSettingsFileRename : public SettingsFixture {};

// A rename saves the department master at once: a damaged rozive.dat is
// replaced first when the user says so, and a damaged Sitem.dat that the
// user keeps leaves the rename done.
TEST_F(DamagedSettingsFileRename, AsksForTheDamagedFileAndRenamesTheDepartment) {
  for (const std::string file : {"rozive.dat", "Sitem.dat"}) {
    SCOPED_TRACE(file);
    MakeDepartments({"本店", "支店"});
    ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);
    const std::string damaged = Cp932("5\r\n\"本店\"\r\n");
    dir_.WriteBytes("qxvemo/" + file, damaged);
    const bool master = file == "rozive.dat";
    test::ScriptedDialogs dialogs;
    test::ModalScript modal;
    dialogs.ExpectMessage(Opening(file, false));
    frmtenpo f(m_);
    f.show();
    ClickRow(f, 1);
    dialogs.ExpectMessage(QString::fromUtf8(
                              "名前を変更しても過去のデータはそのまま維持されます\r"
                              "異なる項目にする場合は「削除」「挿入」を行ってください。"),
                          Answer::Ok);
    modal.Once("frmMeibo", [](QDialog& d) {
      KeyType(d, "Text1", QString::fromUtf8("駅前店"));
      Click(d, "Command1");
      return QDialog::Accepted;
    });
    dialogs.ExpectMessage(Question(file), master ? Answer::Yes : Answer::No);
    Click(f, "cmdname_2");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_TRUE(Exists("駅前店"));
    EXPECT_FALSE(Exists("支店"));
    core::DataModel saved;
    ASSERT_EQ(core::LoadDepartments(dir_.DataRoot() / "rozive.dat", saved), core::FileResult::Ok);
    EXPECT_EQ(saved.DeptNames, (std::vector<std::string>{"本店", "駅前店"}));
    if (master)
      EXPECT_EQ(dir_.ReadBytes("qxvemo/rozive.dat.damaged"), damaged);
    else
      EXPECT_EQ(dir_.ReadBytes("qxvemo/Sitem.dat"), damaged);
    fs::remove_all(dir_.DataRoot());
    fs::create_directories(dir_.DataRoot());
  }
}

// A department's folder carries its kept copies wherever it goes: a rename
// moves them with it.
TEST_F(DamagedSettingsFileRename, TheFolderCarriesItsKeptCopies) {
  MakeDepartments({"本店", "支店"});
  dir_.WriteBytes("qxvemo/本店/kinmu.dat.damaged", "garbage");
  ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);
  core::FileResult saved;
  ASSERT_EQ(settings::RenameDepartment(m_, 0, "駅前店", saved), settings::DeptChange::Done);
  EXPECT_EQ(saved, core::FileResult::Ok);
  EXPECT_EQ(dir_.ReadBytes("qxvemo/駅前店/kinmu.dat.damaged"), "garbage");
}

class ShortDayFiles : public SettingsFixture {
 protected:
  void SetUp() override {
    MakeDepartments({"本店", "支店"});
    ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);
  }
};

// A pay-day or closing-day file that ends early is read without a message:
// what it holds is shown, what it lacks as 31 (当月), and the next OK or
// department change writes the file whole.
TEST_F(ShortDayFiles, AreShownWithoutAMessageAndSavedWhole) {
  struct Case {
    bool payDay;
    const char* bytes;
    const char* shown;
    const char* typed;  // nullptr: another department is chosen instead of OK
    const char* saved;
  };
  for (const Case& c : {
           Case{true, "25\r\n", " 25", "10", "10\r\n0\r\n"},
           Case{true, "", " 31", nullptr, "31\r\n0\r\n"},
           Case{true, "25\r\n", " 25", nullptr, "25\r\n0\r\n"},
           Case{false, "20\r\n", " 20", "15", "15\r\n31\r\n31\r\n31\r\n"},
           Case{false, "20\r\n10\r\n25\r\n", " 20", nullptr, "20\r\n10\r\n25\r\n31\r\n"},
       }) {
    const char* file = c.payDay ? "qxvemo/本店/kyday.dat" : "qxvemo/本店/simebi.dat";
    SCOPED_TRACE(std::string(file) + " holding \"" + c.bytes + "\"");
    dir_.WriteBytes(file, c.bytes);
    test::ScriptedDialogs dialogs;  // no message is expected
    {
      std::unique_ptr<QDialog> f;
      if (c.payDay)
        f = std::make_unique<frmKyDay>(m_);
      else
        f = std::make_unique<frmSime>(m_);
      f->show();
      EXPECT_EQ(Text(*f, "Text4_0"), c.shown);
      if (c.payDay) {
        EXPECT_TRUE(Find<QRadioButton>(*f, "Option1_0")->isChecked());
      }
      if (c.typed) {
        KeyType(*f, "Text4_0", c.typed);
        Click(*f, "Command6");
      } else {
        auto* combo = Find<QComboBox>(*f, "Combo1");
        QTest::keyClick(combo, Qt::Key_Down);  // the next department
        EXPECT_EQ(combo->currentIndex(), 1);
      }
    }
    EXPECT_EQ(dir_.ReadBytes(file), c.saved);
    EXPECT_TRUE(dialogs.Shown().empty());
  }
}

}  // namespace
}  // namespace settingstest
