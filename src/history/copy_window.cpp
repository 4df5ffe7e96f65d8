/*
 * Builds one window that serves as either the backup or the restore dialog; the kind given at
 * construction selects a table of texts and, later, the dialog and database call used. The path
 * goes from choose() into the box, from there through start(), which makes it absolute, and on to
 * copy(), which calls backupDatabase or restoreDatabase. Progress comes back through a callback
 * that moves the bar and lets the window repaint, so the copy runs inside the button's handler.
 * Refusals and failures are reported in copy(), success in start().
 */
#include "history/copy_window.h"

#include "history/database_copy.h"
#include "history/form_parts.h"
#include "platform/app_paths.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "store/failure_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QProgressBar>

namespace wexo {

// Both tables below fill these fields by position. As each is a QString, two swapped entries still
// compile and only show up as wrong text on screen. The failed text needs its %1, which takes the
// reason.
struct CopyWindow::Texts {
    QString caption, window, pathLabel, pathBox, chooseButton, start, running, hint, filter, done, failed, empty,
        same;
};

namespace {
const QString Title = QStringLiteral("岑沃凭证打印");
// The bar has this fixed range whatever unit the copy counts in, since a plain file copy reports
// KiB and SQLite's backup reports pages.
constexpr int BarEnd = 10000;

const CopyWindow::Texts BackupTexts = {
    QStringLiteral("数据备份"), QStringLiteral("sjbf"), QStringLiteral("选择备份文件路径"), QStringLiteral("Text2"),
    QStringLiteral("Command2"), QStringLiteral("开始备份"), QStringLiteral("正在备份..."),
    QStringLiteral("备份时文件名需为sjk"),
    QStringLiteral("文本文件(*.mdb)|*.mdb|Txt文件(*.Txt)|*.txt|ALL File(*.*)|*.*"), QStringLiteral("数据备份完成!!"),
    QStringLiteral("数据备份失败：%1\n原有文件没有改动。"), QStringLiteral("请选择备份文件路径"),
    QStringLiteral("备份文件不能是正在使用的数据库文件 sjk.mdb 本身，也不能是它的附属文件 sjk.mdb-wal、"
                   "sjk.mdb-shm、sjk.mdb-journal，没有备份。请选择其他文件。")};
const CopyWindow::Texts RestoreTexts = {
    QStringLiteral("数据恢复"), QStringLiteral("sjhf"), QStringLiteral("选择恢复的数据"), QStringLiteral("Text1"),
    QStringLiteral("Command1"), QStringLiteral("开始恢复"), QStringLiteral("正在恢复..."),
    QStringLiteral("恢复时文件名需为sjk"), QStringLiteral("文本文件(*.mdb)|*.mdb|"), QStringLiteral("数据恢复完成!!"),
    QStringLiteral("数据恢复失败：%1\n数据库没有改动。"), QStringLiteral("请选择恢复的数据"),
    QStringLiteral("所选文件是正在使用的数据库 sjk.mdb 或它的附属文件（sjk.mdb-wal、sjk.mdb-shm、"
                   "sjk.mdb-journal），没有恢复。请选择备份的数据库文件。")};

const CopyWindow::Texts* textsOf(CopyWindow::Kind kind)
{
    return kind == CopyWindow::Kind::Backup ? &BackupTexts : &RestoreTexts;
}
} // namespace

const CopyWindow::Texts& CopyWindow::texts() const { return *textsOf(kind_); }

CopyWindow::CopyWindow(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    const Texts& t = texts();
    setUpWindow(this, t.caption, 5400, 2640, {});
    auto* frame = new QFrame(this);
    frame->setGeometry(twipsRect(120, 120, 5160, 1020));
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setStyleSheet(QStringLiteral("QFrame#Frame1 { border: 1px solid #c0c0c0; background: white; }"));
    addLabel(this, kind == Kind::Backup ? "Label2" : "Label1", t.pathLabel, twipsRect(240, 240, 2400, 255));
    // Widget names go through Latin-1, so pathBox and chooseButton in the tables must keep to
    // characters that encoding has.
    path_ = addEdit(this, t.pathBox.toLatin1().constData(), twipsRect(240, 600, 4200, 375));
    QPushButton* choose =
        addButton(this, t.chooseButton.toLatin1().constData(), QStringLiteral("<<"), twipsRect(4560, 600, 600, 375));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(twipsRect(120, 1260, 5160, 300));
    bar_->setRange(0, BarEnd);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    start_ = addButton(this, "Command3", t.start, twipsRect(1200, 1740, 1335, 435));
    // Only choose() enables this button, and nothing here disables it again, so later runs can
    // start without a new choice.
    start_->setEnabled(false);
    QPushButton* leave = addButton(this, "Command4", QStringLiteral("退出"), twipsRect(2880, 1740, 1335, 435));
    addLabel(this, "Label4", t.hint, twipsRect(120, 2280, 5160, 255));

    connect(choose, &QPushButton::clicked, this, &CopyWindow::choose);
    connect(start_, &QPushButton::clicked, this, &CopyWindow::start);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);
}

