/*
 * Turns compact tables of numbers and captions into the entries of a form definition: controls,
 * picture lines, layout keys, settings rows, print fields and print checks. The free functions
 * return a finished value or append to the list they are given, and the FormBuilder methods append
 * to the one definition they hold by reference. The larger builder methods work out positions and
 * pass them on to label, namedLabel, add, hline and vline. Entries keep the order of the calls,
 * and label numbers and digit-row indexes depend on that order. Nothing is checked here for
 * duplicate or unknown names.
 */
#include "voucher/definition_parts.h"

namespace wexo::parts {

// A null entryTab takes the window caption, but an empty string is kept and gives an empty tab
// caption. A zero width or height leaves the value FormDefinition starts with.
FormDefinition newForm(const FormNames& n)
{
    FormDefinition d;
    d.name = QString::fromLatin1(n.name);
    d.caption = QString::fromUtf8(n.caption);
    d.entryTabCaption = n.entryTab ? QString::fromUtf8(n.entryTab) : d.caption;
    d.settingsTabCaption = QString::fromUtf8(n.settingsTab);
    if (n.tabWidth)
        d.tabWidth = n.tabWidth;
    if (n.tabHeight)
        d.tabHeight = n.tabHeight;
    return d;
}

ControlDef label(const QString& name, const QString& caption, int left, int top, bool bold, FormTab tab)
{
    // The values are given by position, so they must follow the order of ControlDef's members. The
    // zeros after left and top are width and height, and the last value turns settings-tab labels
    // blue.
    return {name, ControlKind::Label, caption, left, top, 0, 0, tab, 0, bold, tab == FormTab::Settings};
}

ControlDef heading(const QString& name, const QString& caption, int left, int top)
{
    ControlDef c = label(name, caption, left, top, true);
    // Set after label() has built the control, since label() takes neither a size nor a colour and
    // gives blue only on the settings tab.
    c.fontSize = 15.75;
    c.blue = true;
    return c;
}

ControlDef settingsLabel(const QString& name, const QString& caption, int left, int top)
{
    return label(name, caption, left, top, false, FormTab::Settings);
}

ControlDef control(const QString& name, ControlKind kind, int left, int top, int width, int height,
                   const QString& caption, FormTab tab)
{
    return {name, kind, caption, left, top, width, height, tab};
}

ControlDef button(const QString& name, const QString& caption, int left, int top, int width, int height, FormTab tab)
{
    return control(name, ControlKind::Button, left, top, width, height, caption, tab);
}

ControlDef hiddenBox(const QString& name) { return control(name, ControlKind::HiddenBox, 0, 0); }

void addHiddenBoxes(FormDefinition& d, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        d.controls.push_back(hiddenBox(QString::fromLatin1(n)));
}

ControlDef& FormBuilder::label(const QString& caption, int left, int top, FormTab tab, bool bold)
{
    // Only labels without a name use up a number. With the default start of 100 the first two are
    // Label100 and Label101, and inserting one earlier shifts the names of those after it. The
    // returned reference is meant for adjusting the control at once, before another one is added.
    d_.controls.push_back(parts::label(QStringLiteral("Label%1").arg(next_++), caption, left, top, bold, tab));
    return d_.controls.back();
}

ControlDef& FormBuilder::namedLabel(const QString& name, const QString& caption, int left, int top, bool bold,
                                    FormTab tab)
{
    d_.controls.push_back(parts::label(name, caption, left, top, bold, tab));
    return d_.controls.back();
}

ControlDef& FormBuilder::heading(const QString& name, const QString& caption, int left, int top)
{
    d_.controls.push_back(parts::heading(name, caption, left, top));
    return d_.controls.back();
}

ControlDef& FormBuilder::add(const QString& name, ControlKind kind, int left, int top, int width, int height,
                             const QString& caption, FormTab tab)
{
    d_.controls.push_back(control(name, kind, left, top, width, height, caption, tab));
    return d_.controls.back();
}

void FormBuilder::hiddenBoxes(std::initializer_list<const char*> names)
{
    addHiddenBoxes(d_, names);
}

void FormBuilder::frame(int left, int top, int right, int bottom)
{
    hline(top, left, right);
    hline(bottom, left, right);
    vline(left, top, bottom);
    vline(right, top, bottom);
}

void FormBuilder::searchStrip(const SearchStrip& s)
{
    // Looks at the first character, so an unset prompt must be an empty string and not null.
    if (*s.prompt) {
        // Both branches return a reference to the stored control, so setting bold on the result
        // changes the definition itself and not a copy.
        const QString prompt = QString::fromUtf8(s.prompt);
        (s.promptName ? namedLabel(QString::fromLatin1(s.promptName), prompt, s.promptLeft, s.promptTop)
                      : label(prompt, s.promptLeft, s.promptTop))
            .bold = s.promptBold;
    }
    // The box name is fixed, so a second strip in the same form would repeat Text43.
    add(QStringLiteral("Text43"), ControlKind::Box, s.boxLeft, s.boxTop, s.boxWidth, s.boxHeight);
    add(QString::fromLatin1(s.initials), ControlKind::Button, s.initialsLeft, s.top, s.initialsWidth, s.height,
        QStringLiteral("简称查找(&J)"));
    add(QString::fromLatin1(s.name), ControlKind::Button, s.nameLeft, s.top, s.width, s.height, QStringLiteral("查找(&F)"));
    add(QString::fromLatin1(s.reset), ControlKind::Button, s.resetLeft, s.top, s.width, s.height,
        QStringLiteral("刷新(&R)"));
    add(QString::fromLatin1(s.pick), ControlKind::Button, s.pickLeft, s.top, s.pickWidth ? s.pickWidth : s.width,
        s.height, QString::fromUtf8(s.pickCaption));
}

void FormBuilder::partyBlock(const PartyBlock& b, std::initializer_list<PartyRow> rows)
{
    // Worked out before the rows are placed, because the column lines span them all: four rows of
    // 360 from top 1000 give 2440.
    const int bottom = b.top + b.row * int(rows.size());
    label(b.side, b.left + b.sideLeft, b.top + b.sideTop);
    vline(b.left + 480, b.top, bottom);
    vline(b.left + 1500, b.top, bottom);
    int y = b.top;
    for (const PartyRow& r : rows) {
        label(QString::fromUtf8(r.caption), b.left + 540, y + b.captionTop);
        // The box starts 60 right of the second column line and ends 60 before the right edge:
        // 1560 from the left plus a width of right - left - 1620. A row with neither box nor
        // emptyRow keeps only its caption.
        if (r.box)
            add(QString::fromLatin1(r.box), b.boxKind, b.left + 1560, y + b.boxTop, b.right - b.left - 1620, b.boxHeight);
        else if (b.emptyRow)
            b.emptyRow(y);
        // From here y is the bottom of the row just placed. It equals `bottom` only after the last
        // row, which is how that row's line is left out unless lineUnderLast asks for it.
        y += b.row;
        if (b.lineUnderLast || y < bottom)
            hline(y, b.left + 480, b.right);
    }
}

void FormBuilder::digitBoxes(const DigitBoxes& r)
{
    static const QStringList places = {QStringLiteral("亿"), QStringLiteral("千"), QStringLiteral("百"),
                                       QStringLiteral("十"), QStringLiteral("万"), QStringLiteral("千"),
                                       QStringLiteral("百"), QStringLiteral("十"), QStringLiteral("元"),
                                       QStringLiteral("角"), QStringLiteral("分")};
    // Takes the captions from the low end, so the last box is 分: three boxes give mid(8), which is
    // 元, 角, 分. There are eleven places, so a row may have at most eleven boxes.
    const QStringList captions = places.mid(places.size() - r.boxes.size());
    for (int k = 0; k < r.boxes.size(); ++k) {
        const int left = r.left + r.step * k;
        // Captures the loop's k and left by reference and is called once in each pass, before or
        // after the box. The choice changes the order in the control list, not the positions.
        auto caption = [&] {
            if (r.captionName)
                namedLabel(r.captionName(k, r.boxes[k]), captions[k], left + r.captionLeft, r.captionTop);
            else
                label(captions[k], left + r.captionLeft, r.captionTop);
        };
        if (!r.boxFirst)
            caption();
        add(r.boxes[k], k < r.typed ? ControlKind::Box : ControlKind::ReadOnlyBox, left, r.boxTop, r.boxWidth,
            r.boxHeight);
        if (r.boxFirst)
            caption();
    }
}

void FormBuilder::fields(const FieldStyle& s, std::initializer_list<Field> list)
{
    // The field's own name wins, then the style's naming function, which is given the box name,
    // and last a running number. Only that last case advances the label counter.
    auto named = [this](const char* name, const std::function<QString(const QString&)>& nameOf, const QString& box,
                        const char* caption, int left, int top) {
        if (name)
            namedLabel(QString::fromLatin1(name), QString::fromUtf8(caption), left, top);
        else if (nameOf)
            namedLabel(nameOf(box), QString::fromUtf8(caption), left, top);
        else
            label(QString::fromUtf8(caption), left, top);
    };
    for (const Field& f : list) {
        const QString box = QString::fromLatin1(f.box);
        const int labelTop = f.top + s.labelDrop;
        // Caption and unit are tested by their first character, so they may be empty but not null.
        if (*f.caption && !s.boxFirst)
            named(f.captionName, s.captionName, box, f.caption, f.captionLeft, labelTop);
        add(box, f.kind.value_or(s.kind), f.left, f.top, f.width, f.height ? f.height : s.height);
        if (*f.caption && s.boxFirst)
            named(f.captionName, s.captionName, box, f.caption, f.captionLeft, labelTop);
        // The unit follows the box whatever boxFirst says. A box at 1000 with width 600 and a gap
        // of 30 puts it at 1630.
        if (*f.unit)
            named(f.unitName, s.unitName, box, f.unit, f.left + f.width + s.unitGap, labelTop);
    }
}

void FormBuilder::settingsHeads(const SettingsHeads& h)
{
    const QString captions[] = {QStringLiteral("设置内容"), QStringLiteral("左右"), QStringLiteral("上下")};
    const int lefts[] = {h.left, h.xLeft, h.yLeft};
    // Each head is decided separately, so named and numbered heads can be mixed.
    for (int i = 0; i < 3; ++i) {
        if (h.names[i])
            namedLabel(QString::fromLatin1(h.names[i]), captions[i], lefts[i], h.top, false, FormTab::Settings);
        else
            label(captions[i], lefts[i], h.top, FormTab::Settings);
    }
}

ControlDef& FormBuilder::settingsNote(int left, int top, const QString& name)
{
    const QString note = QStringLiteral("数字减小为左或上，反之为右或下(数值可为负,单位为毫米)");
    return name.isEmpty() ? label(note, left, top, FormTab::Settings)
                          : namedLabel(name, note, left, top, false, FormTab::Settings);
}

void FormBuilder::editButtons(const EditButtons& b)
{
    // The tab is passed explicitly because add() defaults to the entry tab. The default save name
    // Command6 is also the search strip's default pick name, so a form with both must name one of
    // them differently.
    add(QString::fromLatin1(b.edit), ControlKind::Button, b.editLeft, b.editTop, b.width, b.height,
        QString::fromUtf8(b.editCaption), FormTab::Settings);
    add(QString::fromLatin1(b.save), ControlKind::Button, b.saveLeft, b.saveTop, b.width, b.height,
        QString::fromUtf8(b.saveCaption), FormTab::Settings);
}

void addOffsetKeys(LayoutFileDef& f, const std::vector<std::pair<int, int>>& keyAndBox)
{
    // Key and box names differ in the case of the first letter: the pair {73, 12} ties key
    // "text73" to box "Text12".
    for (const auto& [k, b] : keyAndBox)
        f.keys.push_back({key(k), LayoutKeyKind::Offset, box(b)});
}

void addOffsetKeys(LayoutFileDef& f, std::initializer_list<std::pair<int, int>> keyAndBox)
{
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    addOffsetKeys(f, std::vector<std::pair<int, int>>(keyAndBox));
}

void addSettingsColumn(std::vector<SettingsRowDef>& rows, const std::vector<SettingsRow>& list, int captionLeft,
                       int xLeft, int yLeft, int top, int step)
{
    // `top` is a local copy, so a second column can start from the same value. From 600 with a
    // step of 360 the rows stand at 600, 960 and 1320.
    for (const SettingsRow& r : list) {
        rows.push_back({QString::fromUtf8(r.caption), QString::fromLatin1(r.xKey), QString::fromLatin1(r.yKey),
                        captionLeft, xLeft, yLeft, top});
        top += step;
    }
}

namespace {
// A null or empty key gives an empty list, not a list holding one empty key name.
QStringList keyList(const char* k) { return k && *k ? QStringList{QString::fromLatin1(k)} : QStringList(); }
} // namespace

void addPrintRows(PrintLayout& p, std::initializer_list<PrintRow> rows)
{
    for (const PrintRow& r : rows) {
        PrintFieldDef f;
        f.box = QString::fromLatin1(r.box);
        f.baseX = r.x;
        f.baseY = r.y;
        f.xKeys = keyList(r.xKey);
        f.yKeys = keyList(r.yKey);
        f.fontSize = r.size;
        f.isDate = r.date;
        f.nameRule = r.nameRule;
        f.onlyWithOption = r.onlyWithOption ? QString::fromLatin1(r.onlyWithOption) : QString();
        p.fields.push_back(f);
    }
}

int addDigitRow(PrintLayout& p, const QStringList& boxes, int x0, int step, int y, const char* xKey, const char* yKey,
                DigitRowDef spacing, double size, const char* onlyWithOption)
{
    // The spacing goes in first so that its index is known when the fields are made. Fields refer
    // to their row by this index, so rows already added must keep their places.
    p.digitRows.push_back(std::move(spacing));
    const int row = int(p.digitRows.size()) - 1;
    for (int k = 0; k < boxes.size(); ++k) {
        PrintFieldDef f;
        f.box = boxes[k];
        // With x0 5000 and step 240, the third box (k = 2) gets base position 5480.
        f.baseX = x0 + step * k;
        f.baseY = y;
        f.xKeys = keyList(xKey);
        f.yKeys = keyList(yKey);
        f.fontSize = size;
        f.digitRow = row;
        f.digitIndex = k;
        f.onlyWithOption = onlyWithOption ? QString::fromLatin1(onlyWithOption) : QString();
        p.fields.push_back(f);
    }
    return row;
}

namespace {
PrintFieldDef element(PrintFieldDef::Kind kind, int x, int y, double size)
{
    PrintFieldDef f;
    f.kind = kind;
    f.baseX = x;
    f.baseY = y;
    f.fontSize = size;
    return f;
}
} // namespace

PrintFieldDef fixedText(const QString& text, int x, int y, double size)
{
    PrintFieldDef f = element(PrintFieldDef::Kind::Fixed, x, y, size);
    f.text = text;
    return f;
}

PrintFieldDef boxText(const QString& name, int x, int y, double size)
{
    PrintFieldDef f = element(PrintFieldDef::Kind::Box, x, y, size);
    f.box = name;
    return f;
}

PrintFieldDef joinedText(const QString& pattern, int x, int y, double size)
{
    PrintFieldDef f = element(PrintFieldDef::Kind::Joined, x, y, size);
    f.text = pattern;
    return f;
}

PrintFieldDef line(int x1, int y1, int x2, int y2)
{
    // The end is a position like the start, not a length. The 9 only fills element()'s size
    // parameter, as a line carries no text.
    PrintFieldDef f = element(PrintFieldDef::Kind::Line, x1, y1, 9);
    f.endX = x2;
    f.endY = y2;
    return f;
}

void setPage(PrintLayout& p, int width, int height, const QString& wholeXKey, const QString& wholeYKey,
             const QString& orientationKey)
{
    p.paperWidth = width;
    p.paperHeight = height;
    p.orientationKey = orientationKey;
    PrintCopyDef copy;
    copy.x = wholeXKey;
    copy.y = wholeYKey;
    copy.roundY = true;
    // Replaces the whole list, so further copies must be added after this call.
    p.copies = {copy};
}

PrintCheckDef notEmpty(const QString& box, const QString& message, const QString& focus)
{
    return {PrintCheckDef::Kind::NotEmpty, box, message, focus};
}

PrintCheckDef printableAmount(const QString& amountBox)
{
    // The amount box is also the focus, and the message is left empty.
    return {PrintCheckDef::Kind::PrintableAmount, amountBox, QString(), amountBox};
}

PrintCheckDef calendarDate(const QString& message, const QString& focus, const QStringList& boxes)
{
    return {PrintCheckDef::Kind::CalendarDate, QString(), message, focus, boxes};
}

std::vector<PrintCheckDef> usualChecks(const UsualChecks& c)
{
    const QString amountBox = QStringLiteral("Text8");
    const QString confirm = QStringLiteral("Command1");
    std::vector<PrintCheckDef> checks;
    if (!c.number.isEmpty())
        checks.push_back(notEmpty(c.number, c.numberMessage, c.number));
    // Without the date both date checks drop out, even when calendarMessage is set, so
    // withoutDate() has to change only this one flag.
    if (c.date) {
        checks.push_back(notEmpty(QStringLiteral("Text33"), QStringLiteral("请确认日期"), confirm));
        if (!c.calendarMessage.isEmpty())
            checks.push_back(calendarDate(c.calendarMessage, confirm));
    }
    // The emptiness test may look at the capitals box, but the focus goes to Text8 either way. It
    // stands before the printable check, so a blank amount comes first in the list with its own
    // message.
    checks.push_back(notEmpty(c.capitals.isEmpty() ? amountBox : c.capitals, QStringLiteral("请输入金额"), amountBox));
    checks.push_back(printableAmount(amountBox));
    if (!c.purpose.isEmpty())
        checks.push_back(notEmpty(c.purpose, c.purposeMessage, c.purposeFocus.isEmpty() ? c.purpose : c.purposeFocus));
    return checks;
}

} // namespace wexo::parts
