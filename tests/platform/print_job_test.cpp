// The printer object: recorded operations (what the print layouts are tested
// against) and the real output through QPrinter into a PDF file.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <filesystem>

#include "platform/ui/PictureBox.h"
#include "platform/ui/PrintJob.h"
#include "support/FaceNames.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

using platform::PrintJob;
using platform::PrintOp;
using Kind = platform::PrintOp::Kind;

// Runs again under ja_JP.UTF-8.
TEST(MapFont, OldJapaneseFacesBecomeIpaFacesOnPaperAndNotoFacesOnScreen) {
  using platform::FontUse;
  const struct {
    const char* in;
    const char* print;
    const char* screen;
  } cases[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
      {"ＭＳ ゴシック", "IPAGothic", "Noto Sans Mono CJK JP"},
      {"ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},
      {"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"},
      {"", "IPAGothic", "Noto Sans CJK JP"},
      {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    const QString in = QString::fromUtf8(c.in);
    EXPECT_EQ(platform::MapFont(in), QString::fromUtf8(c.print)) << c.in;
    EXPECT_EQ(platform::MapFont(in, FontUse::Print), QString::fromUtf8(c.print)) << c.in;
    EXPECT_EQ(platform::MapFont(in, FontUse::Screen), QString::fromUtf8(c.screen)) << c.in;
    // The face is installed: fontconfig substitutes no other face for it,
    // whatever name the locale gives it first.
    for (const char* face : {c.print, c.screen}) {
      const QStringList names = test::FaceFamilyNames(QFont(QString::fromUtf8(face)));
      EXPECT_TRUE(names.contains(QString::fromUtf8(face))) << face << ": " << names.join(", ").toStdString();
    }
  }
}

TEST(PrintJob, DefaultScaleIsTwipsOverTheA4PrintableArea) {
  PrintJob job;
  EXPECT_EQ(job.GetPaper(), platform::Paper::A4);
  EXPECT_EQ(job.GetScaleMode(), platform::ScaleMode::Twips);
  const platform::PageGeometry g =
      platform::GeometryOf(platform::Paper::A4, platform::Orientation::Portrait);
  EXPECT_NEAR(g.paperWidth, 210 / 25.4 * 1440, 1);
  EXPECT_NEAR(g.paperHeight, 297 / 25.4 * 1440, 1);
  EXPECT_DOUBLE_EQ(job.ScaleWidth(), g.areaWidth);
  EXPECT_DOUBLE_EQ(job.ScaleHeight(), g.areaHeight);

  job.SetOrientation(platform::Orientation::Landscape);
  EXPECT_DOUBLE_EQ(job.ScaleWidth(), g.areaHeight);  // the long side across
  job.SetScaleMode(platform::ScaleMode::Millimeters);
  EXPECT_NEAR(job.ScaleWidth(), g.areaHeight / 1440 * 25.4, 1e-9);
}

TEST(PrintJob, UserScaleAndScaleTopLeft) {
  PrintJob job;
  job.Scale(70, 0, 1070, 2000);
  EXPECT_EQ(job.GetScaleMode(), platform::ScaleMode::User);
  EXPECT_EQ(job.ScaleLeft(), 70);
  EXPECT_EQ(job.ScaleWidth(), 1000);
  EXPECT_EQ(job.ScaleHeight(), 2000);
  // Setting the top and left keeps the extent in force.
  PrintJob twips;
  const double w = twips.ScaleWidth();
  twips.SetScaleTop(0);
  twips.SetScaleLeft(0);
  EXPECT_EQ(twips.GetScaleMode(), platform::ScaleMode::User);
  EXPECT_EQ(twips.ScaleWidth(), w);
}

TEST(PrintJob, PrintRecordsTextAndMovesDownOneLine) {
  PrintJob job;
  job.Scale(0, 0, 1000, 2000);
  job.SetFontName("ＭＳ ゴシック");
  job.SetFontSize(12);
  job.SetForeColor(Qt::red);
  job.CurrentX = 100;
  job.CurrentY = 200;
  job.Print("給与明細書");
  const double h = job.TextHeight();
  EXPECT_GT(h, 0);
  EXPECT_DOUBLE_EQ(job.CurrentX, 0);  // back to the left edge
  EXPECT_DOUBLE_EQ(job.CurrentY, 200 + h);

  job.PrintTextAt(300, 400, "合計");
  job.CurrentX = 10;
  job.PrintContinued("AB");
  EXPECT_NEAR(job.CurrentX, 10 + job.TextWidth("AB"), 1e-9);

  ASSERT_EQ(job.Pages().size(), 1u);
  const auto& ops = job.Pages()[0].ops;
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, Kind::Text);
  EXPECT_EQ(ops[0].text(), "給与明細書");
  EXPECT_EQ(ops[0].x1, 100);
  EXPECT_EQ(ops[0].y1, 200);
  EXPECT_EQ(ops[0].font().name, "ＭＳ ゴシック");
  EXPECT_EQ(ops[0].font().size, 12);
  EXPECT_EQ(ops[0].color(), QColor(Qt::red));
  EXPECT_EQ(ops[0].scale().width, 1000);
  EXPECT_EQ(ops[1].x1, 300);
  EXPECT_EQ(ops[1].y1, 400);
}

TEST(PrintJob, TextSizeFollowsFontAndScale) {
  PrintJob job;  // twips
  job.SetFontSize(10);
  const double w10 = job.TextWidth("１２３４５");
  job.SetFontSize(20);
  const double w20 = job.TextWidth("１２３４５");
  EXPECT_NEAR(w20, 2 * w10, w10 * 0.05);
  // Five full-width characters of 20 points are about 100 points (2000 twips) wide.
  EXPECT_NEAR(w20, 2000, 200);
  // On a user scale 1000 units across the printable area the same text is narrower in units.
  const double areaWidth = job.ScaleWidth();
  job.Scale(0, 0, 1000, 2000);
  EXPECT_NEAR(job.TextWidth("１２３４５"), w20 * 1000 / areaWidth, 1e-6);
  EXPECT_GT(job.TextHeight("A\nB"), 1.9 * job.TextHeight("A"));
}

// A job keeps what it measured by font and text: measured again, in another
// order, after other faces, sizes, weights and narrowings, a text has the
// width and height that a fresh job gives it.
TEST(PrintJob, AMeasureKeptByFontAndTextIsTheOneAFreshJobTakes) {
  const struct {
    const char* name;
    double size;
    bool bold;
    double unit;  // FitFace's character unit; a wide one leaves the face as drawn
  } fonts[] = {{"", 9, false, 100},  {"", 11, false, 100},          {"", 9, true, 100},
               {"", 9, false, 3}, {"ＭＳ Ｐゴシック", 9, false, 100}, {"ＭＳ 明朝", 12, false, 4}};
  const QString texts[] = {QString::fromUtf8("社員コード; 0012 山田"), " 8:05", "\\1,234",
                           QString::fromUtf8("合計"), "A\nB"};
  const auto measure = [](PrintJob& job, const auto& f, const QString& text) {
    job.SetFontName(QString::fromUtf8(f.name));
    job.SetFontSize(f.size);
    job.SetFontBold(f.bold);
    job.FitFace(f.unit, f.size);
    return std::pair{job.TextWidth(text), job.TextHeight(text)};
  };
  PrintJob kept;
  kept.Scale(0, 0, 900, 2000);
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(fonts) * std::size(texts); ++i) {
      // Forwards, then backwards: every measure comes after others.
      const size_t k = round == 0 ? i : std::size(fonts) * std::size(texts) - 1 - i;
      const auto& f = fonts[k % std::size(fonts)];
      const QString& text = texts[k / std::size(fonts)];
      PrintJob fresh;
      fresh.Scale(0, 0, 900, 2000);
      EXPECT_EQ(measure(kept, f, text), measure(fresh, f, text))
          << f.name << " " << f.size << " " << f.bold << " " << f.unit << " " << text.toStdString();
    }
}

