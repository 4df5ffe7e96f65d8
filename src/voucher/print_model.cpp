#include "voucher/print_model.h"

#include "platform/numbers.h"
#include "platform/print.h"

#include <algorithm>
#include <cmath>

namespace wexo {
namespace {

// The paper of a form that sets none: the printer's paper, taken as A4 portrait.
constexpr double A4Width = 11906;
constexpr double A4Height = 16838;
// One point is 20 twips: a character cell of a size in points is that many times 20 twips.
constexpr double TwipsPerPoint = 20;

double sumOf(const LayoutValues& values, const QStringList& keys)
{
    double sum = 0;
    for (const QString& k : keys)
        sum += values.twips(k);
    return sum;
}

QString outOfRange(const QString& field)
{
    return QStringLiteral("“%1”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。").arg(field);
}

QString offPage(const QString& field)
{
    return QStringLiteral("“%1”的打印位置落在纸张之外，请检查偏移设置。").arg(field);
}

QString pastEdge(const QString& field)
{
    return QStringLiteral("“%1”的文字超出纸张的可打印范围，打印不全，请检查偏移设置或缩短文字。").arg(field);
}

// A point lies on the page (its edges included).
bool pointOnPage(double x, double y, const QSizeF& page)
{
    return x >= 0 && y >= 0 && x <= page.width() && y <= page.height();
}

// A text cell of one character at (x, y) lies on the page.
bool cellOnPage(double x, double y, double fontSize, const QSizeF& page)
{
    const double cell = fontSize * TwipsPerPoint;
    return x >= 0 && y >= 0 && x + cell <= page.width() && y + cell <= page.height();
}

QString describe(const PrintLayout& layout, const PrintFieldDef& f, const PrintInputs& in)
{
    if (in.fieldCaption) {
        const QString c = in.fieldCaption(f);
        if (!c.isEmpty())
            return c;
    }
    if (!f.caption.isEmpty())
        return f.caption;
    if (f.kind == PrintFieldDef::Kind::Fixed && !f.text.trimmed().isEmpty())
        return f.text.simplified();
    const QString beside = CaptionBeside(layout, f);
    if (!beside.isEmpty())
        return beside;
    return f.box.isEmpty() ? f.text : f.box;
}

double digitShift(const PrintLayout& layout, const LayoutValues& values, const PrintFieldDef& f)
{
    if (f.digitRow < 0 || f.digitRow >= int(layout.digitRows.size()))
        return 0;
    const DigitRowDef& row = layout.digitRows[std::size_t(f.digitRow)];
    double spacing = 0;
    if (!row.spacingKey.isEmpty())
        spacing = row.twipsPerUnit > 0 ? numericValue(values.stored(row.spacingKey)) * row.twipsPerUnit
                                       : values.twips(row.spacingKey);
    const double gap = row.extraGapKey.isEmpty() ? 0.0 : values.twips(row.extraGapKey);
    return f.digitIndex * spacing + std::max(0, f.digitIndex - 5) * gap;
}

struct CopyOffset {
    double x = 0;
    double y = 0;
    bool rounded = false;
};

QString expandJoined(const QString& pattern, const std::function<QString(const QString&)>& boxText)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', i);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        if (open < 0 || close < 0) {
            out += pattern.mid(i);
            break;
        }
        out += pattern.mid(i, open - i);
        out += boxText(pattern.mid(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

} // namespace

QStringList joinedBoxes(const QString& pattern)
{
    QStringList names;
    static_cast<void>(expandJoined(pattern, [&](const QString& name) {
        names << name;
        return QString();
    }));
    return names;
}

SplitName SplitLongName(const QString& name, int threshold)
{
    const std::u32string chars = name.toStdU32String();
    if (threshold < 0 || chars.size() <= std::size_t(threshold))
        return {name, QString(), false};
    return {QString::fromStdU32String(chars.substr(0, std::size_t(threshold))),
            QString::fromStdU32String(chars.substr(std::size_t(threshold))), true};
}

QSizeF PrintLayout::page(int orientation) const
{
    QSizeF size(paperWidth.value_or(A4Width), paperHeight.value_or(A4Height));
    if (orientation == 2)
        size.transpose();   // the paper turned on its side
    return size;
}

namespace {

// PlaceFields; with `edgeFaults` every field that falls off or runs past the page is listed
// (by box or text) instead of refusing, and every print option counts as on.
std::optional<PlacedPrint> place(const PrintLayout& layout, const PrintInputs& in, const PlaceOptions& options,
                                 QString* error, QStringList* edgeFaults)
{
    auto fail = [&](const QString& message) -> std::optional<PlacedPrint> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    static const LayoutValues none;
    const LayoutValues& values = in.values ? *in.values : none;
    auto boxText = [&](const QString& name) { return in.boxText && !name.isEmpty() ? in.boxText(name) : QString(); };

    PlacedPrint placed;
    placed.paperHeight = layout.paperHeight;
    placed.paperWidth = layout.paperWidth;
    if (!layout.orientationKey.isEmpty())
        placed.orientation = values.printOrientation(layout.orientationKey);
    QSizeF page = layout.page(placed.orientation.value_or(1));
    if (in.device) {
        PrintJob probe;
        if (layout.paperWidth)
            probe.paperWidth = *layout.paperWidth;
        if (layout.paperHeight)
            probe.paperHeight = *layout.paperHeight;
        probe.orientation = placed.orientation.value_or(0);
        QString why;
        const std::optional<QSizeF> printable = in.device->printableSize(probe, &why);
        if (!printable)
            return fail(QStringLiteral("无法取得打印机“%1”的可打印范围：%2").arg(in.device->deviceName(), why));
        page = *printable;
    }
    // A position outside 16 bits is named first; a field off the page after every position is known.
    QString firstOffPage;
    auto offEdge = [&](const QString& fault, const QString& message) {
        if (edgeFaults)
            *edgeFaults << fault;
        else if (firstOffPage.isEmpty())
            firstOffPage = message;
    };

    for (const SheetLine& l : layout.separators) {
        const double shift = l.yKey.isEmpty() ? 0.0 : values.twips(l.yKey);
        const double y1 = l.y1 + shift;
        const double y2 = l.y2 + shift;
        const QString name = l.caption.isEmpty() ? QStringLiteral("间隔线") : l.caption;
        if (!inInt16Range(float(y1)) || !inInt16Range(float(y2)))
            return fail(outOfRange(name));
        if (!pointOnPage(l.x1, y1, page) || !pointOnPage(l.x2, y2, page))
            offEdge(name, offPage(name));
        placed.fields.push_back({{}, double(l.x1), float(y1), 9, false, true, double(l.x2), float(y2)});
    }

    std::vector<PrintCopyDef> copies = layout.copies;
    if (copies.empty())
        copies.push_back({});
    for (const PrintCopyDef& copy : copies) {
        auto offset = [&](const QString& name) -> double {
            if (name.isEmpty())
                return 0;
            switch (copy.source) {
            case OffsetSource::LayoutKeys: return values.twips(name);
            case OffsetSource::Boxes: return numericValue(boxText(name));
            case OffsetSource::PrintAdjustment: return 0;
            }
            return 0;
        };
        double wholeX = copy.source == OffsetSource::PrintAdjustment ? in.adjustmentX : offset(copy.x);
        double wholeY = copy.source == OffsetSource::PrintAdjustment ? in.adjustmentY : offset(copy.y);
        const QString copyName = copy.caption.isEmpty() ? QStringLiteral("整体") : copy.caption;
        if (copy.roundY) {
            const std::optional<std::int16_t> rounded = toInt16(wholeY);
            if (!rounded)
                return fail(outOfRange(copyName));
            wholeY = *rounded;
        }
        wholeY += copy.extraY;
        auto nameOf = [&](const PrintFieldDef& f) { return copy.namedAsWhole ? copyName : describe(layout, f, in); };
        auto fault = [&](const PrintFieldDef& f) { return f.box.isEmpty() ? f.text : f.box; };

        for (const PrintFieldDef& f : layout.fields) {
            if (options.withoutDate && f.isDate)
                continue;
            if (!edgeFaults && !f.onlyWithOption.isEmpty() && !values.optionOn(f.onlyWithOption))
                continue;
            const double x = f.baseX + wholeX + sumOf(values, f.xKeys) + digitShift(layout, values, f);
            const double keysY = sumOf(values, f.yKeys);
            if (copy.roundY && !inInt16Range(f.baseY + wholeY))
                return fail(outOfRange(nameOf(f)));
            const double y = f.baseY + wholeY + keysY;
            // The printer takes single-precision twips in 16 bits.
            auto checked = [&](double vx, double vy) { return inInt16Range(float(vx)) && inInt16Range(float(vy)); };
            if (!checked(x, y))
                return fail(outOfRange(nameOf(f)));

            if (f.kind == PrintFieldDef::Kind::Line) {
                const double x2 = f.endX + (x - f.baseX);
                const double y2 = f.endY + (y - f.baseY);
                if (!checked(x2, y2))
                    return fail(outOfRange(nameOf(f)));
                if (!pointOnPage(x, y, page) || !pointOnPage(x2, y2, page))
                    offEdge(fault(f), offPage(nameOf(f)));
                placed.fields.push_back({{}, float(x), float(y), f.fontSize, false, true, float(x2), float(y2)});
                continue;
            }

            // The texts this element prints: (text, Y, size).
            struct Piece {
                QString text;
                double y;
                double size;
            };
            std::vector<Piece> pieces;
            const QString own = f.kind == PrintFieldDef::Kind::Fixed    ? f.text
                                : f.kind == PrintFieldDef::Kind::Joined ? expandJoined(f.text, boxText)
                                                                         : boxText(f.box);
            if (f.nameRule >= 0 && f.nameRule < int(layout.nameRules.size())) {
                const NameRule& rule = layout.nameRules[std::size_t(f.nameRule)];
                const QString deciding = rule.decidingBox.isEmpty() ? own : boxText(rule.decidingBox);
                const SplitName split = SplitLongName(deciding, rule.threshold);
                if (!split.isLong)
                    pieces.push_back({own, y, rule.normalSize});
                else if (!rule.split)
                    pieces.push_back({own, y, rule.smallSize});
                else {
                    pieces.push_back({split.line1, y + rule.line1Shift, rule.smallSize});
                    pieces.push_back({split.line2, y + rule.line2Shift, rule.smallSize});
                }
            } else {
                pieces.push_back({own, y, f.fontSize});
            }
            if (f.kind == PrintFieldDef::Kind::Box && layout.secretBoxes.contains(f.box) && !own.isEmpty())
                placed.confidential = true;
            for (const Piece& p : pieces) {
                if (!checked(x, p.y))
                    return fail(outOfRange(nameOf(f)));
                if (!p.text.isEmpty()) {
                    // The whole text, as wide and high as the printing font makes it, must
                    // print: nothing may be cut at the page's edge.
                    const QSizeF extent = printedTextSize(p.text, p.size, f.bold);
                    if (!cellOnPage(x, p.y, p.size, page))
                        offEdge(fault(f), offPage(nameOf(f)));
                    else if (x + extent.width() > page.width() + 0.5 || p.y + extent.height() > page.height() + 0.5)
                        offEdge(fault(f), pastEdge(nameOf(f)));
                }
                placed.fields.push_back({p.text, float(x), float(p.y), p.size, f.bold});
            }
        }
    }
    if (!firstOffPage.isEmpty())
        return fail(firstOffPage);
    return placed;
}

} // namespace

std::optional<PlacedPrint> PlaceFields(const PrintLayout& layout, const PrintInputs& in, const PlaceOptions& options,
                                       QString* error)
{
    return place(layout, in, options, error, nullptr);
}

QStringList FieldsPastEdge(const PrintLayout& layout, const QStringList& longBoxes, int characters)
{
    const QString longText(characters, QChar(0x6C49));   // 汉, as wide as any character
    PrintInputs in;
    in.boxText = [&](const QString& box) { return longBoxes.contains(box) ? longText : QString(); };
    QStringList faults;
    QString error;
    if (!place(layout, in, {}, &error, &faults))
        faults << error;
    faults.removeDuplicates();
    return faults;
}

QString CaptionBeside(const PrintLayout& layout, const PrintFieldDef& field)
{
    // A fixed text left of the field in its row is its caption; failing that the nearest one.
    constexpr double Row = 300;
    const PrintFieldDef* best = nullptr;
    double bestScore = 0;
    for (const PrintFieldDef& c : layout.fields) {
        if (&c == &field || c.kind != PrintFieldDef::Kind::Fixed || c.text.trimmed().isEmpty())
            continue;
        const double dx = field.baseX - c.baseX;
        const double dy = field.baseY - c.baseY;
        const bool leftInRow = dx >= 0 && std::abs(dy) <= Row;
        const double score = std::hypot(dx, dy) + (leftInRow ? 0 : 1e6);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (!best)
        return QString();
    QString caption = best->text;
    caption.remove(u' ');
    caption.remove(QChar(0x3000));
    while (caption.endsWith(u':') || caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption;
}

QStringList FieldsOffPage(const PrintLayout& layout)
{
    QStringList off;
    const QSizeF page = layout.page(1);
    std::vector<PrintCopyDef> copies = layout.copies;
    if (copies.empty())
        copies.push_back({});
    for (const PrintCopyDef& copy : copies)
        for (const PrintFieldDef& f : layout.fields) {
            const double y = f.baseY + copy.extraY;
            double size = f.fontSize;
            if (f.nameRule >= 0 && f.nameRule < int(layout.nameRules.size()))
                size = layout.nameRules[std::size_t(f.nameRule)].normalSize;
            auto inside = [&](double x, double py) { return x >= 0 && py >= 0 && x <= page.width() && py <= page.height(); };
            const bool on = f.kind == PrintFieldDef::Kind::Line ? inside(f.baseX, y) && inside(f.endX, f.endY + copy.extraY)
                                                                 : cellOnPage(f.baseX, y, size, page);
            if (!on)
                off << (f.box.isEmpty() ? f.text : f.box);
        }
    return off;
}

void PrintField(Printer& printer, const PlacedField& field)
{
    if (field.line) {
        printer.line(field.x, field.y, field.x2, field.y2);
        return;
    }
    printer.currentX = field.x;
    printer.currentY = field.y;
    printer.setFontSize(field.fontSize);
    printer.setFontBold(field.bold);
    printer.print(field.text);
}

bool PrintPlaced(const PlacedPrint& print, PrintDevice* device, const QString& documentName, QString* error)
{
    Printer printer(device, documentName);
    if (print.paperHeight)
        printer.setPaperHeight(*print.paperHeight);
    if (print.paperWidth)
        printer.setPaperWidth(*print.paperWidth);
    if (print.orientation)
        printer.setOrientation(*print.orientation);
    printer.setConfidential(print.confidential);
    for (const PlacedField& f : print.fields)
        PrintField(printer, f);
    return printer.endDoc(error);
}

} // namespace wexo
