/*
 * Checks how Memoria reads and writes its text file. Loading decodes UTF-8, or UTF-16 by its
 * byte-order mark, turns every line break into CR LF and drops one final break. Saving joins the
 * lines with CR LF and writes no final break, so a saved buffer loads back to the same lines. Each
 * test works in a fresh DataFolder, and a failed load leaves the buffer empty.
 */
#include "datafolder.h"
#include "fakeplatform.h"

#include "app/core/memoria.h"

#include <QRegularExpression>
#include <QTest>

// The scratch buffer's file rules.
class TestMemoria : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void load_data();
    void load();
    void saveJoinsWithCrLfAndNoFinalBreak();
    void missingFileLoadsNothing();
    void copyGoesToTheClipboard();
};

void TestMemoria::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("no break") << QByteArray("ESP") << QStringLiteral("ESP");
    QTest::newRow("one LF dropped") << QByteArray("ESP\n") << QStringLiteral("ESP");
    QTest::newRow("one CR LF dropped") << QByteArray("ESP\r\n") << QStringLiteral("ESP");
    // Only the last break is removed, so a trailing empty line survives as one CR LF.
    QTest::newRow("only one of two breaks dropped") << QByteArray("ESP\n\n") << QStringLiteral("ESP\r\n");
    // Mixed LF and CR LF breaks both come out as CR LF.
    QTest::newRow("lines") << QByteArray("a\nb\r\nc") << QStringLiteral("a\r\nb\r\nc");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("utf-8") << QByteArray("Genética") << QStringLiteral("Genética");
    // The byte-order mark is consumed and does not appear in the text.
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFGenética") << QStringLiteral("Genética");
    // The length 8 is passed because the UTF-16 bytes hold zeros that would end a C string early.
    QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFE" "E\0S\0P\0", 8) << QStringLiteral("ESP");
    QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0E\0S\0P", 8) << QStringLiteral("ESP");
}

void TestMemoria::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    DataFolder folder;
    folder.write(QStringLiteral("f.txt"), bytes);
    Memoria m;
    QVERIFY(m.load(folder.file(QStringLiteral("f.txt"))));
    QCOMPARE(m.text(), text);
}

void TestMemoria::saveJoinsWithCrLfAndNoFinalBreak()
{
    DataFolder folder;
    Memoria m;
    m.append(QStringLiteral("first"));
    m.append(QStringLiteral("Año"));
    m.append(QStringLiteral("3"));
    QVERIFY(m.save(folder.file(QStringLiteral("out.txt"))));
    // The ñ is written as the UTF-8 bytes C3 B1, with no byte-order mark and no break after the
    // last line.
    QCOMPARE(folder.read(QStringLiteral("out.txt")), QByteArray("first\r\nA\xC3\xB1o\r\n3"));
    Memoria back;
    QVERIFY(back.load(folder.file(QStringLiteral("out.txt"))));
    QCOMPARE(back.lines(), m.lines());
}

void TestMemoria::missingFileLoadsNothing()
{
    DataFolder folder;
    Memoria m;
    m.setText(QStringLiteral("old"));
    // A failed load clears the old text rather than keeping it; saving into a folder that does not
    // exist returns false.
    QVERIFY(!m.load(folder.file(QStringLiteral("missing.txt"))));
    QVERIFY(m.text().isEmpty());
    QVERIFY(!m.save(folder.file(QStringLiteral("no/such/folder/x.txt"))));
}

void TestMemoria::copyGoesToTheClipboard()
{
    FakePlatform platform;
    Memoria m;
    m.setText(QStringLiteral("a\nb"));
    m.copyToClipboard(platform);
    // The clipboard gets the CR LF form of the text.
    QCOMPARE(platform.clipboard, QStringLiteral("a\r\nb"));
}

QTEST_MAIN(TestMemoria)
#include "test_memoria.moc"
