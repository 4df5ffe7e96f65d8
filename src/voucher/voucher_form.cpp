/*
 * Builds a voucher window from a definition and wires its controls, by name, to the work behind
 * them. The constructor makes the parts, then the controls, then loads the stored layout, and
 * connects the handlers near the end. From then on text changes drive the form: a new amount fills
 * the digit, capitals and side boxes, and a changed source box fills its copies. Buttons hand on
 * to the lists, settings, steps and print parts. All lookups go through widgets_, where a missing
 * name gives null or an empty text. Showing the form runs activationReset(), as does the return
 * from a pick list.
 */
#include "voucher/voucher_form.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "reference/pick_lists.h"
#include "store/database.h"
#include "store/row_list.h"
#include "store/window_connection.h"
#include "platform/numbers.h"
#include "voucher/definition_check.h"
#include "voucher/form_controls.h"
#include "voucher/form_lists.h"
#include "voucher/form_steps.h"
#include "voucher/settings_tab.h"
#include "voucher/voucher_print.h"

#include <QApplication>
#include <QScreen>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace wexo {
namespace {



// AsTyped hands the text on untouched; the other two formats go through numericValue(), so they
// show a number whatever was typed. A value of 1234.5 becomes "1234.50" with FixedTwoDecimals,
// without grouping and with a point on any machine. Currency is tied to the Chinese locale for the
// same reason: the regional settings must not change it.
QString formatSideOutput(const QString& amountText, AmountSideOutput::Format format)
{
    switch (format) {
    case AmountSideOutput::Format::AsTyped: return amountText;
    case AmountSideOutput::Format::Currency:
        return QLocale(QLocale::Chinese, QLocale::China).toCurrencyString(numericValue(amountText));
    case AmountSideOutput::Format::FixedTwoDecimals: return QString::number(numericValue(amountText), 'f', 2);
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new format is not handled.
    return amountText;
}

bool isEnter(QEvent* event)
{
    // The type is tested first because the cast below is valid only for a key event.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt tells the main Return key from the Enter key of the number pad; both count here.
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
    // Qt::Window among the flags keeps the form a window of its own even when it has a parent.
    setWindowFlags(flags);
#ifndef NDEBUG
    // A definition that names what does not exist is a programming error: the test over every
    // registered form catches it before it ships, and a debug build says so at once.
    for (const QString& problem : CheckDefinition(def_))
        qCritical("voucher form definition: %s", qUtf8Printable(problem));
#endif
    // The print part keeps a reference to def_ and the settings tab one to layout_, so both
    // members must stay in place for the life of the form.
    print_ = std::make_unique<VoucherPrint>(*this);
    settings_ = new SettingsTab(*this, layout_);
    steps_ = new FormSteps(*this, *settings_);
    // The settings tab must exist by now, as it makes some of the controls, and load() must come
    // after, as it writes into boxes made here.
    buildWindow();
    settings_->load();
    // customers(), ownAccounts() and database() go through lists_, so nothing before this line may
    // call them.
    lists_ = new FormLists(*this);
    settings_->applyStoredOptions();
    settings_->updateOrientationLabel();
    // Connected after the stored values are in, so that filling the boxes above does not run the
    // change handlers of this form. The Load steps come after it, so what they write does run
    // them.
    connectHandlers();
    runEvent(FormEvent::Load);
}

// Defined here and not in the header because the unique_ptr needs the complete VoucherPrint to
// delete it, and the header only declares that class.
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
        entry = MakePicturePage(def_.lines, this);
        entry->setGeometry(area);
        // Both pointers name the same page, so the code below need not ask which kind of form it
        // is. tabs_ stays null on such a form.
        settings = entry;
    } else {
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("SSTab1"));
        tabs_->setGeometry(area);
        entry = MakePicturePage(def_.lines, tabs_);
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
        // The area is also the lower limit: the pages have fixed geometry and no layout, so a
        // smaller window would cut controls off.
        setMinimumSize(area.size());
    } else {
        setFixedSize(area.size());
    }

    for (const ControlDef& c : def_.controls)
        widgets_.insert(c.name, MakeControl(c, c.tab == FormTab::Entry ? entry : settings, this));
    // These controls join the same table. On a name already in it the later control replaces the
    // earlier one, so names must be unique over both tabs.
    widgets_.insert(settings_->build(entry, settings));
}

