/*
 * Lists the rows a search found and, when one is clicked or activated, puts the SearchHitIds entry
 * at that row into SearchHit and accepts, so the caller reads the choice from the model.
 */
#include "staff/frmkekka.h"

#include <QListWidget>

#include "screenkit/FormKit.h"
#include "staff/StaffUi.h"

namespace staff {

frmkekka::frmkekka(core::DataModel& model, const std::vector<std::string>& rows, QWidget* parent)
    : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmkekka", QStringLiteral("検索結果"), 320, 260);
  setFont(PGothic(9));
  platform::MakeLabel(this, "Label1", "表示したい人の名前をクリックしてください。", 10, 8, 300, 20);
  List1 = platform::MakeList(this, "List1", 10, 32, 300, 218);
  for (const std::string& row : rows) List1->addItem(platform::Shown(row));
  const auto choose = [this](QListWidgetItem* item) {
    const int r = List1->row(item);
    // Row r stands for SearchHitIds[r]; a row with no partner there is ignored and the dialog
    // stays open.
    if (r < 0 || r >= static_cast<int>(m_.SearchHitIds.size())) return;
    m_.SearchHit = m_.SearchHitIds[r];
    accept();
  };
  connect(List1, &QListWidget::itemClicked, this, choose);
  // From the keyboard: the arrow keys move to a row, Enter chooses it as a click.
  connect(List1, &QListWidget::itemActivated, this, choose);
  platform::NoEnterButton(this);
}

}  // namespace staff
