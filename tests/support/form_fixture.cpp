/*
 * Builds a voucher form over a test environment, drives it by control name, and reads back what
 * was recorded or printed. The constructor puts the layout file and table rows in place before the
 * form exists; after that, tests act through form and look at the results through env.
 * fillForPrint and fillParties choose their boxes from the form's definition, while BoxTags and
 * spots help match printed texts to boxes and positions. click, fillForPrint and BoxTags::of end
 * the whole test program through qFatal when given a name they cannot find.
 */
#include "support/form_fixture.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

namespace wexo::test {

FormFixture::FormFixture(FormDefinition definition, const QByteArray& ini, const std::vector<CustomerRow>& customers,
                         const std::vector<OwnAccountRow>& ownAccounts)
{
    if (!ini.isEmpty()) {
        // The file name must be read here, before definition is moved into the form below. The
        // block closes and flushes f, so the layout is on disk when the form is created.
        QFile f(env.file(definition.layoutFile.fileName));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the layout file");
        f.write(ini);
    }
    // value() gives an empty string past a row's end, so a short row still binds all six
    // parameters.
    for (const CustomerRow& c : customers)
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, ?, ?, ?)",
                 {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
    for (const OwnAccountRow& o : ownAccounts)
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES (?, ?, ?, ?, ?)",
                 {o.value(0), o.value(1), o.value(2), o.value(3), o.value(4)});
    form = std::make_unique<VoucherForm>(std::move(definition));
    form->show();
}

// form is declared after env, so it is destroyed first, while env still exists.
FormFixture::~FormFixture() = default;

void FormFixture::click(const QString& name) const
{
    // QAbstractButton covers option buttons as well as push buttons, which is why option() can use
    // this too. Qt ignores click() on a disabled button.
    auto* b = form->findChild<QAbstractButton*>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    b->click();
}

QStringList FormFixture::record(int row)
{
    QSqlQuery q(env.db());
    q.prepare("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, sheng, shi "
              "FROM dyb ORDER BY rowid LIMIT 1 OFFSET ?");
    q.addBindValue(row);
    QStringList out;
    // The 14 matches the columns selected above. A failed query or a row past the end leaves the
    // list empty.
    if (q.exec() && q.next())
        for (int c = 0; c < 14; ++c)
            out << q.value(c).toString();
    return out;
}

const PrintJob& FormFixture::lastJob() const
{
    // Static because a reference is returned; a local job would be gone by the time the caller
    // looks at it.
    static const PrintJob none;
    return env.printer->jobs.empty() ? none : env.printer->jobs.back();
}

// The form's own focus widget is asked for, so the answer does not depend on the window being
// active.
QString FormFixture::focused() const { return form->focusWidget() ? form->focusWidget()->objectName() : QString(); }

void FormFixture::pick(const QString& grid, int row) const
{
    auto* g = form->findChild<QTableView*>(grid);
    g->setCurrentIndex(g->model()->index(row, 0));
}

void FormFixture::option(const QString& name) const { click(name); }

void FormFixture::setDate(const QDate& d, const QString& picker) const
{
    form->findChild<QDateEdit*>(picker)->setDate(d);
}

// The counts are absolute, so the fixture must come with no history, jobs or messages. An empty
// refusal expects one record, one job and no message, then two records; otherwise no record and
// one message, then still no record. A failing QCOMPARE leaves only this function, not the calling
// test.
void FormFixture::checkRefusalAndFailedPrinter(const QString& printButton, const QString& refusal,
                                               const QString& failureMention)
{
    const bool prints = refusal.isEmpty();
    click(printButton);
    QCOMPARE(historyRows(), prints ? 1 : 0);
    QCOMPARE(env.printer->jobs.size(), std::size_t(prints ? 1 : 0));
    QCOMPARE(env.messages.shown.size(), prints ? 0 : 1);
    if (!prints)
        QVERIFY2(env.messages.last().text.contains(refusal), qPrintable(env.messages.last().text));

    env.printer->failNext = true;
    click(printButton);
    QCOMPARE(historyRows(), prints ? 2 : 0);
    if (prints)
        QVERIFY2(env.messages.last().text.contains(failureMention), qPrintable(env.messages.last().text));
}

const std::vector<CustomerRow> TwoCustomers = {
    {"岑沃软件有限公司", "6222001", "工商银行城西支行", "浙江", "杭州", "CWRJYXGS"},
    {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "北京", "海淀", "BJCSKJYXGS"}};
