// The face of a print that counts characters: narrowed just enough that a
// counted text is never wider than its count, the height kept, the yen sign
// as wide as a figure; and painted at the width it was measured at.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/ui/PrintFace.h"
#include "platform/ui/PrintJob.h"
#include "platform/ui/RuledTable.h"

namespace {

using platform::PrintJob;

// The portrait slip's page: 1,000 units over the printable area of A4.
PrintJob SlipPage() {
  PrintJob job;
  job.Scale(70, 0, 1070, 2000);
  job.SetFontSize(9);
  return job;
}

TEST(PrintFace, ACountedTextIsNoWiderThanItsCountAndTheFaceNarrowsNoMoreThanThat) {
  const struct {
    double unit;
    const char* text;
    int units;  // a full-width character takes two
  } cases[] = {
      {7.5, "\\1,234,567", 10},  // the money sign counts one, as the figures do
      {7.5, "123:45", 6},
      {7.5, "山田", 4},
      {9, "\\66,300", 7},
      {12, "\\500", 4},
  };
  for (const auto& c : cases) {
    PrintJob job = SlipPage();
    const QString text = QString::fromUtf8(c.text);
    const double natural = job.TextWidth(text);
    job.FitFace(c.unit, 9);
    const double counted = c.unit * c.units;
    const double fitted = job.TextWidth(text);
    EXPECT_LE(fitted, counted * 1.0001) << c.text;
    if (natural > counted) {
      // Narrowed by just what is needed: a figure takes the unit exactly.
      PrintJob one = SlipPage();
      one.FitFace(c.unit, 9);
      EXPECT_NEAR(one.TextWidth(QStringLiteral("0")), c.unit, 1e-6) << c.text;
    } else {
      EXPECT_EQ(job.Font().stretch, 1.0) << c.text;  // a face that fits stays whole
    }
    EXPECT_EQ(job.TextHeight(text), SlipPage().TextHeight(text)) << c.text;
  }
}

TEST(PrintFace, ARightAlignedAmountEndsAtItsEdgeOnThePortraitSlip) {
  PrintJob job = SlipPage();
  job.FitFace(7.5, 9);
  const QString amount = QStringLiteral("\\66,300");
  const double x = platform::RightAlignedX(1010, 7.5, amount);
  EXPECT_LE(x + job.TextWidth(amount), 1010 + 1e-6);
  // The unfitted face ran past the edge, onto the rule 10 units on.
  PrintJob plain = SlipPage();
  EXPECT_GT(x + plain.TextWidth(amount), 1010 + 1);
}

TEST(PrintFace, ThePaintedTextTakesTheWidthItWasMeasuredAt) {
  // Painted at one pixel a twip: the ink of a fitted amount ends within its
  // measured advance, and the yen sign does not widen it.
  platform::PrintFont font;
  font.size = 9;
  font.stretch = 0.9;
  const QString shown = QStringLiteral("\u00A51,234,567");
  QImage image(2000, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const QFont face = platform::PrintFace(font, 20.0);
  platform::PaintFacedText(painter, QPointF(10, 10), face, font.stretch, shown);
  painter.end();
  int right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
  const double advance = platform::FacedAdvance(QFontMetricsF(face), shown) * font.stretch;
  EXPECT_GT(right, 10 + advance * 0.8);
  EXPECT_LE(right, 10 + advance);
  // Ten half-width characters of 9 points (90 twips each), narrowed.
  EXPECT_NEAR(advance, 10 * 90 * 0.9, 1);
}

}  // namespace
