#pragma once
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace wexo {

// The cells of one worksheet of an Excel 97-2003 workbook (.xls), as text, row by row.
// The workbook is read by a small program of our own (wexo-xlsread) in a process of its
// own, so that a damaged file can neither crash nor hang the program.
struct XlsSheet {
    QList<QStringList> rows;   // every row of the sheet's used range, cells as text
    QString error;             // a message for the user; empty when the sheet was read
    bool ok() const { return error.isEmpty(); }
};

// Reads the worksheet named sheetName (letter case ignored, as Excel does) of the workbook
// at path. Number cells come back as plain decimal text (no exponent, no ".0"); text cells
// exactly as stored, so account numbers typed as text keep leading zeros and every digit.
// Waits for the reading program (at most timeoutMs).
XlsSheet readXlsSheet(const QString& path, const QString& sheetName, int timeoutMs = 30000);

// The same reading without waiting: start() returns at once, finished() brings the sheet (or
// its error) when the reading program is done, failed or ran out of time. cancel() ends the
// reading program; then finished() is not emitted. A reader that goes away ends its program.
class XlsSheetReader : public QObject {
    Q_OBJECT
public:
    explicit XlsSheetReader(QObject* parent = nullptr);
    ~XlsSheetReader() override;

    void start(const QString& path, const QString& sheetName, int timeoutMs = 30000);
    bool isReading() const { return process_ != nullptr; }
    void cancel();

signals:
    void finished(const wexo::XlsSheet& sheet);

private:
    void end(const XlsSheet& sheet);
    void stop();

    QProcess* process_ = nullptr;
    QTimer timer_;
    QString path_;
    QString sheetName_;
};

// The reading program: $WEXO_XLSREAD, else wexo-xlsread next to the running executable.
QString xlsReaderProgram();

// A number cell's value as text: the shortest decimal that reads back as the same number,
// written without exponent and without a trailing ".0" (1234567890123456 stays whole,
// 12.5 is "12.5", 1e20 is "100000000000000000000").
QString xlsNumberText(double value);

} // namespace wexo