TEST(PrintJob, LinesBoxesAndDrawState) {
  PrintJob job;
  job.Scale(0, 0, 1000, 2000);
  job.SetDrawWidth(4);
  job.Line(120, 240, 1020, 240);
  job.SetDrawWidth(0);  // the old object never draws thinner than one pixel
  job.SetDrawStyle(platform::DrawStyle::Dash);
  job.Line(10, 20, 30, 40, PrintJob::LineForm::Box, QColor(Qt::blue));
  job.SetDrawStyle(platform::DrawStyle::Solid);
  job.Line(50, 60, 70, 80, PrintJob::LineForm::FilledBox, QColor(200, 200, 200));
  job.LineTo(90, 100);
  job.SetDrawMode(platform::DrawMode::Blackness);
  job.Line(0, 0, 5, 5, PrintJob::LineForm::Line, QColor(Qt::green));

  const auto& ops = job.Pages()[0].ops;
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].kind, Kind::Line);
  EXPECT_EQ(ops[0].drawWidth(), 4);
  EXPECT_EQ(ops[0].x2, 1020);
  EXPECT_EQ(ops[1].kind, Kind::Box);
  EXPECT_EQ(ops[1].drawWidth(), 1);
  EXPECT_EQ(ops[1].drawStyle(), platform::DrawStyle::Dash);
  EXPECT_EQ(ops[1].color(), QColor(Qt::blue));
  EXPECT_EQ(ops[2].kind, Kind::FilledBox);
  EXPECT_EQ(ops[2].color(), QColor(200, 200, 200));
  // Line -(x, y) starts where the last line ended.
  EXPECT_EQ(ops[3].x1, 70);
  EXPECT_EQ(ops[3].y1, 80);
  EXPECT_EQ(ops[3].x2, 90);
  EXPECT_EQ(ops[4].color(), QColor(Qt::black));
}

