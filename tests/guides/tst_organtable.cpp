// The organ table and the results list built from the marked organs.

#include "guides/core/organmarks.h"
#include "guides/core/organtable.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Marks = std::array<bool, OrganTable::Count>;
// Lets the fixed-size mark array be used as a QTest data column through addColumn<Marks>.
Q_DECLARE_METATYPE(Marks)

namespace {

// Builds marks from 1-based organ numbers; {5, 2} sets indexes 4 and 1, and an empty list gives
// all false.
Marks marks(std::initializer_list<int> organs)
{
    Marks m{};
    for (int n : organs)
        m[std::size_t(n - 1)] = true;
    return m;
}

} // namespace

class TestOrganTable : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void initTestCase();
    void tableNamesAndSweep();
    void marksModel();
    void headingsInBothLanguages_data();
    void headingsInBothLanguages();
    void resultsList_data();
    void resultsList();
    void languageDecidesWhenTheListIsBuilt();
    void copyText_data();
    void copyText();
    void fixedMessages();

private:
    // Fresh folder for the data directory; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_data;
};

void TestOrganTable::initTestCase()
{
    QVERIFY(m_data.isValid());
    // On Linux and similar systems, QStandardPaths takes the user data directory from
    // XDG_DATA_HOME, so data files written there go to the temporary folder.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestOrganTable::marksModel()
{
    // Organ numbers are 1-based; 0 is outside the table.
    OrganMarks marks;
    QSignalSpy changed(&marks, &OrganMarks::changed);
    QVERIFY(!marks.any());
    QVERIFY(!marks.linked());

    marks.toggle(5);
    marks.toggle(0); // no such organ: nothing marked
    QVERIFY(marks.marked(5));
    QVERIFY(!marks.marked(0));
    QVERIFY(marks.any());
    marks.toggle(5);
    QVERIFY(!marks.any());
    marks.setMarked(8, true);
    // all() is 0-based, so organ 8 is index 7.
    QVERIFY(marks.all()[7]);

    // Once linked the marks reach the pedigree, and they stay linked.
    marks.setLinked();
    marks.clear();
    QVERIFY(!marks.any());
    QVERIFY(marks.linked());
    // Five changed signals over the six calls that could alter the marks; the count pins down
    // which calls emit.
    QCOMPARE(changed.count(), 5);
}

void TestOrganTable::tableNamesAndSweep()
{
    // Overlay names in organ order; frame names are FR plus the organ number.
    const QStringList overlays = {"CEREBRO", "OJO", "OIDO", "CORAZON", "RENAL", "DERMA", "DOLOR", "DIGESTIVO"};
    for (int n = 1; n <= OrganTable::Count; ++n) {
        QCOMPARE(OrganTable::overlayName(n), overlays.at(n - 1));
        QCOMPARE(OrganTable::frameName(n), QStringLiteral("FR%1").arg(n));
    }
    // Around the ring from the eye, down the left, up the right to the brain.
    QStringList sweep;
    // sweepOrder yields organ numbers, turned into overlay names here; the organ-screen test
    // expects the same order from the live sweep.
    for (int n : OrganTable::sweepOrder())
        sweep << OrganTable::overlayName(n);
    QCOMPARE(sweep, (QStringList{"OJO", "CORAZON", "RENAL", "DERMA", "DIGESTIVO", "DOLOR", "OIDO", "CEREBRO"}));
}

void TestOrganTable::headingsInBothLanguages_data()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("headingEs");
    QTest::addColumn<QString>("headingEn");
    QTest::addColumn<QString>("findingsEs");
    QTest::addColumn<QString>("findingsEn");
    QTest::newRow("1") << 1 << QString::fromUtf8("1.SISTEMA NERVIOSO CENTRAL: ") << "1.CENTRAL NERVOUS SYSTEM: "
                       << QString::fromUtf8("Accidente cerebrovascular en adultos jóvenes, accidente cerebrovascular "
                                            "criptogénico y leucoencefalopatía vascular.")
                       << "Stroke in young adults, cryptogenic stroke and vascular leukoencephalopathy.";
    QTest::newRow("3") << 3 << QString::fromUtf8("3.OÍDOS: ") << "3.HEARING: "
                       << QString::fromUtf8("Pérdida de audición, tinnitus, vértigo.")
                       << "Hearing impairment, tinnitus, vertigo.";
    QTest::newRow("7") << 7 << QString::fromUtf8("7.SISTEMA NERVIOSO PERIFÉRICO: ") << "7.PERIPHERAL NERVOUS SYSTEM: "
                       << QString::fromUtf8("Dolor quemante episódico y crónico en las extremidades, intolerancia al "
                                            "calor, acroparestesias, hipo o anhidrosis y sensibilidad a la temperatura.")
                       << "Episodic and chronic burning pain in limbs, intolerance to heat and Acroparesthesia, "
                          "hypohidrosis, temperature sensitivity.";
    QTest::newRow("8") << 8 << "8.GASTROINTESTINAL: " << "8.GASTROINTESTINAL: "
                       << QString::fromUtf8("Dolor abdominal, náuseas, vómitos, estreñimiento y diarrea.")
                       << "Abdominal pain, nausea, vomiting, constipation and diarrhoea.";
}

