#include "main/frmKakunin.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "main/FitLabel.h"
#include "platform/Display.h"
#include "screenkit/FormKit.h"

namespace mainwin {
namespace {

QFont GothicBold(double points) {
  return platform::ScreenFont(platform::Face::PGothic, points, true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect r, double points,
                  bool border, Qt::Alignment align) {
  auto* l = border ? new FitLabel(text, parent) : new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setFont(GothicBold(points));
  l->setAlignment(align | Qt::AlignVCenter);
  if (border) l->setFrameStyle(QFrame::Box | QFrame::Plain);
  return l;
}

}  // namespace

frmKakunin::frmKakunin(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  setObjectName("frmKakunin");
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(388, 225);
  move(106, 218);

  // Every opening starts declined: only this opening's answer counts.
  m_.ConfirmDlgCancelled = 1;

  auto* Picture1 = new QWidget(this);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(0, 0, 389, 227);
  Picture1->setAutoFillBackground(true);
  QPalette pal = Picture1->palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
  Picture1->setPalette(pal);

  Label2 = MakeLabel(Picture1, "Label2", platform::ForDisplay(m_.ClockName), {18, 16, 267, 49}, 36,
                     true, Qt::AlignRight);
  // A name too long for the box keeps its start in view, where a person
  // recognises it; the end is cut off instead.
  if (Label2->fontMetrics().horizontalAdvance(Label2->text()) > Label2->contentsRect().width())
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  MakeLabel(Picture1, "Label3", QStringLiteral("さんの"), {298, 32, 87, 45}, 15.75, false,
            Qt::AlignLeft);
  Label6 = MakeLabel(Picture1, "Label6", platform::ForDisplay(m_.ClockAction), {32, 80, 133, 71},
                     36, true, Qt::AlignLeft);
  MakeLabel(Picture1, "Label7", QStringLiteral("でよろしいですか？"), {176, 106, 195, 41}, 15.75,
            false, Qt::AlignLeft);

  auto* Command23 = new QPushButton(QStringLiteral("はい"), Picture1);
  Command23->setObjectName("Command23");
  Command23->setGeometry(170, 176, 65, 33);
  Command23->setFont(GothicBold(9));
  Command23->setStyleSheet("background-color: #FF0000; border: 1px solid #404040;");
  auto* Command24 = new QPushButton(QStringLiteral("いいえ"), Picture1);
  Command24->setObjectName("Command24");
  Command24->setGeometry(298, 176, 65, 33);
  Command24->setFont(GothicBold(9));
  Command24->setStyleSheet("background-color: #FFFF00; border: 1px solid #404040;");

  connect(Command23, &QPushButton::clicked, this, [this] {
    m_.ConfirmDlgCancelled = 0;
    done(QDialog::Accepted);
  });
  // いいえ, Esc and the close box leave the answer declined.
  connect(Command24, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // No button answers Enter: the stamp is confirmed only by a click on はい.
  platform::NoEnterButton(this);
}

}  // namespace mainwin
