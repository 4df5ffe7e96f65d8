/*
 * Shows a list from which one value is picked and handed to the opener through a receiver
 * function. The base class keeps the list, the box and the receiver, and each subclass lays out
 * its controls with build() and decides in confirm() how the value goes back. Picking a grid row
 * fills the box, and confirm() passes on the box's text. The caller's tag is kept as the heading
 * and alters how confirm() behaves.
 */
#include "reference/pick_list_windows.h"

#include "platform/window_registry.h"

#include <QCloseEvent>

namespace wexo {

bool PickListWindow::isCreditVoucherTag(const QString& tag)
{
    // The whole tag must match exactly; a tag with an extra space counts as another form.
    return tag == u"贷记凭证" || tag == u"贷记凭证二";
}

PickListWindow::PickListWindow(const QString& name, const QString& caption, int width, int height, bool fixedSize,
                               const QString& table, const QString& column)
    : ReferenceWindow(name, caption, width, height, fixedSize), column_(column)
{
    // Only the list exists after this constructor. The subclass constructor must call build()
    // before the box, heading, grid or binding is used.
    list_ = connection()->makeList(table, this);
    connect(connection(), &WindowConnection::reopened, this, &PickListWindow::showCurrentValue);
}

void PickListWindow::build(const PickLayout& l)
{
    heading_ = addLabel(QString(), l.heading, songti(15), l.headingName, l.headingAlign);
    heading_->setStyleSheet(QStringLiteral("color: blue"));
    // The label takes whichever of Label1 and Label2 the heading does not use.
    addLabel(l.label, l.labelRect, songti(10.5), l.headingName == u"Label1" ? QStringLiteral("Label2") : QStringLiteral("Label1"));
    box_ = addBox(QStringLiteral("Text1"), l.box);
    confirm_ = addButton(QStringLiteral("Command1"), QStringLiteral("确认选择"), l.button);
    list_->setQuery(l.sql);
    grid_ = addGrid(QStringLiteral("DataGrid1"), l.grid, list_, l.columns);
    binding_ = new GridBinding(grid_, list_, [this](int row) {
        list_->setCurrentRow(row);
        showCurrentValue();
    });
    connect(confirm_, &QPushButton::clicked, this, &PickListWindow::confirm);
    // Comes last because it needs both the box and the binding.
    showCurrentValue();
}

PickListWindow::Receiver PickListWindow::takeReceiver()
{
    Receiver r = std::move(receiver_);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly; a second
    // confirmation then finds no receiver.
    receiver_ = nullptr;
    return r;
}

// The heading is the tag's only storage, so changing its text also changes what confirm() decides.
void PickListWindow::setCallerTag(const QString& tag) { heading_->setText(tag); }
QString PickListWindow::callerTag() const { return heading_->text(); }

void PickListWindow::requery()
{
    list_->requery();
    showCurrentValue();
}

void PickListWindow::showCurrentValue()
{
    box_->setText(list_->text(column_));
    binding_->showCurrent();
}

void PickListWindow::deliver(const QString& value)
{
    if (receiver_)
        receiver_(value);
}

void PickListWindow::closeEvent(QCloseEvent* e)
{
    receiver_ = nullptr;   // closed without "确认选择": nothing goes back
    QWidget::closeEvent(e);
}

CustomerPickList::CustomerPickList()
    : PickListWindow(QStringLiteral("xzgsmc"), QStringLiteral("选择公司名称"), 9015, 6240, true, QStringLiteral("khb"),
                     QStringLiteral("gsmc"))
{
    // The values follow the field order of PickLayout, so reordering that struct means reordering
    // them here.
    build({QStringLiteral("Label2"), twipsRect(240, 240, 3600, 600), Qt::AlignVCenter | Qt::AlignLeft,
           QStringLiteral("收款人名称"), twipsRect(3960, 240, 1140, BoxTwipsHeight), twipsRect(5160, 240, 3600, BoxTwipsHeight),
           twipsRect(5160, 720, 1455, ButtonTwipsHeight), twipsRect(240, 1320, 8535, 4680),
           QStringLiteral("SELECT rowid AS rid, gsmc, zhh, khh FROM khb"),
           {{QStringLiteral("gsmc"), QStringLiteral("公司名称")},
            {QStringLiteral("zhh"), QStringLiteral("帐号")},
            {QStringLiteral("khh"), QStringLiteral("开户行")}}});
    grid_->setColumnWidth(0, px(3600));
    grid_->setColumnWidth(1, px(2400));
}

void CustomerPickList::activate()
{
    // Each activation puts the current row's name back into the box, replacing typed text.
    requery();
    box_->setFocus();
}

void CustomerPickList::confirm()
{
    // For credit vouchers the current row's name replaces what was typed; for other tags the typed
    // text goes back.
    if (isCreditVoucherTag(callerTag()))
        box_->setText(list_->text(column_));
    // Taken before close(), whose closeEvent clears receiver_.
    const Receiver receiver = takeReceiver();
    if (receiver)
        receiver(box_->text());
    close();
}

PurposePickList::PurposePickList()
    : PickListWindow(QStringLiteral("xzyt"), QStringLiteral("选择用途"), 6600, 5400, false, QStringLiteral("ytb"),
                     QStringLiteral("yt"))
{
    build({QStringLiteral("Label1"), twipsRect(240, 120, 6120, 600), Qt::AlignCenter, QStringLiteral("用途"),
           twipsRect(240, 840, 600, BoxTwipsHeight), twipsRect(840, 840, 3720, BoxTwipsHeight),
           twipsRect(4680, 810, 1455, ButtonTwipsHeight), twipsRect(240, 1440, 6120, 3720),
           QStringLiteral("SELECT rowid AS rid, yt FROM ytb"), {{QStringLiteral("yt"), QStringLiteral("用途")}}});
}

void PurposePickList::confirm()
{
    const QString value = box_->text();
    const Receiver receiver = takeReceiver();
    if (receiver) {
        // The empty text comes first, so a target already holding the same purpose still sees a
        // change.
        receiver(QString());
        receiver(value);
    }
    // hide() does not run closeEvent, but the receiver has already been taken, so none is left for
    // the next opening.
    if (isCreditVoucherTag(callerTag()))
        hide();
    else
        close();
}

} // namespace wexo
