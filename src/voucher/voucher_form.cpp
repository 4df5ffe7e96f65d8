#include "voucher/voucher_form.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "reference/pick_lists.h"
#include "store/database.h"
#include "store/print_adjustment_record.h"
#include "store/row_list.h"
#include "store/window_connection.h"
#include "platform/numbers.h"
#include "voucher/definition_check.h"
#include "voucher/history_record.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QScreen>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>

namespace wexo {
namespace {

const QString PrintTitle = QStringLiteral("打印");
const QString InfoTitle = QStringLiteral("信息提示");

const QString CustomerColumns = QStringLiteral("SELECT rowid, gsmc, zhh, khh, sheng, shi FROM khb");
const QString OwnAccountColumns = QStringLiteral("SELECT rowid, gsmc, zhh, khh, hp, hc FROM bssz");
const QString StoredOrder = QStringLiteral(" ORDER BY rowid");
constexpr int ShownGridColumns = 3;   // gsmc, zhh, khh

// A tab page that draws the voucher picture's lines under its controls.
class PicturePage final : public QWidget {
public:
    PicturePage(std::vector<LineDef> lines, QWidget* parent) : QWidget(parent), lines_(std::move(lines)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (lines_.empty())
            return;
        QPainter p(this);
        p.setPen(QPen(Qt::darkGray, 1));
        for (const LineDef& l : lines_)
            p.drawLine(px(l.x1), px(l.y1), px(l.x2), px(l.y2));
    }

private:
    std::vector<LineDef> lines_;
};

// Removes leading and trailing ASCII spaces only (other white space stays).
QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QSize defaultSize(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return {1095, 375};
    case ControlKind::DatePicker: return {1335, 315};
    case ControlKind::Grid: return {5295, 1455};
    default: return {1215, 300};
    }
}

QString formatSideOutput(const QString& amountText, AmountSideOutput::Format format)
{
    switch (format) {
    case AmountSideOutput::Format::AsTyped: return amountText;
    case AmountSideOutput::Format::Currency:
        return QLocale(QLocale::Chinese, QLocale::China).toCurrencyString(numericValue(amountText));
    case AmountSideOutput::Format::FixedTwoDecimals: return QString::number(numericValue(amountText), 'f', 2);
    }
    return amountText;
}

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

VoucherForm::VoucherForm(FormDefinition definition, QWidget* parent) : QWidget(parent), def_(std::move(definition))
{
    setObjectName(def_.name);
    setWindowTitle(def_.caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (def_.minMaxButtons)
        flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    // A definition that names what does not exist is a programming error; the test over every
    // registered form catches it before it ships.
    for (const QString& problem : CheckDefinition(def_))
        qCritical("voucher form definition: %s", qUtf8Printable(problem));
    buildWindow();
    loadLayout();
    buildLists();
    applyStoredOptions();
    updateOrientationLabel();
    connectHandlers();
    for (const CheckSetDef& set : def_.checkSets)
        for (const CheckMemberDef& m : set.members)
            setText(m.markBox, m.initialText);
    runEvent(FormEvent::Load);
}

VoucherForm::~VoucherForm() = default;

// ---- window -------------------------------------------------------------------------------

void VoucherForm::buildWindow()
{
    QFont base(QStringLiteral("宋体"));
    base.setPointSizeF(9);
    setFont(base);

    QWidget* entry = nullptr;
    QWidget* settings = nullptr;
    const QRect area = twipsRect(0, 0, def_.tabWidth, def_.tabHeight);
    if (def_.withoutTabs) {
        // One page: the entry controls stand in the window itself.
        entry = new PicturePage(def_.lines, this);
        entry->setGeometry(area);
        settings = entry;
    } else {
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("SSTab1"));
        tabs_->setGeometry(area);
        entry = new PicturePage(def_.lines, tabs_);
        settings = new QWidget(tabs_);
        QFont settingsFont = base;
        settingsFont.setPointSizeF(def_.settingsFontSize);
        settings->setFont(settingsFont);
        tabs_->addTab(entry, def_.entryTabCaption);
        tabs_->addTab(settings, def_.settingsTabCaption);
    }
    if (def_.minMaxButtons) {
        // A window with a maximise button must be able to grow; the tabs keep their place.
        resize(area.size());
        setMinimumSize(area.size());
    } else {
        setFixedSize(area.size());
    }

    for (const ControlDef& c : def_.controls)
        widgets_.insert(c.name, buildControl(c, c.tab == FormTab::Entry ? static_cast<QWidget*>(entry) : settings));
    buildSettingsRows(settings);
    auto pageOf = [&](FormTab t) { return t == FormTab::Entry ? static_cast<QWidget*>(entry) : settings; };
    for (const PrintOptionDef& o : def_.options)
        buildOptionButtons(o.buttons, pageOf(o.buttons.tab), [this, key = o.key](bool yes) {
            for (const PrintOptionDef& opt : def_.options)
                if (opt.key == key)
                    chooseOption(opt, yes);
        });
    if (def_.orientation)
        buildOptionButtons(def_.orientation->buttons, pageOf(def_.orientation->buttons.tab), [this](bool yes) {
            layout_.setOrientation(def_.orientation->key, yes ? 1 : 2);
            updateOrientationLabel();
        });
}

QWidget* VoucherForm::buildControl(const ControlDef& c, QWidget* page)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* l = new QLabel(c.caption, page);
        l->setWordWrap(c.width > 0);   // a label given a width wraps within it
        w = l;
        break;
    }
    case ControlKind::Box:
    case ControlKind::ReadOnlyBox:
    case ControlKind::HiddenBox: {
        auto* e = new QLineEdit(c.caption, page);
        e->setReadOnly(c.kind == ControlKind::ReadOnlyBox);
        w = e;
        break;
    }
    case ControlKind::Button: {
        auto* b = new QPushButton(c.caption, page);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        w = b;
        break;
    }
    case ControlKind::DatePicker: {
        auto* d = new QDateEdit(page);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(clock().today());
        w = d;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(c.caption, page);
        w = b;
        break;
    }
    case ControlKind::Grid: {
        auto* g = new QTableView(page);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->setDefaultSectionSize(px(285));
        g->verticalHeader()->setMinimumWidth(px(300));
        w = g;
        break;
    }
    }
    w->setObjectName(c.name);
    if (c.fontSize > 0 || c.bold || c.blue) {
        QFont f = w->font();
        if (c.fontSize > 0)
            f.setPointSizeF(c.fontSize);
        f.setBold(c.bold);
        w->setFont(f);
        if (c.blue)
            w->setStyleSheet(QStringLiteral("color: blue;"));
    }
    const QSize size = defaultSize(c.kind);
    if (c.kind == ControlKind::Label && c.width == 0) {
        w->move(px(c.left), px(c.top));
        w->adjustSize();
    } else {
        w->setGeometry(twipsRect(c.left, c.top, c.width ? c.width : size.width(), c.height ? c.height : size.height()));
    }
    if (c.kind == ControlKind::HiddenBox || c.hidden)
        w->hide();
    return w;
}

