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

// One glyph of a page as Ghostscript's text extraction (txtwrite) reports it: the point where
// it starts on its baseline, in points from the top-left corner of the page, whichever way
// the text runs. Unlike the words above this also reads pages whose fonts no longer say which
// character a glyph is (a PDF printed through PostScript). code is Ghostscript's guess at the
// character, for messages only: it is unreliable for embedded CID fonts and such pages.
struct PdfGlyph {
    QString code;
    double x = 0, y = 0;
};

// The glyphs of page n (1-based) of a PDF file, in the order they were drawn.
std::vector<PdfGlyph> readPdfGlyphs(const QString& path, int page = 1);

} // namespace wexo::test
