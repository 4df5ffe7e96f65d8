#include "platform/print.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>

using namespace wexo;

namespace {

// Lets this process write files of at most the given size while it lives: a write beyond
// it fails (EFBIG) as a write to a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A cheque-sized page with enough Chinese text that its PDF takes well over 8 KiB.
void drawCheque(Printer& p)
{
    p.setPaperWidth(16000);
    p.setPaperHeight(5000);
    p.printAt(4896, 1616, "壹仟贰佰叁拾肆元伍角陆分");
    p.printAt(1400, 2600, "岑沃软件有限公司 杭州西湖文化创意产业发展公司 ¥1,234.56");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Leaves a file as a print killed while writing leaves it, last changed ageSeconds ago.
void leave(const QString& path, int ageSeconds)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(21 * 1024, '%'));
    f.close();
    const timeval at[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    QVERIFY(::utimes(QFile::encodeName(path).constData(), at) == 0);
}

// The PDF folder of a program folder with what killed prints left there: a staging file an
// hour old and one changed just now (its writer may be about to lock it).
QString pdfFolderWithLeftovers(const test::TestEnv& env)
{
    const QString folder = env.folder() + "/PDF";
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    leave(folder + "/.wexo-tmp-Killed01", 3600);
    leave(folder + "/.wexo-tmp-Writing2", 0);
    return folder;
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void recordsWhatWasDrawn()
    {
        test::TestEnv env;
        Printer p(Printers::instance().current(), "支票");
        p.setPaperHeight(5000);
        p.setPaperWidth(16000);
        p.setOrientation(1);
        p.setFontSize(12);
        p.currentX = 100.5;
        p.currentY = 200;
        p.print("壹佰元整");
        p.newPage();
        p.line(0, 0, 10, 10);
        QVERIFY(p.endDoc());
        QCOMPARE(env.printer->jobs.size(), size_t(1));
        const PrintJob& job = env.printer->jobs[0];
        QCOMPARE(job.documentName, QString("支票"));
        QCOMPARE(job.pageCount(), 2);
        QCOMPARE(job.texts().at(0).x, 100.5);
        QCOMPARE(job.texts().at(0).fontSize, 12.0);
    }

    void currentPrinterIsChosenByExactName()
    {
        test::TestEnv env;
        auto& printers = Printers::instance();
        QCOMPARE(printers.deviceNames(), QStringList({env.printer->deviceName(), PdfPrintDevice::defaultName()}));
        QVERIFY(!printers.setCurrent(PdfPrintDevice::defaultName().toLower()));
        QCOMPARE(printers.current(), env.printer);
        QVERIFY(printers.setCurrent(PdfPrintDevice::defaultName()));
        QCOMPARE(printers.current(), env.pdf);
    }

    // Text printed at (x, y) twips lands with its top-left at (x/20, y/20) points.
    void pdfTextLandsAtItsTopLeft()
    {
        test::TestEnv env;
        Printer p(env.pdf, "测试");
        p.setPaperWidth(16000);
        p.setPaperHeight(5000);
        p.setOrientation(1);
        p.setFontSize(20);
        p.printAt(1701, 1701, "T");
        p.setFontSize(9);
        p.printAt(4000, 3000, "壹");
        QVERIFY(p.endDoc());
        const auto page = test::readPdfWords(env.pdf->lastFile());
        QCOMPARE(qRound(page.width), 800);
        QCOMPARE(qRound(page.height), 250);
        const auto t = page.find("T");
        QVERIFY(t.has_value());
        QVERIFY2(qAbs(t->xMin - 1701 / 20.0) < 1.0, qPrintable(QString::number(t->xMin)));
        QVERIFY2(qAbs(t->yMin - 1701 / 20.0) < 1.0, qPrintable(QString::number(t->yMin)));
        const auto c = page.find("壹");
        QVERIFY(c.has_value());
        QVERIFY(qAbs(c->xMin - 200) < 1.0);
        QVERIFY(qAbs(c->yMin - 150) < 1.0);
    }

    // Where the ink of a printed text lands on the page, as the print's fitting reckons it:
    // the page rendered at 288 dpi (5 twips a pixel), its dark pixels' bounds.
    void inkIsWhereThePageHasIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("a name at 9 points") << QStringLiteral("岑沃科技") << 9.0;
        QTest::newRow("digits at 9 points") << QStringLiteral("6543210") << 9.0;
        QTest::newRow("letters with a descender at 20 points") << QStringLiteral("Tg") << 20.0;
        QTest::newRow("a full-width colon at 12 points") << QStringLiteral("全称：") << 12.0;
    }
    void inkIsWhereThePageHasIt()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        test::TestEnv env;
        Printer p(env.pdf, "测试");
        p.setPaperWidth(6000);
        p.setPaperHeight(2000);
        p.setOrientation(1);
        p.setFontSize(points);
        p.printAt(1000, 500, text);
        QVERIFY(p.endDoc());
        const QString png = env.file("page");
        QCOMPARE(QProcess::execute("pdftoppm", {"-r", "288", "-gray", "-png", "-singlefile", env.pdf->lastFile(), png}), 0);
        const QImage page(png + ".png");
        QVERIFY(!page.isNull());
        QRect dark;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    dark |= QRect(x, y, 1, 1);
        const QRectF seen(dark.left() * 5.0, dark.top() * 5.0, dark.width() * 5.0, dark.height() * 5.0);
        const QRectF ink = printedTextInk(text, points).translated(1000, 500);
        const auto near = [](double a, double b) { return std::abs(a - b) <= 10; };   // two pixels
        QVERIFY2(near(seen.left(), ink.left()) && near(seen.right(), ink.right()) && near(seen.top(), ink.top())
                     && near(seen.bottom(), ink.bottom()),
                 qPrintable(QStringLiteral("page %1,%2 to %3,%4; reckoned %5,%6 to %7,%8")
                                .arg(seen.left()).arg(seen.top()).arg(seen.right()).arg(seen.bottom())
                                .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
    }

    void landscapeTurnsTheCustomPage()
    {
        test::TestEnv env;
        Printer p(env.pdf, "测试");
        p.setPaperWidth(16000);
        p.setPaperHeight(5000);
        p.setOrientation(2);
        p.printAt(100, 100, "A");
        QVERIFY(p.endDoc());
        const auto page = test::readPdfWords(env.pdf->lastFile());
        QCOMPARE(qRound(page.width), 250);
        QCOMPARE(qRound(page.height), 800);
    }

    // A PDF the disk takes only part of, or none of: the print fails, says which file, and
    // leaves no file, whole or partial, in the folder.
    void pdfThatDoesNotFitLeavesNothing_data()
    {
        QTest::addColumn<int>("room");
        QTest::newRow("no room") << 0;
        QTest::newRow("room for part of the file") << 4096;
    }
    void pdfThatDoesNotFitLeavesNothing()
    {
        QFETCH(int, room);
        test::TestEnv env;
        Printer p(env.pdf, "支票 10203040");
        drawCheque(p);
        QString error;
        bool printed = true;
        {
            const FileSizeLimit limit{rlim_t(room)};
            printed = p.endDoc(&error);
        }
        QVERIFY(!printed);
        const QString file = env.folder() + "/PDF/支票_10203040-20261216-103000.pdf";
        QVERIFY2(error.startsWith("无法保存 PDF 文件 " + file + "：") && error.endsWith("。没有留下文件。"),
                 qPrintable(error));
        QCOMPARE(entries(env.folder() + "/PDF"), QStringList());
        QVERIFY(env.pdf->lastFile().isEmpty());
    }

    // The same on a really full disk: a file system of 8 KiB of its own, made in a private
    // user and mount namespace (no root needed where the system allows such namespaces),
    // either filled up or left empty for part of the file. The message says the disk may be full.
    void pdfOnFullDiskSaysSo_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("disk full") << true;
        QTest::newRow("room for part of the file") << false;
    }
    void pdfOnFullDiskSaysSo()
    {
        QFETCH(bool, filled);
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        const QString script = QStringLiteral("mount -t tmpfs -o size=8k tmpfs \"$1\" && mkdir \"$1/PDF\" || exit 1\n"
                                              "%1"
                                              "echo ready\n"
                                              "exec \"$2\" \"$1/PDF\"\n")
                                   .arg(filled ? "cat /dev/zero > \"$1/filler\" 2>/dev/null\n" : "");
        QProcess probe;
        probe.start("unshare", {"--user", "--map-root-user", "--mount", "sh", "-c", script, "sh", disk,
                                QStringLiteral(WEXO_PDF_PRINT_PROBE)});
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        if (!out.startsWith("ready\n"))
            QSKIP(qPrintable("this system lets no unprivileged process mount a small file system: " +
                             QString::fromLocal8Bit(probe.readAllStandardError()).trimmed()));
        const QRegularExpression report(
            "^ready\nok 0\nerror 无法保存 PDF 文件 " + QRegularExpression::escape(disk + "/PDF/支票_10203040-") +
            "\\d{8}-\\d{6}\\.pdf：磁盘空间可能已满。没有留下文件。\n$");
        QVERIFY2(report.match(out).hasMatch(), qPrintable(out + probe.readAllStandardError()));
    }

