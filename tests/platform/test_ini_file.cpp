#include "platform/ini_file.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>

using namespace wexo;

class TestIniFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void writeAll(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }

private slots:
    void readsIgnoringCaseAndBlanks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        writeAll(path, "[MyApp]\r\ntext73 = 570 \r\nTEXT74=-28.5\r\n[Other]\r\ntext73=9\r\n");
        QCOMPARE(readIniValue(path, "Myapp", "text73"), QString("570"));
        QCOMPARE(readIniValue(path, "MYAPP", "text74"), QString("-28.5"));
        QCOMPARE(readIniValue(path, "other", "Text73"), QString("9"));
        QCOMPARE(readIniValue(path, "myapp", "text99", "d"), QString("d"));
        QCOMPARE(readIniValue(dir.filePath("missing.ini"), "MyApp", "text73", "x"), QString("x"));
    }

    void readsAtMost255Characters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        writeAll(path, "[s]\nk=" + QByteArray(300, '7') + "\n");
        QCOMPARE(readIniValue(path, "s", "k").size(), 255);
    }

    void writeKeepsEveryOtherLineInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        writeAll(path, "; comment\r\n[MyApp]\r\ntext2=1\r\ntext1=2\r\n\r\n[Other]\r\nz=9\r\n");
        QVERIFY(writeIniValue(path, "myapp", "TEXT1", "570"));
        QCOMPARE(readAll(path), QByteArray("; comment\r\n[MyApp]\r\ntext2=1\r\nTEXT1=570\r\n\r\n[Other]\r\nz=9\r\n"));
        QVERIFY(writeIniValue(path, "MyApp", "text3", "-5"));
        QCOMPARE(readAll(path),
                 QByteArray("; comment\r\n[MyApp]\r\ntext2=1\r\nTEXT1=570\r\ntext3=-5\r\n\r\n[Other]\r\nz=9\r\n"));
        QVERIFY(writeIniValue(path, "New", "a", "1"));
        QVERIFY(readAll(path).endsWith("z=9\r\n\r\n[New]\r\na=1\r\n"));
    }

    void missingFileAndSectionAreCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.ini");
        QVERIFY(writeIniValues(path, "MyApp", {{"text1", "0"}, {"text2", "57"}}));
        QCOMPARE(readAll(path), QByteArray("[MyApp]\r\ntext1=0\r\ntext2=57\r\n"));
    }

    void failedWriteSaysWhyAndLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        // The layout file's name is taken by a folder: the write cannot replace it.
        const QString path = dir.filePath("a.ini");
        QDir().mkpath(path);
        QString error;
        QVERIFY(!writeIniValue(path, "s", "k", "2", &error));
        QVERIFY(error.contains("a.ini"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

WEXO_TEST_MAIN(TestIniFile)
#include "test_ini_file.moc"
