/*
 * Checks the small progress window on its own: its fixed look, then a scan driven through Begin,
 * Step and End, first with nothing else open and then from inside a modal dialog's event loop. The
 * tests share no state, as each one builds its own window.
 */
#include "screenkit/frmPG.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

TEST(frmPGTest, LooksAsDesigned) {
  platform::frmPG pg;
  EXPECT_EQ(pg.windowTitle(), QStringLiteral("シフト表作成"));
  EXPECT_EQ(pg.geometry(), QRect(236, 239, 244, 65));
  EXPECT_EQ(pg.Label1->text(), QStringLiteral("シフト表作成中"));
  EXPECT_EQ(pg.Label1->geometry(), QRect(48, 8, 107, 21));
  EXPECT_TRUE(pg.Label1->font().bold());
  EXPECT_EQ(pg.Label1->font().pointSize(), 9);
  EXPECT_EQ(pg.ProgressBar1->geometry(), QRect(6, 32, 227, 21));
  EXPECT_EQ(pg.ProgressBar1->minimum(), 0);
  EXPECT_EQ(pg.ProgressBar1->maximum(), 100);
  EXPECT_TRUE(pg.windowFlags() & Qt::Tool);
  EXPECT_FALSE(pg.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(frmPGTest, ShowsTheScanAndCloses) {
  platform::frmPG pg;
  pg.Begin();
  EXPECT_TRUE(pg.isVisible());
  for (float p : {25.f, 50.f, 75.f}) {
    pg.Step(p);
    EXPECT_EQ(pg.ProgressBar1->value(), static_cast<int>(p));
  }
  pg.End();
  EXPECT_FALSE(pg.isVisible());
}

// Over a modal screen the window cannot be shown; the scan goes on without it.
TEST(frmPGTest, StaysHiddenWhileAModalScreenIsOpen) {
  QDialog modal;
  bool visible = true;
  int value = -1;
  // The zero-delay timer fires once exec() runs its event loop, so the body runs while the dialog
  // is open. accept() then ends exec(), which would otherwise never return.
  QTimer::singleShot(0, [&] {
    platform::frmPG pg;
    pg.Begin();
    visible = pg.isVisible();
    pg.Step(50);
    value = pg.ProgressBar1->value();
    pg.End();
    modal.accept();
  });
  modal.exec();
  EXPECT_FALSE(visible);
  EXPECT_NE(value, 50);
}

}  // namespace
