#pragma once
// Looking up recorded print operations on a page: the text at a place, the
// line between two points, the texts and lines of a page.
#include <QRectF>
#include <optional>
#include <QString>
#include <vector>

#include "platform/ui/PrintJob.h"

namespace test {

inline const platform::PrintOp* TextOpAt(const platform::PrintPage& page, double x, double y) {
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.x1 == x && op.y1 == y) return &op;
  return nullptr;
}

// The text at (x, y), or "<none>" when nothing is printed there.
inline QString TextAt(const platform::PrintPage& page, double x, double y) {
  const platform::PrintOp* op = TextOpAt(page, x, y);
  return op ? op->text() : QStringLiteral("<none>");
}

inline const platform::PrintOp* FindText(const platform::PrintPage& page, const QString& text) {
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.text() == text) return &op;
  return nullptr;
}

inline const platform::PrintOp* LineOp(const platform::PrintPage& page, double x1, double y1,
                                       double x2, double y2) {
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == platform::PrintOp::Kind::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 &&
        op.y2 == y2)
      return &op;
  return nullptr;
}

// The box a recorded text covers on its page, in the units it was drawn in:
// its top-left corner and the width and line height of its font on the
// document's paper, as the print face measures them (narrowed as the print
// narrowed its face). `text` measures part of the op's text instead.
inline QRectF TextBox(const platform::PrintDocument& doc, const platform::PrintOp& op,
                      const std::optional<QString>& part = std::nullopt) {
  const QString text = part ? *part : op.text();
  platform::PrintJob job;
  job.SetPaper(doc.paper);
  job.SetOrientation(doc.orientation);
  const platform::PageScale& s = op.scale();
  if (s.mode == platform::ScaleMode::User)
    job.Scale(s.left, s.top, s.left + s.width, s.top + s.height);
  else
    job.SetScaleMode(s.mode);
  job.SetFontName(op.font().name);
  job.SetFontSize(op.font().size);
  job.SetFontBold(op.font().bold);
  job.SetFontItalic(op.font().italic);
  return {op.x1, op.y1, job.TextWidth(text) * op.font().stretch, job.TextHeight(text)};
}

inline std::vector<const platform::PrintOp*> Ops(const platform::PrintPage& page,
                                                 platform::PrintOp::Kind kind) {
  std::vector<const platform::PrintOp*> out;
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

}  // namespace test
