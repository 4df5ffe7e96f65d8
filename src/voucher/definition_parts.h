#pragma once
// Building blocks for form definitions: controls, layout key lists, settings grids, print rows
// with named members, digit rows, page set-up and the common print checks. Every voucher form
// is written with these, so that a definition reads as its tables.
#include "voucher/form_definition.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace wexo::parts {

// ---- controls ----

ControlDef label(const QString& name, const QString& caption, int left, int top, bool bold = false,
                 FormTab tab = FormTab::Entry);
// A form's heading at the top left: blue, bold, 15.75 points.
ControlDef heading(const QString& name, const QString& caption, int left, int top);
// A settings-tab caption: blue, as the settings tab shows its captions.
ControlDef settingsLabel(const QString& name, const QString& caption, int left, int top);
ControlDef control(const QString& name, ControlKind kind, int left, int top, int width = 0, int height = 0,
                   const QString& caption = QString(), FormTab tab = FormTab::Entry);
ControlDef button(const QString& name, const QString& caption, int left, int top, int width = 0, int height = 0,
                  FormTab tab = FormTab::Entry);
ControlDef hiddenBox(const QString& name);
void addHiddenBoxes(FormDefinition& d, std::initializer_list<const char*> names);

// Builds the controls and lines of a definition in order. Labels without a name of their own
// are numbered "Label<n>" as they come, from `firstLabel`; a settings-tab label is blue, as
// label() makes it.
class FormBuilder {
public:
    explicit FormBuilder(FormDefinition& d, int firstLabel = 100) : d_(d), next_(firstLabel) {}

    FormDefinition& definition() { return d_; }

    // A numbered label.
    ControlDef& label(const QString& caption, int left, int top, FormTab tab = FormTab::Entry, bool bold = false);
    // A label with a name of its own.
    ControlDef& namedLabel(const QString& name, const QString& caption, int left, int top, bool bold = false,
                           FormTab tab = FormTab::Entry);
    // The form's heading (parts::heading).
    ControlDef& heading(const QString& name, const QString& caption, int left, int top);
    ControlDef& add(const QString& name, ControlKind kind, int left, int top, int width = 0, int height = 0,
                    const QString& caption = QString(), FormTab tab = FormTab::Entry);
    // Boxes never shown, in order.
    void hiddenBoxes(std::initializer_list<const char*> names);

    // Lines of the voucher picture.
    void line(int x1, int y1, int x2, int y2) { d_.lines.push_back({x1, y1, x2, y2}); }
    void hline(int y, int x1, int x2) { line(x1, y, x2, y); }
    void vline(int x, int y1, int y2) { line(x, y1, x, y2); }
    // Top, bottom, left and right edges, in that order.
    void frame(int left, int top, int right, int bottom);

    // The customer search strip: its prompt, the name box Text43, then the initials, name,
    // reset and pick-list buttons at their lefts, all on one top and height; the last three
    // share a width.
    struct SearchStrip {
        int boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
        int top = 0, height = 0;        // the buttons
        const char* initials = "Command8";
        int initialsLeft = 0, initialsWidth = 0;
        const char* name = "Command5";
        int nameLeft = 0;
        const char* reset = "Command4";
        int resetLeft = 0;
        const char* pick = "Command6";
        int pickLeft = 0;
        int width = 0;                  // the name, reset and pick-list buttons
        const char* pickCaption = "选择(&S)";
        int pickWidth = 0;              // 0: `width`
        // The prompt in front of the strip, at the tab's left; none when empty. Named by
        // `promptName`, else numbered.
        const char* prompt = "";
        const char* promptName = nullptr;
        int promptLeft = 240, promptTop = 0;
        bool promptBold = true;
    };
    void searchStrip(const SearchStrip& s);

