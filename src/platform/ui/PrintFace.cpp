#include "platform/ui/PrintFace.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/ui/PrintJob.h"

namespace platform {
namespace {

constexpr QChar kYen(u'\u00A5');

// What the prints count as one character: the figures and signs of amounts,
// times and dates (half-width), and the kana and ideographs of names and
// captions (full-width, two units). The yen sign is drawn as wide as a
// figure (PaintFacedText).
const QString& HalfWidthSamples() {
  static const QString s = QStringLiteral("0123456789,.:/-() ｱﾝﾟ");
  return s;
}
const QString& FullWidthSamples() {
  static const QString s = QStringLiteral("国日月山あアン：～（）０");
  return s;
}

// The widest advance of a half-width character of `font`, in twips (a
// full-width character counting half), measured once per face and size:
// a page paints many texts in few fonts.
double WidestHalfTwips(const PrintFont& font) {
  using Key = std::tuple<QString, double, bool, bool>;
  static std::mutex mutex;
  static std::map<Key, double> widest;
  const Key key{font.name, font.size, font.bold, font.italic};
  const std::lock_guard<std::mutex> lock(mutex);
  const auto found = widest.find(key);
  if (found != widest.end()) return found->second;
  // 20 pixels a point: one pixel a twip.
  const QFontMetricsF fm(PrintFace(font, 20.0));
  double w = 0;
  for (const QChar c : HalfWidthSamples()) w = std::max(w, fm.horizontalAdvance(c));
  for (const QChar c : FullWidthSamples()) w = std::max(w, fm.horizontalAdvance(c) / 2);
  widest.emplace(key, w);
  return w;
}

// How much wider than a figure the face's yen sign is.
double YenExcess(const QFontMetricsF& fm) {
  return std::max(0.0, fm.horizontalAdvance(kYen) - fm.horizontalAdvance(QChar(u'0')));
}

}  // namespace

QFont PrintFace(const PrintFont& f, double pixelsPerPoint) {
  QFont font(MapFont(f.name));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * pixelsPerPoint))));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

double FaceStretch(const PrintFont& font, double unitTwips) {
  const double widest = WidestHalfTwips(font);
  if (!(widest > unitTwips) || !(unitTwips > 0)) return 1.0;
  return unitTwips / widest;
}

double FacedAdvance(const QFontMetricsF& fm, const QString& shown) {
  return fm.horizontalAdvance(shown) - static_cast<double>(shown.count(kYen)) * YenExcess(fm);
}

void PaintFacedText(QPainter& painter, const QPointF& topLeft, const QFont& face, double stretch,
                    const QString& text) {
  painter.setFont(face);
  const QFontMetricsF fm(face, painter.device());
  // Narrowed across only: the glyphs keep their height and baseline.
  painter.save();
  painter.translate(topLeft.x(), topLeft.y() + fm.ascent());
  if (stretch < 1.0) painter.scale(stretch, 1.0);
  const double excess = YenExcess(fm);
  if (excess <= 0 || !text.contains(kYen)) {
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
    return;
  }
  // The yen sign of the installed faces is full-width; the money sign of
  // the faces the layouts count for was half-width, one character among the
  // figures. It is drawn narrowed to a figure's width.
  const double figure = fm.horizontalAdvance(QChar(u'0'));
  const double yenScale = figure / fm.horizontalAdvance(kYen);
  double x = 0;
  qsizetype from = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != kYen) continue;
    const QString run = text.mid(from, i - from);
    painter.drawText(QPointF(x, 0), run);
    x += fm.horizontalAdvance(run);
    if (i == text.size()) break;
    painter.save();
    painter.translate(x, 0);
    painter.scale(yenScale, 1.0);
    painter.drawText(QPointF(0, 0), QString(kYen));
    painter.restore();
    x += figure;
    from = i + 1;
  }
  painter.restore();
}

}  // namespace platform
