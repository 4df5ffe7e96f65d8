#pragma once
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace wexo {

// The cells of one worksheet of an Excel 97-2003 or 5.0/95 workbook (.xls), as text, row by row.
// The workbook is read by a small program of our own (wexo-xlsread) in a process of its
// own, so that a damaged file can neither crash nor hang the program.
struct XlsSheet {
    QList<QStringList> rows;   // every row of the sheet's used range, cells as text
    QString error;             // a message for the user; empty when the sheet was read
    bool ok() const { return error.isEmpty(); }
    // The number cells whose value has more digits than Excel keeps (xlsNumberDigits above
    // XlsKeptDigits), row by row: 0-based row and column. Their text in rows is the number as
    // stored, which may not be what was typed.
    struct Cell {
        int row = 0;
        int column = 0;
    };
    QList<Cell> overlongNumbers;
    // The formula cells the reading program has no value for (FreeXL reads no formula's
    // result), row by row. Their text in rows is empty.
    QList<Cell> formulaCells;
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

// The refusal of a sheet that holds an overlong number (see XlsSheet::overlongNumbers) in the
// cells a reader takes: rows from firstRow on, columns before columnCount (0-based). Names the
// first such cell by row and column, its value and how many there are, and asks for the
// column to be made text and its numbers typed again. Empty when there is none.
QString overlongNumberRefusal(const XlsSheet& sheet, const QString& sheetName, int firstRow, int columnCount);
// The same for a formula cell (see XlsSheet::formulaCells): names the first one and how many
// there are, and asks for their values to be pasted in their place.
QString formulaCellRefusal(const XlsSheet& sheet, const QString& sheetName, int firstRow, int columnCount);

// The reading program: $WEXO_XLSREAD, else wexo-xlsread next to the running executable.
QString xlsReaderProgram();

// A number cell's value as text: the shortest decimal that reads back as the same number,
// written without exponent and without a trailing ".0" (1234567890123456 stays whole,
// 12.5 is "12.5", 1e20 is "100000000000000000000").
QString xlsNumberText(double value);

// Excel keeps a number to 15 significant digits: typed with more, the digits after the 15th
// become 0 (a 19-digit account number 6222021234567890123 is kept as 6222021234567890000).
constexpr int XlsKeptDigits = 15;
// The digits of a number cell's value as xlsNumberText writes it, the leading zeros not
// counted, the zeros that end a whole number counted (6222021234567890000 has 19,
// 6222021234567890 has 16, 0.0012 has 2, 12.5 has 3). A value with more than XlsKeptDigits
// of them may not be the number typed: 6222021234567890 is also what Excel keeps of
// 6222021234567891. A value of 1e15 or more always has more than 15.
int xlsNumberDigits(double value);

} // namespace wexo
