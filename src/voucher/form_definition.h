#pragma once
// A voucher form described as data: its controls, layout keys, print layout, checks, history
// mapping, party mapping, Enter chain, the steps of its events and caller tags. VoucherForm
// builds the window from a definition; a form's own code is only its own steps (step::own).
//
// Making a form: write a function that returns its FormDefinition (see
// vouchers/cheque/cheque_forms.cpp) and register `new VoucherForm(thatFunction())` under the
// window's name. A form that is a variant of another starts from the other's definition and
// changes only what differs (captions, layout file, tags, moveControl/removeControl); it never
// copies the other's tables. Controls carry their names as objectName, so box("Text8") and
// tests find them. Every text the user sees comes from the definition.
#include "voucher/amount.h"
#include "voucher/capital_date.h"
#include "voucher/form_step.h"
#include "voucher/layout_file.h"
#include "voucher/print_model.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace wexo {

class VoucherForm;

enum class ControlKind {
    Label,
    Box,          // a typed text box
    ReadOnlyBox,  // a box only the program writes
    HiddenBox,    // a box never shown; the form keeps a value in it
    Button,
    DatePicker,
    Grid,
    CheckBox,
};

enum class FormTab { Entry, Settings };

// One control, placed in twips within the tab control. A width or height of 0 takes the
// kind's usual size (a label its text's size).
struct ControlDef {
    QString name = QString();
    ControlKind kind = ControlKind::Label;
    QString caption = QString();
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    FormTab tab = FormTab::Entry;
    double fontSize = 0;   // points; 0: the form's default
    bool bold = false;
    bool blue = false;
    bool hidden = false;   // starts hidden (shown only when in use)
    // A box's name in messages where the form around it shows no words of its own for it (a
    // second line under a box, a date row without a caption); empty: the words beside it.
    QString messageName = QString();
};

