#pragma once
// What a printed page must not show: a text across a ruled line, a text over
// another text, a text beyond the printable area. The places of texts and
// lines are the recorded ones; a text's extent is measured in the face it is
// painted in: from the end of its leading blanks to the advance of its last
// character that is not a blank, as high as its glyphs' ink.
//
//   for (const std::string& fault : test::LayoutFaults(doc)) ADD_FAILURE() << fault;
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/ui/PrintFace.h"
#include "platform/ui/PrintJob.h"
#include "support/PrintOps.h"

namespace test {

namespace layout_detail {

// Lines of this many units or less in their crossing direction count as
// touching a text's edge, not crossing it: a text may end on the thin line
// of its edge's near side.
constexpr double kTouch = 0.01;

inline QString Trimmed(const QString& text, int& leading) {
  leading = 0;
  while (leading < text.size() && text[leading].isSpace()) ++leading;
  int end = static_cast<int>(text.size());
  while (end > leading && text[end - 1].isSpace()) --end;
  return text.mid(leading, end - leading);
}

// The printable area in the units of `scale`.
inline QRectF AreaIn(const platform::PrintDocument& doc, const platform::PageScale& s) {
  if (s.mode == platform::ScaleMode::User) return QRectF(s.left, s.top, s.width, s.height);
  platform::PrintJob job;
  job.SetPaper(doc.paper);
  job.SetOrientation(doc.orientation);
  job.SetScaleMode(s.mode);
  return QRectF(0, 0, job.ScaleWidth(), job.ScaleHeight());
}

// Units of `scale` in one twip, across and down.
inline QPointF UnitsPerTwip(const platform::PrintDocument& doc, const platform::PageScale& s) {
  const platform::PageGeometry g = platform::GeometryOf(doc.paper, doc.orientation);
  const QRectF area = AreaIn(doc, s);
  return {std::fabs(area.width()) / g.areaWidth, std::fabs(area.height()) / g.areaHeight};
}

inline std::string Show(const QString& text) {
  return "\"" + text.toStdString() + "\"";
}

inline std::string Where(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", x, y);
  return buf;
}

}  // namespace layout_detail

// The ink box of a recorded text (empty for a text of blanks): across, from
// the end of its leading blanks to the advance of its last other character;
// down, the ink of its glyphs.
inline QRectF InkBox(const platform::PrintDocument& doc, const platform::PrintOp& op) {
  int leading = 0;
  const QString ink = layout_detail::Trimmed(op.text(), leading);
  if (ink.isEmpty()) return {};
  const double start = leading > 0 ? TextBox(doc, op, op.text().left(leading)).width() : 0;
  const QRectF whole = TextBox(doc, op, op.text().left(leading + ink.size()));
  // Measured in twips (20 pixels a point), then in the text's units.
  const QFontMetricsF fm(platform::PrintFace(op.font(), 20.0));
  const QRectF glyphs = fm.tightBoundingRect(platform::ForDisplay(ink));
  const double down = layout_detail::UnitsPerTwip(doc, op.scale()).y();
  const double top = op.y1 + (fm.ascent() + glyphs.top()) * down;
  return {op.x1 + start, top, whole.width() - start, glyphs.height() * down};
}

// Every fault of `doc`'s pages, one sentence each ("page 2: ..."), in page
// order. Lines drawn at a slant and filled boxes (backgrounds) are not
// rules; pictures are left out.
inline std::vector<std::string> LayoutFaults(const platform::PrintDocument& doc) {
  using namespace layout_detail;
  using platform::PrintOp;
  std::vector<std::string> faults;
  for (size_t p = 0; p < doc.pages.size(); ++p) {
    const std::string page = "page " + std::to_string(p + 1) + ": ";
    struct Ink {
      const PrintOp* op;
      QRectF box;
    };
    struct Rule {
      const PrintOp* op;
      QRectF band;  // the line with its width
    };
    std::vector<Ink> inks;
    std::vector<Rule> rules;
    for (const PrintOp& op : doc.pages[p].ops) {
      if (op.kind == PrintOp::Kind::Text) {
        const QRectF box = InkBox(doc, op);
        if (!box.isEmpty()) inks.push_back({&op, box});
        continue;
      }
      if (op.kind != PrintOp::Kind::Line && op.kind != PrintOp::Kind::Box) continue;
      // A draw width is in printer pixels, 600 an inch: 2.4 twips each.
      const QPointF unit = UnitsPerTwip(doc, op.scale());
      const double halfX = op.drawWidth() * 2.4 * unit.x() / 2;
      const double halfY = op.drawWidth() * 2.4 * unit.y() / 2;
      auto add = [&](double x1, double y1, double x2, double y2) {
        if (x1 != x2 && y1 != y2) return;
        const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        rules.push_back({&op, r.adjusted(-halfX, -halfY, halfX, halfY)});
      };
      if (op.kind == PrintOp::Kind::Line) {
        add(op.x1, op.y1, op.x2, op.y2);
      } else {
        add(op.x1, op.y1, op.x2, op.y1);
        add(op.x1, op.y2, op.x2, op.y2);
        add(op.x1, op.y1, op.x1, op.y2);
        add(op.x2, op.y1, op.x2, op.y2);
      }
    }
    for (size_t i = 0; i < inks.size(); ++i) {
      const Ink& t = inks[i];
      const std::string what = page + Show(t.op->text()) + " at " + Where(t.op->x1, t.op->y1);
      const QRectF inner = t.box.adjusted(kTouch, kTouch, -kTouch, -kTouch);
      const QRectF area = AreaIn(doc, t.op->scale()).normalized();
      if (!area.contains(t.box))
        faults.push_back(what + " runs off the page");
      for (const Rule& r : rules) {
        if (!inner.intersects(r.band)) continue;
        faults.push_back(what + " crosses the line " + Where(r.op->x1, r.op->y1) + "-" +
                         Where(r.op->x2, r.op->y2));
      }
      for (size_t j = i + 1; j < inks.size(); ++j) {
        if (!inner.intersects(inks[j].box)) continue;
        faults.push_back(what + " overlaps " + Show(inks[j].op->text()) + " at " +
                         Where(inks[j].op->x1, inks[j].op->y1));
      }
    }
  }
  return faults;
}

}  // namespace test
