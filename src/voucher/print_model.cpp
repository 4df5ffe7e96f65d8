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

// Where a print's fields land: the page, the separator lines, then every field in every copy.
// A position outside the printer's 16 bits stops the placement at once; a field off the page
// is named after every position is known. With `edgeFaults` every field that falls off or runs
// past the page is listed (by box or text) instead of refusing, and every print option counts
// as on.
class Placement {
public:
    Placement(const PrintLayout& layout, const PrintInputs& in, const PlaceOptions& options, QStringList* edgeFaults)
        : layout_(layout), in_(in), options_(options), values_(in.values ? *in.values : none()), edgeFaults_(edgeFaults)
    {
    }

    std::optional<PlacedPrint> run(QString* error)
    {
        const bool placed = findPage() && placeSeparators() && placeCopies();
        const QString fault = !placed ? failure_ : firstOffPage_;
        if (fault.isEmpty())
            return placed_;
        if (error)
            *error = fault;
        return std::nullopt;
    }

private:
    // Where a copy of the fields stands and how its faults are named.
    struct Copy {
        const PrintCopyDef& def;
        double x = 0;
        double y = 0;
    };
    // A text a field prints, at its own height and size.
    struct Piece {
        QString text;
        double y;
        double size;
    };

    static const LayoutValues& none()
    {
        static const LayoutValues empty;
        return empty;
    }

    bool fail(const QString& message)
    {
        failure_ = message;
        return false;
    }

    void offEdge(const QString& fault, const QString& message)
    {
        if (edgeFaults_)
            *edgeFaults_ << fault;
        else if (firstOffPage_.isEmpty())
            firstOffPage_ = message;
    }

    QString boxText(const QString& name) const
    {
        return in_.boxText && !name.isEmpty() ? in_.boxText(name) : QString();
    }

    // The paper and its orientation; with a printer, the part of the paper it prints on.
    bool findPage()
    {
        placed_.paperHeight = layout_.paperHeight;
        placed_.paperWidth = layout_.paperWidth;
        if (!layout_.orientationKey.isEmpty())
            placed_.orientation = values_.printOrientation(layout_.orientationKey);
        page_ = layout_.page(placed_.orientation.value_or(1));
        if (!in_.device)
            return true;
        PrintJob probe;
        if (layout_.paperWidth)
            probe.paperWidth = *layout_.paperWidth;
        if (layout_.paperHeight)
            probe.paperHeight = *layout_.paperHeight;
        probe.orientation = placed_.orientation.value_or(0);
        QString why;
        const std::optional<QSizeF> printable = in_.device->printableSize(probe, &why);
        if (!printable)
            return fail(QStringLiteral("无法取得打印机“%1”的可打印范围：%2").arg(in_.device->deviceName(), why));
        page_ = *printable;
        return true;
    }

    bool placeSeparators()
    {
        for (const SheetLine& l : layout_.separators) {
            const double shift = l.yKey.isEmpty() ? 0.0 : values_.twips(l.yKey);
            const double y1 = l.y1 + shift;
            const double y2 = l.y2 + shift;
            const QString name = l.caption.isEmpty() ? QStringLiteral("间隔线") : l.caption;
            if (!inInt16Range(float(y1)) || !inInt16Range(float(y2)))
                return fail(outOfRange(name));
            if (!pointOnPage(l.x1, y1, page_) || !pointOnPage(l.x2, y2, page_))
                offEdge(name, offPage(name));
            placed_.fields.push_back({{}, double(l.x1), float(y1), 9, false, true, double(l.x2), float(y2)});
        }
        return true;
    }

    bool placeCopies()
    {
        std::vector<PrintCopyDef> copies = layout_.copies;
        if (copies.empty())
            copies.push_back({});
        for (const PrintCopyDef& def : copies) {
            Copy copy{def};
            if (!findCopyOffset(copy))
                return false;
            for (const PrintFieldDef& f : layout_.fields)
                if (!placeField(copy, f))
                    return false;
        }
        return true;
    }

    // The whole copy's offset: from layout keys, boxes or the print-adjustment record; its Y
    // rounded to whole twips where the copy says so.
    bool findCopyOffset(Copy& copy)
    {
        const PrintCopyDef& def = copy.def;
        auto offset = [&](const QString& name) -> double {
            if (name.isEmpty())
                return 0;
            switch (def.source) {
            case OffsetSource::LayoutKeys: return values_.twips(name);
            case OffsetSource::Boxes: return numericValue(boxText(name));
            case OffsetSource::PrintAdjustment: return 0;
            }
            return 0;
        };
        copy.x = def.source == OffsetSource::PrintAdjustment ? in_.adjustmentX : offset(def.x);
        copy.y = def.source == OffsetSource::PrintAdjustment ? in_.adjustmentY : offset(def.y);
        if (def.roundY) {
            const std::optional<std::int16_t> rounded = toInt16(copy.y);
            if (!rounded)
                return fail(outOfRange(copyName(copy)));
            copy.y = *rounded;
        }
        copy.y += def.extraY;
        return true;
    }

    static QString copyName(const Copy& copy)
    {
        return copy.def.caption.isEmpty() ? QStringLiteral("整体") : copy.def.caption;
    }

