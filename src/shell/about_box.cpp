/*
 * Builds the About box from fixed coordinates and answers its few events. The constructor creates
 * the children, each owned by the dialog, so nothing here deletes them. The button's accept()
 * leads to done(), which hides the box instead of destroying it, and showEvent() centres it again
 * at the next showing. Two separator lines are painted on the dialog itself, behind the children.
 */
#include "shell/about_box.h"

#include "platform/window_registry.h"
#include "shell/click_label.h"
#include "shell/shell_actions.h"
#include "shell/shell_art.h"
#include "shell/shell_config.h"

#include <QPainter>
#include <QPushButton>

namespace wexo {
namespace {

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    // The parent owns the label. The style sheet names no font, so a caller can still set one with
    // setFont(), as the title does.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("background: white; color: black;"));
    return label;
}

// The icon of the About box, drawn in code.
class IconBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The pixmap is stretched over the whole widget, so the widget has to be square to keep
        // the icon's proportions.
        p.drawPixmap(rect(), shell::programIconPixmap(width()));
    }
};

// The banner across the top.
class Banner final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        shell::paintAboutBanner(p, rect());
    }
};

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于岑沃凭证打印"));
    setFixedSize(px(5910), px(3525));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* banner = new Banner(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setGeometry(twipsRect(0, 0, 6000, 1500));
    auto* icon = new IconBox(this);
    icon->setObjectName(QStringLiteral("Picture1"));
    icon->setGeometry(twipsRect(120, 1680, 495, 495));

    QLabel* title = addLabel(this, "lblTitle", QStringLiteral("岑沃凭证打印"), twipsRect(720, 1560, 1725, 240));
    QFont bold(QStringLiteral("宋体"));
    bold.setPointSizeF(10.5);
    bold.setBold(true);
    title->setFont(bold);
    addLabel(this, "lblVersion", QStringLiteral("版本 %1").arg(QString::fromLatin1(ProgramVersion)),
             twipsRect(720, 1920, 2205, 225));

    auto* link = new ClickLabel(QString::fromLatin1(HomePageAddress), this);
    link->setObjectName(QStringLiteral("Label1"));
    link->setGeometry(twipsRect(720, 2280, 2055, 255));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("background: white; color: rgb(0, 0, 255); text-decoration: underline;"));
    // The link shows and opens the same constant, so the two cannot differ.
    connect(link, &ClickLabel::clicked, this,
            [this] { shell::openWebAddress(this, QString::fromLatin1(HomePageAddress)); });

    addLabel(this, "lblDisclaimer", QStringLiteral("版权所有 岑沃软件"), twipsRect(120, 2760, 1710, 225));
    addLabel(this, "Label2", QStringLiteral("未经许可，不得复制、修改或传播本程序。"), twipsRect(120, 3120, 3855, 255));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(4320, 3000, 1140, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Enter, Esc and "确定" all end here: the box hides and stays loaded.
void AboutBox::done(int result)
{
    // The result is stored before hiding because hiding ends a running exec(), which then returns
    // it. QDialog::done() is not called, so accepted, rejected and finished are not emitted.
    setResult(result);
    hide();
}

void AboutBox::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(px(105), px(2460), px(5654), px(2460));
    // The grey line at 2640 falls between the link, which ends at 2280 + 255 = 2535, and the
    // rights notice, which starts at 2760.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(0, px(2640), px(5564), px(2640));
}

void AboutBox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs at each showing, so a box the user moved and then hid comes back centred.
    centreOnScreen(this);
}

} // namespace wexo
