#pragma once
// The first-start guidance that a screen runs when it finds no department
// master: the department master (again while no department exists), the
// shift kinds, the time bands, and a closing word.
#include <QWidget>
#include <functional>

#include "core/DataModel.h"

namespace settings {

// The main window's own wording of the time-band step.
inline constexpr const char* kMainTimeBandMessage =
    "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。"
    "しない場合は割増し設定をせずに「OK」をクリックして下さい。";
inline constexpr const char* kTimeBandMessage =
    "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。";

struct FirstStartGuideOptions {
  // The main window: FirstRunSetup is 1 while the department master shows,
  // so that it saves without asking when it closes.
  bool firstRunSetup = false;
  const char* timeBandMessage = kTimeBandMessage;
  // Called with true before each screen opens and with false after it
  // closed (the main window stops its timer and marks a child window).
  std::function<void(bool)> aroundScreen;
  // Called before each message (the roster's MessageShowing, the busy cursor).
  std::function<void()> beforeMessage;
};

void RunFirstStartGuide(core::DataModel& m, QWidget* parent,
                        const FirstStartGuideOptions& options = {});

}  // namespace settings
