/*
 * Builds a small settings window that shows, edits and stores two print offsets and prints a test
 * letter with them. The values exist in two forms: millimetre text in the boxes, and twips text in
 * storedHorizontal_ and storedVertical_, which mirrors the database. Saving converts the boxes to
 * twips, writes them and reads the record back; the test print uses only the stored form, so an
 * edit affects it after being saved. setEditing switches the whole window between locked and
 * editable. The rowid found by the last read decides whether a save updates the row or inserts
 * one.
 */
#include "shell/print_adjustment.h"

#include "platform/messages.h"
#include "platform/print.h"
#include "platform/print_session.h"
#include "platform/window_registry.h"
#include "shell/shell_actions.h"
#include "store/failure_text.h"
#include "store/window_connection.h"
#include "platform/numbers.h"
#include "store/print_adjustment_record.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace wexo {
namespace {

// 30 mm from the left and top edges of the printable area.
constexpr double TestMargin = 1701;
constexpr double TestFontSize = 20;

QString title() { return QStringLiteral("打印机调节"); }

// Whole millimetres, rounded down, of a stored offset in twips.
QString shownMillimetres(const QString& storedTwips)
{
    // Floor goes towards minus infinity, so negative offsets do not round towards zero: 100 twips
    // are about 1.76 mm and show as 1, while -100 twips show as -2.
    return numberText(std::floor(twipsToMillimetres(numericValue(storedTwips))));
}

QString savedTwips(const QString& typedMillimetres)
{
    // The counterpart of shownMillimetres, but without its rounding down: a typed fraction of a
    // millimetre goes into the conversion as it is.
    return numberText(millimetresToTwips(numericValue(typedMillimetres)));
}

} // namespace