void VoucherForm::connectHandlers()
{
    // textChanged, unlike textEdited, also fires for text the program sets, so an amount written
    // by setText() updates the other boxes too.
    if (QLineEdit* amount = box(def_.amount.amountBox))
        connect(amount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    // Each source is listed once, since one copyFrom() call serves all its targets. With copies A
    // to B and A to C, a connection for each copy would write both targets twice on every change.
    QStringList sources;
    for (const CopyDef& c : def_.copies)
        if (!sources.contains(c.source))
            sources << c.source;
    for (const QString& s : sources) {
        if (QLineEdit* e = box(s))
            connect(e, &QLineEdit::textChanged, this, [this, s] { copyFrom(s); });
        // Chained copies work in either order. With A to B and B to C, if A comes first, B is
        // filled and then copied in its own turn; if B comes first, it is already connected when A
        // fills it, and its handler passes the text on to C.
        copyFrom(s);   // boxes that start with a text ("支票", "1") show it in their copies
    }
    if (QLineEdit* prefix = box(def_.search.prefixBox))
        connect(prefix, &QLineEdit::textChanged, this, [this] { lists_->prefixFilter(); });
    // Only controls that start a link of the chain are watched; eventFilter() looks up where each
    // one leads.
    for (const auto& [from, to] : def_.enterChain)
        if (QWidget* w = widget(from))
            w->installEventFilter(this);

    // A definition leaves a button's name empty when the form has none; button() then gives null
    // and nothing is connected.
    auto onClick = [this](const QString& name, auto slot) {
        if (QPushButton* b = button(name))
            connect(b, &QPushButton::clicked, this, slot);
    };
    onClick(def_.search.nameButton, [this] { nameSearch(); });
    onClick(def_.search.initialsButton, [this] { initialsSearch(); });
    onClick(def_.search.resetButton, [this] { lists_->reset(); });
    onClick(def_.date.confirmButton, [this] { confirmDate(); });
    for (const QString& customerButton : QStringList{def_.pickLists.customerButton} + def_.pickLists.moreCustomerButtons)
        onClick(customerButton, [this] {
            // Without a target of its own the chosen customer goes into the prefix box, whose
            // change handler filters the list by it.
            const QString target = def_.pickLists.customerTarget.isEmpty() ? def_.search.prefixBox : def_.pickLists.customerTarget;
            openPickList(openCustomerPickList, def_.pickLists.customerTag, target);
        });
    onClick(def_.pickLists.purposeButton, [this] {
        openPickList(openPurposePickList, def_.pickLists.purposeTag, def_.pickLists.purposeBox);
    });
    onClick(def_.pickLists.printerButton, [this] { openPrinterChoice(); });
    settings_->connectButtons();
    for (const QString& exitName : def_.exit.buttons)
        onClick(exitName, [this] { exitForm(); });
    // The settings exit button may also be listed among the exit buttons; connecting it again
    // would run exitForm() twice for one click.
    if (!def_.editMode.settingsExitButton.isEmpty() && !def_.exit.buttons.contains(def_.editMode.settingsExitButton))
        onClick(def_.editMode.settingsExitButton, [this] { exitForm(); });
    // The slot keeps the index by value and looks the button up in def_ when clicked.
    for (std::size_t i = 0; i < def_.printButtons.size(); ++i)
        onClick(def_.printButtons[i].button, [this, i] { print(def_.printButtons[i]); });
    steps_->connectControls();
}

// ---- control access -------------------------------------------------------------------------

RowList* VoucherForm::customers() const { return lists_->customers(); }
RowList* VoucherForm::ownAccounts() const { return lists_->ownAccounts(); }
QSqlDatabase VoucherForm::database() const { return lists_->connection()->db(); }
bool VoucherForm::print(const PrintButtonDef& button) { return print_->print(button); }
QString VoucherForm::fieldCaption(const PrintFieldDef& field) const { return print_->fieldCaption(field); }
// The names are made together, on the first call, because each must differ from the others, and
// are then kept. A box that is not among the printed ones gets the caption beside it, looked up at
// each call.
QString VoucherForm::boxCaption(const QString& box) const
{
    if (!boxNames_) {
        // Every box the print writes a text of, but the one-digit boxes of the amount (a digit
        // goes by its place).
        QStringList digits;
        for (const QStringList& row : def_.amount.digitRows)
            digits << row;
        QStringList printed;
        // A box that several fields print is listed once. The widget(f.box) test matters below,
        // where the geometry of each listed box is read without another check.
        for (const PrintFieldDef& f : def_.print.fields)
            if (f.kind == PrintFieldDef::Kind::Box && widget(f.box) && !digits.contains(f.box) && !printed.contains(f.box))
                printed << f.box;
        std::vector<QRect> areas;
        // A QRect made from two corners includes both, so a box centre lying exactly on the right
        // or bottom edge still belongs to the part.
        for (const EntryPartDef& part : def_.entryParts)
            areas.push_back(QRect(QPoint(px(part.left), px(part.top)), QPoint(px(part.right), px(part.bottom))));
        std::vector<NamedBox> named;
        for (const QString& name : printed) {
            NamedBox n{widget(name)};
            if (const ControlDef* c = def_.control(name))
                n.fixedName = c->messageName;
            // The centre decides, so a box that straddles an edge belongs to one side. The loop
            // does not stop at a match: where parts overlap, the last one wins. A box in no part
            // keeps the default part and area.
            for (std::size_t i = 0; i < areas.size(); ++i)
                if (areas[i].contains(n.box->geometry().center())) {
                    n.part = def_.entryParts[i].name;
                    n.area = areas[i];
                }
            named.push_back(n);
        }
        const std::vector<QString> names = BoxNames(named, areas);
        boxNames_.emplace();
        // names runs parallel to printed, so position i in both means the same box.
        for (qsizetype i = 0; i < printed.size(); ++i)
            boxNames_->insert(printed[i], names[std::size_t(i)]);
    }
    const auto known = boxNames_->constFind(box);
    return known != boxNames_->constEnd() ? *known : CaptionBesideBox(widget(box));
}
QString VoucherForm::lastPrintedFile() const { return print_->lastPrintedFile(); }
void VoucherForm::nameSearch() { lists_->search(false); }
void VoucherForm::initialsSearch() { lists_->search(true); }

QLineEdit* VoucherForm::box(const QString& name) const { return qobject_cast<QLineEdit*>(widgets_.value(name)); }

QPushButton* VoucherForm::button(const QString& name) const
{
    return name.isEmpty() ? nullptr : qobject_cast<QPushButton*>(widgets_.value(name));
}

// A missing box and an empty one give the same result; a caller that must tell them apart has to
// ask box().
QString VoucherForm::text(const QString& name) const
{
    const QLineEdit* e = box(name);
    return e ? e->text() : QString();
}

namespace {

// A text the program writes into a box the user is not typing in shows from its start, as the
// voucher reads; a box too narrow for it would otherwise show the end (a bank's branch without
// the bank). The box being typed in keeps its cursor where the typing goes on.
void fillBox(QLineEdit* e, const QString& value)
{
    e->setText(value);
    if (!e->hasFocus())
        e->setCursorPosition(0);
}

} // namespace

// The handlers connected to the box run when the text really changes, so one write can set off
// others. Use deliver() where they must run for an unchanged text as well.
void VoucherForm::setText(const QString& name, const QString& value)
{
    if (QLineEdit* e = box(name))
        fillBox(e, value);
}

void VoucherForm::deliver(const QString& name, const QString& value)
{
    QLineEdit* e = box(name);
    if (!e)
        return;
    if (e->text() == value)
        emit e->textChanged(value);   // the same text changes nothing, so run the handlers here
    else
        fillBox(e, value);
}

void VoucherForm::focus(const QString& name)
{
    if (QWidget* w = widget(name))
        w->setFocus(Qt::OtherFocusReason);
}

// ---- the settings tab and the steps ----------------------------------------------------------------

void VoucherForm::enterEditMode() { settings_->enterEditMode(); }
void VoucherForm::saveSettings() { settings_->save(); }
void VoucherForm::cancelEditMode() { settings_->cancelEditMode(); }
void VoucherForm::lockSettings() { settings_->lock(); }
void VoucherForm::runEvent(FormEvent event, const QString& option) { steps_->runEvent(event, option); }
void VoucherForm::runSteps(const StepList& steps) { steps_->run(steps); }
void VoucherForm::closeUp(const QString& picker) { steps_->closeUp(picker); }

// ---- amount, date, copies --------------------------------------------------------------------

void VoucherForm::amountChanged()
{
    const AmountDef& a = def_.amount;
    const QString amountText = text(a.amountBox);
    // Only a printable amount shows capitals and digits: for any other text every box stays
    // empty, so the form never shows figures that differ from what was typed.
    const Amount amount(amountText, a.places);
    const QStringList boxes = amount.digitBoxes(a.sign);
    // Every row shows the same digits. value(i) gives an empty text past the end of the list, so a
    // row of 10 boxes with a list of 3 has its last 7 emptied and keeps no digit of an earlier
    // amount.
    for (const QStringList& row : a.digitRows)
        for (int i = 0; i < row.size(); ++i)
            setText(row[i], boxes.value(i));
    if (!a.capitalsBox.isEmpty())
        setText(a.capitalsBox, amount.capitals());
    for (const AmountSideOutput& s : a.sideOutputs) {
        // An output whose option is off is emptied, not skipped, so no figure of an earlier amount
        // stays in it.
        const bool off = !s.onlyWithOption.isEmpty() && !layout_.optionOn(s.onlyWithOption);
        setText(s.box, off ? QString() : formatSideOutput(amountText, s.format));
    }
}

void VoucherForm::confirmDate()
{
    const DateDef& d = def_.date;
    // Typed boxes take precedence over the picker. Their texts are stored as typed, without a
    // check here; the CalendarDate check of a print button judges the date boxes later.
    if (d.typedBoxes.size() == 3) {
        confirmedDate_ = {text(d.typedBoxes[0]), text(d.typedBoxes[1]), text(d.typedBoxes[2])};
    } else if (auto* picker = qobject_cast<QDateEdit*>(widget(d.picker))) {
        confirmedDate_ = numericDate(picker->date());
    } else {
        // With no source for a date nothing is confirmed: the earlier date stays, and neither the
        // steps nor the focus change below run.
        return;
    }
    const QStringList parts = {confirmedDate_.year, confirmedDate_.month, confirmedDate_.day};
    // The limit of 3 guards parts; a form with fewer boxes gets the first parts only, so a single
    // box shows the year.
    for (int i = 0; i < d.numericBoxes.size() && i < 3; ++i)
        setText(d.numericBoxes[i], parts[i]);
    if (d.capitalBoxes.size() == 3) {
        const CapitalDate c = DateToCapitals(confirmedDate_.year, confirmedDate_.month, confirmedDate_.day, d.monthTable);
        setText(d.capitalBoxes[0], c.year);
        // Month and day are judged separately: a month that cannot be converted still lets the day
        // be written, and two bad parts give two messages.
        if (c.month)
            setText(d.capitalBoxes[1], *c.month);
        else
            showMessage(this, MonthMessage, DateMessageTitle, MsgIcon::None);
        if (c.day)
            setText(d.capitalBoxes[2], *c.day);
        else
            showMessage(this, DayMessage, DateMessageTitle, MsgIcon::None);
    }
    // Run after the boxes and confirmedDate_ are set, so the steps see the new date.
    runEvent(FormEvent::DateConfirm);
    focus(d.focusAfter);
}

void VoucherForm::copyFrom(const QString& source)
{
    // Read once before the loop, so all targets get the same text even if a write to one of them
    // sets off a change in the source.
    const QString value = text(source);
    for (const CopyDef& c : def_.copies) {
        if (c.source != source)
            continue;
        const bool off = !c.onlyWithOption.isEmpty() && !layout_.optionOn(c.onlyWithOption);
        setText(c.target, off ? QString() : value);
    }
}

// ---- life cycle ---------------------------------------------------------------------------------

void VoucherForm::activationReset()
{
    const ActivationDef& a = def_.activation;
    if (a.datePickersToToday) {
        // The search goes through all levels below the form, so the pickers on both tabs and the
        // extra ones are set too.
        for (QDateEdit* d : findChildren<QDateEdit*>())
            d->setDate(clock().today());
        // This fills the typed boxes only; confirmedDate_ changes in confirmDate() alone.
        if (def_.date.typedBoxes.size() == 3) {
            const NumericDate today = numericDate(clock().today());
            setText(def_.date.typedBoxes[0], today.year);
            setText(def_.date.typedBoxes[1], today.month);
            setText(def_.date.typedBoxes[2], today.day);
        }
    }
    lists_->refresh(a.ownAccounts, a.customers);
    if (a.lockSettings)
        lockSettings();
    // The steps follow the refresh so that a party fill reads the lists as they are now, and the
    // focus is set last so that nothing above moves it away.
    runEvent(FormEvent::Activation);
    if (a.focusSearch)
        focus(def_.search.searchBox);
}

void VoucherForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows leave the window where the user has put it.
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
    if (isEnter(event)) {
        const QString name = watched->objectName();
        // The chain is asked before the button test, so on a button that starts a link Enter moves
        // the focus and does not click. Returning true keeps the key from the control, so a line
        // edit in the chain sends no returnPressed.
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
    // The form may be destroyed while the pick list is open. The QPointer turns null then, so both
    // the callback and the code after the call test it before touching the form.
    QPointer<VoucherForm> self(this);
    open(this, callerTag, [self, target](const QString& value) {
        if (self)
            self->deliver(target, value);
    });
    // Runs when the opener returns, whether or not a value was delivered.
    if (self)
        activationReset();
}

void VoucherForm::openPrinterChoice()
{
    QPointer<VoucherForm> self(this);
    // self is tested after open() has returned, as the form can go away during that call. Unlike
    // after a pick list, the reset runs only when open() gives true.
    if (WindowRegistry::instance().open(QStringLiteral("xzdyj")) && self)
        activationReset();
}

void VoucherForm::exitForm()
{
    // A hidden form keeps its boxes and gets no close event; its next show runs activationReset()
    // again, which resets only what the definition names.
    if (def_.exit.hides)
        hide();
    else
        close();
}

} // namespace wexo
