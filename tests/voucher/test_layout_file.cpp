// The layout file model (millimetres, INI behaviour, per-form sections, pending options, the
// orientation's print copy) and the print position model's variants.
#include "platform/ini_file.h"
#include "support/test_env.h"
#include "voucher/layout_file.h"
#include "voucher/print_model.h"

#include <QFile>

using namespace wexo;

namespace {

// Builds a definition with three offsets, one option and one orientation, enough to reach each
// kind of key. The file name has no folder, yet the tests find the file under the environment's
// folder, so a TestEnv must exist before anything is loaded or saved.
LayoutFileDef smallDef(const QString& section = QStringLiteral("MyApp"), const QString& fallback = QString())
{
    LayoutFileDef s;
    s.fileName = QStringLiteral("wexo.ini");
    s.section = section;
    s.fallbackSection = fallback;
    s.pendingOptions = true;
    s.keys = {{QStringLiteral("text73"), LayoutKeyKind::Offset, QStringLiteral("Text42")},
              {QStringLiteral("text74"), LayoutKeyKind::Offset, QStringLiteral("Text46")},
              {QStringLiteral("text1"), LayoutKeyKind::Offset, QStringLiteral("Text71")},
              {QStringLiteral("text100"), LayoutKeyKind::Option, {}},
              {QStringLiteral("text32"), LayoutKeyKind::Orientation, {}}};
    return s;
}

// Opened without text mode so the CRLF line ends reach the disk as given. The file is closed on
// return, so a load that follows sees all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the box texts of a form in which the user has edited nothing: each stored offset converted
// to millimetres. Options and orientation are left out because SaveOffsets takes those from the
// LayoutValues. Tests overwrite single entries to imitate typing.
QHash<QString, QString> boxesOf(const LayoutFileDef& desc, const LayoutValues& v)
{
    QHash<QString, QString> boxes;
    for (const LayoutKey& k : desc.keys)
        if (k.kind == LayoutKeyKind::Offset)
            boxes.insert(k.key, millimetreText(v.stored(k.key)));
    return boxes;
}

} // namespace

