// The genetic information page: title and four-block text in both languages.

#include "genetics/core/genetictext.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestGeneticText : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void initTestCase();
    void pageText_data();
    void pageText();

private:
    QTemporaryDir m_data;
};

void TestGeneticText::initTestCase()
{
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestGeneticText::pageText_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("length");
    // one key phrase per block, in order
    QTest::addColumn<QStringList>("blocks");
    // what the chart shows for a confirmed woman: either parent may be the source
    QTest::addColumn<QString>("eitherParent");

    QTest::newRow("English") << false << "GENETIC INFORMATION" << 1339
                             << QStringList{"alpha-galactosidase A", "father with the variant (XY)",
                                            "mother with the variant (XX, heterozygous)", "de novo"}
                             << "may come from either parent";
    QTest::newRow("Spanish") << true << QString::fromUtf8("INFORMACIÓN GENÉTICA") << 1542
                             << QStringList{"alfa-galactosidasa A", "padre con la variante (XY)",
                                            "madre con la variante (XX, heterocigota)", "de novo"}
                             << "puede proceder de cualquiera de sus padres";
}

void TestGeneticText::pageText()
{
    QFETCH(bool, spanish);
    QFETCH(int, length);
    QFETCH(QStringList, blocks);
    QFETCH(QString, eitherParent);
    QTEST(GeneticText::title(spanish), "title");

    const QString body = GeneticText::body(spanish);
    // Four blocks, one blank line between them, no stray line breaks.
    const QStringList parts = body.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!parts.at(i).contains(QLatin1Char('\n')), qPrintable(parts.at(i)));
        QVERIFY2(parts.at(i).contains(blocks.at(i)), qPrintable(blocks.at(i)));
        QVERIFY(!parts.at(i).startsWith(QLatin1Char(' ')) && parts.at(i).endsWith(QLatin1Char('.')));
    }
    // About the length of the page as designed (the memo is sized for it).
    QVERIFY2(qAbs(body.size() - length) <= length / 20, qPrintable(QString::number(body.size())));
    // Both languages say the same: the Lyon phenomenon and the X-linked pattern.
    QVERIFY(body.contains(QStringLiteral("Lyon")));
    QVERIFY(body.contains(QStringLiteral("GLA")));
    QVERIFY(parts.at(3).contains(eitherParent));
    // No "carrier" for anyone; a family without history, rare new variants,
    // both parents tested.
    QVERIFY(!body.contains(QStringLiteral("carrier")) && !body.contains(QStringLiteral("portador")));
    QVERIFY(parts.at(3).contains(spanish ? QStringLiteral("ambos padres") : QStringLiteral("Both parents")));
    QVERIFY(!body.contains(QStringLiteral("  ")));
}

QTEST_GUILESS_MAIN(TestGeneticText)
#include "tst_genetictext.moc"
