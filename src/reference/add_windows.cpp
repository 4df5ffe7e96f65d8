/*
 * Builds windows that each add one new row to a table. RecordAddWindow takes its texts, layout,
 * table and column offset from an AddWindowDef, so customers and own accounts share one
 * constructor and one save path; PurposeAddWindow is laid out by hand around a single box. In
 * both, Enter moves the focus on towards the save button, and save() checks the input, inserts
 * through the window's RowList and clears the boxes for the next record. A failed check or a
 * database error leaves the typed text in place.
 */
#include "reference/add_windows.h"

#include "platform/messages.h"
#include "platform/window_registry.h"
#include "reference/pinyin.h"
#include "store/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace wexo {
namespace {

// Qt reports the main Return key and the keypad's Enter as different keys; both count here.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Turns a position in the schema's column list into the column's name. An unknown table gives an
// empty string.
QString columnAt(const QString& table, int position)
{
    for (const TableDef& t : databaseSchema())
        if (t.name == table)
            return t.columns.value(position);
    return QString();
}

// Makes the ruled grid around the boxes, in the same units as its arguments. The rows must not be
// empty and must run from top to bottom, because the first and last set the height of the vertical
// lines. The lines at splitXs start at splitTop instead of the top, so a wide box in the first row
// is not crossed.
QList<QLine> tableRules(int left, int right, const QList<int>& rows, int labelRight, int splitTop, QList<int> splitXs)
{
    QList<QLine> lines;
    for (int y : rows)
        lines << QLine(left, y, right, y);
    const int top = rows.first(), bottom = rows.last();
    lines << QLine(left, top, left, bottom) << QLine(right, top, right, bottom) << QLine(labelRight, top, labelRight, bottom);
    for (int x : splitXs)
        lines << QLine(x, splitTop, x, bottom);
    return lines;
}

} // namespace

// The definition is built on the first call and shared from then on; each window keeps its own
// copy.
const AddWindowDef& RecordAddWindow::customerDef()
{
    static const AddWindowDef desc = [] {
        AddWindowDef s;
        s.name = QStringLiteral("khsz1");
        s.caption = QStringLiteral("客户添加");
        s.heading = QStringLiteral("客 户 添 加");
        s.checkTitle = QStringLiteral("客户添加");
        s.headingPoints = 12;
        s.headingTop = 600;
        s.width = 7905;
        s.height = 5520;
        s.table = QStringLiteral("khb");
        s.firstColumn = 0;
        // The order of the boxes is also their column order, checking order and tab order, so
        // moving an entry changes where its text is stored.
        s.boxes = {
            {QStringLiteral("客户名称"), 1440, 1440, 5415, QStringLiteral("请输入客户名称"), true},
            {QStringLiteral("帐   号"), 1440, 2040, 3255, QStringLiteral("请输入帐号"), true},
            {QStringLiteral("开户行"), 1440, 2640, 2295, QStringLiteral("请输入开户行"), true},
            {QStringLiteral("省/市"), 6360, 2040, 1215, QStringLiteral("请输入省/市"), false},
            {QStringLiteral("市/县"), 6360, 2640, 1215, QStringLiteral("请输入市/县"), false},
        };
        s.initialsBox = true;
        s.saveName = QStringLiteral("Command1");
        s.saveText = QStringLiteral("保存(&S)");
        s.saveRect = twipsRect(1440, 3840, 1095, ButtonTwipsHeight);
        s.cancelName = QStringLiteral("Command4");
        s.cancelText = QStringLiteral("取消(&C)");
        s.cancelRect = twipsRect(3000, 3840, 1215, ButtonTwipsHeight);
        s.exitName = QStringLiteral("Command5");
        s.exitText = QStringLiteral("退出(&X)");
        s.exitRect = twipsRect(4680, 3840, 1335, ButtonTwipsHeight);
        s.exitHides = false;
        s.note = QStringLiteral("注:*号必须输入");
        s.notePos = QPoint(1200, 3360);
        // Four horizontal lines, three full-height verticals and two short ones make nine. The
        // short ones at 5280 and 6300 begin at 1920, under the name row, whose box reaches from
        // 1440 to 6855.
        s.rules = tableRules(240, 7665, {1320, 1920, 2520, 3120}, 1380, 1920, {5280, 6300});
        return s;
    }();
    return desc;
}

