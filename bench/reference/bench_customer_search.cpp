// The customer searches "name contains" and "initials contain" as the user makes them: a voucher
// form (the first cheque form) is on screen over 100,000 and 1,000,000 customers with names as
// companies really have them; the text is typed into the search box and the timed span runs from
// the click on the form's own button until the form's customer grid has been painted (for a
// search that finds nothing: until the form asks whether to search again). Goals: at most 5 ms
// over 100,000 customers and 50 ms over 1,000,000, for every search. Each search is made once
// (its first run in the session, printed beside) and then nine times (the median).
//
// The cases include the hard class: whole names and long pieces whose every two-character piece
// is common, made from the most frequent industries and company forms of the data itself, both
// names that exist and names that do not.
//
// Yardstick, in the same run: the same search reading every row (SQLite's own scan of the LIKE
// query, as the program searched before it had an index), its query and first chunk of rows.
// Every search's whole result, rows and order, is compared with the scan's.
//
// Run by hand: <build>/bench/reference/bench_customer_search [customers ...]
#include "customers.h"
#include "on_screen.h"
#include "shell/main_window.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <memory>

using namespace wexo;
using bench::Stopwatch;

namespace {

QList<qint64> allRowIds(RowList& list)
{
    QList<qint64> ids;
    const int n = list.count();
    for (int r = 0; r < n; ++r)
        ids << list.text(r, QStringLiteral("rowid")).toLongLong();
    return ids;
}

struct Case {
    QString what;
    bool initials;
    QString text;
};

void measure(int customers, bench::PaintWatch& paints, test::TestEnv& env)
{
    env.exec(QStringLiteral("DELETE FROM khb"));
    double storeMs = 0;
    const QList<bench::Customer> made = bench::storeNewCustomers(env.db(), 20261216, customers, &storeMs);
    std::printf("\n%d customers, e.g. %s, %s, %s; stored in %.0f ms, database %.1f MB\n", customers,
                qPrintable(made[0].name), qPrintable(made[1].name), qPrintable(made[2].name), storeMs,
                QFileInfo(databasePath()).size() / 1e6);
    const double goal = customers <= 100000 ? 5 : 50;

    // The hard class, from the data's most frequent words.
    const QStringList industries = bench::commonIndustries(), forms = bench::commonCompanyForms();
    const QString top = industries[0], second = industries[1];
    QList<Case> cases = {
        {"name, two characters, many matches", false, top},
        {"name, one character, many matches", false, QStringLiteral("北")},
        {"name, two characters, few matches", false, made[123].name.mid(2, 2)},
        {"name, a whole name", false, made[customers * 7 / 9].name},
        {"name, a whole branch name", false, QString()},
        {"name, no match", false, QStringLiteral("不存在的名字")},
        {"name, latin, no match", false, QStringLiteral("QQ")},
        {"hard: industry and form (exists)", false, top + forms[2]},
        {"hard: industry and form (exists, most)", false, top + forms[0]},
        {"hard: second industry, longest form (exists)", false, second + forms[1]},
        {"hard: industry + 股份有限责任公司 (none)", false, top + QStringLiteral("股份有限责任公司")},
        {"hard: city, industry, form, no trade (none)", false, QStringLiteral("北京") + top + forms[0]},
        {"hard: bracketed city, industry, form (exists)", false, QStringLiteral("（北京）") + top + forms[0]},
        {"hard: form + branch (exists)", false, forms[0] + QStringLiteral("上海分公司")},
        {"hard: two industries (none)", false, top + second + forms[0]},
        {"initials, two letters, many matches", true, QStringLiteral("BJ")},
        {"initials, one letter", true, QStringLiteral("Q")},
        {"initials, common long (exists)", true, QStringLiteral("KJYXGS")},
        {"initials, no match", true, QStringLiteral("QQQQQQ")},
    };
    for (const bench::Customer& c : made)
        if (c.name.endsWith(QStringLiteral("分公司"))) {
            cases[4].text = c.name;
            break;
        }

    // The program makes its copy of the names in the background once the main window is on
    // screen; a clerk's first search comes later. Here: made now, timed, and its memory taken.
    Stopwatch loading;
    const bool loaded = loadCustomerNamesNow(env.db());
    std::printf("copy of the names in memory: %s in %.0f ms, %.1f MB\n", loaded ? "made" : "NOT made", loading.ms(),
                customerNamesMemory(env.db()) / 1e6);
    const int fromMemoryBefore = customerSearchesFromMemory();
    auto form = std::make_unique<VoucherForm>(firstChequeForm());
    paints.showPainted(form.get());
    const FormDefinition& def = form->definition();
    auto* box = form->findChild<QLineEdit*>(def.search.searchBox);
    auto* byName = form->findChild<QAbstractButton*>(def.search.nameButton);
    auto* byInitials = form->findChild<QAbstractButton*>(def.search.initialsButton);
    const QWidget* grid = bench::gridViewport(form.get(), def.lists.customerGrid);
    RowList* list = form->customers();
    if (!box || !byName || !byInitials || !grid || !list)
        qFatal("the form lacks its search box, buttons or customer grid");

    RowList scanned(env.db(), QStringLiteral("khb"));
    const QString columns = QStringLiteral("rowid, gsmc, zhh, khh, sheng, shi");
    std::printf("%-48s %9s %9s %9s %6s %9s\n", "search (click to painted)", "first ms", "median", "scan ms", "goal",
                "matches");
    for (const Case& s : cases) {
        const QString column = s.initials ? QStringLiteral("gsmczmjc") : QStringLiteral("gsmc");
        const bench::Timings t = bench::timeRuns(
            [&] {
                // The form as opened: every customer listed (a longer list read by the last run
                // is let go of here, not in the timed span).
                form->findChild<QAbstractButton*>(def.search.resetButton)->click();
                box->setText(s.text);
                QCoreApplication::processEvents();
                env.messages.clear();
                paints.reset();
                Stopwatch w;
                (s.initials ? byInitials : byName)->click();
                if (!env.messages.shown.isEmpty())
                    return w.ms();   // asked to search again: the message is the result
                if (!paints.waitUntilPainted({grid}))
                    qFatal("the search's list was never painted");
                return w.ms();
            },
            9);
        // Compare before the form lists every customer again.
        box->setText(s.text);
        env.messages.clear();
        env.messages.answer(MsgResult::No);
        (s.initials ? byInitials : byName)->click();
        const QList<qint64> got = env.messages.shown.isEmpty() ? allRowIds(*list) : QList<qint64>{};
        std::vector<double> scan;
        for (int run = 0; run < 5; ++run) {
            Stopwatch w;
            scanned.setQuery(QStringLiteral("SELECT %1 FROM khb WHERE %2 LIKE ? ESCAPE '\\' ORDER BY rowid").arg(columns, column),
                             {likeContains(s.text)});
            scan.push_back(w.ms());
        }
        std::sort(scan.begin(), scan.end());
        const QList<qint64> want = allRowIds(scanned);
        std::printf("%-48s %9.2f %9.2f %9.2f %6.0f %9lld %s%s\n", qPrintable(s.what), t.first, t.median(), scan[2], goal,
                    qlonglong(want.size()), t.median() <= goal && t.first <= goal ? "ok" : "SLOW",
                    got == want ? "" : " DIFFERENT ROWS");
    }
    std::printf("searches answered from the copy: %d\n", customerSearchesFromMemory() - fromMemoryBefore);

    // Right after a write by another connection (a printed voucher's record), before the copy
    // is made again (in the background, a few times a second): the search reads every row
    // meanwhile.
    for (const Case& s : {cases[0], cases[10]}) {
        box->setText(s.text);
        QCoreApplication::processEvents();
        env.exec(QStringLiteral("INSERT INTO dyb (pzlx, skrmc) VALUES ('支票', '收款公司')"));
        if (customersContaining(env.db(), QStringLiteral("gsmc"), s.text).inMemory)
            std::printf("(the copy was current after the write)\n");
        env.messages.clear();
        paints.reset();
        Stopwatch w;
        byName->click();
        if (env.messages.shown.isEmpty() && !paints.waitUntilPainted({grid}))
            qFatal("the search's list was never painted");
        std::printf("%-48s %9.2f ms (a search made right after a write, the copy not yet made again)\n",
                    qPrintable(s.what), w.ms());
    }
    Stopwatch again;
    while (!loadCustomerNamesNow(env.db()) && again.ms() < 60000) {
    }
    std::printf("copy made again after a write: %.0f ms\n", again.ms());
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << atoi(argv[i]);
    if (counts.isEmpty())
        counts = {100000, 1000000};
    test::TestEnv env;
    bench::PaintWatch paints;
    // As in the program, the main window is on screen before any form opens.
    MainWindow mainWindow;
    paints.showPainted(&mainWindow);
    for (int n : counts)
        measure(n, paints, env);
    return 0;
}
