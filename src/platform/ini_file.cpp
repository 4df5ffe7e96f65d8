/*
 * Keeps an INI file as its raw lines and edits them in place, so whatever is not set goes back as
 * it was read. Every lookup scans those lines: the section's header first, then the key below it
 * up to the next header. The free functions work on a fresh document per call, and the writing
 * ones load, change and save it.
 */
#include "platform/ini_file.h"

#include "platform/failure_reason.h"
#include "platform/staging_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace wexo {
namespace {

QByteArray trimmed(const QByteArray& b) { return b.trimmed(); }

// Text after the first ']' is ignored: "[ a ] x" names "a". name is set only when the line is a
// header.
bool isHeader(const QByteArray& line, QByteArray* name)
{
    const QByteArray t = trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    const int close = t.indexOf(']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Only b is trimmed here; callers pass a already trimmed.
bool sameName(const QByteArray& a, const QString& b)
{
    return QString::fromUtf8(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unquote(QString v)
{
    // The size check keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && ((v.front() == u'"' && v.back() == u'"') || (v.front() == u'\'' && v.back() == u'\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

bool IniDocument::load(const QString& path, QString* error)
{
    lines_.clear();
    // A missing file keeps this default, so a newly created one gets CRLF.
    eol_ = "\r\n";
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法读取文件 %1：%2").arg(path, reasonText(f.errorString()));
        return false;
    }
    QByteArray data = f.readAll();
    // Left in, the BOM would stand before the first '[' and hide that header. Saving does not put
    // it back.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // One CRLF anywhere makes the whole file CRLF on saving.
    if (!data.contains("\r\n") && data.contains('\n'))
        eol_ = "\n";
    for (QByteArray& l : data.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        lines_.append(l);
    }
    // toBytes() ends every line with eol_, so keeping this empty piece would add a blank line at
    // each save.
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast(); // the file's final line ending
    return true;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const QByteArray& l : lines_) {
        out += l;
        out += eol_;
    }
    return out;
}

bool IniDocument::save(const QString& path, QString* error) const
{
    // A layout file reached through a link is written where the link points, the link kept.
    QFileInfo file(path);
    // The limit ends a circle of links; the path itself is then the target.
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    const QString target = file.isSymLink() ? path : file.filePath();
    int osError = 0;
    QString message;
    // A file made read-only is left as it is, though its folder would let it be replaced.
    if (file.exists() && !file.isWritable())
        osError = EACCES;
    else if (writeThroughStagingFile(target, toBytes(), &message, &osError))
        return true;
    if (error)
        *error = QStringLiteral("无法写入文件 %1：%2")
                     .arg(path, osError ? reasonText(osError) : message);
    return false;
}

// Of sections with the same name, the first one counts.
int IniDocument::findSection(const QString& section) const
{
    QByteArray name;
    for (int i = 0; i < lines_.size(); ++i)
        if (isHeader(lines_[i], &name) && sameName(name, section))
            return i;
    return -1;
}

// sectionLine must be a header's index. The first '=' splits the line, so "a=b=c" has the key "a".
int IniDocument::findKey(int sectionLine, const QString& key) const
{
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        if (isHeader(lines_[i], nullptr))
            return -1;
        const QByteArray& l = lines_[i];
        const QByteArray t = trimmed(l);
        if (t.startsWith(';'))
            continue;
        const int eq = l.indexOf('=');
        if (eq < 0)
            continue;
        if (sameName(l.left(eq).trimmed(), key))
            return i;
    }
    return -1;
}

// A new key inserted here stays above the blank lines that separate the next section.
int IniDocument::sectionEnd(int sectionLine) const
{
    int last = sectionLine;
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        if (isHeader(lines_[i], nullptr))
            break;
        if (!trimmed(lines_[i]).isEmpty())
            last = i;
    }
    return last + 1;
}


std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    const QByteArray& l = lines_[k];
    // Blanks go before the quotes do, so those inside quotes survive. The quotes do not count
    // towards the length limit.
    QString v = unquote(QString::fromUtf8(l.mid(l.indexOf('=') + 1)).trimmed());
    return v.left(MaxValueLength);
}

// A key present with an empty value gives the empty text, not the fallback.
QString IniDocument::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback.left(MaxValueLength));
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QByteArray line = key.trimmed().toUtf8() + '=' + value.toUtf8();
    int s = findSection(section);
    if (s < 0) {
        // One blank line sets the new section apart, unless one is there already or the document
        // is empty.
        if (!lines_.isEmpty() && !trimmed(lines_.back()).isEmpty())
            lines_.append(QByteArray());
        lines_.append('[' + section.trimmed().toUtf8() + ']');
        lines_.append(line);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0)
        lines_[k] = line;
    else
        lines_.insert(sectionEnd(s), line);
}

QString readIniValue(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    IniDocument doc;
    // An unreadable file leaves the document empty, so the fallback is returned as for a missing
    // one.
    doc.load(path);
    return doc.value(section, key, fallback);
}

bool writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                   QString* error)
{
    return writeIniValues(path, section, {{key, value}}, error);
}

bool writeIniValues(const QString& path, const QString& section, const QList<QPair<QString, QString>>& values,
                    QString* error)
{
    IniDocument doc;
    // Going on after a failed load would save a nearly empty document over the existing file.
    if (!doc.load(path, error))
        return false;
    for (const auto& [k, v] : values)
        doc.setValue(section, k, v);
    return doc.save(path, error);
}

} // namespace wexo