// Most tests write an INI file, load it, change values or boxes, save, and then check the bytes, a
// fresh load or the values object itself. Each test that touches the file makes its own TestEnv,
// so no layout carries over from one to the next.
class TestLayoutFile : public QObject {
    Q_OBJECT
private slots:
    void millimetres_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("savedFromBox");
        // One millimetre is 57 stored units, so 570 shows as 10 and goes back as 570.
        QTest::newRow("570") << "570" << "10" << "570";
        QTest::newRow("-285") << "-285" << "-5" << "-285";
        QTest::newRow("28.5") << "28.5" << "0.5" << "28.5";
        // 100 / 57 is shown with 15 significant digits. Multiplied by 57 again it falls a hair
        // short of 100, so saving must round for an untouched box to keep its value.
        QTest::newRow("100") << "100" << "1.75438596491228" << "100";
        // Missing or non-numeric values show as 0 and are then saved as 0, so the original text is
        // not kept.
        QTest::newRow("missing") << "" << "0" << "0";
        QTest::newRow("text") << "abc" << "0" << "0";
        // Only the leading number counts: 12 / 57 gives the box text, and the save writes 12
        // without the letters.
        QTest::newRow("leading number") << "12abc" << "0.210526315789474" << "12";
    }
    void millimetres()
    {
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, savedFromBox);
        QCOMPARE(millimetreText(stored), box);
        QCOMPARE(storedFromMillimetres(box), savedFromBox);
    }

    void typedMillimetres_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Fractions survive the conversion: 1.5 * 57 = 85.5, with no rounding to whole units.
        QTest::newRow("1.5") << "1.5" << "85.5";
        QTest::newRow("12abc") << "12abc" << "684";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("-5") << "-5" << "-285";
    }
    void typedMillimetres()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(storedFromMillimetres(typed), stored);
        // With the second argument true the typed text is stored as it stands, so even "12abc" and
        // the empty text are neither parsed nor replaced by 0.
        QCOMPARE(storedFromMillimetres(typed, true), typed);   // millimetre-storing form
    }

    void iniKeepsOtherKeysAndSectionCase()
    {
        test::TestEnv env;
        // The section is spelled differently from the definition's MyApp. The load must match it
        // regardless of case, and the save must write into it under its existing spelling instead
        // of adding a second section.
        writeFile(env.file("wexo.ini"), "[Myapp]\r\ntext73=570\r\nfoo=keep\r\n[Other]\r\nx=1\r\n");
        const LayoutFileDef desc = smallDef();
        LayoutValues v = LoadOffsets(desc);
        QCOMPARE(v.stored("text73"), QStringLiteral("570"));
        // Saving untouched boxes must leave 570 as it was and must not disturb keys or sections
        // the definition does not know.
        QVERIFY(SaveOffsets(desc, v, boxesOf(desc, v)));
        const QByteArray bytes = readFile(env.file("wexo.ini"));
        QVERIFY(bytes.contains("[Myapp]"));
        QVERIFY(!bytes.contains("[MyApp]"));
        QVERIFY(bytes.contains("foo=keep"));
        QVERIFY(bytes.contains("[Other]\r\nx=1"));
        QVERIFY(bytes.contains("text73=570"));
    }

    void missingFileCreatesEveryKey()
    {
        test::TestEnv env;
        const LayoutFileDef desc = smallDef();
        // No file has been written here, so the load has to supply defaults: offset 0 and option
        // off.
        LayoutValues v = LoadOffsets(desc);
        QCOMPARE(v.twips("text73"), 0.0);
        QVERIFY(!v.optionOn("text100"));
        QVERIFY(SaveOffsets(desc, v, boxesOf(desc, v)));
        IniDocument ini;
        QVERIFY(ini.load(env.file("wexo.ini")));
        QVERIFY(ini.toBytes().startsWith("[MyApp]"));
        // The save writes every key of the definition, including those that still hold their
        // default.
        for (const LayoutKey& k : desc.keys)
            QVERIFY2(ini.value("MyApp", k.key).has_value(), qPrintable(k.key));
        QCOMPARE(*ini.value("MyApp", "text73"), QStringLiteral("0"));
        QCOMPARE(*ini.value("MyApp", "text100"), QStringLiteral("0"));
        QCOMPARE(*ini.value("MyApp", "text32"), QStringLiteral("1"));   // a fresh install prints as defined
    }

    // A second form sharing the file keeps its own section, taking values saved under the
    // shared section once; both read back exactly what they saved.
    void perFormSectionWithFallback()
    {
        test::TestEnv env;
        writeFile(env.file("wexo.ini"), "[MyApp]\r\ntext73=100\r\ntext74=57\r\n");
        const LayoutFileDef first = smallDef();
        // The file has no tydhpz section yet, so this definition's first load takes its values
        // from MyApp.
        const LayoutFileDef second = smallDef(QStringLiteral("tydhpz"), QStringLiteral("MyApp"));
        LayoutValues v2 = LoadOffsets(second);
        QCOMPARE(v2.stored("text73"), QStringLiteral("100"));
        QHash<QString, QString> boxes = boxesOf(second, v2);
        // Typing 2 stores 2 * 57 = 114, in the second form's section only; the first form must
        // still read 100 afterwards.
        boxes["text73"] = "2";
        QVERIFY(SaveOffsets(second, v2, boxes));

        LayoutValues v1 = LoadOffsets(first);
        QCOMPARE(v1.stored("text73"), QStringLiteral("100"));
        boxes = boxesOf(first, v1);
        // Now that the second form has its own section, this change to -57 no longer reaches it,
        // and it keeps the 57 it took over.
        boxes["text74"] = "-1";
        QVERIFY(SaveOffsets(first, v1, boxes));

        // Each check loads afresh, so it compares what is in the file and not what the earlier
        // objects hold.
        QCOMPARE(LoadOffsets(second).stored("text73"), QStringLiteral("114"));
        QCOMPARE(LoadOffsets(second).stored("text74"), QStringLiteral("57"));
        QCOMPARE(LoadOffsets(first).stored("text73"), QStringLiteral("100"));
        QCOMPARE(LoadOffsets(first).stored("text74"), QStringLiteral("-57"));
    }

    void pendingOptionsAndOrientationCopy()
    {
        test::TestEnv env;
        writeFile(env.file("wexo.ini"), "[MyApp]\r\ntext100=1\r\ntext32=2\r\n");
        const LayoutFileDef desc = smallDef();
        LayoutValues v = LoadOffsets(desc);
        // Loading fills the pending value from the stored one, so a save without any change writes
        // the same option back.
        QCOMPARE(v.pending("text100"), QStringLiteral("1"));
        v.setPendingOn("text100", false);
        QVERIFY(v.optionOn("text100"));          // the stored value governs until saved
        v.setOrientation("text32", 1);
        QCOMPARE(v.printOrientation("text32"), 2);   // the print copy, until saved
        // SaveOffsets also updates the object it is given: the pending option becomes the stored
        // one, and the new orientation becomes the print copy. Before this call both changes are
        // invisible to printing.
        QVERIFY(SaveOffsets(desc, v, boxesOf(desc, v)));
        QVERIFY(!v.optionOn("text100"));
        QCOMPARE(v.printOrientation("text32"), 1);
        // Read back under another spelling of the section, which shows that readIniValue ignores
        // case as well.
        QCOMPARE(readIniValue(env.file("wexo.ini"), "Myapp", "text100"), QStringLiteral("0"));
    }

    void invalidOrientationPrintsOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("printed");
        QTest::newRow("missing") << "" << 1;
        QTest::newRow("3") << "3" << 1;
        QTest::newRow("text") << "abc" << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
    }
    // Only 1 and 2 are usable orientations; an empty value, another number or plain text prints as
    // 1. Saving then writes the corrected number, so a stored 3 becomes 1 in the file.
    void invalidOrientationPrintsOne()
    {
        QFETCH(QString, stored);
        QFETCH(int, printed);
        test::TestEnv env;
        writeFile(env.file("wexo.ini"), "[MyApp]\r\ntext32=" + stored.toUtf8() + "\r\n");
        const LayoutFileDef desc = smallDef();
        LayoutValues v = LoadOffsets(desc);
        QCOMPARE(v.printOrientation("text32"), printed);
        QVERIFY(SaveOffsets(desc, v, boxesOf(desc, v)));
        QCOMPARE(readIniValue(env.file("wexo.ini"), "MyApp", "text32"), QString::number(printed));
    }

    void millimetreStoringFormPrintsTimes57()
    {
        LayoutValues v;
        // With this flag the stored number is already in millimetres, so twips() multiplies by 57
        // itself: 5 gives 285. No file is needed because the values are set directly.
        v.storesMillimetres = true;
        v.setStored("text44", "5");
        QCOMPARE(v.twips("text44"), 285.0);
    }
};

WEXO_TEST_MAIN(TestLayoutFile)
#include "test_layout_file.moc"
