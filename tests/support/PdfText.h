#pragma once
// Reading a printed PDF back as text, for the prints' end-to-end tests.
#include <QString>
#include <filesystem>

namespace test {

// True when pdftotext is installed (the tests that need it skip otherwise).
bool HavePdfToText();

// The text of `pdf` as pdftotext extracts it, in NFKC and without blanks, for
// tests of what stands on a page rather than of how it reads back. Empty
// when it cannot be read.
QString PdfText(const std::filesystem::path& pdf);

// The text exactly as pdftotext extracts it, line by printed line (-layout):
// what a user searching or copying from the PDF gets.
QString PdfRawText(const std::filesystem::path& pdf);

}  // namespace test
