// The program's own texts are Chinese whatever the machine's locale: the amount a wire transfer's
// receipt prints, the interest voucher's dates, the status-bar clock, Qt's standard buttons and
// the file dialogs. Registered once per locale (C, en_US, zh_CN, C.UTF-8): every run expects the
// same texts.
#include "platform/chinese_locale.h"
#include "platform/file_dialogs.h"
#include "shell/main_window.h"
#include "support/form_fixture.h"
#include "support/test_env.h"
#include "vouchers/loan/loan_forms.h"
#include "vouchers/two_part/two_part_forms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>

using namespace wexo;

namespace {

QStringList printedTexts(const PrintJob& job)
{
    QStringList out;
    for (const PrintOp& op : job.texts())
        out << op.text;
    return out;
}

// What a real file dialog shows: its labels and buttons, read while it is open, then cancelled.
struct DialogSeen {
    bool qtOwn = false;
    QStringList labels;
    QStringList buttons;
    QString chosen;
};

DialogSeen whileOpen(const std::function<QString()>& open)
{
    DialogSeen seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.qtOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisible())
                seen.labels << l->text();
        for (const QPushButton* b : dialog->findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
            seen.buttons << b->text();
        dialog->reject();
    });
    seen.chosen = open();
    return seen;
}

} // namespace

class TestChineseTexts : public QObject {
    Q_OBJECT
private slots:
    // The run is under the machine locale it is registered for, and the programs this one
    // starts get it back; the program's own locale, and Qt's idea of the machine's, are Chinese.
    // The C library keeps the machine's character set (window titles and input methods are
    // encoded in it): UTF-8 under a UTF-8 locale the machine has, ASCII under C or a locale the
    // machine lacks (the C library's fallback); numbers keep the decimal point.
    void machineLocale()
    {
        QString machine = qEnvironmentVariable("LC_ALL");
        if (machine.isEmpty())
            machine = qEnvironmentVariable("LANG");
        QCOMPARE(machine.section(u'.', 0, 0), qEnvironmentVariable("WEXO_TEST_MACHINE_LOCALE"));
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(QLocale::system().name(), QStringLiteral("zh_CN"));
        const locale_t installed = newlocale(LC_ALL_MASK, machine.toLatin1().constData(), locale_t(0));
        if (installed)
            freelocale(installed);
        const bool utf8 = machine.endsWith(QLatin1String(".UTF-8")) && installed;
        for (int call = 1; call <= 2; ++call) {
            if (call == 2)
                QVERIFY(useChineseLocale());   // Qt's Chinese translations are installed (and a second call is harmless)
            QCOMPARE(nl_langinfo(CODESET), utf8 ? "UTF-8" : "ANSI_X3.4-1968");
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.2f", 1234.5);
            QCOMPARE(QString::fromLatin1(buf), QStringLiteral("1234.50"));
            QCOMPARE(std::strtod("0.25", nullptr), 0.25);
        }
    }

