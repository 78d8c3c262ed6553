#include "platform/ui/PrintJob.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/Display.h"
#include "platform/ui/PrintFace.h"

namespace platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
// Printers cannot print up to the paper's edge; the old printers left about
// a sixth of an inch on every side, and the layouts were made for that.
constexpr double kMarginTwips = 240.0;
// Draw widths are in printer pixels of the usual 600-dpi printer.
constexpr double kPrinterDpi = 600.0;

PrintSink* g_sink = nullptr;

double TwipsPerUnit(ScaleMode m) {
  switch (m) {
    case ScaleMode::Twips:
      return 1.0;
    case ScaleMode::Points:
      return 20.0;
    case ScaleMode::Inches:
      return kTwipsPerInch;
    case ScaleMode::Millimeters:
      return kTwipsPerMm;
    case ScaleMode::Centimeters:
      return kTwipsPerMm * 10.0;
    case ScaleMode::User:
      break;
  }
  return 1.0;
}

QPageSize::PageSizeId PageSizeOf(Paper p) {
  switch (p) {
    case Paper::A4:
      return QPageSize::A4;
    case Paper::A3:
      return QPageSize::A3;
    case Paper::B4:
      return QPageSize::JisB4;
    case Paper::B5:
      return QPageSize::JisB5;
    case Paper::Letter:
      return QPageSize::Letter;
  }
  return QPageSize::A4;
}

// Measuring happens in twips: a font of 20 pixels a point has 1 pixel a twip.
QFontMetricsF TwipMetrics(const PrintFont& f) {
  return QFontMetricsF(PrintFace(f, 20.0));
}

}  // namespace

