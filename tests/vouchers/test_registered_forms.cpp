// Every registered voucher form's definition is sound: every name it refers to exists with a
// fitting kind, keys are unique, and no field at zero offsets falls off its page.
#include "support/test_env.h"
#include "voucher/definition_check.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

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
