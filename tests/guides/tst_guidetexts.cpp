/*
 * Checks the static texts of the three clinical guides without any window: the six detection
 * steps, three age bands and five follow-up topics that GuideTexts serves, each with a Spanish and
 * an English title and body and with fixed title and memo font sizes. The data-driven tests pick a
 * page by guide number and index through pageOf, then compare titles, font sizes, body lengths
 * within a tolerance, the line layout reduced to a shape string, and the cleanness of each line.
 * The last two tests cover the heading chosen for a copy from each return screen and the way
 * copyText joins the heading, the title and the body.
 */
#include "guides/core/guidetexts.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Guide numbers, streamed as int into the guide column; their values only need to match the cases
// of pageOf.
enum Guide { Steps, Ages, FollowUp };

// Any guide number other than Steps or Ages falls through to the follow-up topics; index is
// 0-based.
const GuidePage &pageOf(int guide, int index)
{
    switch (guide) {
    case Steps:
        return GuideTexts::detectionSteps().at(index);
    case Ages:
        return GuideTexts::ageBands().at(index);
    default:
        return GuideTexts::followUpTopics().at(index);
    }
}

// One character per line: '.' empty, '-' list item, 'h' heading (ends with
// a colon), 't' any other text.
QString shapeOf(const QString &body)
{
    QString shape;
    // Splitting on line feeds keeps the empty pieces, so every leading line feed or blank line
    // shows as '.': for example "\n\nA" gives "..t", and a trailing line feed would add a final
    // '.'.
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        // The checks run in this order, so an empty line comes first, a list item ending with a
        // colon still counts as '-' rather than 'h', and a dash with no blank after it counts as
        // 't' or 'h'.
        if (line.isEmpty())
            shape += QLatin1Char('.');
        else if (line.startsWith(QLatin1String("- ")))
            shape += QLatin1Char('-');
        else if (line.endsWith(QLatin1Char(':')))
            shape += QLatin1Char('h');
        else
            shape += QLatin1Char('t');
    }
    return shape;
}

// The two leading columns shared by three of the data functions; cleanText_data declares the same
// two itself. Columns must exist before any row is streamed, in the order in which the rows supply
// their values.
void addPages()
{
    QTest::addColumn<int>("guide");
    QTest::addColumn<int>("index");
}

} // namespace

class TestGuideTexts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void titlesAndFontSizes_data();
    void titlesAndFontSizes();
    void lengths_data();
    void lengths();
    void structure_data();
    void structure();
    void cleanText_data();
    void cleanText();
    void copyHeading_data();
    void copyHeading();
    void copyText();
};

