// Every registered voucher form's definition is sound: every name it refers to exists with a
// fitting kind, keys are unique, no field at zero offsets falls off its page, and a name,
// account or bank of 40 characters prints whole; a longer one is refused before the record.
// Every form opens cleanly, and on each of its tabs no control covers another or another's caption.
#include "support/form_fixture.h"
#include "support/test_env.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "voucher/definition_check.h"
#include "voucher/print_model.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/vouchers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

using namespace wexo;

namespace {

// The registered form of this window name; null: none.
const VoucherFormEntry* formNamed(const QString& windowName)
{
    for (const VoucherFormEntry& e : voucherForms())
        if (windowName == QLatin1String(e.windowName))
            return &e;
    return nullptr;
}

// A plain frame (a line or a box drawn around other controls) or a group box: it stands
// behind the controls drawn inside it.
bool isFrame(const QWidget* w)
{
    return w->metaObject() == &QFrame::staticMetaObject || qobject_cast<const QGroupBox*>(w);
}

bool isPicture(const QWidget* w)
{
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->pixmap().isNull();
}

// What the user sees as one control; the widgets a control is made of (a date edit's text
// box, a grid's headers and scroll bars, the tab bar's arrows) are no controls of their own.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || isFrame(w);
}

bool isPartOfAControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if ((isControl(p) && !isFrame(p)) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

QString describe(const QWidget* w)
{
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (!text.isEmpty())
        name += QStringLiteral("「%1」").arg(QString(text).replace(u'\n', u' '));
    return name;
}

QRect windowRect(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Where a label's text stands: its lines' widths (as the font measures them) placed by the
// label's alignment in its contents. A text wider than the label reaches past its edge.
QRect textRect(const QLabel* l, const QWidget* window)
{
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect r = l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
    return r.translated(l->mapTo(window, QPoint(0, 0)));
}

// The controls shown on the tab in front.
std::vector<const QWidget*> shownControls(const QWidget* window)
{
    std::vector<const QWidget*> controls;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && isControl(w) && !isPicture(w) && !isPartOfAControl(w, window))
            controls.push_back(w);
    return controls;
}

// Two controls side by side may share their border line (the digit boxes of an amount, a row
// of buttons): an overlap one pixel deep covers no text and no arrow.
bool coversMoreThanABorder(const QRect& a, const QRect& b)
{
    const QRect common = a & b;
    return common.width() > 1 && common.height() > 1;
}

// Every place on the tab in front where a control covers another (its text, its drop-down
// arrow), or stands on a caption's text or right against it.
QStringList overlapsOnShownTab(const QWidget* window)
{
    const std::vector<const QWidget*> controls = shownControls(window);
    QStringList found;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || isFrame(a) || isFrame(b))
                continue;
            const QRect ra = windowRect(a, window);
            const QRect rb = windowRect(b, window);
            if (coversMoreThanABorder(ra, rb)) {
                const QRect common = ra & rb;
                found << QStringLiteral("%1 and %2 overlap (%3 x %4 px)")
                             .arg(describe(a), describe(b))
                             .arg(common.width())
                             .arg(common.height());
                continue;
            }
            // A caption keeps a pixel of space: text touching a box reads as running under it.
            for (auto [caption, other, otherRect] : {std::tuple{a, b, rb}, std::tuple{b, a, ra}}) {
                const auto* l = qobject_cast<const QLabel*>(caption);
                if (l && !l->text().isEmpty() && textRect(l, window).adjusted(-1, -1, 1, 1).intersects(otherRect))
                    found << QStringLiteral("the text of %1 runs into %2").arg(describe(caption), describe(other));
            }
        }
    }
    return found;
}

// Every line of the voucher picture that runs through a control rather than along its border.
QStringList linesThroughControls(const VoucherForm& form)
{
    const QWidget* page = nullptr;
    for (const ControlDef& c : form.definition().controls)
        if (c.tab == FormTab::Entry && form.widget(c.name))
            page = form.widget(c.name)->parentWidget();
    if (!page)
        return {};
    const QPoint origin = page->mapTo(&form, QPoint(0, 0));
    QStringList found;
    for (const LineDef& l : form.definition().lines) {
        const QRect line = QRect(QPoint(px(std::min(l.x1, l.x2)), px(std::min(l.y1, l.y2))),
                                 QPoint(px(std::max(l.x1, l.x2)), px(std::max(l.y1, l.y2))))
                               .translated(origin);
        for (const QWidget* w : shownControls(&form))
            if (!qobject_cast<const QLabel*>(w) && windowRect(w, &form).adjusted(1, 1, -1, -1).intersects(line))
                found << QStringLiteral("the line (%1, %2)-(%3, %4) runs through %5")
                             .arg(l.x1)
                             .arg(l.y1)
                             .arg(l.x2)
                             .arg(l.y2)
                             .arg(describe(w));
    }
    return found;
}

void click(VoucherForm& form, const QString& button)
{
    auto* b = qobject_cast<QPushButton*>(form.widget(button));
    QVERIFY2(b, qPrintable(button));
    b->click();
}

} // namespace

