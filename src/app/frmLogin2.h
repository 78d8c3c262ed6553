#pragma once
// The login dialog of a child machine: frmLogin with its own note; the
// password is that of the exchange disk.
#include "app/frmLogin.h"

namespace core {

class frmLogin2 : public frmLogin {
  Q_OBJECT
 public:
  explicit frmLogin2(DataModel& m, QWidget* parent = nullptr);
};

}  // namespace core
