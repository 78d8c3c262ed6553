// The frame the pay lists share, driven through a small list of employees:
// the opening with its department table, the department load, the grid from
// the table of texts, and the menu commands through the print frame and the
// CSV flow.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "lists/ListScreen.h"
#include "platform/CsvLines.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Grid.h"
#include "support/FirstStartScript.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

using platform::Answer;

const char* const kLandscape = "印刷の向きを横に指定してください    ";

// One row per employee: the name (at 8 points), the pay "\\1,000", and the
// employee number past the headings, kept for the CSV only.
class TestList : public lists::ListScreen {
 public:
  explicit TestList(core::DataModel& m) : ListScreen(m, nullptr, {"frmTestList", 13350, 8280}) {
    QMenu* pri = AddMenu("pripri", "印刷");
    platform::PrintFrame frame;
    frame.orientationMessage = QString::fromUtf8(kLandscape);
    frame.orientation = platform::Orientation::Landscape;
    AddPrintCommand(pri, "zest", "一覧表の印刷", frame, [this](platform::PrintJob& job) {
      job.Scale(0, 0, 1330, 1000);
      for (size_t r = 0; r < table.rows.size(); ++r)
        job.PrintTextAt(30, 100 + 30 * static_cast<double>(r), QString::fromStdString(table.At(r, 0)));
    });
    AddCsvCommand(nullptr, "mnucsv", "CSVファイル", [this]() -> std::optional<std::string> {
      platform::CsvLines csv;
      for (size_t r = 0; r < table.rows.size(); ++r)
        csv.Cells({table.At(r, 0), table.At(r, 1), table.At(r, 2)});
      return csv.TextWithoutLastBreak();
    });
    OpenDepartments();
  }

  int clicks = 0;
  core::DepartmentLoad load;
  lists::ListTable table;

 protected:
  void Combo1_Click(int index) override {
    ++clicks;
    kesi();
    load = LoadDepartment(index);
    table.headings = {"名前", "基本給"};
    table.widths = {1500, 1000};
    table.Clear();
    for (const core::StaffRecord& s : m_.Staff) {
      const size_t r = table.AddRow();
      table.rows[r].namePoints = 8;
      table.Set(r, 0, s.StaffName);
      table.Set(r, 1, "\\1,000");
      table.Set(r, 2, s.StaffTexts[core::staff_text::kEmployeeNumber]);
    }
    const size_t total = table.AddRow();
    table.Set(total, 0, "合計");
    ShowTable(table);
  }
};

class ListScreenTest : public ::testing::Test {
 protected:
  ListScreenTest() : dir(m) {}

  void SetUp() override {
    core::DepartmentTable t;
    for (const char* name : {"本店", "支店"}) {
      core::DepartmentRecord r;
      r.DeptName = name;
      r.DeptId = static_cast<int32_t>(t.Departments.size()) + 1;
      t.Departments.push_back(r);
      dir.MakeDeptFolder(name);
    }
    core::CopyDepartmentLists(t);
    ASSERT_EQ(core::SaveDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    std::vector<core::StaffRecord> staff(2);
    staff[0].StaffId = 1;
    staff[0].StaffName = "山田";
    staff[0].StaffTexts[core::staff_text::kEmployeeNumber] = "0012";
    staff[1].StaffId = 2;
    staff[1].StaffName = "佐藤";
    staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "0013";
    ASSERT_EQ(core::SaveStaff(dir.DataRoot() / "支店" / "meibo.dat", staff), core::FileResult::Ok);
    m.CurDept = 1;
  }

  TestList& Open() {
    list = std::make_unique<TestList>(m);
    return *list;
  }

  QAction* Action(const char* name) {
    QAction* a = list->findChild<QAction*>(QString::fromUtf8(name));
    if (a == nullptr) ADD_FAILURE() << "no menu command " << name;
    return a;
  }

  core::DataModel m;
  test::TempDataDir dir;
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  std::unique_ptr<TestList> list;
};

TEST_F(ListScreenTest, OpensOnTheCurrentDepartmentWithItsList) {
  m.PayDay = 25;
  m.PayDayMonth = 1;
  TestList& form = Open();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(lists::kListCaption));
  QComboBox* combo = form.Combo1();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QString::fromUtf8("本店"));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(m.CurDept, 1);
  EXPECT_EQ(m.StaffCount(), 2);
  // A department without kyday.dat leaves the pay day in force as it was.
  EXPECT_EQ(m.PayDay, 25);
  EXPECT_EQ(m.PayDayMonth, 1);

  platform::Grid* g = form.Grid1();
  EXPECT_TRUE(g->isVisibleTo(&form));
  ASSERT_EQ(g->Rows(), 4);
  ASSERT_EQ(g->Cols(), 2);  // the employee number is not shown
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->TextMatrix(0, 1), QString::fromUtf8("基本給"));
  EXPECT_EQ(g->TextMatrix(1, 0), QString::fromUtf8("山田"));
  // The grid shows the yen sign; its text is the model's.
  EXPECT_EQ(g->TextMatrix(2, 1), QString::fromUtf8("\\1,000"));
  EXPECT_EQ(g->model()->index(2, 1).data().toString(), QString::fromUtf8("¥1,000"));
  EXPECT_EQ(g->TextMatrix(3, 0), QString::fromUtf8("合計"));
  EXPECT_EQ(g->ColWidth(0), 1500);

  // Choosing the other department loads it and rebuilds the list.
  combo->setCurrentIndex(0);
  EXPECT_EQ(form.clicks, 2);
  EXPECT_EQ(m.CurDept, 0);
  EXPECT_EQ(m.StaffCount(), 0);
  EXPECT_EQ(g->Rows(), 2);
}