class TestRegisteredForms : public QObject {
    Q_OBJECT
private slots:
    void definitionsAreSound_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < voucherForms().size(); ++i)
            QTest::newRow(voucherForms()[i].windowName) << int(i);
    }
    void definitionsAreSound()
    {
        QFETCH(int, index);
        const VoucherFormEntry& entry = voucherForms()[std::size_t(index)];
        const FormDefinition d = entry.definition();
        QCOMPARE(d.name, QString::fromLatin1(entry.windowName));
        const QStringList problems = CheckDefinition(d);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // At zero offsets 1000 full-width characters in every name, account and bank box cannot
    // print: they are refused, by the form's long-name rules (its own and its print buttons'),
    // the message naming a box as the user knows it, never by its control name.
    void thousandCharactersAreRefused_data() { definitionsAreSound_data(); }
    void thousandCharactersAreRefused()
    {
        QFETCH(int, index);
        test::TestEnv env;
        const FormDefinition d = voucherForms()[std::size_t(index)].definition();
        VoucherForm form(d);
        const QStringList parties = PartyBoxes(d);
        QVERIFY(!parties.isEmpty());
        std::vector<PrintLayout> prints = {d.print};
        for (const PrintButtonDef& b : d.printButtons)
            if (!b.nameRules.empty()) {
                prints.push_back(d.print);
                prints.back().nameRules = b.nameRules;
            }
        RecordingPrintDevice printer;
        const LayoutValues zero;
        const QString text(1000, QChar(u'汉'));
        PrintInputs in;
        in.values = &zero;
        in.boxText = [&](const QString& box) { return parties.contains(box) ? text : QString(); };
        in.fieldCaption = [&](const PrintFieldDef& f) { return form.fieldCaption(f); };
        in.textCaption = [&](const PrintFieldDef& f) { return form.boxCaption(f.box); };
        in.device = &printer;
        for (const PrintLayout& print : prints) {
            QString error;
            QVERIFY(!PlaceFields(print, in, {}, &error));
            QVERIFY2(error.contains(QStringLiteral("”的文字超出纸张的可打印范围，打印不全"))
                         || error.contains(QStringLiteral("”的文字太长，缩小到 6 磅仍会压到")),
                     qPrintable(error));
            QVERIFY2(!error.contains(QStringLiteral("“Text")) && !error.startsWith(QStringLiteral("“”")), qPrintable(error));
        }
    }

    // Every form filled for its first print button, with 28 full-width characters in every
    // name, account and bank box (a long company or bank branch name) and a purpose of 8 (the
    // room 交款单 gives it at 7 points), prints, its long texts smaller where they need to be,
    // but where a box holds fewer (tspz's own bank cell, 2280 twips, holds 19 at 6 points);
    // with 40 it prints or, where a text cannot fit even at 6 points, is refused before the
    // record. No printed text's ink touches another's or an upright line drawn across it. The
    // room is the form's: with every other box the user sees filled as well (a customer's
    // province and city, remarks, bill details), the long texts print at the same sizes.
    void longPartiesPrintClearOfEachOther_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("characters");
        for (std::size_t i = 0; i < voucherForms().size(); ++i)
            for (const int characters : {28, 40})
                QTest::addRow("%s %d", voucherForms()[i].windowName, characters) << int(i) << characters;
    }
    void longPartiesPrintClearOfEachOther()
    {
        QFETCH(int, index);
        QFETCH(int, characters);
        const QString form = QString::fromLatin1(voucherForms()[std::size_t(index)].windowName);
        const bool mayRefuse = characters == 40 || form == u"tspz";
        // jzdgs2's purpose is the bill type, whose cell on the receipt holds 6 at 6 points.
        const QString purpose = form == u"jzdgs2" ? QStringLiteral("银行承兑汇票") : QStringLiteral("支付二季度材料款");
        const QString longText(characters, QChar(u'汉'));
        std::map<std::pair<double, double>, double> sizes[2];   // the long texts' sizes by place
        for (const bool othersFilled : {false, true}) {
            test::TestEnv env;
            VoucherForm v(voucherForms()[std::size_t(index)].definition());
            v.show();
            const FormDefinition& d = v.definition();
            const PrintButtonDef& button = d.printButtons.front();
            test::fillForPrint(v, button);
            const QStringList parties = PartyBoxes(d);
            for (const QString& box : parties)
                if (v.box(box))
                    v.setText(box, longText);
            if (v.box(d.history.purposeBox))
                v.setText(d.history.purposeBox, purpose);
            // The amount's own boxes (its capitals, digits and copies) are the program's.
            QStringList amountBoxes = {d.amount.amountBox, d.amount.capitalsBox};
            for (const QStringList& row : d.amount.digitRows)
                amountBoxes << row;
            for (const AmountSideOutput& o : d.amount.sideOutputs)
                amountBoxes << o.box;
            if (othersFilled)
                for (const PrintFieldDef& f : d.print.fields) {
                    if (amountBoxes.contains(f.box))
                        continue;
                    const ControlDef* c = d.control(f.box);
                    if (f.kind == PrintFieldDef::Kind::Box && f.digitRow < 0 && !f.isDate && c && c->tab == FormTab::Entry
                        && c->kind != ControlKind::HiddenBox && !c->hidden && v.box(f.box) && v.text(f.box).isEmpty())
                        v.setText(f.box, QStringLiteral("北京"));
                }
            if (!v.print(button)) {
                QVERIFY2(mayRefuse, qPrintable(env.messages.texts().join('\n')));
                QCOMPARE(env.messages.shown.size(), 1);
                QVERIFY2(env.messages.last().text.contains(QStringLiteral("”的文字太长，缩小到 6 磅仍会压到")),
                         qPrintable(env.messages.last().text));
                QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 0);
                QVERIFY(env.printer->jobs.empty());
                sizes[othersFilled][{-1, -1}] = 0;   // refused
                continue;
            }
            const PrintJob& job = env.printer->jobs.back();
            struct Box {
                QString text;
                QRectF ink;
            };
            std::vector<Box> texts;
            std::vector<QLineF> uprights;
            for (const PrintOp& op : job.ops) {
                if (op.kind == PrintOp::Kind::Text && !op.text.trimmed().isEmpty()) {
                    // Where its ink lies, from the glyphs' outlines.
                    const QFont font = printFont(op.fontName, op.fontSize, op.bold);
                    QPainterPath outlines;
                    outlines.addText(op.x, op.y + QFontMetricsF(font).ascent(), font, op.text);
                    texts.push_back({op.text, outlines.boundingRect()});
                    if (longText.startsWith(op.text))
                        sizes[othersFilled][{op.x, op.y}] = op.fontSize;
                } else if (op.kind == PrintOp::Kind::Line && op.x == op.x2) {
                    uprights.emplace_back(op.x, op.y, op.x2, op.y2);
                }
            }
            const auto describe = [](const Box& b) {
                return QStringLiteral("%1 at %2,%3 to %4,%5")
                    .arg(b.text.left(6)).arg(b.ink.left()).arg(b.ink.top()).arg(b.ink.right()).arg(b.ink.bottom());
            };
            QStringList found;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const QRectF a = texts[i].ink.adjusted(0.5, 0.5, -0.5, -0.5);
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    if (a.intersects(texts[j].ink))
                        found << describe(texts[i]) + " overlaps " + describe(texts[j]);
                for (const QLineF& l : uprights)
                    if (l.x1() > a.left() && l.x1() < a.right() && std::min(l.y1(), l.y2()) < a.bottom()
                        && std::max(l.y1(), l.y2()) > a.top())
                        found << describe(texts[i]) + QStringLiteral(" crosses the line at x %1").arg(l.x1());
            }
            for (const QString& f : found)
                qWarning("%s", qUtf8Printable(f));
            QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 overlaps").arg(found.size())));
        }
        QVERIFY2(sizes[0] == sizes[1], "the long texts print at other sizes when the other boxes are filled");
    }

    // What the name, account and bank boxes of every form hold at zero offsets, as README's
    // table says: the most characters (Chinese for names and banks, digits for accounts) that
    // print at the size the form gives a short text, then at all (down to 6 points), the
    // fewest over the form's boxes of that kind, each filled alone as a pick fills it (what
    // copies it takes it too). Worked by hand: jzddy's payer column is 4391 twips to the
    // payee's, holding 23 at 9 points (23 x 180 + 90 = 4230) and 36 at 6 (36 x 120 + 60 =
    // 4380); tspz's own bank cell is 2280 twips to 地址's, holding 18 at 6 points (18 x 120 + 60 = 2220).
    void whatTheBoxesHold_data() { definitionsAreSound_data(); }
    void whatTheBoxesHold()
    {
        QFETCH(int, index);
        const QString form = QString::fromLatin1(voucherForms()[std::size_t(index)].windowName);
        // form: name, account, bank, each "at its own size / at 6 points"; as README has it.
        const QHash<QString, QString> expected = {
            {"zpdy", "28 / 42 | – | –"},
            {"zpdy2", "28 / 42 | – | –"},
            {"jzddy", "23 / 36 | 47 / 72 | 23 / 36"},
            {"jzdgs3", "23 / 36 | 47 / 72 | 23 / 36"},
            {"jzdgs4", "74 / 111 | 148 / 222 | 62 / 94"},
            {"jzdgs5", "74 / 111 | 148 / 222 | 62 / 94"},
            {"sksj", "18 / 37 | – | –"},
            {"jkddy", "19 / 29 | 39 / 58 | 19 / 29"},
            {"xjjkd", "24 / 37 | 49 / 75 | –"},
            {"xjjkdgs2", "21 / 32 | 43 / 65 | 34 / 51"},
            {"jkpz", "32 / 49 | 65 / 98 | 32 / 49"},
            {"hkpz", "32 / 49 | 65 / 98 | 32 / 49"},
            {"lxpz", "32 / 49 | 65 / 98 | 32 / 49"},
            {"jzdgs2", "12 / 28 | 38 / 57 | 12 / 28"},
            {"dhpz02", "12 / 37 | 50 / 75 | 25 / 37"},
            {"tydhpz", "23 / 36 | 47 / 72 | 23 / 36"},
            {"tyywsqs", "23 / 36 | 47 / 72 | 23 / 36"},
            {"dhpz03", "18 / 54 | 47 / 72 | 23 / 36"},
            {"djwexo", "15 / 43 | 38 / 57 | 12 / 28"},
            {"djpz02", "15 / 64 | 66 / 98 | 15 / 49"},
            {"whhkpz", "23 / 36 | 47 / 72 | 23 / 36"},
            {"tspz", "23 / 35 | 46 / 70 | 12 / 18"},
            {"czzfpz", "15 / 36 | 47 / 72 | 23 / 36"},
            {"nhjsywsqs", "25 / 38 | 51 / 77 | 25 / 38"},
            {"jhdhpz", "27 / 40 | 54 / 81 | 27 / 40"},
        };
        const FormDefinition d = voucherForms()[std::size_t(index)].definition();
        QHash<QString, QString> kinds;   // box -> gsmc, zhh or khh
        for (const PartyFillDef& p : d.parties)
            if (p.column == u"gsmc" || p.column == u"zhh" || p.column == u"khh")
                kinds.insert(p.box, p.column);
        const HistoryDef& h = d.history;
        for (const auto& [box, kind] : {std::pair{h.payerName, "gsmc"}, {h.payeeName, "gsmc"}, {h.payerAccount, "zhh"},
                                        {h.payeeAccount, "zhh"}, {h.payerBank, "khh"}, {h.payeeBank, "khh"}})
            if (!box.isEmpty())
                kinds.insert(box, QString::fromLatin1(kind));
        test::TestEnv env;
        VoucherForm v(d);
        v.show();
        const PrintButtonDef& button = d.printButtons.front();
        // The smallest size the box's text prints at with n characters; 0: refused.
        test::fillForPrint(v, button);
        QHash<QString, QString> filled;   // as the fill leaves them
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            filled.insert(it.key(), v.text(it.key()));
        const auto printedSize = [&](const QString& box, const QString& kind, int n) {
            test::fillForPrint(v, button);
            for (auto it = filled.begin(); it != filled.end(); ++it)
                v.setText(it.key(), it.value());
            const QChar c = kind == u"zhh" ? QChar(u'8') : QChar(u'汉');
            const QString text(n, c);
            v.setText(box, text);
            env.printer->jobs.clear();
            env.messages.shown.clear();
            if (!v.print(button))
                return 0.0;
            double size = 100;
            for (const PrintOp& op : env.printer->jobs.back().texts())
                if (!op.text.isEmpty() && op.text == QString(op.text.size(), c) && (n == 1 || op.text.size() > 1))
                    size = std::min(size, op.fontSize);
            return size;
        };
        const auto most = [&](const std::function<bool(int)>& holds) {
            int low = 0, high = 400;   // low holds, high does not
            while (high - low > 1) {
                const int mid = (low + high) / 2;
                (holds(mid) ? low : high) = mid;
            }
            return low;
        };
        QHash<QString, std::pair<int, int>> least;   // kind -> own size, 6 points
        for (auto it = kinds.begin(); it != kinds.end(); ++it) {
            const ControlDef* c = d.control(it.key());
            if (!c || c->kind == ControlKind::HiddenBox || c->hidden || c->tab != FormTab::Entry || !v.box(it.key()))
                continue;
            const double own = printedSize(it.key(), it.value(), 1);
            QVERIFY2(own > 0, qPrintable(it.key() + QStringLiteral(" ") + env.messages.texts().join(QChar(u' '))));
            const int atOwn = most([&](int n) { return printedSize(it.key(), it.value(), n) >= own; });
            const int at6 = most([&](int n) { return printedSize(it.key(), it.value(), n) > 0; });
            auto& l = least[it.value()];
            l = least.contains(it.value()) && l.first ? std::pair{std::min(l.first, atOwn), std::min(l.second, at6)}
                                                      : std::pair{atOwn, at6};
        }
        const auto cell = [&](const char* kind) {
            return least.contains(QString::fromLatin1(kind))
                ? QStringLiteral("%1 / %2").arg(least[QString::fromLatin1(kind)].first).arg(least[QString::fromLatin1(kind)].second)
                : QStringLiteral("–");
        };
        const QString measured = QStringLiteral("%1 | %2 | %3").arg(cell("gsmc"), cell("zhh"), cell("khh"));
        qInfo("| %s | %s |", qPrintable(form), qPrintable(measured));
        QCOMPARE(measured, expected.value(form));
    }

    // Layout files as the settings tabs saved them after a user typed small offsets (up to 3
    // mm, about 30 rows) and pressed 保存 print every text at the size it has without the
    // offsets: no two texts' ink comes near (the closest pair, the wire forms' payment password
    // and additional information, stand 0.22 mm apart, tspz's accounts and its payer's name
    // moved 2 mm down 31 twips), though their line boxes overlap. The password moved 1 mm
    // further down shares the information's line by its ink, and stands 285 twips before it,
    // too little for its 6 digits even at 6 points: that print is refused.
    void savedOffsetsPrint_data()
    {
        using Boxes = std::vector<std::pair<QString, QString>>;
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        QTest::addColumn<Boxes>("boxes");
        QTest::addColumn<QString>("refusal");   // empty: it prints
        const Boxes wire = {{"Text8", "98765.43"}, {"Text19", "往来款"}, {"Text40", "654321"}};
        QTest::newRow("tydhpz") << "tydhpz" << "tydhpz-section-of-wexo.ini" << wire << "";
        QTest::newRow("tyywsqs") << "tyywsqs" << "tyywsqs.ini" << wire << "";
        QTest::newRow("dhpz03") << "dhpz03" << "wexo03.ini" << wire << "";
        QTest::newRow("tspz") << "tspz" << "tspz.ini" << Boxes{{"Text8", "20000.1"}, {"Text19", "PURP"}, {"Text59", "BILL"}, {"Text60", "2"}}
                              << "";
        QTest::newRow("tydhpz, the password 1 mm further down") << "tydhpz" << "tydhpz-section-of-wexo.ini" << wire
                                                                << "“支付密码”的文字太长，缩小到 6 磅仍会压到“附加信息及用途”，请缩短文字或检查偏移设置。";
    }
    void savedOffsetsPrint()
    {
        using Boxes = std::vector<std::pair<QString, QString>>;
        QFETCH(QString, form);
        QFETCH(QString, file);
        QFETCH(Boxes, boxes);
        QFETCH(QString, refusal);
        QFile saved(QStringLiteral(WEXO_FIXTURES_DIR "/saved-offsets/") + file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray ini = saved.readAll();
        if (!refusal.isEmpty()) {
            QVERIFY(ini.contains("\ntext73=57\n"));   // the password's 上下, 1 mm
            ini.replace("\ntext73=57\n", "\ntext73=114\n");
        }
        const VoucherFormEntry* entry = formNamed(form);
        QVERIFY(entry);
        // The same file with every offset 0, its options and orientation as saved.
        const FormDefinition definition = entry->definition();
        QByteArray zero;
        for (const QByteArray& line : ini.split('\n')) {
            const QByteArray key = line.left(line.indexOf('=')).trimmed();
            const LayoutKey* k = definition.layoutFile.find(QString::fromLatin1(key));
            zero += (k && k->kind == LayoutKeyKind::Offset ? key + "=0" : line) + '\n';
        }
        QList<std::pair<QString, double>> printed[2];
        for (int moved = 0; moved < 2; ++moved) {
            test::FormFixture f(definition, moved ? ini : zero, test::TwoCustomers, test::TwoOwnAccounts);
            f.pick(QStringLiteral("DataGrid1"), 0);
            test::fillForPrint(*f.form, {.boxes = boxes, .date = QDate(2026, 12, 16)});
            const bool ok = f.form->print(f.form->definition().printButtons.front());
            if (moved && !refusal.isEmpty()) {
                QVERIFY(!ok);
                QCOMPARE(f.env.messages.last().text, refusal + QStringLiteral("\n凭证没有打印，也没有记录。"));
                QCOMPARE(f.historyRows(), 0);
                return;
            }
            QVERIFY2(ok, qPrintable(f.env.messages.texts().join('\n')));
            for (const PrintOp& op : f.lastJob().texts())
                printed[moved] << std::pair{op.text, op.fontSize};
        }
        QVERIFY(printed[0].size() > 10);
        QCOMPARE(printed[1], printed[0]);
    }

    // Two values on one line never read as one: after the first's last character blank paper
    // of half its printed size stays before the second (4.5 points at 9). A text that shrinks
    // keeps the same before a fixed caption. Every name, account and bank box holds `characters`
    // full-width characters (as an account typed in full-width digits).
    void valuesOnOneLineStandApart_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");   // a box, or a fixed caption's text
        QTest::newRow("nhjsywsqs accounts") << "nhjsywsqs" << 28 << "Text22" << "Text2";
        QTest::newRow("jkpz accounts") << "jkpz" << 40 << "Text2" << "Text22";
        QTest::newRow("hkpz accounts") << "hkpz" << 40 << "Text22" << "Text2";
        QTest::newRow("lxpz accounts") << "lxpz" << 40 << "Text22" << "Text2";
        QTest::newRow("jzddy names") << "jzddy" << 24 << "Text3" << "Text25";
        QTest::newRow("sksj 交款单位 before 收款方式") << "sksj" << 28 << "Text3" << "收款方式";
    }
    void valuesOnOneLineStandApart()
    {
        QFETCH(QString, form);
        QFETCH(int, characters);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const VoucherFormEntry* entry = formNamed(form);
        QVERIFY(entry);
        test::TestEnv env;
        VoucherForm v(entry->definition());
        v.show();
        const FormDefinition& d = v.definition();
        test::fillForPrint(v, d.printButtons.front());
        for (const QString& box : PartyBoxes(d))
            if (v.box(box))
                v.setText(box, QString(characters, QChar(u'汉')));
        QVERIFY2(v.print(d.printButtons.front()), qPrintable(env.messages.texts().join('\n')));
        // A box's text where the layout puts it (every offset is 0), or a fixed caption.
        const auto find = [&](const QString& what) -> std::optional<PrintOp> {
            for (const PrintFieldDef& f : d.print.fields)
                if ((f.kind == PrintFieldDef::Kind::Box && f.box == what) || (f.kind == PrintFieldDef::Kind::Fixed && f.text == what))
                    for (const PrintOp& op : env.printer->jobs.back().texts())
                        if (qFuzzyCompare(op.x, f.baseX) && qFuzzyCompare(op.y, f.baseY) && !op.text.isEmpty())
                            return op;
            return std::nullopt;
        };
        const std::optional<PrintOp> a = find(first);
        const std::optional<PrintOp> b = find(second);
        QVERIFY(a && b);
        QCOMPARE(a->y, b->y);
        const double blank = b->x - (a->x + printedTextSize(a->text, a->fontSize).width());
        QVERIFY2(blank >= a->fontSize * 10 - 0.5,
                 qPrintable(QStringLiteral("%1 twips blank after %2 characters at %3 points").arg(blank).arg(a->text.size()).arg(a->fontSize)));
    }

    // Two copies or parts of a sheet that the user's offsets bring onto each other: refused,
    // naming both settings rows that moved them, never asking to shorten a text that fits its
    // own copy; moved near without their ink touching, they print.
    void partsBroughtTogether_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refusal");   // empty: it prints
        // 交款单's second copy stands 6270 twips below the first.
        QTest::newRow("交款单's second copy onto the first") << "jkddy" << QByteArray("[MyApp]\ntext32=-6100\n")
                                                          << "按“主联整体”和“副联整体”的偏移设置，两部分的文字会重叠，请检查偏移设置。";
        QTest::newRow("交款单's second copy 3 mm up") << "jkddy" << QByteArray("[MyApp]\ntext32=-170\n") << "";
        // dhpz02's receipt column at 11970 moved 40 mm (2268 twips) left: its payee's account
        // meets the main part's amount in figures. Each moves left and right by the 左右 box of a
        // settings row (the receipt's 付款人全称 row, the main part's 人民币小写 row); the two parts'
        // rows share their captions on the settings tab, under the headings 回单 and 主联.
        QTest::newRow("dhpz02's receipt onto the main part")
            << "dhpz02" << QByteArray("[MyApp]\ntext76=-2268\ntext78=-2268\ntext79=-2268\ntext80=-2268\ntext84=-2268\ntext89=-2268\n")
            << "按“回单付款人全称”和“主联人民币小写”的偏移设置，两部分的文字会重叠，请检查偏移设置。";
    }
    void partsBroughtTogether()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refusal);
        const VoucherFormEntry* entry = formNamed(form);
        QVERIFY(entry);
        test::FormFixture f(entry->definition(), ini, test::TwoCustomers, test::TwoOwnAccounts);
        f.pick(QStringLiteral("DataGrid1"), 0);
        test::fillForPrint(*f.form, {.boxes = {{"Text8", "1234.56"}}, .date = QDate(2026, 12, 16)});
        const bool printed = f.form->print(f.form->definition().printButtons.front());
        if (refusal.isEmpty()) {
            QVERIFY2(printed, qPrintable(f.env.messages.texts().join('\n')));
            return;
        }
        QVERIFY(!printed);
        QCOMPARE(f.env.messages.last().text, refusal + QStringLiteral("\n凭证没有打印，也没有记录。"));
        QCOMPARE(f.historyRows(), 0);
    }

    // A box's text too long to print even at 6 points, the other boxes as a print needs them,
    // is refused before the record naming that box as the entry tab shows it, by a name no
    // other box of the form shares: the part (a stub, as the settings tab calls it), the party
    // (the block's label, or the party's row label above), the caption and the unit after the
    // box. One row a printed text box; a cheque's stub rows print with the stub switched on.
    // Not here: the capitals (a long text is refused as not the amount's) and the dates that
    // the print checks as dates.
    void aRefusalNamesTheBoxAtFault_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("ini");
        struct Row {
            const char* form;
            const char* box;
            const char* name;
            bool stub = false;   // a cheque's stub, printed when switched on
        };
        const std::vector<Row> rows = {
            // Cheques: the stub (副联) on the left, the main part on the right.
            {"zpdy", "Text38", "副联出票日期年", true}, {"zpdy", "Text39", "副联出票日期月", true},
            {"zpdy", "Text40", "副联出票日期日", true}, {"zpdy", "Text5", "副联收款人", true},
            {"zpdy", "Text106", "副联收款人第二行", true}, {"zpdy", "Text29", "副联金额", true},
            {"zpdy", "Text27", "副联用途", true}, {"zpdy", "Text33", "出票日期(大写)年"},
            {"zpdy", "Text34", "出票日期(大写)月"}, {"zpdy", "Text35", "出票日期(大写)日"},
            {"zpdy", "Text25", "收款人"}, {"zpdy", "Text3", "付款行名称"}, {"zpdy", "Text22", "出票人帐号"},
            {"zpdy", "Text20", "用途"}, {"zpdy", "Text37", "密码"},
            {"zpdy2", "Text38", "副联出票日期年", true}, {"zpdy2", "Text39", "副联出票日期月", true},
            {"zpdy2", "Text40", "副联出票日期日", true}, {"zpdy2", "Text5", "副联收款人", true},
            {"zpdy2", "Text106", "副联收款人第二行", true}, {"zpdy2", "Text29", "副联金额", true},
            {"zpdy2", "Text27", "副联用途", true}, {"zpdy2", "Text33", "出票日期(大写)年"},
            {"zpdy2", "Text34", "出票日期(大写)月"}, {"zpdy2", "Text35", "出票日期(大写)日"},
            {"zpdy2", "Text25", "收款人"}, {"zpdy2", "Text3", "付款行名称"}, {"zpdy2", "Text22", "出票人帐号"},
            {"zpdy2", "Text20", "用途"}, {"zpdy2", "Text37", "密码"},
            // Deposit slips.
            {"jzddy", "Text3", "汇款人全称"}, {"jzddy", "Text22", "汇款人帐号或地址"}, {"jzddy", "Text30", "汇款人汇出行名称"},
            {"jzddy", "Text25", "收款人全称"}, {"jzddy", "Text2", "收款人帐号或地址"}, {"jzddy", "Text23", "收款人汇入行名称"},
            {"jzddy", "Text21", "票据种类"}, {"jzddy", "Text24", "票据号码"}, {"jzddy", "Text26", "票据张数"},
            {"jzddy", "Text20", "用途"},
            {"jzdgs3", "Text25", "汇款人全称"}, {"jzdgs3", "Text2", "汇款人帐号或地址"}, {"jzdgs3", "Text23", "汇款人汇出行名称"},
            {"jzdgs3", "Text3", "收款人全称"}, {"jzdgs3", "Text22", "收款人帐号或地址"}, {"jzdgs3", "Text30", "收款人汇入行名称"},
            {"jzdgs3", "Text21", "票据种类"}, {"jzdgs3", "Text24", "票据号码"}, {"jzdgs3", "Text26", "票据张数"},
            {"jzdgs3", "Text20", "用途"},
            {"jzdgs4", "Text25", "汇款人全称"}, {"jzdgs4", "Text2", "汇款人帐号或地址"}, {"jzdgs4", "Text23", "汇款人汇出行名称"},
            {"jzdgs4", "Text3", "收款人全称"}, {"jzdgs4", "Text22", "收款人帐号或地址"},
            {"jzdgs4", "Text82", "收款人汇入行名称省"}, {"jzdgs4", "Text83", "收款人汇入行名称市"},
            {"jzdgs4", "Text30", "收款人汇入行名称"}, {"jzdgs4", "Text26", "票据张数"}, {"jzdgs4", "Text20", "票据号码"},
            {"jzdgs4", "Text21", "票据种类"}, {"jzdgs4", "Text24", "用途"},
            {"jzdgs5", "Text3", "汇款人全称"}, {"jzdgs5", "Text22", "汇款人帐号或地址"}, {"jzdgs5", "Text30", "汇款人汇出行名称"},
            {"jzdgs5", "Text25", "收款人全称"}, {"jzdgs5", "Text2", "收款人帐号或地址"},
            {"jzdgs5", "Text82", "收款人汇入行名称省"}, {"jzdgs5", "Text83", "收款人汇入行名称市"},
            {"jzdgs5", "Text23", "收款人汇入行名称"}, {"jzdgs5", "Text26", "票据张数"}, {"jzdgs5", "Text20", "票据号码"},
            {"jzdgs5", "Text21", "票据种类"}, {"jzdgs5", "Text24", "用途"},
            // The receipt and the payment slips.
            {"sksj", "Text3", "交款单位"}, {"sksj", "Text21", "收款方式"}, {"sksj", "Text26", "人民币(小写)"},
            {"sksj", "Text20", "收款事由"},
            {"jkddy", "Text33", "开票日期年"}, {"jkddy", "Text34", "开票日期月"}, {"jkddy", "Text35", "开票日期日"},
            {"jkddy", "Text3", "交款人全称"}, {"jkddy", "Text22", "交款人帐号"}, {"jkddy", "Text30", "交款人汇出行"},
            {"jkddy", "Text25", "收款人全称"}, {"jkddy", "Text2", "收款人帐号"}, {"jkddy", "Text23", "收款人汇入行"},
            {"jkddy", "Text21", "票据种类"}, {"jkddy", "Text24", "单位地址"}, {"jkddy", "Text20", "用途"},
            {"jkddy", "Text26", "备注"},
            {"xjjkd", "Text33", "日期年"}, {"xjjkd", "Text34", "日期月"}, {"xjjkd", "Text35", "日期日"},
            {"xjjkd", "Text25", "收款单位"}, {"xjjkd", "Text2", "帐号"}, {"xjjkd", "Text3", "交款人"},
            {"xjjkd", "Text20", "款项来源"},
            {"xjjkdgs2", "Text33", "收款人开户行"}, {"xjjkdgs2", "Text25", "收款人户名"}, {"xjjkdgs2", "Text2", "收款人帐号"},
            {"xjjkdgs2", "Text3", "缴款人"}, {"xjjkdgs2", "Text20", "款项来源"},
            // Loan vouchers: the party is the first row of its column.
            {"jkpz", "Text33", "委托日期年"}, {"jkpz", "Text34", "委托日期月"}, {"jkpz", "Text35", "委托日期日"},
            {"jkpz", "Text24", "借款合同编号"}, {"jkpz", "Text25", "贷款人"}, {"jkpz", "Text2", "付款帐号"},
            {"jkpz", "Text23", "贷款人开户银行"}, {"jkpz", "Text3", "借款人"}, {"jkpz", "Text22", "存款帐号"},
            {"jkpz", "Text30", "借款人开户银行"}, {"jkpz", "Text21", "借款期限"}, {"jkpz", "Text4", "贷款开始年"},
            {"jkpz", "Text5", "贷款开始月"}, {"jkpz", "Text6", "贷款开始日"}, {"jkpz", "Text19", "贷款结束年"},
            {"jkpz", "Text82", "贷款结束月"}, {"jkpz", "Text83", "贷款结束日"}, {"jkpz", "Text20", "借款用途"},
            {"jkpz", "Text26", "月利率"},
            {"hkpz", "Text33", "委托日期年"}, {"hkpz", "Text34", "委托日期月"}, {"hkpz", "Text35", "委托日期日"},
            {"hkpz", "Text24", "借款合同编号"}, {"hkpz", "Text3", "借款人"}, {"hkpz", "Text22", "付款帐号"},
            {"hkpz", "Text30", "借款人开户银行"}, {"hkpz", "Text25", "贷款人"}, {"hkpz", "Text2", "收款帐号"},
            {"hkpz", "Text23", "贷款人开户银行"}, {"hkpz", "Text4", "贷款日期年"}, {"hkpz", "Text5", "贷款日期月"},
            {"hkpz", "Text6", "贷款日期日"}, {"hkpz", "Text21", "贷款金额"}, {"hkpz", "Text26", "贷款余额"},
            {"lxpz", "Text33", "委托日期年"}, {"lxpz", "Text34", "委托日期月"}, {"lxpz", "Text35", "委托日期日"},
            {"lxpz", "Text24", "借款合同编号"}, {"lxpz", "Text3", "借款人"}, {"lxpz", "Text22", "付款帐号"},
            {"lxpz", "Text30", "借款人开户银行"}, {"lxpz", "Text25", "贷款人"}, {"lxpz", "Text2", "收款帐号"},
            {"lxpz", "Text23", "贷款人开户银行"}, {"lxpz", "Text4", "起息日期"}, {"lxpz", "Text5", "止息日期"},
            {"lxpz", "Text6", "月数"}, {"lxpz", "Text21", "利率‰"}, {"lxpz", "Text26", "还贷金额"},
            // Two-part forms: the receipt part (回单) with the party's row label above each row.
            {"jzdgs2", "Text38", "回单签发日期年"}, {"jzdgs2", "Text39", "回单签发日期月"},
            {"jzdgs2", "Text40", "回单签发日期日"}, {"jzdgs2", "Text5", "回单付款人"}, {"jzdgs2", "Text6", "回单付款人帐号"},
            {"jzdgs2", "Text4", "回单付款人开户行"}, {"jzdgs2", "Text26", "回单收款人"},
            {"jzdgs2", "Text24", "回单收款人帐号"}, {"jzdgs2", "Text21", "回单收款人开户行"},
            {"jzdgs2", "Text27", "回单票据种类"}, {"jzdgs2", "Text29", "回单票据张数"}, {"jzdgs2", "Text85", "回单票据号码"},
            {"jzdgs2", "Text33", "签发日期(大写)年"}, {"jzdgs2", "Text34", "签发日期(大写)月"},
            {"jzdgs2", "Text35", "签发日期(大写)日"}, {"jzdgs2", "Text25", "付款人全称"}, {"jzdgs2", "Text2", "付款人帐号"},
            {"jzdgs2", "Text23", "付款人开户银行"}, {"jzdgs2", "Text3", "收款人全称"}, {"jzdgs2", "Text22", "收款人帐号"},
            {"jzdgs2", "Text30", "收款人开户银行"}, {"jzdgs2", "Text19", "票据种类"}, {"jzdgs2", "Text86", "票据张数"},
            {"jzdgs2", "Text41", "票据号码"}, {"jzdgs2", "Text87", "备注"},
            {"dhpz02", "Text38", "回单签发日期年"}, {"dhpz02", "Text39", "回单签发日期月"},
            {"dhpz02", "Text40", "回单签发日期日"}, {"dhpz02", "Text26", "回单付款人"}, {"dhpz02", "Text24", "回单付款人帐号"},
            {"dhpz02", "Text29", "回单人民币"}, {"dhpz02", "Text5", "回单收款人"}, {"dhpz02", "Text6", "回单收款人帐号"},
            {"dhpz02", "Text27", "回单用途"}, {"dhpz02", "Text33", "签发日期(大写)年"},
            {"dhpz02", "Text34", "签发日期(大写)月"}, {"dhpz02", "Text35", "签发日期(大写)日"},
            {"dhpz02", "Text3", "付款人全称"}, {"dhpz02", "Text22", "付款人帐号"}, {"dhpz02", "Text30", "付款人开户银行"},
            {"dhpz02", "Text25", "收款人全称"}, {"dhpz02", "Text2", "收款人帐号"}, {"dhpz02", "Text23", "收款人开户银行"},
            {"dhpz02", "Text20", "用途"}, {"dhpz02", "Text108", "密码"}, {"dhpz02", "Text113", "开户银行省"},
            {"dhpz02", "Text114", "开户银行市"},
            // Wire transfers.
            {"tydhpz", "Text33", "委托日期年"}, {"tydhpz", "Text34", "委托日期月"}, {"tydhpz", "Text35", "委托日期日"},
            {"tydhpz", "Text3", "汇款人全称"}, {"tydhpz", "Text22", "汇款人帐号或地址"}, {"tydhpz", "Text4", "汇款人汇出地点省"},
            {"tydhpz", "Text5", "汇款人汇出地点市/县"}, {"tydhpz", "Text30", "汇款人汇出行名称"},
            {"tydhpz", "Text25", "收款人全称"}, {"tydhpz", "Text2", "收款人帐号或地址"}, {"tydhpz", "Text6", "收款人汇入地点省"},
            {"tydhpz", "Text21", "收款人汇入地点市/县"}, {"tydhpz", "Text23", "收款人汇入行名称"},
            {"tydhpz", "Text40", "支付密码"}, {"tydhpz", "Text20", "附加信息及用途"},
            {"tyywsqs", "Text33", "委托日期年"}, {"tyywsqs", "Text34", "委托日期月"}, {"tyywsqs", "Text35", "委托日期日"},
            {"tyywsqs", "Text3", "汇款人全称"}, {"tyywsqs", "Text22", "汇款人帐号或地址"},
            {"tyywsqs", "Text4", "汇款人汇出地点省"}, {"tyywsqs", "Text5", "汇款人汇出地点市/县"},
            {"tyywsqs", "Text30", "汇款人汇出行名称"}, {"tyywsqs", "Text25", "收款人全称"},
            {"tyywsqs", "Text2", "收款人帐号或地址"}, {"tyywsqs", "Text6", "收款人汇入地点省"},
            {"tyywsqs", "Text21", "收款人汇入地点市/县"}, {"tyywsqs", "Text23", "收款人汇入行名称"},
            {"tyywsqs", "Text40", "支付密码"}, {"tyywsqs", "Text20", "附加信息及用途"},
            {"dhpz03", "Text33", "委托日期年"}, {"dhpz03", "Text34", "委托日期月"}, {"dhpz03", "Text35", "委托日期日"},
            {"dhpz03", "Text3", "汇款人全称"}, {"dhpz03", "Text22", "汇款人帐号或地址"}, {"dhpz03", "Text30", "汇款人汇出行名称"},
            {"dhpz03", "Text25", "收款人全称"}, {"dhpz03", "Text2", "收款人帐号或地址"}, {"dhpz03", "Text23", "收款人汇入行名称"},
            {"dhpz03", "Text40", "支付密码"}, {"dhpz03", "Text20", "附加信息及用途"},
            // Credit vouchers: the receipt part (回单) left or right of the main part.
            {"djwexo", "Text38", "回单签发日期年"}, {"djwexo", "Text39", "回单签发日期月"},
            {"djwexo", "Text40", "回单签发日期日"}, {"djwexo", "Text26", "回单付款人"}, {"djwexo", "Text24", "回单付款人帐号"},
            {"djwexo", "Text21", "回单付款人开户行"}, {"djwexo", "Text29", "回单人民币"}, {"djwexo", "Text5", "回单收款人"},
            {"djwexo", "Text6", "回单收款人帐号"}, {"djwexo", "Text4", "回单收款人开户行"}, {"djwexo", "Text27", "回单用途"},
            {"djwexo", "Text33", "签发日期(大写)年"}, {"djwexo", "Text34", "签发日期(大写)月"},
            {"djwexo", "Text35", "签发日期(大写)日"}, {"djwexo", "Text3", "付款人全称"}, {"djwexo", "Text22", "付款人帐号"},
            {"djwexo", "Text30", "付款人开户银行"}, {"djwexo", "Text25", "收款人全称"}, {"djwexo", "Text2", "收款人帐号"},
            {"djwexo", "Text23", "收款人开户银行"}, {"djwexo", "Text20", "用途"}, {"djwexo", "Text108", "密码"},
            {"djpz02", "Text38", "回单签发日期年"}, {"djpz02", "Text39", "回单签发日期月"},
            {"djpz02", "Text40", "回单签发日期日"}, {"djpz02", "Text26", "回单付款人"}, {"djpz02", "Text24", "回单付款人帐号"},
            {"djpz02", "Text21", "回单付款人开户行"}, {"djpz02", "Text29", "回单人民币"}, {"djpz02", "Text5", "回单收款人"},
            {"djpz02", "Text6", "回单收款人帐号"}, {"djpz02", "Text4", "回单收款人开户行"}, {"djpz02", "Text27", "回单用途"},
            {"djpz02", "Text33", "签发日期(大写)年"}, {"djpz02", "Text34", "签发日期(大写)月"},
            {"djpz02", "Text35", "签发日期(大写)日"}, {"djpz02", "Text3", "付款人全称"}, {"djpz02", "Text22", "付款人帐号"},
            {"djpz02", "Text30", "付款人开户银行"}, {"djpz02", "Text25", "收款人全称"}, {"djpz02", "Text2", "收款人帐号"},
            {"djpz02", "Text23", "收款人开户银行"}, {"djpz02", "Text20", "用途"}, {"djpz02", "Text108", "密码"},
            // Collection and the rest.
            {"whhkpz", "Text33", "委托日期年"}, {"whhkpz", "Text34", "委托日期月"}, {"whhkpz", "Text35", "委托日期日"},
            {"whhkpz", "Text3", "汇款单位全称"}, {"whhkpz", "Text22", "汇款单位帐号或地址"},
            {"whhkpz", "Text30", "汇款单位汇出行名称"}, {"whhkpz", "Text25", "收款单位全称"},
            {"whhkpz", "Text2", "收款单位帐号或地址"}, {"whhkpz", "Text23", "收款单位汇入行名称"}, {"whhkpz", "Text20", "附言"},
            {"whhkpz", "Text58", "发票号"},
            {"tspz", "Text33", "委托日期年"}, {"tspz", "Text34", "委托日期月"}, {"tspz", "Text35", "委托日期日"},
            {"tspz", "Text3", "付款人全称"}, {"tspz", "Text22", "付款人帐号"}, {"tspz", "Text4", "付款人地址省"},
            {"tspz", "Text5", "付款人地址市/县"}, {"tspz", "Text30", "付款人开户行"}, {"tspz", "Text25", "收款人全称"},
            {"tspz", "Text2", "收款人帐号"}, {"tspz", "Text6", "收款人地址省"}, {"tspz", "Text21", "收款人地址市/县"},
            {"tspz", "Text23", "收款人开户行"}, {"tspz", "Text20", "款项内容"}, {"tspz", "Text59", "托收凭据名称"},
            {"tspz", "Text60", "附寄单证张数"}, {"tspz", "Text58", "商品发运情况"}, {"tspz", "Text40", "合同名称号码"},
            {"czzfpz", "Text33", "付款日期年"}, {"czzfpz", "Text34", "付款日期月"}, {"czzfpz", "Text35", "付款日期日"},
            {"czzfpz", "Text3", "付款人全称"}, {"czzfpz", "Text22", "付款人银行账户"}, {"czzfpz", "Text30", "付款人开户银行"},
            {"czzfpz", "Text25", "收款人全称"}, {"czzfpz", "Text2", "收款人银行账户"}, {"czzfpz", "Text23", "收款人开户银行"},
            {"czzfpz", "Text29", "金额(小写)"}, {"czzfpz", "Text60", "单位编码"}, {"czzfpz", "Text20", "用途"},
            {"czzfpz", "Text61", "资金性质"}, {"czzfpz", "Text40", "结算方式"},
            {"nhjsywsqs", "Text3", "申请人全称"}, {"nhjsywsqs", "Text22", "申请人帐号或地址"},
            {"nhjsywsqs", "Text30", "申请人开户行名称"}, {"nhjsywsqs", "Text25", "收款人全称"},
            {"nhjsywsqs", "Text2", "收款人帐号或地址"}, {"nhjsywsqs", "Text23", "收款人开户行名称"},
            {"nhjsywsqs", "Text42", "支付密码"}, {"nhjsywsqs", "Text20", "附加信息及用途"},
            {"jhdhpz", "Text3", "汇款人全称"}, {"jhdhpz", "Text22", "汇款人帐号或地址"}, {"jhdhpz", "Text30", "汇款人汇出行名称"},
            {"jhdhpz", "Text25", "收款人全称"}, {"jhdhpz", "Text2", "收款人帐号或地址"}, {"jhdhpz", "Text23", "收款人汇入行名称"},
            {"jhdhpz", "Text40", "支付密码"}, {"jhdhpz", "Text20", "附加信息及用途"},
        };
        for (const Row& r : rows)
            QTest::addRow("%s %s", r.form, r.box) << QString::fromLatin1(r.form) << QString::fromLatin1(r.box)
                                                 << QString::fromUtf8(r.name)
                                                 << QByteArray(r.stub ? "[MyApp]\r\ntext100=1\r\n" : "");
    }
    void aRefusalNamesTheBoxAtFault()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QByteArray, ini);
        const auto entry = std::find_if(voucherForms().begin(), voucherForms().end(),
                                        [&](const VoucherFormEntry& e) { return form == QLatin1String(e.windowName); });
        QVERIFY(entry != voucherForms().end());
        test::FormFixture f(entry->definition(), ini, {}, {});
        const PrintButtonDef& button = f.form->definition().printButtons.front();
        test::fillForPrint(*f.form, button);
        {
            // This box alone: what copies it keeps its own text.
            const QSignalBlocker quiet(f.box(box));
            f.box(box)->setText(QString(1000, QChar(u'汉')));
        }
        QVERIFY(!f.form->print(button));
        QCOMPARE(f.env.messages.shown.size(), 1);
        const QString message = f.env.messages.last().text;
        QVERIFY2(message.endsWith(QStringLiteral("凭证没有打印，也没有记录。")), qPrintable(message));
        QCOMPARE(f.historyRows(), 0);
        QVERIFY2(message.startsWith(QStringLiteral("“%1”的文字").arg(name)), qPrintable(message));
    }

    // On every form no two boxes the print writes (but the one-digit boxes of the amount) go
    // by one name in its messages, and each shown on the entry tab has one.
    void noTwoPrintedBoxesShareAName_data() { definitionsAreSound_data(); }
    void noTwoPrintedBoxesShareAName()
    {
        QFETCH(int, index);
        test::TestEnv env;
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        const FormDefinition& d = form.definition();
        QStringList digits;
        for (const QStringList& row : d.amount.digitRows)
            digits << row;
        QHash<QString, QString> boxOf;   // name -> box
        QStringList found;
        for (const PrintFieldDef& f : d.print.fields) {
            const ControlDef* c = d.control(f.box);
            if (f.kind != PrintFieldDef::Kind::Box || !c || c->tab != FormTab::Entry || c->kind == ControlKind::HiddenBox
                || digits.contains(f.box))
                continue;
            const QString name = form.boxCaption(f.box);
            if (name.isEmpty())
                found << f.box + QStringLiteral(" has no name");
            else if (boxOf.contains(name) && boxOf.value(name) != f.box)
                found << QStringLiteral("%1 and %2 are both “%3”").arg(boxOf.value(name), f.box, name);
            boxOf.insert(name, f.box);
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // A customer name too long for the cheque's page is refused with the message: nothing is
    // recorded or printed.
    void tooLongANameIsRefusedBeforeTheRecord()
    {
        test::TestEnv env;
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, '', '', ?)",
                 {QString(1000, QChar(u'岑')), "6222001", "工商银行城西支行", "CWRJYXGS"});
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('本公司甲', '1001', '农业银行城东支行', '', '')");
        VoucherForm form(firstChequeForm());
        form.show();
        form.box("Text21")->setText("10203040");
        form.button("Command1")->click();
        form.box("Text8")->setText("1234.56");
        form.box("Text19")->setText("货款");
        QVERIFY(!form.print(form.definition().printButtons.front()));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.contains(QStringLiteral("”的文字太长，缩小到 6 磅仍会压到“出票人帐号”")),
                 qPrintable(env.messages.last().text));
        QVERIFY(env.messages.last().text.endsWith(QStringLiteral("凭证没有打印，也没有记录。")));
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 0);
        QVERIFY(env.printer->jobs.empty());
    }

    // Every form opens on a fresh program folder (no layout file, no customers) without a
    // message, and closes again.
    void opensWithoutAMessage_data() { definitionsAreSound_data(); }
    void opensWithoutAMessage()
    {
        QFETCH(int, index);
        test::TestEnv env;
        {
            VoucherForm form(voucherForms()[std::size_t(index)].definition());
            form.show();
            QCoreApplication::processEvents();
            form.close();
        }
        QStringList texts;
        for (const auto& m : env.messages.shown)
            texts << m.text;
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
    }

    // On every tab no control covers another control, its text or its drop-down arrow, no
    // label's text runs under or against a control, measured in the program's font, and no
    // line of the voucher picture runs through a box or button. With
    // WEXO_FORM_PICTURES=<folder> each tab is also saved there as a picture, to look at.
    void controlsStandClear_data() { definitionsAreSound_data(); }
    void controlsStandClear()
    {
        QFETCH(int, index);
        test::TestEnv env;
        QApplication::setFont(QFont(QStringLiteral("宋体"), 9));   // as the program starts
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        // Controls shown only while in use (a long name's second line) must fit as well.
        for (const ControlDef& c : form.definition().controls)
            if (c.hidden && c.kind != ControlKind::HiddenBox)
                form.widget(c.name)->show();
        QCoreApplication::processEvents();
        const QString pictures = qEnvironmentVariable("WEXO_FORM_PICTURES");
        QStringList found;
        const int tabs = form.tabs() ? form.tabs()->count() : 1;
        for (int t = 0; t < tabs; ++t) {
            if (form.tabs())
                form.tabs()->setCurrentIndex(t);
            QCoreApplication::processEvents();
            const QString tab = form.tabs() ? form.tabs()->tabText(t) : QString();
            for (const QString& overlap : overlapsOnShownTab(&form))
                found << QStringLiteral("%1 %2: %3").arg(form.objectName(), tab, overlap);
            if (t == 0)
                for (const QString& line : linesThroughControls(form))
                    found << QStringLiteral("%1 %2: %3").arg(form.objectName(), tab, line);
            if (!pictures.isEmpty())
                form.grab().save(QDir(pictures).filePath(QStringLiteral("%1-%2.png").arg(form.objectName()).arg(t)));
        }
        for (const QString& f : found)
            qWarning("%s", qUtf8Printable(f));   // every one, where the failure message would cut them short
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 overlaps").arg(found.size())));
    }

    // Every print button of every form with capitals: capitals that differ from the typed
    // amount's (typed over where the box takes typing) are refused before the record, naming
    // both, as a warning that says nothing was printed or recorded, as the print's other
    // refusals before the record do; nothing is. The amount's own capitals print.
    void capitalsMustAgreeWithTheFigures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("button");
        for (std::size_t i = 0; i < voucherForms().size(); ++i) {
            const FormDefinition d = voucherForms()[i].definition();
            if (d.amount.capitalsBox.isEmpty())
                continue;
            const ControlDef* capitals = d.control(d.amount.capitalsBox);
            const bool typed = capitals && capitals->kind == ControlKind::Box;
            for (std::size_t b = 0; b < d.printButtons.size(); ++b)
                QTest::addRow("%s %s%s", voucherForms()[i].windowName, qPrintable(d.printButtons[b].button),
                              typed ? " (capitals typed)" : "")
                    << int(i) << int(b);
        }
    }
    void capitalsMustAgreeWithTheFigures()
    {
        QFETCH(int, index);
        QFETCH(int, button);
        test::TestEnv env;
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        const FormDefinition& d = form.definition();
        const PrintButtonDef& b = d.printButtons[std::size_t(button)];
        test::fillForPrint(form, b);
        QCOMPARE(form.text(d.amount.capitalsBox), QStringLiteral("壹佰元整"));

        form.setText(d.amount.capitalsBox, QStringLiteral("壹佰万元整"));
        click(form, b.button);
        QCOMPARE(env.messages.texts(),
                 QStringList(QStringLiteral("大写金额“壹佰万元整”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印\n"
                                            "凭证没有打印，也没有记录。")));
        QCOMPARE(env.messages.last().icon, MsgIcon::Exclamation);
        QCOMPARE(env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 0);
        QVERIFY(env.printer->jobs.empty());
        QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), d.amount.capitalsBox);

        env.messages.clear();
        form.setText(d.amount.capitalsBox, QStringLiteral("壹佰元整"));
        click(form, b.button);
        QCOMPARE(env.messages.texts(), QStringList());
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 1);
        QCOMPARE(env.printer->jobs.size(), std::size_t(1));
    }

    // On every form, an amount that cannot print shows neither capitals nor digits, whatever
    // the amount before it showed.
    void invalidAmountShowsNoFigures_data() { definitionsAreSound_data(); }
    void invalidAmountShowsNoFigures()
    {
        QFETCH(int, index);
        test::TestEnv env;
        VoucherForm form(voucherForms()[std::size_t(index)].definition());
        form.show();
        const AmountDef& a = form.definition().amount;
        QStringList figures;
        if (!a.capitalsBox.isEmpty())
            figures << a.capitalsBox;
        for (const QStringList& row : a.digitRows)
            figures << row;
        if (figures.isEmpty())
            QSKIP("no capitals and no digit boxes");
        for (const char* amount : {"1.234", "abc", "-5", "12.345", "12abc", "1000000000", "0", ""}) {
            form.setText(a.amountBox, "100");
            QVERIFY(std::any_of(figures.begin(), figures.end(), [&](const QString& box) { return !form.text(box).isEmpty(); }));
            form.setText(a.amountBox, amount);
            for (const QString& box : figures)
                QVERIFY2(form.text(box).isEmpty(), qPrintable(QStringLiteral("%1 after '%2': %3").arg(box, amount, form.text(box))));
        }
    }
};

WEXO_TEST_MAIN(TestRegisteredForms)
#include "test_registered_forms.moc"