// The order matters: the connection exists before the first readRecord, and the boxes and buttons
// exist before setEditing, which touches them all. The boxes hold "0" until the stored offsets are
// put in at the end. Widgets and connection are children of this window, which deletes them.
PrintAdjustment::PrintAdjustment(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      connection_(new WindowConnection(QStringLiteral("dyjsz"), this)), testText_(QStringLiteral("T"))
{
    setObjectName(QStringLiteral("dyjsz"));
    setWindowTitle(title());
    setFixedSize(px(7170), px(5085));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    struct LabelDef { const char* name; QString text; QRect geometry; };
    const LabelDef labels[] = {
        {"Label1", QStringLiteral("打印内容左右移动"), twipsRect(360, 960, 1695, 255)},
        {"Label7", QStringLiteral("毫米"), twipsRect(3480, 960, 615, 255)},
        {"Label2", QStringLiteral("打印內容上下移动"), twipsRect(360, 1680, 1695, 255)},
        {"Label8", QStringLiteral("毫米"), twipsRect(3480, 1680, 615, 255)},
        {"Label3", QStringLiteral("数字减小为左或上，反之为右或下(数值可为负)"), twipsRect(360, 2160, 4575, 255)},
    };
    for (const LabelDef& l : labels) {
        auto* label = new QLabel(l.text, this);
        label->setObjectName(QString::fromLatin1(l.name));
        label->setGeometry(l.geometry);
    }
    horizontal_ = new QLineEdit(QStringLiteral("0"), this);
    horizontal_->setObjectName(QStringLiteral("Text4"));
    horizontal_->setGeometry(twipsRect(2280, 840, 1095, 375));
    vertical_ = new QLineEdit(QStringLiteral("0"), this);
    vertical_->setObjectName(QStringLiteral("Text5"));
    vertical_->setGeometry(twipsRect(2280, 1560, 1095, 375));

    modify_ = addButton("Command1", QStringLiteral("修改(&M)"), twipsRect(600, 3120, 1095, 495));
    save_ = addButton("Command4", QStringLiteral("保存(&S)"), twipsRect(1920, 3120, 975, 495));
    cancel_ = addButton("Command3", QStringLiteral("取消(&C)"), twipsRect(3120, 3120, 1095, 495));
    exit_ = addButton("Command5", QStringLiteral("退出(&X)"), twipsRect(4440, 3120, 975, 495));
    test_ = addButton("Command2", QStringLiteral("打印测试"), twipsRect(600, 3840, 1095, 495));
    connect(modify_, &QPushButton::clicked, this, &PrintAdjustment::startEditing);
    connect(save_, &QPushButton::clicked, this, &PrintAdjustment::save);
    connect(cancel_, &QPushButton::clicked, this, &PrintAdjustment::cancel);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    connect(test_, &QPushButton::clicked, this, &PrintAdjustment::testPrint);
    // A reopened connection refreshes only the stored values and the rowid. readRecord leaves the
    // boxes alone, so text being typed at that moment is not overwritten.
    connect(connection_, &WindowConnection::reopened, this, &PrintAdjustment::readRecord);

    // Load steps: read the record, lock the boxes, show whole millimetres rounded down.
    readRecord();
    setEditing(false);
    horizontal_->setText(shownMillimetres(storedHorizontal_));
    vertical_->setText(shownMillimetres(storedVertical_));
}

QPushButton* PrintAdjustment::addButton(const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(true);   // Enter presses the button that has the focus
    return button;
}

// There is no separate flag: the state is read from the horizontal box, so the boxes should be
// enabled and disabled only through setEditing, which keeps both of them and the buttons in step.
bool PrintAdjustment::isEditing() const { return horizontal_->isEnabled(); }

// Modify and exit are available only outside editing. Save, cancel and the test print stay enabled
// in both states, so their handlers can run without startEditing having been called.
void PrintAdjustment::setEditing(bool editing)
{
    horizontal_->setEnabled(editing);
    vertical_->setEnabled(editing);
    modify_->setEnabled(!editing);
    exit_->setEnabled(!editing);
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    test_->setEnabled(true);
}

// The record is the first row of dytj. A missing row or an empty value counts as 0.
void PrintAdjustment::readRecord()
{
    // The database is asked for at each use instead of being kept, since the connection can be
    // reopened. An empty rowid after this makes the next writeRecord insert a row.
    PrintAdjustmentRecord record;
    QString error;
    if (!readPrintAdjustment(connection_->db(), &record, &error))
        warn(this, QStringLiteral("读取打印调节数据失败：%1").arg(error), title());
    rowid_ = record.rowid;
    storedHorizontal_ = record.horizontal;
    storedVertical_ = record.vertical;
}

bool PrintAdjustment::writeRecord(const QString& horizontal, const QString& vertical, QString* error)
{
    QSqlQuery q(connection_->db());
    // The two statements name the columns in opposite order, and the bindings follow: the update
    // starts with djpzleft and so binds the vertical value first, the insert starts with djpzup
    // and binds the horizontal one first. Changing one order without the other would exchange the
    // two directions.
    if (rowid_) {
        q.prepare(QStringLiteral("UPDATE dytj SET djpzleft = ?, djpzup = ? WHERE rowid = ?"));
        q.addBindValue(vertical);
        q.addBindValue(horizontal);
        q.addBindValue(*rowid_);
    } else {
        // The record's one row is missing: put it back rather than lose the values.
        q.prepare(QStringLiteral("INSERT INTO dytj (djpzup, djpzleft) VALUES (?, ?)"));
        q.addBindValue(horizontal);
        q.addBindValue(vertical);
    }
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

void PrintAdjustment::startEditing() { setEditing(true); }

void PrintAdjustment::save()
{
    setEditing(false);
    QString error;
    if (!writeRecord(savedTwips(horizontal_->text()), savedTwips(vertical_->text()), &error))
        warn(this, QStringLiteral("保存打印调节数据失败：%1").arg(databaseFailureText(error)), title());
    // Reading back also after a failed write makes the stored offsets, and with them the test
    // print, follow the database and not the typed text.
    readRecord();
}

void PrintAdjustment::cancel()
{
    setEditing(false);
    readRecord();
}

void PrintAdjustment::testPrint()
{
    // The margin is 30 mm in twips: 30 / 25.4 * 1440 is about 1701. The horizontal position stays
    // a double and has no range check; only the vertical one is narrowed.
    const double x = numericValue(storedHorizontal_) + TestMargin;
    const std::optional<std::int16_t> offset = toInt16(numericValue(storedVertical_));
    // Both the offset and its sum with the margin must fit 16 bits. An offset of 31066 gives
    // 32767, the largest value that fits; 31067 gives none, and the message is shown before any
    // printer is touched.
    const std::optional<std::int16_t> y = offset ? toInt16(*offset + TestMargin) : std::nullopt;
    if (!y) {
        inform(this,
               QStringLiteral("上下移动的数值超出打印范围（向下最多545毫米，向上最多574毫米），"
                              "请修改后再打印测试。"),
               title());
        return;
    }
    // One print at a time: a press while another print waits for its printer does nothing.
    const PrintSession session;
    if (!session.active())
        return;
    QString error;
    PrintDevice* device = Printers::instance().currentForPrint(&error);
    if (!device) {
        warn(this, QStringLiteral("打印测试没有完成：%1").arg(error), title());
        return;
    }
    Printer printer(device, QStringLiteral("打印测试"));
    printer.setFontSize(TestFontSize);
    printer.currentX = x;
    printer.currentY = *y;
    printer.print(testText_);
    // Separates two failures for the user: after a certain failure the test can simply be
    // repeated, while an uncertain one asks to look at the printer queue first, since a page may
    // still come out.
    bool mayHavePrinted = false;
    if (!printer.endDoc(&error, &mayHavePrinted))
        warn(this,
             mayHavePrinted ? QStringLiteral("不能确定打印测试是否已经打印出来：%1\n请先查看打印机和它的打印队列。").arg(error)
                            : QStringLiteral("打印测试没有完成：%1").arg(error),
             title());
}

void PrintAdjustment::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    centreOnScreen(this);
}

} // namespace wexo
