#pragma once
// Start-up, login, main window and time clock: the shared variables these
// hand to the other screens and the flags that pass between them.
#include <cstdint>
#include <string>

namespace core {

struct MainState {
  // Today as the start-up (or the main window's month roll-over) set it.
  int32_t TodayYear = 0;
  int32_t TodayMonth = 0;
  int32_t TodayDay = 0;

  // The password record of passw.dat: a salted hash, or the plain password
  // of an old file until it is written again.
  std::string LoginPassword;
  // 1 when passw.dat could not be read: the next login stores the password.
  int16_t NoPasswordFile = 0;
  // 1 after a login dialog was cancelled: only the time clock and a few
  // harmless functions stay usable.
  int16_t LimitedUser = 0;
  // The value of login.dat; 1 in the run that had to create it.
  int16_t FirstStartFlag = 0;
  // 1 when ttid.dat was present at the start but could not be read whole:
  // the exit then leaves it alone instead of writing counters of 0 over it,
  // which would hand out the IDs of existing employees again.
  int16_t IdFileDamaged = 0;
  // 1 when abc.dat could be read only up to a damaged tail: the exit names
  // it and leaves it as it is.
  int16_t InstallFileDamaged = 0;

  // Flags passed between screens.
  int16_t SkipReloadOnActivate = 0;  // the roster keeps what it loaded
  int16_t FirstRunSetup = 0;         // the department master saves without asking
  int16_t TimecardMode = 0;          // a timecard window of the main window is open
  int16_t RosterTimecardOpen = 0;    // the roster opened the alternate timecard
  int32_t SelectedStaff = 0;         // Staff index of the person last chosen

  // The clock's confirmation question (its answer is ConfirmDlgCancelled).
  std::string ClockName;
  std::string ClockAction;

  // The exchange-folder dialog and its callers.
  std::string SelectedDrive;      // the picked folder, a full path
  std::string ExchangeSubFolder;  // the new sub-folder typed for an export
  int16_t DialogOk = 0;           // 1 = closed with OK and a folder
  int16_t ExchangeReading = 0;    // -1 while the dialog serves the import
  // 1 = a department choice (bSentaku) or print-method choice was cancelled.
  int16_t PrintDlgCancelled = 0;
  // The roster's print-method choice: 0 roster only, 1 per-hour table only,
  // 2 both; the half of the period a half-period roster print shows (0 the
  // first, 1 the second; kept from one print to the next); 1 while the
  // roster is coming back from the print-method dialog, so that it reloads
  // nothing.
  int16_t PrintChoice = 0;
  int16_t PrintSecondHalf = 0;
  int16_t BackFromPrintDialog = 0;
};

}  // namespace core