    // A party block: its side caption written downwards, two column lines, then a row a line
    // (caption, box) with a line under each (under the last too if `lineUnderLast`). A row
    // without a box calls `emptyRow` with its top, to fill it in place.
    struct PartyRow {
        const char* caption;
        const char* box;
    };
    struct PartyBlock {
        QString side;
        int left = 0, right = 0, top = 0;
        int row = 360;                  // the rows' pitch
        int sideLeft = 120, sideTop = 60;   // the side caption, from left and top
        int captionTop = 60;            // a row's caption below its top
        int boxTop = 30, boxHeight = 285;
        ControlKind boxKind = ControlKind::ReadOnlyBox;
        bool lineUnderLast = false;
        std::function<void(int)> emptyRow = {};
    };
    void partyBlock(const PartyBlock& b, std::initializer_list<PartyRow> rows);

    // A row of one-digit boxes, highest place first, each under its place caption (the last
    // places of 亿 … 分, as many as there are boxes), `step` apart; the first `typed` boxes take
    // typing, the others only show the amount.
    struct DigitBoxes {
        QStringList boxes;
        int left = 0, step = 240;
        int captionLeft = 60, captionTop = 0;   // a caption from its box's left, and its top
        int boxTop = 0, boxWidth = 240, boxHeight = 285;
        int typed = 1;
        // The caption of box k is named by this; unset: a numbered label.
        std::function<QString(int k, const QString& box)> captionName = {};
        bool boxFirst = false;                  // each box before its caption
    };
    void digitBoxes(const DigitBoxes& r);

    // Boxes, each with an optional caption label in front of it and an optional unit label
    // after it ("年", "月", "日至"). The labels stand `labelDrop` below the box's top, a unit
    // `unitGap` right of its box. A label is named by the field, else by the style's naming
    // function of the box, else numbered.
    struct Field {
        const char* box;
        int left = 0, top = 0, width = 0;
        const char* unit = "";          // empty: none
        const char* caption = "";       // empty: none
        int captionLeft = 0;
        const char* unitName = nullptr;
        const char* captionName = nullptr;
        int height = 0;                 // 0: the style's
        std::optional<ControlKind> kind = {};   // unset: the style's
    };
    struct FieldStyle {
        ControlKind kind = ControlKind::ReadOnlyBox;
        int height = 285;
        int labelDrop = 30;
        int unitGap = 30;
        bool boxFirst = false;          // the box before its caption
        std::function<QString(const QString& box)> captionName = {};
        std::function<QString(const QString& box)> unitName = {};
    };
    void fields(const FieldStyle& s, std::initializer_list<Field> list);

    // The heads of a block of settings rows: "设置内容" over the captions, "左右" over the X
    // boxes, "上下" over the Y boxes, on one top; named by `names` (in that order) or numbered.
    struct SettingsHeads {
        int left = 0, xLeft = 0, yLeft = 0, top = 0;
        std::array<const char*, 3> names = {};
    };
    void settingsHeads(const SettingsHeads& h);
    // The settings tab's note on the millimetre boxes; named, or numbered when `name` is empty.
    ControlDef& settingsNote(int left, int top, const QString& name = QString());
    // The settings tab's edit and save buttons.
    struct EditButtons {
        const char* edit = "Command10";
        const char* save = "Command6";
        int editLeft = 0, editTop = 0;
        int saveLeft = 0, saveTop = 0;
        int width = 1095, height = 495;
        const char* editCaption = "修改";
        const char* saveCaption = " 保存";
    };
    void editButtons(const EditButtons& b);

private:
    FormDefinition& d_;
    int next_;
};

// ---- the definition ----

// A new definition's window name, the window's caption, the tabs' captions and the tab
// control's size.
struct FormNames {
    const char* name;
    const char* caption;
    const char* entryTab = nullptr;   // unset: the window's caption
    const char* settingsTab = "";
    int tabWidth = 0, tabHeight = 0;  // 0: FormDefinition's own
};
FormDefinition newForm(const FormNames& n);

// ---- layout keys ----