    // The field's name in a message to the user.
    QString nameOf(const Copy& copy, const PrintFieldDef& f) const
    {
        return copy.def.namedAsWhole ? copyName(copy) : describe(layout_, f, in_);
    }

    // The field's name in a list of faults.
    static QString faultOf(const PrintFieldDef& f) { return f.box.isEmpty() ? f.text : f.box; }

    // The printer takes single-precision twips in 16 bits.
    static bool printable(double x, double y) { return inInt16Range(float(x)) && inInt16Range(float(y)); }

    bool printsNow(const PrintFieldDef& f) const
    {
        if (options_.withoutDate && f.isDate)
            return false;
        return edgeFaults_ || f.onlyWithOption.isEmpty() || values_.optionOn(f.onlyWithOption);
    }

    bool placeField(const Copy& copy, const PrintFieldDef& f)
    {
        if (!printsNow(f))
            return true;
        const double x = f.baseX + copy.x + sumOf(values_, f.xKeys) + digitShift(layout_, values_, f);
        const double keysY = sumOf(values_, f.yKeys);
        if (copy.def.roundY && !inInt16Range(f.baseY + copy.y))
            return fail(outOfRange(nameOf(copy, f)));
        const double y = f.baseY + copy.y + keysY;
        if (!printable(x, y))
            return fail(outOfRange(nameOf(copy, f)));
        return f.kind == PrintFieldDef::Kind::Line ? placeLine(copy, f, x, y) : placeText(copy, f, x, y);
    }

    bool placeLine(const Copy& copy, const PrintFieldDef& f, double x, double y)
    {
        const double x2 = f.endX + (x - f.baseX);
        const double y2 = f.endY + (y - f.baseY);
        if (!printable(x2, y2))
            return fail(outOfRange(nameOf(copy, f)));
        if (!pointOnPage(x, y, page_) || !pointOnPage(x2, y2, page_))
            offEdge(faultOf(f), offPage(nameOf(copy, f)));
        placed_.fields.push_back({{}, float(x), float(y), f.fontSize, false, true, float(x2), float(y2)});
        return true;
    }

    QString textOf(const PrintFieldDef& f) const
    {
        switch (f.kind) {
        case PrintFieldDef::Kind::Fixed: return f.text;
        case PrintFieldDef::Kind::Joined: return expandJoined(f.text, [this](const QString& box) { return boxText(box); });
        default: return boxText(f.box);
        }
    }

    // The field's text as it prints: whole, smaller, or split on two lines by its long-name rule.
    std::vector<Piece> piecesOf(const PrintFieldDef& f, const QString& text, double y) const
    {
        if (f.nameRule < 0 || f.nameRule >= int(layout_.nameRules.size()))
            return {{text, y, f.fontSize}};
        const NameRule& rule = layout_.nameRules[std::size_t(f.nameRule)];
        const QString deciding = rule.decidingBox.isEmpty() ? text : boxText(rule.decidingBox);
        const SplitName split = SplitLongName(deciding, rule.threshold);
        if (!split.isLong)
            return {{text, y, rule.normalSize}};
        if (!rule.split)
            return {{text, y, rule.smallSize}};
        return {{split.line1, y + rule.line1Shift, rule.smallSize}, {split.line2, y + rule.line2Shift, rule.smallSize}};
    }

    bool placeText(const Copy& copy, const PrintFieldDef& f, double x, double y)
    {
        const QString text = textOf(f);
        if (f.kind == PrintFieldDef::Kind::Box && layout_.secretBoxes.contains(f.box) && !text.isEmpty())
            placed_.confidential = true;
        for (const Piece& p : piecesOf(f, text, y)) {
            if (!printable(x, p.y))
                return fail(outOfRange(nameOf(copy, f)));
            if (!p.text.isEmpty())
                checkEdges(copy, f, x, p);
            placed_.fields.push_back({p.text, float(x), float(p.y), p.size, f.bold});
        }
        return true;
    }

    // The whole text, as wide and high as the printing font makes it, must print: nothing may
    // be cut at the page's edge.
    void checkEdges(const Copy& copy, const PrintFieldDef& f, double x, const Piece& p)
    {
        const QSizeF extent = printedTextSize(p.text, p.size, f.bold);
        if (!cellOnPage(x, p.y, p.size, page_))
            offEdge(faultOf(f), offPage(nameOf(copy, f)));
        else if (x + extent.width() > page_.width() + 0.5 || p.y + extent.height() > page_.height() + 0.5)
            offEdge(faultOf(f), pastEdge(nameOf(copy, f)));
    }

    const PrintLayout& layout_;
    const PrintInputs& in_;
    const PlaceOptions& options_;
    const LayoutValues& values_;
    QStringList* edgeFaults_;
    QSizeF page_;
    PlacedPrint placed_;
    QString failure_;       // what stopped the placement
    QString firstOffPage_;  // the first field off the page
};

std::optional<PlacedPrint> place(const PrintLayout& layout, const PrintInputs& in, const PlaceOptions& options,
                                 QString* error, QStringList* edgeFaults)
{
    return Placement(layout, in, options, edgeFaults).run(error);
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