void VoucherForm::buildSettingsRows(QWidget* page)
{
    const QSize size(660, 300);
    auto addBox = [&](const QString& key, int left, int top) {
        const LayoutKey* k = def_.layoutFile.find(key);
        if (!k)
            return;
        auto* e = new QLineEdit(page);
        e->setObjectName(k->millimetreBox);
        e->setGeometry(twipsRect(left, top, size.width(), size.height()));
        widgets_.insert(k->millimetreBox, e);
    };
    for (const SettingsRowDef& r : def_.settingsRows) {
        auto* l = new QLabel(r.caption, page);
        l->setStyleSheet(QStringLiteral("color: blue;"));
        l->move(px(r.captionLeft), px(r.top + 30));
        l->adjustSize();
        if (!r.xKey.isEmpty())
            addBox(r.xKey, r.xLeft, r.top);
        if (!r.yKey.isEmpty())
            addBox(r.yKey, r.yLeft, r.top);
    }
}

void VoucherForm::buildOptionButtons(const OptionButtonsDef& b, QWidget* page, const std::function<void(bool)>& onChoice)
{
    auto* group = new QButtonGroup(page);
    auto make = [&](const QString& name, const QString& caption, int left, bool yes) {
        QAbstractButton* r = nullptr;
        if (b.pushButtons) {
            auto* p = new QPushButton(caption, page);
            p->setAutoDefault(false);
            p->installEventFilter(this);
            r = p;
        } else {
            r = new QRadioButton(caption, page);
            group->addButton(r);
        }
        r->setObjectName(name);
        r->move(px(left), px(b.top));
        r->adjustSize();
        widgets_.insert(name, r);
        connect(r, &QAbstractButton::clicked, this, [onChoice, yes] { onChoice(yes); });
    };
    make(b.yesName, b.yesCaption, b.yesLeft, true);
    make(b.noName, b.noCaption, b.noLeft, false);
}

