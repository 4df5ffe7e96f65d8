// The system's printers when the printing module cannot be loaded: the program goes on with the
// PDF printer, and a print on a system printer fails with a message instead of crashing. A
// print system that does not answer the program's very first call is given up at the wait.
#include "platform/system_printers.h"
#include "support/test_env.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <vector>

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

    // The first call of a process (the printer list read at start) meets a print system that
    // does not answer: it is given up at the wait (a second here), not when it has shown no sign
    // of life for six times as long, however soon after the start it is made; and the process
    // then ends as it should, its call still under way. Several processes at once, so that some
    // make their first call while the machine is busy starting the others.
    void aFirstCallThatIsNotAnsweredIsGivenUpAtTheWait_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("shown");   // the kernel shows what the print's thread waits for
        QTest::newRow("a scheduler that takes the request and never answers") << "hung" << true;
        QTest::newRow("a host that drops the packets of a connect") << "dropping" << true;
        // Given up only once it has shown no sign of life for six seconds, and still under way
        // when the process ends.
        QTest::newRow("a scheduler that never answers, the thread not shown") << "hung" << false;
    }
    void aFirstCallThatIsNotAnsweredIsGivenUpAtTheWait()
    {
        QFETCH(QString, service);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::vector<int> sockets;
        auto closeAll = qScopeGuard([&sockets] {
            for (int fd : sockets)
                ::close(fd);
        });
        QString server;
        if (service == u"hung") {
            // A local socket that takes connections and requests but is never read.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockets.push_back(fd);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            server = dir.filePath(QStringLiteral("cups.sock"));
            qstrncpy(address.sun_path, QFile::encodeName(server).constData(), sizeof address.sun_path);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            QVERIFY(::listen(fd, 64) == 0);
        } else {
            // A listener whose queue of connections is full: the kernel drops every further
            // connect's packets, as a host that drops them does.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockets.push_back(fd);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
            QVERIFY(::listen(fd, 0) == 0);
            socklen_t length = sizeof address;
            QVERIFY(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0);
            for (int i = 0; i < 2; ++i) {
                const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                sockets.push_back(client);
                ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            }
            QTest::qWait(200);
            server = QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port));
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("CUPS_SERVER"), server);
        environment.insert(QStringLiteral("WEXO_PRINT_SERVICE_WAIT_MS"), QStringLiteral("1000"));
        environment.insert(QStringLiteral("WEXO_PRINTING_MODULE"), QStringLiteral(WEXO_PRINTING_MODULE_FILE));
        if (shown)
            environment.remove(QStringLiteral("WEXO_PRINT_SERVICE_WATCH"));
        else
            environment.insert(QStringLiteral("WEXO_PRINT_SERVICE_WATCH"), QStringLiteral("off"));
        std::vector<std::unique_ptr<QProcess>> probes;
        for (int i = 0; i < 6; ++i) {
            probes.push_back(std::make_unique<QProcess>());
            probes.back()->setProcessEnvironment(environment);
            probes.back()->start(QStringLiteral(WEXO_FIRST_CALL_PROBE), {});
        }
        for (const auto& probe : probes) {
            QVERIFY(probe->waitForFinished(30000));
            const QString said = QString::fromLocal8Bit(probe->readAllStandardOutput()).trimmed();
            QVERIFY2(probe->exitStatus() == QProcess::NormalExit && probe->exitCode() == 0,
                     qPrintable(said + QString::fromLocal8Bit(probe->readAllStandardError())));
            const QStringList parts = said.split(u' ');
            QCOMPARE(parts.value(1), QStringLiteral("unread"));
            // Cut at the wait and ended at once: well short of the six seconds of a call that
            // shows no sign of life.
            QVERIFY2(parts.value(0).toInt() < (shown ? 4000 : 12000), qPrintable(said));
        }
    }
};

WEXO_TEST_MAIN(TestSystemPrinters)
#include "test_system_printers.moc"
