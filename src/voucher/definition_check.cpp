/*
 * Checks a form definition for contradictions within itself and returns them as a list of
 * messages, empty when nothing was found. One pass gathers the names of controls and boxes with
 * their kinds; the later passes look up the names and layout keys that the print, the entry rules
 * and the steps refer to, and add a message for each mismatch. Checking goes on after a problem,
 * so one run reports as many as it can. PartyBoxes works apart from the checker: it gathers the
 * boxes that can hold a name, account or bank, which the paper width check then measures with long
 * texts.
 */
#include "voucher/definition_check.h"

#include <QHash>
#include <QSet>

namespace wexo {
namespace {

// The kind a reference asks for, coarser than ControlKind: plain, read-only and hidden boxes all
// count as Box. Any is for references that can point at whatever control there is, such as the
// focus after a search or a link of the Enter chain.
enum class Need { Any, Box, Button, Grid, Picker, CheckBox, Label };

// The columns a party fill may read, by the side it takes its data from. The two sets share three
// columns and differ in the rest, so a fill that reads "sheng" passes for a customer and is
// reported for the own side, and "hp" the other way round.
const QSet<QString> CustomerColumns = {QStringLiteral("gsmc"), QStringLiteral("zhh"), QStringLiteral("khh"),
                                       QStringLiteral("sheng"), QStringLiteral("shi")};
const QSet<QString> OwnColumns = {QStringLiteral("gsmc"), QStringLiteral("zhh"), QStringLiteral("khh"),
                                  QStringLiteral("hp"), QStringLiteral("hc")};

// How many characters a name, account or bank must be able to print whole.
constexpr int LongPartyCharacters = 40;

// Holds the definition by reference and gathers problems in a member list that run() returns. An
// object is meant for a single run: a second one would find its names already taken and add to the
// old messages.
class Checker {
public:
    explicit Checker(const FormDefinition& d) : d_(d) {}

    QStringList run()
    {
        // The names must be gathered before the print, entry, layout and step checks, because
        // ref() reports whatever is not in names_ yet as not existing.
        collectNames();
        checkLayout();
        checkPrint();
        checkEntry();
        checkSteps();
        return problems_;
    }

private:
    void problem(const QString& text) { problems_ << QStringLiteral("%1: %2").arg(d_.name, text); }

    void name(const QString& n, Need kind)
    {
        if (n.isEmpty())
            return;
        // The first use of a name keeps its kind. Later references are judged against that one,
        // and the second use yields a message of its own instead of replacing the entry.
        if (names_.contains(n)) {
            problem(QStringLiteral("the name %1 is used twice").arg(n));
            return;
        }
        names_.insert(n, kind);
    }

    // A reference that must exist with a fitting kind; an empty name means "none".
    void ref(const QString& n, Need kind, const QString& where)
    {
        if (n.isEmpty())
            return;
        const auto it = names_.constFind(n);
        if (it == names_.cend()) {
            problem(QStringLiteral("%1 names %2, which does not exist").arg(where, n));
            return;
        }
        // The name exists at this point, so a wrong kind gets a different message from a missing
        // name. With Need::Any the existence alone is enough.
        if (kind != Need::Any && it.value() != kind)
            problem(QStringLiteral("%1 names %2, which is not of the kind it needs").arg(where, n));
    }

    // The counterpart of ref() for keys of the layout file: an empty key means none, an unknown
    // key is reported, and so is a key whose kind is not in the given list. Several kinds can be
    // listed because some places read more than one kind.
    void key(const QString& k, std::initializer_list<LayoutKeyKind> kinds, const QString& where)
    {
        if (k.isEmpty())
            return;
        const LayoutKey* found = d_.layoutFile.find(k);
        if (!found) {
            problem(QStringLiteral("%1 names the layout key %2, which the layout file does not have").arg(where, k));
            return;
        }
        if (std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end())
            problem(QStringLiteral("%1 names the layout key %2, which is not of the kind it needs").arg(where, k));
    }

