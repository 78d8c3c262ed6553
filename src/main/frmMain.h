#pragma once
// The main window: department selector, employee list, live clock, the four
// time-clock buttons and one button for every other screen.
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "main/MainProcs.h"
#include "platform/FolderHold.h"

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace mainwin {

class frmMain : public QWidget {
  Q_OBJECT
 public:
  explicit frmMain(core::DataModel& m, QWidget* parent = nullptr);
  ~frmMain() override;

  // The opening: runs once, when the program entry loads the window.
  void Form_Load();
  // The activation: on the first showing and after a screen opened from
  // here has closed. The first showing keeps the department the opening
  // has just switched to.
  void Form_Activate();
  // The one-second tick.
  void Timer1_Timer();
  // The first-start guidance while no department file can be read.
  void RunFirstStartGuide();
  // What the start-up read ahead, for the opening's department switch.
  void UseReadAhead(ReadAhead ahead) { readAhead_ = std::move(ahead); }
  // Paints the window once into an image nobody sees, before the opening:
  // its style, fonts and images are then loaded when it is first shown.
  void PaintUnseen();

  // The holds of the data folders this run works on: kept while the window
  // lives, so no second program takes them until this one has ended.
  void KeepHolds(std::vector<platform::FolderHold> holds) { holds_ = std::move(holds); }

  // Tells the window whether the program ends with it (the start-up sets
  // this; tests keep the application running).
  void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }

  MainWindowState& State() { return w_; }
  int TimerInterval() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct ButtonInfo {
    QPushButton* button = nullptr;
    bool childDisabled = false;
    bool limitedDisabled = false;
    // Opens the screen; empty while the screen does not exist yet, and the
    // button then stays disabled.
    std::function<void()> open;
  };

  void Build();
  QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, QRect r,
                         const char* tooltip, bool child, bool limited, std::function<void()> open,
                         const char* colour = "#00C0C0");
  // Whether the opening's rules leave `info`'s button enabled for this user
  // on this machine.
  bool Allowed(const ButtonInfo& info) const;
  void ApplyEnableRules();
  void SetTimerInterval(int ms);
  // The common steps of opening a screen from a button.
  void OpenScreen(const std::function<void()>& show, bool hourglass);
  std::function<void()> Opener(std::function<void()> show, bool hourglass);
  // The weekly schedule's way: the clock goes on ticking while the screen
  // is open, and the window is activated again after it.
  void OpenKeepingClock(const std::function<void()>& show);

  void FillDepartments();
  void SelectCurrentDepartment();
  void Combo1_Click();
  void List1_Click();
  void Text1_Change();
  void Command20_Click(int index);
  void ShowList(const std::vector<std::string>& names);
  void TellProblems(const std::vector<FileProblem>& problems);
  // Names the employees the month roster had no room for.
  void TellNotAdded(const period::RosterCompletion& completion);
  // An exclamation told once a run for a department's month; nothing when empty.
  void TellOnce(const std::string& text);
  void SetClockButtonsEnabled(bool enabled);
  void UpdateClockLabels();

  // The exit: counters and departments, the window position, the backup.
  void saigo();
  // False when the backup was asked for and not put in place.
  bool AskAndRefreshAutoBackup();

  // Backup, recovery and the exchange with a child machine.
  void Command5_Click();
  void Command7_Click();
  void Command8_Click();
  // Shows `dialog` modally as a step of this window's own work.
  void ShowStep(QDialog& dialog);
  // The password asked again in frmLogin, opened by its form name; true
  // when it confirmed the password (its OK 1 closes it as accepted).
  bool ReEnterPassword();
  // The export once the folder is chosen; the import once the place is chosen.
  void ExportTo(const std::filesystem::path& target);
  void ImportFrom(const std::filesystem::path& place);

  core::DataModel& m_;
  MainWindowState w_;
  bool departmentsDamaged_ = false;
  // Damaged files already named this run, as "department/file".
  std::set<std::string> toldDamaged_;
  // Employees the month roster had no room for, told this run.
  std::set<std::string> toldNotAdded_;
  // Set by the opening until the first activation: the department is loaded
  // and its month file written, so switching again would only repeat both.
  bool justLoaded_ = false;
  std::optional<ReadAhead> readAhead_;  // until the first department switch
  bool quitOnClose_ = false;
  bool closing_ = false;
  // A recovery has put the backup's files in the data folder: the program
  // ends without writing this run's memory over them.
  bool recovered_ = false;
  std::vector<platform::FolderHold> holds_;
  bool populating_ = false;

  QComboBox* Combo1 = nullptr;
  QListWidget* List1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label5 = nullptr;
  std::array<QPushButton*, 4> Command20{};
  QTimer* Timer1 = nullptr;
  std::map<QString, ButtonInfo> buttons_;
};

}  // namespace mainwin
