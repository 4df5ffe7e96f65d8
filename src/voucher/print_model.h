#pragma once
#include "voucher/layout_file.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace wexo {

class PrintDevice;
class Printer;

// One printed field of a voucher's layout table.
struct PrintFieldDef {
    QString box;             // the box whose text is printed
    int baseX = 0;           // twips
    int baseY = 0;
    QStringList xKeys;       // layout keys added to X
    QStringList yKeys;       // layout keys added to Y
    double fontSize = 9;     // points
    int digitIndex = -1;     // digit box k places right of the leftmost of its row, or -1
    // Printed only while this print option is stored on (the stub part of the cheques).
    QString onlyWithOption;
    // A date field: left out by the print without date.
    bool isDate = false;
};

// A form's print parameters.
struct PrintLayout {
    std::optional<int> paperHeight;   // twips; unset: the printer's current paper
    std::optional<int> paperWidth;
    QString orientationKey;           // empty: the form leaves the orientation alone
    QString wholeXKey;                // whole-form offset keys; empty: none
    QString wholeYKey;
    bool roundWholeY = false;         // Y rounding: halves to even, 16-bit sums
    QString digitSpacingKey;          // k × value for the digit box k
    QString extraGapKey;              // max(0, k − 5) × value
    std::vector<PrintFieldDef> fields;  // in print order
};

// A field with its position worked out, ready to go to the printer.
struct PlacedField {
    QString text;
    double x = 0;
    double y = 0;
    double fontSize = 9;
};

struct PlacedPrint {
    std::optional<int> paperHeight;
    std::optional<int> paperWidth;
    std::optional<int> orientation;
    std::vector<PlacedField> fields;
};

struct PlaceOptions {
    bool withoutDate = false;   // leave out the date fields
};

// Works out every position of a print from the layout, the held layout values and the boxes'
// texts. Fails (with a message) when a position leaves the printer's 16-bit range; nothing
// has then been recorded or printed.
std::optional<PlacedPrint> PlaceFields(const PrintLayout& layout, const LayoutValues& values,
                                       const std::function<QString(const QString&)>& boxText,
                                       const PlaceOptions& options, QString* error);

// Prints one placed field: CurrentX, then CurrentY, then the font size, then the text.
void PrintField(Printer& printer, const PlacedField& field);

// Sends a placed print through the Printer facade: paper height, width, orientation, then for
// every field X, Y, font size and text, then one end of document.
bool PrintPlaced(const PlacedPrint& print, PrintDevice* device, const QString& documentName, QString* error);

} // namespace wexo