PrintSink* SetPrintSink(PrintSink* sink) {
  PrintSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

QString MapFont(const QString& name, FontUse use) {
  const bool print = use == FontUse::Print;
  const QString n = name.trimmed();
  const QString pGothic = print ? QStringLiteral("IPAPGothic") : QStringLiteral("Noto Sans CJK JP");
  // The printer's own face was of fixed pitch, digits half an em wide: the
  // prints that choose no face right-align their figures by counting
  // characters, and only such a face keeps them inside their columns.
  if (n.isEmpty()) return print ? QStringLiteral("IPAGothic") : pGothic;
  if (n == QStringLiteral("ＭＳ Ｐゴシック") || n == QStringLiteral("ＭＳ ＰＧｏｔｈｉｃ") ||
      n == QStringLiteral("MS PGothic") || n == QStringLiteral("MS UI Gothic"))
    return pGothic;
  if (n == QStringLiteral("ＭＳ ゴシック") || n == QStringLiteral("MS Gothic"))
    return print ? QStringLiteral("IPAGothic") : QStringLiteral("Noto Sans Mono CJK JP");
  if (n == QStringLiteral("ＭＳ 明朝") || n == QStringLiteral("MS Mincho"))
    return print ? QStringLiteral("IPAMincho") : QStringLiteral("Noto Serif CJK JP");
  if (n == QStringLiteral("ＭＳ Ｐ明朝") || n == QStringLiteral("MS PMincho"))
    return print ? QStringLiteral("IPAPMincho") : QStringLiteral("Noto Serif CJK JP");
  return n;
}

PageGeometry GeometryOf(Paper paper, Orientation orientation) {
  const QSizeF mm = QPageSize(PageSizeOf(paper)).size(QPageSize::Millimeter);
  double w = mm.width() * kTwipsPerMm;
  double h = mm.height() * kTwipsPerMm;
  if (orientation == Orientation::Landscape) std::swap(w, h);
  PageGeometry g;
  g.paperWidth = w;
  g.paperHeight = h;
  g.areaLeft = kMarginTwips;
  g.areaTop = kMarginTwips;
  g.areaWidth = w - 2 * kMarginTwips;
  g.areaHeight = h - 2 * kMarginTwips;
  return g;
}

PrintJob::PrintJob() {
  pages_.emplace_back();
  SetGeometry();
}

void PrintJob::SetGeometry() {
  geometry_ = GeometryOf(paper_, orientation_);
}

QSizeF PrintJob::AreaTwips() const {
  return {geometry_.areaWidth, geometry_.areaHeight};
}

void PrintJob::SetOrientation(Orientation o) {
  orientation_ = o;
  SetGeometry();
}

void PrintJob::SetPaper(Paper p) {
  paper_ = p;
  SetGeometry();
}

bool PrintJob::SelectPrinter() {
  std::optional<PrintTarget> t = dialogs().Printer(static_cast<int>(orientation_));
  if (!t) return false;
  target_ = *t;
  // The user may turn the page in the dialog (the name list asks for that).
  if (t->orientation == 1 || t->orientation == 2)
    SetOrientation(static_cast<Orientation>(t->orientation));
  return true;
}

PageScale DrawingRecorder::CurrentScale() const {
  PageScale s = scale_;
  if (s.mode == ScaleMode::User) return s;
  const QSizeF area = AreaTwips();
  const double unit = TwipsPerUnit(s.mode);
  s.width = area.width() / unit;
  s.height = area.height() / unit;
  return s;
}

void DrawingRecorder::SetScaleMode(ScaleMode m) {
  scale_ = CurrentScale();  // a User scale keeps the extent it had
  scale_.mode = m;
  scale_.left = 0;
  scale_.top = 0;
}

void DrawingRecorder::Scale(double x1, double y1, double x2, double y2) {
  scale_.mode = ScaleMode::User;
  scale_.left = x1;
  scale_.top = y1;
  scale_.width = x2 - x1;
  scale_.height = y2 - y1;
}

void DrawingRecorder::SetScaleLeft(double v) {
  scale_ = CurrentScale();
  scale_.mode = ScaleMode::User;
  scale_.left = v;
}

void DrawingRecorder::SetScaleTop(double v) {
  scale_ = CurrentScale();
  scale_.mode = ScaleMode::User;
  scale_.top = v;
}

double DrawingRecorder::TwipsPerUnitX() const {
  const double w = ScaleWidth();
  return w == 0 ? 1.0 : AreaTwips().width() / w;
}

double DrawingRecorder::TwipsPerUnitY() const {
  const double h = ScaleHeight();
  return h == 0 ? 1.0 : AreaTwips().height() / h;
}

const QFontMetricsF& DrawingRecorder::Metrics() const {
  if (!metrics_ || !(metricsFont_ == font_)) {
    metrics_ = std::make_shared<const QFontMetricsF>(TwipMetrics(font_));
    metricsFont_ = font_;
  }
  return *metrics_;
}

double DrawingRecorder::TextWidth(const QString& text) const {
  return FacedAdvance(Metrics(), ForDisplay(text)) * font_.stretch /
         std::fabs(TwipsPerUnitX());
}

void DrawingRecorder::FitFace(double charUnits, double points) {
  PrintFont at = font_;
  at.size = points;
  at.stretch = 1;
  font_.stretch = FaceStretch(at, charUnits * std::fabs(TwipsPerUnitX()));
}

double DrawingRecorder::TextHeight(const QString& text) const {
  const int lines = static_cast<int>(text.count(QChar('\n'))) + 1;
  return Metrics().height() * lines / std::fabs(TwipsPerUnitY());
}

PrintOp DrawingRecorder::Base(PrintOp::Kind kind) const {
  PrintOp op;
  op.kind = kind;
  op.font = font_;
  op.color = foreColor_;
  op.drawWidth = drawWidth_;
  op.drawStyle = drawStyle_;
  op.scale = CurrentScale();
  return op;
}

void DrawingRecorder::RecordText(const QString& text) {
  PrintOp op = Base(PrintOp::Kind::Text);
  op.x1 = CurrentX;
  op.y1 = CurrentY;
  op.text = text;
  Recording().push_back(std::move(op));
}

void DrawingRecorder::PrintContinued(const QString& text) {
  RecordText(text);
  // A scale that runs leftwards or upwards moves the position the same way.
  CurrentX += ScaleWidth() < 0 ? -TextWidth(text) : TextWidth(text);
}

void DrawingRecorder::Print(const QString& text) {
  // The position returns to the left edge, so the text's width is not needed.
  RecordText(text);
  CurrentX = scale_.left;
  CurrentY += ScaleHeight() < 0 ? -TextHeight(text) : TextHeight(text);
}

void DrawingRecorder::PrintTextAt(double x, double y, const QString& text) {
  CurrentX = x;
  CurrentY = y;
  Print(text);
}

void DrawingRecorder::Line(double x1, double y1, double x2, double y2, LineForm form,
                    std::optional<QColor> color) {
  PrintOp::Kind kind = PrintOp::Kind::Line;
  if (form == LineForm::Box) kind = PrintOp::Kind::Box;
  if (form == LineForm::FilledBox) kind = PrintOp::Kind::FilledBox;
  PrintOp op = Base(kind);
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.color = drawMode_ == DrawMode::Blackness ? QColor(Qt::black) : color.value_or(foreColor_);
  Recording().push_back(std::move(op));
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingRecorder::LineTo(double x2, double y2, std::optional<QColor> color) {
  Line(CurrentX, CurrentY, x2, y2, LineForm::Line, color);
}

void DrawingRecorder::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  PrintOp op = Base(PrintOp::Kind::Picture);
  op.x1 = x;
  op.y1 = y;
  op.x2 = x + w;
  op.y2 = y + h;
  op.picture = picture;
  Recording().push_back(std::move(op));
}

void PrintJob::NewPage() {
  // The pages of one print are alike: room for as many operations as the
  // page before took, so that a page is not grown step by step.
  const size_t before = pages_.back().ops.size();
  pages_.emplace_back().ops.reserve(before);
  CurrentX = ScaleLeft();
  CurrentY = ScaleTop();
}

// A page break right before the end leaves no blank sheet.
bool PrintJob::BlankLastPage() const {
  return pages_.size() > 1 && pages_.back().ops.empty();
}

PrintDocument PrintJob::Document() const {
  PrintDocument doc;
  doc.orientation = orientation_;
  doc.paper = paper_;
  doc.pages.assign(pages_.begin(), pages_.end() - (BlankLastPage() ? 1 : 0));
  doc.target = target_;
  doc.docName = docName_;
  return doc;
}

bool PrintJob::EndDoc() {
  if (ended_) return false;
  ended_ = true;
  // The pages go to the printer by move, not as a copy, and come back after
  // it, so that the job still shows what it printed.
  const bool blank = BlankLastPage();
  if (blank) pages_.pop_back();
  PrintDocument doc;
  doc.orientation = orientation_;
  doc.paper = paper_;
  doc.pages = std::move(pages_);
  doc.target = target_;
  doc.docName = docName_;
  const bool printed = g_sink ? g_sink->Receive(doc) : PaintDocument(doc);
  pages_ = std::move(doc.pages);
  if (blank) pages_.emplace_back();
  return printed;
}

void PrintJob::KillDoc() {
  ended_ = true;
  pages_.clear();
  pages_.emplace_back();
}

namespace {

// Maps page units to the device pixels of a painter whose origin is the
// printable area's top-left corner.
struct DeviceMap {
  double areaW = 0, areaH = 0;  // device pixels
  double dpiX = 0, dpiY = 0;

  QPointF Map(const PageScale& s, double x, double y) const {
    if (s.mode == ScaleMode::User) {
      const double fx = s.width == 0 ? 0 : (x - s.left) / s.width;
      const double fy = s.height == 0 ? 0 : (y - s.top) / s.height;
      return {fx * areaW, fy * areaH};
    }
    const double twips = TwipsPerUnit(s.mode);
    return {(x - s.left) * twips * dpiX / kTwipsPerInch,
            (y - s.top) * twips * dpiY / kTwipsPerInch};
  }
};

void PaintOp(QPainter& p, const DeviceMap& m, const PrintOp& op) {
  const QPointF a = m.Map(op.scale, op.x1, op.y1);
  const QPointF b = m.Map(op.scale, op.x2, op.y2);
  switch (op.kind) {
    case PrintOp::Kind::Text: {
      p.setPen(op.color);
      PaintFacedText(p, a, PrintFace(op.font, m.dpiY / 72.0), op.font.stretch,
                     ForDisplay(op.text));
      break;
    }
    case PrintOp::Kind::Line:
    case PrintOp::Kind::Box:
    case PrintOp::Kind::FilledBox: {
      QPen pen(op.color);
      const double printerPixel = m.dpiX / kPrinterDpi;
      const double width = std::max(1.0, op.drawWidth * printerPixel);
      pen.setWidthF(width);
      pen.setCapStyle(op.drawStyle == DrawStyle::Solid ? Qt::SquareCap : Qt::FlatCap);
      // The printers' dash and dot lengths in their own pixels (18 on, 6 off;
      // 3 on, 3 off); Qt counts a pattern in pen widths.
      const double unit = printerPixel / width;
      if (op.drawStyle == DrawStyle::Dash) pen.setDashPattern({18 * unit, 6 * unit});
      if (op.drawStyle == DrawStyle::Dot) pen.setDashPattern({3 * unit, 3 * unit});
      p.setPen(pen);
      if (op.kind == PrintOp::Kind::Line) {
        p.drawLine(a, b);
      } else {
        const QRectF r = QRectF(a, b).normalized();
        if (op.kind == PrintOp::Kind::FilledBox)
          p.fillRect(r, op.color);
        else
          p.drawRect(r);
      }
      break;
    }
    case PrintOp::Kind::Picture:
      if (!op.picture.isNull()) p.drawImage(QRectF(a, b).normalized(), op.picture);
      break;
  }
}

}  // namespace

void PaintOps(QPainter& painter, const QSizeF& area, double dpiX, double dpiY,
              const std::vector<PrintOp>& ops) {
  DeviceMap m;
  m.areaW = area.width();
  m.areaH = area.height();
  m.dpiX = dpiX;
  m.dpiY = dpiY;
  for (const PrintOp& op : ops) PaintOp(painter, m, op);
}

bool PaintDocument(const PrintDocument& doc) {
  bool anything = false;
  for (const PrintPage& page : doc.pages) anything = anything || !page.ops.empty();
  if (!anything) return true;  // an empty job sends nothing to the printer

  QPrinter printer(QPrinter::HighResolution);
  if (!doc.target.pdfPath.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(doc.target.pdfPath);
  } else {
    if (!doc.target.printerName.isEmpty()) printer.setPrinterName(doc.target.printerName);
    if (!printer.isValid()) return false;
  }
  printer.setDocName(doc.docName);
  printer.setCopyCount(std::max(1, doc.target.copies));
  const double marginMm = kMarginTwips / kTwipsPerMm;
  printer.setPageLayout(QPageLayout(
      QPageSize(PageSizeOf(doc.paper)),
      doc.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QSizeF area = printer.pageRect(QPrinter::DevicePixel).size();
  bool first = true;
  for (const PrintPage& page : doc.pages) {
    if (!first && !printer.newPage()) {
      painter.end();
      return false;
    }
    first = false;
    PaintOps(painter, area, printer.logicalDpiX(), printer.logicalDpiY(), page.ops);
  }
  return painter.end();
}

}  // namespace platform
