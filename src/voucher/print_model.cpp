#include "voucher/print_model.h"

#include "platform/numbers.h"
#include "platform/print.h"

#include <QRectF>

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

QString runsInto(const QString& field, const QString& other)
{
    return QStringLiteral("“%1”的文字太长，缩小到 6 磅仍会压到%2，请缩短文字或检查偏移设置。").arg(field, other);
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
        TextRun run{&f, nameOf(copy, f)};
        for (const Piece& p : piecesOf(f, text, y)) {
            if (!printable(x, p.y))
                return fail(outOfRange(nameOf(copy, f)));
            if (!p.text.isEmpty() && !cellOnPage(x, p.y, p.size, page_)) {
                offEdge(faultOf(f), offPage(nameOf(copy, f)));
                run.offPage = true;
            }
            if (!p.text.trimmed().isEmpty())   // blanks print nothing and take no room
                run.pieces.push_back(placed_.fields.size());
            placed_.fields.push_back({p.text, float(x), float(p.y), p.size, f.bold});
        }
        if (!run.pieces.empty())
            runs_.push_back(run);
        return true;
    }

    // ---- fitting every text into its room ----------------------------------------------------

    // The texts one field prints in one copy (two lines of a split name, or one text); they
    // shrink together.
    struct TextRun {
        const PrintFieldDef* field;
        QString fieldName;   // the field's name where its box has none (nameOf)
        std::vector<std::size_t> pieces = {};   // indexes into placed_.fields
        bool offPage = false;
    };
    // What ends a text's room on its right.
    struct Room {
        double width;
        QString obstacle;   // empty: the page's edge
    };

    double heightAt(const PlacedField& p) const { return printedTextSize(p.text, p.fontSize, p.bold).height(); }

    // Two spans share more than a touch.
    static bool overlap(double a1, double a2, double b1, double b2) { return a1 < b2 - Touch && b1 < a2 - Touch; }

    // Every text prints whole within its room: from its position to the next text, fixed
    // caption or drawn upright line on its line, or to the page's printable edge, whichever
    // comes first. A text too wide for it prints smaller, by half points down to 6 points, at
    // its own position; a text that fits prints as it is. Heights are those of the sizes the
    // layout gives, so a text that shrinks never comes nearer a line above or below.
    void fitTexts()
    {
        std::vector<double> heights;
        heights.reserve(placed_.fields.size());
        for (const PlacedField& p : placed_.fields)
            heights.push_back(p.line || p.text.isEmpty() ? 0.0 : heightAt(p));
        for (const TextRun& run : runs_) {
            if (run.offPage)
                continue;
            std::vector<Room> rooms;
            for (std::size_t i : run.pieces)
                rooms.push_back(roomOf(i, heights));
            fitRun(run, rooms);
        }
        if (!edgeFaults_)
            checkClear();
    }

    // What shrinking cannot mend: two texts that start at one place, or a text over another
    // on the lines above or below it.
    void checkClear()
    {
        std::vector<QRectF> boxes;
        std::vector<const TextRun*> owner;
        for (const TextRun& run : runs_)
            for (std::size_t i : run.pieces) {
                const PlacedField& p = placed_.fields[i];
                const QSizeF extent(printedTextRight(p.text, p.fontSize, p.bold), heightAt(p));
                boxes.emplace_back(QPointF(p.x, p.y), extent);
                owner.push_back(&run);
            }
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                if (owner[a] == owner[b] || owner[a]->offPage || owner[b]->offPage)
                    continue;
                if (!overlap(boxes[a].left(), boxes[a].right(), boxes[b].left(), boxes[b].right())
                    || !overlap(boxes[a].top(), boxes[a].bottom(), boxes[b].top(), boxes[b].bottom()))
                    continue;
                // A fixed caption stays where the form puts it: the text that meets it is at fault.
                const bool laterFixed = owner[b]->field->kind == PrintFieldDef::Kind::Fixed;
                const TextRun& fault = laterFixed ? *owner[a] : *owner[b];
                const TextRun& other = laterFixed ? *owner[b] : *owner[a];
                offEdge(faultOf(*fault.field), overPrints(textName(fault), runName(other)));
            }
    }

    QString runName(const TextRun& run) const
    {
        return run.field->kind == PrintFieldDef::Kind::Fixed ? run.field->text.simplified() : textName(run);
    }

    Room roomOf(std::size_t index, const std::vector<double>& heights) const
    {
        const PlacedField& p = placed_.fields[index];
        const double top = p.y;
        const double bottom = p.y + heights[index];
        Room room{page_.width() - p.x, QString()};
        // The definition check asks only whether the paper is wide enough.
        for (std::size_t j = 0; j < placed_.fields.size() && !edgeFaults_; ++j) {
            const PlacedField& o = placed_.fields[j];
            if (j == index)
                continue;
            double left = 0;
            if (o.line) {
                const bool upright = std::abs(o.x2 - o.x) < Touch;
                if (!upright || !overlap(top, bottom, std::min(o.y, o.y2), std::max(o.y, o.y2)))
                    continue;
                left = o.x;
            } else {
                if (o.text.trimmed().isEmpty() || !overlap(top, bottom, o.y, o.y + heights[j]))
                    continue;
                left = o.x;
            }
            if (left <= p.x + Touch || left - p.x >= room.width)
                continue;
            room = {left - p.x, obstacleName(j)};
        }
        return room;
    }

    // How a fault names what a text would run into.
    QString obstacleName(std::size_t index) const
    {
        const PlacedField& o = placed_.fields[index];
        if (o.line)
            return QStringLiteral("表格线");
        for (const TextRun& run : runs_)
            if (std::find(run.pieces.begin(), run.pieces.end(), index) != run.pieces.end())
                return QStringLiteral("“%1”").arg(runName(run));
        return QStringLiteral("“%1”").arg(o.text);
    }

    // The name of the box whose text does not fit.
    QString textName(const TextRun& run) const
    {
        const QString name = describeText(layout_, *run.field, in_);
        return name.isEmpty() ? run.fieldName : name;
    }

    void fitRun(const TextRun& run, const std::vector<Room>& rooms)
    {
        const double start = placed_.fields[run.pieces.front()].fontSize;
        for (double size = start;; size = std::max(size - ShrinkStep, SmallestSize)) {
            const std::optional<TooBig> tooBig = firstTooBig(run, rooms, size);
            if (!tooBig) {
                for (std::size_t i : run.pieces)
                    placed_.fields[i].fontSize = size;
                return;
            }
            if (size <= SmallestSize) {
                const QString obstacle = tooBig->foot ? QString() : rooms[tooBig->piece].obstacle;
                const QString name = textName(run);
                offEdge(faultOf(*run.field), obstacle.isEmpty() ? pastEdge(name) : runsInto(name, obstacle));
                return;
            }
        }
    }

    // The first of the run's texts that at this size runs past its room or the page's foot;
    // `foot` says which.
    struct TooBig {
        std::size_t piece;
        bool foot;
    };
    std::optional<TooBig> firstTooBig(const TextRun& run, const std::vector<Room>& rooms, double size) const
    {
        for (std::size_t k = 0; k < run.pieces.size(); ++k) {
            const PlacedField& p = placed_.fields[run.pieces[k]];
            const QSizeF extent = printedTextSize(p.text, size, p.bold);
            if (p.y + extent.height() > page_.height() + Touch)
                return TooBig{k, true};
            if (printedTextRight(p.text, size, p.bold) > rooms[k].width + Touch)
                return TooBig{k, false};
            // The lines of a split name stand clear of each other.
            if (k + 1 < run.pieces.size() && p.y + extent.height() > placed_.fields[run.pieces[k + 1]].y + Touch)
                return TooBig{k, false};
        }
        return std::nullopt;
    }

    const PrintLayout& layout_;
    const PrintInputs& in_;
    const PlaceOptions& options_;
    const LayoutValues& values_;
    QStringList* edgeFaults_;
    QSizeF page_;
    PlacedPrint placed_;
    std::vector<TextRun> runs_;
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
