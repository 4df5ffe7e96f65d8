/*
 * Runs the print settings of a voucher form: it creates the offset boxes and option buttons from
 * the form's definition and carries values between those widgets and the layout values. The path
 * starts with build, which hands back the new widgets by name; after that, boxes and buttons are
 * looked up by name through the form, so the form must know them before connectButtons and load
 * run. Loading fills the boxes and locks them, edit mode unlocks them, and saving gathers their
 * texts for the layout file. Option choices take a separate path: they change the layout values at
 * once and also rewrite texts on the form.
 */
#include "voucher/settings_tab.h"

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/window_registry.h"
#include "voucher/voucher_form.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace wexo {

// The form is also the QObject parent, so it deletes this object when it is destroyed itself.
SettingsTab::SettingsTab(VoucherForm& form, LayoutValues& layout)
    : QObject(&form), form_(form), def_(form.definition()), layout_(layout)
{
}

// ---- the controls -------------------------------------------------------------------------------

QHash<QString, QWidget*> SettingsTab::build(QWidget* entryPage, QWidget* settingsPage)
{
    QHash<QString, QWidget*> made;
    buildRows(settingsPage, made);
    auto pageOf = [&](FormTab t) { return t == FormTab::Entry ? entryPage : settingsPage; };
    // The lambda keeps a copy of the key and finds the option again at click time, so it holds no
    // reference to the loop variable.
    for (const PrintOptionDef& o : def_.options)
        buildOptionButtons(o.buttons, pageOf(o.buttons.tab), [this, key = o.key](bool yes) {
            for (const PrintOptionDef& opt : def_.options)
                if (opt.key == key)
                    chooseOption(opt, yes);
        }, made);
    if (def_.orientation)
        buildOptionButtons(def_.orientation->buttons, pageOf(def_.orientation->buttons.tab), [this](bool yes) {
            // Yes is stored as 1 and no as 2; updateOrientationLabel reads 1 as landscape, so the
            // two must change together.
            layout_.setOrientation(def_.orientation->key, yes ? 1 : 2);
            updateOrientationLabel();
        }, made);
    return made;
}

