#pragma once
// Checks that every caption of a form can be read whole in the fonts the
// program runs with: no button or label text cut off, no wrapped note
// running past the window's bottom edge.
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
    }
  }
}

}  // namespace test
