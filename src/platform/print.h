#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QRectF>
#include <QSizeF>

class QFont;
class QPagedPaintDevice;
class QPageSize;
class QPainter;

namespace wexo {

// One thing put on a page. Positions are twips (1440 per inch) from the top-left corner of
// the page; a text's position is the top-left corner of its text cell.
struct PrintOp {
    enum class Kind { Text, Line, NewPage };
    Kind kind = Kind::Text;
    double x = 0, y = 0;   // text cell top-left, or line start
    double x2 = 0, y2 = 0; // line end
    QString text{};
    double fontSize = 9;   // points
    QString fontName{};    // empty: the printer's default font
    bool bold = false;
};

// One document: what was drawn between the first call and the end of document.
struct PrintJob {
    QString documentName;
    std::optional<double> paperWidth;  // twips; unset keeps the printer's own paper
    std::optional<double> paperHeight;
    int orientation = 0;               // 1 portrait, 2 landscape, 0 not set (portrait)
    // The document carries a secret (a cheque's payment password): a device that keeps a
    // copy of it, such as the PDF printer's file, makes that copy readable by its owner only.
    // Other documents' files follow the user's usual permissions (umask).
    bool confidential = false;
    std::vector<PrintOp> ops;

    int pageCount() const;
    // The text ops, in order, for tests.
    std::vector<PrintOp> texts() const;
};

// A printer as the program sees it: a device name and a way to print a whole document.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual QString deviceName() const = 0;
    // Prints the document; false with a message when the printer could not print it.
    virtual bool print(const PrintJob& job, QString* error) = 0;
    // The printable page a job with this paper and orientation gets, in twips: positions run
    // from its top-left corner, and nothing printed may reach past its right or bottom edge.
    // Unset with a message when the printer cannot say.
    virtual std::optional<QSizeF> printableSize(const PrintJob& job, QString* error);
    // Checks, before anything is recorded, what is known in advance to stop a print: false with
    // the reason then. True says nothing of the print itself, which can still fail.
    virtual bool ready(QString* error) { (void)error; return true; }
    // After print() failed: whether the document may print all the same (it had been handed
    // over whole when the printer went silent). False: nothing of it will print.
    virtual bool failedJobMayPrint() const { return false; }
};

// The paper a job lands on, in twips, turned for landscape: its own size, else `ownPaper` (the
// printer's paper, portrait).
QSizeF jobPaperSize(const PrintJob& job, const QSizeF& ownPaper);

// The built-in PDF printer: writes each document as a PDF file into a folder. The file is
// written through a staging file in that folder (writeThroughStagingFile), every write, the
// flush to disk and the close checked, and only a complete file gets its final name; on any
// failure nothing is left behind and print() says why (a full disk by name). A staging file
// a killed print left in the folder is removed at the next print there, and in the default
// folder at the next start of the program too.
class PdfPrintDevice final : public PrintDevice {
public:
    static QString defaultName();
    // "PDF" in the program folder.
    static QString defaultFolder();
    // folder empty: "PDF" in the program folder, looked up at each print.
    explicit PdfPrintDevice(QString folder = QString());
    QString deviceName() const override { return defaultName(); }
    bool print(const PrintJob& job, QString* error) override;
    // The whole page: the PDF printer has no unprintable border.
    std::optional<QSizeF> printableSize(const PrintJob& job, QString* error) override;
    // The folder exists (made if need be) and files can be made in it.
    bool ready(QString* error) override;
    QString outputFolder() const;
    // The file the last successful print wrote.
    QString lastFile() const { return lastFile_; }

private:
    QString folder_;
    QString lastFile_;
};

// Draws a job on a paged device that is already set up for its first page.
// unitsPerTwip converts twips to the device's units.
void renderPrintJob(const PrintJob& job, QPagedPaintDevice& device, QPainter& painter, double unitsPerTwip);
// The font a text op prints in, sized in twips (a point is 20 twips): what renderPrintJob
// draws with. An empty name is the default print font.
QFont printFont(const QString& fontName, double points, bool bold = false);

// A text made to fit a width on paper: the text that prints and its size.
struct FittedPrintText {
    QString text;
    double points = 9;
};
// Fits a text into `width` twips: at `points` when it fits there, else at the largest size
// that fits, going down by half points as far as `minPoints`; a text still too wide is cut at
// its end with "…" at `minPoints`. A text marked `whole` (an amount) is never cut: below
// `minPoints` it takes the size at which it just fits.
FittedPrintText fitPrintText(const QString& text, double width, double points, double minPoints, bool whole = false,
                             const QString& fontName = QString(), bool bold = false);

// Sets the device's page from the job: the given paper size as it is, portrait unless the job
// asks for landscape, full page, zero margins.
void applyPageLayout(const PrintJob& job, QPagedPaintDevice& device);
// A job that sets neither paper size nor orientation prints on the printer's own paper, in its
// own orientation, with positions from the top left of its printable area.
bool keepsPrinterPage(const PrintJob& job);
// The system's default paper size: $PAPERSIZE, else /etc/papersize, else A4 (Letter where the
// locale measures in US units). What the PDF printer uses for a job that keeps the printer's page.
QPageSize systemDefaultPageSize();