TEST(PrintJob, PagesGoToTheSinkAndKillDocPrintsNothing) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter(platform::PrintTarget{"Office", {}, 2});
  PrintJob job;
  job.SetOrientation(platform::Orientation::Landscape);
  ASSERT_TRUE(job.SelectPrinter());
  job.PrintTextAt(0, 0, "1頁");
  job.NewPage();
  EXPECT_EQ(job.CurrentY, job.ScaleTop());
  job.PrintTextAt(0, 0, "2頁");
  job.NewPage();  // a break right before the end adds no blank sheet
  ASSERT_TRUE(job.EndDoc());
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintDocument& doc = dialogs.Printed()[0];
  EXPECT_EQ(doc.orientation, platform::Orientation::Landscape);
  EXPECT_EQ(doc.target.printerName, "Office");
  EXPECT_EQ(doc.target.copies, 2);
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_EQ(doc.pages[1].ops[0].text(), "2頁");
  EXPECT_FALSE(job.EndDoc());  // a document is ended once

  PrintJob killed;
  killed.PrintTextAt(0, 0, "x");
  killed.KillDoc();
  EXPECT_FALSE(killed.EndDoc());
  EXPECT_EQ(dialogs.Printed().size(), 1u);
}

// A print of a thousand pages records hundreds of thousands of operations:
// each keeps its drawing state once per recording, shared by every operation
// drawn in it, and carries no picture unless it draws one.
TEST(PrintJob, OperationsShareTheStateTheyWereDrawnIn) {
  PrintJob job;
  job.SetFontName(QString::fromUtf8("ＭＳ ゴシック"));
  job.SetFontSize(10);
  job.PrintTextAt(100, 100, "a");
  job.Line(0, 0, 10, 10);
  job.PrintTextAt(100, 300, "b");
  job.Line(0, 0, 10, 10, platform::DrawingRecorder::LineForm::Line, QColor(255, 0, 0));
  job.SetFontSize(12);
  job.PrintTextAt(100, 500, "c");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  job.PaintPicture(picture, 0, 0, 100, 100);
  job.NewPage();
  job.SetFontSize(10);
  job.PrintTextAt(100, 100, "d");

  const auto& first = job.Pages()[0].ops;
  const auto& second = job.Pages()[1].ops;
  ASSERT_EQ(first.size(), 6u);
  ASSERT_EQ(second.size(), 1u);
  // The same font, colour and scale: one state, on every page.
  EXPECT_EQ(&first[0].font(), &first[2].font());
  EXPECT_EQ(&first[0].font(), &first[1].font());
  EXPECT_EQ(&first[0].font(), &second[0].font());
  EXPECT_EQ(first[0].font().size, 10);
  EXPECT_EQ(first[4].font().size, 12);
  EXPECT_EQ(first[3].color(), QColor(255, 0, 0));
  EXPECT_EQ(first[1].color(), QColor(Qt::black));
  EXPECT_EQ(first[4].color(), QColor(Qt::black));
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(first[i].picture().isNull()) << i;
  EXPECT_EQ(first[5].picture(), picture);
  EXPECT_EQ(first[5].text(), QString());
  EXPECT_EQ(second[0].text(), "d");
}

