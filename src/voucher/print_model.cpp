#include "voucher/print_model.h"

#include "platform/numbers.h"
#include "platform/print.h"

#include <QHash>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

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

QString runsInto(const QString& field, const QString& other)
{
    return QStringLiteral("“%1”的文字太长，缩小到 6 磅仍会压到%2，请缩短文字或检查偏移设置。").arg(field, other);
}

QString partsMeet(const QString& one, const QString& other)
{
    return QStringLiteral("按“%1”和“%2”的偏移设置，两部分的文字会重叠，请检查偏移设置。").arg(one, other);
}

QString overPrints(const QString& field, const QString& other)
{
    return QStringLiteral("“%1”的文字会与“%2”的文字重叠，请检查偏移设置。").arg(field, other);
}

// The smallest size a text shrinks to before the print is refused, and the step it shrinks by.
constexpr double SmallestSize = 6;
constexpr double ShrinkStep = 0.5;
// Texts, lines and the page's edge touch rather than overlap within this many twips.
constexpr double Touch = 0.5;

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

// The user's name for the box whose text a field prints: the caption beside the box on the
// form, else the field's own caption, else the caption printed beside it; empty: none of them.
QString describeText(const PrintLayout& layout, const PrintFieldDef& f, const PrintInputs& in)
{
    if (in.textCaption && f.kind == PrintFieldDef::Kind::Box) {
        const QString c = in.textCaption(f);
        if (!c.isEmpty())
            return c;
    }
    if (f.kind == PrintFieldDef::Kind::Box && f.caption.isEmpty())
        return CaptionBeside(layout, f);
    return f.caption;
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

// A text as the placement measures it: in the printing font, at a size, bold or not.
struct InkKey {
    QString text;
    double size;
    bool bold;
    bool operator==(const InkKey&) const = default;
};

size_t qHash(const InkKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.size, key.bold); }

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
        if (placed)
            fitTexts();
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
        int index = 0;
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
            addLineSpot(nullptr, -1, l.x1, float(y1), l.x2, float(y2));
            placed_.fields.push_back({{}, double(l.x1), float(y1), 9, false, true, double(l.x2), float(y2)});
        }
        return true;
    }

    bool placeCopies()
    {
        copyDefs_ = layout_.copies;
        if (copyDefs_.empty())
            copyDefs_.push_back({});
        findPartEdges();
        copies_.reserve(copyDefs_.size());
        for (std::size_t c = 0; c < copyDefs_.size(); ++c) {
            Copy copy{copyDefs_[c], int(c)};
            if (!findCopyOffset(copy))
                return false;
            copies_.push_back(copy);
            for (const PrintFieldDef& f : layout_.fields)
                if (!placeField(copies_.back(), f))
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
        const double x = f.baseX + copy.x + sumOf(values_, f.xKeys) + digitShift(layout_, values_, f);
        const double keysY = sumOf(values_, f.yKeys);
        const double y = f.baseY + copy.y + keysY;
        if (!printsNow(f)) {
            // Its place on the paper is still there: it ends the room of a text before it.
            if (f.kind != PrintFieldDef::Kind::Line && f.kind != PrintFieldDef::Kind::Fixed && printable(x, y))
                addTextSpot(f, copy.index, x, y, QString(), textSizeOf(f), npos);
            return true;
        }
        if (copy.def.roundY && !inInt16Range(f.baseY + copy.y))
            return fail(outOfRange(nameOf(copy, f)));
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
        addLineSpot(&f, copy.index, float(x), float(y), float(x2), float(y2));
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

    // The size a field's text prints at when it is short.
    double textSizeOf(const PrintFieldDef& f) const
    {
        if (f.nameRule < 0 || f.nameRule >= int(layout_.nameRules.size()))
            return f.fontSize;
        return layout_.nameRules[std::size_t(f.nameRule)].normalSize;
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
        TextRun run{&f, copy.index, nameOf(copy, f)};
        for (const Piece& p : piecesOf(f, text, y)) {
            if (!printable(x, p.y))
                return fail(outOfRange(nameOf(copy, f)));
            if (!inkOf(p.text, p.size, f.bold).isNull() && !cellOnPage(x, p.y, p.size, page_)) {
                offEdge(faultOf(f), offPage(nameOf(copy, f)));
                run.offPage = true;
            }
            const std::size_t spot = addTextSpot(f, copy.index, x, p.y, p.text, p.size, placed_.fields.size());
            if (!inkOf(p.text, p.size, f.bold).isNull()) {   // a text without ink prints nothing
                run.pieces.push_back(placed_.fields.size());
                run.spots.push_back(spot);
            }
            placed_.fields.push_back({p.text, float(x), float(p.y), p.size, f.bold});
        }
        if (!run.pieces.empty())
            runs_.push_back(run);
        return true;
    }

    // ---- the places of the sheet ------------------------------------------------------------------

    static constexpr std::size_t npos = std::size_t(-1);

    // A place the form gives a field on the sheet, whether its field prints a text this time or
    // not: pre-printed paper has its cell all the same.
    struct Spot {
        const PrintFieldDef* field;   // null: a separator line of the sheet
        int copy;                     // -1: a separator line, in no copy
        double x, y;                  // a line's start
        double x2, y2;                // a line's end
        double top, bottom;           // the ink's top and bottom (a line: its ends)
        std::size_t placed;           // the text it prints (placed_.fields); npos: none
        bool line;
    };

    // A text as it prints, measured once for the placement at each size it is tried at: its
    // room, the blank paper after it, the page's edge and foot and its meeting with other texts
    // are all judged by this one measure of its laid-out glyphs.
    PrintedTextMeasure measureOf(const QString& text, double size, bool bold) const
    {
        InkKey key{text, size, bold};
        const auto found = inks_.constFind(key);
        if (found != inks_.constEnd())
            return *found;
        const PrintedTextMeasure measure = measurePrintedText(text, size, bold);
        return *inks_.insert(std::move(key), measure);
    }

    // Where a text's ink lies, in twips from its position; null: it has none.
    QRectF inkOf(const QString& text, double size, bool bold) const { return measureOf(text, size, bold).ink; }

    // Where ink lies up and down: the text's own, or for a place without ink that of a
    // full-height character, as a name or bank would print there.
    std::pair<double, double> inkSpan(const QString& text, double size, bool bold) const
    {
        const QRectF own = inkOf(text, size, bold);
        const QRectF ink = own.isNull() ? inkOf(QStringLiteral("汉"), size, bold) : own;
        return {ink.top(), ink.bottom()};
    }

    std::size_t addTextSpot(const PrintFieldDef& f, int copy, double x, double y, const QString& text, double size,
                            std::size_t placed)
    {
        const auto [top, bottom] = inkSpan(text, size, f.bold);
        spots_.push_back({&f, copy, x, y, x, y, y + top, y + bottom, placed, false});
        return spots_.size() - 1;
    }

    void addLineSpot(const PrintFieldDef* f, int copy, double x1, double y1, double x2, double y2)
    {
        spots_.push_back({f, copy, x1, y1, x2, y2, std::min(y1, y2), std::max(y1, y2), npos, true});
    }

    // The part of the sheet a field stands in: the index of the part that lists its box (one
    // of its boxes), else that of the part listing none.
    int partOf(const PrintFieldDef& f) const
    {
        if (layout_.parts.empty())
            return 0;
        const QStringList boxes = f.kind == PrintFieldDef::Kind::Joined ? joinedBoxes(f.text) : QStringList{f.box};
        int rest = 0;
        for (std::size_t i = 0; i < layout_.parts.size(); ++i) {
            const SheetPart& part = layout_.parts[i];
            if (part.boxes.isEmpty())
                rest = int(i);
            for (const QString& b : boxes)
                if (!b.isEmpty() && part.boxes.contains(b))
                    return int(i);
        }
        return rest;
    }

    // Where each part ends on the right, from the copy's origin: where the first column of a
    // part right of its own begins, as the form places it.
    void findPartEdges()
    {
        if (layout_.parts.empty())
            return;
        const double none = std::numeric_limits<double>::infinity();
        partEdges_.assign(layout_.parts.size(), {none, 0});
        std::vector<double> lefts(layout_.parts.size(), none);
        for (const PrintFieldDef& f : layout_.fields)
            if (f.kind != PrintFieldDef::Kind::Line)
                lefts[std::size_t(partOf(f))] = std::min(lefts[std::size_t(partOf(f))], f.baseX);
        for (std::size_t p = 0; p < lefts.size(); ++p)
            for (std::size_t q = 0; q < lefts.size(); ++q)
                if (q != p && lefts[q] > lefts[p] && lefts[q] < partEdges_[p].first)
                    partEdges_[p] = {lefts[q], int(q)};
    }

    // ---- fitting every text into its room ----------------------------------------------------

    // The texts one field prints in one copy (two lines of a split name, or one text); they
    // shrink together.
    struct TextRun {
        const PrintFieldDef* field;
        int copy;
        QString fieldName;   // the field's name where its box has none (nameOf)
        std::vector<std::size_t> pieces = {};   // indexes into placed_.fields
        std::vector<std::size_t> spots = {};    // and into spots_, piece for piece
        bool offPage = false;
    };
    // What ends a text's room on its right.
    struct Obstacle {
        // Another value's text keeps blank paper of half the size before it; a part of the same
        // value (the next digit, the date's next part) is reached with the ink; a caption, line
        // or edge with the ink at the text's own size, else with the blank half size.
        enum class Kind { OtherValue, SameValue, Caption };
        double left;
        std::size_t spot;   // the place it is (spots_); npos: the edge of the part `beyond`
        int beyond;
        Kind kind;
    };

    // Two spans share more than a touch.
    static bool overlap(double a1, double a2, double b1, double b2) { return a1 < b2 - Touch && b1 < a2 - Touch; }

    // The texts of one value (the digits of one amount, the parts of one date) stand as the
    // form spaces them.
    static bool oneValue(const PrintFieldDef& a, const PrintFieldDef& b)
    {
        if (&a == &b)
            return true;
        if (a.digitRow >= 0 || b.digitRow >= 0)
            return a.digitRow == b.digitRow;
        return a.isDate && b.isDate;
    }

    // Every text prints whole within its room: from its position to the next place the form
    // gives a field on its line in its part of the sheet (whether that field prints this time or
    // not), the next fixed caption or drawn upright line on its line, the edge of its part, or the
    // page's printable edge, whichever comes first. Texts share a line where their ink does, at
    // the sizes the layout gives, so a text that shrinks never comes nearer a line above or
    // below. A text reaches up to a caption, line or edge with its ink, keeping the spacing the
    // form gives it; one that has to shrink keeps blank paper of half its size before it, as it
    // always does before another value's text. Fixed captions are never fitted.
    void fitTexts()
    {
        for (const TextRun& run : runs_) {
            if (run.offPage)
                continue;
            if (run.field->kind == PrintFieldDef::Kind::Fixed) {
                fitCaption(run);
                continue;
            }
            std::vector<std::vector<Obstacle>> rooms;
            for (std::size_t s : run.spots)
                rooms.push_back(obstaclesOf(run, spots_[s]));
            fitRun(run, rooms);
        }
        if (!edgeFaults_)
            checkClear();
    }

    // A fixed caption prints at its own size: it only has to stay on the page.
    void fitCaption(const TextRun& run)
    {
        for (std::size_t i : run.pieces) {
            const PlacedField& p = placed_.fields[i];
            const QRectF ink = inkOf(p.text, p.fontSize, p.bold);
            if (p.x + ink.right() > page_.width() + Touch || p.y + ink.bottom() > page_.height() + Touch) {
                offEdge(faultOf(*run.field), pastEdge(run.fieldName));
                return;
            }
        }
    }

    std::vector<Obstacle> obstaclesOf(const TextRun& run, const Spot& s) const
    {
        std::vector<Obstacle> found;
        // The definition check asks only whether the paper is wide enough.
        if (edgeFaults_)
            return found;
        const int part = partOf(*run.field);
        if (!partEdges_.empty()) {
            const auto [edge, beyond] = partEdges_[std::size_t(part)];
            const double left = edge + copies_[std::size_t(run.copy)].x;
            if (edge < std::numeric_limits<double>::infinity() && left > s.x + Touch)
                found.push_back({left, npos, beyond, Obstacle::Kind::Caption});
        }
        for (std::size_t j = 0; j < spots_.size(); ++j) {
            const Spot& o = spots_[j];
            if (o.field == run.field && o.copy == run.copy)
                continue;
            if (o.copy >= 0 && (o.copy != run.copy || (o.field && partOf(*o.field) != part)))
                continue;   // texts of two copies or parts meet only where offsets bring them together
            if (o.line && std::abs(o.x2 - o.x) >= Touch)
                continue;   // only upright lines bound a text
            if (!o.line && o.field->kind == PrintFieldDef::Kind::Fixed && isBlank(placed_.fields[o.placed]))
                continue;   // a caption without ink is no caption
            if (!overlap(s.top, s.bottom, o.top, o.bottom) || o.x <= s.x + Touch)
                continue;
            const Obstacle::Kind kind = o.line || o.field->kind == PrintFieldDef::Kind::Fixed ? Obstacle::Kind::Caption
                                        : oneValue(*run.field, *o.field)                 ? Obstacle::Kind::SameValue
                                                                                         : Obstacle::Kind::OtherValue;
            found.push_back({o.x, j, 0, kind});
        }
        return found;
    }

    // What shrinking cannot mend: the ink of two texts meeting, a text over another on the lines
    // above or below it, or two texts at one place. Within a part, a fixed caption stays where
    // the form puts it and the text that meets it is at fault; texts of two copies or parts meet
    // only where offsets bring them together, and the settings rows that moved them are named.
    void checkClear()
    {
        std::vector<QRectF> inks;
        std::vector<const TextRun*> owner;
        for (const TextRun& run : runs_)
            for (std::size_t i : run.pieces) {
                const PlacedField& p = placed_.fields[i];
                inks.push_back(inkOf(p.text, p.fontSize, p.bold).translated(p.x, p.y));
                owner.push_back(&run);
            }
        for (std::size_t a = 0; a < inks.size(); ++a)
            for (std::size_t b = a + 1; b < inks.size(); ++b) {
                if (owner[a] == owner[b] || owner[a]->offPage || owner[b]->offPage)
                    continue;
                if (!overlap(inks[a].left(), inks[a].right(), inks[b].left(), inks[b].right())
                    || !overlap(inks[a].top(), inks[a].bottom(), inks[b].top(), inks[b].bottom()))
                    continue;
                const TextRun& ra = *owner[a];
                const TextRun& rb = *owner[b];
                if (ra.copy != rb.copy || partOf(*ra.field) != partOf(*rb.field)) {
                    offEdge(faultOf(*rb.field), partsMeet(movedBy(ra), movedBy(rb)));
                    continue;
                }
                const bool laterFixed = rb.field->kind == PrintFieldDef::Kind::Fixed;
                const TextRun& fault = laterFixed ? ra : rb;
                const TextRun& other = laterFixed ? rb : ra;
                offEdge(faultOf(*fault.field), overPrints(textName(fault), runName(other)));
            }
    }

    // The settings row that moves a text, after the name of its part of the sheet where the
    // sheet has several ("回单付款人全称"): the rows of two parts may share a caption.
    QString movedBy(const TextRun& run) const
    {
        if (layout_.parts.empty() || copyDefs_[std::size_t(run.copy)].namedAsWhole)
            return run.fieldName;
        const QString part = layout_.parts[std::size_t(partOf(*run.field))].caption;
        return run.fieldName.startsWith(part) ? run.fieldName : part + run.fieldName;
    }

    QString runName(const TextRun& run) const
    {
        return run.field->kind == PrintFieldDef::Kind::Fixed ? run.field->text.simplified() : textName(run);
    }

    // How a fault names what a text would run into.
    QString obstacleName(const Obstacle& obstacle) const
    {
        if (obstacle.spot == npos)
            return QStringLiteral("“%1”").arg(layout_.parts[std::size_t(obstacle.beyond)].caption);
        const Spot& o = spots_[obstacle.spot];
        if (o.line)
            return QStringLiteral("表格线");
        if (o.field->kind == PrintFieldDef::Kind::Fixed)
            return QStringLiteral("“%1”").arg(o.field->text.simplified());
        const QString name = describeText(layout_, *o.field, in_);
        return QStringLiteral("“%1”").arg(name.isEmpty() ? nameOf(copies_[std::size_t(o.copy)], *o.field) : name);
    }

    // The name of the box whose text does not fit.
    QString textName(const TextRun& run) const
    {
        const QString name = describeText(layout_, *run.field, in_);
        return name.isEmpty() ? run.fieldName : name;
    }

    void fitRun(const TextRun& run, const std::vector<std::vector<Obstacle>>& rooms)
    {
        const double start = placed_.fields[run.pieces.front()].fontSize;
        for (double size = start;; size = std::max(size - ShrinkStep, SmallestSize)) {
            const std::optional<TooBig> tooBig = firstTooBig(run, rooms, size, size < start);
            if (!tooBig) {
                for (std::size_t i : run.pieces)
                    placed_.fields[i].fontSize = size;
                return;
            }
            if (size <= SmallestSize) {
                const QString name = textName(run);
                const QString obstacle = tooBig->itself     ? runsIntoItself()
                                         : tooBig->obstacle ? obstacleName(*tooBig->obstacle)
                                                            : QString();
                offEdge(faultOf(*run.field), obstacle.isEmpty() ? pastEdge(name) : runsInto(name, obstacle));
                return;
            }
        }
    }

    // The first of the run's texts that at this size runs past its room or the page's foot, and
    // what it runs into (neither: the page's edge or foot). Named only when the text is refused.
    struct TooBig {
        const Obstacle* obstacle = nullptr;
        bool itself = false;   // its own second line
    };
    std::optional<TooBig> firstTooBig(const TextRun& run, const std::vector<std::vector<Obstacle>>& rooms, double size,
                                      bool shrunk) const
    {
        for (std::size_t k = 0; k < run.pieces.size(); ++k) {
            const PlacedField& p = placed_.fields[run.pieces[k]];
            const PrintedTextMeasure measure = measureOf(p.text, size, p.bold);
            const QRectF& ink = measure.ink;
            if (p.y + ink.bottom() > page_.height() + Touch)
                return TooBig{};
            const double inkRight = p.x + ink.right();
            // Blank paper of half the size beyond the last character: beyond where the pen stops,
            // or beyond its ink where that reaches further (a mark drawn past the pen).
            const double spaced = p.x + std::max(measure.advance, ink.right()) + size * TwipsPerPoint / 2;
            const Obstacle* hit = nullptr;
            for (const Obstacle& o : rooms[k]) {
                const bool blankBefore = o.kind == Obstacle::Kind::OtherValue || (o.kind == Obstacle::Kind::Caption && shrunk);
                if ((blankBefore ? spaced : inkRight) > o.left + Touch && (!hit || o.left < hit->left))
                    hit = &o;
            }
            if (hit)
                return TooBig{hit};
            if (inkRight > page_.width() + Touch)
                return TooBig{};
            // The lines of a split name stand clear of each other, by their ink.
            if (k + 1 < run.pieces.size()) {
                const PlacedField& next = placed_.fields[run.pieces[k + 1]];
                const double bottom = p.y + ink.bottom();
                const double top = next.y + inkOf(next.text, size, next.bold).top();
                if (bottom > top + Touch)
                    return TooBig{nullptr, true};
            }
        }
        return std::nullopt;
    }

    bool isBlank(const PlacedField& p) const { return inkOf(p.text, p.fontSize, p.bold).isNull(); }

    // What a split name's first line runs into: its own second line.
    static QString runsIntoItself() { return QStringLiteral("它的第二行"); }

    const PrintLayout& layout_;
    const PrintInputs& in_;
    const PlaceOptions& options_;
    const LayoutValues& values_;
    QStringList* edgeFaults_;
    QSizeF page_;
    PlacedPrint placed_;
    std::vector<PrintCopyDef> copyDefs_;
    std::vector<Copy> copies_;
    std::vector<Spot> spots_;
    std::vector<std::pair<double, int>> partEdges_;   // a part's right edge and the part beyond it
    std::vector<TextRun> runs_;
    mutable QHash<InkKey, PrintedTextMeasure> inks_;   // every text's measure, taken once (measureOf)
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
    return PlainCaption(best->text);
}

QString PlainCaption(QString caption)
{
    caption.remove(u' ');
    caption.remove(u'\n');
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

bool PrintPlaced(const PlacedPrint& print, PrintDevice* device, const QString& documentName, QString* error,
                 bool* mayHavePrinted)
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
    return printer.endDoc(error, mayHavePrinted);
}

} // namespace wexo
