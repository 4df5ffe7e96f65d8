/*
 * Carries out the steps that a form definition lists for its events, and keeps check boxes, their
 * mark texts and the extra date boxes in line with what the user does. runEvent looks up the step
 * list and each step goes to the handler for its kind, which finds boxes by name through the form.
 * Fills read the current row of a list, so a pick must set that row before its event runs.
 * connectControls must run once, when the widgets exist; without it neither the check rules nor
 * the closing calendars are noticed.
 */
#include "voucher/form_steps.h"

#include "platform/numbers.h"
#include "store/row_list.h"
#include "voucher/settings_tab.h"
#include "voucher/voucher_form.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLocale>
#include <QSignalBlocker>

namespace wexo {

FormSteps::FormSteps(VoucherForm& form, SettingsTab& settings)
    : QObject(&form), form_(form), settings_(settings), def_(form.definition())
{
}

// Widgets that are not found are skipped. A second call would connect each check box again and run
// its rule twice for one click.
void FormSteps::connectControls()
{
    for (std::size_t s = 0; s < def_.checkSets.size(); ++s)
        for (std::size_t m = 0; m < def_.checkSets[s].members.size(); ++m)
            if (auto* b = qobject_cast<QCheckBox*>(form_.widget(def_.checkSets[s].members[m].checkBox)))
                connect(b, &QCheckBox::toggled, this, [this, s, m] { checkRule(s, m); });
    for (const ExtraDatePickerDef& e : def_.extraDatePickers)
        if (auto* picker = qobject_cast<QDateEdit*>(form_.widget(e.picker))) {
            // The date goes into its boxes when the drop-down calendar closes, not while the
            // user scrolls through it.
            picker->calendarWidget()->window()->installEventFilter(this);
            calendarOwners_.insert(picker->calendarWidget()->window(), e.picker);
        }
    for (const CheckSetDef& set : def_.checkSets)
        for (const CheckMemberDef& m : set.members)
            form_.setText(m.markBox, m.initialText);
}

// Hiding counts as closing however it came about, so the boxes get the picker's date even when the
// user chose no new one. The event is passed on in either case.
bool FormSteps::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        const auto it = calendarOwners_.constFind(watched);
        if (it != calendarOwners_.cend())
            closeUp(it.value());
    }
    return QObject::eventFilter(watched, event);
}

void FormSteps::runEvent(FormEvent event, const QString& option) { run(def_.stepsFor(event, option)); }

// Order matters: a copy placed after a fill takes the text just filled in, one placed before it
// takes the old text.
void FormSteps::run(const StepList& steps)
{
    for (const FormStep& s : steps)
        run(s);
}

void FormSteps::run(const FormStep& s)
{
    std::visit(step::Visitor{
                   [this](const step::Fill& f) { fillGroup(f.group); },
                   [this](const step::Options&) { settings_.applyStoredOptions(); },
                   [this](const step::Option& o) {
                       for (const PrintOptionDef& option : def_.options)
                           if (option.key == o.key)
                               settings_.applyStoredOption(option);
                   },
                   [this](const step::Copy& c) { copySet(c.set, true); },
                   [this](const step::Clear& c) { copySet(c.set, false); },
                   [this](const step::Tick& t) {
                       if (auto* b = qobject_cast<QCheckBox*>(form_.widget(t.checkBox)))
                           b->setChecked(true);   // a change runs its set's rule, as a click does
                   },
                   [this](const step::Own& o) {
                       // Calling an empty std::function would throw.
                       if (o.run)
                           o.run(form_);
                   },
               },
               s);
}

void FormSteps::fillGroup(const QString& group)
{
    for (const PartyFillDef& p : def_.parties) {
        if (!group.isEmpty() && p.group != group)
            continue;
        const RowList* list = p.side == PartySide::Own ? form_.ownAccounts() : form_.customers();
        // Without a current row the box is emptied, so no text of an earlier party stays behind.
        form_.setText(p.box, list->hasCurrent() ? list->text(p.column) : QString());
    }
}