// The font that prints when a field names none: a Song-style face with the Chinese characters.
QString defaultPrintFontFamily();
// The advance width and line height, in twips, of a text printed in the printing font (or the
// named one) at a size in points, as renderPrintJob draws it.
QSizeF printedTextSize(const QString& text, double points, bool bold = false, const QString& fontName = QString());
// A text printed as above, measured once from one layout of its glyphs, as renderPrintJob lays
// it out. Twips from the text's position (the top left of its first line).
struct PrintedTextMeasure {
    // Where its ink lies: the outlines of its glyphs where the layout puts them, from the
    // leftmost ink to the rightmost, the highest to the lowest. The blank half of a closing
    // full-width colon ("全称：") or a trailing blank is no ink. Null for a text without ink
    // (blanks, zero-width characters).
    QRectF ink;
    // Where the pen stops after its last character (on its widest line).
    double advance = 0;
};
// Each glyph's outline is measured once for the run of the program.
PrintedTextMeasure measurePrintedText(const QString& text, double points, bool bold = false,
                                      const QString& fontName = QString());
// The ink of measurePrintedText.
QRectF printedTextInk(const QString& text, double points, bool bold = false, const QString& fontName = QString());
// Maps the font names the forms use (宋体) to the installed Song-style face. Call once at start.
void installFontSubstitutions();

// The printer facade the print routines draw through, in the printer's own terms: paper
// height and width, orientation, font size, the print position CurrentX/CurrentY, text,
// lines, new page and one end of document that sends the whole document to the device.
class Printer {
public:
    explicit Printer(PrintDevice* device, QString documentName = QString());

    void setPaperHeight(double twips) { job_.paperHeight = twips; }
    void setPaperWidth(double twips) { job_.paperWidth = twips; }
    void setOrientation(int orientation) { job_.orientation = orientation; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool bold) { bold_ = bold; }
    // Marks the document as carrying a secret (see PrintJob::confidential).
    void setConfidential(bool confidential) { job_.confidential = confidential; }

    double currentX = 0;
    double currentY = 0;

    void print(const QString& text);                           // at CurrentX, CurrentY
    void printAt(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2);
    void newPage();
    // Ends the document and sends it to the device. The job is cleared either way. After a
    // failure, *mayHavePrinted says whether the document may print all the same
    // (PrintDevice::failedJobMayPrint).
    bool endDoc(QString* error = nullptr, bool* mayHavePrinted = nullptr);

    const PrintJob& job() const { return job_; }

private:
    PrintDevice* device_;
    PrintJob job_;
    double fontSize_ = 9;
    bool bold_ = false;
};

// The printers of the program: the system's printers in the system's order, then the built-in
// PDF printer. One of them is current for the whole run (the system default, or the PDF printer
// when the system has none); the choice is not stored. While the system's list has not been
// read (its print system did not answer), none is current: a print reads the list first.
class Printers {
public:
    using DeviceList = std::vector<std::unique_ptr<PrintDevice>>;
    // What the system says: its printers now (then the PDF printer) and its default.
    struct Listed {
        DeviceList devices;
        QString defaultName;
    };
    // Where the list comes from; unset when the system does not answer.
    using Source = std::function<std::optional<Listed>()>;

    static Printers& instance();

    // Replaces the list. defaultName picks the current printer; empty or unknown picks the first.
    // refresh() reads the list again from `source`; without one the list stays as installed.
    void install(DeviceList devices, const QString& defaultName = QString(), Source source = {});
    // Keeps `devices` (the PDF printer) listed with none current until `source` has been read.
    void installUnread(DeviceList devices, Source source);
    // Reads the list again from its source. A printer still there keeps its object; a new one
    // is added, a gone one leaves the list. The current printer stays current even when it has
    // left the list (its prints are then refused: see PrintDevice::ready) until another is chosen.
    // The first list read makes the system's default current. False, the list kept as it was,
    // when the source could not say (the system did not answer).
    bool refresh();
    // Installs only the PDF printer (what a machine with no printer, and the tests, start with).
    void installPdfOnly();

    QStringList deviceNames() const;
    PrintDevice* current() const { return current_; }
    // The printer a print goes to: the current one; while the list is unread, the list is read
    // first and the system's default taken. Null with the reason when there is none.
    PrintDevice* currentForPrint(QString* error);
    // The system's list has not been read yet.
    bool unread() const { return unread_; }
    PrintDevice* find(const QString& exactName) const;
    // Makes the printer with exactly this device name current; false when none has it.
    bool setCurrent(const QString& exactName);

private:
    DeviceList devices_;
    PrintDevice* current_ = nullptr;
    std::unique_ptr<PrintDevice> unlisted_;   // the current printer when it has left the list
    Source source_;
    bool unread_ = false;
};

// What a print is told when the system's list of printers cannot be read.
QString printersNotRead();

} // namespace wexo
