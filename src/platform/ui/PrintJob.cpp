#include "platform/ui/PrintJob.h"

#include <sys/mman.h>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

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

namespace {

// The store's blocks: a small first one for the one-page prints, then huge
// pages' worth, each next one twice the one before up to a largest size.
// From the huge page's size on, they are aligned to it and offered to the
// system for huge pages.
constexpr size_t kFirstBlock = size_t{64} << 10;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kLargestBlock = size_t{32} << 20;
// Blocks of finished recordings kept for the next one, up to this many
// bytes: a print made again reuses memory already touched. Kept blocks are
// marked free, so the system takes them back when it runs short.
constexpr size_t kKeptBytes = size_t{64} << 20;

size_t NextBlockSize(size_t last, size_t bytes) {
  size_t size = last == 0 ? kFirstBlock : std::max(kHugePage, std::min(last * 2, kLargestBlock));
  while (size < bytes) size *= 2;
  return size;
}

struct KeptBlocks {
  std::mutex lock;
  std::vector<std::pair<char*, size_t>> blocks;
  size_t bytes = 0;
};
KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // never destroyed: stores may outlive statics
  return *kept;
}

// A block of `size` bytes, zero-filled or kept from a finished recording;
// aligned to the huge page's size when it is one or more.
char* MapBlock(size_t size) {
  {
    KeptBlocks& k = Kept();
    std::lock_guard<std::mutex> hold(k.lock);
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
      if (it->second == size) {
        char* at = it->first;
        k.bytes -= size;
        k.blocks.erase(it);
        return at;
      }
  }
  const size_t align = size >= kHugePage ? kHugePage : 0;
  const size_t length = size + align;
  void* at = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(at);
  if (align == 0) return start;
  // Only the aligned part is kept: the rest goes back at once.
  const auto address = reinterpret_cast<uintptr_t>(start);
  char* aligned = start + ((align - address % align) % align);
  if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
  char* const end = start + length;
  if (end > aligned + size) ::munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
  ::madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void UnmapBlock(char* at, size_t size) {
  {
    KeptBlocks& k = Kept();
    std::lock_guard<std::mutex> hold(k.lock);
    if (k.bytes + size <= kKeptBytes) {
      ::madvise(at, size, MADV_FREE);
      k.blocks.emplace_back(at, size);
      k.bytes += size;
      return;
    }
  }
  ::munmap(at, size);
}

}  // namespace

PrintStore::~PrintStore() {
  static_assert(std::is_trivially_destructible_v<PrintOp>, "operations are never destroyed");
  for (const auto& [at, size] : blocks_) UnmapBlock(static_cast<char*>(at), size);
}

void* PrintStore::Take(Region& r, size_t bytes, size_t align) {
  auto address = reinterpret_cast<uintptr_t>(r.next);
  size_t pad = (align - address % align) % align;
  if (!r.next || static_cast<size_t>(r.end - r.next) < pad + bytes) {
    const size_t size = NextBlockSize(r.lastBlock, bytes);
    char* at = MapBlock(size);
    blocks_.emplace_back(at, size);
    r.next = at;
    r.end = at + size;
    r.lastBlock = size;
    pad = 0;
  }
  char* out = r.next + pad;
  r.next = out + bytes;
  return out;
}

PrintOp& PrintStore::Append(PrintOps& ops) {
  PrintOp* const end = ops.first_ + ops.size_;
  if (ops.size_ > 0 && reinterpret_cast<char*>(end) == ops_.next &&
      static_cast<size_t>(ops_.end - ops_.next) >= sizeof(PrintOp)) {
    ops_.next += sizeof(PrintOp);
  } else {
    // A new run (or one that would outgrow its block): the page's operations
    // so far and the new one, together.
    auto* run = static_cast<PrintOp*>(Take(ops_, (ops.size_ + 1) * sizeof(PrintOp), alignof(PrintOp)));
    if (ops.size_ > 0) std::copy_n(ops.first_, ops.size_, run);
    ops.first_ = run;
  }
  PrintOp* op = new (ops.first_ + ops.size_) PrintOp();
  ++ops.size_;
  return *op;
}

const PrintState* PrintStore::Intern(const PrintState& state) {
  // A recording draws in a few states: the last one made is the likeliest.
  for (auto it = states_.rbegin(); it != states_.rend(); ++it)
    if (**it == state) return it->get();
  states_.push_back(std::make_unique<PrintState>(state));
  return states_.back().get();
}

