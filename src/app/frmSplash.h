#pragma once
// The splash window shown during the whole start-up: the product's name,
// its version and its notices. It has no behaviour of its own.
#include <QWidget>

namespace app {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  // Shows the window at once, without waiting.
  void ShowNow();
};

}  // namespace app