const std::vector<OwnAccountRow> TwoOwnAccounts = {{"本公司甲", "1001", "农业银行城东支行", "江苏", "南京"},
                                                   {"本公司乙", "1002", "中国银行城南支行", "上海", "浦东"}};

namespace {
QList<QLabel*> settingsLabels(VoucherForm& form) { return form.tabs()->widget(1)->findChildren<QLabel*>(); }
} // namespace

// Labels whose top is less than 10 pixels from the box's count as its row, and the rightmost one
// left of the box wins: with labels at x 20 and 120 and the box at 200, the one at 120. Positions
// are relative to the parent, so box and labels must share one.
QString settingsRowOf(VoucherForm& form, QWidget* box)
{
    QLabel* best = nullptr;
    for (QLabel* l : settingsLabels(form))
        if (std::abs(l->y() - box->y()) < 10 && l->x() < box->x() && (!best || l->x() > best->x()))
            best = l;
    return best ? best->text() : QString();
}

// Only the horizontal distance counts: for headings at x 100 and 180 and a box at 170, the
// distances are 70 and 10, so the second wins. On a tie the first one found stays.
QString settingsColumnOf(VoucherForm& form, QWidget* box)
{
    QLabel* best = nullptr;
    for (QLabel* l : settingsLabels(form))
        if ((l->text() == u"左右" || l->text() == u"上下")
            && (!best || std::abs(l->x() - box->x()) < std::abs(best->x() - box->x())))
            best = l;
    return best ? best->text() : QString();
}

