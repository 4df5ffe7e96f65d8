// Shows one reference window over sample data for a look by eye (not a test):
//   reference_preview WINDOW [SECONDS [BUTTON]]   (e.g. under Xvfb, then take a screenshot);
//   BUTTON is clicked half a second after the window shows.
#include "platform/app_paths.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "reference/pick_lists.h"
#include "reference/reference_windows.h"
#include "store/database.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

using namespace wexo;

// Fills a temporary program folder with sample customers, own accounts and purposes, then opens
// the window named on the command line and runs the event loop until a timer unloads the windows
// and quits. The folder is set before the database is prepared, and the rows are stored before any
// window opens, so the window finds them when it loads.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    QString error;
    ensureDatabase(&error);
    {
        // The inner block ends the handle and query before closeConnection, since Qt needs a
        // connection unused when it is removed.
        QSqlDatabase db = openConnection("preview");
        QSqlQuery q(db);
        const char* names[] = {"北京华兴科技有限公司", "上海永泰贸易公司", "岑沃软件", "广州恒通物流有限公司", "（深圳）鑫淼实业公司"};
        int i = 0;
        for (const char* n : names) {
            q.prepare("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, '中国工商银行北京分行海淀支行', '北京', '海淀', '')");
            q.addBindValue(QString::fromUtf8(n));
            // The increment comes first, so the accounts run from 622202000012341 to
            // 622202000012345.
            q.addBindValue(QString("62220200001234%1").arg(++i));
            q.exec();
        }
        // Two accounts share one company name, differing in number and bank.
        q.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('岑沃科技有限公司', '0200001234567890123', '中国建设银行杭州分行', '浙江', '杭州')");
        q.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('岑沃科技有限公司', '3301000123456', '中国农业银行杭州分行', '浙江', '杭州')");
        for (const char* p : {"货款", "工资", "差旅费", "往来款"}) {
            q.prepare("INSERT INTO ytb (yt) VALUES (?)");
            q.addBindValue(QString::fromUtf8(p));
            q.exec();
        }
    }
    closeConnection("preview");
    registerReferenceWindows();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("khsz2");
    // atoi gives 0 for text that is no number; the window then closes before the 500 ms click.
    const int seconds = argc > 2 ? atoi(argv[2]) : 5;
    QTimer::singleShot(seconds * 1000, &app, [] { WindowRegistry::instance().unloadAll(); QApplication::quit(); });
    // Without this a modal window could hold up main here, before the click timer and app.exec().
    setModalBlocking(false);
    if (name == u"xzgsmc")
        openCustomerPickList(nullptr, QStringLiteral("进账单"), [](const QString&) {});
    else if (name == u"xzyt")
        openPurposePickList(nullptr, QStringLiteral("贷记凭证"), [](const QString&) {});
    else
        WindowRegistry::instance().open(name);
    if (argc > 3) {
        const QString button = QString::fromLocal8Bit(argv[3]);
        // Captured by value because button is out of scope when the timer fires; a window closed
        // by then is skipped.
        QTimer::singleShot(500, &app, [name, button] {
            if (QWidget* w = WindowRegistry::instance().loaded(name))
                if (auto* b = w->findChild<QPushButton*>(button))
                    b->click();
        });
    }
    return app.exec();
}
