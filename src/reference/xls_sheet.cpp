/*
 * Reads a worksheet by running a separate program and turning the JSON on its standard output into
 * an XlsSheet, or into a message for the user. readXlsSheet blocks and XlsSheetReader works
 * through the event loop, but both use canStart, resultOf and the same failure texts, so they
 * report alike. In the reader, a started run ends through stop(), which forgets the process before
 * anything is emitted. The refusal functions are separate checks that a caller makes on the sheet
 * afterwards.
 */
#include "reference/xls_sheet.h"

#include "platform/failure_reason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

namespace wexo {

// Takes the shortest digits that read back as the same number and moves the decimal point by hand.
// 12.5 prints as 1.25e+01: digits 125, point 2, result 12.5.
QString xlsNumberText(double value)
{
    // Infinity and NaN print without an exponent, and std::stoi below would throw on them. They
    // give an empty text, which xlsNumberDigits counts as 0 digits.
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
    // 0.0012 is 1.2e-03: digits 12, point -2, so two zeros go between "0." and the digits.
    if (point <= 0) {
        out = "0." + std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        // 1e20 has the single digit 1 and point 21, so 20 zeros are appended.
        out = digits + std::string(point - digits.size(), '0');
    } else {
        out = digits.substr(0, point) + '.' + digits.substr(point);
    }
    // Negative zero also ends here and loses its sign.
    if (out == "0")
        return QStringLiteral("0");
    return QString::fromStdString((negative ? "-" : "") + out);
}

int xlsNumberDigits(double value)
{
    int digits = 0;
    bool leading = true;
    for (const QChar c : xlsNumberText(value)) {
        // Only zeros before the first other digit are skipped; inner ones count, so 10.05 has 4
        // digits.
        if (!c.isDigit() || (leading && c == u'0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

namespace {

// The refusal of the cells of a list that stand in the cells a reader takes (see
// overlongNumberRefusal): "无法导入：" and where the first one stands, what is wrong with it
// (what(cell text)), how many there are, and what to do. Empty when there is none.
QString cellRefusal(const XlsSheet& sheet, const QList<XlsSheet::Cell>& cells, const QString& sheetName,
                    int firstRow, int columnCount, const std::function<QString(const QString&)>& what,
                    const QString& advice)
{
    QList<XlsSheet::Cell> found;
    // Cells outside the range the reader takes are ignored, both for the one named and for the
    // total in the message.
    for (const XlsSheet::Cell& cell : cells)
        if (cell.row >= firstRow && cell.column < columnCount)
            found << cell;
    if (found.isEmpty())
        return QString();
    const XlsSheet::Cell first = found.first();
    // Column letters as Excel shows them: A to Z, then AA, AB, ...
    QString letters;
    // There is no letter for zero, hence the n - 1 in both places. Column 27 (0-based) starts with
    // n = 28: 27 % 26 gives B, then n = 1 gives A, so the result is AB.
    for (int n = first.column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    // value() gives an empty text where rows does not reach the cell, instead of failing on the
    // index.
    QString message = QStringLiteral("无法导入：工作表“%1”第 %2 行第 %3 列（%4 列）")
                          .arg(sheetName)
                          .arg(first.row + 1)
                          .arg(first.column + 1)
                          .arg(letters)
        + what(sheet.rows.value(first.row).value(first.column));
    if (found.size() > 1)
        message += QStringLiteral("工作表中共有 %1 个这样的单元格。").arg(found.size());
    return message + QStringLiteral("\n没有导入任何客户。") + advice;
}

} // namespace

QString overlongNumberRefusal(const XlsSheet& sheet, const QString& sheetName, int firstRow, int columnCount)
{
    return cellRefusal(
        sheet, sheet.overlongNumbers, sheetName, firstRow, columnCount,
        [](const QString& value) {
            // One arg call fills every %2, because QString::arg replaces all markers of the lowest
            // number left.
            return QStringLiteral("是数字单元格，它的值 %1 超过 %2 位数字。"
                                  "Excel 的数字只保留 %2 位有效数字，输入的第 %2 位以后的数字都会变成 0，"
                                  "所以这个值不一定是原来输入的号码，导入后可能是错的。")
                .arg(value)
                .arg(XlsKeptDigits);
        },
        QStringLiteral("请把该列设为文本格式，重新输入该列的号码后再导入。"));
}

QString formulaCellRefusal(const XlsSheet& sheet, const QString& sheetName, int firstRow, int columnCount)
{
    return cellRefusal(
        sheet, sheet.formulaCells, sheetName, firstRow, columnCount,
        [](const QString&) {
            // The cell text is not used, since a formula cell's text is empty.
            return QStringLiteral("是公式单元格。读取 .xls 工作簿所用的程序库 FreeXL 读不出公式的值，"
                                  "只会把它当作空单元格。");
        },
        QStringLiteral("请把这些单元格复制后，用“选择性粘贴”只把“数值”粘贴回原处，保存后再导入。"));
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
    // An unknown or missing kind falls through to the general message at the end. Positions arrive
    // 0-based and are shown 1-based.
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
    if (kind == u"long") {
        // The position of an overlong text is optional in the program's answer, so there is a
        // wording without it.
        const QString where = o.contains(QStringLiteral("row"))
            ? QStringLiteral("工作表“%1”第 %2 行第 %3 列的文字")
                  .arg(o.value(QStringLiteral("sheet")).toString())
                  .arg(o.value(QStringLiteral("row")).toInt() + 1)
                  .arg(o.value(QStringLiteral("column")).toInt() + 1)
            : QStringLiteral("其中一个单元格的文字");
        return QStringLiteral("无法读取文件 %1：%2太长（%3 个字）。读取 .xls 工作簿所用的程序库 FreeXL "
                              "读不了这么长的文字（超过约 4000 个汉字或 8000 个字母就可能读不了）。"
                              "请把这个单元格的文字改短后再导入。")
            .arg(path, where)
            .arg(o.value(QStringLiteral("length")).toInt());
    }
    return QStringLiteral("无法读取文件 %1。").arg(path);
}

// Refuses a missing workbook or reading program before anything is started.
bool canStart(const QString& path, const QString& program, XlsSheet* refusal)
{
    if (!QFileInfo(path).isFile()) {
        *refusal = failed(QStringLiteral("找不到文件 %1。").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!QFileInfo(program).isExecutable()) {
        *refusal = failed(QStringLiteral("找不到读取工作簿的程序 %1。").arg(program));
        return false;
    }
    return true;
}

QString startFailure(const QString& program, const QString& why)
{
    return QStringLiteral("无法启动读取工作簿的程序 %1：%2").arg(program, reasonText(why));
}

QString timeout(const QString& path)
{
    return QStringLiteral("读取文件 %1 超时，文件可能已经损坏。").arg(path);
}

// The sheet, or what went wrong, from the way the reading program ended and what it printed.
XlsSheet resultOf(const QString& path, const QString& sheetName, QProcess::ExitStatus status, int exitCode,
                  const QByteArray& output)
{
    // Checked before the output is looked at, because a program that crashed may have printed only
    // part of it.
    if (status != QProcess::NormalExit)
        return failed(QStringLiteral("读取工作簿的程序 wexo-xlsread 意外中止（被结束或崩溃），文件 %1 没有读出。"
                                     "请再试一次；如果每次都这样，文件可能已经损坏。")
                          .arg(path));
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(output, &perr);
    // The exit code is used in this message alone. A program that exits with an error but prints a
    // valid object is judged by that object, which tells the user more.
    if (perr.error != QJsonParseError::NoError || !doc.isObject())
        return failed(QStringLiteral("读取工作簿的程序 wexo-xlsread 出错退出（返回值 %1），文件 %2 没有读出。")
                          .arg(exitCode)
                          .arg(path));
    const QJsonObject o = doc.object();
    if (o.contains(QStringLiteral("error")))
        return failed(readerError(path, sheetName, o));

    XlsSheet sheet;
    // Both lists have the same form, an array of [row, column] pairs. A missing key reads as an
    // empty array and leaves the list empty.
    for (const auto& [key, cells] : {std::pair{QStringLiteral("overlong"), &sheet.overlongNumbers},
                                     std::pair{QStringLiteral("formulas"), &sheet.formulaCells}}) {
        for (const QJsonValue& c : o.value(key).toArray()) {
            const QJsonArray at = c.toArray();
            cells->append({at.at(0).toInt(), at.at(1).toInt()});
        }
    }
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    sheet.rows.reserve(rows.size());
    for (const QJsonValue& r : rows) {
        QStringList cells;
        const QJsonArray a = r.toArray();
        cells.reserve(a.size());
        // toString() gives an empty string for a value that is not a JSON string, so the program
        // has to send numbers already written as text.
        for (const QJsonValue& c : a)
            cells << c.toString();
        sheet.rows << cells;
    }
    return sheet;
}

} // namespace

XlsSheet readXlsSheet(const QString& path, const QString& sheetName, int timeoutMs)
{
    const QString program = xlsReaderProgram();
    XlsSheet refusal;
    if (!canStart(path, program, &refusal))
        return refusal;
    QProcess p;
    // Keeps what the program writes to standard error out of the JSON.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, {path, sheetName});
    if (!p.waitForStarted(timeoutMs))
        return failed(startFailure(program, p.errorString()));
    // Nothing is sent to the program; closing its input gives it end of file if it ever reads
    // there.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return failed(timeout(path));
    }
    return resultOf(path, sheetName, p.exitStatus(), p.exitCode(), p.readAllStandardOutput());
}

XlsSheetReader::XlsSheetReader(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    // A timeout takes the same way out as a normal end: the process is killed and the message
    // emitted.
    connect(&timer_, &QTimer::timeout, this, [this] { end(failed(timeout(path_))); });
}

XlsSheetReader::~XlsSheetReader() { stop(); }

void XlsSheetReader::start(const QString& path, const QString& sheetName, int timeoutMs)
{
    // Starting again drops a run still in progress, and no finished() is emitted for that one.
    stop();
    path_ = path;
    sheetName_ = sheetName;
    const QString program = xlsReaderProgram();
    XlsSheet refusal;
    if (!canStart(path, program, &refusal)) {
        // Here finished() is emitted before start() returns, so connect to it before calling
        // start().
        emit finished(refusal);
        return;
    }
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // The output is read while process_ is still set; end() clears it through stop().
        end(resultOf(path_, sheetName_, status, exitCode, process_->readAllStandardOutput()));
    });
    connect(process_, &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError e) {
        // Only a failed start is handled here, because no finished signal follows it. A crash also
        // emits finished, and resultOf reports it from the exit status.
        if (e == QProcess::FailedToStart)
            end(failed(startFailure(program, process_->errorString())));
    });
    // Started before the process, because a failed start can be reported from inside
    // process_->start(). end() then stops the timer; started afterwards, it would later fire for a
    // run already reported.
    timer_.start(timeoutMs);
    process_->start(program, {path, sheetName});
    // For the same reason process_ may already be null here.
    if (process_)
        process_->closeWriteChannel();
}

void XlsSheetReader::cancel() { stop(); }

// Stops first and emits last, so a slot connected to finished() sees isReading() false and may
// call start() again.
void XlsSheetReader::end(const XlsSheet& sheet)
{
    stop();
    emit finished(sheet);
}

// Ends the run without emitting, which is why cancel() and the destructor use it directly. Does
// nothing more than stop the timer when no process is running.
void XlsSheetReader::stop()
{
    timer_.stop();
    if (!process_)
        return;
    QProcess* p = std::exchange(process_, nullptr);
    // Disconnected before the kill; otherwise the finished signal that follows the kill would come
    // back into end() and be reported as a crash.
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(2000);   // a killed process ends at once; this only reaps it
    }
    // stop() may be running inside one of p's own signals, where deleting p at once would destroy
    // the sender in the middle of its emission.
    p->deleteLater();
}

} // namespace wexo