void VoucherForm::buildLists()
{
    connection_ = new WindowConnection(def_.name, this);
    if (!connection_->isOpen())
        warn(this, QStringLiteral("无法打开数据库 %1：%2").arg(databaseFileName(), connection_->error()), def_.caption);
    customers_ = connection_->makeList(QStringLiteral("khb"), this);
    ownAccounts_ = connection_->makeList(QStringLiteral("bssz"), this);
    customers_->setHeaders({QStringLiteral("客户名称"), QStringLiteral("账号"), QStringLiteral("开户行")});
    ownAccounts_->setHeaders({QStringLiteral("本司名称"), QStringLiteral("账号"), QStringLiteral("开户行")});
    customers_->setQuery(CustomerColumns + StoredOrder);
    ownAccounts_->setQuery(OwnAccountColumns + StoredOrder);

    auto bind = [this](const QString& gridName, RowList* list) {
        auto* grid = qobject_cast<QTableView*>(widget(gridName));
        if (!grid)
            return;
        grid->setModel(list);
        grid->setColumnWidth(0, grid->width() * 2 / 5);
        for (int c = ShownGridColumns; c < list->columnCount(); ++c)
            grid->setColumnHidden(c, true);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid, list](const QModelIndex& current) {
                    if (!syncingGrids_ && current.isValid())
                        rowPicked(grid, list, current.row());
                });
        connect(list, &QAbstractItemModel::modelReset, this, [this, grid, list] { showCurrent(grid, list); });
        if (list == ownAccounts_)
            connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
                if (index.isValid())
                    ownSecondPick(index.row());
            });
        showCurrent(grid, list);
    };
    bind(def_.lists.customerGrid, customers_);
    bind(def_.lists.ownGrid, ownAccounts_);
}

