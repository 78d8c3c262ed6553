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
  const PrintOps& Ops() const { return page_.ops; }

 protected:
  QSizeF AreaTwips() const override;
  PrintPage& Recording() override;
  void paintEvent(QPaintEvent*) override;

 private:
  PrintPage page_;
};

}  // namespace platform
