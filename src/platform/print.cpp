#include "platform/print.h"

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/failure_reason.h"
#include "platform/quote.h"
#include "platform/staging_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace wexo {

int PrintJob::pageCount() const
{
    int pages = 1;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::NewPage)
            ++pages;
    return pages;
}

std::vector<PrintOp> PrintJob::texts() const
{
    std::vector<PrintOp> out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Text)
            out.push_back(op);
    return out;
}

std::optional<QSizeF> PrintDevice::printableSize(const PrintJob& job, QString*)
{
    return jobPaperSize(job, QSizeF(11906, 16838));
}

QSizeF jobPaperSize(const PrintJob& job, const QSizeF& ownPaper)
{
    QSizeF size = ownPaper;
    if (job.paperWidth && job.paperHeight && *job.paperWidth > 0 && *job.paperHeight > 0)
        size = QSizeF(*job.paperWidth, *job.paperHeight);
    if (job.orientation == 2)
        size.transpose();   // the paper turned on its side
    return size;
}

QSizeF printedTextSize(const QString& text, double points, bool bold, const QString& fontName)
{
    const QFontMetricsF metrics(printFont(fontName, points, bold));
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

namespace {

// The ink of single glyphs, from their outlines, at the glyph's origin: measured once for the
// run of the program, by font (family, style, pixel size, weight, as bold is asked for) and glyph.
// A font's few thousand glyphs in use at a few sizes stay small; past a bound it starts afresh.
class GlyphInks {
public:
    QRectF of(const QRawFont& font, const QString& fontKey, quint32 glyph)
    {
        const QMutexLocker lock(&mutex_);
        QHash<quint32, QRectF>& glyphs = fonts_[fontKey];
        const auto found = glyphs.constFind(glyph);
        if (found != glyphs.constEnd())
            return *found;
        if (++count_ > Bound) {
            fonts_.clear();
            count_ = 1;
            return fonts_[fontKey].insert(glyph, font.pathForGlyph(glyph).boundingRect()).value();
        }
        return glyphs.insert(glyph, font.pathForGlyph(glyph).boundingRect()).value();
    }

private:
    static constexpr int Bound = 200000;
    QMutex mutex_;
    QHash<QString, QHash<quint32, QRectF>> fonts_;
    int count_ = 0;
};

GlyphInks& glyphInks()
{
    static GlyphInks inks;
    return inks;
}

} // namespace

PrintedTextMeasure measurePrintedText(const QString& text, double points, bool bold, const QString& fontName)
{
    if (text.isEmpty())
        return {};
    // Laid out as drawText lays out a text in renderPrintJob: lines broken at its line breaks
    // only, each on whole units below the last, starting at the top left.
    const QFont font = printFont(fontName, points, bold);
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);   // a trailing blank moves the pen on
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    PrintedTextMeasure measure;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        measure.advance = std::max(measure.advance, double(line.naturalTextWidth()));
    }
    layout.endLayout();
    // The union of the glyphs' outlines where the layout puts them.
    QRectF& ink = measure.ink;
    const QString weight = bold ? QStringLiteral("|b") : QStringLiteral("|r");
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString fontKey = raw.familyName() + u'|' + raw.styleName() + u'|' + QString::number(raw.pixelSize())
                                + u'|' + QString::number(raw.weight()) + u'|' + QString::number(int(raw.style())) + weight;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = glyphInks().of(raw, fontKey, glyphs[i]);
            if (!glyph.isNull())
                ink = ink.isNull() ? glyph.translated(positions[i]) : ink.united(glyph.translated(positions[i]));
        }
    }
    return measure;
}

QRectF printedTextInk(const QString& text, double points, bool bold, const QString& fontName)
{
    return measurePrintedText(text, points, bold, fontName).ink;
}

QString defaultPrintFontFamily() { return QStringLiteral("AR PL UMing CN"); }

void installFontSubstitutions()
{
    const QString song = defaultPrintFontFamily();
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体")})
        QFont::insertSubstitution(name, song);
}

