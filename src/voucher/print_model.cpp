#include "voucher/print_model.h"

#include "platform/print.h"
#include "platform/numbers.h"

namespace wexo {
namespace {

double sumOf(const LayoutValues& values, const QStringList& keys)
{
    double sum = 0;
    for (const QString& k : keys)
        sum += values.twips(k);
    return sum;
}

QString outOfRange(const QString& box)
{
    return QStringLiteral("%1 的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。").arg(box);
}

} // namespace

std::optional<PlacedPrint> PlaceFields(const PrintLayout& layout, const LayoutValues& values,
                                       const std::function<QString(const QString&)>& boxText,
                                       const PlaceOptions& options, QString* error)
{
    auto fail = [&](const QString& message) -> std::optional<PlacedPrint> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const double wholeX = layout.wholeXKey.isEmpty() ? 0.0 : values.twips(layout.wholeXKey);
    double wholeY = layout.wholeYKey.isEmpty() ? 0.0 : values.twips(layout.wholeYKey);
    if (layout.roundWholeY) {
        const std::optional<std::int16_t> rounded = toInt16(wholeY);
        if (!rounded)
            return fail(outOfRange(QStringLiteral("整体上下偏移")));
        wholeY = *rounded;
    }
    const double spacing = layout.digitSpacingKey.isEmpty() ? 0.0 : values.twips(layout.digitSpacingKey);
    const double gap = layout.extraGapKey.isEmpty() ? 0.0 : values.twips(layout.extraGapKey);

    PlacedPrint placed;
    placed.paperHeight = layout.paperHeight;
    placed.paperWidth = layout.paperWidth;
    if (!layout.orientationKey.isEmpty())
        placed.orientation = values.printOrientation(layout.orientationKey);

    for (const PrintFieldDef& f : layout.fields) {
        if (options.withoutDate && f.isDate)
            continue;
        if (!f.onlyWithOption.isEmpty() && !values.optionOn(f.onlyWithOption))
            continue;
        double x = f.baseX + wholeX + sumOf(values, f.xKeys);
        if (f.digitIndex >= 0)
            x += f.digitIndex * spacing + std::max(0, f.digitIndex - 5) * gap;
        double y;
        if (layout.roundWholeY) {
            const double base = f.baseY + wholeY;
            if (!inInt16Range(base))
                return fail(outOfRange(f.box));
            y = base + sumOf(values, f.yKeys);
        } else {
            y = f.baseY + wholeY + sumOf(values, f.yKeys);
        }
        // The printer takes single-precision twips.
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        if (!inInt16Range(fx) || !inInt16Range(fy))
            return fail(outOfRange(f.box));
        placed.fields.push_back({boxText(f.box), fx, fy, f.fontSize});
    }
    return placed;
}

void PrintField(Printer& printer, const PlacedField& field)
{
    printer.currentX = field.x;
    printer.currentY = field.y;
    printer.setFontSize(field.fontSize);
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
    for (const PlacedField& f : print.fields)
        PrintField(printer, f);
    return printer.endDoc(error);
}

} // namespace wexo
