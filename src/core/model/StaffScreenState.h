#pragma once
// The hand-over between the employee register's screens and their openers
// (the employee list screen and the shift roster), and the results of the
// search and column-choice dialogs.
#include <array>
#include <cstdint>
#include <vector>

namespace core {

struct StaffScreenState {
  // The roster's "open for a new person" value of CurRow.
  static constexpr int32_t OpenAsNewId = 999999;

  // Position in Staff of the person the employee screen shows.
  int32_t StaffEditIndex = 0;
  // 1: the employee screen opens for a new person; 0: on StaffEditIndex.
  int32_t StaffIsNew = 0;
  // 1: Staff holds edits that are not written to meibo.dat yet.
  int32_t StaffDirty = 0;
  // 1 while a screen fills its own controls from the data: the change
  // handlers then leave the data and the changed flags alone.
  int16_t Populating = 0;
  // 1 while the roster opens the employee screen; CurRow then names the
  // person by StaffId (or OpenAsNewId).
  int16_t OpenedFromRoster = 0;
  int32_t CurRow = 0;

  // The search: for each row of the result list, the position in Staff of
  // the person in it; and the position of the row clicked (-1: none).
  std::vector<int32_t> SearchHitIds;
  int32_t SearchHit = -1;

  // The name-list print: element i is 1 when column i is printed.
  std::array<int16_t, 13> ListPrintColumns{};
  // 1 when the column-choice dialog was cancelled.
  int16_t ConfirmDlgCancelled = 1;
};

}  // namespace core