    // A document with a payment password is readable by its owner only; any other follows the
    // user's file-creation mask like any file the user makes.
    void pdfFileModeFollowsUmaskUnlessConfidential_data()
    {
        QTest::addColumn<bool>("confidential");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        QTest::newRow("ordinary, umask 022") << false << 022 << 0644;
        QTest::newRow("ordinary, umask 002") << false << 002 << 0664;
        QTest::newRow("ordinary, umask 077") << false << 077 << 0600;
        QTest::newRow("confidential, umask 022") << true << 022 << 0600;
        QTest::newRow("confidential, umask 000") << true << 000 << 0600;
    }
    void pdfFileModeFollowsUmaskUnlessConfidential()
    {
        QFETCH(bool, confidential);
        QFETCH(int, umask);
        QFETCH(int, mode);
        test::TestEnv env;
        Printer p(env.pdf, "支票 10203040");
        p.setConfidential(confidential);
        drawCheque(p);
        const mode_t old = ::umask(mode_t(umask));
        const bool printed = p.endDoc();
        ::umask(old);
        QVERIFY(printed);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(env.pdf->lastFile()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(entries(env.folder() + "/PDF"), QStringList({"支票_10203040-20261216-103000.pdf"}));
    }

    // However long or odd the document name (it holds the voucher number), the PDF's file name
    // is valid: its part of the name is cut to 216 bytes of UTF-8 (255, the file system's
    // limit, less the time stamp, a uniqueness number, ".pdf" and the temporary name's
    // additions) at a character boundary, and a second print of the same name gets a file of
    // its own.
    void pdfFileNameFitsAndStaysUnique_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("part");
        const QString wide = QStringLiteral("𠀀");   // four bytes of UTF-8
        QTest::newRow("300 digits") << "支票 " + QString(300, u'9') << "支票_" + QString(209, u'9');
        QTest::newRow("10000 digits") << "支票 " + QString(10000, u'9') << "支票_" + QString(209, u'9');
        QTest::newRow("300 capitals") << "支票 " + QString(300, u'壹') << "支票_" + QString(69, u'壹');
        QTest::newRow("capitals one byte off") << "支票 9" + QString(300, u'壹') << "支票_9" + QString(69, u'壹');
        QTest::newRow("four-byte characters") << "支票 " + wide.repeated(300) << "支票_" + wide.repeated(52);
        QTest::newRow("separators and control characters") << QStringLiteral("支票 a/b\\c\nd\te:f*?\"<>|")
                                                            << QStringLiteral("支票_a_b_c_d_e_f______");
        QTest::newRow("200 digits fit") << "支票 " + QString(200, u'9') << "支票_" + QString(200, u'9');
    }
    void pdfFileNameFitsAndStaysUnique()
    {
        QFETCH(QString, document);
        QFETCH(QString, part);
        test::TestEnv env;
        QStringList files;
        for (int i = 0; i < 2; ++i) {
            Printer p(env.pdf, document);
            drawCheque(p);
            QString error;
            QVERIFY2(p.endDoc(&error), qPrintable(error));
            files << env.pdf->lastFile();
        }
        const QString folder = env.folder() + "/PDF/";
        QCOMPARE(files, QStringList({folder + part + "-20261216-103000.pdf", folder + part + "-20261216-103000-2.pdf"}));
        for (const QString& file : files) {
            const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
            QVERIFY2(name.size() <= 255, qPrintable(QString::number(name.size())));
            QCOMPARE(QString::fromUtf8(name).toUtf8(), name);   // whole characters only
            QVERIFY(QFileInfo(file).size() > 0);
        }
        QCOMPARE(entries(folder).size(), 2);
    }