// Title sizes run from 12 to 18 from page to page; the memo size is 16 on every step and age band
// and 12 to 15 on the follow-up topics.
void TestGuideTexts::titlesAndFontSizes_data()
{
    addPages();
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<int>("memoSize");

    QTest::newRow("step 1") << int(Steps) << 0 << QString::fromUtf8("Sospecha diagnóstica")
                            << "Diagnostic suspicion" << 18 << 16;
    QTest::newRow("step 2") << int(Steps) << 1 << QString::fromUtf8("Demostración del defecto enzimático")
                            << "Demonstration of enzymatic defect" << 16 << 16;
    QTest::newRow("step 3") << int(Steps) << 2 << QString::fromUtf8("Demostración del defecto genético")
                            << "Genetic defect demonstration" << 18 << 16;
    QTest::newRow("step 4")
        << int(Steps) << 3
        << QString::fromUtf8("Evaluación de la carga de la enfermedad (en el momento del diagnóstico y seguimiento)")
        << "Assessment of disease burden. (At the time of diagnosis and follow-up)" << 12 << 16;
    QTest::newRow("step 5")
        << int(Steps) << 4
        << QString::fromUtf8("Confirmación de que los signos y síntomas son resultado de la Enfermedad de Fabry.")
        << "Confirmation that the signs and symptoms are the result of Fabry's Disease" << 12 << 16;
    QTest::newRow("step 6") << int(Steps) << 5 << "Estudio Familiar"
                            << "Family Study" << 18 << 16;
    QTest::newRow("childhood") << int(Ages) << 0 << QString::fromUtf8("Infancia y adolescencia (<= 16 años)")
                               << "Childhood and adolescence (<=16 years)" << 14 << 16;
    // The English title has an en dash between 17 and 30 where the Spanish one has a hyphen, so it
    // too is built with fromUtf8.
    QTest::newRow("early adulthood") << int(Ages) << 1 << QString::fromUtf8("Edad adulta temprana (17-30 años)")
                                     << QString::fromUtf8("Early adulthood (17–30 years)") << 14 << 16;
    QTest::newRow("later adulthood") << int(Ages) << 2 << QString::fromUtf8("Edad adulta tardía (edad> 30 años)")
                                     << "Later adulthood (age>30 years)" << 16 << 16;
    QTest::newRow("renal") << int(FollowUp) << 0 << "RENAL" << "RENAL" << 18 << 12;
    QTest::newRow("cardiac") << int(FollowUp) << 1 << QString::fromUtf8("CARDÍACO") << "CARDIAC" << 18 << 14;
    QTest::newRow("others") << int(FollowUp) << 2 << "OTROS" << "OTHERS" << 18 << 14;
    QTest::newRow("biomarkers") << int(FollowUp) << 3 << "BIOMARCADORES" << "BIOMARKERS" << 18 << 15;
    QTest::newRow("immunogenicity") << int(FollowUp) << 4 << "INMUNOGENICIDAD" << "IMMUNOGENICITY" << 18 << 15;
}

void TestGuideTexts::titlesAndFontSizes()
{
    QFETCH(int, guide);
    QFETCH(int, index);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    QFETCH(int, titleSize);
    QFETCH(int, memoSize);

    const GuidePage &page = pageOf(guide, index);
    // title(true) is the Spanish text and title(false) the English one, the same flag that body()
    // takes.
    QCOMPARE(page.title(true), spanish);
    QCOMPARE(page.title(false), english);
    QCOMPARE(page.titleFontSize, titleSize);
    QCOMPARE(page.memoFontSize, memoSize);
}

void TestGuideTexts::lengths_data()
{
    addPages();
    QTest::addColumn<int>("spanish");
    QTest::addColumn<int>("english");

    // Designed character counts of each body, Spanish first; they are targets checked with a
    // tolerance, not exact sizes.
    QTest::newRow("step 1") << int(Steps) << 0 << 1172 << 999;
    QTest::newRow("step 2") << int(Steps) << 1 << 661 << 576;
    QTest::newRow("step 3") << int(Steps) << 2 << 211 << 200;
    QTest::newRow("step 4") << int(Steps) << 3 << 269 << 250;
    QTest::newRow("step 5") << int(Steps) << 4 << 145 << 156;
    QTest::newRow("step 6") << int(Steps) << 5 << 111 << 119;
    QTest::newRow("childhood") << int(Ages) << 0 << 804 << 716;
    QTest::newRow("early adulthood") << int(Ages) << 1 << 305 << 288;
    QTest::newRow("later adulthood") << int(Ages) << 2 << 436 << 398;
    QTest::newRow("renal") << int(FollowUp) << 0 << 613 << 601;
    QTest::newRow("cardiac") << int(FollowUp) << 1 << 368 << 346;
    QTest::newRow("others") << int(FollowUp) << 2 << 319 << 306;
    QTest::newRow("biomarkers") << int(FollowUp) << 3 << 180 << 154;
    QTest::newRow("immunogenicity") << int(FollowUp) << 4 << 195 << 186;
}

