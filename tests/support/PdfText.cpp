#include "support/PdfText.h"

#include <QProcess>
#include <QStandardPaths>

namespace test {

bool HavePdfToText() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString PdfRawText(const std::filesystem::path& pdf) {
  QProcess p;
  // -layout keeps each printed line whole: the prints' fixed-pitch face puts
  // a full em between words written with two blanks, which the default
  // reading order takes for a column gap.
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const std::filesystem::path& pdf) {
  return PdfRawText(pdf).normalized(QString::NormalizationForm_KC).remove(QChar(' '));
}

}  // namespace test
