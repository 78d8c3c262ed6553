/*
 * Shows the department names in a modal list and hands back one choice. The outcome starts as
 * cancelled and only OK on a selected line changes that, so a caller reads the flag first and the
 * row after it.
 */
#include "main/bSentaku.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "screenkit/FormKit.h"

namespace mainwin {

bSentaku::bSentaku(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "bSentaku", QStringLiteral("子機用データ作成部署の選択"), 300,
                             260);
  setModal(true);
  QFont bold = platform::FormFont();
  bold.setBold(true);
  setFont(bold);

  m_.PrintDlgCancelled = 1;
  List1 = platform::MakeList(this, "List1", 12, 12, 276, 190);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Added in table order and not sorted, so row 2 is DeptNames[2] and the row can serve as the
  // index.
  for (const std::string& name : m_.DeptNames) List1->addItem(platform::ForDisplay(name));
  List1->setCurrentRow(-1);

  QPushButton* Command1 = platform::MakeButton(this, "Command1", "OK", 64, 214, 100, 32);
  QPushButton* Command2 = platform::MakeButton(this, "Command2", "cancel", 176, 214, 100, 32);
  platform::NoEnterButton(this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

void bSentaku::Command1_Click() {
  // A Qt list can have a current row with nothing selected, so the selection decides.
  const QList<QListWidgetItem*> picked = List1->selectedItems();
  if (picked.isEmpty()) {
    platform::MsgBox(QStringLiteral("部署が選択されていません"));
    return;
  }
  ChosenDept = List1->row(picked.front());
  m_.PrintDlgCancelled = 0;
  accept();
}

void bSentaku::reject() {
  m_.PrintDlgCancelled = 1;
  QDialog::reject();
}

}  // namespace mainwin
