#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace wexo::test {

// A word of a PDF page as pdftotext -bbox reports it, in points from the top-left corner.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    std::optional<PdfWord> find(const QString& text) const;
};

// Reads the first page (or page n, 1-based) of a PDF file with pdftotext -bbox.
PdfPage readPdfWords(const QString& path, int page = 1);

} // namespace wexo::test