void TestOrganTable::headingsInBothLanguages()
{
    QFETCH(int, organ);
    OrganList list;
    // true loads the Spanish texts and false the English ones; each call refills both lists with
    // eight entries.
    list.ListadoEnfermedades(true);
    QCOMPARE(list.OrganHeading.size(), 8);
    QTEST(list.OrganHeading.at(organ - 1), "headingEs");
    QTEST(list.OrganFindings.at(organ - 1), "findingsEs");
    list.ListadoEnfermedades(false);
    QCOMPARE(list.OrganFindings.size(), 8);
    QTEST(list.OrganHeading.at(organ - 1), "headingEn");
    QTEST(list.OrganFindings.at(organ - 1), "findingsEn");
    // Every heading ends with a colon and one blank.
    for (const QString &h : std::as_const(list.OrganHeading))
        QVERIFY(h.endsWith(QLatin1String(": ")) && !h.endsWith(QLatin1String("  ")));
}

void TestOrganTable::resultsList_data()
{
    QTest::addColumn<Marks>("marked");
    QTest::addColumn<QString>("text");

    // No marks give an empty string, not a lone line feed.
    QTest::newRow("none") << marks({}) << QString();
    QTest::newRow("only 8: no trailing line feed")
        << marks({8}) << "8.GASTROINTESTINAL: \nAbdominal pain, nausea, vomiting, constipation and diarrhoea.";
    // marks({5, 2}) still lists organ 2 before organ 5.
    QTest::newRow("2 and 5 in table order")
        << marks({5, 2})
        << "2.EYE: \nCornea verticillata and retinal vessels tortuosity. These findings are usually asymptomatic.\n"
           "\n5.RENAL: \nCysts, albuminuria, proteinuria and progressive renal failure.\n";
    QTest::newRow("6 and 8: an empty line between")
        << marks({8, 6}) << "6.DERMATOLOGICAL: \nAngiokeratomas.\n\n8.GASTROINTESTINAL: \n"
                            "Abdominal pain, nausea, vomiting, constipation and diarrhoea.";
}

void TestOrganTable::resultsList()
{
    QFETCH(Marks, marked);
    OrganList list;
    list.ListadoEnfermedades(false);
    // text() uses whichever language the list last loaded.
    QTEST(list.text(marked), "text");
}

void TestOrganTable::languageDecidesWhenTheListIsBuilt()
{
    OrganList list;
    list.ListadoEnfermedades(false);
    const Marks m = marks({3});
    QCOMPARE(list.text(m), QStringLiteral("3.HEARING: \nHearing impairment, tinnitus, vertigo.\n"));
    // Reloading in Spanish changes text() for the same marks with no other call.
    list.ListadoEnfermedades(true);
    QCOMPARE(list.text(m), QString::fromUtf8("3.OÍDOS: \nPérdida de audición, tinnitus, vértigo.\n"));
    // items() gives one entry per marked organ, eight when all are marked.
    QCOMPARE(list.items(marks({1, 2, 3, 4, 5, 6, 7, 8})).size(), 8);
}

void TestOrganTable::copyText_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("expected");
    // The title, an empty line, then the list as given, with LF only; the screen's clipboard text
    // uses CR LF.
    QTest::newRow("English") << false << "Fabry Repercussions Checkpoints:\n\nLIST";
    QTest::newRow("Spanish") << true << QString::fromUtf8("Afectación orgánica en la Enfermedad de Fabry:\n\nLIST");
}

void TestOrganTable::copyText()
{
    QFETCH(bool, spanish);
    // copyText is static, so the language is passed in rather than taken from a loaded list.
    QTEST(OrganList::copyText(spanish, QStringLiteral("LIST")), "expected");
}

void TestOrganTable::fixedMessages()
{
    // Each message takes the Spanish flag, where false means English.
    QCOMPARE(OrganTable::noSelectionMessage(false), QStringLiteral("Select at least one option."));
    QCOMPARE(OrganTable::noSelectionMessage(true), QString::fromUtf8("Seleccione al menos una opción."));
    QCOMPARE(OrganTable::copiedMessage(false), QStringLiteral("Data Exported to Clipboard."));
    QCOMPARE(OrganTable::copiedMessage(true), QStringLiteral("Datos exportados al portapapeles."));
    QVERIFY(OrganTable::infoMessage(false).endsWith(QLatin1String("compatible with Fabry Disease.")));
    QVERIFY(OrganTable::infoMessage(false).contains(QLatin1String("\"Selection of Results\"")));
    // The Spanish notice has no final full stop.
    QVERIFY(OrganTable::infoMessage(true).endsWith(QLatin1String("Enfermedad de Fabry")));
    QVERIFY(OrganTable::infoMessage(true).contains(QString::fromUtf8("\"Selección de Resultados\"")));
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, since these tests touch no widgets.
QTEST_GUILESS_MAIN(TestOrganTable)
#include "tst_organtable.moc"
