#pragma once
// 検索結果: the persons the search found; a click on one shows that person.
#include <QDialog>
#include <string>
#include <vector>

#include "core/DataModel.h"

class QListWidget;

namespace staff {

class frmkekka : public QDialog {
  Q_OBJECT

 public:
  // `rows` are the result rows for m.SearchHitIds, in the same order.
  frmkekka(core::DataModel& model, const std::vector<std::string>& rows, QWidget* parent = nullptr);

 private:
  core::DataModel& m_;
  QListWidget* List1;
};

}  // namespace staff
