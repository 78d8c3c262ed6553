/*
 * Builds fixed-size dialogs and their widgets from object names, captions and pixel rectangles.
 * The Make functions create a widget with its parent, so Qt deletes it along with that parent, and
 * pass it through Place for name, position and tip. Captions and tips go through
 * platform::ForDisplay on their way to the screen, and Typed takes text from the screen back
 * through FromDisplay.
 */
#include "settings/FormKit.h"

#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Display.h"

namespace settings {

QFont FormFont(double points) {
  QFont f("Noto Sans CJK JP");
  f.setPointSizeF(points);
  return f;
}

void SetupFixedDialog(QDialog* d, const char* formName, const QString& caption, int w, int h,
                      bool closeBox) {
  d->setObjectName(formName);
  d->setWindowTitle(platform::ForDisplay(caption));
  d->setFont(FormFont());
  // CustomizeWindowHint switches off the default title bar buttons, so the close button appears
  // only when asked for. setWindowFlags replaces all earlier flags, so a caller must add its own
  // afterwards.
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox) f |= Qt::WindowCloseButtonHint;
  d->setWindowFlags(f);
  d->setFixedSize(w, h);
}

namespace {
// Returns the pointer in its own type, so that the callers need no cast.
template <typename W>
W* Place(W* w, const QString& name, int x, int y, int wd, int h, const QString& tip) {
  w->setObjectName(name);
  w->setGeometry(x, y, wd, h);
  if (!tip.isEmpty()) w->setToolTip(platform::ForDisplay(tip));
  return w;
}
}  // namespace

QPushButton* MakeButton(QWidget* p, const QString& name, const QString& caption, int x, int y,
                        int w, int h, const QString& tip) {
  return Place(new QPushButton(platform::ForDisplay(caption), p), name, x, y, w, h, tip);
}

QLabel* MakeLabel(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                  int h) {
  auto* l = Place(new QLabel(platform::ForDisplay(caption), p), name, x, y, w, h, {});
  l->setWordWrap(true);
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
  // Otherwise Enter in an editable combo would add the typed text to its list.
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
  // Shrinks but never widens: with w = 100, a caption needing 70 gives 70, and one needing 130
  // stays at 100.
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

}  // namespace settings
