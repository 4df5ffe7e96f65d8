/*
 * Looks up and edits the controls of a definition, and resolves captions and event steps from its
 * tables. Lookups scan in stored order and the first match wins. The editing helpers change the
 * definition in place, so a variant form calls them on its own copy.
 */
#include "voucher/form_definition.h"

#include <algorithm>

namespace wexo {

// The pointer goes into `controls`, so adding or removing controls can leave it dangling.
ControlDef* FormDefinition::control(const QString& controlName)
{
    for (ControlDef& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

void FormDefinition::moveControl(const QString& controlName, int left, int top, int width, int height)
{
    ControlDef* c = control(controlName);
    // An unknown name is ignored without a sign.
    if (!c)
        return;
    c->left = left;
    c->top = top;
    // A negative size keeps the present one, while 0 is stored and means the kind's usual size.
    if (width >= 0)
        c->width = width;
    if (height >= 0)
        c->height = height;
}

void FormDefinition::removeControl(const QString& controlName)
{
    // Takes out every control of that name, not just the first.
    std::erase_if(controls, [&](const ControlDef& c) { return c.name == controlName; });
}

} // namespace wexo

namespace wexo {

const ControlDef* FormDefinition::control(const QString& controlName) const
{
    for (const ControlDef& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

QString FormDefinition::settingsRowCaption(const QString& key) const
{
    for (const SettingsRowDef& r : settingsRows) {
        // Rows with one key leave the other empty, so an empty key would match them.
        if (key.isEmpty() || (r.xKey != key && r.yKey != key))
            continue;
        // A caption set on two lines reads as one; a row without a caption of its own goes by
        // the caption standing on its line.
        if (!r.caption.trimmed().isEmpty())
            return QString(r.caption).remove(u'\n');
        for (const SettingsRowDef& other : settingsRows)
            if (other.top == r.top && !other.caption.trimmed().isEmpty())
                return QString(other.caption).remove(u'\n');
    }
    return {};
}

StepList FormDefinition::stepsFor(FormEvent event, const QString& option) const
{
    // An event entry for this very option comes before one for every option.
    for (const EventStepsDef& e : steps)
        if (e.event == event && !e.option.isEmpty() && e.option == option)
            return e.steps;
    // An entry with an empty step list still counts, which lets a form switch off the default
    // below.
    for (const EventStepsDef& e : steps)
        if (e.event == event && e.option.isEmpty())
            return e.steps;
    switch (event) {
    case FormEvent::Load: return lists.fillAtLoad ? partyFillSteps : StepList();
    case FormEvent::Activation: return activation.fillParties ? partyFillSteps : StepList();
    // Asks again as SearchHit, so the form's own steps for that event apply before the party fill.
    case FormEvent::InitialsSearchHit: return stepsFor(FormEvent::SearchHit);
    case FormEvent::OwnSecondPick:
    case FormEvent::OptionOn:
    case FormEvent::OptionOff:
    case FormEvent::DateConfirm: return {};
    case FormEvent::CustomerPick:
    case FormEvent::OwnPick:
    case FormEvent::SearchHit:
    case FormEvent::SearchNo:
    case FormEvent::Reset:
    case FormEvent::PrefixFilter: return partyFillSteps;
    }
    return {};
}

} // namespace wexo