// The pages are laid out for the text page's memo: a body much longer or
// shorter than designed scrolls or leaves the memo half empty.
void TestGuideTexts::lengths()
{
    QFETCH(int, guide);
    QFETCH(int, index);
    QFETCH(int, spanish);
    QFETCH(int, english);

    const GuidePage &page = pageOf(guide, index);
    // The allowed deviation is 8% of the designed count, cut by integer division: for 999 it is
    // 7992 / 100 = 79, so 920 to 1078 characters pass; for 111 it is 8, so 103 to 119 pass.
    const auto within = [](int actual, int designed) {
        return qAbs(actual - designed) <= designed * 8 / 100;
    };
    // The failure message gives the actual count so that it can be compared with the row's
    // designed value.
    QVERIFY2(within(page.body(true).size(), spanish),
             qPrintable(QStringLiteral("Spanish body has %1 characters").arg(page.body(true).size())));
    QVERIFY2(within(page.body(false).size(), english),
             qPrintable(QStringLiteral("English body has %1 characters").arg(page.body(false).size())));
}

void TestGuideTexts::structure_data()
{
    addPages();
    // One shape serves both languages, so a translation must keep the same lines, blank lines and
    // list items.
    QTest::addColumn<QString>("shape");

    // opening line, five items, closing paragraph
    QTest::newRow("step 1") << int(Steps) << 0 << "h.-.-.-.-.-.t";
    // one leading line feed, four paragraphs
    QTest::newRow("step 2") << int(Steps) << 1 << ".t.t.t.t";
    // two leading line feeds before the items or paragraphs
    QTest::newRow("step 3") << int(Steps) << 2 << "..-.-.-";
    // Steps 3 to 6 all begin with two empty lines, which copyText must keep, as its test shows for
    // step 3.
    QTest::newRow("step 4") << int(Steps) << 3 << "..-.-.-.-";
    QTest::newRow("step 5") << int(Steps) << 4 << "..t.t";
    QTest::newRow("step 6") << int(Steps) << 5 << "..-.-.-";
    // eight items, the first two on consecutive lines
    QTest::newRow("childhood") << int(Ages) << 0 << "--.-.-.-.-.-.-";
    QTest::newRow("early adulthood") << int(Ages) << 1 << "-.-.-.-.-.-.-.-.-";
    QTest::newRow("later adulthood") << int(Ages) << 2 << "-.-.-.-";
    // heading lines ending with a colon, each over one line of text
    QTest::newRow("renal") << int(FollowUp) << 0 << "ht.ht.ht";
    QTest::newRow("cardiac") << int(FollowUp) << 1 << "t.ht.ht";
    QTest::newRow("others") << int(FollowUp) << 2 << "t.t.t";
    QTest::newRow("biomarkers") << int(FollowUp) << 3 << "t";
    // The immunogenicity body has two lines of text with no blank line between them.
    QTest::newRow("immunogenicity") << int(FollowUp) << 4 << "tt";
}

void TestGuideTexts::structure()
{
    QFETCH(int, guide);
    QFETCH(int, index);
    QFETCH(QString, shape);

    const GuidePage &page = pageOf(guide, index);
    // Both languages are compared with the same row, so a layout change in one translation fails
    // even when the other is right.
    QCOMPARE(shapeOf(page.body(true)), shape);
    QCOMPARE(shapeOf(page.body(false)), shape);
}

void TestGuideTexts::cleanText_data()
{
    QTest::addColumn<int>("guide");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("fullStop");

    // Page counts per guide: six steps, three age bands and five topics, matching the rows of the
    // other data functions; a page beyond these counts is not checked here.
    const struct { int guide; int count; const char *name; } guides[] = {
        {Steps, 6, "step"}, {Ages, 3, "age band"}, {FollowUp, 5, "topic"}};
    for (const auto &g : guides) {
        for (int i = 0; i < g.count; ++i) {
            // the biomarkers page ends without a full stop
            const bool fullStop = !(g.guide == FollowUp && i == 3);
            // addRow builds names such as "topic 4 es", numbering pages from 1 while the index
            // column stays 0-based.
            QTest::addRow("%s %d es", g.name, i + 1) << g.guide << i << true << fullStop;
            QTest::addRow("%s %d en", g.name, i + 1) << g.guide << i << false << fullStop;
        }
    }
}