const char16_t* PrintStore::Keep(QStringView text) {
  const auto n = static_cast<size_t>(text.size());
  if (n == 0) return nullptr;
  auto* at = static_cast<char16_t*>(Take(texts_, n * sizeof(char16_t), alignof(char16_t)));
  std::copy_n(text.utf16(), n, at);
  return at;
}

const QImage* PrintStore::Keep(const QImage& picture) {
  pictures_.push_back(std::make_unique<QImage>(picture));
  return pictures_.back().get();
}

const PrintState& PrintOp::State() const {
  static const PrintState kDefault;
  return state_ ? *state_ : kDefault;
}

QString PrintOp::text() const {
  return QString(reinterpret_cast<const QChar*>(text_), static_cast<qsizetype>(textSize_));
}

const QImage& PrintOp::picture() const {
  static const QImage kNone;
  return picture_ ? *picture_ : kNone;
}

PrintJob::PrintJob() {
  ClearPages();
  SetGeometry();
}

void PrintJob::ClearPages() {
  pages_.clear();
  pages_.emplace_back().store = std::make_shared<PrintStore>();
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

struct DrawingRecorder::FontMeasures {
  PrintFont font;
  QFontMetricsF metrics;  // in twips
  double lineHeight = 0;  // twips
  // The advance of each text measured, as shown (FacedAdvance), in twips
  // and before the face's narrowing.
  QHash<QString, double> advances;
};

DrawingRecorder::FontMeasures& DrawingRecorder::Measures() const {
  if (measures_ && measures_->font == font_) return *measures_;
  for (const std::shared_ptr<FontMeasures>& f : fonts_)
    if (f->font == font_) return *(measures_ = f.get());
  const QFontMetricsF metrics = TwipMetrics(font_);
  fonts_.push_back(
      std::make_shared<FontMeasures>(FontMeasures{font_, metrics, metrics.height(), {}}));
  return *(measures_ = fonts_.back().get());
}

double DrawingRecorder::TextWidth(const QString& text) const {
  FontMeasures& f = Measures();
  auto found = f.advances.constFind(text);
  if (found == f.advances.constEnd())
    found = f.advances.insert(text, FacedAdvance(f.metrics, ForDisplay(text)));
  return *found * font_.stretch / std::fabs(TwipsPerUnitX());
}

void DrawingRecorder::FitFace(double charUnits, double points) {
  PrintFont at = font_;
  at.size = points;
  at.stretch = 1;
  font_.stretch = FaceStretch(at, charUnits * std::fabs(TwipsPerUnitX()));
}

double DrawingRecorder::TextHeight(const QString& text) const {
  const int lines = static_cast<int>(text.count(QChar('\n'))) + 1;
  return Measures().lineHeight * lines / std::fabs(TwipsPerUnitY());
}

PrintOp& DrawingRecorder::Record(PrintOp::Kind kind, const QColor& color) {
  PrintPage& page = Recording();
  if (!page.store) page.store = std::make_shared<PrintStore>();
  // The state changes seldom between operations: it is looked up in the
  // store only when it did.
  const PageScale scale = CurrentScale();
  if (lastStore_ != page.store) {
    lastStore_ = page.store;
    lastState_ = nullptr;
  }
  const PrintState* last = lastState_;
  if (!last || !(last->scale == scale && last->color == color &&
                 last->drawWidth == drawWidth_ && last->drawStyle == drawStyle_ &&
                 last->font == font_))
    lastState_ = lastStore_->Intern(PrintState{font_, color, drawWidth_, drawStyle_, scale});
  PrintOp& op = lastStore_->Append(page.ops);
  op.kind = kind;
  op.state_ = lastState_;
  return op;
}

void DrawingRecorder::RecordText(const QString& text) {
  PrintOp& op = Record(PrintOp::Kind::Text, foreColor_);
  op.x1 = CurrentX;
  op.y1 = CurrentY;
  op.text_ = lastStore_->Keep(text);  // Record made the page's store the last one
  op.textSize_ = static_cast<uint32_t>(text.size());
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
  PrintOp& op = Record(kind, drawMode_ == DrawMode::Blackness ? QColor(Qt::black)
                                                              : color.value_or(foreColor_));
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingRecorder::LineTo(double x2, double y2, std::optional<QColor> color) {
  Line(CurrentX, CurrentY, x2, y2, LineForm::Line, color);
}

void DrawingRecorder::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  PrintOp& op = Record(PrintOp::Kind::Picture, foreColor_);
  op.x1 = x;
  op.y1 = y;
  op.x2 = x + w;
  op.y2 = y + h;
  op.picture_ = lastStore_->Keep(picture);
}

void PrintJob::NewPage() {
  std::shared_ptr<PrintStore> store = pages_.back().store;
  pages_.emplace_back().store = std::move(store);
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
  if (blank || pages_.empty()) pages_.emplace_back().store = std::make_shared<PrintStore>();
  return printed;
}

void PrintJob::KillDoc() {
  ended_ = true;
  ClearPages();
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

// The faces of a document's fonts at the device's resolution, each built
// once: the operations of a recording point at its few drawing states.
class DeviceFaces {
 public:
  explicit DeviceFaces(double pixelsPerPoint) : pixelsPerPoint_(pixelsPerPoint) {}
  const QFont& Of(const PrintFont& font) {
    auto found = faces_.constFind(&font);
    if (found == faces_.constEnd()) found = faces_.insert(&font, PrintFace(font, pixelsPerPoint_));
    return *found;
  }

 private:
  double pixelsPerPoint_;
  QHash<const PrintFont*, QFont> faces_;  // by the state the font is kept in
};

void PaintOp(QPainter& p, const DeviceMap& m, DeviceFaces& faces, const PrintOp& op) {
  const QPointF a = m.Map(op.scale(), op.x1, op.y1);
  const QPointF b = m.Map(op.scale(), op.x2, op.y2);
  switch (op.kind) {
    case PrintOp::Kind::Text: {
      p.setPen(op.color());
      PaintFacedText(p, a, faces.Of(op.font()), op.font().stretch, ForDisplay(op.text()));
      break;
    }
    case PrintOp::Kind::Line:
    case PrintOp::Kind::Box:
    case PrintOp::Kind::FilledBox: {
      QPen pen(op.color());
      const double printerPixel = m.dpiX / kPrinterDpi;
      const double width = std::max(1.0, op.drawWidth() * printerPixel);
      pen.setWidthF(width);
      pen.setCapStyle(op.drawStyle() == DrawStyle::Solid ? Qt::SquareCap : Qt::FlatCap);
      // The printers' dash and dot lengths in their own pixels (18 on, 6 off;
      // 3 on, 3 off); Qt counts a pattern in pen widths.
      const double unit = printerPixel / width;
      if (op.drawStyle() == DrawStyle::Dash) pen.setDashPattern({18 * unit, 6 * unit});
      if (op.drawStyle() == DrawStyle::Dot) pen.setDashPattern({3 * unit, 3 * unit});
      p.setPen(pen);
      if (op.kind == PrintOp::Kind::Line) {
        p.drawLine(a, b);
      } else {
        const QRectF r = QRectF(a, b).normalized();
        if (op.kind == PrintOp::Kind::FilledBox)
          p.fillRect(r, op.color());
        else
          p.drawRect(r);
      }
      break;
    }
    case PrintOp::Kind::Picture:
      if (!op.picture().isNull()) p.drawImage(QRectF(a, b).normalized(), op.picture());
      break;
  }
}

}  // namespace

namespace {

void PaintOps(QPainter& painter, const DeviceMap& m, DeviceFaces& faces, const PrintOps& ops) {
  for (const PrintOp& op : ops) PaintOp(painter, m, faces, op);
}

DeviceMap MapOf(const QSizeF& area, double dpiX, double dpiY) {
  DeviceMap m;
  m.areaW = area.width();
  m.areaH = area.height();
  m.dpiX = dpiX;
  m.dpiY = dpiY;
  return m;
}

}  // namespace

void PaintOps(QPainter& painter, const QSizeF& area, double dpiX, double dpiY,
              const PrintOps& ops) {
  DeviceFaces faces(dpiY / 72.0);
  PaintOps(painter, MapOf(area, dpiX, dpiY), faces, ops);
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
  const DeviceMap map = MapOf(printer.pageRect(QPrinter::DevicePixel).size(),
                             printer.logicalDpiX(), printer.logicalDpiY());
  DeviceFaces faces(map.dpiY / 72.0);
  bool first = true;
  for (const PrintPage& page : doc.pages) {
    if (!first && !printer.newPage()) {
      painter.end();
      return false;
    }
    first = false;
    PaintOps(painter, map, faces, page.ops);
  }
  return painter.end();
}

}  // namespace platform