// Pairs are worked through in order, so a target can be the source of a later pair: with A to B,
// then B to C, the text of A ends up in C.
void FormSteps::copySet(const QString& setName, bool copy)
{
    for (const BoxCopySet& set : def_.boxCopySets)
        if (set.name == setName)
            for (const auto& [target, source] : set.pairs)
                form_.setText(target, copy ? form_.text(source) : QString());
}

// Runs on every change of a member's tick, including changes made by the rule itself. The nested
// calls end because setting a box to the state it already has sends no signal.
void FormSteps::checkRule(std::size_t setIndex, std::size_t memberIndex)
{
    const CheckSetDef& set = def_.checkSets[setIndex];
    const CheckMemberDef& x = set.members[memberIndex];
    auto* xBox = qobject_cast<QCheckBox*>(form_.widget(x.checkBox));
    if (!xBox)
        return;
    auto setChecked = [this](const CheckMemberDef& m, bool on) {
        if (auto* b = qobject_cast<QCheckBox*>(form_.widget(m.checkBox)))
            b->setChecked(on);   // runs that member's rule only when its state changes
    };
    const QString blank = QStringLiteral(" ");
    if (set.pair) {
        // A pair has exactly two members, so 1 - memberIndex is the other one. Ticking member 0
        // unticks member 1, whose nested run finds member 0 ticked already and writes the same two
        // marks.
        const CheckMemberDef& other = set.members[1 - memberIndex];
        const bool on = xBox->isChecked();
        setChecked(other, !on);
        form_.setText(x.markBox, on ? x.chosenText : blank);
        form_.setText(other.markBox, on ? blank : other.chosenText);
        return;
    }
    if (!xBox->isChecked()) {
        // Unticked by the rule while another member took the choice: nothing more to do. A
        // click on the ticked member keeps it ticked, so the screen shows the mark the paper
        // prints; the marks stay as they are.
        for (const CheckMemberDef& m : set.members)
            if (auto* b = qobject_cast<QCheckBox*>(form_.widget(m.checkBox)); b && b->isChecked())
                return;
        // Unblocked, this tick would come back here as a new choice and write the marks again.
        const QSignalBlocker quiet(xBox);
        xBox->setChecked(true);
        return;
    }
    // The chosen box is ticked at this point, which is how the nested runs of the unticked members
    // know to leave at once.
    for (std::size_t i = 0; i < set.members.size(); ++i)
        if (i != memberIndex)
            setChecked(set.members[i], false);
    // The first member's mark is emptied when not chosen, the others get one space. In a set of
    // three with the middle one chosen, the marks become empty, chosenText and a space.
    for (std::size_t i = 0; i < set.members.size(); ++i) {
        if (i == memberIndex)
            form_.setText(set.members[i].markBox, x.chosenText);
        else
            form_.setText(set.members[i].markBox, i == 0 ? QString() : blank);
    }
}

// Three boxes get year, month and day in that order, a single box the whole date; with any other
// number nothing is written.
void FormSteps::closeUp(const QString& pickerName)
{
    auto* picker = qobject_cast<QDateEdit*>(form_.widget(pickerName));
    if (!picker)
        return;
    for (const ExtraDatePickerDef& e : def_.extraDatePickers) {
        if (e.picker != pickerName)
            continue;
        if (e.boxes.size() == 3) {
            const NumericDate d = numericDate(picker->date());
            form_.setText(e.boxes[0], d.year);
            form_.setText(e.boxes[1], d.month);
            form_.setText(e.boxes[2], d.day);
        } else if (e.boxes.size() == 1) {
            form_.setText(e.boxes[0], QLocale().toString(picker->date(), QLocale::ShortFormat));   // the regional short date
        }
    }
}

} // namespace wexo
