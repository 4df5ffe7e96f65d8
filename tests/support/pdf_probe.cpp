/*
 * Reads back the text of one PDF page by running an external program and picking its standard
 * output apart with regular expressions. pdftotext supplies whole words with their boxes and the
 * page size; Ghostscript supplies single characters with a position. Both report in points, so
 * their results can be compared. If a program cannot be started, its output is empty and no words
 * or glyphs come back.
 */
#include "support/pdf_probe.h"

#include <QProcess>
#include <QRegularExpression>

namespace wexo::test {

// The whole word must be equal, and the first of several equal words wins. pdftotext splits at
// spaces, so a text containing one is not found.
std::optional<PdfWord> PdfPage::find(const QString& text) const
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

PdfPage readPdfWords(const QString& path, int page)
{
    QProcess p;
    // The same number as first and last page limits the output to that page, counted from 1; the
    // final "-" sends it to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfPage out;
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    const auto pm = pageRe.match(html);
    // Without a page header in the output, width and height keep their default values.
    if (pm.hasMatch()) {
        out.width = pm.captured(1).toDouble();
        out.height = pm.captured(2).toDouble();
    }
    auto it = wordRe.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        PdfWord w;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                     .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                     .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        out.words.push_back(w);
    }
    return out;
}

std::vector<PdfGlyph> readPdfGlyphs(const QString& path, int page)
{
    // At 720 dpi the boxes come in tenths of a point.
    const double resolution = 720;
    QProcess p;
    // The resolution passed here must be the one toPoints divides by, or every position is scaled
    // wrongly.
    p.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                   QStringLiteral("-dSAFER"), QStringLiteral("-r%1").arg(resolution),
                                   QStringLiteral("-dFirstPage=%1").arg(page), QStringLiteral("-dLastPage=%1").arg(page),
                                   QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-dTextFormat=0"),
                                   QStringLiteral("-sOutputFile=-"), path});
    p.waitForFinished(60000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // Only the first two bbox numbers are captured; the other two are matched but dropped.
    static const QRegularExpression charRe(
        QStringLiteral("<char bbox=\"([\\d.-]+) ([\\d.-]+) [\\d.-]+ [\\d.-]+\" c=\"([^\"]*)\"/>"));
    // 72 / 720 is 0.1, so a bbox value of 1234 becomes 123.4 points.
    const double toPoints = 72.0 / resolution;
    std::vector<PdfGlyph> out;
    auto it = charRe.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({m.captured(3), m.captured(1).toDouble() * toPoints, m.captured(2).toDouble() * toPoints});
    }
    return out;
}

} // namespace wexo::test
