// Every registered voucher form's definition is sound: every name it refers to exists with a
// fitting kind, keys are unique, and no field at zero offsets falls off its page.
#include "support/test_env.h"
#include "voucher/definition_check.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

#include <QPushButton>

using namespace wexo;

namespace {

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

void click(VoucherForm& form, const QString& button)
{
    auto* b = qobject_cast<QPushButton*>(form.widget(button));
    QVERIFY2(b, qPrintable(button));
    b->click();
}

} // namespace

class TestRegisteredForms : public QObject {
    Q_OBJECT
private slots:
    void definitionsAreSound_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < voucherForms().size(); ++i)
            QTest::newRow(voucherForms()[i].windowName) << int(i);
    }
    void definitionsAreSound()
    {
        QFETCH(int, index);
        const VoucherFormEntry& entry = voucherForms()[std::size_t(index)];
        const FormDefinition d = entry.definition();
        QCOMPARE(d.name, QString::fromLatin1(entry.windowName));
        const QStringList problems = CheckDefinition(d);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Every form opens on a fresh program folder (no layout file, no customers) without a
    // message, and closes again.
    void opensWithoutAMessage_data() { definitionsAreSound_data(); }
    void opensWithoutAMessage()
    {
        QFETCH(int, index);
        test::TestEnv env;
        {
            VoucherForm form(voucherForms()[std::size_t(index)].definition());
            form.show();
            QCoreApplication::processEvents();
            form.close();
        }
        QStringList texts;
        for (const auto& m : env.messages.shown)
            texts << m.text;
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
    }

    // Every print button of every form with capitals: capitals that differ from the typed
    // amount's (typed over where the box takes typing) are refused before the record, naming
    // both; nothing is recorded or printed. The amount's own capitals print.
    void capitalsMustAgreeWithTheFigures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("button");
        for (std::size_t i = 0; i < voucherForms().size(); ++i) {
            const FormDefinition d = voucherForms()[i].definition();
            if (d.amount.capitalsBox.isEmpty())
                continue;
            const ControlDef* capitals = d.control(d.amount.capitalsBox);
            const bool typed = capitals && capitals->kind == ControlKind::Box;
            for (std::size_t b = 0; b < d.printButtons.size(); ++b)
                QTest::addRow("%s %s%s", voucherForms()[i].windowName, qPrintable(d.printButtons[b].button),
                              typed ? " (capitals typed)" : "")
                    << int(i) << int(b);
        }
    }
    void capitalsMustAgreeWithTheFigures()
    {
        QFETCH(int, index);
        QFETCH(int, button);
        test::TestEnv env;
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        const FormDefinition& d = form.definition();
        const PrintButtonDef& b = d.printButtons[std::size_t(button)];
        fillForPrint(form, b);
        QCOMPARE(form.text(d.amount.capitalsBox), QStringLiteral("壹佰元整"));

        form.setText(d.amount.capitalsBox, QStringLiteral("壹佰万元整"));
        click(form, b.button);
        QCOMPARE(env.messages.texts(),
                 QStringList(QStringLiteral("大写金额“壹佰万元整”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印")));
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 0);
        QVERIFY(env.printer->jobs.empty());
        QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), d.amount.capitalsBox);

        env.messages.clear();
        form.setText(d.amount.capitalsBox, QStringLiteral("壹佰元整"));
        click(form, b.button);
        QCOMPARE(env.messages.texts(), QStringList());
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 1);
        QCOMPARE(env.printer->jobs.size(), std::size_t(1));
    }

    // On every form, an amount that cannot print shows neither capitals nor digits, whatever
    // the amount before it showed.
    void invalidAmountShowsNoFigures_data() { definitionsAreSound_data(); }
    void invalidAmountShowsNoFigures()
    {
        QFETCH(int, index);
        test::TestEnv env;
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        const AmountDef& a = form.definition().amount;
        QStringList figures;
        if (!a.capitalsBox.isEmpty())
            figures << a.capitalsBox;
        for (const QStringList& row : a.digitRows)
            figures << row;
        if (figures.isEmpty())
            QSKIP("no capitals and no digit boxes");
        for (const char* amount : {"1.234", "abc", "-5", "12.345", "12abc", "1000000000", "0", ""}) {
            form.setText(a.amountBox, "100");
            QVERIFY(std::any_of(figures.begin(), figures.end(), [&](const QString& box) { return !form.text(box).isEmpty(); }));
            form.setText(a.amountBox, amount);
            for (const QString& box : figures)
                QVERIFY2(form.text(box).isEmpty(), qPrintable(QStringLiteral("%1 after '%2': %3").arg(box, amount, form.text(box))));
        }
    }
};

WEXO_TEST_MAIN(TestRegisteredForms)
#include "test_registered_forms.moc"
