// Shows one history window over sample records, for looking at it by hand (screenshots), or
// prints the statistics report to the PDF printer and exports the report list:
//   WEXO_HOME=<folder> history_demo lsjlcx|lsjlxz|bbdy|sjbf|sjhf
//   WEXO_HOME=<folder> history_demo print-and-export
#include "history/history_windows.h"
#include "platform/app_paths.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "store/database.h"
#include "support/platform_doubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>

using namespace wexo;

namespace {

// Fills an empty history with 4 payees in khb and 45 records in dyb. It needs the tables to exist,
// so main calls it only after ensureDatabase has succeeded.
void addSamples()
{
    QSqlDatabase db = openConnection(QStringLiteral("demo"));
    QSqlQuery q(db);
    // One record in dyb is enough to skip the filling, so repeated runs over the same database
    // don't pile up duplicates.
    q.exec(QStringLiteral("SELECT COUNT(*) FROM dyb"));
    if (q.next() && q.value(0).toInt() > 0)
        return;
    const QStringList payees = {"北京华信科技有限公司", "上海浦东建设集团", "广州南方贸易公司", "深圳前海物流有限公司"};
    const QStringList types = {"支票", "进账单", "电汇凭证", "贷记凭证"};
    // One transaction for all 49 inserts, so that each doesn't become a commit of its own.
    db.transaction();
    for (const QString& p : payees) {
        q.prepare(QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, gsmczmjc) VALUES (?, '11001234', '中国工商银行', '')"));
        q.addBindValue(p);
        q.exec();
    }
    for (int i = 0; i < 45; ++i) {
        q.prepare(QStringLiteral("INSERT INTO dyb (dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, "
                                 "skrzhh, skrkhh) VALUES (?, ?, ?, ?, ?, '货款', '岑沃软件有限公司', "
                                 "'6222020200001234567', '中国工商银行北京分行', ?, '9558800200001234', '中国建设银行')"));
        // Dates run from 1 to 16 December 2026 and start over: i = 15 gives the 16th, i = 16 the
        // 1st again. The print-and-export search below spans exactly these days, so change both
        // together.
        const QDate d = QDate(2026, 12, 1).addDays(i % 16);
        q.addBindValue(isoDate(d));
        q.addBindValue(isoDate(d));
        // Type and payee both follow i % 4, so each payee appears with a single voucher type.
        q.addBindValue(types[i % 4]);
        // Padded with zeros to eight digits: i = 0 gives 00010000, i = 44 gives 00010044.
        q.addBindValue(QStringLiteral("%1").arg(10000 + i, 8, 10, QChar('0')));
        q.addBindValue(QString::number(1000 + i * 12.5));
        q.addBindValue(payees[i % 4]);
        q.exec();
    }
    db.commit();
    closeConnection(QStringLiteral("demo"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    Printers::instance().installPdfOnly();
    QString error;
    if (!ensureDatabase(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    addSamples();
    registerHistoryWindows();
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lsjlcx");
    if (what != u"print-and-export") {
        // No event loop is started here, so the window stays up only while open() blocks.
        WindowRegistry::instance().open(what);
        return 0;
    }
    ScriptedMessageBoxes messages;
    // Must come before open(), which would otherwise hold up the scripted steps below.
    setModalBlocking(false);
    WindowRegistry::instance().open(QStringLiteral("bbdy"));
    QWidget* w = WindowRegistry::instance().loaded(QStringLiteral("bbdy"));
    w->findChild<QDateEdit*>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 12, 1));
    w->findChild<QDateEdit*>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 16));
    w->findChild<QLineEdit*>(QStringLiteral("Text13"))->clear();
    // The search goes first, so that the print and the export have its records to work on.
    w->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
    w->findChild<QAbstractButton*>(QStringLiteral("Command5"))->click();
    const QString xls = programFile(QStringLiteral("报表.xls"));
    w->findChild<QLineEdit*>(QStringLiteral("Text15"))->setText(xls);
    w->findChild<QAbstractButton*>(QStringLiteral("Command7"))->click();
    // If the current printer is not the PDF device the cast gives null, and the pdf line is left
    // empty.
    auto* pdf = dynamic_cast<PdfPrintDevice*>(Printers::instance().current());
    std::printf("messages: %s\npdf: %s\nxls: %s\n", qPrintable(messages.texts().join(" / ")),
                pdf ? qPrintable(pdf->lastFile()) : "", qPrintable(xls));
    // Unloads the windows while the QApplication still exists.
    WindowRegistry::instance().unloadAll();
    return 0;
}
