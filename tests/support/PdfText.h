#pragma once
// Reading a printed PDF back as text, for the prints' end-to-end tests.
#include <QString>
#include <filesystem>

namespace test {

// True when pdftotext is installed (the tests that need it skip otherwise).
bool HavePdfToText();

// The text of `pdf` as pdftotext extracts it, in NFKC and without blanks:
// the CJK fonts share glyphs between ideographs and Kangxi radicals, and the
// extracted text may name the radical (⼭ for 山). Empty when it cannot be read.
QString PdfText(const std::filesystem::path& pdf);

}  // namespace test
