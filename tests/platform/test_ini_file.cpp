/*
 * Checks how single values are read from and written to INI files, down to the exact bytes, so
 * line ends, blank lines and the order of entries count as much as the values. Each test builds
 * its files in a temporary folder of its own, so the tests share no state and can run in any
 * order. Folder listings taken after a save show whether a staging file was left behind.
 */
#include "platform/ini_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace wexo;

class TestIniFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString& path)
    {
        // A file that cannot be opened reads as empty, so a comparison with the expected bytes
        // fails.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    static void writeAll(const QString& path, const QByteArray& data)
    {
        // Opening truncates what was there. The data is flushed when f goes out of scope, before
        // the code under test opens the file.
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
        // The blanks around "=" and at the end of the line are dropped, and the 9 under [Other]
        // must not be taken for this section's text73.
        QCOMPARE(readIniValue(path, "Myapp", "text73"), QString("570"));
        QCOMPARE(readIniValue(path, "MYAPP", "text74"), QString("-28.5"));
        QCOMPARE(readIniValue(path, "other", "Text73"), QString("9"));
        // A missing key and a missing file both give the caller's default.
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
        // The entry is replaced where it stands and takes the caller's spelling of the key (text1
        // becomes TEXT1), while the section header keeps its own.
        QVERIFY(writeIniValue(path, "myapp", "TEXT1", "570"));
        QCOMPARE(readAll(path), QByteArray("; comment\r\n[MyApp]\r\ntext2=1\r\nTEXT1=570\r\n\r\n[Other]\r\nz=9\r\n"));
        // A new key goes after the section's last entry, before the blank line that parts it from
        // [Other].
        QVERIFY(writeIniValue(path, "MyApp", "text3", "-5"));
        QCOMPARE(readAll(path),
                 QByteArray("; comment\r\n[MyApp]\r\ntext2=1\r\nTEXT1=570\r\ntext3=-5\r\n\r\n[Other]\r\nz=9\r\n"));
        // A new section goes to the end of the file, set off by a blank line.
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
        // The filter leaves out folders, so a.ini itself is not listed and anything found would be
        // a leftover staging file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A save replaces the file through a staging file, yet the file keeps its mode, a link to it
    // stays a link with the file it points to written, and a read-only file is refused whole.
    void saveKeepsModeAndLinkAndRefusesReadOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        writeAll(path, "[s]\r\nk=1\r\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QVERIFY(QFile::link(path, dir.filePath("link.ini")));
        QString error;
        QVERIFY2(writeIniValue(dir.filePath("link.ini"), "s", "k", "2", &error), qPrintable(error));
        // Renaming the staging file onto the link's own name would have turned the link into a
        // plain file.
        QVERIFY(QFileInfo(dir.filePath("link.ini")).isSymLink());
        QCOMPARE(readAll(path), QByteArray("[s]\r\nk=2\r\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);

        // The folder stays writable, so a rename could still replace the file; the refusal has to
        // come from the file's own mode.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0440) == 0);
        // Root passes permission checks, so only the part above can be tested then.
        if (::geteuid() == 0)
            QSKIP("root may write a read-only file");
        QVERIFY(!writeIniValue(path, "s", "k", "3", &error));
        QVERIFY2(error.startsWith("无法写入文件 " + path + "："), qPrintable(error));
        QCOMPARE(readAll(path), QByteArray("[s]\r\nk=2\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"a.ini", "link.ini"}));
    }

    // What a layout save killed halfway left beside the file goes with the next save there,
    // once unlocked and unchanged for a moment; one changed just now stays.
    void saveRemovesStaleStagingFiles()
    {
        QTemporaryDir dir;
        for (const auto& [name, age] : {std::pair{".wexo-tmp-Killed01", 3600}, std::pair{".wexo-tmp-Writing2", 0}}) {
            writeAll(dir.filePath(name), "[s]\r\n");
            // Access and modification time are both set back by the age in seconds: an hour for
            // the first file, none for the second.
            const timeval at[2] = {{time(nullptr) - age, 0}, {time(nullptr) - age, 0}};
            QVERIFY(::utimes(QFile::encodeName(dir.filePath(name)).constData(), at) == 0);
        }
        QVERIFY(writeIniValue(dir.filePath("a.ini"), "s", "k", "1"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".wexo-tmp-Writing2", "a.ini"}));
    }
};

WEXO_TEST_MAIN(TestIniFile)
#include "test_ini_file.moc"