void CopyWindow::choose()
{
    const Texts& t = texts();
    FileDialogs& dialogs = fileDialogs();
    // A backup may name a file that does not exist yet, hence the save dialog; a restore needs an
    // existing one. A cancelled dialog returns an empty name, which leaves the box and the start
    // button as they were.
    const QString chosen = kind_ == Kind::Backup
                               ? dialogs.saveFile(this, t.pathLabel, t.filter, programFolder())
                               : dialogs.openFile(this, t.pathLabel, t.filter, programFolder());
    if (chosen.isEmpty())
        return;
    path_->setText(QDir::toNativeSeparators(chosen));
    start_->setEnabled(true);
}

// Returns true only for Done. Each false return has already shown its message, so the caller must
// not add another.
bool CopyWindow::copy(const QString& path)
{
    const Texts& t = texts();
    const auto progress = [this](int done, int total) {
        // With 30 of 120 done the bar gets 30 * 10000 / 120 = 2500. The product is taken in 64
        // bits because it would overflow an int from 214749 units on. A total of zero shows a full
        // bar instead of dividing by it.
        bar_->setValue(total > 0 ? int(qint64(done) * BarEnd / total) : BarEnd);
        // Lets the bar repaint during the copy. User input is left out, so a second click cannot
        // start another copy inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QString error;
    if (kind_ == Kind::Backup) {
        switch (backupDatabase(path, progress, &error)) {
        case BackupOutcome::Done: return true;
        case BackupOutcome::SameFile: inform(this, t.same, Title); return false;
        case BackupOutcome::Failed: break;
        }
    } else {
        QString kept;
        switch (restoreDatabase(path, progress, &kept, &error)) {
        case RestoreOutcome::Done: return true;
        case RestoreOutcome::SameFile: inform(this, t.same, Title); return false;
        // Here the error is already a full message about the chosen file, so it skips the failed
        // text and only gains the line that the database is unchanged.
        case RestoreOutcome::NotADatabase: warn(this, error + QStringLiteral("\n数据库没有改动。"), Title); return false;
        case RestoreOutcome::Failed: break;
        }
    }
    // A backup writes the file chosen; a restore writes the program's own database.
    warn(this, t.failed.arg(kind_ == Kind::Backup ? fileFailureText(error) : databaseFailureText(error)), Title);
    return false;
}

void CopyWindow::start()
{
    const Texts& t = texts();
    QString path = path_->text().trimmed();
    // An enabled button does not guarantee a path: the box may hold nothing or only blanks, which
    // trimmed() reduces to empty.
    if (path.isEmpty()) {
        inform(this, t.empty, Title);
        path_->setFocus();
        return;
    }
    // A bare name such as sjk is taken in the program folder; otherwise it would depend on the
    // process's current directory.
    if (QFileInfo(path).isRelative())
        path = QDir(programFolder()).filePath(path);
    bar_->setValue(0);
    start_->setText(t.running);
    bool done = false;
    {
        // The copy keeps the windows painting; a close asked for meanwhile (an exit pressed
        // through accessibility, the program's quit) waits until it is done, so that no copy is
        // cut in the middle by its window.
        const CloseHold hold;
        done = copy(QDir::fromNativeSeparators(path));
    }
    // The hold has ended by now, so the success message opens outside it, while the messages in
    // copy() appear under it.
    if (done) {
        bar_->setValue(BarEnd);
        inform(this, t.done, Title);
    } else {
        // Clears a partly filled bar after a refusal or failure, which copy() has already
        // explained.
        bar_->setValue(0);
    }
    start_->setText(t.start);
}

} // namespace wexo
