#include "support/form_fixture.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace wexo::test {

FormFixture::FormFixture(FormDefinition definition, const QByteArray& ini, const std::vector<CustomerRow>& customers,
                         const std::vector<OwnAccountRow>& ownAccounts)
{
    if (!ini.isEmpty()) {
        QFile f(env.file(definition.layoutFile.fileName));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the layout file");
        f.write(ini);
    }
    for (const CustomerRow& c : customers)
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, ?, ?, ?)",
                 {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
    for (const OwnAccountRow& o : ownAccounts)
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES (?, ?, ?, ?, ?)",
                 {o.value(0), o.value(1), o.value(2), o.value(3), o.value(4)});
    form = std::make_unique<VoucherForm>(std::move(definition));
    form->show();
}

FormFixture::~FormFixture() = default;

void FormFixture::click(const QString& name) const
{
    auto* b = form->findChild<QAbstractButton*>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    b->click();
}

QString FormFixture::focused() const { return form->focusWidget() ? form->focusWidget()->objectName() : QString(); }

void FormFixture::pick(const QString& grid, int row) const
{
    auto* g = form->findChild<QTableView*>(grid);
    g->setCurrentIndex(g->model()->index(row, 0));
}

void FormFixture::option(const QString& name) const { click(name); }

void FormFixture::setDate(const QDate& d, const QString& picker) const
{
    form->findChild<QDateEdit*>(picker)->setDate(d);
}

void FormFixture::checkRefusalAndFailedPrinter(const QString& printButton, const QString& refusal,
                                               const QString& failureMention)
{
    const bool prints = refusal.isEmpty();
    click(printButton);
    QCOMPARE(historyRows(), prints ? 1 : 0);
    QCOMPARE(env.printer->jobs.size(), std::size_t(prints ? 1 : 0));
    QCOMPARE(env.messages.shown.size(), prints ? 0 : 1);
    if (!prints)
        QVERIFY2(env.messages.last().text.contains(refusal), qPrintable(env.messages.last().text));

    env.printer->failNext = true;
    click(printButton);
    QCOMPARE(historyRows(), prints ? 2 : 0);
    if (prints)
        QVERIFY2(env.messages.last().text.contains(failureMention), qPrintable(env.messages.last().text));
}

// Fills a form so that the checks of one of its print buttons pass: the date typed or
// confirmed, every box a check asks for given a text, the amount 100.
void fillForPrint(VoucherForm& form, const PrintButtonDef& button)
{
    const FormDefinition& d = form.definition();
    const QStringList today = {"2026", "12", "16"};
    auto setDate = [&](const QStringList& boxes) {
        for (int i = 0; i < boxes.size() && i < 3; ++i)
            form.setText(boxes[i], today[i]);
    };
    setDate(d.date.typedBoxes);
    if (auto* confirm = qobject_cast<QPushButton*>(form.widget(d.date.confirmButton)))
        confirm->click();
    for (const PrintCheckDef& c : button.checks) {
        if (c.kind == PrintCheckDef::Kind::CalendarDate)
            setDate(c.dateBoxes.isEmpty() ? d.date.numericBoxes : c.dateBoxes);
        else if (c.kind == PrintCheckDef::Kind::NotEmpty && form.text(c.box).isEmpty() && c.box != d.amount.amountBox &&
                 c.box != d.amount.capitalsBox)
            form.setText(c.box, "1");
    }
    form.setText(d.amount.amountBox, "100");
}

} // namespace wexo::test