    // Fills names_ from four places: the controls, the millimetre boxes of the layout keys, the
    // yes and no buttons of the print options and those of the orientation. They share one
    // namespace, so a millimetre box with the name of a control is reported as used twice. Empty
    // names are passed over by name().
    void collectNames()
    {
        for (const ControlDef& c : d_.controls) {
            Need n = Need::Any;
            switch (c.kind) {
            case ControlKind::Label: n = Need::Label; break;
            case ControlKind::Box:
            case ControlKind::ReadOnlyBox:
            case ControlKind::HiddenBox: n = Need::Box; break;
            case ControlKind::Button: n = Need::Button; break;
            case ControlKind::DatePicker: n = Need::Picker; break;
            case ControlKind::Grid: n = Need::Grid; break;
            case ControlKind::CheckBox: n = Need::CheckBox; break;
            }
            name(c.name, n);
            if (d_.withoutTabs && c.tab == FormTab::Settings)
                problem(QStringLiteral("%1 stands on a settings tab the window does not have").arg(c.name));
        }
        for (const LayoutKey& k : d_.layoutFile.keys)
            name(k.millimetreBox, Need::Box);
        for (const PrintOptionDef& o : d_.options) {
            name(o.buttons.yesName, Need::Button);
            name(o.buttons.noName, Need::Button);
        }
        if (d_.orientation) {
            name(d_.orientation->buttons.yesName, Need::Button);
            name(d_.orientation->buttons.noName, Need::Button);
        }
    }

    void checkLayout()
    {
        QSet<QString> keys;
        // An Offset key and a millimetre box belong together: an Offset key without a box is
        // reported, and so is a key of another kind that has one. That is why settings rows accept
        // Offset keys alone, while the print also accepts Kept and Carried keys.
        for (const LayoutKey& k : d_.layoutFile.keys) {
            if (keys.contains(k.key))
                problem(QStringLiteral("the layout key %1 is listed twice").arg(k.key));
            keys.insert(k.key);
            const bool needsBox = k.kind == LayoutKeyKind::Offset;
            if (needsBox && k.millimetreBox.isEmpty())
                problem(QStringLiteral("the offset key %1 has no millimetre box (a key without one is kept or carried)")
                            .arg(k.key));
            if (!needsBox && !k.millimetreBox.isEmpty())
                problem(QStringLiteral("the layout key %1 has a millimetre box it cannot use").arg(k.key));
        }
        // An empty save order is taken as none given and skips this whole block. With one given,
        // each key of the layout file must be saved once: by the order itself or by an option's
        // own button. For keys a and b and an order of just a, b is reported unless it is an
        // option with a writeNowButton.
        if (!d_.layoutFile.saveOrder.isEmpty()) {
            QSet<QString> saved;
            for (const QString& k : d_.layoutFile.saveOrder) {
                if (!keys.contains(k))
                    problem(QStringLiteral("the save order names %1, which the layout file does not have").arg(k));
                if (saved.contains(k))
                    problem(QStringLiteral("the save order names %1 twice").arg(k));
                saved.insert(k);
            }
            // An option with a button of its own is saved by that button, not by the save.
            for (const PrintOptionDef& o : d_.options)
                if (!o.writeNowButton.isEmpty())
                    saved.insert(o.key);
            // The set is walked in hash order, so the order of these messages is not fixed when
            // several keys are left out.
            for (const QString& k : keys)
                if (!saved.contains(k))
                    problem(QStringLiteral("the layout key %1 is never saved").arg(k));
        }
        for (const SettingsRowDef& r : d_.settingsRows) {
            if (d_.withoutTabs)
                problem(QStringLiteral("the settings row %1 needs a settings tab").arg(r.caption));
            key(r.xKey, {LayoutKeyKind::Offset}, QStringLiteral("the settings row ") + r.caption);
            key(r.yKey, {LayoutKeyKind::Offset}, QStringLiteral("the settings row ") + r.caption);
        }
        for (const PrintOptionDef& o : d_.options) {
            key(o.key, {LayoutKeyKind::Option}, QStringLiteral("a print option"));
            // A fill pairs a target box with a source box and both must exist. In noClears the
            // second part is a text to write, so only the target is looked up.
            for (const auto& [target, source] : o.fills) {
                ref(target, Need::Box, QStringLiteral("the option ") + o.key);
                ref(source, Need::Box, QStringLiteral("the option ") + o.key);
            }
            for (const auto& [target, text] : o.noClears)
                ref(target, Need::Box, QStringLiteral("the option ") + o.key);
            ref(o.writeNowButton, Need::Button, QStringLiteral("the option ") + o.key);
        }
        if (d_.orientation) {
            key(d_.orientation->key, {LayoutKeyKind::Orientation}, QStringLiteral("the orientation option"));
            ref(d_.orientation->label, Need::Label, QStringLiteral("the orientation option"));
        }
    }