// The operations of a page stay one run, in the order drawn, however many
// there are; what a copy of the pages holds stays as it was when copied, and
// the copy outlives the job.
TEST(PrintJob, ManyOperationsStayInOrderAndCopiesOutliveTheJob) {
  std::vector<platform::PrintPage> early;
  platform::PrintDocument doc;
  {
    PrintJob job;
    for (int i = 0; i < 30000; ++i) {
      if (i == 12000) early = job.Pages();
      job.SetFontSize(8 + i % 3);
      job.PrintTextAt(i % 100, i, QString::number(i) + QString(i % 7, QChar(u'あ')));
      if (i % 5 == 0) job.Line(0, i, 10, i);
      if (i == 20000) job.NewPage();
    }
    doc = job.Document();
  }
  ASSERT_EQ(doc.pages.size(), 2u);
  ASSERT_EQ(early.size(), 1u);
  const auto expectTexts = [](const platform::PrintOps& ops, int from, int to, const char* what) {
    int i = from;
    for (const PrintOp& op : ops) {
      if (op.kind != Kind::Text) {
        EXPECT_EQ(op.y1, i - 1) << what;
        continue;
      }
      ASSERT_LT(i, to) << what;
      EXPECT_EQ(op.text(), QString::number(i) + QString(i % 7, QChar(u'あ'))) << what;
      EXPECT_EQ(op.x1, i % 100) << what;
      EXPECT_EQ(op.y1, i) << what;
      EXPECT_EQ(op.font().size, 8 + i % 3) << what;
      ++i;
    }
    EXPECT_EQ(i, to) << what;
  };
  expectTexts(doc.pages[0].ops, 0, 20001, "first page");
  expectTexts(doc.pages[1].ops, 20001, 30000, "second page");
  expectTexts(early[0].ops, 0, 12000, "copied while recording");
}

TEST(PrintJob, ThePrinterDialogOpensWithTheJobsOrientationAndMayTurnThePage) {
  test::ScriptedDialogs dialogs;
  platform::PrintTarget turned;
  turned.orientation = 2;
  dialogs.ExpectPrinter().ExpectPrinter(turned);
  PrintJob kept;
  kept.SetOrientation(platform::Orientation::Landscape);
  ASSERT_TRUE(kept.SelectPrinter());
  EXPECT_EQ(dialogs.ShownDialogs()[0].orientation, 2);
  EXPECT_EQ(kept.GetOrientation(), platform::Orientation::Landscape);
  PrintJob chosen;
  const double portraitWidth = chosen.ScaleWidth();
  ASSERT_TRUE(chosen.SelectPrinter());
  EXPECT_EQ(dialogs.ShownDialogs()[1].orientation, 1);
  EXPECT_EQ(chosen.GetOrientation(), platform::Orientation::Landscape);
  EXPECT_GT(chosen.ScaleWidth(), portraitWidth);
}

TEST(PrintJob, CancelledPrinterDialogAndPrinterFailure) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter(std::nullopt).ExpectPrinter().FailNextPrint();
  PrintJob cancelled;
  EXPECT_FALSE(cancelled.SelectPrinter());
  PrintJob failing;
  ASSERT_TRUE(failing.SelectPrinter());
  failing.PrintTextAt(0, 0, "x");
  EXPECT_FALSE(failing.EndDoc());
}

class PdfOutput : public ::testing::Test {
 protected:
  // What a reader of the PDF gets: pdftotext's text as it comes, so that a
  // look-alike radical (⼭ for 山) in the text layer shows as the fault it is.
  static std::string Run(const char* tool, const std::filesystem::path& pdf) {
    QProcess p;
    p.start(tool, {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
  }
  test::TempDataDir dir_;
};

TEST_F(PdfOutput, JapaneseTextAndARuledBoxReachThePdfAsWrittenInEveryFace) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  const auto pdf = dir_.Drive() / "slip.pdf";
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter(platform::PrintTarget{{}, QString::fromStdString(pdf.string()), 1});
  PrintJob job;
  ASSERT_TRUE(job.SelectPrinter());
  job.SetDocName("給与明細書");
  job.Scale(70, 0, 1070, 2000);
  job.SetFontSize(12);
  job.SetDrawWidth(4);
  job.Line(120, 240, 1020, 1190, PrintJob::LineForm::Box);
  const char* faces[] = {"", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};
  double y = 300;
  for (const char* face : faces) {
    job.SetFontName(face);
    job.PrintTextAt(150, y, "給与明細書 山田太郎 支給 月");
    y += 100;
  }
  job.PrintTextAt(150, y, "\\123,456");
  job.NewPage();
  job.PrintTextAt(150, 300, "二頁目");
  ASSERT_TRUE(job.EndDoc());

  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = Run("pdftotext", pdf);
  size_t lines = 0;
  for (size_t at = text.find("給与明細書 山田太郎 支給 月"); at != std::string::npos;
       at = text.find("給与明細書 山田太郎 支給 月", at + 1))
    ++lines;
  EXPECT_EQ(lines, std::size(faces)) << text;
  EXPECT_NE(text.find("¥123,456"), std::string::npos) << text;  // the yen sign on paper
  EXPECT_NE(text.find("二頁目"), std::string::npos) << text;
  EXPECT_NE(text.find('\f'), std::string::npos);  // two pages
  // The job's name is the document's title.
  if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QString::fromUtf8("給与明細書")));
  }
}

