// Opening a cheque form over 100,000 customers (goal: at most 50 ms) and printing one cheque
// to the PDF printer (goal: at most 100 ms).
#include "shell/main_window.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace wexo;

namespace {

// Fills khb with count numbered customers, no two alike in name or account: i = 42 gives account
// 6222000000042, its number padded to eight digits.
void seedCustomers(test::TestEnv& env, int count)
{
    QSqlDatabase db = env.db();
    // One transaction around the inserts spares a commit for each row, which would slow the
    // seeding of 100,000 badly.
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, '浙江', '杭州', ?)");
    for (int i = 0; i < count; ++i) {
        q.addBindValue(QStringLiteral("杭州第%1号贸易有限公司").arg(i));
        q.addBindValue(QStringLiteral("62220%1").arg(i, 8, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("工商银行西湖支行"));
        q.addBindValue(QStringLiteral("HZDHMYYXGS%1").arg(i));
        q.exec();
    }
    env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('本公司', '1001', '农业银行', '', '')");
    db.commit();
}

struct Figures {
    double median, worst;
};

// Runs f the given number of times, at least once, since the figures are read from the sorted
// times: with 15 runs the median is the eighth, and with one run median and worst are the same.
template <typename F> Figures measure(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    installFontSubstitutions();
    test::TestEnv env;
    seedCustomers(env, 100000);

    // The form is destroyed as the lambda returns, before measure() reads its timer, so each
    // figure holds building, showing, one pass of events and tearing down.
    auto openForm = [] {
        VoucherForm form(firstChequeForm());
        form.show();
        QCoreApplication::processEvents();
    };
    // As in the program: the main window is on screen before the first voucher form opens.
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    MainWindow mainWindow;
    mainWindow.show();
    QCoreApplication::processEvents();
    // Measured on its own so that whatever only the first opening has to do stays out of the
    // median below.
    const Figures first = measure(1, openForm);
    std::printf("first opening after the main window: %.1f ms\n", first.worst);
    const Figures open = measure(15, openForm);
    std::printf("open zpdy with 100000 customers: median %.1f ms, worst %.1f ms (goal 50 ms)\n", open.median, open.worst);

    Printers::instance().setCurrent(env.pdf->deviceName());
    VoucherForm form(firstChequeForm());
    form.show();
    form.box("Text21")->setText("12345678");
    form.button("Command1")->click();
    form.box("Text8")->setText("1234.56");
    form.box("Text19")->setText("货款");
    const PrintButtonDef& print = form.definition().printButtons.front();
    form.print(print);   // first use loads the fonts
    // Prints the same open form again and again, so neither opening nor filling it is in these
    // figures.
    const Figures printed = measure(15, [&] { form.print(print); });
    std::printf("print one cheque to the PDF printer: median %.1f ms, worst %.1f ms (goal 100 ms)\n", printed.median,
                printed.worst);
    return 0;
}