void VoucherForm::connectHandlers()
{
    if (QLineEdit* amount = box(def_.amount.amountBox))
        connect(amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    QStringList sources;
    for (const CopyDef& c : def_.copies)
        if (!sources.contains(c.source))
            sources << c.source;
    for (const QString& s : sources) {
        if (QLineEdit* e = box(s))
            connect(e, &QLineEdit::textChanged, this, [this, s] { copyFrom(s); });
        copyFrom(s);   // boxes that start with a text ("支票", "1") show it in their copies
    }
    if (QLineEdit* prefix = box(def_.search.prefixBox))
        connect(prefix, &QLineEdit::textChanged, this, [this] { prefixFilter(); });
    for (const auto& [from, to] : def_.enterChain)
        if (QWidget* w = widget(from))
            w->installEventFilter(this);

    auto onClick = [this](const QString& name, auto slot) {
        if (QPushButton* b = button(name))
            connect(b, &QPushButton::clicked, this, slot);
    };
    onClick(def_.search.nameButton, [this] { nameSearch(); });
    onClick(def_.search.initialsButton, [this] { initialsSearch(); });
    onClick(def_.search.resetButton, [this] { resetList(); });
    onClick(def_.date.confirmButton, [this] { confirmDate(); });
    onClick(def_.pickLists.customerButton, [this] {
        const QString target = def_.pickLists.customerTarget.isEmpty() ? def_.search.prefixBox : def_.pickLists.customerTarget;
        openPickList(openCustomerPickList, def_.pickLists.customerTag, target);
    });
    onClick(def_.pickLists.purposeButton, [this] {
        openPickList(openPurposePickList, def_.pickLists.purposeTag, def_.pickLists.purposeBox);
    });
    onClick(def_.pickLists.printerButton, [this] { openPrinterChoice(); });
    onClick(def_.editMode.editButton, [this] { enterEditMode(); });
    onClick(def_.editMode.saveButton, [this] { saveSettings(); });
    onClick(def_.editMode.cancelButton, [this] { cancelEditMode(); });
    for (const QString& exitName : def_.exit.buttons)
        onClick(exitName, [this] { exitForm(); });
    if (!def_.editMode.settingsExitButton.isEmpty() && !def_.exit.buttons.contains(def_.editMode.settingsExitButton))
        onClick(def_.editMode.settingsExitButton, [this] { exitForm(); });
    for (const PrintOptionDef& o : def_.options)
        onClick(o.writeNowButton, [this, key = o.key] {
            QString error;
            if (!SaveLayoutKeys(def_.layoutFile, layout_, {key}, &error))
                warn(this, QStringLiteral("设置没有保存到 %1：%2").arg(def_.layoutFile.fileName, error), def_.caption);
        });
    for (std::size_t i = 0; i < def_.printButtons.size(); ++i)
        onClick(def_.printButtons[i].button, [this, i] { print(def_.printButtons[i]); });
    for (std::size_t s = 0; s < def_.checkSets.size(); ++s)
        for (std::size_t m = 0; m < def_.checkSets[s].members.size(); ++m)
            if (auto* b = qobject_cast<QCheckBox*>(widget(def_.checkSets[s].members[m].checkBox)))
                connect(b, &QCheckBox::toggled, this, [this, s, m] { checkRule(s, m); });
    for (const ExtraDatePickerDef& e : def_.extraDatePickers)
        if (auto* picker = qobject_cast<QDateEdit*>(widget(e.picker))) {
            // The date goes into its boxes when the drop-down calendar closes, not while the
            // user scrolls through it.
            picker->calendarWidget()->window()->installEventFilter(this);
            calendarOwners_.insert(picker->calendarWidget()->window(), e.picker);
        }

    connect(connection_, &WindowConnection::reopened, this, [this] {
        showCurrent(qobject_cast<QTableView*>(widget(def_.lists.customerGrid)), customers_);
        showCurrent(qobject_cast<QTableView*>(widget(def_.lists.ownGrid)), ownAccounts_);
    });
}

// ---- control access -------------------------------------------------------------------------

QLineEdit* VoucherForm::box(const QString& name) const { return qobject_cast<QLineEdit*>(widgets_.value(name)); }

QPushButton* VoucherForm::button(const QString& name) const
{
    return name.isEmpty() ? nullptr : qobject_cast<QPushButton*>(widgets_.value(name));
}

QString VoucherForm::text(const QString& name) const
{
    const QLineEdit* e = box(name);
    return e ? e->text() : QString();
}

void VoucherForm::setText(const QString& name, const QString& value)
{
    if (QLineEdit* e = box(name))
        e->setText(value);
}

void VoucherForm::deliver(const QString& name, const QString& value)
{
    QLineEdit* e = box(name);
    if (!e)
        return;
    if (e->text() == value)
        emit e->textChanged(value);   // the same text changes nothing, so run the handlers here
    else
        e->setText(value);
}

void VoucherForm::focus(const QString& name)
{
    if (QWidget* w = widget(name))
        w->setFocus(Qt::OtherFocusReason);
}

// ---- layout file and settings ------------------------------------------------------------------

void VoucherForm::loadLayout()
{
    QString error;
    layout_ = LoadOffsets(def_.layoutFile, &error);
    if (!error.isEmpty())
        warn(this, error, def_.caption);
    showLayoutInBoxes();
    lockSettings();
}

QStringList VoucherForm::millimetreBoxes() const
{
    QStringList names;
    for (const LayoutKey& k : def_.layoutFile.keys)
        if (k.kind == LayoutKeyKind::Offset && !k.millimetreBox.isEmpty())
            names << k.millimetreBox;
    return names;
}

void VoucherForm::showLayoutInBoxes()
{
    for (const LayoutKey& k : def_.layoutFile.keys)
        if (k.kind == LayoutKeyKind::Offset)
            setText(k.millimetreBox, millimetreText(layout_.stored(k.key), def_.layoutFile.storesMillimetres));
}

void VoucherForm::updateOrientationLabel()
{
    if (!def_.orientation)
        return;
    if (auto* l = qobject_cast<QLabel*>(widget(def_.orientation->label))) {
        l->setText(numericValue(layout_.stored(def_.orientation->key)) == 1.0 ? QStringLiteral("打印方向为横向")
                                                                             : QStringLiteral("打印方向为纵向"));
        l->adjustSize();
    }
}

void VoucherForm::lockSettings()
{
    for (const QString& name : millimetreBoxes())
        if (QWidget* w = widget(name))
            w->setEnabled(false);
}

void VoucherForm::enterEditMode()
{
    for (const QString& name : millimetreBoxes())
        if (QWidget* w = widget(name))
            w->setEnabled(true);
    if (def_.editMode.editDisablesSettingsExit)
        if (QPushButton* b = button(def_.editMode.settingsExitButton))
            b->setEnabled(false);
}

void VoucherForm::cancelEditMode()
{
    lockSettings();
    if (QPushButton* b = button(def_.editMode.settingsExitButton))
        b->setEnabled(true);
}

void VoucherForm::saveSettings()
{
    QHash<QString, QString> boxes;
    for (const LayoutKey& k : def_.layoutFile.keys)
        if (k.kind == LayoutKeyKind::Offset && !k.millimetreBox.isEmpty())
            boxes.insert(k.key, text(k.millimetreBox));
    QString error;
    if (!SaveOffsets(def_.layoutFile, layout_, boxes, &error))
        warn(this, QStringLiteral("设置没有保存到 %1：%2").arg(def_.layoutFile.fileName, error), def_.caption);
    updateOrientationLabel();
    cancelEditMode();
}

void VoucherForm::applyStoredOptions()
{
    for (const PrintOptionDef& o : def_.options)
        if (o.applyAtPartyFill)
            applyStoredOption(o);
}

void VoucherForm::applyStoredOption(const PrintOptionDef& option)
{
    const bool on = layout_.optionOn(option.key);
    for (const auto& [target, source] : option.fills)
        setText(target, on ? text(source) : QString());
}

void VoucherForm::chooseOption(const PrintOptionDef& option, bool yes)
{
    if (def_.layoutFile.pendingOptions)
        layout_.setPendingOn(option.key, yes);
    else
        layout_.setStored(option.key, yes ? QStringLiteral("1") : QStringLiteral("0"));
    if (yes) {
        for (const auto& [target, source] : option.fills)
            setText(target, text(source));
    } else {
        for (const auto& [target, value] : option.noClears)
            setText(target, value);
    }
    runEvent(yes ? FormEvent::OptionOn : FormEvent::OptionOff, option.key);
}

// ---- amount, date, copies --------------------------------------------------------------------

void VoucherForm::amountChanged()
{
    const AmountDef& a = def_.amount;
    const QString amountText = text(a.amountBox);
    const AmountView view = convertAmount(amountText, a.places, a.sign);
    for (const QStringList& row : a.digitRows)
        for (int i = 0; i < row.size(); ++i)
            setText(row[i], view.boxes.value(i));
    if (!a.capitalsBox.isEmpty())
        setText(a.capitalsBox, view.capitals);
    for (const AmountSideOutput& s : a.sideOutputs) {
        const bool off = !s.onlyWithOption.isEmpty() && !layout_.optionOn(s.onlyWithOption);
        setText(s.box, off ? QString() : formatSideOutput(amountText, s.format));
    }
}

void VoucherForm::confirmDate()
{
    const DateDef& d = def_.date;
    if (d.typedBoxes.size() == 3) {
        confirmedDate_ = {text(d.typedBoxes[0]), text(d.typedBoxes[1]), text(d.typedBoxes[2])};
    } else if (auto* picker = qobject_cast<QDateEdit*>(widget(d.picker))) {
        confirmedDate_ = numericDate(picker->date());
    } else {
        return;
    }
    const QStringList parts = {confirmedDate_.year, confirmedDate_.month, confirmedDate_.day};
    for (int i = 0; i < d.numericBoxes.size() && i < 3; ++i)
        setText(d.numericBoxes[i], parts[i]);
    if (d.capitalBoxes.size() == 3) {
        const CapitalDate c = DateToCapitals(confirmedDate_.year, confirmedDate_.month, confirmedDate_.day, d.monthTable);
        setText(d.capitalBoxes[0], c.year);
        if (c.month)
            setText(d.capitalBoxes[1], *c.month);
        else
            showMessage(this, MonthMessage, DateMessageTitle, MsgIcon::None);
        if (c.day)
            setText(d.capitalBoxes[2], *c.day);
        else
            showMessage(this, DayMessage, DateMessageTitle, MsgIcon::None);
    }
    if (def_.afterDateConfirm)
        def_.afterDateConfirm(*this);
    focus(d.focusAfter);
}

void VoucherForm::copyFrom(const QString& source)
{
    const QString value = text(source);
    for (const CopyDef& c : def_.copies) {
        if (c.source != source)
            continue;
        const bool off = !c.onlyWithOption.isEmpty() && !layout_.optionOn(c.onlyWithOption);
        setText(c.target, off ? QString() : value);
    }
}

// ---- lists, search, party fill ------------------------------------------------------------------

void VoucherForm::showCurrent(QTableView* grid, RowList* list)
{
    if (!grid)
        return;
    syncingGrids_ = true;
    if (list->hasCurrent())
        grid->selectRow(list->currentRow());
    else
        grid->clearSelection();
    syncingGrids_ = false;
}

void VoucherForm::rowPicked(QTableView*, RowList* list, int row)
{
    list->setCurrentRow(row);
    if (list == ownAccounts_)
        chosenOwnAccount_ = list->currentRowId();
    runEvent(list == ownAccounts_ ? FormEvent::OwnPick : FormEvent::CustomerPick);
}

void VoucherForm::ownSecondPick(int row)
{
    ownAccounts_->setCurrentRow(row);
    chosenOwnAccount_ = ownAccounts_->currentRowId();
    runEvent(FormEvent::OwnSecondPick);
}

void VoucherForm::queryCustomers(const QString& where, const QVariantList& values)
{
    QString sql = CustomerColumns;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    customers_->setQuery(sql + StoredOrder, values);
}

void VoucherForm::FillVoucherParties() { runSteps(def_.partyFillSteps); }

void VoucherForm::fillGroup(const QString* group)
{
    for (const PartyFillDef& p : def_.parties) {
        if (group && p.group != *group)
            continue;
        const RowList* list = p.side == PartySide::Own ? ownAccounts_ : customers_;
        setText(p.box, list->hasCurrent() ? list->text(p.column) : QString());
    }
}

void VoucherForm::runEvent(FormEvent event, const QString& option) { runSteps(def_.stepsFor(event, option)); }

void VoucherForm::runSteps(const QStringList& steps)
{
    for (const QString& step : steps)
        runStep(step);
}

void VoucherForm::runStep(const QString& step)
{
    const qsizetype colon = step.indexOf(u':');
    const QString verb = colon < 0 ? step : step.left(colon);
    const QString arg = colon < 0 ? QString() : step.mid(colon + 1);
    if (verb == u"fill") {
        fillGroup(colon < 0 ? nullptr : &arg);
    } else if (verb == u"options") {
        applyStoredOptions();
    } else if (verb == u"option") {
        for (const PrintOptionDef& o : def_.options)
            if (o.key == arg)
                applyStoredOption(o);
    } else if (verb == u"copy" || verb == u"clear") {
        for (const BoxCopySet& set : def_.boxCopySets)
            if (set.name == arg)
                for (const auto& [target, source] : set.pairs)
                    setText(target, verb == u"copy" ? text(source) : QString());
    } else if (verb == u"tick") {
        if (auto* b = qobject_cast<QCheckBox*>(widget(arg)))
            b->setChecked(true);   // a change runs its set's rule, as a click does
    } else {
        for (const auto& [name, run] : def_.ownSteps)
            if (name == step && run)
                run(*this);
    }
}

void VoucherForm::checkRule(std::size_t setIndex, std::size_t memberIndex)
{
    const CheckSetDef& set = def_.checkSets[setIndex];
    const CheckMemberDef& x = set.members[memberIndex];
    auto* xBox = qobject_cast<QCheckBox*>(widget(x.checkBox));
    if (!xBox)
        return;
    auto setChecked = [this](const CheckMemberDef& m, bool on) {
        if (auto* b = qobject_cast<QCheckBox*>(widget(m.checkBox)))
            b->setChecked(on);   // runs that member's rule only when its state changes
    };
    const QString blank = QStringLiteral(" ");
    if (set.pair) {
        const CheckMemberDef& other = set.members[1 - memberIndex];
        const bool on = xBox->isChecked();
        setChecked(other, !on);
        setText(x.markBox, on ? x.chosenText : blank);
        setText(other.markBox, on ? blank : other.chosenText);
        return;
    }
    if (!xBox->isChecked())
        return;   // nothing ticked now; the marks keep the last choice
    for (std::size_t i = 0; i < set.members.size(); ++i)
        if (i != memberIndex)
            setChecked(set.members[i], false);
    for (std::size_t i = 0; i < set.members.size(); ++i) {
        if (i == memberIndex)
            setText(set.members[i].markBox, x.chosenText);
        else
            setText(set.members[i].markBox, i == 0 ? QString() : blank);
    }
}

void VoucherForm::closeUp(const QString& pickerName)
{
    auto* picker = qobject_cast<QDateEdit*>(widget(pickerName));
    if (!picker)
        return;
    for (const ExtraDatePickerDef& e : def_.extraDatePickers) {
        if (e.picker != pickerName)
            continue;
        if (e.boxes.size() == 3) {
            const NumericDate d = numericDate(picker->date());
            setText(e.boxes[0], d.year);
            setText(e.boxes[1], d.month);
            setText(e.boxes[2], d.day);
        } else if (e.boxes.size() == 1) {
            setText(e.boxes[0], QLocale::system().toString(picker->date(), QLocale::ShortFormat));
        }
    }
}

void VoucherForm::SearchCustomers(bool initials)
{
    const SearchDef& s = def_.search;
    const QString typed = text(s.searchBox);
    if (typed.isEmpty()) {
        inform(this, initials ? s.initialsPrompt : QStringLiteral("请输入公司名称"), InfoTitle);
        focus(s.searchBox);
        return;
    }
    const QString needle = trimSpaces(typed);
    if (needle.isEmpty())
        queryCustomers({}, {});
    else
        queryCustomers((initials ? QStringLiteral("gsmczmjc") : QStringLiteral("gsmc")) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                       {likeContains(needle)});
    focus(s.searchBox);
    if (!customers_->isEmpty()) {
        runEvent(FormEvent::SearchHit);
        focus(initials && !s.focusAfterInitialsFound.isEmpty() ? s.focusAfterInitialsFound : s.focusAfterFound);
        return;
    }
    if (askYesNo(this, QStringLiteral("没有查询到客户，是否重新查询？"), QStringLiteral("客户查询"))) {
        setText(s.searchBox, QString());
        focus(s.searchBox);
        queryCustomers({}, {});
    } else {
        queryCustomers({}, {});
        runEvent(FormEvent::SearchNo);
        focus(s.focusAfterNo);
    }
}

void VoucherForm::resetList()
{
    setText(def_.search.searchBox, QString());
    focus(def_.search.searchBox);
    queryCustomers({}, {});
    runEvent(FormEvent::Reset);
}

void VoucherForm::prefixFilter()
{
    const QString chosen = text(def_.search.prefixBox);
    queryCustomers(QStringLiteral("gsmc LIKE ? ESCAPE '\\'"), {likePrefix(chosen)});
    // The list shows every name that begins with the choice; the customer of exactly that
    // name is the one the user chose.
    const int rows = customers_->count();
    for (int r = 0; r < rows; ++r)
        if (customers_->text(r, QStringLiteral("gsmc")) == chosen) {
            customers_->setCurrentRow(r);
            showCurrent(qobject_cast<QTableView*>(widget(def_.lists.customerGrid)), customers_);
            break;
        }
    runEvent(FormEvent::PrefixFilter);
}

// ---- life cycle ---------------------------------------------------------------------------------

void VoucherForm::activationReset()
{
    const ActivationDef& a = def_.activation;
    if (a.datePickersToToday) {
        for (QDateEdit* d : findChildren<QDateEdit*>())
            d->setDate(clock().today());
        if (def_.date.typedBoxes.size() == 3) {
            const NumericDate today = numericDate(clock().today());
            setText(def_.date.typedBoxes[0], today.year);
            setText(def_.date.typedBoxes[1], today.month);
            setText(def_.date.typedBoxes[2], today.day);
        }
    }
    refreshList(ownAccounts_, a.ownAccounts, OwnAccountColumns);
    refreshList(customers_, a.customers, CustomerColumns);
    if (a.lockSettings)
        lockSettings();
    runEvent(FormEvent::Activation);
    if (a.focusSearch)
        focus(def_.search.searchBox);
}

void VoucherForm::refreshList(RowList* list, ListRefresh refresh, const QString& allRows)
{
    if (refresh == ListRefresh::None)
        return;
    if (refresh == ListRefresh::CurrentQuery)
        list->requery();
    else
        list->setQuery(allRows + StoredOrder);
    // The own account the user chose stays chosen while it is still listed.
    if (list == ownAccounts_ && chosenOwnAccount_) {
        const int row = list->rowOfRowId(*chosenOwnAccount_);
        if (row >= 0) {
            list->setCurrentRow(row);
            showCurrent(qobject_cast<QTableView*>(widget(def_.lists.ownGrid)), list);
        }
    }
}

void VoucherForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!placed_) {   // the first time, in the middle of the screen the program is on
        placed_ = true;
        const QWidget* opener = QApplication::activeWindow();
        centreOnScreen(this, opener ? opener->screen() : nullptr);
    }
    // Shown by the program (first show, or again after hiding); not when the window system
    // restores it.
    if (!event->spontaneous())
        activationReset();
}