// Positions come from the definition in twips: a row with top 1000 puts its boxes at 1000 and its
// caption at 1030. A key the layout file doesn't know gets no box, though the row's caption still
// appears.
void SettingsTab::buildRows(QWidget* page, QHash<QString, QWidget*>& made)
{
    const QSize size(660, 300);
    auto addBox = [&](const QString& key, int left, int top) {
        const LayoutKey* k = def_.layoutFile.find(key);
        if (!k)
            return;
        auto* e = new QLineEdit(page);
        e->setObjectName(k->millimetreBox);
        e->setGeometry(twipsRect(left, top, size.width(), size.height()));
        made.insert(k->millimetreBox, e);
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

void SettingsTab::buildOptionButtons(const OptionButtonsDef& b, QWidget* page, const std::function<void(bool)>& onChoice,
                                     QHash<QString, QWidget*>& made)
{
    // One group per pair: radio buttons with the same parent otherwise exclude each other, so
    // choosing in one option would clear the choice in another on that page.
    auto* group = new QButtonGroup(page);
    auto make = [&](const QString& name, const QString& caption, int left, bool yes) {
        QAbstractButton* r = nullptr;
        if (b.pushButtons) {
            auto* p = new QPushButton(caption, page);
            // In a dialog, an auto-default button can be triggered by Enter pressed in another
            // field.
            p->setAutoDefault(false);
            p->installEventFilter(&form_);   // Enter clicks it, as on the form's other buttons
            r = p;
        } else {
            r = new QRadioButton(caption, page);
            group->addButton(r);
        }
        r->setObjectName(name);
        r->move(px(left), px(b.top));
        r->adjustSize();
        made.insert(name, r);
        // The clicked signal comes from a user's click and not from setChecked, so showing a
        // stored choice in a button doesn't run the choice's side effects. Clicking a radio button
        // that is already chosen does run them again.
        connect(r, &QAbstractButton::clicked, this, [onChoice, yes] { onChoice(yes); });
    };
    make(b.yesName, b.yesCaption, b.yesLeft, true);
    make(b.noName, b.noCaption, b.noLeft, false);
}

void SettingsTab::connectButtons()
{
    // A name for which the form has no push button is skipped, so a definition may leave out any
    // of these buttons.
    auto onClick = [this](const QString& name, auto slot) {
        if (QPushButton* b = form_.button(name))
            connect(b, &QPushButton::clicked, this, slot);
    };
    onClick(def_.editMode.editButton, [this] { enterEditMode(); });
    onClick(def_.editMode.saveButton, [this] { save(); });
    onClick(def_.editMode.cancelButton, [this] { cancelEditMode(); });
    for (const PrintOptionDef& o : def_.options)
        onClick(o.writeNowButton, [this, key = o.key] {
            QString error;
            // Only this option's key is passed for writing, so offsets being edited in the boxes
            // are not gathered here.
            if (!SaveLayoutKeys(def_.layoutFile, layout_, {key}, &error))
                warn(&form_, QStringLiteral("设置没有保存到 %1：%2").arg(def_.layoutFile.fileName, error), def_.caption);
        });
}

// ---- the layout file in the boxes ------------------------------------------------------------------

void SettingsTab::load()
{
    QString error;
    // The layout values are replaced even when an error is reported; the boxes then show whatever
    // the load returned.
    layout_ = LoadOffsets(def_.layoutFile, &error);
    if (!error.isEmpty())
        warn(&form_, error, def_.caption);
    showLayoutInBoxes();
    lock();
}

QStringList SettingsTab::millimetreBoxes() const
{
    QStringList names;
    for (const LayoutKey* k : def_.layoutFile.boxedOffsets())
        names << k->millimetreBox;
    return names;
}

// Fills each offset box from its stored value and marks those whose twips don't fit in 16 bits
// (-32768 to 32767). The check uses the converted value, not the text shown.
void SettingsTab::showLayoutInBoxes()
{
    for (const LayoutKey& k : def_.layoutFile.keys) {
        if (k.kind != LayoutKeyKind::Offset)
            continue;
        form_.setText(k.millimetreBox, millimetreText(layout_.stored(k.key), def_.layoutFile.storesMillimetres));
        QLineEdit* e = form_.box(k.millimetreBox);
        if (!e)
            continue;
        // A narrow box shows the start of a long number, which reads as a smaller one: an
        // offset the printer cannot take is marked and named in full.
        const bool outside = !inInt16Range(layout_.twips(k.key));
        // The property remembers an earlier mark. A box that has come back into range must pass
        // this test once so that its red colour and tooltip are cleared; a box never marked has no
        // such property, which reads as false.
        if (!outside && !e->property("outsidePrinterRange").toBool())
            continue;   // the usual case: nothing to mark or to unmark
        e->setProperty("outsidePrinterRange", outside);
        e->setStyleSheet(outside ? QStringLiteral("color: red;") : QString());
        e->setToolTip(outside ? QStringLiteral("%1 毫米：超出打印机的范围（约 -574.9 到 574.8 毫米），打印时会被拒绝")
                                    .arg(shortQuote(e->text()))
                              : QString());
    }
}

void SettingsTab::updateOrientationLabel()
{
    if (!def_.orientation)
        return;
    if (auto* l = qobject_cast<QLabel*>(form_.widget(def_.orientation->label))) {
        // Every stored value other than 1 is shown as portrait.
        l->setText(numericValue(layout_.stored(def_.orientation->key)) == 1.0 ? QStringLiteral("打印方向为横向")
                                                                             : QStringLiteral("打印方向为纵向"));
        l->adjustSize();
    }
}

// ---- edit mode ----------------------------------------------------------------------------------------

void SettingsTab::lock()
{
    for (const QString& name : millimetreBoxes())
        if (QWidget* w = form_.widget(name))
            w->setEnabled(false);
}

void SettingsTab::enterEditMode()
{
    for (const QString& name : millimetreBoxes())
        if (QWidget* w = form_.widget(name))
            w->setEnabled(true);
    // Only definitions that ask for it block leaving the settings while editing; cancelEditMode
    // enables the button again in either case.
    if (def_.editMode.editDisablesSettingsExit)
        if (QPushButton* b = form_.button(def_.editMode.settingsExitButton))
            b->setEnabled(false);
}

void SettingsTab::cancelEditMode()
{
    lock();
    if (QPushButton* b = form_.button(def_.editMode.settingsExitButton))
        b->setEnabled(true);
}

// Gathers all box texts under their layout keys, not their box names, before anything is written,
// so a refusal at a later box can't leave a half-saved file.
void SettingsTab::save()
{
    QHash<QString, QString> boxes;
    for (const LayoutKey* k : def_.layoutFile.boxedOffsets()) {
        // A text kept as typed never carries a control character into the file: refused
        // with the row the user knows; nothing is written and the boxes stay to be mended.
        if (def_.layoutFile.storesMillimetres && hasControlCharacter(form_.text(k->millimetreBox))) {
            const QString caption = def_.settingsRowCaption(k->key);
            const QString row = caption.isEmpty() ? k->millimetreBox : caption;
            warn(&form_, QStringLiteral("“%1”一栏的值含有换行或其他控制字符，不能保存。设置没有保存，请改正后再按“保存”。")
                             .arg(row), def_.caption);
            form_.focus(k->millimetreBox);
            // Returning here skips cancelEditMode, so the boxes stay enabled for the correction.
            return;
        }
        boxes.insert(k->key, form_.text(k->millimetreBox));
    }
    QString error;
    if (!SaveOffsets(def_.layoutFile, layout_, boxes, &error))
        warn(&form_, QStringLiteral("设置没有保存到 %1：%2").arg(def_.layoutFile.fileName, error), def_.caption);
    updateOrientationLabel();
    cancelEditMode();
}

// ---- print options ------------------------------------------------------------------------------------

void SettingsTab::applyStoredOptions()
{
    for (const PrintOptionDef& o : def_.options)
        if (o.applyAtPartyFill)
            applyStoredOption(o);
}

// Unlike a click on no, which writes the values in noClears, a stored option that is off empties
// every target of its fills.
void SettingsTab::applyStoredOption(const PrintOptionDef& option)
{
    const bool on = layout_.optionOn(option.key);
    for (const auto& [target, source] : option.fills)
        form_.setText(target, on ? form_.text(source) : QString());
}

void SettingsTab::chooseOption(const PrintOptionDef& option, bool yes)
{
    // With pending options the choice goes in through setPendingOn; otherwise the stored value
    // itself becomes 1 or 0.
    if (def_.layoutFile.pendingOptions)
        layout_.setPendingOn(option.key, yes);
    else
        layout_.setStored(option.key, yes ? QStringLiteral("1") : QStringLiteral("0"));
    if (yes) {
        // Pairs are copied in order, so a source that is also an earlier pair's target is read
        // with its new text.
        for (const auto& [target, source] : option.fills)
            form_.setText(target, form_.text(source));
    } else {
        for (const auto& [target, value] : option.noClears)
            form_.setText(target, value);
    }
    // Raised last, so whatever the form runs for this event sees the texts already changed.
    form_.runEvent(yes ? FormEvent::OptionOn : FormEvent::OptionOff, option.key);
}

} // namespace wexo
