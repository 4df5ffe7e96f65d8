/*
 * Builds the main window from tables of menu commands, navigation entries and command buttons, and
 * sends what the user picks through run(). Moving the pointer over a navigation label puts the
 * highlight beside it and copies the label's caption; a click on the highlight then finds the
 * entry by that caption. Buttons stay hidden until a command shows their group. The panel has to
 * be built before the buttons, which raise its highlight, and the status bar before the notice and
 * the clock timer, which write to its labels. Closing asks first, then unloads the other windows
 * and ends the event loop.
 */
#include "shell/main_window.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "shell/click_label.h"
#include "shell/shell_actions.h"
#include "shell/shell_art.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace wexo {
namespace {

constexpr int ClientWidth = 12915;
constexpr int ClientHeight = 8220;
constexpr int StatusBarHeight = 330;
// Ten updates a second keep the shown time within about a tenth of a second of the clock.
constexpr int ClockInterval = 100; // ms

// The window's background picture, drawn from the top-left corner of the client area.
class BackgroundCanvas final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        shell::paintMainBackground(p);
    }
};

// The long time format of the locale without its time-zone name.
QString timeText(const QLocale& locale, const QTime& time)
{
    // In a time format an unquoted t stands for the time zone, while a t between single quotes is
    // literal text and has to stay. The quotes themselves are copied too, so that toString() still
    // sees the literals as such.
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString plain;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            plain += c;
    }
    // Dropping the t can leave empty brackets or a stray space: "HH:mm:ss (t)" becomes "HH:mm:ss
    // ()" and ends as "HH:mm:ss".
    plain.remove(QStringLiteral("[]")).remove(QStringLiteral("()"));
    return locale.toString(time, plain.simplified());
}

void setColours(QWidget* w, const QColor& text, const QColor& background = QColor())
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    // Without a background the widget stays unfilled, so what lies behind it shows through, as
    // with the navigation labels over the picture.
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QFont songFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("zbd"));
    setWindowTitle(shell::programTitle());
    // The program sets the icon for all its windows; drawn again here only when it has not.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(shell::programIcon());

    auto* canvas = new BackgroundCanvas(this);
    canvas->setObjectName(QStringLiteral("client"));
    // Both heights are converted before subtracting, and the status bar uses the same
    // px(StatusBarHeight), so canvas and bar together make exactly px(ClientHeight) whatever the
    // rounding.
    canvas->setFixedSize(px(ClientWidth), px(ClientHeight) - px(StatusBarHeight));
    setCentralWidget(canvas);

    buildMenus();
    buildPanel(canvas);
    buildButtons(canvas);
    buildStatusBar();
    // The layout holds the window at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Load steps: no button is shown until a navigation group is chosen; the notice goes up.
    hideAllButtons();
    notice_->setText(noticeText());

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(ClockInterval);
    connect(timer_, &QTimer::timeout, this, &MainWindow::updateClock);
    // The first tick comes one interval after the start; until then the clock panel is empty.
    timer_->start();
}

QString MainWindow::noticeText() { return QStringLiteral("欢迎使用岑沃凭证打印。打印前请核对金额、日期与收付款人。"); }

QString MainWindow::clockText(const QDateTime& at)
{
    const QLocale locale;   // the program's locale (Chinese), not the machine's
    return locale.toString(at.date(), QLocale::LongFormat) + QStringLiteral("    ") + timeText(locale, at.time());
}

// clock_ is the status bar label, clock() the source of the time.
void MainWindow::updateClock() { clock_->setText(clockText(clock().now())); }

void MainWindow::buildMenus()
{
    QHash<QString, QMenu*> menus;
    for (const MenuCommand& m : menuCommands()) {
        QAction* action = nullptr;
        // An entry without an item caption is a command on the menu bar itself. The others are
        // gathered into one menu per barName.
        if (m.itemCaption.isEmpty()) {
            action = menuBar()->addAction(m.barCaption);
            action->setObjectName(m.barName);
        } else {
            // A name met for the first time gets a null pointer in the hash, and the reference
            // lets the new menu be stored there. The first entry with a name thus sets the menu's
            // caption and its place in the bar.
            QMenu*& menu = menus[m.barName];
            if (!menu) {
                menu = menuBar()->addMenu(m.barCaption);
                menu->setObjectName(m.barName);
            }
            action = menu->addAction(m.itemCaption);
            action->setObjectName(m.itemName);
        }
        // The lambda keeps its own copy, since the action fires long after this loop has ended.
        const ShellCommand command = m.command;
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
    }
}

void MainWindow::buildPanel(QWidget* canvas)
{
    int index = 0;
    for (const NavigationEntry& e : navigationEntries()) {
        auto* label = new QLabel(e.caption, canvas);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index));
        // eventFilter() reads this back and hoverEntry() uses it as the position in
        // navigationEntries(), so labels and table have to keep the same order.
        label->setProperty("index", index);
        label->setGeometry(twipsRect(nav::EntryLeft, e.labelTop, nav::EntryWidth, e.labelHeight));
        setColours(label, QColor(0, 0, 255));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Without tracking, a label gets move events only while a mouse button is held, and
        // hovering would do nothing.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        entries_ << label;
        ++index;
    }

    const QColor face = palette().color(QPalette::Button);
    highlight_ = new QWidget(canvas);
    highlight_->setObjectName(QStringLiteral("Picture1"));
    highlight_->setGeometry(twipsRect(nav::RestLeft, nav::RestTop, nav::HighlightWidth, nav::HighlightHeight));
    highlight_->setAutoFillBackground(true);
    QPalette pal = highlight_->palette();
    pal.setColor(QPalette::Window, face);
    highlight_->setPalette(pal);

    // The caption is a child of the highlight, so it moves along with it and its geometry is
    // relative to it.
    caption_ = new ClickLabel(nav::restCaption(), highlight_);
    caption_->setObjectName(QStringLiteral("Label2"));
    caption_->setGeometry(twipsRect(240, 64, 1000, 220));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(songFont(9, true));
    setColours(caption_, QColor(192, 0, 0), Qt::white);
    connect(caption_, &ClickLabel::clicked, this, &MainWindow::clickHighlight);

    cover_ = new QWidget(canvas);
    cover_->setObjectName(QStringLiteral("Picture2"));
    // The cover has the resting highlight's top, size and colour but its own left edge. Lying on
    // top, it hides whatever part of the highlight comes under it.
    cover_->setGeometry(twipsRect(nav::CoverLeft, nav::RestTop, nav::HighlightWidth, nav::HighlightHeight));
    cover_->setAutoFillBackground(true);
    cover_->setPalette(pal);
    cover_->raise();
}

