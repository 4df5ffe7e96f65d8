#include "reference/xls_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <charconv>
#include <cmath>

namespace wexo {

QString xlsNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    // "-d.ddde+x": sign, digits and exponent.
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // The value is 0.digits x 10^(exponent + 1).
    const int point = exponent + 1;
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out = digits + std::string(point - digits.size(), '0');
    } else {
        out = digits.substr(0, point) + '.' + digits.substr(point);
    }
    if (out == "0")
        return QStringLiteral("0");
    return QString::fromStdString((negative ? "-" : "") + out);
}

QString xlsReaderProgram()
{
    const QString env = qEnvironmentVariable("WEXO_XLSREAD");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wexo-xlsread"));
}

namespace {

XlsSheet failed(const QString& message)
{
    XlsSheet s;
    s.error = message;
    return s;
}

QString readerError(const QString& path, const QString& sheetName, const QJsonObject& o)
{
    const QString kind = o.value(QStringLiteral("error")).toString();
    if (kind == u"open")
        return QStringLiteral("无法读取文件 %1：它不是 Excel 97-2003 工作簿（.xls），或者已经损坏。").arg(path);
    if (kind == u"sheet")
        return QStringLiteral("文件 %1 中没有名为“%2”的工作表。").arg(path, sheetName);
    if (kind == u"cell")
        return QStringLiteral("文件 %1 的第 %2 行第 %3 列无法读取，文件可能已经损坏。")
            .arg(path)
            .arg(o.value(QStringLiteral("row")).toInt() + 1)
            .arg(o.value(QStringLiteral("column")).toInt() + 1);
    return QStringLiteral("无法读取文件 %1。").arg(path);
}

} // namespace

XlsSheet readXlsSheet(const QString& path, const QString& sheetName, int timeoutMs)
{
    if (!QFileInfo(path).isFile())
        return failed(QStringLiteral("找不到文件 %1。").arg(QDir::toNativeSeparators(path)));
    const QString program = xlsReaderProgram();
    if (!QFileInfo(program).isExecutable())
        return failed(QStringLiteral("找不到读取工作簿的程序 %1。").arg(program));

    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, {path, sheetName});
    if (!p.waitForStarted(timeoutMs))
        return failed(QStringLiteral("无法启动读取工作簿的程序 %1：%2").arg(program, p.errorString()));
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return failed(QStringLiteral("读取文件 %1 超时，文件可能已经损坏。").arg(path));
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return failed(QStringLiteral("无法读取文件 %1：它不是 Excel 97-2003 工作簿（.xls），或者已经损坏。").arg(path));

    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject())
        return failed(QStringLiteral("无法读取文件 %1。").arg(path));
    const QJsonObject o = doc.object();
    if (o.contains(QStringLiteral("error")))
        return failed(readerError(path, sheetName, o));

    XlsSheet sheet;
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    sheet.rows.reserve(rows.size());
    for (const QJsonValue& r : rows) {
        QStringList cells;
        const QJsonArray a = r.toArray();
        cells.reserve(a.size());
        for (const QJsonValue& c : a)
            cells << c.toString();
        sheet.rows << cells;
    }
    return sheet;
}

} // namespace wexo
