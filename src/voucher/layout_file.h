#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wexo {

// What a layout key holds.
enum class LayoutKeyKind {
    Offset,       // twips (or millimetres, see LayoutFileDef::storesMillimetres), shown in a millimetre box
    Option,       // a print option: on only when its numeric value is 1
    Orientation,  // 1 or 2, passed to the printer unchanged (1 portrait)
    Kept,         // no millimetre box: read, and written back exactly as read
    Carried,      // no millimetre box: read, and written back as a number (missing: 0)
};

struct LayoutKey {
    QString key;             // "text73"
    LayoutKeyKind kind = LayoutKeyKind::Offset;
    QString millimetreBox;   // the settings tab's box of an offset key ("Text42")
};

// A voucher form's layout file: which file, which section, which keys in which order.
struct LayoutFileDef {
    QString fileName;                 // "wexo.ini", in the program folder
    QString section = QStringLiteral("MyApp");
    // Read once for a key that the form's own section lacks (values saved there by earlier
    // versions of a form that shares its file). Empty: none.
    QString fallbackSection;
    std::vector<LayoutKey> keys;      // in load order
    QStringList saveOrder;            // empty: the load order
    // Print options keep a pending value that reaches the stored value only at the save.
    bool pendingOptions = false;
    // The file holds millimetres: boxes show and save the text unchanged, the print
    // multiplies by 57.
    bool storesMillimetres = false;

    const LayoutKey* find(const QString& key) const;
    // The offset keys the user edits in a millimetre box, in load order.
    std::vector<const LayoutKey*> boxedOffsets() const;
    QStringList orderedForSave() const;
};

// The values a voucher form holds for its layout keys while it is loaded.
class LayoutValues {
public:
    // Stored value: the text last read from or written to the file ("" when missing).
    QString stored(const QString& key) const { return stored_.value(key); }
    void setStored(const QString& key, const QString& text) { stored_.insert(key, text); }

    // An offset in twips: 0 when missing or not a number.
    double twips(const QString& key) const;
    // A print option's stored value is on (numeric value exactly 1).
    bool optionOn(const QString& key) const;

    // Pending option value ("1" or "0") of forms with pending options.
    QString pending(const QString& key) const { return pending_.value(key, QStringLiteral("0")); }
    void setPending(const QString& key, const QString& text) { pending_.insert(key, text); }
    void setPendingOn(const QString& key, bool on) { setPending(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // The orientation the print uses: the print copy on forms with pending options (taken at
    // load and save), the stored value elsewhere. A missing or invalid value gives 1, so that
    // a fresh install prints the page as the form defines it.
    int printOrientation(const QString& key) const;
    void setOrientation(const QString& key, int value) { stored_.insert(key, QString::number(value)); }
    void takePrintCopy(const QString& key) { printCopy_ = stored_.value(key); hasPrintCopy_ = true; }

    bool storesMillimetres = false;

private:
    QString orientationText(const QString& key) const { return hasPrintCopy_ ? printCopy_ : stored_.value(key); }
    QHash<QString, QString> stored_;
    QHash<QString, QString> pending_;
    QString printCopy_;
    bool hasPrintCopy_ = false;
};

// Millimetre box text of an offset's stored value (twips ÷ 57, or unchanged on a
// millimetre-storing form).
QString millimetreText(const QString& stored, bool storesMillimetres = false);
// Stored value of a millimetre box's text (× 57, or unchanged on a millimetre-storing form).
QString storedFromMillimetres(const QString& boxText, bool storesMillimetres = false);

// Reads every key of the desc from the form's layout file. A missing file or key leaves the
// stored value empty ("0" for an offset of a millimetre-storing form, whose box shows it). Pending options and the print copy are taken from the stored values.
LayoutValues LoadOffsets(const LayoutFileDef& desc, QString* error = nullptr);

// A text holds a line break or another control character (never written into a layout file).
bool hasControlCharacter(const QString& text);

// On a millimetre-storing form, refuses a box text with a control character (false, nothing
// written). Otherwise stores the
// millimetre boxes' texts (key -> box text) and the pending options, takes the print copy, and
// writes every key in the save order into the form's section. Other keys and sections of the
// file stay. An invalid orientation is written as 1.
bool SaveOffsets(const LayoutFileDef& desc, LayoutValues& values, const QHash<QString, QString>& millimetreBoxes,
                 QString* error = nullptr);

// Writes some keys' stored values into the form's section at once (an option that a button
// of its own records without the settings tab's save).
bool SaveLayoutKeys(const LayoutFileDef& desc, const LayoutValues& values, const QStringList& keys,
                    QString* error = nullptr);

} // namespace wexo
