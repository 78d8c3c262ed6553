#pragma once
// The master-setting screens: the hand-over of the rename dialogs and the
// holiday calendar's shared position.
#include <cstdint>
#include <string>

namespace core {

struct SettingsScreenState {
  // Rename dialogs: the opener sets EditIndex (the entry's position in its
  // list) and reads EnteredName after the dialog closed. RenameMode 0: the
  // department dialog takes its preset from the department list.
  int32_t EditIndex = 0;
  std::string EnteredName;
  int32_t RenameMode = 0;

  // Holiday calendar: the day being placed while the grid is built, and the
  // month the calendar showed when it opened.
  int32_t CurDay = 0;
  int32_t ViewYear = 0;
  int32_t ViewMonth = 0;
};

}  // namespace core
