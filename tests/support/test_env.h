#pragma once
#include "platform/chinese_locale.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "support/platform_doubles.h"

#include <QApplication>
#include <QFileDevice>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace wexo::test {

// Everything a test needs around the program: a temporary program folder with a fresh
// database, scripted message boxes and file dialogs, a recording desktop, a fixed clock
// (2026-12-16 10:30:00) and a recording printer as the current printer (with the PDF printer
// after it). Modal windows do not block. Construct one per test function.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString folder() const { return dir_.path(); }
    QString file(const QString& name) const;

    // A connection of the test's own to the database.
    QSqlDatabase db();
    // Runs SQL with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // The first column of every row, as text; fails the test on error.
    QStringList column(const QString& sql, const QVariantList& values = {});
    // Drops the indexes on names, so that the file holds only the base tables, as another
    // program writes it: the program makes them in the background after its start.
    void dropNameIndexes();

    ScriptedMessageBoxes messages;
    ScriptedFileDialogs dialogs;
    RecordingDesktop desktop;
    FixedClock clock;
    RecordingPrintDevice* printer = nullptr;  // owned by Printers
    PdfPrintDevice* pdf = nullptr;            // owned by Printers

private:
    QTemporaryDir dir_;
    QString connection_;
};

// A file or folder made read-only for the test's lifetime: its write permissions taken away,
// and for a user whom they do not stop (root) the immutable flag set. writable() tells whether
// it still can be written after all.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(QString path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
    bool writable() const;

private:
    QString path_;
    QFileDevice::Permissions permissions_;
    bool immutable_ = false;
};

// Counts the events of the given types a widget is sent, from its making on.
struct EventCount : QObject {
    QList<QEvent::Type> types;
    int count = 0;
    EventCount(QWidget* widget, QList<QEvent::Type> counted) : types(std::move(counted))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += types.contains(e->type());
        return false;
    }
};

// Adds to a database the customer search index older versions kept in the file (a full-text
// table khb_search over the pieces of every name and initials, its helper table khb_search_pos
// and triggers on khb keeping it current), filled from the customers there. False when a
// statement failed.
bool addOldSearchIndex(QSqlDatabase db);

// Sets the environment for headless Qt before the application object exists.
void prepareEnvironment();

// The modal window of type T once it is up (within 20 s), or null.
template <class T>
T* modalWindow()
{
    T* window = nullptr;
    (void)QTest::qWaitFor([&] { return (window = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr; },
                          20000);
    return window;
}

// Starts the program (its executable at `program`) headless on the program folder `home`, lets
// it show its main window and end; true when it ended by itself, with exit code 0.
bool startAndEndProgram(const QString& program, const QString& home);

} // namespace wexo::test

// Like QTEST_MAIN, with the headless environment and the program's locale and fonts.
#define WEXO_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        wexo::test::prepareEnvironment();                                                          \
        wexo::prepareChineseLocale();                                                              \
        QApplication app(argc, argv);                                                              \
        wexo::useChineseLocale();                                                                  \
        wexo::installFontSubstitutions();                                                          \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
