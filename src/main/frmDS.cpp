/*
 * Asks for the exchange folder, in one of two layouts: writing offers a field for a new subfolder,
 * reading offers the slip-data tick box instead. The folder travels from the picker into Label1,
 * and OK checks it and the subfolder name before passing both on through the shared model. The
 * caller sets ExchangeReading before the dialog is shown and DialogOk to 0 before it opens, since
 * not every way of closing resets that flag.
 */
#include "main/frmDS.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Paths.h"
#include "core/files/GlobalFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "screenkit/FormKit.h"

namespace mainwin {
namespace {

QFont Gothic(double points, bool bold) {
  return platform::ScreenFont(platform::Face::PGothic, points, bold);
}

using platform::Q;

// The folder picker: returns the initial folder when the user cancels.
QString BrowseFolder(const QString& title, const QString& initial) {
  const std::optional<QString> picked = platform::dialogs().PickFolder(title, initial);
  return picked ? *picked : initial;
}

}  // namespace

frmDS::frmDS(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  setObjectName("frmDS");
  setWindowTitle(Q("ドライブ選択"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFixedSize(460, 184);
  setFont(Gothic(9, false));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 192, 255));
  setPalette(pal);

  auto* Command3 = new QPushButton(Q("フォルダ選択"), this);
  Command3->setObjectName("Command3");
  Command3->setGeometry(10, 10, 130, 32);
  Command3->setFont(Gothic(12, true));

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 52, 226, 22);
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A label paints no background of its own by default, so without this the pink of the dialog
  // would show through.
  Label1->setAutoFillBackground(true);
  QPalette white = Label1->palette();
  white.setColor(QPalette::Window, palette().color(QPalette::Base));
  Label1->setPalette(white);

  Label3 = new QLabel(Q("\\"), this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(240, 52, 12, 22);
  Label3->setFont(Gothic(9, true));

  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(254, 52, 196, 22);

  Label2 = new QLabel(Q("フォルダを新規作成する場合、ここに記述して下さい。"), this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(10, 82, 440, 18);
  Label4 =
      new QLabel(Q("左側のボックスに指定されたフォルダの中にこのフォルダが作成されます。"), this);
  Label4->setObjectName("Label4");
  Label4->setGeometry(10, 102, 440, 18);

  // Shares its place with Label2 at y 82; showEvent shows just one of the two.
  Check1 = new QCheckBox(Q("伝票処理のデータも受け取る"), this);
  Check1->setObjectName("Check1");
  Check1->setGeometry(10, 82, 260, 20);
  // clicked fires for the user's clicks but not for setChecked, so the preset in showEvent does
  // not write back. The tick reaches the model at once, not at OK.
  connect(Check1, &QCheckBox::clicked, this, [this](bool on) { m_.ReceiveSlipData = on ? 1 : 0; });

  const QString buttonStyle =
      "QPushButton { background-color: rgb(192, 192, 0); border: 1px solid #404040; }";
  auto* Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(244, 142, 96, 30);
  Command1->setFont(Gothic(9, true));
  Command1->setStyleSheet(buttonStyle);
  auto* Command2 = new QPushButton(Q("キャンセル"), this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(352, 142, 96, 30);
  Command2->setFont(Gothic(9, true));
  Command2->setStyleSheet(buttonStyle);

  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Cancel (and Esc): DialogOk 0. The close box leaves the caller's 0 as it is.
  connect(Command2, &QPushButton::clicked, this, [this] {
    m_.DialogOk = 0;
    done(QDialog::Rejected);
  });
  // Enter would open the folder picker, whose cancel replaces the folder picked.
  platform::NoEnterButton(this);
}

// The layout is chosen at showing rather than in the constructor, so it follows the value
// ExchangeReading has at that moment; -1 means reading.
void frmDS::showEvent(QShowEvent* e) {
  const bool reading = m_.ExchangeReading == -1;
  Text1->setVisible(!reading);
  Label2->setVisible(!reading);
  Label3->setVisible(!reading);
  Label4->setVisible(!reading);
  Check1->setVisible(reading);
  // The stored tick is shown only once a folder has been accepted; before that the box stays as it
  // is.
  if (!m_.LastExchangeFolder.empty()) Check1->setChecked(m_.ReceiveSlipData != 0);
  QDialog::showEvent(e);
}

void frmDS::Command3_Click() {
  // The picker opens on the folder accepted last time.
  Label1->setText(BrowseFolder(Q("フォルダを指定してください"), Q(m_.LastExchangeFolder)));
}

// Both refusals return with the dialog open and DialogOk untouched, so the input can be corrected.
// SelectedDrive is already overwritten by then, which makes DialogOk the value that tells whether
// the results count.
void frmDS::Command1_Click() {
  const std::string folder = platform::FromDisplay(Label1->text());
  m_.SelectedDrive = folder;
  if (folder.empty()) {
    platform::MsgBox(Q("フォルダが選択されていません"));
    return;
  }
  const std::string sub = platform::FromDisplay(Text1->text());
  // The new folder's name becomes part of a path.
  if (!sub.empty() && !core::IsSafeName(sub)) {
    platform::MsgBox(Q("フォルダ名に使用できない文字が含まれています。"));
    return;
  }
  // Folder and name stay separate here: "D:\data" with "tokyo" gives SelectedDrive "D:\data" and
  // ExchangeSubFolder "tokyo".
  m_.ExchangeSubFolder = sub;
  m_.DialogOk = 1;
  // Set before the save, which takes its values from the model. The main window loads the same
  // file when it starts, and the picker opens on this folder next time.
  m_.LastExchangeFolder = folder;
  core::SaveExchangeSettings(core::GlobalFile(m_, "fcset.dat"), m_);
  done(QDialog::Accepted);
}

}  // namespace mainwin
