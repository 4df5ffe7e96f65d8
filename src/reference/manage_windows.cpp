/*
 * Builds and runs three record-editing windows from plain descriptions, so that they differ in
 * data and not in code. The constructor turns a description into boxes, buttons, a query and a
 * grid, and the handlers consult the same description for their small differences in behaviour.
 * The list's current row is the centre: showData copies it into the boxes, save writes the boxes
 * back to it, and remove deletes it. A remembered rowid runs beside it and decides where the
 * window stands after cancelling, saving or deleting.
 */
#include "reference/manage_windows.h"

#include "platform/window_registry.h"
#include "reference/pinyin.h"

#include <QFontMetrics>

namespace wexo {
namespace {

// These values index buttonNames, buttonTexts, each description's buttonLefts and buttons_, so a
// change of order has to be made in all of them.
enum Button { Modify, Save, Cancel, Delete, Exit };

// The numbers in the names do not follow the button order: Save has index 1 but is Command4, and
// Delete has index 3 but is Command2.
const QStringList buttonNames = {QStringLiteral("Command1"), QStringLiteral("Command4"), QStringLiteral("Command3"),
                                 QStringLiteral("Command2"), QStringLiteral("Command5")};
const QStringList buttonTexts = {QStringLiteral("修改(&M)"), QStringLiteral("保存(&S)"), QStringLiteral("取消(&C)"),
                                 QStringLiteral("删除(&D)"), QStringLiteral("退出(&X)")};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Horizontal rules above, between and below rows of boxes, and the table's sides.
QList<QLine> rowRules(int left, int right, const QList<int>& ys)
{
    // ys must be ascending and not empty, since the sides run from its first to its last value.
    // {600, 1200, 1800, 2400} gives four horizontal lines and two sides from 600 to 2400.
    QList<QLine> lines;
    for (int y : ys)
        lines << QLine(left, y, right, y);
    lines << QLine(left, ys.first(), left, ys.last()) << QLine(right, ys.first(), right, ys.last());
    return lines;
}

// The boxes stand in three rows 600 twips apart, with province and city sharing rows two and
// three. For customers, top 720 gives 720, 1320 and 1920, each 120 below a rule at 600, 1200 and
// 1800. The company name must stay first, because save() works out the initials from the first
// box. The province and city columns are parameters because khb and bssz name them differently.
QVector<ManageBoxDef> partyBoxes(int left, int top, int provinceLeft, const QString& provinceColumn,
                                  const QString& cityColumn)
{
    return {
        {QStringLiteral("Text1"), QStringLiteral("gsmc"), QStringLiteral("客户名称："), left, top, 5655,
         QStringLiteral("请输入公司名称")},
        {QStringLiteral("Text2"), QStringLiteral("zhh"), QStringLiteral("帐   号："), left, top + 600, 3255,
         QStringLiteral("请输入帐号")},
        {QStringLiteral("Text3"), QStringLiteral("khh"), QStringLiteral("开户行："), left, top + 1200, 3255,
         QStringLiteral("请输入开户行")},
        {QStringLiteral("Text4"), provinceColumn, QStringLiteral("省/市"), provinceLeft, top + 600, 1455,
         QStringLiteral("请输入省/市")},
        {QStringLiteral("Text5"), cityColumn, QStringLiteral("市/县"), provinceLeft, top + 1200, 1455,
         QStringLiteral("请输入市/县")},
    };
}

// Holds what the customer and own-account windows share. The numbers it leaves out, such as width,
// height and buttonTop, have no default in ManageWindowDef, so each caller must set them before
// the description is used.
ManageWindowDef partyDef()
{
    ManageWindowDef s;
    s.headingName = QStringLiteral("Label1");
    s.headingPoints = 10.5;
    s.gridColumns = {{QStringLiteral("gsmc"), QStringLiteral("客户名称")},
                     {QStringLiteral("zhh"), QStringLiteral("账号")},
                     {QStringLiteral("khh"), QStringLiteral("开户行")}};
    s.checkTitle = QStringLiteral("客户管理");
    s.checkIcon = MsgIcon::Information;
    s.deleteQuestion = QStringLiteral("确定要删除当前数据吗？");
    s.deleteTitle = QStringLiteral("删除");
    s.deleteIcon = MsgIcon::Question;
    s.exitHides = true;
    s.lockByDisabling = true;
    s.focusModifyOnShow = true;
    s.focusBoxOnModify = true;
    s.enterChain = true;
    s.buttonWidth = 945;
    return s;
}

} // namespace

const ManageWindowDef& RecordManageWindow::customerDef()
{
    // Built once, at the first call; the reference returned stays valid until the program ends.
    static const ManageWindowDef desc = [] {
        ManageWindowDef s = partyDef();
        s.name = QStringLiteral("khsz2");
        s.caption = QStringLiteral("客户管理");
        s.heading = QStringLiteral("客 户 管 理");
        s.headingRect = QRect(0, 180, 7905, 360);
        s.width = 7905;
        s.height = 5520;
        s.table = QStringLiteral("khb");
        s.boxes = partyBoxes(1320, 720, 5520, QStringLiteral("sheng"), QStringLiteral("shi"));
        // Naming this box is what switches the initials on: the constructor then creates it and
        // selects gsmczmjc, and save() fills and writes that column.
        s.initialsBox = QStringLiteral("Text6");
        s.gridRect = QRect(120, 3120, 7455, 2175);
        s.buttonTop = 2520;
        // One left edge per button in the order of Button; the constructor reads all five without
        // checking the length.
        s.buttonLefts = {1920, 2880, 3960, 5040, 6120};
        s.rules = rowRules(120, 7785, {600, 1200, 1800, 2400});
        return s;
    }();
    return desc;
}

const ManageWindowDef& RecordManageWindow::ownAccountDef()
{
    // No initials box is named here, so initials_ stays null and save() writes just the five box
    // columns.
    static const ManageWindowDef desc = [] {
        ManageWindowDef s = partyDef();
        s.name = QStringLiteral("bssz1");
        s.caption = QStringLiteral("本司管理");
        s.heading = QStringLiteral("本 司 管 理");
        s.headingRect = QRect(0, 240, 9675, 360);
        s.width = 9675;
        s.height = 6600;
        s.table = QStringLiteral("bssz");
        s.boxes = partyBoxes(1440, 840, 5640, QStringLiteral("hp"), QStringLiteral("hc"));
        s.gridRect = QRect(120, 3240, 7455, 2055);
        s.buttonTop = 2640;
        s.buttonLefts = {2040, 3000, 4080, 5160, 6240};
        s.rules = rowRules(120, 7785, {720, 1320, 1920, 2520});
        return s;
    }();
    return desc;
}

const ManageWindowDef& RecordManageWindow::purposeDef()
{
    // Does not start from partyDef, so the numbers, flags and icons without a default are all set
    // here. Here 退出 closes the window instead of hiding it, and the box is locked as read-only
    // instead of disabled.
    static const ManageWindowDef desc = [] {
        ManageWindowDef s;
        s.name = QStringLiteral("ytsz2");
        s.caption = QStringLiteral("用途管理");
        s.heading = QStringLiteral("用途管理");
        s.headingName = QStringLiteral("Label5");
        s.headingPoints = 14.25;
        s.headingRect = QRect(0, 240, 7905, 480);
        s.width = 7905;
        s.height = 5520;
        s.table = QStringLiteral("ytb");
        s.boxes = {{QStringLiteral("Text1"), QStringLiteral("yt"), QStringLiteral("用途"), 1320, 1080, 5655,
                    QStringLiteral("请输入用途")}};
        s.gridColumns = {{QStringLiteral("yt"), QStringLiteral("用途")}};
        s.gridRect = QRect(120, 2640, 7575, 2655);
        s.buttonTop = 2040;
        s.buttonWidth = 945;
        s.buttonLefts = {1320, 2400, 3480, 4560, 5640};
        s.checkTitle = QStringLiteral("用途修改");
        s.checkIcon = MsgIcon::None;
        s.deleteQuestion = QStringLiteral("是否确定删除?");
        s.deleteTitle = QStringLiteral("删除当前");
        s.deleteIcon = MsgIcon::None;
        s.exitHides = false;
        s.lockByDisabling = false;
        s.focusModifyOnShow = false;
        s.focusBoxOnModify = false;
        s.enterChain = false;
        s.hint = QStringLiteral("点击下表选择");
        s.hintName = QStringLiteral("Label15");
        s.hintRect = QRect(240, 1560, 1800, 360);
        return s;
    }();
    return desc;
}

// The description is copied into desc_, which the handlers use later; the parameter is needed only
// during construction.
RecordManageWindow::RecordManageWindow(const ManageWindowDef& desc)
    : ReferenceWindow(desc.name, desc.caption, desc.width, desc.height), desc_(desc)
{
    const QRect& h = desc.headingRect;
    addLabel(desc.heading, twipsRect(h.x(), h.y(), h.width(), h.height()), songti(desc.headingPoints, true),
             desc.headingName, Qt::AlignCenter);
    if (!desc.rules.isEmpty())
        addRules(desc.rules);
    const QFont font = songti(10.5);
    const QFontMetrics fm(font);
    for (int i = 0; i < desc.boxes.size(); ++i) {
        const ManageBoxDef& b = desc.boxes[i];
        // The label is made as wide as its text plus 4 pixels and ends 4 pixels before the box. A
        // text 66 pixels wide gives a label of 70 that starts 74 pixels left of the box.
        const int labelWidth = fm.horizontalAdvance(b.label) + 4;
        auto* label = addLabel(b.label, QRect(px(b.left) - labelWidth - 4, px(b.top), labelWidth, px(BoxTwipsHeight)), font,
                               desc.boxes.size() == 1 ? QStringLiteral("Label1") : QString(), Qt::AlignVCenter | Qt::AlignRight);
        Q_UNUSED(label);
        QLineEdit* box = addBox(b.name, twipsRect(b.left, b.top, b.width, BoxTwipsHeight));
        if (desc.enterChain)
            onKeyPress(box, [this, i](int key) {
                // boxes_ and buttons_ are read when the key is pressed, not now, when the next box
                // and the buttons do not exist yet. With five boxes, Enter in box 0 goes to box 1
                // and in box 4 to 保存.
                if (!isEnter(key))
                    return false;
                (i + 1 < boxes_.size() ? static_cast<QWidget*>(boxes_[i + 1]) : buttons_[Save])->setFocus();
                return true;
            });
        boxes_ << box;
    }
    // Without an initials box the pointer stays null, which showData() and save() test before they
    // use it.
    if (!desc.initialsBox.isEmpty()) {
        initials_ = addBox(desc.initialsBox, QRect());
        initials_->hide();
    }
    if (!desc.hint.isEmpty()) {
        QLabel* hint = addLabel(desc.hint, twipsRect(desc.hintRect.x(), desc.hintRect.y(), desc.hintRect.width(),
                                                     desc.hintRect.height()),
                                font, desc.hintName);
        hint->setStyleSheet(QStringLiteral("color: blue"));
    }
    for (int i = 0; i < buttonNames.size(); ++i)
        buttons_ << addButton(buttonNames[i], buttonTexts[i],
                              twipsRect(desc.buttonLefts[i], desc.buttonTop, desc.buttonWidth, ButtonTwipsHeight));
    connect(buttons_[Modify], &QPushButton::clicked, this, &RecordManageWindow::modify);
    connect(buttons_[Save], &QPushButton::clicked, this, &RecordManageWindow::save);
    connect(buttons_[Cancel], &QPushButton::clicked, this, &RecordManageWindow::cancel);
    connect(buttons_[Delete], &QPushButton::clicked, this, &RecordManageWindow::remove);
    connect(buttons_[Exit], &QPushButton::clicked, this, [this] {
        // Hiding keeps this object with its list and remembered row, and sends no close event.
        if (desc_.exitHides)
            hide();
        else
            close();
    });
    // Tab order: 退出, 保存, 取消, 删除, 修改, then the boxes from the last to the first.
    QList<QWidget*> order = {buttons_[Exit], buttons_[Save], buttons_[Cancel], buttons_[Delete], buttons_[Modify]};
    for (int i = boxes_.size() - 1; i >= 0; --i)
        order << boxes_[i];
    // Qt builds the tab chain from pairs given in sequence, a to b and then b to c, so the pairs
    // must be set in this order.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The list: the shown columns first, then the ones only the boxes show.
    QStringList columns;
    for (const auto& c : desc.gridColumns)
        columns << c.first;
    // A column the grid already shows is not selected a second time. Customers get gsmc, zhh, khh
    // from the grid, then sheng and shi from the boxes, and gsmczmjc last.
    for (const ManageBoxDef& b : desc.boxes)
        if (!columns.contains(b.column))
            columns << b.column;
    if (!desc.initialsBox.isEmpty())
        columns << QStringLiteral("gsmczmjc");
    list_ = connection()->makeList(desc.table, this);
    list_->setQuery(QStringLiteral("SELECT rowid AS rid, %1 FROM %2").arg(columns.join(u", "), desc.table));
    const QRect& g = desc.gridRect;
    grid_ = addGrid(QStringLiteral("DataGrid1"), twipsRect(g.x(), g.y(), g.width(), g.height()), list_, desc.gridColumns);
    // Relies on the shown columns coming first: for customers 0 to 2 stay visible and 3 to 5 are
    // hidden.
    for (int c = desc.gridColumns.size(); c < columns.size(); ++c)
        grid_->setColumnHidden(c, true);
    if (desc.gridColumns.size() > 1) {
        grid_->setColumnWidth(0, px(2900));
        grid_->setColumnWidth(1, px(2500));
    }
    // Has to exist before the first showData(), which calls it to mark the current row.
    binding_ = new GridBinding(grid_, list_, [this](int row) { pickRow(row); });
    connect(connection(), &WindowConnection::reopened, this, &RecordManageWindow::showData);

    // Gives 取消 a row to return to even if 修改 was never pressed; until here remembered_ is -1.
    remember(list_->currentRow());
    showData();
    setEditMode(false);
}

void RecordManageWindow::activate()
{
    // The boxes are refilled after the requery, as they would otherwise keep the text from before
    // it.
    list_->requery();
    showData();
    if (desc_.focusModifyOnShow)
        buttons_[Modify]->setFocus();
}

void RecordManageWindow::showData()
{
    // Box i belongs to desc_.boxes[i]. Text typed but not saved is overwritten here, which is how
    // cancel() discards an edit.
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(list_->text(desc_.boxes[i].column));
    if (initials_)
        initials_->setText(list_->text(QStringLiteral("gsmczmjc")));
    binding_->showCurrent();
}

void RecordManageWindow::setEditMode(bool on)
{
    editMode_ = on;
    for (QLineEdit* b : boxes_) {
        if (desc_.lockByDisabling) {
            b->setEnabled(on);
        } else {
            // A read-only box could still take the focus, so its focus policy is switched off as
            // well; save() tests that policy before it moves the focus.
            b->setReadOnly(!on);
            b->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        }
    }
    for (Button b : {Modify, Delete, Exit})
        buttons_[b]->setEnabled(!on);
    // Both stay enabled in either mode, so save() and cancel() can also run outside edit mode.
    buttons_[Save]->setEnabled(true);
    buttons_[Cancel]->setEnabled(true);
}

void RecordManageWindow::remember(int row)
{
    remembered_ = rowIdAt(list_, row);
    // With no current row the position may be -1; the hint then becomes 0.
    rememberedHint_ = qMax(0, row);
}

// The rowid says which row is meant; the position is only a hint and is replaced by what
// moveToRowId returns.
void RecordManageWindow::goRemembered() { rememberedHint_ = moveToRowId(list_, remembered_, rememberedHint_); }

bool RecordManageWindow::fewerThanTwoRows()
{
    // Two loaded rows settle the answer, so count() is asked only below that, when rowCount() may
    // not yet cover the rows still to be fetched.
    if (list_->rowCount() >= 2)
        return false;
    return list_->count() < 2;
}

void RecordManageWindow::pickRow(int row)
{
    // The remembered row is left alone: after modify() on row 3 and pickRow(7), cancel() goes back
    // to row 3.
    list_->setCurrentRow(row);
    showData();
}

void RecordManageWindow::modify()
{
    if (!list_->hasCurrent())
        return;
    setEditMode(true);
    remember(list_->currentRow());
    // Comes after setEditMode(true), because a box that is still disabled cannot take the focus.
    if (desc_.focusBoxOnModify)
        boxes_.first()->setFocus();
}

void RecordManageWindow::cancel()
{
    setEditMode(false);
    // Nothing has been written, so moving back and refilling the boxes is enough to undo the edit.
    goRemembered();
    showData();
}

void RecordManageWindow::save()
{
    if (!list_->hasCurrent())
        return;
    // Worked out from the trimmed name, the same text that is stored below, so the two match.
    if (initials_)
        initials_->setText(companyInitials(boxes_.first()->text().trimmed()));
    for (int i = 0; i < boxes_.size(); ++i) {
        // The first empty box ends the save with its own message, before edit mode or the table is
        // touched.
        if (boxes_[i]->text().isEmpty()) {
            showMessage(this, desc_.boxes[i].emptyMessage, desc_.checkTitle, desc_.checkIcon);
            if (boxes_[i]->isEnabled() && boxes_[i]->focusPolicy() != Qt::NoFocus)
                boxes_[i]->setFocus();
            return;
        }
    }
    // Edit mode ends before the result is known. After a stale or failed write the window is
    // locked too, and showData() replaces the typed text with what the list holds.
    setEditMode(false);
    QVariantMap values;
    for (int i = 0; i < boxes_.size(); ++i)
        values.insert(desc_.boxes[i].column, boxes_[i]->text().trimmed());
    if (initials_)
        values.insert(QStringLiteral("gsmczmjc"), initials_->text());
    QString error;
    switch (list_->updateCurrent(values, &error)) {
    case RowWrite::Written: break;
    case RowWrite::Stale: reportStaleRow(desc_.checkTitle); break;
    case RowWrite::Failed: reportDatabaseError(error, desc_.checkTitle); break;
    }
    goRemembered();
    showData();
}

void RecordManageWindow::remove()
{
    // The table must keep at least one row: with one row deletion is refused, with two it goes
    // ahead.
    if (fewerThanTwoRows()) {
        showMessage(this, QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), MsgIcon::None);
        return;
    }
    if (!list_->hasCurrent())
        return;
    const int row = list_->currentRow();
    // If the question is declined or the deletion fails, goRemembered() below returns to this same
    // row.
    remember(row);
    if (showMessage(this, desc_.deleteQuestion, desc_.deleteTitle, desc_.deleteIcon, MsgButtons::OkCancel,
                    MsgResult::Ok) == MsgResult::Ok) {
        // The end of the loaded rows is the end of the table only when nothing more can be
        // fetched. Of five rows, deleting row 4 leads to row 0; deleting row 2 leads to the old
        // row 3, which then stands at position 2, hence the hint row.
        const bool last = row + 1 >= list_->rowCount() && !list_->canFetchMore();
        // Read before the deletion, since afterwards the same position would mean another row.
        const qint64 next = rowIdAt(list_, last ? 0 : row + 1);
        QString error;
        switch (list_->deleteCurrent(&error)) {
        case RowWrite::Written:
            remembered_ = next;
            rememberedHint_ = last ? 0 : row;
            break;
        case RowWrite::Stale: reportStaleRow(desc_.deleteTitle); break;
        case RowWrite::Failed: reportDatabaseError(error, desc_.deleteTitle); break;
        }
    }
    goRemembered();
    showData();
}

} // namespace wexo