    void checkPrint()
    {
        const PrintLayout& p = d_.print;
        key(p.orientationKey, {LayoutKeyKind::Orientation}, QStringLiteral("the print"));
        for (const PrintCopyDef& c : p.copies) {
            // The source decides what x and y mean: keys of the layout file or names of boxes. For
            // any other source the two are not looked up at all.
            for (const QString& n : {c.x, c.y}) {
                if (c.source == OffsetSource::LayoutKeys)
                    key(n, {LayoutKeyKind::Offset, LayoutKeyKind::Kept, LayoutKeyKind::Carried}, QStringLiteral("a print copy"));
                else if (c.source == OffsetSource::Boxes)
                    ref(n, Need::Box, QStringLiteral("a print copy"));
            }
        }
        for (const DigitRowDef& r : p.digitRows) {
            key(r.spacingKey, {LayoutKeyKind::Offset, LayoutKeyKind::Kept, LayoutKeyKind::Carried}, QStringLiteral("a digit row"));
            key(r.extraGapKey, {LayoutKeyKind::Offset, LayoutKeyKind::Kept, LayoutKeyKind::Carried}, QStringLiteral("a digit row"));
        }
        for (const SheetLine& l : p.separators)
            key(l.yKey, {LayoutKeyKind::Offset, LayoutKeyKind::Kept, LayoutKeyKind::Carried}, QStringLiteral("a separator line"));
        for (const NameRule& r : p.nameRules)
            ref(r.decidingBox, Need::Box, QStringLiteral("a long-name rule"));
        for (const PrintFieldDef& f : p.fields) {
            // Messages name a row by its box, or by its text when it has no box. For a joined row
            // the text itself carries the names of the boxes it is put together from, and each of
            // them is looked up.
            const QString where = QStringLiteral("the print row of ") + (f.box.isEmpty() ? f.text : f.box);
            if (f.kind == PrintFieldDef::Kind::Joined)
                for (const QString& box : joinedBoxes(f.text))
                    ref(box, Need::Box, where);
            if (f.kind == PrintFieldDef::Kind::Box) {
                if (f.box.isEmpty())
                    problem(QStringLiteral("a print row names no box"));
                ref(f.box, Need::Box, where);
            }
            for (const QString& k : f.xKeys + f.yKeys)
                key(k, {LayoutKeyKind::Offset, LayoutKeyKind::Kept, LayoutKeyKind::Carried}, where);
            key(f.onlyWithOption, {LayoutKeyKind::Option}, where);
            // Only an index past the end is reported here. A negative index passes, and PartyBoxes
            // likewise takes a negative nameRule to mean that the row has no long-name rule.
            if (f.digitRow >= int(p.digitRows.size()))
                problem(where + QStringLiteral(" names a digit row the print does not have"));
            if (f.nameRule >= int(p.nameRules.size()))
                problem(where + QStringLiteral(" names a long-name rule the print does not have"));
        }
        for (const QString& off : FieldsOffPage(p))
            problem(QStringLiteral("the print row of %1 falls off the page at zero offsets").arg(off));
        // The paper is wide enough for a 40-character name, account or bank at zero offsets, by
        // the print's own long-name rules and by every print button's, on a paper the form sets,
        // down to the smallest size a text prints in. (A form that sets none prints on whatever
        // paper the printer has; the print refuses what would not fit there. Whether a text fits
        // before the next field is the print's to decide.)
        const QStringList parties = PartyBoxes(d_);
        // The print is measured once with its own long-name rules and once more for each button
        // that brings a full set of its own. With two rules in the print and three buttons, of
        // which two give two rules and one gives none, three layouts are measured. A button with
        // the wrong number of rules is left out here and reported further down, because rows refer
        // to rules by index.
        std::vector<PrintLayout> prints = {p};
        for (const PrintButtonDef& b : d_.printButtons)
            if (!b.nameRules.empty() && b.nameRules.size() == p.nameRules.size()) {
                prints.push_back(p);
                prints.back().nameRules = b.nameRules;
            }
        QStringList cut;
        if (p.paperWidth)
            for (const PrintLayout& print : prints)
                cut << FieldsPastEdge(print, parties, LongPartyCharacters);
        // The same row can run past the edge under several sets of rules; it is reported once.
        cut.removeDuplicates();
        for (const QString& c : cut)
            problem(QStringLiteral("the print row of %1 runs past the page with %2-character names at zero offsets")
                        .arg(c).arg(LongPartyCharacters));
        if (p.readsMillimetreBoxes && d_.withoutTabs)
            problem(QStringLiteral("the print reads millimetre boxes the window does not have"));

        for (const PrintButtonDef& b : d_.printButtons) {
            ref(b.button, Need::Button, QStringLiteral("a print button"));
            if (!b.nameRules.empty() && b.nameRules.size() != p.nameRules.size())
                problem(QStringLiteral("the print button %1 gives %2 long-name rules for the print's %3")
                            .arg(b.button).arg(b.nameRules.size()).arg(p.nameRules.size()));
            for (const NameRule& r : b.nameRules)
                ref(r.decidingBox, Need::Box, QStringLiteral("a long-name rule of ") + b.button);
            for (const PrintCheckDef& c : b.checks) {
                ref(c.box, Need::Box, QStringLiteral("a print check"));
                ref(c.focus, Need::Any, QStringLiteral("a print check"));
                for (const QString& box : c.dateBoxes)
                    ref(box, Need::Box, QStringLiteral("a date check"));
                // A calendar check without date boxes of its own falls back on the numeric boxes
                // of the form's date, which must then be exactly three for year, month and day.
                if (c.kind == PrintCheckDef::Kind::CalendarDate && c.dateBoxes.isEmpty() && d_.date.numericBoxes.size() != 3)
                    problem(QStringLiteral("a date check has no date boxes"));
            }
        }
        const HistoryDef& h = d_.history;
        for (const QString& box : {h.numberBox, h.amountBox, h.purposeBox, h.payerName, h.payerAccount, h.payerBank,
                                   h.payeeName, h.payeeAccount, h.payeeBank})
            ref(box, Need::Box, QStringLiteral("the history"));
        for (const QString& box : h.dateBoxes)
            ref(box, Need::Box, QStringLiteral("the history date"));
        // A box marked secret must not be one of the nine text boxes the history takes its record
        // from, or its content would be written there. The list repeats the one looked up above,
        // so a box added to the history has to be added to both.
        for (const QString& secret : p.secretBoxes) {
            ref(secret, Need::Box, QStringLiteral("the secret boxes"));
            for (const QString& box : {h.numberBox, h.amountBox, h.purposeBox, h.payerName, h.payerAccount, h.payerBank,
                                       h.payeeName, h.payeeAccount, h.payeeBank})
                if (box == secret)
                    problem(QStringLiteral("the history records the secret box %1").arg(secret));
        }
        // No date boxes at all is allowed; any other number than three is not.
        if (!h.dateBoxes.isEmpty() && h.dateBoxes.size() != 3)
            problem(QStringLiteral("the history date needs three boxes"));
    }

