// What the framework adds for the two-part vouchers: a millimetre-storing layout file shows a
// missing offset as "0" (an empty value stays empty), and no value with a control character
// is ever written into a layout file.
#include "platform/ini_file.h"
#include "support/test_env.h"
#include "voucher/layout_file.h"

#include <QFile>

using namespace wexo;

namespace {

// Both tests load and save through this one definition, with only the storage mode varying. Its
// two offset keys let a test put the case under study in one and a contrasting value in the other.
LayoutFileDef millimetreDef(bool storesMillimetres)
{
    LayoutFileDef d;
    d.fileName = QStringLiteral("mm.ini");
    d.storesMillimetres = storesMillimetres;
    d.keys = {{QStringLiteral("text105"), LayoutKeyKind::Orientation, {}},
              {QStringLiteral("text44"), LayoutKeyKind::Offset, QStringLiteral("Text44")},
              {QStringLiteral("text50"), LayoutKeyKind::Offset, QStringLiteral("Text50")}};
    return d;
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a
// comparison means something only once the file is known to have content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTwoPartMechanisms : public QObject {
    Q_OBJECT
private slots:
    void missingOffsetShowsZero_data()
    {
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("missing");   // text44's box
        QTest::addColumn<QString>("empty");     // text50's box
        QTest::newRow("millimetres as typed") << true << "0" << "";
        // Read as a number, an empty value is 0, so in this mode it looks the same as a missing
        // one.
        QTest::newRow("twips") << false << "0" << "0";
    }
    void missingOffsetShowsZero()
    {
        QFETCH(bool, millimetres);
        QFETCH(QString, missing);
        QFETCH(QString, empty);
        test::TestEnv env;
        // Only text50 is written, as present but empty; text44 and text105 stay absent from the
        // file.
        QVERIFY(writeIniValue(env.file("mm.ini"), "MyApp", "text50", ""));
        const LayoutFileDef d = millimetreDef(millimetres);
        const LayoutValues v = LoadOffsets(d);
        QCOMPARE(millimetreText(v.stored("text44"), millimetres), missing);
        QCOMPARE(millimetreText(v.stored("text50"), millimetres), empty);
        QCOMPARE(v.stored("text105"), QString());   // an orientation stays missing
    }

    // Kept as typed, a control character is refused; a form storing twips writes the number.
    void controlCharactersNeverWritten_data()
    {
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");   // null: refused
        QTest::newRow("line feed") << true << "1\n[Evil]" << QString();
        QTest::newRow("carriage return") << true << "1\rtext1=2" << QString();
        QTest::newRow("tab") << true << "\t1" << QString();
        QTest::newRow("delete") << true << QString("1") + QChar(0x7f) << QString();
        QTest::newRow("blanks and letters") << true << "1.5 mm" << "1.5 mm";
        // U+3000 is a blank, not a control character, so the save goes through.
        QTest::newRow("ideographic space, read back trimmed") << true << QString("1") + QChar(0x3000) << "1";
        // Only the leading 1 counts: 1 mm at 57 twips gives "57", and the text after the line feed
        // is dropped.
        QTest::newRow("twips: line feed") << false << "1\n[Evil]" << "57";
    }
    void controlCharactersNeverWritten()
    {
        QFETCH(bool, millimetres);
        QFETCH(QString, value);
        QFETCH(QString, written);
        test::TestEnv env;
        const QString path = env.file("mm.ini");
        // Gives text44 an old value that a refused save must leave alone.
        QVERIFY(writeIniValue(path, "MyApp", "text44", "7"));
        const QByteArray before = readFile(path);
        const LayoutFileDef d = millimetreDef(millimetres);
        LayoutValues v = LoadOffsets(d);
        QString error;
        // The valid text44 change travels with the tested text50 value, so a refusal has to hold
        // back both.
        QCOMPARE(SaveOffsets(d, v, {{"text44", "2"}, {"text50", value}}, &error), !written.isNull());
        if (!written.isNull()) {
            QCOMPARE(readIniValue(path, "MyApp", "text50"), written);
            // Searches the whole file, because text after a line feed would land on a line of its
            // own, where reading text50 would not show it.
            QVERIFY(!readFile(path).contains("Evil"));
        } else {
            QCOMPARE(error, QStringLiteral("text50 的值含有换行或其他控制字符"));
            QCOMPARE(readFile(path), before);
            // The values in memory must also keep 7 rather than take the 2 from the refused call.
            QCOMPARE(v.stored("text44"), QStringLiteral("7"));
        }
    }
};

WEXO_TEST_MAIN(TestTwoPartMechanisms)
#include "test_two_part_mechanisms.moc"
