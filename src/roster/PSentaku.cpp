/*
 * Two modal dialogs that hand their results over in the data model. PSentaku stores its two
 * options whenever a box changes, and a print button stores the choice and clears the cancelled
 * flag. When half-month printing is on, that button first opens frmZenhanKouhan, which stores the
 * half to print and cannot be left without an answer.
 */
#include "roster/PSentaku.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "screenkit/FormKit.h"
#include "platform/ui/Modal.h"

namespace roster {
namespace {

int Px(int twips) {
  // One pixel is 15 twips, as at 96 dpi: 5010 twips give 334 pixels. Remainders are dropped.
  return twips / 15;
}

QString Rgb(int r, int g, int b) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(r).arg(g).arg(b);
}

// Position and size are in twips and converted here, so callers must not pass them through Px
// first.
QPushButton* ColouredButton(QWidget* p, const QString& name, const char* caption, int x, int y,
                            int w, int h, const QString& colour /* empty: the usual */, double points,
                            const char* tip = "") {
  QPushButton* b = platform::MakeButton(p, name, QString::fromUtf8(caption), Px(x), Px(y), Px(w),
                                        Px(h), QString::fromUtf8(tip));
  b->setFont(platform::FormFont(points));
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  if (!colour.isEmpty()) b->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

PSentaku::PSentaku(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "PSentaku", QStringLiteral("印刷方法の選択"), Px(5010),
                             Px(3900));
  // A tool window: no entry in the task bar.
  setWindowFlags(windowFlags() | Qt::Tool);
  move(Px(2910), Px(2295));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 192));
  setPalette(pal);

  const QString orange = Rgb(255, 192, 128);
  // The position in this list is the index that Command1_Click stores as PrintChoice: 0 roster, 1
  // per-hour table, 2 both.
  const char* captions[] = {"シフト表だけ", "時間帯集計表だけ", "両方"};
  // The gap after the first button holds the two check boxes and the note, which belong to that
  // button.
  const int ys[] = {240, 1995, 2610};
  for (int i = 0; i < 3; ++i) {
    Command1[static_cast<size_t>(i)] = ColouredButton(this, QStringLiteral("Command1_%1").arg(i),
                                                      captions[i], 720, ys[i], 2175, 465, orange, 9);
    connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { Command1_Click(i); });
  }
  Check1 = platform::MakeCheck(this, "Check1", QStringLiteral("シフト表には時間で記入する"),
                               Px(1080), Px(840), Px(3855), Px(255));
  Check2 = platform::MakeCheck(this, "Check2", QStringLiteral("シフト表を半月単位で印刷する"),
                               Px(1080), Px(1260), Px(3855), Px(255));
  QLabel* note = platform::MakeLabel(
      this, "Label1", QStringLiteral("(これらが反映されるのは「シフト表だけ」に限ります)"),
      Px(810), Px(1620), Px(4155), Px(195));
  // One line, as tall and as wide as its text needs (wrapped, the note's
  // second line fell below the label), moved left where the window's right
  // edge would cut it.
  note->setWordWrap(false);
  note->resize(note->size().expandedTo(note->sizeHint()));
  // The outer max keeps the start of the text visible should the note be wider than the window.
  note->move(std::max(0, std::min(note->x(), width() - note->width())), note->y());
  QPushButton* cancel = ColouredButton(this, "Command2", "キャンセル", 3270, 3180, 1425, 435,
                                       Rgb(255, 255, 0), 9);
  platform::NoEnterButton(this);
  // A change of state, by a click or by the form itself, is the box's click.
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // Runs after the connections, so that setting the boxes from the model also runs their click
  // handlers.
  Form_Load();
}

void PSentaku::Form_Load() {
  // If this ticks the box, Check1_Click ticks and locks Check2 and thereby sets PrintHalfMonth,
  // which the next line then reads. A box that stays unticked sends no signal, and the model
  // already agrees with it.
  Check1->setChecked(m_.PrintTimesInRoster);
  Check2->setChecked(m_.PrintHalfMonth);
  // Cancelled until a print button says otherwise.
  m_.PrintDlgCancelled = 1;
}

void PSentaku::Check1_Click() {
  m_.PrintTimesInRoster = Check1->isChecked();
  // A times print is always a half-period print.
  if (m_.PrintTimesInRoster) {
    // The toggled signal of this change runs Check2_Click, which stores PrintHalfMonth; nothing
    // needs to be written here. Unticking Check1 later only unlocks Check2 and leaves it ticked.
    Check2->setChecked(true);
    Check2->setEnabled(false);
  } else {
    Check2->setEnabled(true);
  }
}

void PSentaku::Check2_Click() {
  m_.PrintHalfMonth = Check2->isChecked();
}

void PSentaku::Command1_Click(int index) {
  // The half is asked for before this dialog accepts, so PrintSecondHalf is stored by the time the
  // caller goes on. The inner dialog has no way to cancel, so its result is not looked at.
  if (m_.PrintHalfMonth) {
    frmZenhanKouhan half(m_, this);
    platform::ShowModal(half);
  }
  m_.PrintDlgCancelled = 0;
  m_.PrintChoice = static_cast<int16_t>(index);
  accept();
}

void PSentaku::reject() {
  // Only the print is cancelled: options changed in the dialog are already in the model and stay
  // there.
  m_.PrintDlgCancelled = 1;
  QDialog::reject();
}

frmZenhanKouhan::frmZenhanKouhan(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "frmZenhanKouhan", QStringLiteral("印刷範囲の選択"), Px(5010),
                             Px(2040), false);
  // Centred on the part of the primary screen that task bars and panels leave free.
  if (const QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  QPushButton* first = ColouredButton(this, "Command1", "前半", 390, 690, 1845, 705,
                                      QString(), 14.25,
                                      "1～15日までを印刷します");
  QPushButton* second = ColouredButton(this, "Command2", "後半", 2730, 690, 1845, 705,
                                       QString(), 14.25,
                                       "16日から月末までを印刷します");
  platform::NoEnterButton(this);
  connect(first, &QPushButton::clicked, this, [this] { Choose(0); });
  connect(second, &QPushButton::clicked, this, [this] { Choose(1); });
}

void frmZenhanKouhan::Choose(int16_t secondHalf) {
  m_.PrintSecondHalf = secondHalf;
  // From here on closeEvent lets the window close.
  chosen_ = true;
  accept();
}

// QDialog turns Esc into reject(), so the empty body keeps the dialog open.
void frmZenhanKouhan::reject() {}

void frmZenhanKouhan::closeEvent(QCloseEvent* e) {
  // A close request from the window system, such as Alt+F4, is refused until a half is chosen.
  if (!chosen_) e->ignore();
}

}  // namespace roster