    void statusBarClock()
    {
        QCOMPARE(MainWindow::clockText(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7))),
                 QStringLiteral("2026年12月16日星期三    09:05:07"));
        QCOMPARE(MainWindow::clockText(QDateTime(QDate(2027, 1, 3), QTime(23, 59, 0))),
                 QStringLiteral("2027年1月3日星期日    23:59:00"));
        test::TestEnv env;   // its clock stands at 2026-12-16 10:30:00
        MainWindow w;
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(w.findChild<QLabel*>("Panel2")->text(),
                                  QStringLiteral("2026年12月16日星期三    10:30:00"), 1000);
    }

    // dhpz02's receipt: the amount in figures with the yuan sign, on screen and on paper.
    void wireReceiptAmount()
    {
        test::FormFixture w(secondWireTransferForm(), QByteArray(), {}, {});
        w.type("Text41", "HD-0001");
        w.setDate(QDate(2026, 3, 5));
        w.click("Command1");
        w.type("Text8", "999999.99");
        w.type("Text19", "差旅费");
        QCOMPARE(w.text("Text29"), QStringLiteral("¥999,999.99"));
        w.click("Command11");
        QCOMPARE(w.env.messages.shown.size(), 0);
        QVERIFY2(printedTexts(w.lastJob()).contains(QStringLiteral("¥999,999.99")),
                 qPrintable(printedTexts(w.lastJob()).join(u'|')));
    }

    // lxpz: each interest date in the short Chinese date, on screen and on paper.
    void interestDates()
    {
        test::FormFixture l(interestVoucher(), QByteArray(), {}, {});
        for (const char* picker : {"DTPicker2", "DTPicker3"}) {
            auto* p = l.form->findChild<QDateEdit*>(picker);
            p->setDate(picker == QByteArray("DTPicker2") ? QDate(2026, 12, 16) : QDate(2027, 1, 3));
            QWidget* calendar = p->calendarWidget()->window();
            calendar->show();
            calendar->hide();
        }
        QCOMPARE(l.text("Text4"), QStringLiteral("2026/12/16"));
        QCOMPARE(l.text("Text5"), QStringLiteral("2027/1/3"));
        l.type("Text24", "LX-1");
        l.setDate(QDate(2026, 12, 16));
        l.click("Command1");
        l.type("Text8", "100");
        l.click("Command3");
        QCOMPARE(l.env.messages.shown.size(), 0);
        const QStringList printed = printedTexts(l.lastJob());
        QVERIFY2(printed.contains(QStringLiteral("2026/12/16")) && printed.contains(QStringLiteral("2027/1/3")),
                 qPrintable(printed.join(u'|')));
        // The picker's calendar names the month in Chinese.
        auto* p = l.form->findChild<QDateEdit*>("DTPicker2");
        QCOMPARE(p->calendarWidget()->locale().monthName(12), QStringLiteral("十二月"));
    }

    void standardButtons()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("关闭"));
    }

    // The program's save and open dialogs are Qt's own, in Chinese (a desktop's dialog would
    // follow the machine's language).
    void fileDialogs()
    {
        QtFileDialogs dialogs;
        const QString folder = QDir::tempPath();
        const DialogSeen save = whileOpen([&] { return dialogs.saveFile(nullptr, "导出", "文本文件(*.xls)|*.xls", folder); });
        QVERIFY(save.qtOwn);
        QCOMPARE(save.chosen, QString());
        for (const char* label : {"查找范围：", "文件名称(&N)：", "文件类型："})
            QVERIFY2(save.labels.contains(QString::fromUtf8(label)), qPrintable(save.labels.join(u'|')));
        QVERIFY2(save.buttons.contains(QStringLiteral("保存(&S)")) && save.buttons.contains(QStringLiteral("取消")),
                 qPrintable(save.buttons.join(u'|')));
        const DialogSeen open = whileOpen([&] { return dialogs.openFile(nullptr, "恢复", "数据库文件(*.mdb)|*.mdb", folder); });
        QVERIFY(open.qtOwn);
        QVERIFY2(open.buttons.contains(QStringLiteral("打开(&O)")) && open.buttons.contains(QStringLiteral("取消")),
                 qPrintable(open.buttons.join(u'|')));
    }

    // The dialog's file list: a file's date and a folder's type.
    void fileDialogList()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("备份")));
        QFile file(dir.filePath(QStringLiteral("sjk.mdb")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
        file.close();
        QFileDialog dialog(nullptr, QStringLiteral("恢复"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->index(file.fileName(), 3).data().toString(), QStringLiteral("2026/12/16 09:05"));
        QTRY_COMPARE(model->index(dir.filePath(QStringLiteral("备份")), 2).data().toString(), QStringLiteral("文件夹"));
    }
};

WEXO_TEST_MAIN(TestChineseTexts)
#include "test_chinese_texts.moc"
