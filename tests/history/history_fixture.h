/*
 * Tests insert rows straight into the tables through TestEnv's connection, then open a window by
 * its registered name and reach its controls by object name. The insert helpers bypass the forms,
 * so a window already open shows new rows only once it queries again. A misspelt control name ends
 * the test run at once.
 */
#pragma once
// Rows of the print history as the voucher forms write them, and small helpers to drive
// the history windows in tests.
#include "platform/window_registry.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace wexo::test {

struct HistoryRow {
    // Lets a row be written as {"甲"}: the QString constructor needs at least a payee and a date.
    // The purpose can't be given here and stays empty.
    HistoryRow(const char* payee, const char* date = "2026-12-16", const char* amount = "100",
               const char* type = "支票", const char* number = "")
        : HistoryRow(QString::fromUtf8(payee), QString::fromUtf8(date), QString::fromUtf8(amount),
                     QString::fromUtf8(type), QString::fromUtf8(number))
    {
    }
    HistoryRow(QString payee, QString date, QString amount = QStringLiteral("100"),
               QString type = QStringLiteral("支票"), QString number = QString(), QString purpose = QString())
        : skrmc(std::move(payee)), fkrq(std::move(date)), fkje(std::move(amount)), pzlx(std::move(type)),
          pzhm(std::move(number)), fkyt(std::move(purpose))
    {
    }
    QString skrmc;
    QString fkrq;
    QString fkje;
    QString pzlx;
    QString pzhm;
    QString fkyt;
    QString fkrmc = QStringLiteral("岑沃软件");
};

inline void addRecord(TestEnv& env, const HistoryRow& r)
{
    // The values are bound by position in the order of the columns, not of HistoryRow's members:
    // the payee comes last.
    env.exec(QStringLiteral("INSERT INTO dyb (dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, "
                            "skrzhh, skrkhh) VALUES ('2026-12-16', ?, ?, ?, ?, ?, ?, '6222', '工行', ?, '9558', '建行')"),
             {r.fkrq, r.pzlx, r.pzhm, r.fkje, r.fkyt, r.fkrmc, r.skrmc});
}

inline void addHistory(TestEnv& env, const QList<HistoryRow>& rows)
{
    // One transaction spares a commit for each row, which matters for the 3000 rows of addBulk.
    env.db().transaction();
    for (const HistoryRow& r : rows)
        addRecord(env, r);
    env.db().commit();
}

// About a megabyte of history, so a copy takes many steps.
inline void addBulk(TestEnv& env)
{
    QList<HistoryRow> rows;
    // 款 takes three bytes in UTF-8, so the padding alone gives 3000 × 300 = 900,000 bytes.
    for (int i = 0; i < 3000; ++i)
        rows << HistoryRow(QStringLiteral("收款单位%1").arg(i) + QString(100, QChar(u'款')), "2026-12-16");
    addHistory(env, rows);
}

inline void addCustomer(TestEnv& env, const QString& name, const QString& initials)
{
    // The initials are stored as given, not derived from the name, so a search by initials finds
    // only what the test passed.
    env.exec(QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, gsmczmjc) VALUES (?, '1', '工行', ?)"), {name, initials});
}

template <class T = QWidget>
T* child(QWidget* w, const char* name)
{
    // A control of that name but of another type than T counts as missing too.
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Opens a registered window as the main window does (modal windows do not block in tests).
template <class T = QWidget>
T* openWindow(const QString& name)
{
    WindowRegistry::instance().open(name);
    // Gives null if the loaded window is not a T.
    return qobject_cast<T*>(WindowRegistry::instance().loaded(name));
}

inline void click(QWidget* w, const char* button) { child<QAbstractButton>(w, button)->click(); }
// setText replaces the whole text and emits textChanged, but not textEdited as real typing would.
inline void type(QWidget* w, const char* box, const QString& text) { child<QLineEdit>(w, box)->setText(text); }
inline QString textOf(QWidget* w, const char* box) { return child<QLineEdit>(w, box)->text(); }
inline void setDates(QWidget* w, const QDate& from, const QDate& to)
{
    child<QDateEdit>(w, "DTPicker1")->setDate(from);
    child<QDateEdit>(w, "DTPicker2")->setDate(to);
}

} // namespace wexo::test
