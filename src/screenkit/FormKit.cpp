/*
 * Creates and styles the controls of fixed-size screens and carries text between them and the
 * model. The Make functions give each control a parent, which owns it, and set its object name and
 * position. Text going to a control is converted with Shown and text coming back with Typed, so
 * boxes are checked on the model's form of the text. Further functions wire boxes that correct
 * their own content and report damaged files, the bank database among them.
 */
#include "screenkit/FormKit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "core/FileTexts.h"
#include "core/Helpers.h"
#include "core/ListRules.h"
#include "platform/BankDatabase.h"
#include "platform/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PrintJob.h"
#include "platform/Display.h"

namespace platform {

QFont ScreenFont(Face face, double points, bool bold) {
  QFont f(MapFont(QString::fromUtf8(face == Face::Gothic ? "ＭＳ ゴシック" : "ＭＳ Ｐゴシック"),
                      FontUse::Screen));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont FormFont(double points) {
  return ScreenFont(Face::PGothic, points);
}

void UseScreenFont() {
  QApplication::setFont(FormFont(9));
}

void SetupFixedDialog(QDialog* d, const char* formName, const QString& caption, int w, int h,
                      bool closeBox) {
  d->setObjectName(formName);
  d->setWindowTitle(platform::ForDisplay(caption));
  d->setFont(FormFont());
  // CustomizeWindowHint switches off the default title bar buttons, so just the hints listed here
  // apply. Changing the flags hides a window that is already visible, so this setup belongs before
  // the dialog is shown.
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) f |= Qt::WindowCloseButtonHint;
  d->setWindowFlags(f);
  d->setFixedSize(w, h);
}

namespace {
// Returns the pointer with its own type, so a control can be created, placed and returned in one
// expression. An empty tip sets no tooltip.
template <typename W>
W* Place(W* w, const QString& name, int x, int y, int wd, int h, const QString& tip) {
  w->setObjectName(name);
  w->setGeometry(x, y, wd, h);
  if (!tip.isEmpty()) w->setToolTip(platform::ForDisplay(tip));
  return w;
}
}  // namespace

// Push buttons in a dialog are auto-default in Qt, so Enter in a box would click one. Only buttons
// that exist at the time of the call are found: call this after the last one is made.
void NoEnterButton(QDialog* d) {
  for (QPushButton* b : d->findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
}

QString ButtonColourStyle(const QString& colour) {
  return QStringLiteral(
             "QPushButton { background-color: %1; border: 1px solid #404040; }"
             "QPushButton:disabled { color: #808080; }")
      .arg(colour);
}

QPushButton* MakeButton(QWidget* p, const QString& name, const QString& caption, int x, int y,
                        int w, int h, const QString& tip) {
  return Place(new QPushButton(platform::ForDisplay(caption), p), name, x, y, w, h, tip);
}

void VerticalCaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The style draws the button without its text, which is painted separately below, turned.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.translate(rect().center());
  painter.rotate(-90);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // The origin is now the button's centre and the axes are turned, so width and height change
  // places: a button 20 wide and 40 high gives the rectangle (-20, -10, 40, 20), which covers it
  // exactly once turned.
  const QRect turned(-height() / 2, -width() / 2, height(), width());
  painter.drawText(turned, Qt::AlignCenter, caption);
}

// index must be 0 to 3, as it selects from both tables unchecked. Only 2 and 3 get the turned
// caption.
QPushButton* MakeMoveButton(QWidget* p, int index, int x, int y, int w, int h) {
  static const char* const captions[4] = {"∧", "∨", "≫", "≪"};
  static const char* const tips[4] = {"ひとつ上へ", "ひとつ下へ", "一番上へ", "一番下へ"};
  const QString caption = QString::fromUtf8(captions[index]);
  QPushButton* b = index >= 2 ? new VerticalCaptionButton(caption, p) : new QPushButton(caption, p);
  return Place(b, QString("Command4_%1").arg(index), x, y, w, h, QString::fromUtf8(tips[index]));
}

QLabel* MakeLabel(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                  int h) {
  auto* l = Place(new QLabel(platform::ForDisplay(caption), p), name, x, y, w, h, {});
  l->setWordWrap(true);
  return l;
}

QLabel* MakeAutoSizeLabel(QWidget* p, const QString& name, const QString& caption, int x,
                          int y) {
  auto* l = new QLabel(platform::ForDisplay(caption), p);
  l->setObjectName(name);
  l->move(x, y);
  // Measures with the font the label has now, usually inherited from its parent; a font set later
  // does not resize it.
  l->adjustSize();
  return l;
}

QLineEdit* MakeEdit(QWidget* p, const QString& name, int x, int y, int w, int h,
                    const QString& tip) {
  return Place(new QLineEdit(p), name, x, y, w, h, tip);
}

QComboBox* MakeCombo(QWidget* p, const QString& name, int x, int y, int w, int h, bool editable,
                     const QString& tip) {
  auto* c = Place(new QComboBox(p), name, x, y, w, h, tip);
  c->setEditable(editable);
  // Without NoInsert, Enter in the box would add the typed text to the list by itself.
  if (editable) c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

QRadioButton* MakeOption(QWidget* p, const QString& name, const QString& caption, int x, int y,
                         int w, int h) {
  auto* o = Place(new QRadioButton(platform::ForDisplay(caption), p), name, x, y, w, h, {});
  // As wide as its caption, so that a click anywhere on it hits it.
  o->resize(std::min(w, o->sizeHint().width()), h);
  return o;
}

QCheckBox* MakeCheck(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                     int h) {
  auto* c = Place(new QCheckBox(platform::ForDisplay(caption), p), name, x, y, w, h, {});
  // w is an upper limit: with w 200 a size hint of 90 gives 90, and a hint of 250 gives 200.
  c->resize(std::min(w, c->sizeHint().width()), h);
  return c;
}

QGroupBox* MakeFrame(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                     int h) {
  return Place(new QGroupBox(platform::ForDisplay(caption), p), name, x, y, w, h, {});
}

QListWidget* MakeList(QWidget* p, const QString& name, int x, int y, int w, int h) {
  return Place(new QListWidget(p), name, x, y, w, h, {});
}

QString Shown(std::string_view utf8) {
  return platform::ForDisplay(utf8);
}
std::string Typed(const QString& text) {
  return platform::FromDisplay(text);
}

void Tell(const char* text) {
  platform::MsgBox(QString::fromUtf8(text));
}

// The check runs on each text change, pasted or set by code as well as typed. Setting the kept
// text starts a second run, which finds nothing to refuse and so ends the recursion.
void RefuseUnstorable(QLineEdit* box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& t) {
    bool refused = false;
    const std::string kept = platform::WithoutUnstorable(Typed(t), refused);
    if (!refused) return;
    platform::MsgBox(Shown(core::kUnstorableCharacter));
    box->setText(Shown(kept));  // runs the box's handlers again with the kept text
  });
}

