#pragma once
#include <functional>
// Building blocks of the settings screens: controls placed at pixel
// positions with their designer names, in the screens' font.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <string>
#include <string_view>

#include "core/FileResult.h"
#include "platform/ui/Spinner.h"

namespace platform {

// The two faces of the screens: ＭＳ Ｐゴシック (proportional) and ＭＳ ゴシック
// (fixed pitch), mapped to the installed faces by MapFont.
enum class Face { PGothic, Gothic };
QFont ScreenFont(Face face, double points, bool bold = false);
// ＭＳ Ｐゴシック at `points`.
QFont FormFont(double points = 9);
// Makes FormFont(9) the application's font, so that a control without a font
// of its own looks the same under every locale (fontconfig's default face
// differs between C.UTF-8 and ja_JP.UTF-8). Called once, after QApplication.
void UseScreenFont();

// A fixed dialog without minimise and maximise boxes; `closeBox` false hides
// the close box as well.
void SetupFixedDialog(QDialog* d, const char* formName, const QString& caption, int w, int h,
                      bool closeBox = true);

// No button of the dialog is pressed by the Enter key: a box's Enter keeps its
// own meaning (or none) instead of saving or closing the screen.
void NoEnterButton(QDialog* d);

// The look of the old graphical buttons: face `colour` ("#00C0C0"), a thin
// dark border, grey text when disabled. With a border of its own a button
// is as wide as its caption needs, not the style's wider minimum.
QString ButtonColourStyle(const QString& colour);
QPushButton* MakeButton(QWidget* p, const QString& name, const QString& caption, int x, int y,
                        int w, int h, const QString& tip = {});
// A button whose caption is written in a vertical font: the glyph turns a
// quarter to the left, so "≫" points to the top and "≪" to the bottom.
class VerticalCaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Move button `index` of a list screen (Command4: ∧ one up, ∨ one down,
// ≫ to the top, ≪ to the bottom), its caption in a vertical font.
QPushButton* MakeMoveButton(QWidget* p, int index, int x, int y, int w, int h);
QLabel* MakeLabel(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                  int h);
// A label as wide and high as its caption on one line (an auto-sized label):
// a fixed box would wrap or cut it in another font.
QLabel* MakeAutoSizeLabel(QWidget* p, const QString& name, const QString& caption, int x, int y);
QLineEdit* MakeEdit(QWidget* p, const QString& name, int x, int y, int w, int h,
                    const QString& tip = {});
QComboBox* MakeCombo(QWidget* p, const QString& name, int x, int y, int w, int h,
                     bool editable = false, const QString& tip = {});
QRadioButton* MakeOption(QWidget* p, const QString& name, const QString& caption, int x, int y,
                         int w, int h);
QCheckBox* MakeCheck(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                     int h);
QGroupBox* MakeFrame(QWidget* p, const QString& name, const QString& caption, int x, int y, int w,
                     int h);
// Places a form's menu bar across the top at the height its captions need
// (a lower bar hides them behind its overflow arrow); returns that height.
int PlaceMenuBar(QMenuBar* bar, int width);

QListWidget* MakeList(QWidget* p, const QString& name, int x, int y, int w, int h);

// Texts between the model (UTF-8, U+005C) and the controls (¥ shown).
// The name box of a list screen: commas are dropped as they are typed, the
// insert button is enabled while the box holds text, and Enter inserts.
void WireNameBox(QLineEdit* box, QPushButton* insert, const std::function<void()>& onInsert);
QString Shown(std::string_view utf8);
// The short name screens use for Shown: every text of the model they show
// goes through the one ¥ display helper.
inline QString Q(std::string_view utf8) {
  return Shown(utf8);
}
std::string Typed(const QString& text);

// The shared message box with the program's title.
void Tell(const char* text);
inline void Tell(const std::string& text) {
  Tell(text.c_str());
}

// The one check of typed text on every screen: the characters the data files
// cannot hold are refused where they are typed, never dropped from a file.
// The box drops such characters at once and says so.
void RefuseUnstorable(QLineEdit* box);

// Names a data-folder file found damaged (`r` Damaged or TailDamaged): read
// as far as it could be, never written over.
void TellDamaged(const std::string& file, core::FileResult r);

// Names the bank database when its opening refused the file (not the
// program's, beyond its bounds, or damaged): the first screen or export to
// use it in a run tells, as of a damaged data file. Nothing is written into
// such a file; its lists stay empty.
void TellRefusedBankDatabase();
// For an export that cannot go on without the bank database: true when its
// opening refused the file, which is then named, whether or not an earlier
// screen named it, as the one reason the export stops.
bool StopsOnRefusedBankDatabase();


}  // namespace platform