    void checkEntry()
    {
        const AmountDef& a = d_.amount;
        ref(a.amountBox, Need::Box, QStringLiteral("the amount"));
        ref(a.capitalsBox, Need::Box, QStringLiteral("the amount"));
        for (const QStringList& row : a.digitRows)
            for (const QString& box : row)
                ref(box, Need::Box, QStringLiteral("a digit row"));
        for (const AmountSideOutput& s : a.sideOutputs) {
            ref(s.box, Need::Box, QStringLiteral("the amount"));
            key(s.onlyWithOption, {LayoutKeyKind::Option}, QStringLiteral("the amount"));
        }
        const DateDef& dt = d_.date;
        ref(dt.picker, Need::Picker, QStringLiteral("the date"));
        ref(dt.confirmButton, Need::Button, QStringLiteral("the date"));
        ref(dt.focusAfter, Need::Any, QStringLiteral("the date"));
        for (const QString& box : dt.typedBoxes + dt.numericBoxes + dt.capitalBoxes)
            ref(box, Need::Box, QStringLiteral("the date"));
        for (const ExtraDatePickerDef& e : d_.extraDatePickers) {
            ref(e.picker, Need::Picker, QStringLiteral("a date picker"));
            // A picker writes its date either whole into one box or split over three, so two boxes
            // or none are reported.
            if (e.boxes.size() != 1 && e.boxes.size() != 3)
                problem(QStringLiteral("the date picker %1 fills one or three boxes").arg(e.picker));
            for (const QString& box : e.boxes)
                ref(box, Need::Box, QStringLiteral("the date picker ") + e.picker);
        }
        const SearchDef& s = d_.search;
        ref(s.searchBox, Need::Box, QStringLiteral("the search"));
        ref(s.nameButton, Need::Button, QStringLiteral("the search"));
        ref(s.initialsButton, Need::Button, QStringLiteral("the search"));
        ref(s.resetButton, Need::Button, QStringLiteral("the search"));
        ref(s.prefixBox, Need::Box, QStringLiteral("the search"));
        for (const QString& n : {s.focusAfterFound, s.focusAfterInitialsFound, s.focusAfterNo, s.focusAfterNameNo})
            ref(n, Need::Any, QStringLiteral("the search"));
        ref(d_.lists.customerGrid, Need::Grid, QStringLiteral("the lists"));
        ref(d_.lists.ownGrid, Need::Grid, QStringLiteral("the lists"));
        for (const PartyFillDef& p : d_.parties) {
            ref(p.box, Need::Box, QStringLiteral("the party fill"));
            // The allowed columns depend on the side the fill reads from, so a column is judged
            // against that list alone and not against both together.
            const QSet<QString>& columns = p.side == PartySide::Own ? OwnColumns : CustomerColumns;
            if (!columns.contains(p.column))
                problem(QStringLiteral("the party fill of %1 reads a column its list does not have: %2").arg(p.box, p.column));
        }
        for (const CopyDef& c : d_.copies) {
            ref(c.source, Need::Box, QStringLiteral("a copy"));
            ref(c.target, Need::Box, QStringLiteral("a copy"));
            key(c.onlyWithOption, {LayoutKeyKind::Option}, QStringLiteral("a copy"));
        }
        // Each pair runs target first, then source, as in the fills of the print options. The
        // set's name goes into the message because a form can have several sets.
        for (const BoxCopySet& set : d_.boxCopySets)
            for (const auto& [target, source] : set.pairs) {
                ref(target, Need::Box, QStringLiteral("the copy set ") + set.name);
                ref(source, Need::Box, QStringLiteral("the copy set ") + set.name);
            }
        for (const auto& [from, to] : d_.enterChain) {
            ref(from, Need::Any, QStringLiteral("the Enter chain"));
            ref(to, Need::Any, QStringLiteral("the Enter chain"));
        }
        const PickListsDef& pl = d_.pickLists;
        ref(pl.customerButton, Need::Button, QStringLiteral("the pick lists"));
        for (const QString& b : pl.moreCustomerButtons)
            ref(b, Need::Button, QStringLiteral("the pick lists"));
        ref(pl.purposeButton, Need::Button, QStringLiteral("the pick lists"));
        ref(pl.purposeBox, Need::Box, QStringLiteral("the pick lists"));
        ref(pl.customerTarget, Need::Box, QStringLiteral("the pick lists"));
        ref(pl.printerButton, Need::Button, QStringLiteral("the pick lists"));
        const EditModeDef& e = d_.editMode;
        for (const QString& b : {e.editButton, e.saveButton, e.cancelButton, e.settingsExitButton})
            ref(b, Need::Button, QStringLiteral("the edit mode"));
        for (const QString& b : d_.exit.buttons)
            ref(b, Need::Button, QStringLiteral("the exit"));
        // A set marked as a pair needs exactly two members, while other sets can have any number.
        // Each member ties a check box to the box that holds its mark, and the two are looked up
        // with different kinds.
        for (const CheckSetDef& set : d_.checkSets) {
            if (set.pair && set.members.size() != 2)
                problem(QStringLiteral("a check pair has %1 members").arg(set.members.size()));
            for (const CheckMemberDef& m : set.members) {
                ref(m.checkBox, Need::CheckBox, QStringLiteral("a check set"));
                ref(m.markBox, Need::Box, QStringLiteral("a check set"));
            }
        }
    }

