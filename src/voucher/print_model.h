#pragma once
// The print sheet of a voucher: copies of a layout, each at its own whole-form offset, made of
// box texts, fixed texts, lines, digit rows and long names. Working out the sheet needs no
// widget: PlaceFields takes the layout values and a way to read a box's text, and gives every
// position before anything is recorded or printed.
#include "voucher/layout_file.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace wexo {

class PrintDevice;
class Printer;

// The long-name rule: a name of at most `threshold` characters (code points, whatever their
// width) prints once at the normal size; a longer one prints smaller, either on one line
// (size only) or as two lines, its first `threshold` characters and the rest.
struct NameRule {
    int threshold = 15;
    bool split = true;          // false: size only
    double normalSize = 9;      // points
    double smallSize = 7;
    int line1Shift = 0;         // twips added to the field's Y for line 1 of a split name
    int line2Shift = 0;
    QString decidingBox = QString();        // whose length decides and whose text is split; empty: the field's box
};

struct SplitName {
    QString line1 = QString();
    QString line2 = QString();
    bool isLong = false;
};

// Cuts a name after exactly `threshold` characters (code points): no break at a blank, no
// trimming; a short name goes whole into line 1.
SplitName SplitLongName(const QString& name, int threshold);
// The boxes a joined text names, in order.
QStringList joinedBoxes(const QString& pattern);

// A row of digit boxes: box k (k = 0 leftmost) moves k × spacing right, and boxes right of the
// sixth another max(0, k − 5) × extra gap.
struct DigitRowDef {
    QString spacingKey = QString();
    double twipsPerUnit = 0;   // 0: the key's value in twips as the layout holds it; else value × this
    QString extraGapKey = QString();
};

// One element of a print layout.
struct PrintFieldDef {
    // Joined: `text` with boxes named in braces, each replaced by its box's text at print time
    // ("{Text33}年{Text34}月{Text35}日").
    enum class Kind { Box, Fixed, Line, Joined };
    Kind kind = Kind::Box;
    QString box = QString();             // Box: the box whose text is printed
    QString text = QString();            // Fixed: the text printed
    double baseX = 0;        // twips (fractions kept), relative to the copy's origin; a line's start
    double baseY = 0;
    int endX = 0;            // Line: its end
    int endY = 0;
    QStringList xKeys = QStringList();       // layout keys added to X
    QStringList yKeys = QStringList();       // layout keys added to Y
    double fontSize = 9;     // points
    bool bold = false;
    int digitRow = -1;       // index into PrintLayout::digitRows, or -1
    int digitIndex = 0;      // k: places right of the row's leftmost box
    int nameRule = -1;       // index into PrintLayout::nameRules, or -1
    // Printed only while this print option is stored on (the stub part of the cheques).
    QString onlyWithOption = QString();
    // A date field: left out by the print without date.
    bool isDate = false;
    // Who the user knows this field as (a settings row caption); empty: found from the keys.
    QString caption = QString();
};

// Where a copy's whole-form offset comes from.
enum class OffsetSource {
    LayoutKeys,        // two layout keys (twips, or millimetres on a millimetre-storing form)
    Boxes,             // two boxes of the form, in twips as they stand
    PrintAdjustment,   // the print-adjustment record (dytj)
};

// One drawing of the layout's elements on the sheet.
struct PrintCopyDef {
    OffsetSource source = OffsetSource::LayoutKeys;
    QString x = QString();               // the key or box of the X offset; empty: 0
    QString y = QString();
    // The Y offset is rounded to a whole twip (halves to even) and base Y + offset must stay in
    // 16 bits, as the printer's whole-form offset does.
    bool roundY = false;
    int extraY = 0;          // added to the Y offset after rounding (a second copy lower down)
    QString caption = QString();         // named in messages ("整体", "副联整体")
    // Messages about any of this copy's elements name the copy: a drawn copy whose elements
    // the user moves only as a whole.
    bool namedAsWhole = false;
};

// A line that belongs to no copy: no copy's offset moves it. A layout key of its own may move
// it up or down (a separator line the user adjusts).
struct SheetLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString yKey = QString();      // twips added to both ends' Y; empty: fixed
    QString caption = QString();   // named in messages ("间隔线一")
};

// A part of a sheet of several parts (a receipt or stub beside the main part). A text's room
// ends where the first column of the part to its right begins, as the form places it; texts
// of two parts never bound each other's room and meet only where offsets bring them together.
struct SheetPart {
    QString caption = QString();    // named in messages ("回单", "主联")
    QStringList boxes = QStringList();   // empty: every box no other part lists
};