const AddWindowDef& RecordAddWindow::ownAccountDef()
{
    static const AddWindowDef desc = [] {
        AddWindowDef s;
        s.name = QStringLiteral("bssz");
        s.caption = QStringLiteral("本公司设置");
        s.heading = QStringLiteral("本司帐户添加");
        s.checkTitle = QStringLiteral("客户添加");
        s.headingPoints = 12;
        s.headingTop = 360;
        s.width = 7905;
        s.height = 5520;
        s.table = QStringLiteral("bssz");
        // Box i fills table position i + 1, so the boxes 0 to 4 go to positions 1 to 5 and save()
        // gives no value for position 0.
        s.firstColumn = 1;
        s.boxes = {
            {QStringLiteral("客户名称"), 1680, 1080, 3255, QStringLiteral("请输入客户名称"), false},
            {QStringLiteral("帐   号"), 1680, 1680, 3255, QStringLiteral("请输入帐号"), false},
            {QStringLiteral("开户行"), 1680, 2280, 2295, QStringLiteral("请输入开户行"), false},
            {QStringLiteral("省/市"), 6000, 1680, 1215, QStringLiteral("请输入省/市"), false},
            {QStringLiteral("市/县"), 6000, 2280, 1215, QStringLiteral("请输入市/县"), false},
        };
        s.initialsBox = false;
        s.saveName = QStringLiteral("Command2");
        s.saveText = QStringLiteral("保存");
        s.saveRect = twipsRect(1080, 3600, 1215, ButtonTwipsHeight);
        s.exitName = QStringLiteral("Command3");
        s.exitText = QStringLiteral("退出");
        s.exitRect = twipsRect(4800, 3480, 1215, ButtonTwipsHeight);
        // Leaving only hides this window, so text typed but not saved is still there when the same
        // window is shown again.
        s.exitHides = true;
        s.rules = tableRules(240, 7665, {960, 1560, 2160, 2760}, 1620, 1560, {5040, 5940});
        return s;
    }();
    return desc;
}

RecordAddWindow::RecordAddWindow(const AddWindowDef& desc)
    : ReferenceWindow(desc.name, desc.caption, desc.width, desc.height), desc_(desc)
{
    addLabel(desc.heading, twipsRect(0, desc.headingTop, desc.width, 480), songti(desc.headingPoints, true),
             QStringLiteral("Label1"), Qt::AlignCenter);
    addRules(desc.rules);
    const QFont font = songti(10.5);
    for (int i = 0; i < desc.boxes.size(); ++i) {
        const AddBoxDef& b = desc.boxes[i];
        // The label ends 60 twips left of its box: for a box at 1440 it runs from 300 to 1380,
        // which is where the grid's label line stands.
        addLabel(b.label, twipsRect(b.left - 1140, b.top, 1080, BoxTwipsHeight), font, QString(), Qt::AlignCenter);
        QLineEdit* box = addBox(QStringLiteral("Text1(%1)").arg(i), twipsRect(b.left, b.top, b.width, BoxTwipsHeight));
        // This flag only draws the star; save() checks the boxes without looking at it.
        if (b.required) {
            QLabel* star = addLabel(QStringLiteral("*"), twipsRect(b.left + b.width + 60, b.top, 240, BoxTwipsHeight), font);
            star->setStyleSheet(QStringLiteral("color: red"));
        }
        onKeyPress(box, [this, i](int key) { return handleKey(i, key); });
        boxes_ << box;
    }
    // Added after the visible boxes, so that its index equals desc.boxes.size(). Loops over
    // desc_.boxes thereby pass it by, while loops over boxes_ include it.
    if (desc.initialsBox) {
        QLineEdit* initials = addBox(QStringLiteral("Text1(%1)").arg(desc.boxes.size()), QRect());
        initials->hide();
        boxes_ << initials;
    }
    if (!desc.note.isEmpty())
        addLabel(desc.note, twipsRect(desc.notePos.x(), desc.notePos.y(), 3000, 300), QWidget::font());

    saveButton_ = addButton(desc.saveName, desc.saveText, desc.saveRect);
    connect(saveButton_, &QPushButton::clicked, this, &RecordAddWindow::save);
    // Holds the button that the exit button follows in the tab order: cancel where there is one,
    // otherwise save.
    QWidget* last = saveButton_;
    for (int i = 0; i + 1 < desc.boxes.size(); ++i)
        setTabOrder(boxes_[i], boxes_[i + 1]);
    setTabOrder(boxes_[desc.boxes.size() - 1], saveButton_);
    if (!desc.cancelName.isEmpty()) {
        QPushButton* cancel = addButton(desc.cancelName, desc.cancelText, desc.cancelRect);
        connect(cancel, &QPushButton::clicked, this, &RecordAddWindow::clearBoxes);
        setTabOrder(last, cancel);
        last = cancel;
    }
    QPushButton* exit = addButton(desc.exitName, desc.exitText, desc.exitRect);
    setTabOrder(last, exit);
    // Reads the member copy desc_, since the constructor's parameter may be gone by the time of
    // the click.
    connect(exit, &QPushButton::clicked, this, [this] {
        if (desc_.exitHides)
            hide();
        else
            close();
    });

    list_ = connection()->makeList(desc.table, this);
    // The condition matches no row, so no stored records are read; the list serves save() for
    // inserting.
    list_->setQuery(QStringLiteral("SELECT rowid AS rid, * FROM %1 WHERE 0").arg(desc.table));
}

void RecordAddWindow::activate() { boxes_.first()->setFocus(); }

