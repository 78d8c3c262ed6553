#pragma once
// Checks that every caption of a form can be read whole in the fonts the
// program runs with: no button or label text cut off, no wrapped note
// running past the window's bottom edge, no text crossing a label's border,
// no button covered by a control drawn above it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace test {

inline void ExpectCaptionsFit(QWidget& form) {
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&form)) continue;
    auto* label = qobject_cast<QLabel*>(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if ((!label || label->text().isEmpty()) && (!button || button->text().isEmpty())) continue;
    const QString what = w->objectName() + " \"" + (label ? label->text() : button->text()) + "\"";
    // The part of the control that lies inside the window.
    const QRect inForm(w->mapTo(&form, QPoint(0, 0)), w->size());
    const QRect shown = inForm.intersected(form.rect());
    if (label && label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), shown.height()) << what.toStdString();
    } else {
      EXPECT_LE(w->sizeHint().width(), shown.width()) << what.toStdString();
      // A bordered label shows its border: the text must not cross it.
      if (label && label->frameShape() != QFrame::NoFrame) {
        EXPECT_LE(w->sizeHint().height(), shown.height()) << what.toStdString();
      }
    }
    // Nothing drawn above a button (a later sibling) covers its face.
    QWidget* parent = w->parentWidget();
    if (!parent || !button) continue;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (!above || above->isWindow() || !above->isVisibleTo(&form)) continue;
      EXPECT_FALSE(above->geometry().intersects(w->geometry()))
          << what.toStdString() << " is covered by " << above->objectName().toStdString();
    }
  }
}

}  // namespace test