void applyPageLayout(const PrintJob& job, QPagedPaintDevice& device)
{
    const QPageLayout::Orientation orientation =
        job.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageSize size = device.pageLayout().pageSize();
    if (job.paperWidth && job.paperHeight && *job.paperWidth > 0 && *job.paperHeight > 0) {
        // Custom paper as it is; QPageSize would otherwise swap or snap it to a standard size.
        // Pages come out in whole points (the PDF writer rounds to them), and CUPS passes a
        // paper size on in hundredths of a millimetre, then in whole points, cutting it down at
        // each step: asked for 800 x 250 pt, a printer got 799 x 249 and the print was shrunk
        // to fit. So the size is rounded to whole points and asked for in millimetres rounded
        // up to the hundredth, which both steps bring back to the same whole points.
        auto millimetres = [](double twips) {
            const double points = qMax(1, qRound(twips / 20.0));
            return std::ceil(points * 2540.0 / 72.0 - 1e-6) / 100.0;
        };
        size = QPageSize(QSizeF(millimetres(*job.paperWidth), millimetres(*job.paperHeight)), QPageSize::Millimeter,
                         QStringLiteral("Custom"), QPageSize::ExactMatch);
    }
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

bool keepsPrinterPage(const PrintJob& job)
{
    return !job.paperWidth && !job.paperHeight && job.orientation == 0;
}

QPageSize systemDefaultPageSize()
{
    // A paper name as libpaper writes it ("a4", "letter"), matched against the standard sizes.
    auto byName = [](QString name) -> std::optional<QPageSize> {
        name = name.trimmed();
        if (name.isEmpty())
            return std::nullopt;
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const auto size = QPageSize::PageSizeId(id);
            if (QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
                return QPageSize(size);
        }
        return std::nullopt;
    };
    if (auto size = byName(QString::fromLocal8Bit(qgetenv("PAPERSIZE"))))
        return *size;
    QFile file(QStringLiteral("/etc/papersize"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (auto size = byName(line))
                return *size;
            break;
        }
    }
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

QFont printFont(const QString& fontName, double points, bool bold)
{
    QFont font(fontName.isEmpty() ? defaultPrintFontFamily() : fontName);
    // Sizes in twips: a point is 20 twips.
    font.setPixelSize(qMax(1, qRound(points * 20)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

FittedPrintText fitPrintText(const QString& text, double width, double points, double minPoints, bool whole,
                             const QString& fontName, bool bold)
{
    minPoints = qMin(minPoints, points);
    // Half points from the given size down (9, 8.5, 8, ...), the minimum last.
    for (double size = points;; size = qMax(size - 0.5, minPoints)) {
        if (printedTextSize(text, size, bold, fontName).width() <= width)
            return {text, size};
        if (size <= minPoints)
            break;
    }
    if (whole) {
        // Fonts print in whole twips, twentieths of a point. The width is near proportional to
        // the size (the font is unhinted): start there and step down until it fits.
        const double widthAtMin = qMax(1.0, printedTextSize(text, minPoints, bold, fontName).width());
        int twentieths = int(std::floor(minPoints * 20 * width / widthAtMin));
        while (twentieths > 1 && printedTextSize(text, twentieths / 20.0, bold, fontName).width() > width)
            --twentieths;
        return {text, qMax(twentieths, 1) / 20.0};
    }
    const QFontMetricsF metrics(printFont(fontName, minPoints, bold));
    return {metrics.elidedText(text, Qt::ElideRight, width), minPoints};
}

void renderPrintJob(const PrintJob& job, QPagedPaintDevice& device, QPainter& painter, double unitsPerTwip)
{
    painter.save();
    painter.scale(unitsPerTwip, unitsPerTwip);
    for (const PrintOp& op : job.ops) {
        switch (op.kind) {
        case PrintOp::Kind::NewPage:
            device.newPage();
            break;
        case PrintOp::Kind::Line: {
            QPen pen(Qt::black);
            pen.setWidthF(15); // about one point
            painter.setPen(pen);
            painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
            break;
        }
        case PrintOp::Kind::Text: {
            painter.setFont(printFont(op.fontName, op.fontSize, op.bold));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(op.x, op.y, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, op.text);
            break;
        }
        }
    }
    painter.restore();
}

QString PdfPrintDevice::defaultName() { return QStringLiteral("PDF打印机"); }

PdfPrintDevice::PdfPrintDevice(QString folder) : folder_(std::move(folder)) {}

QString PdfPrintDevice::defaultFolder() { return programFile(QStringLiteral("PDF")); }

QString PdfPrintDevice::outputFolder() const { return folder_.isEmpty() ? defaultFolder() : folder_; }

namespace {

// A PDF file as a message names it: its folder, and its name (which holds the voucher number)
// shortened.
QString quotedPdfFile(const QString& path)
{
    const QFileInfo file(path);
    return QDir::toNativeSeparators(file.dir().filePath(shortQuote(file.fileName())));
}

QString writeFailure(const QString& path, int osError)
{
    if (osErrorReason(osError) == FailureReason::DiskFull)
        return QStringLiteral("无法保存 PDF 文件 %1：磁盘空间可能已满。没有留下文件。").arg(quotedPdfFile(path));
    return QStringLiteral("无法保存 PDF 文件 %1：%2。没有留下文件。")
        .arg(quotedPdfFile(path), reasonText(osError));
}

// The longest file name, in bytes, the folder's file system takes (at most 255, which every
// usual one takes).
qsizetype fileNameLimit(const QString& folder)
{
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? std::min<qsizetype>(max, 255) : 255;
}

// What the PDF file's name adds to its document part, in bytes at most: "-yyyyMMdd-HHmmss", a
// uniqueness number "-N" (up to ten digits) and ".pdf"; and 8 bytes more kept free, so that
// names stay as they have always been cut.
constexpr qsizetype FileNameAddition = 16 + 11 + 4 + 1 + 7;

// The document part of the PDF file's name: the document name with separators, blanks,
// control characters and the characters other systems refuse in a file name made "_", cut
// to `bytes` bytes of UTF-8 at a character boundary. "打印" when nothing is left.
QString pdfNamePart(const QString& documentName, qsizetype bytes)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString part;
    qsizetype used = 0;
    for (char32_t c : documentName.toUcs4()) {
        if (c < 0x20 || c == 0x7F || (c < 0x80 && refused.contains(QChar(c))) || QChar::isSpace(c) ||
            QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format ||
            QChar::category(c) == QChar::Other_Surrogate || c == 0xFFFD)
            c = u'_';
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used + size > bytes)
            break;
        used += size;
        part += QString::fromUcs4(&c, 1);
    }
    return part.isEmpty() ? QStringLiteral("打印") : part;
}

} // namespace

std::optional<QSizeF> PdfPrintDevice::printableSize(const PrintJob& job, QString*)
{
    return jobPaperSize(job, systemDefaultPageSize().size(QPageSize::Point) * 20);
}

bool PdfPrintDevice::ready(QString* error)
{
    const QString folder = outputFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法创建保存 PDF 文件的文件夹 %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
        if (error)
            *error = QStringLiteral("无法在文件夹 %1 中保存 PDF 文件：%2")
                         .arg(QDir::toNativeSeparators(folder), reasonText(errno));
        return false;
    }
    return true;
}

bool PdfPrintDevice::print(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return false;
    const QString folder = outputFolder();
    // A file name that always works: however long or odd the voucher number, the name fits
    // the file system (cut at a character, not within one) and stays unique.
    const QString base = pdfNamePart(job.documentName, fileNameLimit(folder) - FileNameAddition);
    const QString stamp = clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(base, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2-%3.pdf").arg(base, stamp).arg(n));

    // The whole document is made in memory first; writing it out is then one checked step.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1440); // one device unit is one twip
        writer.setCreator(QStringLiteral("岑沃凭证打印"));
        writer.setTitle(job.documentName);
        if (keepsPrinterPage(job)) {
            // The PDF printer's own paper is the system's default; it has no unprintable margin.
            QPageLayout page(systemDefaultPageSize(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
            page.setMode(QPageLayout::FullPageMode);
            writer.setPageLayout(page);
        } else {
            applyPageLayout(job, writer);
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("无法生成 PDF 文件 %1").arg(quotedPdfFile(path));
            return false;
        }
        renderPrintJob(job, writer, painter, 1.0);
        if (!painter.end() || pdf.isEmpty()) {
            if (error)
                *error = QStringLiteral("无法生成 PDF 文件 %1").arg(quotedPdfFile(path));
            return false;
        }
    }
    // Written whole through a staging file in the PDF folder, flushed to disk and renamed, or
    // not at all; what a print killed halfway left there goes first. A document with a secret
    // is its owner's only from the first byte; any other gets the usual permissions (umask).
    int osError = 0;
    QString failure;
    if (!writeThroughStagingFile(path, pdf, &failure, &osError,
                                 job.confidential ? FileAccess::OwnerOnly : FileAccess::Usual)) {
        if (error)
            *error = writeFailure(path, osError ? osError : EIO);
        return false;
    }
    lastFile_ = path;
    return true;
}

Printer::Printer(PrintDevice* device, QString documentName) : device_(device)
{
    job_.documentName = std::move(documentName);
}

void Printer::print(const QString& text) { printAt(currentX, currentY, text); }

void Printer::printAt(double x, double y, const QString& text)
{
    job_.ops.push_back(
        {.kind = PrintOp::Kind::Text, .x = x, .y = y, .text = text, .fontSize = fontSize_, .bold = bold_});
    currentX = x;
    currentY = y;
}

void Printer::line(double x1, double y1, double x2, double y2)
{
    job_.ops.push_back({.kind = PrintOp::Kind::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2});
    currentX = x2;
    currentY = y2;
}

void Printer::newPage()
{
    job_.ops.push_back({.kind = PrintOp::Kind::NewPage});
    currentX = currentY = 0;
}

bool Printer::endDoc(QString* error, bool* mayHavePrinted)
{
    if (mayHavePrinted)
        *mayHavePrinted = false;
    PrintJob job = std::move(job_);
    job_ = PrintJob();
    job_.documentName = job.documentName;
    currentX = currentY = 0;
    if (!device_) {
        if (error)
            *error = QStringLiteral("没有可用的打印机");
        return false;
    }
    if (device_->print(job, error))
        return true;
    if (mayHavePrinted)
        *mayHavePrinted = device_->failedJobMayPrint();
    return false;
}

QString printersNotRead()
{
    return QStringLiteral("系统的打印服务（CUPS）没有响应，读不到系统中的打印机，请确认打印服务已经启动"
                          "（要打印成PDF文件，请在“选择打印机”中选择PDF打印机）。");
}

Printers& Printers::instance()
{
    static Printers printers;
    return printers;
}

void Printers::install(DeviceList devices, const QString& defaultName, Source source)
{
    devices_ = std::move(devices);
    unlisted_.reset();
    source_ = std::move(source);
    unread_ = false;
    current_ = find(defaultName);
    if (!current_ && !devices_.empty())
        current_ = devices_.front().get();
}

void Printers::installUnread(DeviceList devices, Source source)
{
    devices_ = std::move(devices);
    unlisted_.reset();
    source_ = std::move(source);
    unread_ = true;
    current_ = nullptr;
}

bool Printers::refresh()
{
    if (!source_)
        return true;
    std::optional<Listed> listed = source_();
    if (!listed)
        return false;
    DeviceList fresh = std::move(listed->devices);
    if (unlisted_)
        devices_.push_back(std::move(unlisted_));
    for (auto& device : fresh) {
        const auto same = std::find_if(devices_.begin(), devices_.end(), [&](const auto& old) {
            return old && old->deviceName() == device->deviceName();
        });
        if (same != devices_.end())
            device = std::move(*same);
    }
    for (auto& old : devices_)
        if (old && old.get() == current_)
            unlisted_ = std::move(old);
    devices_ = std::move(fresh);
    if (unread_) {
        // The system's default, as at a start that read the list.
        unread_ = false;
        current_ = find(listed->defaultName);
        if (!current_ && !devices_.empty())
            current_ = devices_.front().get();
    }
    return true;
}

PrintDevice* Printers::currentForPrint(QString* error)
{
    if (unread_ && !refresh()) {
        if (error)
            *error = printersNotRead();
        return nullptr;
    }
    if (!current_ && error)
        *error = QStringLiteral("没有可用的打印机，请先选择打印机。");
    return current_;
}

void Printers::installPdfOnly()
{
    DeviceList list;
    list.push_back(std::make_unique<PdfPrintDevice>());
    install(std::move(list));
}

QStringList Printers::deviceNames() const
{
    QStringList names;
    for (const auto& d : devices_)
        names << d->deviceName();
    return names;
}

PrintDevice* Printers::find(const QString& exactName) const
{
    for (const auto& d : devices_)
        if (d->deviceName() == exactName)
            return d.get();
    return nullptr;
}

bool Printers::setCurrent(const QString& exactName)
{
    PrintDevice* d = find(exactName);
    if (!d)
        return false;
    current_ = d;
    unread_ = false;
    return true;
}

} // namespace wexo