// ～ (U+FF5E) of the titles and the planned times reads back from the PDF as
// itself in every face, not as 〜 (U+301C), whose glyph the IPA faces share
// with it; it takes the room the face measured for it, so the text after it
// stands where it did.
TEST_F(PdfOutput, TheWaveDashReadsBackAsItselfInEveryFace) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  const auto pdf = dir_.Drive() / "week.pdf";
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter(platform::PrintTarget{{}, QString::fromStdString(pdf.string()), 1});
  PrintJob job;
  ASSERT_TRUE(job.SelectPrinter());
  job.Scale(0, 0, 2100, 2970);
  job.SetFontSize(10);
  const char* faces[] = {"", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};
  double y = 300;
  for (const char* face : faces) {
    job.SetFontName(face);
    job.PrintTextAt(150, y, QString::fromUtf8("9～12 13～22 ¥1,000"));
    y += 100;
  }
  ASSERT_TRUE(job.EndDoc());
  const QString text = QString::fromStdString(Run("pdftotext", pdf));
  EXPECT_EQ(text.count(QString::fromUtf8("9～12 13～22 ¥1,000")), static_cast<int>(std::size(faces)))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x301C))) << text.toStdString();
}

TEST_F(PdfOutput, AnUnwritablePdfIsAPrinterFailure) {
  PrintJob job;
  job.Print("x");
  platform::PrintDocument doc = job.Document();
  doc.target.pdfPath = QString::fromStdString((dir_.Drive() / "missing" / "x.pdf").string());
  EXPECT_FALSE(platform::PaintDocument(doc));
}

TEST(PrintJob, AnEmptyDocumentPrintsNothingAndSucceeds) {
  platform::PrintDocument doc;
  doc.pages.resize(1);
  doc.target.pdfPath = "/nonexistent-folder/x.pdf";
  EXPECT_TRUE(platform::PaintDocument(doc));
}

}  // namespace

namespace {

// The picture box draws with the same verbs: its fixed scales measure its
// own inside (15 twips a pixel), a user scale may run upwards, and what it
// recorded is what it paints.
TEST(PictureBox, RecordsInItsOwnScaleAndPaintsWhatItRecorded) {
  platform::PictureBox pic;
  pic.resize(200, 100);
  EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 3000);
  EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 1500);
  pic.Scale(0, 10, 20, 0);  // y grows upwards
  pic.Line(0, 0, 10, 5, PrintJob::LineForm::FilledBox, QColor(0, 0, 255));
  pic.SetForeColor(Qt::white);
  pic.PrintTextAt(12, 9, QStringLiteral("人"));
  ASSERT_EQ(pic.Ops().size(), 2u);
  EXPECT_EQ(pic.Ops()[0].kind, Kind::FilledBox);
  EXPECT_EQ(pic.Ops()[0].scale().height, -10);
  EXPECT_EQ(pic.Ops()[1].color(), QColor(Qt::white));
  EXPECT_LT(pic.CurrentY, 9);  // the next line is further down, lower in y

  const QImage shown = pic.grab().toImage();
  EXPECT_EQ(shown.pixelColor(50, 75), QColor(0, 0, 255));   // inside the box: lower left
  EXPECT_NE(shown.pixelColor(50, 25), QColor(0, 0, 255));   // above it
  EXPECT_NE(shown.pixelColor(150, 75), QColor(0, 0, 255));  // right of it
  pic.Cls();
  EXPECT_TRUE(pic.Ops().empty());
  EXPECT_NE(pic.grab().toImage().pixelColor(50, 75), QColor(0, 0, 255));
}

}  // namespace