bool VoucherForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        const auto it = calendarOwners_.constFind(watched);
        if (it != calendarOwners_.cend())
            closeUp(it.value());
    }
    if (isEnter(event)) {
        const QString name = watched->objectName();
        for (const auto& [from, to] : def_.enterChain) {
            if (from == name) {
                focus(to);
                return true;
            }
        }
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
            b->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VoucherForm::openPickList(PickListOpener open, const QString& callerTag, const QString& target)
{
    QPointer<VoucherForm> self(this);
    open(this, callerTag, [self, target](const QString& value) {
        if (self)
            self->deliver(target, value);
    });
    if (self)
        activationReset();
}

void VoucherForm::openPrinterChoice()
{
    QPointer<VoucherForm> self(this);
    if (WindowRegistry::instance().open(QStringLiteral("xzdyj")) && self)
        activationReset();
}

void VoucherForm::exitForm()
{
    if (def_.exit.hides)
        hide();
    else
        close();
}

// ---- print ------------------------------------------------------------------------------------

bool VoucherForm::runChecks(const PrintButtonDef& button)
{
    for (const PrintCheckDef& c : button.checks) {
        QString message;
        switch (c.kind) {
        case PrintCheckDef::Kind::NotEmpty:
            if (text(c.box).isEmpty())
                message = c.message;
            // The capitals stay empty for an amount the form has no places for: say what is
            // wrong with the typed amount rather than asking for one.
            if (!message.isEmpty() && c.box == def_.amount.capitalsBox && !text(def_.amount.amountBox).isEmpty()) {
                const QString refusal = amountRefusal(text(def_.amount.amountBox), def_.amount.places);
                if (!refusal.isEmpty())
                    message = refusal;
            }
            break;
        case PrintCheckDef::Kind::PrintableAmount:
            message = amountRefusal(text(c.box), def_.amount.places);
            break;
        case PrintCheckDef::Kind::CalendarDate:
            if (!dateOfNumericDate(c.dateBoxes.size() == 3 ? dateIn(c.dateBoxes) : dateInBoxes()))
                message = c.message;
            break;
        }
        if (!message.isEmpty()) {
            inform(this, message, PrintTitle);
            focus(c.focus);
            return false;
        }
    }
    return true;
}

NumericDate VoucherForm::dateInBoxes() const { return dateIn(def_.date.numericBoxes); }

NumericDate VoucherForm::dateIn(const QStringList& boxes) const
{
    if (boxes.size() != 3)
        return {};
    return {text(boxes[0]), text(boxes[1]), text(boxes[2])};
}

QString VoucherForm::fieldCaption(const PrintFieldDef& field) const
{
    if (!field.caption.isEmpty())
        return field.caption;
    // The settings row that moves the field names it as the user knows it.
    for (const QStringList* keys : {&field.xKeys, &field.yKeys})
        for (const QString& k : *keys)
            for (const SettingsRowDef& r : def_.settingsRows)
                if (!k.isEmpty() && (r.xKey == k || r.yKey == k))
                    return r.caption;
    return field.kind == PrintFieldDef::Kind::Fixed ? field.text : field.box;
}

LayoutValues VoucherForm::printValues() const
{
    if (!def_.print.readsMillimetreBoxes)
        return layout_;
    // The offsets as the millimetre boxes stand, saved or not.
    LayoutValues values = layout_;
    for (const LayoutKey& k : def_.layoutFile.keys)
        if (k.kind == LayoutKeyKind::Offset && !k.millimetreBox.isEmpty())
            values.setStored(k.key, storedFromMillimetres(text(k.millimetreBox), def_.layoutFile.storesMillimetres));
    return values;
}

bool VoucherForm::print(const PrintButtonDef& button)
{
    if (!runChecks(button))
        return false;
    PrintDevice* device = Printers::instance().current();
    if (!device) {
        warn(this, QStringLiteral("没有可用的打印机，请先选择打印机。凭证没有打印，也没有记录。"), PrintTitle);
        return false;
    }
    QString error;
    PlaceOptions options;
    options.withoutDate = button.withoutDate;
    const LayoutValues values = printValues();
    PrintInputs inputs;
    inputs.values = &values;
    inputs.boxText = [this](const QString& name) { return text(name); };
    inputs.fieldCaption = [this](const PrintFieldDef& f) { return fieldCaption(f); };
    const bool usesAdjustment = std::any_of(def_.print.copies.begin(), def_.print.copies.end(), [](const PrintCopyDef& c) {
        return c.source == OffsetSource::PrintAdjustment;
    });
    if (usesAdjustment) {
        PrintAdjustmentRecord adjustment;
        if (!readPrintAdjustment(connection_->db(), &adjustment, &error)) {
            warn(this, QStringLiteral("读取打印调节数据失败：%1\n凭证没有打印，也没有记录。").arg(error), PrintTitle);
            return false;
        }
        inputs.adjustmentX = numericValue(adjustment.horizontal);
        inputs.adjustmentY = numericValue(adjustment.vertical);
    }
    const std::optional<PlacedPrint> placed = PlaceFields(def_.print, inputs, options, &error);
    if (!placed) {
        warn(this, error + QStringLiteral("\n凭证没有打印，也没有记录。"), PrintTitle);
        return false;
    }

    const HistoryDef& h = def_.history;
    HistoryRecord record;
    record.voucherDate = h.dateBoxes.size() == 3 ? dateIn(h.dateBoxes) : h.dateFromBoxes ? dateInBoxes() : confirmedDate_;
    record.undated = h.undated || button.withoutDate;
    record.voucherType = h.voucherType;
    const std::pair<QString*, const QString*> columns[] = {
        {&record.voucherNumber, &h.numberBox}, {&record.amount, &h.amountBox},        {&record.purpose, &h.purposeBox},
        {&record.payerName, &h.payerName},     {&record.payerAccount, &h.payerAccount}, {&record.payerBank, &h.payerBank},
        {&record.payeeName, &h.payeeName},     {&record.payeeAccount, &h.payeeAccount}, {&record.payeeBank, &h.payeeBank}};
    for (const auto& [field, box] : columns)
        *field = text(*box);
    for (const auto& [role, literal] : h.literals) {
        static const QStringList roles = {"number", "amount", "purpose", "payerName", "payerAccount",
                                          "payerBank", "payeeName", "payeeAccount", "payeeBank"};
        const qsizetype i = roles.indexOf(role);
        if (i >= 0)
            *columns[i].first = literal;
    }
    if (!WriteHistoryRecord(connection_->db(), record, &error)) {
        warn(this, QStringLiteral("%1\n凭证没有打印。").arg(error), PrintTitle);
        return false;
    }

    const QString document = QStringLiteral("%1 %2").arg(h.voucherType, record.voucherNumber);
    if (!PrintPlaced(*placed, device, document, &error)) {
        warn(this,
             QStringLiteral("%1（号码 %2）没有打印出来：%3\n打印记录已经保存，可在打印查询中看到。")
                 .arg(h.voucherType, record.voucherNumber, error),
             PrintTitle);
        return false;
    }
    if (auto* pdf = dynamic_cast<PdfPrintDevice*>(device))
        lastPrintedFile_ = pdf->lastFile();
    return true;
}

} // namespace wexo
