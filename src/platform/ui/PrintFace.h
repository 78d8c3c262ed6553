#pragma once
// The face a print paints its texts in. Most prints place a right-aligned
// text by counting its characters at a fixed number of units each, and lay
// their columns out for a face of that width; the installed faces are wider
// than that on some scales, so that such a text would end past its edge, on
// the rule beside it. Such a print names its unit and the size it prints at
// (DrawingRecorder::FitFace), and its face is narrowed just enough that a
// half-width character advances no more than that unit and a full-width one
// no more than twice it; its height stays.
#include <QFont>
#include <QPointF>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace platform {

struct PrintFont;

// The installed face of `font` (MapFont) at `pixelsPerPoint` pixels a
// point, not yet narrowed.
QFont PrintFace(const PrintFont& font, double pixelsPerPoint);

// How much `font` (at its size, not narrowed) must be narrowed (0 < scale
// <= 1) so that a half-width character advances no more than `unitTwips`:
// 1 when it fits already. Measured from the face's own metrics.
double FaceStretch(const PrintFont& font, double unitTwips);

// The advance of a text as shown, as PaintFacedText paints it before any
// narrowing: a yen sign wider than a figure counts a figure's width.
double FacedAdvance(const QFontMetricsF& fm, const QString& shown);

// Paints `text` (as shown) with its top-left corner at `topLeft`, in `face`
// narrowed by `stretch`; a yen sign is no wider than a figure, and ～ is
// drawn in a face whose glyph a PDF gives back as ～, in the room of the
// face's own.
void PaintFacedText(QPainter& painter, const QPointF& topLeft, const QFont& face,
                    double stretch, const QString& text);

}  // namespace platform
