#pragma once
// The printer object the prints draw on. Every verb records an operation into
// the current page in the units of the scale in force; EndDoc hands the
// finished pages to the print sink (tests) or paints them on a QPrinter, to a
// printer or into a PDF file. Recording cannot fail, so a print fails (and
// the print frame tells kNoPrinterText) only where the pages reach the printer.
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Dialogs.h"

class QFontMetricsF;
class QPainter;

namespace platform {

enum class Orientation { Portrait = 1, Landscape = 2 };
enum class Paper { A4, A3, B4, B5, Letter };
// The scale modes of the old printer object. User is a rectangle of the
// print's own choosing laid over the printable area; the others are fixed
// physical units measured from the printable area's top-left corner.
enum class ScaleMode {
  User = 0,
  Twips = 1,
  Points = 2,
  Inches = 5,
  Millimeters = 6,
  Centimeters = 7
};
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2 };
// CopyPen draws in the colour given; Blackness draws every line black.
enum class DrawMode { Blackness = 1, CopyPen = 13 };

// The coordinate system in force: the point (Left, Top) is the printable
// area's top-left corner; Width and Height are its extent in the same units
// (fixed modes: derived from the printable area; User: as set).
struct PageScale {
  ScaleMode mode = ScaleMode::Twips;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const PageScale&) const = default;
};

struct PrintFont {
  QString name;     // as the print names it ("ＭＳ ゴシック"); mapped when painted
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // The face narrowed across to this part of its width, its height kept
  // (FitFace); 1: as drawn.
  double stretch = 1;
  bool operator==(const PrintFont&) const = default;
};

// The drawing state an operation was drawn in. A recording keeps each state
// once and its operations point at it: a page of hundreds of texts in a few
// fonts holds a few states, not a font, a colour and a scale per text.
struct PrintState {
  PrintFont font;
  QColor color = Qt::black;
  int drawWidth = 1;  // printer pixels (600 per inch)
  DrawStyle drawStyle = DrawStyle::Solid;
  PageScale scale;
  bool operator==(const PrintState&) const = default;
};

// One recorded drawing operation: its kind and place, and what it draws with
// (the text, the state, the picture) in its recording's store.
struct PrintOp {
  enum class Kind : uint8_t { Text, Line, Box, FilledBox, Picture };
  Kind kind = Kind::Text;
  // Text: (x1, y1) is the text's top-left corner. Line: from (x1, y1) to
  // (x2, y2). Box / FilledBox / Picture: the corners (x1, y1) and (x2, y2).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  // Text: as given (U+005C is shown as ¥ when painted).
  QString text() const;
  const PrintFont& font() const { return State().font; }
  const QColor& color() const { return State().color; }
  int drawWidth() const { return State().drawWidth; }
  DrawStyle drawStyle() const { return State().drawStyle; }
  const PageScale& scale() const { return State().scale; }
  // Picture: the picture; a null image for every other kind.
  const QImage& picture() const;

 private:
  friend class DrawingRecorder;
  const PrintState& State() const;

  uint32_t textSize_ = 0;  // after `kind`, in the same word
  const char16_t* text_ = nullptr;
  const PrintState* state_ = nullptr;  // nullptr: the default state
  const QImage* picture_ = nullptr;
};

// The operations of a page, in the order drawn: one run of them in the
// recording's store.
class PrintOps {
 public:
  using value_type = PrintOp;
  using const_iterator = const PrintOp*;
  using iterator = const_iterator;
  const PrintOp* begin() const { return first_; }
  const PrintOp* end() const { return first_ + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const PrintOp& operator[](size_t i) const { return first_[i]; }
  const PrintOp& front() const { return first_[0]; }
  const PrintOp& back() const { return first_[size_ - 1]; }

 private:
  friend class PrintStore;
  PrintOp* first_ = nullptr;
  size_t size_ = 0;
};

// What the operations of one recording are and point at: the operations of
// its pages, each drawing state once, every text, the pictures. A print of a
// thousand pages records hundreds of thousands of operations; they go into
// a few large blocks of memory (huge pages where the system gives them), so
// that the first print of a process meets a few page faults instead of tens
// of thousands and one allocation per text. Nothing in it moves or goes
// while a page of the recording (or a copy of one) holds it.
class PrintStore {
 public:
  PrintStore() = default;
  PrintStore(const PrintStore&) = delete;
  PrintStore& operator=(const PrintStore&) = delete;
  ~PrintStore();

  // A new operation at the end of `ops`, which stay one run: a run that
  // cannot grow where it is moves, whole, to where it can.
  PrintOp& Append(PrintOps& ops);
  const PrintState* Intern(const PrintState& state);
  // The text's characters, kept; nullptr for an empty text.
  const char16_t* Keep(QStringView text);
  const QImage* Keep(const QImage& picture);