// A part of the voucher picture on the entry tab that the form names (its stub, "回单", as the
// settings tab calls it), in twips: its boxes carry the part's name in messages.
struct EntryPartDef {
    QString name = QString();
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A line of the voucher picture drawn on the entry tab, in twips.
struct LineDef {
    int x1, y1, x2, y2;
};

// One row of the settings tab: a caption and a millimetre box for its X key and/or Y key
// (the boxes are named by the key table).
struct SettingsRowDef {
    QString caption = QString();
    QString xKey = QString();
    QString yKey = QString();
    int captionLeft = 0;
    int xLeft = 0;
    int yLeft = 0;
    int top = 0;
};

// A pair of option buttons ("是"/"否", "横向"/"纵向").
struct OptionButtonsDef {
    QString yesName = QString();
    QString noName = QString();
    QString yesCaption = QStringLiteral("是");
    QString noCaption = QStringLiteral("否");
    int yesLeft = 0;
    int noLeft = 0;
    int top = 0;
    FormTab tab = FormTab::Settings;
    bool pushButtons = false;   // two buttons instead of a pair of option buttons
};

// A print option: its layout key, its buttons and the boxes it fills or empties.
struct PrintOptionDef {
    QString key = QString();
    OptionButtonsDef buttons;
    std::vector<std::pair<QString, QString>> fills;     // target box <- source box, while on
    std::vector<std::pair<QString, QString>> noClears;  // box -> text written by "否"
    bool applyAtPartyFill = true;                       // every party fill applies the stored option
    QString writeNowButton = QString();                 // writes this key into the layout file at once
};

// The orientation option: "横向" stores 1, "纵向" 2; a label shows the value in force.
struct OrientationDef {
    QString key = QString();
    OptionButtonsDef buttons;
    QString label = QString();   // "Label40"
};

// Where the amount box's change writes.
struct AmountSideOutput {
    enum class Format { AsTyped, Currency, FixedTwoDecimals };
    QString box = QString();
    Format format = Format::AsTyped;
    QString onlyWithOption = QString();   // empty otherwise while this print option is stored off
};

struct AmountDef {
    QString amountBox = QStringLiteral("Text8");
    QString capitalsBox = QStringLiteral("Text28");   // empty: no amount in capitals
    int places = TenPlaces;
    QChar sign = YuanSign;
    std::vector<QStringList> digitRows;                // each row left to right (highest place first)
    std::vector<AmountSideOutput> sideOutputs;
};

struct DateDef {
    QString picker = QStringLiteral("DTPicker1");   // empty: the date is typed into typedBoxes
    QStringList typedBoxes = QStringList();                         // year, month, day typed by the user
    QString confirmButton = QStringLiteral("Command1");
    QStringList numericBoxes = QStringList();   // year, month, day
    QStringList capitalBoxes = QStringList();   // year, month, day; empty: no capital date
    MonthTable monthTable = MonthTable::Voucher;
    QString focusAfter = QStringLiteral("Text8");
};

struct SearchDef {
    QString searchBox = QStringLiteral("Text43");
    QString nameButton = QStringLiteral("Command5");
    QString initialsButton = QStringLiteral("Command6");
    QString resetButton = QStringLiteral("Command4");
    QString prefixBox = QStringLiteral("Text7");
    QString initialsPrompt = QStringLiteral("请输入公司名称的字母简称，如岑沃软件输入cwrj");
    QString focusAfterFound = QString();    // the next entry box after a successful search
    QString focusAfterInitialsFound = QString();   // after a successful initials search; empty: focusAfterFound
    QString focusAfterNo = QString();       // the exit button after "No" to the not-found question
    QString focusAfterNameNo = QString();   // after "No" to the name search's question; empty: focusAfterNo
};

struct ListsDef {
    QString customerGrid = QStringLiteral("DataGrid1");
    QString ownGrid = QStringLiteral("DataGrid2");
    bool fillAtLoad = false;    // the load ends with a party fill from both lists' first rows
    // The own-account grid's column headings (name, account, bank).
    QStringList ownHeadings = {QStringLiteral("本司名称"), QStringLiteral("账号"), QStringLiteral("开户行")};
};

// The party fill: a box gets a column of the current customer or own-account row.
enum class PartySide { Customer, Own };
struct PartyFillDef {
    QString box = QString();
    PartySide side = PartySide::Customer;
    QString column = QString();   // gsmc, zhh, khh, sheng, shi, hp, hc
    QString group = QString();    // step::fill(group) fills only its group; step::fill() fills all
};

// The moments a form answers with steps of its own.
enum class FormEvent {
    Load,            // the end of the form's load
    Activation,      // after the activation reset's own work
    CustomerPick,    // a row pick in the customer grid
    OwnPick,         // a row pick in the own-account grid
    OwnSecondPick,   // a second pick (double click) in the own-account grid
    SearchHit,       // a name or initials search that found customers
    InitialsSearchHit,   // an initials search that found customers; unless given, as SearchHit
    SearchNo,        // "No" to the not-found question
    Reset,           // "刷新(&R)"
    PrefixFilter,    // a change of the customer-name box (the pick list's choice)
    OptionOn,        // a print option's "yes" button, after its own fills
    OptionOff,       // its "no" button, after its own clears
    DateConfirm,     // the date's confirmation, after the date boxes are written
};

// The steps one event runs, in order (the kinds of step: voucher/form_step.h):
//   step::fill()          every party fill row;  step::fill(group) the rows of one group
//   step::options()       every stored print option applied to its boxes (fill or empty)
//   step::option(key)     one stored option applied
//   step::copy(set)       a box copy set: each target gets its source's text
//   step::clear(set)      the targets of a box copy set emptied
//   step::tick(checkBox)  a check box ticked by the program, running its set's rule
//   step::own(function)   a step of the form's own
struct EventStepsDef {
    FormEvent event = FormEvent::Load;
    StepList steps = StepList();
    QString option = QString();   // OptionOn/OptionOff: that option's key only; empty: every option
};

// A named set of box copies (target <- source) for the steps step::copy and step::clear.
struct BoxCopySet {
    QString name = QString();
    std::vector<std::pair<QString, QString>> pairs;
};

// A set of check boxes acting as one choice; each check box has a hidden mark box that holds
// what prints in its field ("√", a blank or nothing).
struct CheckMemberDef {
    QString checkBox = QString();
    QString markBox = QString();
    QString chosenText = QStringLiteral("√");
    QString initialText = QString();
};
struct CheckSetDef {
    // Pair: exactly one ticked once touched; clicking the ticked box moves the choice.
    // Group: a click ticks that box only; a click on the ticked box keeps it ticked and the
    // marks as they are; the first member is the default, emptied when another is chosen.
    bool pair = false;
    std::vector<CheckMemberDef> members;
};

// A date picker of its own: when its calendar closes, the date goes into boxes (year, month,
// day without leading zeros; or one box with the whole date in the short date format).
struct ExtraDatePickerDef {
    QString picker = QString();
    QStringList boxes = QStringList();
};

// A copy of one box into another at every change of the source (the purpose copy).
struct CopyDef {
    QString source = QString();
    QString target = QString();
    QString onlyWithOption = QString();   // empty the target instead while this option is stored off
};

// What the activation does with a list.
enum class ListRefresh { None, CurrentQuery, AllRows };

struct ActivationDef {
    bool datePickersToToday = true;     // and typed date boxes to today's year, month, day
    ListRefresh ownAccounts = ListRefresh::None;
    ListRefresh customers = ListRefresh::None;
    bool fillParties = false;
    bool lockSettings = true;
    bool focusSearch = true;
};

struct PickListsDef {
    QString customerButton = QStringLiteral("Command2");
    QString customerTag = QString();
    // Where the customer pick list's choice goes; empty: the search's customer-name box, whose
    // change runs the prefix filter.
    QString customerTarget = QString();
    QStringList moreCustomerButtons = QStringList();   // further buttons opening the same pick list
    QString purposeButton = QStringLiteral("Command3");
    QString purposeTag = QString();
    QString purposeBox = QStringLiteral("Text19");
    QString printerButton = QString();      // "选择打印机"
};

// Edit mode of the settings tab.
struct EditModeDef {
    QString editButton = QString();         // "修改"
    QString saveButton = QString();         // "保存"
    QString cancelButton = QString();       // "取消(&C)", wire-transfer style; empty: none
    QString settingsExitButton = QString(); // the settings tab's own "退出(&X)"; empty: none
    bool editDisablesSettingsExit = false;
};

struct ExitDef {
    QStringList buttons = QStringList();        // "退出(&X)" (one on each tab on some forms)
    bool hides = false;         // hide instead of close (the close box always closes)
};

// One print check, run in order; the first failure stops the print.
struct PrintCheckDef {
    // CalendarDate: the numeric date boxes (DateDef::numericBoxes) as they stand make a real
    // calendar date; used where those boxes can be typed over.
    enum class Kind { NotEmpty, PrintableAmount, CalendarDate };
    Kind kind = Kind::NotEmpty;
    QString box = QString();
    QString message = QString();            // NotEmpty only; the amount's message is its Amount::refusalText
    QString focus = QString();
    QStringList dateBoxes = QStringList();  // CalendarDate: these boxes instead of the numeric date boxes
};

struct PrintButtonDef {
    QString button = QString();
    std::vector<PrintCheckDef> checks;
    bool withoutDate = false;   // no date fields, the day of printing as the voucher date
    // This button's own numbers for the long-name rules, in place of the print layout's (one
    // for each of them, in the same order); empty: the layout's.
    std::vector<NameRule> nameRules = {};
};

// The history columns a form fills from a box or a fixed text.
enum class HistoryRole {
    Number, Amount, Purpose, PayerName, PayerAccount, PayerBank, PayeeName, PayeeAccount, PayeeBank
};

// Which boxes make the history record.
struct HistoryDef {
    QString voucherType = QString();
    QString numberBox = QString();
    QString amountBox = QStringLiteral("Text8");
    QString purposeBox = QString();
    QString payerName = QString(), payerAccount = QString(), payerBank = QString();
    QString payeeName = QString(), payeeAccount = QString(), payeeBank = QString();
    bool undated = false;       // a form without a date records the day of printing
    // The voucher date as the numeric date boxes stand (boxes the user may type over) instead
    // of the date last confirmed; pair it with a CalendarDate check.
    bool dateFromBoxes = false;
    // The voucher date from these three boxes (year, month, day typed by the user); pair it
    // with a CalendarDate check on the same boxes.
    QStringList dateBoxes = QStringList();
    // Values that are no box: a column and its fixed text, in place of the column's box.
    std::vector<std::pair<HistoryRole, QString>> literals = {};
};

struct FormDefinition {
    QString name = QString();               // window name ("zpdy")
    QString caption = QString();
    QString entryTabCaption = QString();
    QString settingsTabCaption = QString();
    int tabWidth = 13000;
    int tabHeight = 9000;
    bool minMaxButtons = false;
    bool withoutTabs = false;   // one page, no settings tab (the entry controls stand in the window)
    double settingsFontSize = 10.5;

