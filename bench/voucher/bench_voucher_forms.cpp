// Opening every voucher form over 100,000 customers, from the click until the form and its
// customer grid are painted (goal: at most 50 ms), and printing every voucher form to the PDF
// printer, filled as form_pictures fills it, with ordinary data and with 28-character names:
// what placing its texts costs against writing its page (goal: a whole print costs at most
// 1.15 times what writing its page does).
//   bench_voucher_forms          both
//   bench_voucher_forms open     the opening only
//   bench_voucher_forms print [rounds]   the prints only (each form printed 1 + rounds times)
#include "shell/main_window.h"
#include "on_screen.h"
#include "support/form_fixture.h"
#include "support/test_env.h"
#include "thread_cost.h"
#include "voucher/print_model.h"
#include "voucher/voucher_form.h"
#include "voucher/voucher_print.h"
#include "vouchers/vouchers.h"

#include <QFile>
#include <QSqlQuery>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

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

// What the prints of every form cost, placing (PlaceFields: every text measured and fitted) and
// writing the page (PrintPlaced: the PDF made and written), summed over the forms.
struct PrintCosts {
    std::uint64_t placing = 0;
    std::uint64_t writing = 0;
};

// Prints the form by its first print button the way the print does after its checks: every
// position placed, then the page written; the history record is left out. Adds the costs of
// `rounds` prints after a first one (which loads fonts and warms caches) to `costs`. False, with
// why in `refusal`, when the form is not printed (its texts do not fit, or the page was not
// written): its costs are then in no total.
bool printForm(const char* name, VoucherForm& form, PdfPrintDevice& pdf, const bench::ThreadCost& counter, int rounds, PrintCosts& costs,
               PrintCosts& formCosts, QString& refusal)
{
    const FormDefinition& d = form.definition();
    const PrintButtonDef& button = d.printButtons.front();
    const VoucherPrint named(form);
    PrintInputs inputs;
    inputs.values = &form.layoutValues();
    inputs.boxText = [&](const QString& box) { return form.text(box); };
    inputs.fieldCaption = [&](const PrintFieldDef& f) { return named.fieldCaption(f); };
    inputs.textCaption = [&](const PrintFieldDef& f) { return form.boxCaption(f.box); };
    inputs.device = &pdf;
    PrintLayout layout = d.print;
    if (!button.nameRules.empty())
        layout.nameRules = button.nameRules;
    PlaceOptions options;
    options.withoutDate = button.withoutDate;
    for (int r = 0; r <= rounds; ++r) {
        QString error;
        const std::uint64_t start = counter.now();
        const std::optional<PlacedPrint> placed = PlaceFields(layout, inputs, options, &error);
        const std::uint64_t placedAt = counter.now();
        if (!placed || !PrintPlaced(*placed, &pdf, QStringLiteral("bench"), &error)) {
            std::printf("%s not printed: %s\n", name, qPrintable(error));
            refusal = (placed ? QStringLiteral("page not written: ") : QStringLiteral("refused the print: ")) + error;
            return false;
        }
        const std::uint64_t writtenAt = counter.now();
        QFile::remove(pdf.lastFile());
        if (r == 0)
            continue;
        formCosts.placing += placedAt - start;
        formCosts.writing += writtenAt - placedAt;
    }
    costs.placing += formCosts.placing;
    costs.writing += formCosts.writing;
    return true;
}

void benchPrints(test::TestEnv& env, int rounds)
{
    const bench::ThreadCost counter;
    PdfPrintDevice pdf(env.file(QStringLiteral("bench-pdf")));
    std::printf("printing every form to the PDF printer, %d prints each after a first one; costs in %s\n", rounds,
                counter.unit());
    for (const int parties : {0, 28}) {
        PrintCosts all;
        int forms = 0;
        QStringList refused;   // each form not printed, with the reason: its costs are in no total
        for (const VoucherFormEntry& entry : voucherForms()) {
            VoucherForm form(entry.definition());
            form.show();
            const FormDefinition& d = form.definition();
            if (d.printButtons.empty())
                continue;
            test::fillForPrint(form, d.printButtons.front());
            form.setText(d.amount.amountBox, QStringLiteral("1234.56"));
            if (parties > 0)
                test::fillParties(form, parties);
            ++forms;
            PrintCosts one;
            QString refusal;
            if (!printForm(entry.windowName, form, pdf, counter, rounds, all, one, refusal)) {
                refused << QStringLiteral("%1 %2").arg(QString::fromLatin1(entry.windowName), refusal);
                continue;
            }
            std::printf("  %-8s %s: placing %.3g, writing %.3g a print, whole print / writing %.2f\n", entry.windowName,
                        parties ? "28-character names" : "ordinary data", double(one.placing) / rounds,
                        double(one.writing) / rounds, double(one.placing + one.writing) / double(one.writing));
        }
        const int printed = forms - int(refused.size());
        const QString covered = refused.isEmpty() ? QStringLiteral("all %1 forms").arg(forms)
                                                  : QStringLiteral("%1 of %2 forms").arg(printed).arg(forms);
        std::printf("%s, %s: placing %.4g, writing the page %.4g (%s, %d prints a form); whole print / writing "
                    "%.2f, placing / writing %.2f (goal: whole print / writing at most 1.15)%s%s\n",
                    qPrintable(covered), parties ? "28-character names" : "ordinary data", double(all.placing),
                    double(all.writing), counter.unit(), rounds, double(all.placing + all.writing) / double(all.writing),
                    double(all.placing) / double(all.writing), refused.isEmpty() ? "" : "; not in the total: ",
                    qPrintable(refused.join(QStringLiteral("; "))));
    }
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    test::TestEnv env;
    const QStringList args = app.arguments().mid(1);
    const QString only = args.value(0);
    seedCustomers(env, only == QLatin1String("print") ? 100 : 100000);
    bench::PaintWatch watch;
    if (only.isEmpty() || only == QLatin1String("print"))
        benchPrints(env, only.isEmpty() ? 20 : qMax(1, args.value(1, QStringLiteral("20")).toInt()));
    if (!only.isEmpty() && only != QLatin1String("open"))
        return 0;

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

    return 0;
}
