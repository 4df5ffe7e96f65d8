#include "voucher/layout_file.h"

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "voucher/numbers.h"

namespace wexo {

const LayoutKey* LayoutFileSpec::find(const QString& key) const
{
    for (const LayoutKey& k : keys)
        if (k.key == key)
            return &k;
    return nullptr;
}

QStringList LayoutFileSpec::orderedForSave() const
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
    return numberText(twipsToMillimetres(numericValue(stored)));
}

QString storedFromMillimetres(const QString& boxText, bool storesMillimetres)
{
    if (storesMillimetres)
        return boxText;
    return numberText(millimetresToTwips(numericValue(boxText)));
}

LayoutValues LoadOffsets(const LayoutFileSpec& spec, QString* error)
{
    LayoutValues values;
    values.storesMillimetres = spec.storesMillimetres;
    IniDocument ini;
    ini.load(programFile(spec.fileName), error);
    for (const LayoutKey& k : spec.keys) {
        std::optional<QString> v = ini.value(spec.section, k.key);
        if (!v && !spec.fallbackSection.isEmpty())
            v = ini.value(spec.fallbackSection, k.key);
        values.setStored(k.key, v.value_or(QString()));
        if (k.kind == LayoutKeyKind::Option)
            values.setPending(k.key, numberText(numericValue(values.stored(k.key))));
    }
    if (spec.pendingOptions) {
        for (const LayoutKey& k : spec.keys)
            if (k.kind == LayoutKeyKind::Orientation)
                values.takePrintCopy(k.key);
    }
    return values;
}

bool SaveOffsets(const LayoutFileSpec& spec, LayoutValues& values, const QHash<QString, QString>& millimetreBoxes,
                 QString* error)
{
    for (const LayoutKey& k : spec.keys) {
        switch (k.kind) {
        case LayoutKeyKind::Offset:
            if (millimetreBoxes.contains(k.key))
                values.setStored(k.key, storedFromMillimetres(millimetreBoxes.value(k.key), spec.storesMillimetres));
            break;
        case LayoutKeyKind::Option:
            // Written as a number: a key that was missing is saved as "0".
            values.setStored(k.key, numberText(numericValue(spec.pendingOptions ? values.pending(k.key)
                                                                                : values.stored(k.key))));
            break;
        case LayoutKeyKind::Orientation:
            values.setOrientation(k.key, numericValue(values.stored(k.key)) == 2.0 ? 2 : 1);
            if (spec.pendingOptions)
                values.takePrintCopy(k.key);
            break;
        }
    }
    return SaveLayoutKeys(spec, values, spec.orderedForSave(), error);
}

bool SaveLayoutKeys(const LayoutFileSpec& spec, const LayoutValues& values, const QStringList& keys, QString* error)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString& key : keys)
        pairs.append({key, values.stored(key)});
    return writeIniValues(programFile(spec.fileName), spec.section, pairs, error);
}

} // namespace wexo