    // The kinds of step are the compiler's to check; what a step names must exist.
    void checkSteps()
    {
        // Gathers what steps can refer to by name: party groups, copy sets and check boxes. The
        // check boxes come from the check sets and not from the controls, so a step that ticks a
        // check box outside every set is reported even though the control exists.
        QSet<QString> groups;
        for (const PartyFillDef& p : d_.parties)
            groups.insert(p.group);
        QSet<QString> sets;
        for (const BoxCopySet& s : d_.boxCopySets)
            sets.insert(s.name);
        QSet<QString> checkBoxes;
        for (const CheckSetDef& s : d_.checkSets)
            for (const CheckMemberDef& m : s.members)
                checkBoxes.insert(m.checkBox);
        // An option step must name a key that is in the layout file and is of the Option kind; an
        // offset key with the same name does not count.
        auto isOption = [&](const QString& k) {
            const LayoutKey* found = d_.layoutFile.find(k);
            return found && found->kind == LayoutKeyKind::Option;
        };
        auto missing = [](const QString& shown) {
            return QStringLiteral("runs the step %1, which the form does not have").arg(shown);
        };
        // What is wrong with a step (empty: nothing).
        auto fault = [&](const FormStep& s) {
            // Each kind of step has its own test, and an empty text means the step is in order. A
            // fill without a group passes; a copy or a clear must name a known set, and both draw
            // on the same sets. A step of the form's own is only asked whether it has a function
            // to run.
            return std::visit(
                step::Visitor{
                    [&](const step::Fill& f) {
                        return f.group.isEmpty() || groups.contains(f.group) ? QString() : missing(QStringLiteral("fill:") + f.group);
                    },
                    [&](const step::Options&) { return QString(); },
                    [&](const step::Option& o) { return isOption(o.key) ? QString() : missing(QStringLiteral("option:") + o.key); },
                    [&](const step::Copy& c) { return sets.contains(c.set) ? QString() : missing(QStringLiteral("copy:") + c.set); },
                    [&](const step::Clear& c) { return sets.contains(c.set) ? QString() : missing(QStringLiteral("clear:") + c.set); },
                    [&](const step::Tick& t) {
                        return checkBoxes.contains(t.checkBox) ? QString() : missing(QStringLiteral("tick:") + t.checkBox);
                    },
                    [&](const step::Own& o) { return o.run ? QString() : QStringLiteral("runs a step of the form's own that does nothing"); },
                },
                s);
        };
        auto checkList = [&](const StepList& steps, const QString& where) {
            // The message is built once and kept by the if statement, so an empty result adds
            // nothing and a fault is reported with the place it came from.
            for (const FormStep& s : steps)
                if (const QString f = fault(s); !f.isEmpty())
                    problem(where + u' ' + f);
        };
        checkList(d_.partyFillSteps, QStringLiteral("the party fill"));
        for (const EventStepsDef& e : d_.steps) {
            checkList(e.steps, QStringLiteral("an event"));
            // An event without an option is not tied to a layout key. One that names an option
            // must name a key of the Option kind.
            if (!e.option.isEmpty())
                key(e.option, {LayoutKeyKind::Option}, QStringLiteral("an option event"));
        }
    }