bool RecordAddWindow::handleKey(int index, int key)
{
    // Counts the visible boxes only. With boxes_.size() instead, Enter in the last customer box
    // would aim at the hidden initials box rather than the save button.
    const int last = desc_.boxes.size() - 1;
    // Enter only moves the focus and saves nothing itself. The cast gives both branches of the
    // conditional a common pointer type.
    if (isEnter(key)) {
        (index < last ? static_cast<QWidget*>(boxes_[index + 1]) : saveButton_)->setFocus();
        return true;
    }
    if (key == Qt::Key_Down) {
        if (index >= 1 && index <= last - 1)
            boxes_[index - 1]->setFocus();
        return true;
    }
    return false;
}

void RecordAddWindow::clearBoxes()
{
    for (QLineEdit* b : boxes_)
        b->clear();
}

// Stores one record, or stops at the first empty visible box with its message and the focus on it.
void RecordAddWindow::save()
{
    // Worked out afresh from the name at each save, so the initials match the name as it stands
    // now.
    if (desc_.initialsBox)
        boxes_.last()->setText(companyInitials(boxes_.first()->text()));
    for (int i = 0; i < desc_.boxes.size(); ++i) {
        if (boxes_[i]->text().isEmpty()) {
            showMessage(this, desc_.boxes[i].emptyMessage, desc_.checkTitle, MsgIcon::Information);
            boxes_[i]->setFocus();
            return;
        }
    }
    QVariantMap values;
    // Runs over boxes_ to take in the hidden box. The visible ones are known to be filled by now,
    // so the test matters for initials that came out empty: their column is left out of the
    // insert.
    for (int i = 0; i < boxes_.size(); ++i)
        if (!boxes_[i]->text().isEmpty())
            values.insert(columnAt(desc_.table, desc_.firstColumn + i), boxes_[i]->text());
    QString error;
    // A negative result means failure. Returning before clearBoxes() keeps the entries for another
    // try.
    if (list_->insert(values, &error) < 0) {
        reportDatabaseError(error, desc_.checkTitle);
        return;
    }
    clearBoxes();
}

PurposeAddWindow::PurposeAddWindow()
    : ReferenceWindow(QStringLiteral("ytsz1"), QStringLiteral("用途添加"), 6495, 2760)
{
    const QFont font = songti(10.5);
    addLabel(QStringLiteral("请输入用途"), twipsRect(360, 720, 1200, BoxTwipsHeight), font, QStringLiteral("Label1"));
    box_ = addBox(QStringLiteral("Text1"), twipsRect(1560, 720, 4440, BoxTwipsHeight));
    saveButton_ = addButton(QStringLiteral("Command1"), QStringLiteral("保存(&S)"), twipsRect(1080, 1560, 1215, ButtonTwipsHeight));
    QPushButton* cancel = addButton(QStringLiteral("Command2"), QStringLiteral("取消(&C)"), twipsRect(2640, 1560, 1215, ButtonTwipsHeight));
    QPushButton* exit = addButton(QStringLiteral("Command3"), QStringLiteral("退出(&X)"), twipsRect(4200, 1560, 1215, ButtonTwipsHeight));
    setTabOrder(box_, saveButton_);
    setTabOrder(saveButton_, cancel);
    setTabOrder(cancel, exit);
    onKeyPress(box_, [this](int key) {
        if (!isEnter(key))
            return false;
        saveButton_->setFocus();
        return true;
    });
    connect(saveButton_, &QPushButton::clicked, this, &PurposeAddWindow::save);
    connect(cancel, &QPushButton::clicked, box_, &QLineEdit::clear);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    list_ = connection()->makeList(QStringLiteral("ytb"), this);
}

void PurposeAddWindow::activate() { box_->setFocus(); }

// Adds the purpose unless it is already stored. The text is read once, so the look-up and the
// insert use the same value.
void PurposeAddWindow::save()
{
    const QString text = box_->text();
    if (text.isEmpty()) {
        showMessage(this, QStringLiteral("请输入用途"), QStringLiteral("用途添加"), MsgIcon::Information);
        box_->setFocus();
        return;
    }
    QSqlQuery q(connection()->db());
    // NOCASE folds ASCII letters only, so "abc" is found when "ABC" is stored. One matching row is
    // enough to answer the question.
    q.prepare(QStringLiteral("SELECT 1 FROM ytb WHERE yt = ? COLLATE NOCASE LIMIT 1"));
    q.addBindValue(text);
    if (!q.exec()) {
        reportDatabaseError(q.lastError().text(), QStringLiteral("用途添加"));
        return;
    }
    if (q.next()) {
        showMessage(this, QStringLiteral("此用途已存在！"), QStringLiteral("提示窗口"), MsgIcon::None);
        box_->setFocus();
    } else {
        QString error;
        if (list_->insert({{QStringLiteral("yt"), text}}, &error) < 0) {
            reportDatabaseError(error, QStringLiteral("用途添加"));
            return;
        }
    }
    // Reached after an insert and also after the duplicate message, so a purpose that already
    // exists is cleared from the box too.
    box_->clear();
}

} // namespace wexo