void MainWindow::buildButtons(QWidget* canvas)
{
    const QFont font = songFont(10.5);
    for (const CommandButtonDef& b : commandButtons()) {
        auto* button = new QPushButton(b.caption, canvas);
        button->setObjectName(QStringLiteral("Command%1").arg(b.number));
        button->setGeometry(twipsRect(b.left, b.top, b.width, nav::ButtonHeight));
        button->setFont(font);
        button->setAutoDefault(true);   // Enter presses the button that has the focus
        const ShellCommand command = b.command;
        connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
        // The position in this list, counted from 1, is the number that showGroup() and
        // shownButtons() work with; b.number only goes into the object name. Reordering the table
        // therefore changes which buttons a group shows.
        buttons_ << button;
    }
    // The highlight and its cover lie above everything else of the panel.
    highlight_->raise();
    // Raised last, so that the cover ends up above the highlight.
    cover_->raise();
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(px(StatusBarHeight));
    notice_ = new QLabel(bar);
    notice_->setObjectName(QStringLiteral("Panel1"));
    clock_ = new QLabel(bar);
    clock_->setObjectName(QStringLiteral("Panel2"));
    clock_->setMinimumWidth(px(4800));
    for (QLabel* panel : {notice_, clock_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
    }
    // The notice takes all the spare width; the clock keeps to what it needs, but at least its
    // minimum.
    bar->addWidget(notice_, 1);
    bar->addWidget(clock_, 0);
}

QLabel* MainWindow::highlightCaption() const { return caption_; }

QList<int> MainWindow::shownButtons() const
{
    QList<int> out;
    // isHidden() is asked rather than !isVisible(), because a button also counts as not visible
    // while the window itself is not on screen. With the first and third buttons shown the result
    // is 1, 3.
    for (int i = 0; i < buttons_.size(); ++i)
        if (!buttons_[i]->isHidden())
            out << i + 1;
    return out;
}

void MainWindow::hoverEntry(int index)
{
    const auto entries = navigationEntries();
    // An index outside the table leaves the highlight where it is.
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const NavigationEntry& e = entries[index];
    highlight_->move(px(nav::HighlightLeft), px(e.highlightTop));
    caption_->setText(e.caption);
}

void MainWindow::clickHighlight()
{
    // The caption text is the only record of which entry is highlighted, so captions have to be
    // unique in the table. A text that belongs to no entry makes the click do nothing.
    const NavigationEntry* e = entryByCaption(caption_->text());
    if (!e)
        return;
    // Hiding comes before the command: the other way round, a ShowGroup command would have its
    // buttons hidden again at once.
    if (e->hidesButtons)
        hideAllButtons();
    run(e->command);
}

void MainWindow::run(const ShellCommand& command)
{
    // The kind decides how target is read: as a window, an address or a button group.
    switch (command.kind) {
    case ShellCommand::Kind::None: break;
    case ShellCommand::Kind::OpenWindow: shell::openShellWindow(this, command.target); break;
    case ShellCommand::Kind::OpenAddress: shell::openWebAddress(this, command.target); break;
    case ShellCommand::Kind::Calculator: shell::startCalculator(this); break;
    case ShellCommand::Kind::ShowGroup: showGroup(command.target); break;
    // close() passes through closeEvent(), so this command asks the same question as the window's
    // close box.
    case ShellCommand::Kind::CloseMain: close(); break;
    }
}

void MainWindow::showGroup(const QString& group)
{
    // Each button is set either way, so the new group replaces the one before it. For a list of 2
    // and 5, the buttons at positions 1 and 4 are shown and the rest hidden; an empty list hides
    // them all.
    const QList<int> shown = groupButtons(group);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setVisible(shown.contains(i + 1));
}

void MainWindow::hideAllButtons()
{
    for (QPushButton* b : buttons_)
        b->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseMove) {
        const QVariant index = watched->property("index");
        // The cast gives null for an object that is not a QLabel, and the list holds no null, so
        // only the navigation labels get through.
        if (index.isValid() && entries_.contains(qobject_cast<QLabel*>(watched)))
            hoverEntry(index.toInt());
    }
    // The move is only observed here; the base class decides whether the event goes on to the
    // label.
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first showing centres the window; later ones leave it where the user put it.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // Any answer but yes keeps the window open, and nothing has been unloaded by then.
    if (!askYesNo(this, QStringLiteral("是否退出〖岑沃凭证打印〗？"), shell::programTitle(), MsgResult::Yes)) {
        e->ignore();
        return;
    }
    e->accept();
    // Every other window ends with the main window, hidden ones included.
    WindowRegistry::instance().unloadAll();
    // exit(), not quit(): quit() would ask every window to close and so prompt again.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace wexo