    const FormDefinition& d_;
    QHash<QString, Need> names_;
    QStringList problems_;
};

} // namespace

// Starts from the boxes known to hold a name, account or bank: party fills from those three
// columns, the history's payer and payee, the deciding boxes of the long-name rules, and print
// rows that follow such a rule. It then adds every box that copies from one of them.
QStringList PartyBoxes(const FormDefinition& d)
{
    QStringList boxes;
    for (const PartyFillDef& p : d.parties)
        if (p.column == QLatin1String("gsmc") || p.column == QLatin1String("zhh") || p.column == QLatin1String("khh"))
            boxes << p.box;
    const HistoryDef& h = d.history;
    boxes << h.payerName << h.payerAccount << h.payerBank << h.payeeName << h.payeeAccount << h.payeeBank;
    for (const NameRule& r : d.print.nameRules)
        boxes << r.decidingBox;
    for (const PrintFieldDef& f : d.print.fields)
        if (f.nameRule >= 0 && f.kind == PrintFieldDef::Kind::Box)
            boxes << f.box;
    // What a copy takes from one of them is one of them too.
    std::vector<std::pair<QString, QString>> copies;   // target <- source
    for (const CopyDef& c : d.copies)
        copies.emplace_back(c.target, c.source);
    for (const BoxCopySet& set : d.boxCopySets)
        copies.insert(copies.end(), set.pairs.begin(), set.pairs.end());
    for (const PrintOptionDef& o : d.options)
        copies.insert(copies.end(), o.fills.begin(), o.fills.end());
    // Repeats until a pass adds nothing, since the copies can be listed in any order. With the
    // copies C from B and B from A and only A known, the first pass skips C and adds B, the second
    // adds C and the third ends the loop. A target is added once at most, so copies that run in a
    // circle also come to an end.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [target, source] : copies)
            if (boxes.contains(source) && !boxes.contains(target)) {
                boxes << target;
                grew = true;
            }
    }
    // History boxes a form does not use come in as empty names, and one box can be found by
    // several routes. Both are cleared here, after the loop, so the result names each box once.
    boxes.removeAll(QString());
    boxes.removeDuplicates();
    return boxes;
}

// The checker refers to the definition only during this call, and the list it returns is
// independent of it.
QStringList CheckDefinition(const FormDefinition& definition) { return Checker(definition).run(); }

} // namespace wexo
