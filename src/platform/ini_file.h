#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace wexo {

// A layout (INI) file with the private-profile behaviour the layout files have always had:
// section and key names ignore letter case; a read returns at most 255 characters with
// surrounding blanks removed; writing a key keeps every other key, section, comment and line
// in place and in order; a missing file or section is created. Saving writes a staging file
// and renames it over the old one (writeThroughStagingFile), so a failed write never leaves a
// half-written file; the file keeps its mode, a link to it stays a link, and a read-only file
// is not written.
class IniDocument {
public:
    static constexpr int MaxValueLength = 255;

    // Reads the file; a missing file gives an empty document. Returns false (with a message)
    // only when the file exists but cannot be read.
    bool load(const QString& path, QString* error = nullptr);
    bool save(const QString& path, QString* error = nullptr) const;

    // The value of key in section, or nullopt when either is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    QByteArray toBytes() const;

private:
    int findSection(const QString& section) const;             // line index of the header, -1
    int findKey(int sectionLine, const QString& key) const;     // line index, -1
    int sectionEnd(int sectionLine) const;                      // index after its last non-blank line
    QList<QByteArray> lines_;
    QByteArray eol_ = "\r\n";
};

// One-call helpers in the style of the private-profile functions: each reads the file afresh.
QString readIniValue(const QString& path, const QString& section, const QString& key,
                     const QString& fallback = QString());
bool writeIniValue(const QString& path, const QString& section, const QString& key,
                   const QString& value, QString* error = nullptr);
bool writeIniValues(const QString& path, const QString& section,
                    const QList<QPair<QString, QString>>& values, QString* error = nullptr);

} // namespace wexo
