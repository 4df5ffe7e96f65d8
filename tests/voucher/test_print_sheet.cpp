// The print sheet worked out without widgets: copies and their offsets, fixed texts and lines,
// digit rows with their own spacing, the long-name rule and the page and 16-bit refusals.
#include "platform/print.h"
#include "support/test_env.h"
#include "voucher/print_model.h"

#include <QtTest>

using namespace wexo;

namespace {

struct Spot {
    QString text;
    double x, y, size;
};

} // namespace
Q_DECLARE_METATYPE(QList<Spot>)
namespace {

// Places a layout with the given stored values and box texts (a box not listed reads as its
// own name).
std::optional<PlacedPrint> place(const PrintLayout& layout, const QMap<QString, QString>& stored,
                                 const QMap<QString, QString>& boxes, QString* error, PlaceOptions options = {},
                                 double adjustX = 0, double adjustY = 0)
{
    static LayoutValues values;
    values = LayoutValues();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        values.setStored(it.key(), it.value());
    PrintInputs in;
    in.values = &values;
    in.boxText = [boxes](const QString& b) { return boxes.value(b, b); };
    in.adjustmentX = adjustX;
    in.adjustmentY = adjustY;
    return PlaceFields(layout, in, options, error);
}

QList<Spot> texts(const PlacedPrint& p)
{
    QList<Spot> out;
    for (const PlacedField& f : p.fields)
        if (!f.line)
            out.push_back({f.text, f.x, f.y, f.fontSize});
    return out;
}

PrintFieldDef boxAt(const QString& box, int x, int y)
{
    PrintFieldDef f;
    f.box = box;
    f.baseX = x;
    f.baseY = y;
    return f;
}

} // namespace

class TestPrintSheet : public QObject {
    Q_OBJECT
private slots:
    // Digit spacing and the extra gap over an 11-box row; Y without rounding keeps fractions.
    void digitSpacingAndGap_data()
    {
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QList<double>>("moves");
        QTest::newRow("spacing 10") << "10" << "0" << QList<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        QTest::newRow("gap 10") << "0" << "10" << QList<double>{0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50};
        QTest::newRow("both") << "1" << "10" << QList<double>{0, 1, 2, 3, 4, 5, 16, 27, 38, 49, 60};
    }
    void digitSpacingAndGap()
    {
        QFETCH(QString, spacing);
        QFETCH(QString, gap);
        QFETCH(QList<double>, moves);
        PrintLayout layout;
        layout.digitRows = {{.spacingKey = "text79", .extraGapKey = "text59"}};
        layout.copies = {{.x = {}, .y = "text77"}};
        for (int k = 0; k < 11; ++k) {
            PrintFieldDef f = boxAt(QStringLiteral("B%1").arg(k), 6508 + 292 * k, 2100);
            f.digitRow = 0;
            f.digitIndex = k;
            layout.fields.push_back(f);
        }
        QString error;
        const auto placed = place(layout, {{"text79", spacing}, {"text59", gap}, {"text77", "28.5"}}, {}, &error);
        QVERIFY2(placed, qPrintable(error));
        for (int k = 0; k < 11; ++k) {
            QCOMPARE(placed->fields[k].x, 6508 + 292 * k + moves[k]);
            QCOMPARE(placed->fields[k].y, 2128.5);
        }
    }

