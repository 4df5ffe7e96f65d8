/*
 * Checks that the application style hands out the same icons as a Fusion style created on the
 * spot. The style is installed once, before the first test, and both tests compare rendered images
 * with it: one through the button of a real menu bar, the other through direct standardIcon calls.
 */
#include "shell/shell_style.h"
#include "support/test_env.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

using namespace wexo;

class TestShellStyle : public QObject {
    Q_OBJECT

private slots:
    // QApplication takes ownership of the style, so nothing here deletes it.
    void initTestCase() { QApplication::setStyle(new shell::ShellStyle); }

    // The arrow of a menu bar too narrow for its menus is read late, and is Fusion's own.
    void extensionArrowIsThePlatformArrow()
    {
        QMenuBar bar;
        // Twelve menus do not fit into the 160 pixels set below, which makes the bar show its
        // extension button.
        for (int i = 1; i <= 12; ++i)
            bar.addMenu(QStringLiteral("菜单%1").arg(i))->addAction(QStringLiteral("命令"));
        bar.resize(160, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // QMenuBar has no accessor for this button, so it is found by its type.
        auto* arrow = bar.findChild<QToolButton*>();
        QVERIFY(arrow);
        QVERIFY(arrow->isVisible());

        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        const QIcon shown = arrow->icon();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.availableSizes(), expected.availableSizes());
        for (int size : {8, 16, 32})
            QCOMPARE(shown.pixmap(size).toImage(), expected.pixmap(size).toImage());
        QCOMPARE(QApplication::style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16).toImage(),
                 fusion->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(16).toImage());
    }

    // Every other icon comes from the platform's style as before.
    void otherIconsAreFusions()
    {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (auto icon : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown})
            QCOMPARE(QApplication::style()->standardIcon(icon).pixmap(16).toImage(),
                     fusion->standardIcon(icon).pixmap(16).toImage());
    }
};

WEXO_TEST_MAIN(TestShellStyle)
#include "test_shell_style.moc"
