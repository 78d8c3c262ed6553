#pragma once
// Looking up recorded print operations on a page: the text at a place, the
// line between two points, the texts and lines of a page.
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
  return op ? op->text : QStringLiteral("<none>");
}

inline const platform::PrintOp* FindText(const platform::PrintPage& page, const QString& text) {
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.text == text) return &op;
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

inline std::vector<const platform::PrintOp*> Ops(const platform::PrintPage& page,
                                                 platform::PrintOp::Kind kind) {
  std::vector<const platform::PrintOp*> out;
  for (const platform::PrintOp& op : page.ops)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

}  // namespace test
