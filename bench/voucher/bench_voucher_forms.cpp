// Opening every voucher form over 100,000 customers, from the click until the form and its
// customer grid are painted (goal: at most 50 ms), and printing one cheque to the PDF printer
// (goal: at most 100 ms).
#include "shell/main_window.h"
#include "on_screen.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/vouchers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>
#include <memory>

using namespace wexo;

namespace {

void seedCustomers(test::TestEnv& env, int count)
{
    QSqlDatabase db = env.db();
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

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    test::TestEnv env;
    seedCustomers(env, 100000);
    bench::PaintWatch watch;

    // As in the program: the main window is on screen before the first voucher form opens.
    MainWindow mainWindow;
    watch.showPainted(&mainWindow);

    for (const VoucherFormEntry& entry : voucherForms()) {
        FormDefinition (*make)() = entry.definition;
        const bench::Timings t = bench::timeRuns(
            [&] {
                watch.reset();
                bench::Stopwatch clock;
                auto form = std::make_unique<VoucherForm>(make());
                form->show();
                QList<const QWidget*> shown = {form.get()};
                if (const QWidget* grid = bench::gridViewport(form.get()))
                    shown << grid;
                if (!watch.waitUntilPainted(shown))
                    std::printf("%s was not painted\n", entry.windowName);
                return clock.ms();
            },
            15);
        std::printf("open %-8s with 100000 customers, until painted: median %.1f ms, worst %.1f ms, first %.1f ms (goal 50 ms)\n",
                    entry.windowName, t.median(), t.worst(), t.first);
    }

    Printers::instance().setCurrent(env.pdf->deviceName());
    VoucherForm form(firstChequeForm());
    form.show();
    form.box("Text21")->setText("12345678");
    form.button("Command1")->click();
    form.box("Text8")->setText("1234.56");
    form.box("Text19")->setText("货款");
    const PrintButtonDef& print = form.definition().printButtons.front();
    const bench::Timings printed = bench::timeRuns(
        [&] {
            bench::Stopwatch clock;
            form.print(print);
            return clock.ms();
        },
        15);
    std::printf("print one cheque to the PDF printer: median %.1f ms, worst %.1f ms, first %.1f ms (goal 100 ms)\n",
                printed.median(), printed.worst(), printed.first);
    return 0;
}
