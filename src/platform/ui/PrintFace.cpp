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
// ～ (U+FF5E), the tilde of the titles and the planned times.
constexpr QChar kWaveDash(u'\uFF5E');

// The face that draws ～ with a glyph of its own. The IPA faces (and Noto
// CJK) draw it with the glyph of 〜 (U+301C), and a PDF gives a glyph back as
// the lower of its code points, so that a saved print read 〜 where it
// showed ～ and could not be searched for it. Droid Sans Fallback has a
// glyph for each.
QFont WaveDashFace(const QFont& face) {
  QFont own(face);
  own.setFamily(QStringLiteral("Droid Sans Fallback"));
  return own;
}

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
  const bool narrowYen = YenExcess(fm) > 0 && text.contains(kYen);
  if (!narrowYen && !text.contains(kWaveDash)) {
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
    return;
  }
  // The yen sign of the installed faces is full-width; the money sign of
  // the faces the layouts count for was half-width, one character among the
  // figures. It is drawn narrowed to a figure's width. ～ is drawn in a face
  // of its own, in the room the face's own ～ takes.
  double x = 0;
  qsizetype from = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !(narrowYen && text[i] == kYen) && text[i] != kWaveDash) continue;
    const QString run = text.mid(from, i - from);
    painter.drawText(QPointF(x, 0), run);
    x += fm.horizontalAdvance(run);
    if (i == text.size()) break;
    const QChar c = text[i];
    const QFont own = c == kYen ? face : WaveDashFace(face);
    const double room = c == kYen ? fm.horizontalAdvance(QChar(u'0')) : fm.horizontalAdvance(c);
    const double drawn = QFontMetricsF(own, painter.device()).horizontalAdvance(c);
    painter.save();
    painter.setFont(own);
    painter.translate(x, 0);
    if (drawn > room && drawn > 0) painter.scale(room / drawn, 1.0);
    painter.drawText(QPointF(0, 0), QString(c));
    painter.restore();
    x += room;
    from = i + 1;
  }
  painter.restore();
}

}  // namespace platform
