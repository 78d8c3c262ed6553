// A department name read back from rozive.dat is damaged or hostile: every
// screen reads and writes nothing of it, names it once, and never reaches a
// folder beside the data folder.
#include <QPushButton>

#include "SettingsFixture.h"
#include "core/DepartmentData.h"
#include "settings/SettingsRules.h"
#include "settings/frmJK.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmcalender.h"
#include "settings/DaySettingForm.h"
#include "staff/StaffProcs.h"

namespace settingstest {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// Fixture with two departments: index 0 carries the unusable name and is the current one, while
// index 1 is an ordinary name that serves as the control.
class UnsafeDepartment : public SettingsFixture {
 protected:
  void SetUp() override {
    // MakeDepartments makes the folder "../outside" names: one beside the data folder.
    MakeDepartments({"../outside", "本店"});
    // This marker file is what the tests watch: a listing of the folder that still equals just
    // keep.txt shows that no file was added, moved or removed there.
    dir_.WriteBytes("outside/keep.txt", "x");
    // Loading the table must still succeed with such a name in it; the name is turned down later,
    // when a folder is asked for.
    ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);
    m_.CurDept = 0;
    m_.TodayYear = 2026;
    m_.TodayMonth = 8;
  }
  std::vector<std::string> Outside() const {
    std::vector<std::string> names;
    // Iteration order is unspecified, so comparing the result is only reliable while a single
    // entry is expected. A missing folder throws, which also fails the test.
    for (const auto& e : fs::directory_iterator(dir_.Drive() / "outside"))
      names.push_back(e.path().filename().string());
    return names;
  }
  static QString Named() {
    return QString::fromStdString(core::UnusableDeptText("../outside"));
  }
};

TEST_F(UnsafeDepartment, StoredNamesGiveNoFolder) {
  // One byte over the limit: 255 bytes still give a folder below, 256 give none.
  const std::string longName(256, 'a');
  for (const std::string& name :
       {std::string("../outside"), std::string("/etc"), std::string("a/../../b"), std::string(".."),
        std::string("a\\b"), longName}) {
    EXPECT_TRUE(core::DeptFolder(m_, name).empty()) << name;
    EXPECT_TRUE(core::DeptFile(m_, name, "meibo.dat").empty()) << name;
  }
  EXPECT_EQ(core::DeptFolder(m_, std::string(255, 'a')), dir_.DataRoot() / std::string(255, 'a'));
  EXPECT_TRUE(core::DeptFolderAt(m_, 0).empty());
  // Index 2 is one past the last of the two departments and yields an empty path as well.
  EXPECT_TRUE(core::DeptFolderAt(m_, 2).empty());
  EXPECT_EQ(core::DeptFolderAt(m_, 1), dir_.DataRoot() / "本店");
  // A typed name over 255 bytes gets the name message, not a folder failure.
  std::string typed(86 * 3, 'x');
  // 86 * 3 is 258 bytes, just over the 255 allowed.
  EXPECT_EQ(settings::CheckDeptName(m_, typed, -1), settings::NameCheck::Unsafe);
}

TEST_F(UnsafeDepartment, ScreensNameItOnceAndWriteNothing) {
  test::ScriptedDialogs dialogs;
  {
    // Queued before the screen is built, because the message may come while it opens.
    dialogs.ExpectMessage(Named());
    frmJiSet2 f(m_);
    ASSERT_TRUE(f.Opened());
    Type(f, "Text6_0", "早朝");
    Click(f, "Command1");
  }
  {
    dialogs.ExpectMessage(Named());
    frmJK f(m_);
    ASSERT_TRUE(f.Opened());
    Type(f, "Text3", "正社員");
    Click(f, "cmdname_0");
    // Yes is answered on purpose: it takes the saving path, where a write into the folder could
    // happen.
    dialogs.ExpectMessage("データを保存しますか", Answer::Yes, platform::Buttons::YesNoCancel,
                          platform::Icon::Question, "確認");
    Click(f, "Command6");
  }
  {
    dialogs.ExpectMessage(Named());
    frmKinmu f(m_);
    ASSERT_TRUE(f.Opened());
    Click(f, "Command6");
  }
  {
    dialogs.ExpectMessage(Named());
    frmKyDay f(m_);
    Click(f, "Command6");
  }
  {
    dialogs.ExpectMessage(Named());
    frmcalender f(m_);
    f.show();
    Click(f, "Command7");
  }
  // Checked after all five screens are destroyed, so writes made while closing count too.
  EXPECT_EQ(Outside(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(staff::SaveStaffDept(m_, 0), core::FileResult::WriteFailed);
  EXPECT_TRUE(core::LoadDepartmentData(m_, 0).UnusableFolder);
  // The ordinary department shows that the flag follows the name and is not set for every load.
  EXPECT_FALSE(core::LoadDepartmentData(m_, 1).UnusableFolder);
  EXPECT_EQ(Outside(), std::vector<std::string>{"keep.txt"});
}

TEST_F(UnsafeDepartment, RenameMovesNothingFromOutside) {
  core::FileResult saved;
  EXPECT_EQ(settings::RenameDepartment(m_, 0, "新店", saved), settings::DeptChange::Done);
  EXPECT_EQ(saved, core::FileResult::Ok);
  EXPECT_EQ(Outside(), std::vector<std::string>{"keep.txt"});
  EXPECT_TRUE(fs::is_directory(dir_.DataRoot() / "新店"));
  // The renamed department starts with a new, empty folder; had the old one been moved or copied,
  // keep.txt would be here.
  EXPECT_TRUE(fs::is_empty(dir_.DataRoot() / "新店"));
}

}  // namespace
}  // namespace settingstest
