// Every registered voucher form's definition is sound: every name it refers to exists with a
// fitting kind, keys are unique, no field at zero offsets falls off its page, and a name,
// account or bank of 40 characters prints whole; a longer one is refused before the record.
#include "support/test_env.h"
#include "voucher/definition_check.h"
#include "voucher/print_model.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/vouchers.h"

#include <QLineEdit>
#include <QPushButton>

using namespace wexo;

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

    // At zero offsets 40 full-width characters in every name, account and bank box print whole
    // by the form's long-name rules (its own and its print buttons') on the paper the form sets;
    // 1000 run past the page's edge and are refused, the message naming the field as the user
    // knows it.
    void fortyCharactersFitAndMoreAreRefused_data() { definitionsAreSound_data(); }
    void fortyCharactersFitAndMoreAreRefused()
    {
        QFETCH(int, index);
        test::TestEnv env;
        const FormDefinition d = voucherForms()[std::size_t(index)].definition();
        VoucherForm form(d);
        const QStringList parties = PartyBoxes(d);
        QVERIFY(!parties.isEmpty());
        std::vector<PrintLayout> prints = {d.print};
        for (const PrintButtonDef& b : d.printButtons)
            if (!b.nameRules.empty()) {
                prints.push_back(d.print);
                prints.back().nameRules = b.nameRules;
            }
        RecordingPrintDevice printer;
        const LayoutValues zero;
        for (const int characters : {40, 1000}) {
            const QString text(characters, QChar(u'汉'));
            PrintInputs in;
            in.values = &zero;
            in.boxText = [&](const QString& box) { return parties.contains(box) ? text : QString(); };
            in.fieldCaption = [&](const PrintFieldDef& f) { return form.fieldCaption(f); };
            in.device = &printer;
            for (const PrintLayout& print : prints) {
                QString error;
                const bool placed = bool(PlaceFields(print, in, {}, &error));
                if (characters == 40 && !d.print.paperWidth) {
                    // On the printer's own paper (A4 here) the print decides.
                } else if (characters == 40) {
                    QVERIFY2(placed, qPrintable(error));
                } else {
                    QVERIFY(!placed);
                    QVERIFY2(error.contains(QStringLiteral("”的文字超出纸张的可打印范围，打印不全")), qPrintable(error));
                    QVERIFY2(!error.contains(QStringLiteral("“Text")) && !error.startsWith(QStringLiteral("“”")),
                             qPrintable(error));
                }
            }
        }
    }

    // A customer name too long for the cheque's page is refused with the message: nothing is
    // recorded or printed.
    void tooLongANameIsRefusedBeforeTheRecord()
    {
        test::TestEnv env;
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, '', '', ?)",
                 {QString(1000, QChar(u'岑')), "6222001", "工商银行城西支行", "CWRJYXGS"});
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('本公司甲', '1001', '农业银行城东支行', '', '')");
        VoucherForm form(firstChequeForm());
        form.show();
        form.box("Text21")->setText("10203040");
        form.button("Command1")->click();
        form.box("Text8")->setText("1234.56");
        form.box("Text19")->setText("货款");
        QVERIFY(!form.print(form.definition().printButtons.front()));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.contains(QStringLiteral("的文字超出纸张的可打印范围，打印不全")),
                 qPrintable(env.messages.last().text));
        QVERIFY(env.messages.last().text.endsWith(QStringLiteral("凭证没有打印，也没有记录。")));
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 0);
        QVERIFY(env.printer->jobs.empty());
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
};

WEXO_TEST_MAIN(TestRegisteredForms)
#include "test_registered_forms.moc"
