#pragma once
// The small progress window "シフト表作成" that AppendMissingStaff moves while
// it completes a month roster. It is display only: a screen passes it as the
// progress of a load or save. A modeless window cannot be shown over a modal
// one, so on the modal screens it stays hidden and the work goes on without it.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "platform/Progress.h"

namespace platform {

class frmPG : public QWidget, public ProgressSink {
  Q_OBJECT
 public:
  explicit frmPG(QWidget* parent = nullptr);

  void Begin() override;
  void Step(float percent) override;
  void End() override;

  QLabel* Label1;
  QProgressBar* ProgressBar1;

 private:
  bool inUse_ = false;  // the window could be shown for this scan
};

}  // namespace platform
