// The system's printers when the printing module cannot be loaded: the program goes on with the
// PDF printer, and a print on a system printer fails with a message instead of crashing.
#include "platform/system_printers.h"
#include "support/test_env.h"

using namespace wexo;

class TestSystemPrinters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("WEXO_PRINTING_MODULE", "/nonexistent/libwexo-printing.so"); }

    void withoutTheModuleOnlyThePdfPrinter()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^无法载入打印模块 /nonexistent/libwexo-printing.so："));
        installSystemPrinters();
        QCOMPARE(Printers::instance().deviceNames(), QStringList{QStringLiteral("PDF打印机")});
        QCOMPARE(Printers::instance().current()->deviceName(), QStringLiteral("PDF打印机"));

        SystemPrintDevice printer(QStringLiteral("lp0"));
        PrintJob job;
        QString error;
        QVERIFY(!printer.print(job, &error));
        QVERIFY2(error.startsWith(QStringLiteral("打印机“lp0”不可用（无法载入打印模块 /nonexistent/libwexo-printing.so：")),
                 qPrintable(error));
    }
};

WEXO_TEST_MAIN(TestSystemPrinters)
#include "test_system_printers.moc"
