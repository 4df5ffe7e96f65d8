#include "support/test_env.h"

#include "platform/app_paths.h"
#include "platform/window_registry.h"
#include "store/database.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QFile>
#include <unistd.h>

namespace wexo::test {

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/wexo-runtime-%1").arg(getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
}

TestEnv::TestEnv() : clock(QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0)))
{
    setProgramFolder(dir_.path());
    setClock(&clock);
    setModalBlocking(false);
    QString error;
    if (!ensureDatabase(&error))
        qFatal("test database: %s", qPrintable(error));
    std::vector<std::unique_ptr<PrintDevice>> devices;
    auto rec = std::make_unique<RecordingPrintDevice>();
    printer = rec.get();
    auto p = std::make_unique<PdfPrintDevice>();
    pdf = p.get();
    devices.push_back(std::move(rec));
    devices.push_back(std::move(p));
    Printers::instance().install(std::move(devices), printer->deviceName());
}

TestEnv::~TestEnv()
{
    WindowRegistry::instance().unloadAll();
    if (!connection_.isEmpty())
        closeConnection(connection_);
    setClock(nullptr);
    setProgramFolder(QString());
    Printers::instance().installPdfOnly();
}

QString TestEnv::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

QSqlDatabase TestEnv::db()
{
    if (connection_.isEmpty())
        connection_ = newConnectionName(QStringLiteral("test"));
    if (!QSqlDatabase::contains(connection_))
        openConnection(connection_);
    return QSqlDatabase::database(connection_);
}

void TestEnv::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    if (!q.prepare(sql))
        qFatal("prepare %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("exec %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

QVariant TestEnv::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

QStringList TestEnv::column(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    QStringList out;
    if (!q.exec()) {
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return out;
    }
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool dropCustomerSearchIndex(QSqlDatabase db)
{
    bool ok = true;
    for (const char* sql : {"DROP TRIGGER khb_search_insert", "DROP TRIGGER khb_search_delete",
                            "DROP TRIGGER khb_search_update", "DROP TABLE khb_search", "DROP TABLE khb_search_pos"})
        ok = QSqlQuery(db).exec(QString::fromLatin1(sql)) && ok;
    return ok;
}

} // namespace wexo::test
