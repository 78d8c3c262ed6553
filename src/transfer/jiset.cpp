#include "transfer/jiset.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "core/Helpers.h"
#include "core/Runtime.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"

namespace transfer {

int TransferYear(int curYear, int curMonth, int month) {
  return month >= 1 && month < curMonth ? curYear + 1 : curYear;
}

QString WeekdayText(int year, int month, int day) {
  const QDate d(year, month, day);
  if (month < 1 || month > 12 || !d.isValid()) return {};
  static const char* const kDays[] = {"月", "火", "水", "木", "金", "土", "日"};
  return QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
}

namespace {

// Month and day bars: the top end is the larger value, so the upper arrow
// adds one; a click in the track jumps by 100, which stops at the end of the
// range (the change handlers wrap it into the next or the previous month).
// They take the focus by click and by Tab, so the Up and Down keys step them.
QScrollBar* MakeBar(QWidget* p, const char* name, int max, int x) {
  QScrollBar* bar = platform::MakeSpinner(p, name, x, 8, 17, 84);
  bar->setRange(0, max);
  bar->setSingleStep(1);
  bar->setPageStep(100);
  bar->setValue(1);
  bar->setFocusPolicy(Qt::StrongFocus);
  return bar;
}

// The bars step past the ends of the year on their way to a wrap.
int WrappedMonth(int month) {
  return month > 12 ? 1 : month < 1 ? 12 : month;
}

int RoundedValue(const QString& text) {
  return core::ToLong(core::Val(platform::Typed(text)));
}

}  // namespace

jiset::jiset(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "jiset", QStringLiteral("振込み日の設定"), 250, 140);
  // An input method types the digits full-width: narrowed as typed.
  txm = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "txm", 20, 38, 40, 24));
  txm->setAlignment(Qt::AlignRight);
  VSm = MakeBar(this, "VSm", 13, 62);
  platform::MakeLabel(this, "Label1", QStringLiteral("月"), 82, 42, 16, 16);
  txd = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "txd", 104, 38, 40, 24));
  txd->setAlignment(Qt::AlignRight);
  VSd = MakeBar(this, "VSd", 32, 146);
  platform::MakeLabel(this, "Label2", QStringLiteral("日"), 166, 42, 16, 16);
  Label12 = platform::MakeLabel(this, "Label12", QString(), 192, 38, 32, 24);
  Label12->setFrameShape(QFrame::Box);
  Label12->setAlignment(Qt::AlignCenter);
  Command6 = platform::MakeButton(this, "Command6", QStringLiteral("OK"), 40, 102, 76, 28);
  Command1 = platform::MakeButton(this, "Command1", QStringLiteral("キャンセル"), 134, 102, 76, 28);
  platform::NoEnterButton(this);

  connect(VSm, &QScrollBar::valueChanged, this, [this] { VSm_Change(); });
  connect(VSd, &QScrollBar::valueChanged, this, [this] { VSd_Change(); });
  connect(txm, &QLineEdit::textChanged, this, [this] { txm_Change(); });
  connect(txd, &QLineEdit::textChanged, this, [this] { txd_Change(); });
  connect(Command6, &QPushButton::clicked, this, [this] {
    // The bars hold a real date once their handlers ran; a date that is
    // none would go into the bank's file as it is.
    if (WeekdayText(TransferYear(m_.CurYear, m_.CurMonth, VSm->value()), VSm->value(),
                    VSd->value())
            .isEmpty()) {
      platform::Tell(kNoSuchDateText);
      return;
    }
    m_.TransferDlgCancelled = 0;
    m_.TransferMonth = static_cast<int16_t>(VSm->value());
    m_.TransferDay = static_cast<int16_t>(VSd->value());
    accept();
  });
  // The cancel button, Esc and the close box only close the dialog.
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

  m_.TransferDlgCancelled = 1;
  txm->setText(QString::number(m_.TransferMonth));
  populating_ = true;
  txd->setText(QString::number(m_.TransferDay));
  populating_ = false;
  // A date equal to the bars' design value (1 January) changed nothing above.
  dialogMonth_ = VSm->value();
  dialogDay_ = VSd->value();
  Youbi();
}

void jiset::Youbi() {
  badDate_ = false;
  dialogYear_ = TransferYear(m_.CurYear, m_.CurMonth, dialogMonth_);
  const QString day = WeekdayText(dialogYear_, dialogMonth_, dialogDay_);
  badDate_ = day.isEmpty();
  Label12->setText(day);
}

void jiset::VSm_Change() {
  countBack_ = false;
  if (!updating_) {
    dialogMonth_ = VSm->value();
    dialogDay_ = VSd->value();
  }
  dialogMonth_ = WrappedMonth(dialogMonth_);
  Youbi();
  while (badDate_ && dialogDay_ > 0) {
    --dialogDay_;
    Youbi();
  }
  updating_ = true;
  VSd->setValue(dialogDay_);
  VSm->setValue(dialogMonth_);
  updating_ = false;
  if (!typingMonth_) txm->setText(QString::number(VSm->value()));
}

void jiset::VSd_Change() {
  countBack_ = false;
  if (populating_) {
    countBack_ = true;
    populating_ = false;
  }
  if (!updating_) {
    dialogMonth_ = VSm->value();
    dialogDay_ = VSd->value();
  }
  // The month wraps before the day is judged: 1 January, down, is 31
  // December, never a day of a month 0.
  if (dialogDay_ == 32) {
    dialogDay_ = 1;
    dialogMonth_ = WrappedMonth(dialogMonth_ + 1);
  }
  if (dialogDay_ == 0) {
    countBack_ = true;
    dialogDay_ = 31;
    dialogMonth_ = WrappedMonth(dialogMonth_ - 1);
  }
  Youbi();
  if (badDate_) {
    if (countBack_) {
      while (badDate_ && dialogDay_ > 0) {
        --dialogDay_;
        Youbi();
      }
    } else {
      dialogDay_ = 1;
      dialogMonth_ = WrappedMonth(dialogMonth_ + 1);
    }
  }
  updating_ = true;
  VSd->setValue(dialogDay_);
  VSm->setValue(dialogMonth_);
  updating_ = false;
  if (!typingDay_) txd->setText(QString::number(VSd->value()));
}

void jiset::txm_Change() {
  const QString stripped = QString::fromStdString(core::StripCommas(txm->text().toStdString()));
  if (stripped != txm->text()) txm->setText(stripped);
  typingMonth_ = true;
  const double v = core::Val(platform::Typed(txm->text()));
  if (v >= 1 && v <= 12) VSm->setValue(RoundedValue(txm->text()));
  typingMonth_ = false;
}

void jiset::txd_Change() {
  const QString stripped = QString::fromStdString(core::StripCommas(txd->text().toStdString()));
  if (stripped != txd->text()) txd->setText(stripped);
  if (!populating_) typingDay_ = true;
  const double v = core::Val(platform::Typed(txd->text()));
  if (v < 0) txd->setText("0");
  if (v > 31) txd->setText("31");
  // The box as it stands now: a day over 31 was just replaced by 31.
  VSd->setValue(RoundedValue(txd->text()));
  typingDay_ = false;
}

}  // namespace transfer
