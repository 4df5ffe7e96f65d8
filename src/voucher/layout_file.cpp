/*
 * Carries a voucher form's print layout settings between an ini file and memory. LoadOffsets fills
 * a LayoutValues with one text per key, and SaveOffsets folds the edited box texts and pending
 * options back into that object before SaveLayoutKeys writes it out. Values stay text throughout,
 * so each numeric reader converts on demand. The millimetre flag is copied from the definition at
 * load, so values and definition must stay paired.
 */
#include "voucher/layout_file.h"

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

#include <algorithm>

namespace wexo {

// The result points into keys, so changing that vector can invalidate it; null means no such key.
const LayoutKey* LayoutFileDef::find(const QString& key) const
{
    for (const LayoutKey& k : keys)
        if (k.key == key)
            return &k;
    return nullptr;
}

std::vector<const LayoutKey*> LayoutFileDef::boxedOffsets() const
{
    std::vector<const LayoutKey*> boxed;
    for (const LayoutKey& k : keys)
        if (k.kind == LayoutKeyKind::Offset && !k.millimetreBox.isEmpty())
            boxed.push_back(&k);
    return boxed;
}

// An explicit saveOrder also decides what is written: a key it omits is updated in memory only.
QStringList LayoutFileDef::orderedForSave() const
{
    if (!saveOrder.isEmpty())
        return saveOrder;
    QStringList order;
    for (const LayoutKey& k : keys)
        order << k.key;
    return order;
}

double LayoutValues::twips(const QString& key) const
{
    const double v = numericValue(stored_.value(key));
    return storesMillimetres ? millimetresToTwips(v) : v;
}

bool LayoutValues::optionOn(const QString& key) const
{
    // The comparison is exact, so a stored "2" counts as off.
    return numericValue(stored_.value(key)) == 1.0;
}

int LayoutValues::printOrientation(const QString& key) const
{
    const double v = numericValue(orientationText(key));
    return v == 2.0 ? 2 : 1;
}

QString millimetreText(const QString& stored, bool storesMillimetres)
{
    if (storesMillimetres)
        return stored;
    // At 57 twips to the millimetre, a stored "570" shows as "10".
    return numberText(twipsToMillimetres(numericValue(stored)));
}

QString storedFromMillimetres(const QString& boxText, bool storesMillimetres)
{
    if (storesMillimetres)
        return boxText;
    return numberText(millimetresToTwips(numericValue(boxText)));
}

LayoutValues LoadOffsets(const LayoutFileDef& desc, QString* error)
{
    LayoutValues values;
    values.storesMillimetres = desc.storesMillimetres;
    if (desc.fileName.isEmpty())
        return values;   // a form without a layout file
    IniDocument ini;
    // There is no early return on a load error, so the loop below still gives every key an entry.
    ini.load(programFile(desc.fileName), error);
    for (const LayoutKey& k : desc.keys) {
        // Only an absent key goes to the fallback section; one found with empty text keeps it.
        std::optional<QString> v = ini.value(desc.section, k.key);
        if (!v && !desc.fallbackSection.isEmpty())
            v = ini.value(desc.fallbackSection, k.key);
        // A millimetre-storing form shows its text unchanged, so a missing offset shows "0".
        const bool zero = desc.storesMillimetres && k.kind == LayoutKeyKind::Offset;
        values.setStored(k.key, v.value_or(zero ? QStringLiteral("0") : QString()));
        if (k.kind == LayoutKeyKind::Option)
            values.setPending(k.key, numberText(numericValue(values.stored(k.key))));
    }
    // Later changes to the stored orientation then leave printing alone until a save takes a new
    // copy.
    if (desc.pendingOptions) {
        for (const LayoutKey& k : desc.keys)
            if (k.kind == LayoutKeyKind::Orientation)
                values.takePrintCopy(k.key);
    }
    return values;
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool SaveOffsets(const LayoutFileDef& desc, LayoutValues& values, const QHash<QString, QString>& millimetreBoxes,
                 QString* error)
{
    // A text written as typed with a line break or other control character would end the
    // value's line and could start new keys or sections of the file: such a value is refused
    // before anything is written. (Forms that store twips write numbers only.)
    for (auto it = millimetreBoxes.cbegin(); it != millimetreBoxes.cend(); ++it)
        if (desc.storesMillimetres && hasControlCharacter(it.value())) {
            if (error)
                *error = QStringLiteral("%1 的值含有换行或其他控制字符").arg(it.key());
            // Nothing has been stored yet either, so values is unchanged after a refusal.
            return false;
        }
    // This loop changes memory only; if the write at the end fails, values already holds the new
    // texts.
    for (const LayoutKey& k : desc.keys) {
        switch (k.kind) {
        case LayoutKeyKind::Offset:
            // An offset without an entry in the map keeps its loaded text, so callers may pass
            // just some boxes.
            if (millimetreBoxes.contains(k.key))
                values.setStored(k.key, storedFromMillimetres(millimetreBoxes.value(k.key), desc.storesMillimetres));
            break;
        case LayoutKeyKind::Option:
            // Written as a number: a key that was missing is saved as "0".
            values.setStored(k.key, numberText(numericValue(desc.pendingOptions ? values.pending(k.key)
                                                                                : values.stored(k.key))));
            break;
        case LayoutKeyKind::Orientation:
            // Normalised before the copy is taken, so a stored "3" becomes 1 for both file and
            // print.
            values.setOrientation(k.key, numericValue(values.stored(k.key)) == 2.0 ? 2 : 1);
            if (desc.pendingOptions)
                values.takePrintCopy(k.key);
            break;
        case LayoutKeyKind::Kept:
            break;
        case LayoutKeyKind::Carried:
            values.setStored(k.key, numberText(numericValue(values.stored(k.key))));
            break;
        }
    }
    return SaveLayoutKeys(desc, values, desc.orderedForSave(), error);
}

bool SaveLayoutKeys(const LayoutFileDef& desc, const LayoutValues& values, const QStringList& keys, QString* error)
{
    if (desc.fileName.isEmpty())
        return true;   // a form without a layout file keeps nothing
    // A list, not a hash, because the pairs must keep the order of keys; an unknown key
    // contributes empty text.
    QList<QPair<QString, QString>> pairs;
    for (const QString& key : keys)
        pairs.append({key, values.stored(key)});
    return writeIniValues(programFile(desc.fileName), desc.section, pairs, error);
}

} // namespace wexo