    // Two digit rows, each with its own spacing key; the second counts tenths of a
    // millimetre at 6 twips a unit.
    void digitRowsWithTheirOwnSpacing()
    {
        PrintLayout layout;
        layout.digitRows = {{.spacingKey = "text72"}, {.spacingKey = "text93", .twipsPerUnit = 6}};
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 3; ++k) {
                PrintFieldDef f = boxAt(QStringLiteral("R%1K%2").arg(row).arg(k), 1000 + 300 * k, 1000 + 500 * row);
                f.digitRow = row;
                f.digitIndex = k;
                layout.fields.push_back(f);
            }
        QString error;
        const auto placed = place(layout, {{"text72", "57"}, {"text93", "5"}}, {}, &error);
        QVERIFY2(placed, qPrintable(error));
        const QList<double> xs = {1000, 1357, 1714, 1000, 1330, 1660};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(placed->fields[i].x, xs[i]);
    }

    // A sheet: separator lines first (no offset), then each copy with its own offset; the
    // second copy's Y is rounded (halves to even) and lies 6270 lower.
    void copiesOnOneSheet()
    {
        PrintLayout layout;
        layout.separators = {{0, 6000, 11000, 6000}};
        PrintCopyDef main{.x = "text1", .y = "text31"};
        PrintCopyDef second{.x = "text27", .y = "text32", .roundY = true, .extraY = 6270, .caption = "副联整体"};
        layout.copies = {main, second};
        PrintFieldDef frame;
        frame.kind = PrintFieldDef::Kind::Line;
        frame.baseX = 100;
        frame.baseY = 200;
        frame.endX = 5100;
        frame.endY = 200;
        PrintFieldDef caption;
        caption.kind = PrintFieldDef::Kind::Fixed;
        caption.text = QStringLiteral("交款通知单");
        caption.baseX = 2000;
        caption.baseY = 300;
        caption.fontSize = 14;
        layout.fields = {frame, caption, boxAt("Text8", 3000, 1000)};
        QString error;
        const auto placed = place(layout, {{"text1", "10.5"}, {"text31", "-20.5"}, {"text27", "57"}, {"text32", "28.5"}},
                                  {{"Text8", "123.45"}}, &error);
        QVERIFY2(placed, qPrintable(error));
        const std::vector<PlacedField>& f = placed->fields;
        QCOMPARE(f.size(), std::size_t(7));
        // Separator.
        QVERIFY(f[0].line);
        QCOMPARE(f[0].y, 6000.0);
        // Main copy: fractions kept.
        QVERIFY(f[1].line);
        QCOMPARE(f[1].x, 110.5);
        QCOMPARE(f[1].y, 179.5);
        QCOMPARE(f[1].x2, 5110.5);
        QCOMPARE(f[1].y2, 179.5);
        QCOMPARE(f[2].text, QStringLiteral("交款通知单"));
        QCOMPARE(f[2].fontSize, 14.0);
        QCOMPARE(f[3].text, QStringLiteral("123.45"));
        QCOMPARE(f[3].x, 3010.5);
        QCOMPARE(f[3].y, 979.5);
        // Second copy: 28.5 rounds to 28, plus 6270.
        QCOMPARE(f[4].y, 200.0 + 28 + 6270);
        QCOMPARE(f[6].x, 3057.0);
        QCOMPARE(f[6].y, 1000.0 + 28 + 6270);
    }

    // Whole-form offsets from boxes and from the print-adjustment record.
    void offsetSources()
    {
        PrintLayout layout;
        layout.fields = {boxAt("Text8", 1000, 1000)};
        layout.copies = {{.source = OffsetSource::Boxes, .x = "Text1", .y = "Text31"}};
        QString error;
        auto placed = place(layout, {}, {{"Text1", "100"}, {"Text31", "-50"}}, &error);
        QVERIFY2(placed, qPrintable(error));
        QCOMPARE(placed->fields[0].x, 1100.0);
        QCOMPARE(placed->fields[0].y, 950.0);

        layout.copies = {{.source = OffsetSource::PrintAdjustment}};
        placed = place(layout, {}, {}, &error, {}, 285, -570);
        QVERIFY2(placed, qPrintable(error));
        QCOMPARE(placed->fields[0].x, 1285.0);
        QCOMPARE(placed->fields[0].y, 430.0);
    }

    void splitLongName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("isLong");
        QTest::newRow("15 characters") << "北京岑沃软件科技有限公司一二三" << "北京岑沃软件科技有限公司一二三" << "" << false;
        QTest::newRow("16 characters") << "北京岑沃软件科技有限公司一二三四" << "北京岑沃软件科技有限公司一二三" << "四" << true;
        QTest::newRow("mixed kinds count one each") << "ABC（北京）12 有限公司xyz" << "ABC（北京）12 有限公司x" << "yz" << true;
        // A character outside the basic plane is one character, never two.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋𠀌𠀍𠀎𠀏")
                                                << QString::fromUtf8("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋𠀌𠀍𠀎")
                                                << QString::fromUtf8("𠀏") << true;
        QTest::newRow("blanks are not trimmed") << "               x" << "               " << "x" << true;
        QTest::newRow("empty") << "" << "" << "" << false;
    }
    void splitLongName()
    {
        QFETCH(QString, name);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(bool, isLong);
        const SplitName s = SplitLongName(name, 15);
        QCOMPARE(s.line1, line1);
        QCOMPARE(s.line2, line2);
        QCOMPARE(s.isLong, isLong);
    }

    // The long-name rule at print: the deciding box's length chooses one line at the normal
    // size or two lines (or one smaller line) at the small size.
    void nameRows_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("deciding");
        QTest::addColumn<QList<Spot>>("expected");
        const QString name15 = QStringLiteral("北京岑沃软件科技有限公司一二三");
        const QString name16 = name15 + QStringLiteral("四");
        QTest::newRow("split, short") << true << name15 << QList<Spot>{{"own", 1000, 2000, 9}};
        QTest::newRow("split, long") << true << name16
                                     << QList<Spot>{{name15, 1000, 1990, 7}, {QStringLiteral("四"), 1000, 2150, 7}};
        QTest::newRow("size only, short") << false << name15 << QList<Spot>{{"own", 1000, 2000, 9}};
        QTest::newRow("size only, long") << false << name16 << QList<Spot>{{"own", 1000, 2000, 7}};
        QTest::newRow("empty") << true << "" << QList<Spot>{{"own", 1000, 2000, 9}};
    }
    void nameRows()
    {
        QFETCH(bool, split);
        QFETCH(QString, deciding);
        QFETCH(QList<Spot>, expected);
        PrintLayout layout;
        layout.nameRules = {{.threshold = 15, .split = split, .normalSize = 9, .smallSize = 7, .line1Shift = -10,
                             .line2Shift = 150, .decidingBox = "Text26"}};
        PrintFieldDef f = boxAt("Text3", 1000, 2000);
        f.nameRule = 0;
        layout.fields = {f};
        QString error;
        const auto placed = place(layout, {}, {{"Text26", deciding}, {"Text3", "own"}}, &error);
        QVERIFY2(placed, qPrintable(error));
        const QList<Spot> got = texts(*placed);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].text, expected[i].text);
            QCOMPARE(got[i].x, expected[i].x);
            QCOMPARE(got[i].y, expected[i].y);
            QCOMPARE(got[i].size, expected[i].size);
        }
    }

    // A field with text pushed off its page, or out of 16 bits, refuses the print and names the
    // field as the user knows it; an empty box off the page prints nothing and passes.
    void refusals_data()
    {
        QTest::addColumn<QString>("wholeX");
        QTest::addColumn<QString>("wholeY");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString offPage = QStringLiteral("“收款人”的打印位置落在纸张之外，请检查偏移设置。");
        QTest::newRow("inside") << "0" << "0" << "甲" << "";
        QTest::newRow("400 mm to the right") << QString::number(400 * 57) << "0" << "甲" << offPage;
        QTest::newRow("left of the page") << "-5000" << "0" << "甲" << offPage;
        QTest::newRow("below the page") << "0" << "4000" << "甲" << offPage;
        QTest::newRow("empty box off the page") << "0" << "4000" << "" << "";
        QTest::newRow("whole Y beyond 16 bits") << "0" << "40000" << "甲"
                                                << QStringLiteral("“整体”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。");
    }
    void refusals()
    {
        QFETCH(QString, wholeX);
        QFETCH(QString, wholeY);
        QFETCH(QString, text);
        QFETCH(QString, message);
        PrintLayout layout;
        layout.paperWidth = 16000;
        layout.paperHeight = 5000;
        layout.copies = {{.x = "text1", .y = "text31", .roundY = true}};
        PrintFieldDef f = boxAt("Text25", 4636, 1216);
        f.caption = QStringLiteral("收款人");
        layout.fields = {f};
        QString error;
        const auto placed = place(layout, {{"text1", wholeX}, {"text31", wholeY}}, {{"Text25", text}}, &error);
        QCOMPARE(bool(placed), message.isEmpty());
        QCOMPARE(error, message);
    }

    // What fits is measured against the printer's printable page, the text as wide as the
    // printing font makes it: on A4 (11906 twips wide) whole, and with a 12 pt (240 twips)
    // border all round (11426 wide from the printable corner). 甲乙丙 at 9 pt is 540 twips wide.
    void printablePageDecides_data()
    {
        QTest::addColumn<double>("border");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("line");
        QTest::addColumn<double>("size");      // the size the text prints at
        QTest::addColumn<QString>("message");  // empty: it prints
        const QString offPage = QStringLiteral("“收款人”的打印位置落在纸张之外，请检查偏移设置。");
        const QString cut = QStringLiteral("“收款人”的文字超出纸张的可打印范围，打印不全，请检查偏移设置或缩短文字。");
        // 甲乙丙 in the printing font: three full-width characters, its ink (the outline of 丙)
        // ending short of its last cell: at 9 points at 529.1 twips (of 540), at 8.5 at 499.7,
        // at 6 at 352.75 (of 360).
        QTest::newRow("whole page, fits") << 0.0 << 11906 - 530 << "甲乙丙" << false << 9.0 << "";
        QTest::newRow("whole page, one twip over: half a point smaller")
            << 0.0 << 11906 - 528 << "甲乙丙" << false << 8.5 << "";
        QTest::newRow("bordered, fits") << 240.0 << 11426 - 530 << "甲乙丙" << false << 9.0 << "";
        QTest::newRow("bordered, fits at 6 points") << 240.0 << 11426 - 353 << "甲乙丙" << false << 6.0 << "";
        QTest::newRow("bordered, past the edge even at 6 points")
            << 240.0 << 11426 - 352 << "甲乙丙" << false << 0.0 << cut;
        QTest::newRow("bordered, off the page") << 240.0 << 11426 - 100 << "甲乙丙" << false << 0.0 << offPage;
        QTest::newRow("line on the whole page") << 0.0 << 11800 << "" << true << 0.0 << "";
        QTest::newRow("line off the printable page") << 240.0 << 11800 << "" << true << 0.0 << offPage;
    }
    void printablePageDecides()
    {
        QFETCH(double, border);
        QFETCH(int, x);
        QFETCH(QString, text);
        QFETCH(bool, line);
        QFETCH(double, size);
        QFETCH(QString, message);
        PrintLayout layout;   // no paper: the printer's own, A4
        PrintFieldDef f = boxAt("Text25", x, 1000);
        if (line) {
            f.kind = PrintFieldDef::Kind::Line;
            f.baseX = 100;
            f.endX = x;
            f.endY = 1000;
        }
        f.caption = QStringLiteral("收款人");
        layout.fields = {f};
        RecordingPrintDevice printer;
        printer.border = border;
        const LayoutValues values;
        PrintInputs in;
        in.values = &values;
        in.boxText = [&](const QString&) { return text; };
        in.device = &printer;
        QString error;
        const auto placed = PlaceFields(layout, in, {}, &error);
        QCOMPARE(bool(placed), message.isEmpty());
        QCOMPARE(error, message);
        if (placed && !line) {
            // A text too wide prints smaller where it stands.
            QCOMPARE(texts(*placed).size(), 1);
            QCOMPARE(texts(*placed)[0].x, double(x));
            QCOMPARE(texts(*placed)[0].y, 1000.0);
            QCOMPARE(texts(*placed)[0].size, size);
        }
    }

    // The page a landscape print lands on is the paper turned; a field at zero offsets must
    // fit with room for one character.
    void fieldsOffPage()
    {
        PrintLayout layout;
        layout.paperWidth = 16000;
        layout.paperHeight = 5000;
        layout.fields = {boxAt("Text1", 15900, 100), boxAt("Text2", 100, 100), boxAt("Text3", 100, 4900)};
        QCOMPARE(FieldsOffPage(layout), (QStringList{"Text1", "Text3"}));
        QCOMPARE(layout.page(2), QSizeF(5000, 16000));
        QCOMPARE(PrintLayout().page(1), QSizeF(11906, 16838));
    }

    // Lines go to every backend: the recording printer keeps them as line ops.
    void linesReachThePrinter()
    {
        PlacedPrint p;
        p.fields.push_back({{}, 100, 200, 9, false, true, 5100, 200});
        p.fields.push_back({QStringLiteral("甲"), 300, 400, 12, true});
        RecordingPrintDevice device;
        QString error;
        QVERIFY(PrintPlaced(p, &device, "doc", &error));
        QCOMPARE(device.jobs.size(), std::size_t(1));
        const PrintJob& job = device.jobs[0];
        QCOMPARE(job.ops.size(), std::size_t(2));
        QCOMPARE(job.ops[0].kind, PrintOp::Kind::Line);
        QCOMPARE(job.ops[0].x2, 5100.0);
        QCOMPARE(job.ops[1].text, QStringLiteral("甲"));
        QVERIFY(job.ops[1].bold);
    }

    // A text measured against its room: up to the next field's place (its field printed this
    // time or left out: by the print without date, or its option stored off), fixed caption or
    // upright line on its line. A full-width character at size s is s x 20 twips wide. Before another
    // value's text (printed or not) blank paper of half the size stays beyond the last
    // character: n characters need s x (20n + 10) twips, so the 3600 twips to the next field
    // hold 19 at 9 points, 20 at 8.5, 21 at 8 and 29 at 6; 30 are refused. Up to a caption or
    // line a text that prints at its own size may reach with its ink (20 at 9 points); one that
    // shrinks keeps the same blank half size (21 at 8 points). Lines are told apart by their
    // ink: at 9 points a character's ink stands about 10 to 178 twips below the line's top,
    // which is 188 twips high.
    void textsFitTheirRoom_data()
    {
        QTest::addColumn<int>("characters");   // in the payer's box
        // what stands 3600 twips right: text, fixed, line, empty, blank, undated (a date; the
        // print is without date), option off (its option stored off); below (300 twips
        // down), close (180 down: line boxes overlap, ink does not); touching (140 down, at the
        // payer's place: ink overlaps); same (100 down, at the payer's place); snug (a text
        // 3510 right), tight (a text 3507 right)
        QTest::addColumn<QString>("next");
        QTest::addColumn<double>("size");      // the payer's size; 0: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("fits") << 19 << "text" << 9.0 << "";
        // The blank paper is counted from where the pen stops, not from the ink, which ends
        // short of it: 19 characters at 9 points stop the pen at 3420 twips, their ink (the
        // outline of the last 汉) at 3414.4. With the 90 twips of blank paper they reach 3510:
        // a text 3510 right leaves them exactly their room; 3507 right is 3 twips short of it
        // (though 2.6 twips clear of the ink's 3504.4), and they print half a point smaller.
        QTest::newRow("blank paper from the pen's stop, just room") << 19 << "snug" << 9.0 << "";
        QTest::newRow("blank paper from the pen's stop, 3 twips short") << 19 << "tight" << 8.5 << "";
        QTest::newRow("half a point smaller") << 20 << "text" << 8.5 << "";
        QTest::newRow("a point smaller") << 21 << "text" << 8.0 << "";
        QTest::newRow("6 points") << 29 << "text" << 6.0 << "";
        QTest::newRow("too long") << 30 << "text" << 0.0
                                  << "“付款人全称”的文字太长，缩小到 6 磅仍会压到“收款人全称”，请缩短文字或检查偏移设置。";
        QTest::newRow("up to a fixed caption") << 20 << "fixed" << 9.0 << "";
        QTest::newRow("shrunk before a fixed caption") << 21 << "fixed" << 8.0 << "";
        QTest::newRow("past a fixed caption") << 30 << "fixed" << 0.0
                                              << "“付款人全称”的文字太长，缩小到 6 磅仍会压到“收款方式”，请缩短文字或检查偏移设置。";
        QTest::newRow("up to a drawn line") << 20 << "line" << 9.0 << "";
        QTest::newRow("drawn line") << 30 << "line" << 0.0
                                    << "“付款人全称”的文字太长，缩小到 6 磅仍会压到表格线，请缩短文字或检查偏移设置。";
        QTest::newRow("an empty box's place") << 20 << "empty" << 8.5 << "";
        QTest::newRow("a blank box's place") << 20 << "blank" << 8.5 << "";
        QTest::newRow("past an empty box's place") << 30 << "empty" << 0.0
                                                   << "“付款人全称”的文字太长，缩小到 6 磅仍会压到“收款人全称”，请缩短文字或检查偏移设置。";
        QTest::newRow("past the place of a date left out") << 30 << "undated" << 0.0
                                                           << "“付款人全称”的文字太长，缩小到 6 磅仍会压到“收款人全称”，请缩短文字或检查偏移设置。";
        QTest::newRow("the place of a box its option leaves out") << 20 << "option off" << 8.5 << "";
        QTest::newRow("next line down") << 31 << "below" << 9.0 << "";
        QTest::newRow("line boxes overlap, ink apart") << 31 << "close" << 9.0 << "";
        QTest::newRow("ink touching the line below") << 2 << "touching" << 0.0
                                                     << "“收款人全称”的文字会与“付款人全称”的文字重叠，请检查偏移设置。";
        QTest::newRow("over another at its place") << 2 << "same" << 0.0
                                                   << "“收款人全称”的文字会与“付款人全称”的文字重叠，请检查偏移设置。";
    }
    void textsFitTheirRoom()
    {
        QFETCH(int, characters);
        QFETCH(QString, next);
        QFETCH(double, size);
        QFETCH(QString, message);
        PrintLayout layout;
        layout.paperWidth = 20000;
        layout.paperHeight = 5000;
        PrintFieldDef payer = boxAt("A", 1000, 1000);
        payer.caption = "付款人全称";
        layout.fields.push_back(payer);
        const QHash<QString, QPointF> others = {{"below", {4600, 1300}}, {"close", {4600, 1180}},
                                                {"touching", {1000, 1140}}, {"same", {1000, 1100}},
                                                {"snug", {4510, 1000}}, {"tight", {4507, 1000}}};
        const QPointF at = others.value(next, QPointF(4600, 1000));
        PrintFieldDef other = boxAt("B", int(at.x()), int(at.y()));
        other.caption = "收款人全称";
        if (next == u"fixed") {
            other.kind = PrintFieldDef::Kind::Fixed;
            other.text = "收款方式";
        } else if (next == u"line") {
            other.kind = PrintFieldDef::Kind::Line;
            other.baseY = 800;
            other.endX = 4600;
            other.endY = 1400;
        }
        other.isDate = next == u"undated";
        if (next == u"option off")
            other.onlyWithOption = "text100";
        layout.fields.push_back(other);
        const QString bText = next == u"empty" ? QString() : next == u"blank" ? QStringLiteral("  ") : QStringLiteral("乙");
        QString error;
        const auto placed = place(layout, {{"text100", "0"}}, {{"A", QString(characters, QChar(u'汉'))}, {"B", bText}},
                                  &error, {.withoutDate = true});
        QCOMPARE(error, message);
        QCOMPARE(bool(placed), size > 0);
        if (placed) {
            const QList<Spot> t = texts(*placed);
            QCOMPARE(t[0].x, 1000.0);   // at its own place
            QCOMPARE(t[0].y, 1000.0);
            QCOMPARE(t[0].size, size);
            const bool alone = next == u"line" || next == u"undated" || next == u"option off";
            QCOMPARE(t.size(), alone ? 1 : 2);
            if (!alone)
                QCOMPARE(t[1].size, 9.0);   // what it stops before keeps its size
        }
    }

    // A text of characters without ink (zero-width spaces) prints nothing: it takes no room, so
    // it is never refused as too long or past the page's edge, a value printed close after it
    // keeps its size, and as a caption it ends no other text's room.
    void aTextWithoutInkIsBlank_data()
    {
        QTest::addColumn<QString>("what");      // value: box A holds it; caption: a fixed text
        QTest::addColumn<int>("x");             // where it stands, at 1000 down
        QTest::addColumn<QString>("neighbour"); // box B's text ("": no box B)
        QTest::addColumn<int>("neighbourX");    // where box B stands
        QTest::newRow("a value at the page's right edge") << "value" << 11906 - 200 << "" << 0;
        QTest::newRow("a value 20 twips before another") << "value" << 1000 << "乙" << 1020;
        QTest::newRow("a caption 100 twips after a value") << "caption" << 1000 << "汉汉" << 900;
    }
    void aTextWithoutInkIsBlank()
    {
        QFETCH(QString, what);
        QFETCH(int, x);
        QFETCH(QString, neighbour);
        QFETCH(int, neighbourX);
        const QString zwsp = QString(3, QChar(0x200B));
        PrintLayout layout;   // A4, 11906 twips wide
        PrintFieldDef blank = boxAt("A", x, 1000);
        blank.caption = "付款人全称";
        if (what == u"caption") {
            blank.kind = PrintFieldDef::Kind::Fixed;
            blank.text = zwsp;
        }
        layout.fields.push_back(blank);
        if (!neighbour.isEmpty()) {
            PrintFieldDef next = boxAt("B", neighbourX, 1000);
            next.caption = "收款人全称";
            layout.fields.push_back(next);
        }
        QString error;
        const auto placed = place(layout, {}, {{"A", zwsp}, {"B", neighbour}}, &error);
        QCOMPARE(error, QString());
        QVERIFY(placed);
        const QList<Spot> t = texts(*placed);
        QCOMPARE(t.size(), neighbour.isEmpty() ? 1 : 2);
        QCOMPARE(t[0].text, zwsp);
        QCOMPARE(t[0].x, double(x));
        QCOMPARE(t[0].size, 9.0);
        if (!neighbour.isEmpty()) {
            QCOMPARE(t[1].text, neighbour);
            QCOMPARE(t[1].x, double(neighbourX));
            QCOMPARE(t[1].size, 9.0);   // at its size: nothing stands in its way
        }
    }

    // A text's room, the blank paper after it and its collisions are judged by one measure, its
    // ink. In the printing font 汉 followed by a combining acute (U+0301) prints the accent after
    // the character, at the pen's place 180 twips on (at 9 points), with ink from 21 to 46 twips
    // beyond it: its ink ends at 226 twips, not at 汉's 174. At size s it scales by s/9.
    void aTextIsMeasuredByItsInk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("nextX");     // box B's place ("乙"); 0: no box B
        QTest::addColumn<double>("size");   // the size box A prints at
        // Before another value 300 twips on: 174 + 90 blank fits at 9 points; 226 + 90 does not,
        // at 8.5 points 213 + 85 does.
        QTest::newRow("汉 before another value") << "汉" << 1000 << 1300 << 9.0;
        QTest::newRow("汉 and an accent before another value") << "汉\u0301" << 1000 << 1300 << 8.5;
        // 210 twips from the page's right edge (A4, 11906 twips): 226 at 9 points and 213 at 8.5
        // run past it, 201 at 8 points does not.
        QTest::newRow("汉 and an accent at the page's edge") << "汉\u0301" << 11906 - 210 << 0 << 8.0;
    }
    void aTextIsMeasuredByItsInk()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, nextX);
        QFETCH(double, size);
        PrintLayout layout;   // A4, 11906 twips wide
        PrintFieldDef a = boxAt("A", x, 1000);
        a.caption = "付款人全称";
        layout.fields.push_back(a);
        if (nextX) {
            PrintFieldDef b = boxAt("B", nextX, 1000);
            b.caption = "收款人全称";
            layout.fields.push_back(b);
        }
        QString error;
        const auto placed = place(layout, {}, {{"A", text}, {"B", "乙"}}, &error);
        QCOMPARE(error, QString());
        QVERIFY(placed);
        const QList<Spot> t = texts(*placed);
        QCOMPARE(t[0].text, text);
        QCOMPARE(t[0].x, double(x));
        QCOMPARE(t[0].size, size);
        if (nextX)
            QCOMPARE(t[1].size, 9.0);
    }

    // A fixed caption prints at its size whatever follows it: a value 500 twips after the
    // four characters of "收款方式" (720 twips at 9 points) is refused as reaching it; 800 after,
    // both print at their sizes. The value is the one at fault whether the sheet lists the
    // caption before it or after it.
    void aFixedCaptionIsNeverFitted_data()
    {
        QTest::addColumn<int>("valueX");
        QTest::addColumn<bool>("captionListedFirst");   // in the sheet's list of fields
        QTest::addColumn<QString>("message");
        QTest::newRow("over the caption") << 1500 << true << "“收款人全称”的文字会与“收款方式”的文字重叠，请检查偏移设置。";
        QTest::newRow("after the caption") << 1800 << true << "";
        QTest::newRow("over a caption listed after it") << 1500 << false
                                                        << "“收款人全称”的文字会与“收款方式”的文字重叠，请检查偏移设置。";
    }
    void aFixedCaptionIsNeverFitted()
    {
        QFETCH(int, valueX);
        QFETCH(bool, captionListedFirst);
        QFETCH(QString, message);
        PrintLayout layout;
        layout.paperWidth = 20000;
        layout.paperHeight = 5000;
        PrintFieldDef caption;
        caption.kind = PrintFieldDef::Kind::Fixed;
        caption.text = "收款方式";
        caption.baseX = 1000;
        caption.baseY = 1000;
        PrintFieldDef value = boxAt("B", valueX, 1000);
        value.caption = "收款人全称";
        layout.fields = captionListedFirst ? std::vector{caption, value} : std::vector{value, caption};
        QString error;
        const auto placed = place(layout, {}, {{"B", "乙"}}, &error);
        QCOMPARE(error, message);
        if (placed) {
            const QList<Spot> t = texts(*placed);
            QCOMPARE(t[0].size, 9.0);
            QCOMPARE(t[1].size, 9.0);
        }
    }
};

WEXO_TEST_MAIN(TestPrintSheet)
#include "test_print_sheet.moc"
