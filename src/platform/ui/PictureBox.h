#pragma once
// A picture box: an area drawn on with the printer object's verbs and scale.
// It keeps what was drawn as operations, repaints them on every paint, and
// tests read them.
#include <QWidget>
#include <vector>

#include "platform/ui/PrintJob.h"

namespace platform {

class PictureBox : public QWidget, public DrawingRecorder {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Cls: clears the drawing; the current position returns to (0, 0).
  void Cls();
  const std::vector<PrintOp>& Ops() const { return ops_; }

 protected:
  QSizeF AreaTwips() const override;
  std::vector<PrintOp>& Recording() override;
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<PrintOp> ops_;
};

}  // namespace platform
