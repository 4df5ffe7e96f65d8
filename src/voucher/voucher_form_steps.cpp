// What a voucher form does on its events: the named steps (party fills, options, box copies,
// check marks, the form's own steps), the rules of the check sets and the extra date pickers.
#include "voucher/voucher_form.h"

#include "platform/numbers.h"
#include "store/row_list.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

namespace wexo {

void VoucherForm::fillGroup(const QString* group)
{
    for (const PartyFillDef& p : def_.parties) {
        if (group && p.group != *group)
            continue;
        const RowList* list = p.side == PartySide::Own ? ownAccounts() : customers();
        setText(p.box, list->hasCurrent() ? list->text(p.column) : QString());
    }
}

void VoucherForm::runEvent(FormEvent event, const QString& option) { runSteps(def_.stepsFor(event, option)); }

void VoucherForm::runSteps(const StepList& steps)
{
    for (const FormStep& s : steps)
        runStep(s);
}

void VoucherForm::runStep(const FormStep& s)
{
    std::visit(step::Visitor{
                   [this](const step::Fill& f) { fillGroup(f.group.isEmpty() ? nullptr : &f.group); },
                   [this](const step::Options&) { applyStoredOptions(); },
                   [this](const step::Option& o) {
                       for (const PrintOptionDef& option : def_.options)
                           if (option.key == o.key)
                               applyStoredOption(option);
                   },
                   [this](const step::Copy& c) {
                       for (const BoxCopySet& set : def_.boxCopySets)
                           if (set.name == c.set)
                               for (const auto& [target, source] : set.pairs)
                                   setText(target, text(source));
                   },
                   [this](const step::Clear& c) {
                       for (const BoxCopySet& set : def_.boxCopySets)
                           if (set.name == c.set)
                               for (const auto& [target, source] : set.pairs)
                                   setText(target, QString());
                   },
                   [this](const step::Tick& t) {
                       if (auto* b = qobject_cast<QCheckBox*>(widget(t.checkBox)))
                           b->setChecked(true);   // a change runs its set's rule, as a click does
                   },
                   [this](const step::Own& o) {
                       if (o.run)
                           o.run(*this);
                   },
               },
               s);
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
    if (!xBox->isChecked()) {
        // Unticked by the rule while another member took the choice: nothing more to do. A
        // click on the ticked member keeps it ticked, so the screen shows the mark the paper
        // prints; the marks stay as they are.
        for (const CheckMemberDef& m : set.members)
            if (auto* b = qobject_cast<QCheckBox*>(widget(m.checkBox)); b && b->isChecked())
                return;
        const QSignalBlocker quiet(xBox);
        xBox->setChecked(true);
        return;
    }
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
            setText(e.boxes[0], QLocale().toString(picker->date(), QLocale::ShortFormat));   // the regional short date
        }
    }
}

} // namespace wexo
