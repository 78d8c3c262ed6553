/*
 * Lets the user choose a folder or disk and keeps the choice in the model's SelectedDrive. The
 * constructor lists the places and starts on the data drive; Drive1_Change then tests each place
 * the user picks before storing it, and goes back to the last accepted entry when the pick fails.
 * The derived dialog acts on the choice in Command1_Click and can ask PlaceAllowed whether it may
 * be used.
 */
#include "main/DriveDialog.h"

#include <unistd.h>

#include "main/Exchange.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/Volumes.h"
#include "screenkit/FormKit.h"

namespace mainwin {

using platform::Q;
namespace {

// Must stay the role under which insertItem stores its user data, or findData and itemData would
// miss the paths.
constexpr int kPathRole = Qt::UserRole;

// A place that can be listed and entered.
bool Readable(const std::string& path) {
  // Listing a folder takes read permission and entering it takes search permission; write
  // permission is not asked here.
  return platform::FolderExists(path) && ::access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

DriveDialog::DriveDialog(core::DataModel& m, const Look& look, QWidget* parent)
    : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, look.formName, QString::fromUtf8(look.caption), 420, 150);
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, look.back);
  setPalette(pal);

  platform::MakeLabel(this, "Label1", QString::fromUtf8(look.label), 16, 14, 388, 22);
  Drive1 = platform::MakeCombo(this, "Drive1", 16, 44, 388, 26);
  // The home folder (the folder that stands for the program's own drive)
  // comes first and is chosen on opening.
  AddPlace(QString::fromStdString(m_.DataDrive), 0);
  for (const std::string& v : platform::Volumes())
    AddPlace(QString::fromStdString(v), Drive1->count());
  // Drive1_Change knows this entry by its last position, so nothing may be added after it.
  Drive1->addItem(Q("（フォルダを指定）"));
  Drive1->setCurrentIndex(0);
  m_.SelectedDrive = m_.DataDrive;
  // Unlike currentIndexChanged, this signal comes only from the user, so the setCurrentIndex calls
  // inside Drive1_Change do not start it again.
  connect(Drive1, &QComboBox::activated, this, [this](int i) { Drive1_Change(i); });

  QPushButton* Command1 = platform::MakeButton(this, "Command1", "OK", 190, 104, 100, 30);
  QPushButton* Command2 = platform::MakeButton(this, "Command2", "キャンセル", 304, 104, 100, 30);
  QFont bold = platform::FormFont();
  bold.setBold(true);
  for (QPushButton* b : {Command1, Command2}) {
    b->setFont(bold);
    b->setStyleSheet(
        "QPushButton { background-color: rgb(192, 192, 0); border: 1px solid #404040; }");
  }
  platform::NoEnterButton(this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Esc and the close box cancel as the button does.
  connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
}

bool DriveDialog::PlaceAllowed(const char* samePlaceMessage) {
  // The empty place goes first because the checks after it build paths from SelectedDrive.
  if (m_.SelectedDrive.empty()) {
    platform::MsgBox(Q("フォルダが選択されていません"));
    return false;
  }
  if (IsSamePlace(m_, m_.SelectedDrive)) {
    platform::MsgBox(Q(samePlaceMessage));
    return false;
  }
  // Two departments that would be one folder there: nothing is copied.
  if (const std::optional<CaseTwins> twins = DataFolderTwinsOn(m_, m_.SelectedDrive)) {
    platform::MsgBox(Q(CaseTwinsText(*twins)));
    return false;
  }
  return true;
}

void DriveDialog::AddPlace(const QString& path, int at) {
  Drive1->insertItem(at, path, path);
}

void DriveDialog::Drive1_Change(int index) {
  const bool picker = index == Drive1->count() - 1;
  if (picker) {
    const std::optional<QString> picked =
        platform::dialogs().PickFolder(Q("フォルダを指定してください"),
                                       QString::fromStdString(m_.SelectedDrive));
    if (!picked || picked->isEmpty()) {
      // Cancelling changes only what the combo box shows; SelectedDrive still holds the place that
      // belongs to shownIndex_.
      Drive1->setCurrentIndex(shownIndex_);
      return;
    }
    index = Drive1->findData(*picked, kPathRole);
    if (index < 0) {
      // A new folder takes the picker's position and pushes the picker down: with three entries it
      // goes in at 2 and the picker moves to 3. Accepted entries lie before that point, so
      // shownIndex_ stays right.
      index = Drive1->count() - 1;
      AddPlace(*picked, index);
    }
  }
  const std::string path = Drive1->itemData(index, kPathRole).toString().toStdString();
  if (!Readable(path)) {
    platform::MsgBox(Q("デバイスが準備されていません"));
    Drive1->setCurrentIndex(shownIndex_);
    return;
  }
  // After a pick through the folder dialog the combo box does not yet show the chosen folder, so
  // the entry is selected here.
  Drive1->setCurrentIndex(index);
  shownIndex_ = index;
  m_.SelectedDrive = path;
}

}  // namespace mainwin
