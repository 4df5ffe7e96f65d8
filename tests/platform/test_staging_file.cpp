// What removeStaleStagingFiles takes away, and what it must never touch.
#include "platform/staging_file.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

using namespace wexo;

namespace {

// Creates or empties the file, writes one byte and sets its times back by `ageSeconds`. A QVERIFY
// that fails here records the failure but returns from this helper only, so the calling test goes
// on.
void makeFile(const QString& path, int ageSeconds)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Access time, then modification time. They are set after the close, because the write itself
    // would make the file look new again.
    const timeval at[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    QVERIFY(::utimes(QFile::encodeName(path).constData(), at) == 0);
}

// Hidden is needed because staging names begin with a dot; sorting by name lets the result be
// compared with a fixed list.
QStringList everything(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

constexpr int Hour = 3600;

} // namespace

class TestStagingFile : public QObject {
    Q_OBJECT
private slots:
    void stagingFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("staging");
        // An accepted id is exactly eight ASCII letters or digits, in either case.
        QTest::newRow("staging file") << ".wexo-tmp-Ab3dE6gH" << true;
        QTest::newRow("journal") << ".wexo-tmp-Ab3dE6gH-journal" << true;
        QTest::newRow("wal") << ".wexo-tmp-0123zzZZ-wal" << true;
        QTest::newRow("shm") << ".wexo-tmp-0123zzZZ-shm" << true;
        QTest::newRow("id too short") << ".wexo-tmp-Ab3dE6g" << false;
        QTest::newRow("id too long") << ".wexo-tmp-Ab3dE6gHi" << false;
        QTest::newRow("id with underscore") << ".wexo-tmp-Ab3dE6g_" << false;
        // Unicode counts U+0663 as a digit and, in the next row, U+FF28 as a letter. Each is one
        // UTF-16 unit, so the id still has eight and only its range of characters can refuse it.
        QTest::newRow("id with another script's digit") << QString::fromUtf8(".wexo-tmp-Ab3dE6g\u0663") << false;
        QTest::newRow("id with a full-width letter") << QString::fromUtf8(".wexo-tmp-Ab3dE6g\uFF28") << false;
        QTest::newRow("unknown side file") << ".wexo-tmp-Ab3dE6gH-journal2" << false;
        QTest::newRow("side suffix in capitals") << ".wexo-tmp-Ab3dE6gH-WAL" << false;
        QTest::newRow("other extension") << ".wexo-tmp-Ab3dE6gH.db" << false;
        QTest::newRow("prefix in capitals") << ".WEXO-TMP-Ab3dE6gH" << false;
        QTest::newRow("without the dot") << "wexo-tmp-Ab3dE6gH" << false;
        QTest::newRow("something before") << "x.wexo-tmp-Ab3dE6gH" << false;
        QTest::newRow("database") << "sjk.mdb" << false;
        QTest::newRow("empty") << "" << false;
    }

    void stagingFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, staging);
        QCOMPARE(isStagingFileName(name), staging);
    }

    // Each file differs from a removable one in one respect, such as lock, age, name, type or
    // folder, so a wrong removal points to the rule that broke.
    void onlyStaleUnlockedStagingFilesGo()
    {
        QTemporaryDir dir;
        const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
        // Removed: an old staging file with its journal, a side file whose staging file is gone,
        // and on this computer's own disk one nobody holds that changed a minute ago (its writer
        // was killed just before).
        makeFile(at(".wexo-tmp-Old00001"), Hour);
        makeFile(at(".wexo-tmp-Old00001-journal"), Hour);
        makeFile(at(".wexo-tmp-Orphan02-shm"), Hour);
        makeFile(at(".wexo-tmp-Minute12"), 60);
        // Kept: locked by a writer; changed just now (its writer may be about to lock it); its
        // log changed just now.
        makeFile(at(".wexo-tmp-Locked03"), Hour);
        // Old and not locked itself: the lock on its staging file has to protect it too.
        makeFile(at(".wexo-tmp-Locked03-journal"), Hour);
        makeFile(at(".wexo-tmp-Fresh004"), 0);
        makeFile(at(".wexo-tmp-LogNew05"), Hour);
        makeFile(at(".wexo-tmp-LogNew05-wal"), 0);
        // Kept: not our names, not regular files, not in this folder.
        makeFile(at("wexo-tmp-NoDot006"), Hour);
        // "Short07" has seven characters, one too few for an id.
        makeFile(at(".wexo-tmp-Short07"), Hour);
        makeFile(at(".wexo-tmp-Suffix08.bak"), Hour);
        makeFile(at("sjk.mdb"), Hour);
        // The folder and the link below both have valid staging names, so only their type keeps
        // them.
        QVERIFY(QDir(dir.path()).mkdir(".wexo-tmp-Folder09"));
        QVERIFY(QFile::link(at("sjk.mdb"), at(".wexo-tmp-Linked10")));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        makeFile(at("sub/.wexo-tmp-Nested11"), Hour);

        // A flock lock belongs to this open of the file, so another open conflicts with it even
        // within the same process; the test can thus play the other writer.
        const int held = ::open(QFile::encodeName(at(".wexo-tmp-Locked03")).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QVERIFY(::flock(held, LOCK_EX) == 0);
        // Must run before `held` is closed, since closing it drops the lock.
        const int removed = removeStaleStagingFiles(dir.path());
        ::close(held);

        // Side files count too: Old00001, its journal, Orphan02-shm and Minute12.
        QCOMPARE(removed, 4);
        QCOMPARE(everything(dir.path()),
                 (QStringList{".wexo-tmp-Folder09", ".wexo-tmp-Fresh004", ".wexo-tmp-Linked10", ".wexo-tmp-Locked03",
                              ".wexo-tmp-Locked03-journal", ".wexo-tmp-LogNew05", ".wexo-tmp-LogNew05-wal",
                              ".wexo-tmp-Short07", ".wexo-tmp-Suffix08.bak", "sjk.mdb", "sub", "wexo-tmp-NoDot006"}));
        // The sweep does not go down into subfolders, even for an old file with a valid name.
        QCOMPARE(everything(dir.filePath("sub")), QStringList{".wexo-tmp-Nested11"});
    }

    void aWriterKeepsItsFileUntilItRenamesOrGoes()
    {
        QTemporaryDir dir;
        {
            StagingFile live(dir.path());
            QVERIFY(live.isOpen());
            QVERIFY(isStagingFileName(QFileInfo(live.path()).fileName()));
            makeFile(live.path() + "-journal", Hour);
            // Rewriting keeps the same file on disk, and closing this second descriptor does not
            // release the writer's flock lock.
            makeFile(live.path(), Hour);   // old, but its writer still holds the lock
            QCOMPARE(removeStaleStagingFiles(dir.path()), 0);
            QCOMPARE(everything(dir.path()).size(), 2);
        }
        QCOMPARE(everything(dir.path()), QStringList{});   // gone with its writer, side file and all

        // A second writer takes the other way out: its file is renamed, not dropped.
        StagingFile done(dir.path());
        makeFile(done.path(), 0);
        QString error;
        QVERIFY(done.renameOver(dir.filePath("a.mdb"), &error));
        // Checked while `done` still exists, so it is the rename that leaves no staging name
        // behind.
        QCOMPARE(everything(dir.path()), QStringList{"a.mdb"});
    }
};

// Files and locks need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestStagingFile)
#include "test_staging_file.moc"