 private:
  // Memory handed out from the end of its newest block.
  struct Region {
    char* next = nullptr;
    char* end = nullptr;
    size_t lastBlock = 0;
  };
  // `bytes` from `r`, from a new block when its newest one lacks room.
  void* Take(Region& r, size_t bytes, size_t align);

  Region ops_;
  Region texts_;
  std::vector<std::pair<void*, size_t>> blocks_;  // given back by the destructor
  std::vector<std::unique_ptr<PrintState>> states_;
  std::vector<std::unique_ptr<QImage>> pictures_;
};

// The operations of a page and the store they are in, shared by every page
// of the recording and by every copy of them.
struct PrintPage {
  PrintOps ops;
  std::shared_ptr<PrintStore> store;
};

// A finished document as it goes to the printer.
struct PrintDocument {
  Orientation orientation = Orientation::Portrait;
  Paper paper = Paper::A4;
  std::vector<PrintPage> pages;
  PrintTarget target;
  // The job's name in the print queue (and a PDF's title).
  QString docName;
};

// Receives finished documents in place of the printer (tests). Returning
// false makes EndDoc fail as a printer failure would.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual bool Receive(const PrintDocument& doc) = 0;
};
// Installs `sink` (not owned) and returns the previous one; nullptr prints for real.
PrintSink* SetPrintSink(PrintSink* sink);

// Where a face is used. Prints (and picture boxes, which draw as prints do)
// take the IPA faces: their PDF text layer reads back as written, where the
// Noto CJK faces share one glyph between an ideograph and its look-alike
// radical (山 read back as ⼭), so that a saved pay slip could not be
// searched. The screens keep the Noto faces their layouts were fitted to.
enum class FontUse { Print, Screen };

// Font names of the old Japanese faces mapped to the installed faces:
//   print:  "ＭＳ Ｐゴシック" → "IPAPGothic", "ＭＳ ゴシック" → "IPAGothic",
//           "ＭＳ 明朝" → "IPAMincho", "ＭＳ Ｐ明朝" → "IPAPMincho"; an empty name
//           (the printer's default face) → "IPAGothic", fixed pitch;
//   screen: "ＭＳ Ｐゴシック" → "Noto Sans CJK JP", "ＭＳ ゴシック" → "Noto Sans Mono
//           CJK JP", both 明朝 → "Noto Serif CJK JP"; empty → "Noto Sans CJK JP".
// Any other name is kept.
QString MapFont(const QString& name, FontUse use = FontUse::Print);

// The printer's page, in twips: paper size for the orientation, and the
// printable area inside it (the printers' usual unprintable margin).
struct PageGeometry {
  double paperWidth = 0, paperHeight = 0;
  double areaLeft = 0, areaTop = 0, areaWidth = 0, areaHeight = 0;
};
PageGeometry GeometryOf(Paper paper, Orientation orientation);

// The drawing state and verbs of the old printer object, which its picture
// box shares: every verb records an operation, with the state it was drawn
// in, in the units of the scale in force. The drawing area is the printer's
// printable area or the picture's inside.
class DrawingRecorder {
 public:
  virtual ~DrawingRecorder() = default;

  // --- coordinate system ---
  void SetScaleMode(ScaleMode m);  // resets left and top to 0
  ScaleMode GetScaleMode() const { return scale_.mode; }
  // Scale (x1, y1)-(x2, y2): the drawing area becomes that rectangle.
  void Scale(double x1, double y1, double x2, double y2);
  // Setting ScaleLeft or ScaleTop keeps the current extent and switches to User.
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  double ScaleLeft() const { return scale_.left; }
  double ScaleTop() const { return scale_.top; }
  double ScaleWidth() const { return CurrentScale().width; }
  double ScaleHeight() const { return CurrentScale().height; }
  // The fixed scales measure the drawing area as it is now.
  PageScale CurrentScale() const;

  double CurrentX = 0;
  double CurrentY = 0;

  // --- drawing state ---
  void SetFontName(const QString& name) { font_.name = name; }
  void SetFontSize(double points) { font_.size = points; }
  void SetFontBold(bool b) { font_.bold = b; }
  void SetFontItalic(bool b) { font_.italic = b; }
  void SetFontUnderline(bool b) { font_.underline = b; }
  // The print places texts by counting characters at `charUnits` of the
  // scale in force (RightAlignedX) and prints them at `points`: from here
  // on its face is narrowed, as PrintFace.h says, so that a character there
  // never takes more than its count allows. Texts of other sizes of the
  // print are narrowed alike.
  void FitFace(double charUnits, double points);
  const PrintFont& Font() const { return font_; }
  void SetForeColor(const QColor& c) { foreColor_ = c; }
  QColor ForeColor() const { return foreColor_; }
  void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawStyle(DrawStyle s) { drawStyle_ = s; }
  void SetDrawMode(DrawMode m) { drawMode_ = m; }