    std::vector<ControlDef> controls;
    std::vector<LineDef> lines;
    std::vector<EntryPartDef> entryParts;

    LayoutFileDef layoutFile;
    std::vector<SettingsRowDef> settingsRows;
    std::vector<PrintOptionDef> options;
    std::optional<OrientationDef> orientation;

    PrintLayout print;
    std::vector<PrintButtonDef> printButtons;
    HistoryDef history;

    AmountDef amount;
    DateDef date;
    SearchDef search;
    ListsDef lists;
    std::vector<PartyFillDef> parties;
    // What every fill moment runs unless the form gives the event steps of its own.
    StepList partyFillSteps = {step::fill(), step::options()};
    std::vector<EventStepsDef> steps;
    std::vector<BoxCopySet> boxCopySets;
    std::vector<CheckSetDef> checkSets;
    std::vector<ExtraDatePickerDef> extraDatePickers;
    std::vector<CopyDef> copies;
    std::vector<std::pair<QString, QString>> enterChain;   // Enter in first -> focus to second
    ActivationDef activation;
    PickListsDef pickLists;
    EditModeDef editMode;
    ExitDef exit;

    // The caption of the settings row that shows a layout key, as the user knows it ("" when
    // no row shows it).
    QString settingsRowCaption(const QString& key) const;

    // The steps an event runs: the form's own list for it, else the default.
    StepList stepsFor(FormEvent event, const QString& option = QString()) const;

    // Editing helpers for definitions made from another one.
    ControlDef* control(const QString& name);
    const ControlDef* control(const QString& name) const;
    void moveControl(const QString& name, int left, int top, int width = -1, int height = -1);
    void removeControl(const QString& name);
};

} // namespace wexo