inline QString key(int n) { return QStringLiteral("text%1").arg(n); }
inline QString box(int n) { return QStringLiteral("Text%1").arg(n); }
// Offset keys "text<k>" with their millimetre boxes "Text<box>", in the given order.
void addOffsetKeys(LayoutFileDef& f, std::initializer_list<std::pair<int, int>> keyAndBox);
void addOffsetKeys(LayoutFileDef& f, const std::vector<std::pair<int, int>>& keyAndBox);

// A settings grid: rows of (caption, X key, Y key) from `top`, `step` twips apart, with the
// caption at `captionLeft` and the boxes at `xLeft` and `yLeft`.
struct SettingsRow {
    const char* caption;
    const char* xKey;
    const char* yKey;
};
void addSettingsColumn(std::vector<SettingsRowDef>& rows, const std::vector<SettingsRow>& list, int captionLeft,
                       int xLeft, int yLeft, int top, int step);

// ---- print ----

// One printed box: its base position and the keys that move it. Members are named at the
// call site: {.box = "Text33", .x = 5596, .y = 916, .xKey = "text73", .yKey = "text74", .date = true}.
struct PrintRow {
    const char* box = nullptr;
    double x = 0;                    // twips, fractions kept
    double y = 0;
    const char* xKey = nullptr;
    const char* yKey = nullptr;
    double size = 9;
    bool date = false;               // left out by the print without date
    const char* onlyWithOption = nullptr;
    int nameRule = -1;               // index into PrintLayout::nameRules: printed by the long-name rule
};
void addPrintRows(PrintLayout& p, std::initializer_list<PrintRow> rows);

// A row of digit boxes (leftmost first) at x0 + step·k, all moved by the same keys, with the
// row's own spacing (DigitRowDef). Returns the row's index.
int addDigitRow(PrintLayout& p, const QStringList& boxes, int x0, int step, int y, const char* xKey, const char* yKey,
                DigitRowDef spacing, double size = 9, const char* onlyWithOption = nullptr);

// Elements of a drawn voucher: a fixed text, a box's text, a text joined from boxes
// ("{Text33}年{Text34}月{Text35}日"), a line; positions relative to the copy's origin.
PrintFieldDef fixedText(const QString& text, int x, int y, double size);
PrintFieldDef boxText(const QString& box, int x, int y, double size);
PrintFieldDef joinedText(const QString& pattern, int x, int y, double size);
PrintFieldDef line(int x1, int y1, int x2, int y2);

// The paper of a print and its one copy's whole-form offset keys (Y rounded, 16 bits).
void setPage(PrintLayout& p, int width, int height, const QString& wholeXKey, const QString& wholeYKey,
             const QString& orientationKey = QString());

// ---- checks ----

PrintCheckDef notEmpty(const QString& box, const QString& message, const QString& focus);
PrintCheckDef printableAmount(const QString& amountBox);
PrintCheckDef calendarDate(const QString& message, const QString& focus, const QStringList& boxes = QStringList());

// The usual checks of a print, in this order: the number box not empty, the date confirmed
// (Text33 not empty, focus on the confirm button Command1) and, where asked, a real calendar
// date, the amount not empty and printable (the amount box Text8), the purpose not empty.
// What a form does not check stays unset: {.number = "Text39", .purpose = "Text19"}.
struct UsualChecks {
    QString number = QString();                         // unset: no number check
    QString numberMessage = QStringLiteral("请输入凭证号");
    bool date = true;                                   // false: a print without date
    QString calendarMessage = QString();                // set: the calendar date check, its message
    QString capitals = QString();                       // the amount checked here; unset: the amount box
    QString purpose = QString();                        // unset: no purpose check
    QString purposeMessage = QStringLiteral("请输入用途");
    QString purposeFocus = QString();                   // unset: the purpose box

    // The same checks for the print without date.
    UsualChecks withoutDate() const
    {
        UsualChecks c = *this;
        c.date = false;
        return c;
    }
};
std::vector<PrintCheckDef> usualChecks(const UsualChecks& c);

} // namespace wexo::parts