// The pay day read with one department stays in force while a department
// without kyday.dat is shown; one with its own file sets it; the 0 a file
// may hold, or a pay day never read, is day 31.
TEST_F(ListScreenTest, ADepartmentWithoutAPayDayFileKeepsThePayDayInForce) {
  const auto setPayDay = [&](const char* dept, int16_t day, int16_t month) {
    core::PayDaySetting p;
    p.PayDay = day;
    p.PayDayMonth = month;
    ASSERT_EQ(core::SavePayDay(dir.DataRoot() / dept / "kyday.dat", p), core::FileResult::Ok);
  };
  setPayDay("本店", 10, 1);
  TestList& form = Open();  // on 支店, without kyday.dat: nothing was read yet
  EXPECT_EQ(m.PayDay, 31);
  EXPECT_EQ(m.PayDayMonth, 0);
  QComboBox* combo = form.Combo1();
  combo->setCurrentIndex(0);  // 本店
  EXPECT_EQ(m.PayDay, 10);
  EXPECT_EQ(m.PayDayMonth, 1);
  combo->setCurrentIndex(1);  // 支店
  EXPECT_EQ(m.PayDay, 10);
  EXPECT_EQ(m.PayDayMonth, 1);
  setPayDay("支店", 0, 0);
  combo->setCurrentIndex(0);
  combo->setCurrentIndex(1);
  EXPECT_EQ(m.PayDay, 31);
  EXPECT_EQ(m.PayDayMonth, 0);
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

TEST_F(ListScreenTest, ACurrentDepartmentThatIsNoEntryLeavesTheListEmpty) {
  m.CurDept = 5;
  TestList& form = Open();
  EXPECT_EQ(form.Combo1()->count(), 2);
  EXPECT_EQ(form.Combo1()->currentIndex(), -1);
  EXPECT_EQ(form.clicks, 0);
}

TEST_F(ListScreenTest, AMissingDepartmentTableStartsTheGuidance) {
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  m.CurDept = 0;
  modal.Once("frmtenpo", [](QDialog&) { return QDialog::Rejected; });
  test::ScriptGuideScreens(modal, QString::fromUtf8("本店"));
  dialogs.ExpectMessage("まず部署を登録してください。")
      .ExpectMessage("部署を登録してください")
      .ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Yes)
      .ExpectMessage("続いて勤務の設定をしてください。")
      .ExpectMessage("深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。")
      .ExpectMessage("従業員を登録すればシフト表、タイムカードなどがご利用いただけます。"
                     "これまでの設定もあとでの変更も可能です。");
  TestList& form = Open();
  EXPECT_EQ(modal.Opened("frmtenpo"), 2);
  EXPECT_EQ(form.Combo1()->count(), 1);
  EXPECT_EQ(form.clicks, 1);
}

TEST_F(ListScreenTest, DamagedFilesAreNamedAndNeverWritten) {
  const std::string table = dir.ReadBytes("qxvemo/rozive.dat");
  dir.WriteBytes("qxvemo/rozive.dat", "garbage");
  dialogs.ExpectMessage(QString::fromStdString(
      core::DamagedFileText("rozive.dat", core::FileResult::Damaged)));
  TestList& form = Open();
  EXPECT_EQ(form.Combo1()->count(), 0);
  EXPECT_EQ(modal.Opened("frmtenpo"), 0);
  EXPECT_EQ(dir.ReadBytes("qxvemo/rozive.dat"), "garbage");
  list.reset();

  // A department's damaged file is named each time the department loads.
  dir.WriteBytes("qxvemo/rozive.dat", table);
  dir.WriteBytes("qxvemo/支店/kyday.dat", "x");
  dialogs.ExpectMessage(
      QString::fromStdString(core::DamagedFileText("kyday.dat", core::FileResult::Damaged)));
  Open();
  EXPECT_EQ(list->load.Damaged, std::vector<std::string>{"kyday.dat"});
  EXPECT_EQ(m.PayDay, 31);
}

TEST_F(ListScreenTest, CsvWritesTheTableAndPrintGoesThroughTheFrame) {
  Open();
  const std::filesystem::path out = dir.Drive() / "list.csv";
  dialogs.ExpectSaveFile(QString::fromStdString(out.string()))
      .ExpectMessage(platform::kCsvDoneText);
  Action("mnucsv")->trigger();
  ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
  // The dialog opens on the data drive (no "My Documents" there).
  EXPECT_EQ(dialogs.ShownDialogs()[0].filter.initialDir,
            QString::fromStdString(dir.Drive().string()));
  // CP932, the yen sign as 0x5C, the number kept past the headings.
  EXPECT_EQ(dir.ReadBytes("list.csv"),
            "\x8e\x52\x93\x63,\\1,000,0012,\r\n\x8d\xb2\x93\xa1,\\1,000,0013,\r\n"
            "\x8d\x87\x8c\x76,,,\r\n");

  dialogs.ExpectMessage(kLandscape).ExpectPrinter(std::nullopt);
  Action("zest")->trigger();
  EXPECT_TRUE(dialogs.Printed().empty());
  dialogs.ExpectMessage(kLandscape).ExpectPrinter();
  Action("zest")->trigger();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Printed()[0].orientation, platform::Orientation::Landscape);
  EXPECT_EQ(dialogs.Printed()[0].pages[0].ops.size(), 3u);
}

}  // namespace