// A form's print: paper, orientation, copies and elements.
struct PrintLayout {
    std::optional<int> paperHeight;   // twips; unset: the printer's paper (taken as A4)
    std::optional<int> paperWidth;
    QString orientationKey = QString();           // empty: the form leaves the orientation alone
    std::vector<PrintCopyDef> copies;  // empty: one copy at offset 0
    std::vector<SheetLine> separators;
    std::vector<DigitRowDef> digitRows;
    std::vector<NameRule> nameRules;
    std::vector<PrintFieldDef> fields;  // in print order
    std::vector<SheetPart> parts;       // empty: one part
    // The offsets as the settings tab's millimetre boxes stand, saved or not.
    bool readsMillimetreBoxes = false;
    // Boxes holding a secret (a payment password): a document that prints one of them with text
    // is confidential (a PDF of it is readable by its owner only). They are never recorded.
    QStringList secretBoxes = QStringList();

    // The page the fields land on, in twips, for the orientation the print uses.
    QSizeF page(int orientation) const;
};

// A field with its position worked out, ready to go to the printer.
struct PlacedField {
    QString text = QString();
    double x = 0;
    double y = 0;
    double fontSize = 9;
    bool bold = false;
    bool line = false;      // a line from (x, y) to (x2, y2)
    double x2 = 0;
    double y2 = 0;
};

struct PlacedPrint {
    std::optional<int> paperHeight;
    std::optional<int> paperWidth;
    std::optional<int> orientation;
    std::vector<PlacedField> fields;
    bool confidential = false;   // a secret box prints with text
};

// What the print reads besides the layout.
struct PrintInputs {
    const LayoutValues* values = nullptr;
    std::function<QString(const QString&)> boxText;
    double adjustmentX = 0;   // the print-adjustment record, in twips
    double adjustmentY = 0;
    // The user's name for a field in messages; unset or empty: the field's own caption, else
    // the caption printed beside it, else its box.
    std::function<QString(const PrintFieldDef&)> fieldCaption;
    // The user's name for the box whose text a field prints, when that text does not fit:
    // the caption beside the box on the form. Unset or empty: the caption printed beside the
    // field, else the field's name as above.
    std::function<QString(const PrintFieldDef&)> textCaption;
    // The printer the print goes to: positions are checked against its printable page. Unset:
    // the layout's paper, whole.
    PrintDevice* device = nullptr;
};

struct PlaceOptions {
    bool withoutDate = false;   // leave out the date fields
};

// Works out every position of a print. Every text is measured in the font and size it prints
// in against the room the form gives it: up to the next place of a field on its line in its
// part of the sheet (printed this time or not), fixed caption or drawn upright line on its line,
// its part's edge, or the printable page's right edge; texts share a line where their ink does.
// A text too wide for it prints smaller, by half points down to 6 points, at its own place.
// Fails with a message, naming the field as the user knows it, when a position leaves the
// printer's 16-bit range or a field falls off the printable page, and naming the box whose
// text it is when that text does not fit even at 6 points (or runs past the page's foot) or
// its ink would touch another text's; nothing has then been recorded or printed.
std::optional<PlacedPrint> PlaceFields(const PrintLayout& layout, const PrintInputs& inputs, const PlaceOptions& options,
                                       QString* error);

// The fields of a layout that fall outside its page at zero offsets, with room for one
// character of their size: a definition check.
QStringList FieldsOffPage(const PrintLayout& layout);

// The fields of a layout whose text does not fit (even at the smallest size) at zero offsets, every print option on,
// when each box of `longBoxes` holds `characters` full-width characters (a long name, account
// or bank) and the other boxes are empty: a definition check.
QStringList FieldsPastEdge(const PrintLayout& layout, const QStringList& longBoxes, int characters);

// A caption as a name in messages: blanks, line breaks and a closing colon left out
// ("全  称：" is "全称").
QString PlainCaption(QString caption);

// The caption printed beside a field of a drawn layout (its nearest fixed text, one on its
// left in its row first), blanks and a closing colon left out; empty when the layout has none.
QString CaptionBeside(const PrintLayout& layout, const PrintFieldDef& field);

// Prints one placed field: CurrentX, then CurrentY, then the font size, then the text (or
// the line).
void PrintField(Printer& printer, const PlacedField& field);

// Sends a placed print through the Printer facade: paper height, width, orientation, then every
// field, then one end of document. After a failure, *mayHavePrinted says whether it may print
// all the same (see Printer::endDoc).
bool PrintPlaced(const PlacedPrint& print, PrintDevice* device, const QString& documentName, QString* error,
                 bool* mayHavePrinted = nullptr);

} // namespace wexo