// What the memo shows and the clipboard receives: no stray blanks, no
// carriage returns, no trailing empty line, no doubled empty lines.
void TestGuideTexts::cleanText()
{
    QFETCH(int, guide);
    QFETCH(int, index);
    QFETCH(bool, spanish);
    QFETCH(bool, fullStop);

    const QString body = pageOf(guide, index).body(spanish);
    // Bodies may hold bare line feeds only, with no carriage returns or tabs.
    QVERIFY(!body.contains(QLatin1Char('\r')));
    QVERIFY(!body.contains(QLatin1Char('\t')));
    // No trailing line feed, so the last line in the memo is text and not an empty line.
    QVERIFY(!body.endsWith(QLatin1Char('\n')));
    QCOMPARE(body.endsWith(QLatin1Char('.')), fullStop);

    // Leading line feeds are skipped first because several step bodies open with one or two, as
    // their shapes show; after them no three line feeds in a row may appear, which means no two
    // consecutive empty lines.
    const QString trimmedStart = body.mid(body.indexOf(QRegularExpression(QStringLiteral("[^\\n]"))));
    QVERIFY(!trimmedStart.contains(QLatin1String("\n\n\n")));
    // Each line must equal its trimmed form, so it has no leading or trailing blanks, and it must
    // hold no run of two spaces.
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        QCOMPARE(line, line.trimmed());
        QVERIFY(!line.contains(QLatin1String("  ")));
    }
}

// The copy heading depends only on the screen the text page returns to and on the language;
// TextPage, which is not a guide, is expected to get the English age features heading.
void TestGuideTexts::copyHeading_data()
{
    QTest::addColumn<Screen>("returnScreen");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("heading");

    QTest::newRow("steps en") << Screen::DetectionSteps << false << "Steps in the detection Fabry Disease's patients";
    QTest::newRow("steps es") << Screen::DetectionSteps << true
                              << QString::fromUtf8("Pasos en la detección de pacientes con Enfermedad de Fabry");
    QTest::newRow("ages en") << Screen::FeaturesByAge << false << "Clinical feature according to age";
    QTest::newRow("ages es") << Screen::FeaturesByAge << true << QString::fromUtf8("Características clínicas según edad");
    QTest::newRow("genetics en") << Screen::Genetics << false << "GENETICS";
    QTest::newRow("genetics es") << Screen::Genetics << true << QString::fromUtf8("GENÉTICA");
    QTest::newRow("follow-up en") << Screen::FollowUp << false << "Follow-up of patients with Fabry disease";
    QTest::newRow("follow-up es") << Screen::FollowUp << true
                                  << QString::fromUtf8("Seguimiento de pacientes con Enfermedad de Fabry");
    QTest::newRow("other screen") << Screen::TextPage << false << "Clinical feature according to age";
}

void TestGuideTexts::copyHeading()
{
    QFETCH(Screen, returnScreen);
    QFETCH(bool, spanish);
    QFETCH(QString, heading);

    QCOMPARE(GuideTexts::copyHeading(returnScreen, spanish), heading);
}

void TestGuideTexts::copyText()
{
    // Step 3's body starts with two line feeds, so this test shows that copyText keeps the body
    // whole instead of trimming it.
    const GuidePage &step3 = GuideTexts::detectionSteps().at(2);
    const QString text = GuideTexts::copyText(GuideTexts::copyHeading(Screen::DetectionSteps, false), step3.title(false),
                                              step3.body(false));
    // The lines are split on bare line feeds and the first one must equal the plain heading, so
    // the test requires copyText to separate the heading, the title and the empty line without
    // carriage returns.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("Steps in the detection Fabry Disease's patients"));
    QCOMPARE(lines.at(1), QStringLiteral("Genetic defect demonstration"));
    QCOMPARE(lines.at(2), QString());
    // the body follows whole, its own two leading line feeds included
    QCOMPARE(lines.mid(3).join(QLatin1Char('\n')), step3.body(false));
    // Entries 3 and 4 are the two empty lines at the start of the body itself, not extra
    // separators.
    QCOMPARE(lines.at(3), QString());
    QCOMPARE(lines.at(4), QString());
}

// No application object is created because only text data is tested; the follow-up tests use
// QTEST_MAIN because they need widgets.
QTEST_APPLESS_MAIN(TestGuideTexts)
#include "tst_guidetexts.moc"