  // --- drawing ---
  // Print "text": at (CurrentX, CurrentY); then CurrentX returns to ScaleLeft
  // and CurrentY moves down one line of the current font.
  void Print(const QString& text);
  // Print "text";: CurrentX moves to the end of the text, CurrentY stays.
  void PrintContinued(const QString& text);
  // Sets the current position and prints (one line).
  void PrintTextAt(double x, double y, const QString& text);
  // The extent of a text in the current font and scale.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text = QStringLiteral("A")) const;

  enum class LineForm { Line, Box, FilledBox };
  // Line (x1, y1)-(x2, y2)[, color][, B | BF]; the current position moves to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, LineForm form = LineForm::Line,
            std::optional<QColor> color = std::nullopt);
  // Line -(x2, y2): from the current position.
  void LineTo(double x2, double y2, std::optional<QColor> color = std::nullopt);
  // PaintPicture: the picture stretched into the rectangle (x, y) + (w, h).
  void PaintPicture(const QImage& picture, double x, double y, double w, double h);

 protected:
  // The drawing area's extent in twips, as it is now.
  virtual QSizeF AreaTwips() const = 0;
  // The page the next operation goes into; its store holds what the
  // operation points at.
  virtual PrintPage& Recording() = 0;

 private:
  // Records an operation drawn in `color` and the rest of the current state.
  PrintOp& Record(PrintOp::Kind kind, const QColor& color);
  void RecordText(const QString& text);
  // What the recorder knows of a font it measured in (FontMeasures in the
  // .cpp): a print holds few fonts and many texts repeated page after page,
  // so each font is built once and each distinct text measured once in it.
  struct FontMeasures;
  FontMeasures& Measures() const;
  // Twips per unit of the current scale, across and down.
  double TwipsPerUnitX() const;
  double TwipsPerUnitY() const;

  PageScale scale_;  // width and height hold only a User scale's extent
  PrintFont font_;
  QColor foreColor_ = Qt::black;
  int drawWidth_ = 1;
  DrawStyle drawStyle_ = DrawStyle::Solid;
  DrawMode drawMode_ = DrawMode::CopyPen;
  // The state the last operation was drawn in, and the store it is kept in.
  const PrintState* lastState_ = nullptr;
  // Held, so that a new store is never taken for the last one at its address.
  std::shared_ptr<PrintStore> lastStore_;
  // The fonts measured in, by their state; the last one looked up.
  mutable std::vector<std::shared_ptr<FontMeasures>> fonts_;
  mutable FontMeasures* measures_ = nullptr;
};

class PrintJob : public DrawingRecorder {
 public:
  PrintJob();

  // --- page set-up (before the first drawing) ---
  void SetOrientation(Orientation o);
  Orientation GetOrientation() const { return orientation_; }
  void SetPaper(Paper p);
  Paper GetPaper() const { return paper_; }

  // Shows the printer dialog (dialogs().Printer()) with this job's
  // orientation; the orientation chosen there becomes the job's. False when
  // cancelled.
  bool SelectPrinter();
  void SetTarget(const PrintTarget& t) { target_ = t; }
  const PrintTarget& Target() const { return target_; }
  // The name the job has in the print queue.
  void SetDocName(const QString& name) { docName_ = name; }
  const QString& DocName() const { return docName_; }

  // --- pages ---
  void NewPage();
  // Ends the document and prints it; false on a printer failure.
  bool EndDoc();
  // Abandons the document: nothing is printed.
  void KillDoc();

  const std::vector<PrintPage>& Pages() const { return pages_; }
  PrintDocument Document() const;

 protected:
  QSizeF AreaTwips() const override;
  PrintPage& Recording() override { return pages_.back(); }

 private:
  void SetGeometry();
  bool BlankLastPage() const;
  // Starts the recording anew: one empty page with a store of its own.
  void ClearPages();

  Orientation orientation_ = Orientation::Portrait;
  Paper paper_ = Paper::A4;
  PageGeometry geometry_;  // of paper_ and orientation_
  PrintTarget target_;
  QString docName_;
  std::vector<PrintPage> pages_;
  bool ended_ = false;
};

// Paints operations with `painter`, whose origin is the drawing area's
// top-left corner; the area is `area` device pixels at `dpiX` x `dpiY`
// pixels an inch.
void PaintOps(QPainter& painter, const QSizeF& area, double dpiX, double dpiY,
              const PrintOps& ops);

// Paints a document on a QPrinter (the printer named by its target, or its
// PDF file). False when the printer or file cannot be opened.
bool PaintDocument(const PrintDocument& doc);

}  // namespace platform