BoxTags::BoxTags(const QStringList& boxes)
{
    // The ASCII letters, then the Latin-1 ones (without × and ÷).
    QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // 62 letters join the 52 ASCII ones, making 114 tags.
    for (char16_t c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            letters += QChar(c);
    for (const QString& box : boxes) {
        // Skipped before a letter is taken, so blanks and repeats use none up.
        if (box.isEmpty() || tags_.contains(box))
            continue;
        if (tags_.size() >= letters.size())
            qFatal("more boxes than tags");
        // The number of tags so far is the index of the next letter: the first box gets A, the
        // 27th a.
        const QString tag(letters[tags_.size()]);
        tags_.insert(box, tag);
        boxes_.insert(tag, box);
    }
}

// The lambda collects the names inside the initializer because the other constructor needs the
// finished list before any body runs.
BoxTags::BoxTags(const std::vector<Spot>& spots) : BoxTags([&] {
    QStringList boxes;
    for (const Spot& s : spots)
        boxes << s.box;
    return boxes;
}())
{
}

QString BoxTags::of(const QString& box) const
{
    // Without this check value() would return an empty string, and a test would compare against
    // that.
    if (!tags_.contains(box))
        qFatal("no tag for box %s", qPrintable(box));
    return tags_.value(box);
}

QString BoxTags::boxOf(const QString& printed) const { return boxes_.value(printed, printed); }

std::vector<Spot> spots(const QString& table)
{
    std::vector<Spot> out;
    for (const QString& item : table.split(u' ', Qt::SkipEmptyParts)) {
        // "Text33:4166,525" gives box Text33 at (4166, 525). A missing or unreadable number
        // becomes 0.
        const QStringList xy = item.section(u':', 1).split(u',');
        out.push_back({item.section(u':', 0, 0), QPointF(xy.value(0).toDouble(), xy.value(1).toDouble())});
    }
    return out;
}

void fillForPrint(VoucherForm& form, const PrintButtonDef& button, const Fill& fill)
{
    const FormDefinition& d = form.definition();
    // A fixed day stands in when no valid date is given, so results do not change with the clock.
    const QDate day = fill.date.isValid() ? fill.date : QDate(2026, 12, 16);
    const QStringList date = {QString::number(day.year()), QString::number(day.month()).rightJustified(2, u'0'),
                              QString::number(day.day()).rightJustified(2, u'0')};
    // Boxes are taken in the order year, month, day, and beyond three are ignored. onlyEmpty keeps
    // texts that are already there.
    auto typeDate = [&](const QStringList& boxes, bool onlyEmpty) {
        for (int i = 0; i < boxes.size() && i < 3; ++i)
            if (!onlyEmpty || form.text(boxes[i]).isEmpty())
                form.setText(boxes[i], date[i]);
    };
    // A null name would make findChild accept any date edit, so "-" is searched for when the
    // definition names no picker.
    if (fill.date.isValid())
        if (auto* picker = form.findChild<QDateEdit*>(d.date.picker.isEmpty() ? QStringLiteral("-") : d.date.picker))
            picker->setDate(fill.date);
    if (!fill.typedDate.isEmpty()) {
        for (int i = 0; i < d.date.typedBoxes.size() && i < fill.typedDate.size(); ++i)
            form.setText(d.date.typedBoxes[i], fill.typedDate[i]);
    } else if (fill.confirmDate || fill.date.isValid()) {
        typeDate(d.date.typedBoxes, false);
    }
    if (fill.confirmDate)
        if (auto* confirm = qobject_cast<QPushButton*>(form.widget(d.date.confirmButton)))
            confirm->click();
    if (fill.checkedBoxes) {
        // The boxes the date's confirm writes are left to it; a box that copies another gets
        // its text through the box the user types into.
        const QStringList dateBoxes = d.date.numericBoxes + d.date.capitalBoxes;
        for (const PrintCheckDef& c : button.checks) {
            // With confirmDate false these boxes stay untouched, so a test can see the check on a
            // missing date.
            if (c.kind == PrintCheckDef::Kind::CalendarDate) {
                if (fill.confirmDate)
                    typeDate(c.dateBoxes.isEmpty() ? d.date.numericBoxes : c.dateBoxes, true);
                continue;
            }
            if (c.kind != PrintCheckDef::Kind::NotEmpty || dateBoxes.contains(c.box) || c.focus == d.date.confirmButton
                || c.box == d.amount.amountBox || c.box == d.amount.capitalsBox)
                continue;
            // For a copy from A to B, a check on B types into A. Text already there, such as a
            // picked customer's, is kept.
            QString typed = c.box;
            for (const CopyDef& copy : d.copies)
                if (copy.target == c.box)
                    typed = copy.source;
            if (form.text(typed).isEmpty())
                form.setText(typed, "1");
        }
        form.setText(d.amount.amountBox, "100");
    }
    for (const auto& [box, text] : fill.boxes) {
        if (!form.box(box))
            qFatal("no box %s", qPrintable(box));
        form.setText(box, text);
    }
}

void fillForPrint(VoucherForm& form, const Fill& fill, const QString& button)
{
    const std::vector<PrintButtonDef>& buttons = form.definition().printButtons;
    // The return ends the search at the first match, so qFatal is reached only when no button
    // fits.
    for (const PrintButtonDef& b : buttons)
        if (button.isEmpty() || b.button == button)
            return fillForPrint(form, b, fill);
    qFatal("no print button %s", qPrintable(button));
}

namespace {

// Account digits start at 6 and wrap: n = 5 gives 67890. Names and banks are cut from 42-character
// texts, so a larger n lengthens only accounts; province and city ignore n.
QString partyText(const QString& column, int n)
{
    const QString name = QStringLiteral("岑沃科技发展有限公司北京分公司中关村营业部第一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");
    const QString bank = QStringLiteral("中国工商银行股份有限公司北京海淀中关村支行第一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");
    if (column == QLatin1String("zhh")) {
        QString digits;
        for (int i = 0; i < n; ++i)
            digits += QChar(u'0' + (i + 6) % 10);
        return digits;
    }
    if (column == QLatin1String("sheng") || column == QLatin1String("hp"))
        return QStringLiteral("北京");
    if (column == QLatin1String("shi") || column == QLatin1String("hc"))
        return QStringLiteral("海淀");
    return (column == QLatin1String("khh") ? bank : name).left(n);
}

} // namespace

void fillParties(VoucherForm& form, int n)
{
    const FormDefinition& d = form.definition();
    // Keyed by box, so each box is written once, and a history role set below replaces the party
    // column for the same box. Roles without a box share the empty key, which the last loop skips.
    QHash<QString, QString> columns;
    for (const PartyFillDef& p : d.parties)
        columns.insert(p.box, p.column);
    const HistoryDef& h = d.history;
    for (const QString* b : {&h.payerName, &h.payeeName})
        columns.insert(*b, QStringLiteral("gsmc"));
    for (const QString* b : {&h.payerAccount, &h.payeeAccount})
        columns.insert(*b, QStringLiteral("zhh"));
    for (const QString* b : {&h.payerBank, &h.payeeBank})
        columns.insert(*b, QStringLiteral("khh"));
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (!it.key().isEmpty() && form.box(it.key()))
            form.setText(it.key(), partyText(it.value(), n));
}

} // namespace wexo::test