void TellDamaged(const std::string& file, core::FileResult r) {
  platform::MsgBox(Shown(core::DamagedFileText(file, r)));
}

void TellRefusedBankDatabase() {
  BankDatabase& db = DEMain();
  if (db.TakeRefusalToTell()) TellDamaged(db.FileName(), core::FileResult::Damaged);
}

bool StopsOnRefusedBankDatabase() {
  BankDatabase& db = DEMain();
  if (!db.Refused()) return false;
  // Uses up the pending notice, so that TellRefusedBankDatabase does not name the file a second
  // time. Its result is ignored because the message is shown here in either case.
  db.TakeRefusalToTell();
  TellDamaged(db.FileName(), core::FileResult::Damaged);
  return true;
}

// The button follows the box only from the first text change on; its starting state is left to the
// caller. insert is captured as a plain pointer and must stay alive as long as the box can send
// signals.
void WireNameBox(QLineEdit* box, QPushButton* insert, const std::function<void()>& onInsert) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box, insert](const QString& t) {
    const std::string s = core::StripCommas(Typed(t));
    if (s != Typed(t)) {
      box->setText(Shown(s));  // runs this handler again with the kept text
      return;
    }
    insert->setEnabled(!t.isEmpty());
  });
  QObject::connect(box, &QLineEdit::returnPressed, box, [insert, onInsert] {
    // Enter obeys the button's state, so it does nothing wherever a click would do nothing.
    if (insert->isEnabled()) onInsert();
  });
}

int PlaceMenuBar(QMenuBar* bar, int width) {
  // At least 22 pixels: a hint of 19 gives 22, one of 27 stays 27.
  const int height = std::max(22, bar->sizeHint().height());
  bar->setGeometry(0, 0, width, height);
  return height;
}

}  // namespace platform