    // A print killed while writing leaves its staging file in the PDF folder: the next print
    // there removes it once it is unlocked and unchanged for a moment, as a backup's is; one
    // changed just now stays.
    void killedPrintsStagingFileGoesWithTheNextPrint()
    {
        test::TestEnv env;
        const QString folder = pdfFolderWithLeftovers(env);
        Printer p(env.pdf, "支票 10203040");
        drawCheque(p);
        QString error;
        QVERIFY2(p.endDoc(&error), qPrintable(error));
        QCOMPARE(entries(folder), QStringList({".wexo-tmp-Writing2", "支票_10203040-20261216-103000.pdf"}));
    }

    // ... and so does the next start of the program, as for the program folder.
    void killedPrintsStagingFileGoesAtTheNextStart()
    {
        test::TestEnv env;
        const QString folder = pdfFolderWithLeftovers(env);
        leave(folder + "/支票_10203040-20261215-103000.pdf", 3600);
        QVERIFY(test::startAndEndProgram(WEXO_APP_EXE, env.folder()));
        QCOMPARE(entries(folder), QStringList({".wexo-tmp-Writing2", "支票_10203040-20261215-103000.pdf"}));
    }

    // A PDF folder that cannot be made is known before anything prints: ready() says so.
    void pdfFolderThatCannotBeMadeIsNotReady()
    {
        test::TestEnv env;
        QFile blocker(env.folder() + "/PDF");   // a file where the folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!env.pdf->ready(&error));
        QCOMPARE(error, "无法创建保存 PDF 文件的文件夹 " + env.folder() + "/PDF");
        QVERIFY(env.printer->ready(&error));   // a printer with nothing to check
    }

    void failingPrinterReportsWhy()
    {
        test::TestEnv env;
        env.printer->failNext = true;
        Printer p(env.printer);
        p.print("x");
        QString error;
        QVERIFY(!p.endDoc(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(env.printer->jobs.empty());
    }
};

WEXO_TEST_MAIN(TestPrint)
#include "test_print.moc"
