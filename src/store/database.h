#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace wexo {

// The SQLite handle under a QSqlDatabase of the QSQLITE driver, or null (closed, another driver).
sqlite3* sqliteHandle(const QSqlDatabase& db);

// The database file: sjk.mdb in the program folder, an SQLite database under the name the
// program has always used. Five tables, in exactly this column order (some writers address
// columns by position). Date columns hold ISO dates (yyyy-MM-dd).
struct TableDef {
    QString name;
    QStringList columns;     // in order
    QString createSql;
};
const std::vector<TableDef>& databaseSchema();

QString databaseFileName();   // "sjk.mdb"

QString databasePath();       // in the program folder

// Checks the database, creating it with the five tables (and the one print-adjustment row,
// 0 and 0) when the file does not exist. A file that is not an SQLite database, or lacks a
// table or column, is left untouched and reported with a message naming the file. A database
// the program can use but not change (the file or its folder read-only) is accepted with a
// warning saying so. An existing file gets no index here (completeDatabaseInBackground).
bool ensureDatabase(QString* error, QString* warning = nullptr);

// What the start leaves for later, done once the main window is shown by a thread of its own,
// with connections of its own, one step after the other (the program waits for it when it ends,
// giving up an index being made):
// an older version's customer search index taken out of the file (customer_search.h), then the
// indexes the searches rely on made where the file lacks them (a file of an older version or of
// another program): over a large table each takes seconds. Until then the searches read the
// tables without them, with the same results. Each index is made by one statement, so a program
// killed meanwhile leaves the file with the whole index or none of it. A write of this program
// that finds the file locked by it makes the index give way at once (it is begun again a while
// later); between two indexes another program's write gets its turn. A file the program may only
// read is left as it is.
void completeDatabaseInBackground(const QString& path);

// Keeps what completeDatabaseInBackground does off the file while it lives: an index being
// made is given up at once (its connection closed) and begun again when the last pause ends;
// the constructor returns once the background has let go of the file (a step it cannot give
// up, the removal of an older version's search index, is waited for). With Then::End the
// background ends instead (what is missing is made at the next start). For what needs the
// file to itself or reads all of it: a restore, a backup, the customer import.
class BackgroundPause {
public:
    enum class Then { GoOn, End };
    explicit BackgroundPause(Then then = Then::GoOn);
    ~BackgroundPause();
    BackgroundPause(const BackgroundPause&) = delete;
    BackgroundPause& operator=(const BackgroundPause&) = delete;
};

// Tests: while held, an index the background step is making stays unfinished (its connection
// open, inside the index's statement) until the step has to give way; backgroundIndexHeldForTests()
// is true while it is so held.
void holdBackgroundIndexForTests(bool hold);
bool backgroundIndexHeldForTests();

// Why the database file at path could not be written: the file, or the folder where SQLite
// keeps its journal beside it, is read-only (or not writable by this user). Empty when both can
// be written.
QString databaseWriteProblem(const QString& path);

// Checks that a file is an SQLite database with the five tables and their columns that
// passes an integrity check. Used before a restore; never changes the file.
bool checkDatabaseFile(const QString& path, QString* error);

// Every window that lists or stores records opens its own named connection when it loads and
// closes it when it closes. Names are made unique per window instance.
QString newConnectionName(const QString& window);
QSqlDatabase openConnection(const QString& name, QString* error = nullptr);
void closeConnection(const QString& name);
QStringList openConnectionNames();

// Opens a connection to any SQLite file (backup, restore, tests). Every such connection has the
// aggregate SQL function amount_total(text): the stored amounts (fkje, as typed) added up as a
// total counts them, each for its leading number as numericValue() reads it, exactly (as
// decimals; DecimalSum), given as text ("345676.8"). Only for queries: nothing in the file may
// use it.
QSqlDatabase openFileConnection(const QString& name, const QString& path, QString* error = nullptr);

// Escapes a search text for LIKE ... ESCAPE '\' so that %, _ and \ are searched as characters.
QString likeEscaped(const QString& text);
// "%text%" and "text%" patterns with escaping.
inline QString likeContains(const QString& text) { return u'%' + likeEscaped(text) + u'%'; }
inline QString likePrefix(const QString& text) { return likeEscaped(text) + u'%'; }

// ISO text of a date for the date columns, and back.
QString isoDate(const QDate& d);
QDate fromIsoDate(const QString& s);

} // namespace wexo
