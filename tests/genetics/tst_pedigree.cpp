// The family chart and its X-linked derivation, without a window.

#include "genetics/core/pedigree.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Sex = Pedigree::Sex;
using Mark = Pedigree::Mark;
// Clicks on a chart, for a table of cases.
using Clicks = std::function<void(Pedigree &)>;
Q_DECLARE_METATYPE(Clicks)

namespace {

QChar markChar(Mark m)
{
    switch (m) {
    case Mark::Hidden:
        return QLatin1Char('-');
    case Mark::Carrier:
        return QLatin1Char('C');
    case Mark::PossibleCarrier:
        return QLatin1Char('P');
    }
    return QLatin1Char('?');
}

QChar sexChar(Sex s)
{
    return s == Sex::Male ? QLatin1Char('M') : s == Sex::Female ? QLatin1Char('F') : QLatin1Char('.');
}

Sex sexOf(QChar c)
{
    return c == QLatin1Char('M') ? Sex::Male : Sex::Female;
}

// Marker letters of the occupied sibling slots, in slot order.
QString siblingMarks(const Pedigree &p)
{
    QString s;
    for (int i = 0; i < p.siblingCount(); ++i)
        s += markChar(p.siblingMark(i));
    return s;
}

QString childMarks(const Pedigree &p)
{
    QString s;
    for (int i = 0; i < p.childCount(); ++i)
        s += markChar(p.childMark(i));
    return s;
}

// The whole chart as one line, so that a failing comparison shows all of it.
// Every slot is listed, empty ones too, with its marker.
QString snapshot(const Pedigree &p)
{
    QString s = QStringLiteral("father %1 mother %2 | patient %3%4 | partner %5%6 | arrow %7 | sib ")
                    .arg(markChar(p.fatherMark()))
                    .arg(markChar(p.motherMark()))
                    .arg(sexChar(p.patientPicture()))
                    .arg(markChar(p.patientMark()))
                    .arg(sexChar(p.partnerPicture()))
                    .arg(markChar(p.partnerMark()))
                    .arg(p.descentArrow() ? 1 : 0);
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        s += QString(sexChar(p.sibling(i))) + markChar(p.siblingMark(i)) + QLatin1Char(' ');
    s += QStringLiteral("| child ");
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        s += QString(sexChar(p.child(i))) + markChar(p.childMark(i)) + QLatin1Char(' ');
    return s;
}

struct Family
{
    Pedigree chart;

    explicit Family(const QString &patientSex = QStringLiteral("M"))
    {
        chart.setPatientMale(patientSex == QLatin1String("M"));
    }
    void build(const QString &siblings, const QString &children)
    {
        for (QChar c : siblings)
            chart.addSibling(sexOf(c));
        for (QChar c : children)
            chart.addChild(sexOf(c));
    }
};

// What the chart must show, member by member, from what the user marked by
// hand. Kept apart from the derivation on purpose: it is X-linked
// inheritance stated per member.
struct Expectation
{
    bool male = true;
    bool father = false;    // marked by hand (never for a male patient)
    bool mother = false;    // marked by hand, or by a man's confirmation
    bool partner = false;   // partner marked (only while present)
    bool confirmed = false; // the patient confirmed as carrier
    bool byOrgans = false;  // ... by an organ mark, which may withdraw it
    QString siblings;       // sexes, slot order
    QString children;

    // A confirmed man has his X from his mother.
    void confirm()
    {
        confirmed = true;
        if (male)
            mother = true;
    }
    void withdraw() { confirmed = byOrgans = false; }

    // A confirmed woman with no parent known to carry it: either may have.
    bool sourceUnknown() const { return !male && confirmed && !father && !mother; }
    // A woman who carries it: confirmed, or the daughter of a carrier father.
    bool carrierWoman() const { return !male && (confirmed || father); }

    Mark fatherMark() const
    {
        return father ? Mark::Carrier : sourceUnknown() ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark motherMark() const
    {
        return mother ? Mark::Carrier : sourceUnknown() ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark patient() const
    {
        if (male ? confirmed : carrierWoman())
            return Mark::Carrier;
        return mother ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark sibling(QChar sex) const
    {
        // A carrier father's X goes to every daughter, never to a son.
        if (sex == QLatin1Char('F') && father)
            return Mark::Carrier;
        return mother || sourceUnknown() ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark child(QChar sex) const
    {
        const bool carrierFather = male ? confirmed : partner;
        const bool carrierMother = male ? partner : carrierWoman();
        if (sex == QLatin1Char('F') && carrierFather)
            return Mark::Carrier;
        return carrierMother ? Mark::PossibleCarrier : Mark::Hidden;
    }

    QString chart() const
    {
        QString s = QStringLiteral("father %1 mother %2 | patient %3%4 | partner %5%6 | arrow %7 | sib ")
                        .arg(markChar(fatherMark()))
                        .arg(markChar(motherMark()))
                        .arg(QLatin1Char(male ? 'M' : 'F'))
                        .arg(markChar(patient()))
                        .arg(children.isEmpty() ? QLatin1Char('.') : male ? QLatin1Char('F') : QLatin1Char('M'))
                        .arg(QLatin1Char(partner ? 'C' : '-'))
                        .arg(children.isEmpty() ? 0 : 1);
        for (int i = 0; i < Pedigree::SiblingSlots; ++i) {
            if (i < siblings.size())
                s += QString(siblings.at(i)) + markChar(sibling(siblings.at(i))) + QLatin1Char(' ');
            else
                s += QStringLiteral(".- ");
        }
        s += QStringLiteral("| child ");
        for (int i = 0; i < Pedigree::ChildSlots; ++i) {
            if (i < children.size())
                s += QString(children.at(i)) + markChar(child(children.at(i))) + QLatin1Char(' ');
            else
                s += QStringLiteral(".- ");
        }
        return s;
    }
};

// The markers in short: "father+mother patient+partner siblings children",
// siblings and children in slot order ("." for an empty row).
QString marks(const Pedigree &p)
{
    const QString sib = siblingMarks(p);
    const QString kids = childMarks(p);
    return QString(markChar(p.fatherMark())) + markChar(p.motherMark()) + QLatin1Char(' ') +
           markChar(p.patientMark()) + markChar(p.partnerMark()) + QLatin1Char(' ') +
           (sib.isEmpty() ? QStringLiteral(".") : sib) + QLatin1Char(' ') +
           (kids.isEmpty() ? QStringLiteral(".") : kids);
}

// One user action on the chart, by its name in the table below.
bool act(Pedigree &p, const QString &action)
{
    static const QHash<QString, std::function<void(Pedigree &)>> actions = {
        {QStringLiteral("patient"), &Pedigree::gmyoClick},
        {QStringLiteral("father"), &Pedigree::toggleFather},
        {QStringLiteral("mother"), &Pedigree::toggleMother},
        {QStringLiteral("partner"), &Pedigree::togglePartner},
        {QStringLiteral("organ"), [](Pedigree &c) { c.CompruebaFABRY(true, true); }},
        {QStringLiteral("no organ"), [](Pedigree &c) { c.CompruebaFABRY(false, true); }},
        {QStringLiteral("+brother"), [](Pedigree &c) { c.addSibling(Sex::Male); }},
        {QStringLiteral("+sister"), [](Pedigree &c) { c.addSibling(Sex::Female); }},
        {QStringLiteral("+son"), [](Pedigree &c) { c.addChild(Sex::Male); }},
        {QStringLiteral("+daughter"), [](Pedigree &c) { c.addChild(Sex::Female); }},
        {QStringLiteral("-sibling"), &Pedigree::removeLastSibling},
        {QStringLiteral("-child"), &Pedigree::removeLastChild},
    };
    const auto it = actions.find(action);
    if (it == actions.end())
        return false;
    it.value()(p);
    return true;
}

// A cleared chart: only the patient, unmarked.
QString clearedChart(bool male)
{
    Expectation e;
    e.male = male;
    return e.chart();
}

} // namespace

class TestPedigree : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void initTestCase();

    void markersAfterEachAction_data();
    void markersAfterEachAction();
    void randomSessionsFollowTheInheritanceTable();

    void clearShowsOnlyThePatientOfTheCurrentSex_data();
    void clearShowsOnlyThePatientOfTheCurrentSex();
    void refusedOperationsChangeNothing_data();
    void refusedOperationsChangeNothing();
    void slotsFillUpwardsAndEmptyFromTheTop();
    void firstChildBringsAnUnmarkedPartnerOfTheOppositeSex_data();
    void firstChildBringsAnUnmarkedPartnerOfTheOppositeSex();
    void partnerCannotBeMarkedWhileAbsent();
    void confirmingAndWithdrawingAMalePatient();
    void confirmingAndWithdrawingAFemalePatient();
    void possibleCarrierFemaleBecomesCarrierWithoutBlamingHerFather();
    void clickOnASiblingOrChildChangesNothing();

    void organSyncKeepsTheFamily_data();
    void organSyncKeepsTheFamily();
    void organSyncConfirmsThePatient_data();
    void organSyncConfirmsThePatient();

private:
    QTemporaryDir m_data;
};

void TestPedigree::initTestCase()
{
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestPedigree::markersAfterEachAction_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("siblings");
    QTest::addColumn<QString>("children");
    // "action => markers": father+mother, patient+partner, siblings, children
    QTest::addColumn<QStringList>("steps");

    // A man (XY) has his X from his mother; a father gives his X to every
    // daughter and his Y to every son; a carrier mother gives her X to half
    // of her children. Brother and sister first, then son and daughter.
    QTest::newRow("male, unknown parents: confirmed, withdrawn, mother unmarked")
        << "M" << "MF" << "MF"
        << QStringList{"patient => -C C- PP -C", "patient => -C P- PP --", "mother => -- -- -- --"};
    QTest::newRow("male, carrier mother, confirmed, carrier partner")
        << "M" << "MF" << "MF"
        << QStringList{"mother => -C P- PP --", "patient => -C C- PP -C", "partner => -C CC PP PC",
                       "mother => -- -C -- PP", "mother => -C PC PP PP"};
    QTest::newRow("male, his father cannot be marked")
        << "M" << "MF" << "MF"
        << QStringList{"father => -- -- -- --", "mother => -C P- PP --", "father => -C P- PP --",
                       "patient => -C C- PP -C", "father => -C C- PP -C"};
    QTest::newRow("male, carrier partner, confirmed and withdrawn by the organs")
        << "M" << "MF" << "MF"
        << QStringList{"partner => -- -C -- PP", "organ => -C CC PP PC", "organ => -C CC PP PC",
                       "no organ => -C PC PP PP", "no organ => -C PC PP PP"};
    QTest::newRow("male, confirmed by a click, organs come and go")
        << "M" << "MF" << "MF"
        << QStringList{"patient => -C C- PP -C", "no organ => -C C- PP -C", "organ => -C C- PP -C",
                       "no organ => -C C- PP -C"};
    QTest::newRow("male, confirmed, the family grows and shrinks")
        << "M" << "" << ""
        << QStringList{"patient => -C C- . .", "+sister => -C C- P .", "+brother => -C C- PP .",
                       "+son => -C C- PP -", "+daughter => -C C- PP -C", "partner => -C CC PP PC",
                       "-child => -C CC PP P", "-child => -C C- PP .", "+daughter => -C C- PP C",
                       "-sibling => -C C- P C"};
    QTest::newRow("male, large family, carrier mother, confirmed")
        << "M" << "MMFF" << "FFMFM"
        << QStringList{"mother => -C P- PPPP -----", "patient => -C C- PPPP CC-C-"};

    // A woman (XX) may have her X from either parent; her children have one
    // of her two X, half of them the altered one.
    QTest::newRow("female, unknown parents: confirmed and withdrawn")
        << "F" << "MF" << "MF" << QStringList{"patient => PP C- PP PP", "patient => -- -- -- --"};
    QTest::newRow("female, confirmed, then her father found to carry it")
        << "F" << "MF" << "MF"
        << QStringList{"patient => PP C- PP PP", "father => C- C- -C PP", "patient => C- C- -C PP",
                       "father => -- -- -- --"};
    QTest::newRow("female, confirmed, father marked and unmarked again")
        << "F" << "MF" << "MF"
        << QStringList{"patient => PP C- PP PP", "father => C- C- -C PP", "father => PP C- PP PP"};
    QTest::newRow("female, confirmed, then her mother found to carry it")
        << "F" << "MF" << "MF"
        << QStringList{"patient => PP C- PP PP", "mother => -C C- PP PP", "patient => -C P- PP --",
                       "patient => -C C- PP PP", "mother => PP C- PP PP"};
    QTest::newRow("female, carrier father first, then both parents")
        << "F" << "MF" << "MF"
        << QStringList{"father => C- C- -C PP", "patient => C- C- -C PP", "mother => CC C- PC PP",
                       "father => -C P- PP --"};
    QTest::newRow("female, carrier mother first, confirmed, carrier partner")
        << "F" << "MF" << "MF"
        << QStringList{"mother => -C P- PP --", "patient => -C C- PP PP", "partner => -C CC PP PC"};
    QTest::newRow("female, carrier partner")
        << "F" << "MF" << "MF"
        << QStringList{"partner => -- -C -- -C", "patient => PP CC PP PC", "partner => PP C- PP PP"};
    QTest::newRow("female, the organs withdraw their confirmation, her father's mark stays")
        << "F" << "MF" << "MF"
        << QStringList{"father => C- C- -C PP", "organ => C- C- -C PP", "no organ => C- C- -C PP",
                       "father => -- -- -- --"};
    QTest::newRow("female, confirmed by the organs without her father")
        << "F" << "MF" << "MF"
        << QStringList{"organ => PP C- PP PP", "father => C- C- -C PP", "father => PP C- PP PP",
                       "no organ => -- -- -- --"};
    QTest::newRow("female, confirmed, the family grows and shrinks")
        << "F" << "" << ""
        << QStringList{"patient => PP C- . .", "+brother => PP C- P .", "+sister => PP C- PP .",
                       "father => C- C- -C .", "+daughter => C- C- -C P", "+son => C- C- -C PP",
                       "-sibling => C- C- - PP", "-child => C- C- - P", "-child => C- C- - ."};
    QTest::newRow("female, large family, carrier father, then carrier mother")
        << "F" << "FMFM" << "MFFMF"
        << QStringList{"father => C- C- C-C- PPPPP", "mother => CC C- CPCP PPPPP"};
}

void TestPedigree::markersAfterEachAction()
{
    QFETCH(QString, sex);
    QFETCH(QString, siblings);
    QFETCH(QString, children);
    QFETCH(QStringList, steps);

    Family f(sex);
    f.build(siblings, children);
    // Building the family marks nobody.
    const auto unmarked = [](const QString &row) {
        return row.isEmpty() ? QStringLiteral(".") : QString(row.size(), QLatin1Char('-'));
    };
    const QString none = QStringLiteral("-- -- %1 %2").arg(unmarked(siblings), unmarked(children));
    QCOMPARE(marks(f.chart), none);

    for (const QString &step : steps) {
        const QString action = step.section(QStringLiteral(" => "), 0, 0);
        const QString expected = step.section(QStringLiteral(" => "), 1);
        QVERIFY2(act(f.chart, action), qPrintable(action));
        if (marks(f.chart) != expected) {
            qWarning("after %s", qPrintable(step));
            QCOMPARE(marks(f.chart), expected);
        }
    }
}

// Many deterministic random sessions of clicks; after every click the whole
// chart must match the inheritance table for the members then marked.
void TestPedigree::randomSessionsFollowTheInheritanceTable()
{
    QRandomGenerator rng(20260304);
    // A sibling or child of a random sex, on the chart and in the expected row
    // (which a full row leaves as it is).
    const auto addMember = [&rng](Pedigree &chart, void (Pedigree::*add)(Sex), QString &row, int capacity,
                                  const QString &what) {
        const QChar s = rng.bounded(2) ? QLatin1Char('M') : QLatin1Char('F');
        (chart.*add)(sexOf(s));
        if (row.size() < capacity)
            row += s;
        return what + s;
    };
    for (int session = 0; session < 600; ++session) {
        Expectation e;
        e.male = rng.bounded(2) == 0;
        Family f(e.male ? QStringLiteral("M") : QStringLiteral("F"));
        QCOMPARE(snapshot(f.chart), e.chart());

        for (int step = 0; step < 40; ++step) {
            const int op = int(rng.bounded(12));
            QString what;
            switch (op) {
            case 0:
                what = QStringLiteral("father");
                f.chart.toggleFather();
                if (!e.male) // a son's father is never the source
                    e.father = !e.father;
                break;
            case 1:
                what = QStringLiteral("mother");
                f.chart.toggleMother();
                e.mother = !e.mother;
                if (!e.mother && e.male) // his confirmation goes with her
                    e.withdraw();
                break;
            case 2:
                what = QStringLiteral("partner");
                f.chart.togglePartner();
                if (!e.children.isEmpty())
                    e.partner = !e.partner;
                break;
            case 3:
            case 4: {
                what = QStringLiteral("patient");
                f.chart.gmyoClick();
                if (e.patient() == Mark::Carrier)
                    e.withdraw();
                else
                    e.confirm();
                break;
            }
            case 5:
                what = addMember(f.chart, &Pedigree::addSibling, e.siblings, Pedigree::SiblingSlots,
                                 QStringLiteral("add sibling "));
                break;
            case 6:
            case 7:
                what = addMember(f.chart, &Pedigree::addChild, e.children, Pedigree::ChildSlots,
                                 QStringLiteral("add child "));
                break;
            case 8:
                what = QStringLiteral("remove sibling");
                f.chart.removeLastSibling();
                e.siblings.chop(1);
                break;
            case 9:
                what = QStringLiteral("remove child");
                f.chart.removeLastChild();
                e.children.chop(1);
                if (e.children.isEmpty())
                    e.partner = false;
                break;
            case 10:
                what = QStringLiteral("member picture");
                f.chart.memberClick();
                break;
            case 11: {
                const bool any = rng.bounded(3) != 0;
                what = any ? QStringLiteral("organ sync, organ marked") : QStringLiteral("organ sync, none");
                f.chart.CompruebaFABRY(any, true);
                if (any) {
                    if (!e.confirmed)
                        e.byOrgans = true;
                    e.confirm();
                } else if (e.byOrgans) {
                    e.withdraw();
                }
                break;
            }
            }
            if (snapshot(f.chart) != e.chart()) {
                qWarning("session %d step %d: %s", session, step, qPrintable(what));
                QCOMPARE(snapshot(f.chart), e.chart());
            }
        }
    }
}

void TestPedigree::clearShowsOnlyThePatientOfTheCurrentSex_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("picture");
    QTest::newRow("M") << "M" << int(Sex::Male);
    QTest::newRow("F") << "F" << int(Sex::Female);
    QTest::newRow("any other value counts as female") << "" << int(Sex::Female);
}

void TestPedigree::clearShowsOnlyThePatientOfTheCurrentSex()
{
    QFETCH(QString, sex);
    QFETCH(int, picture);
    Family f(QStringLiteral("M"));
    f.build(QStringLiteral("MF"), QStringLiteral("FM"));
    f.chart.toggleMother();
    f.chart.gmyoClick();
    f.chart.togglePartner();

    f.chart.setPatientMale(sex == QLatin1String("M"));
    QCOMPARE(int(f.chart.patientPicture()), picture);
    QCOMPARE(snapshot(f.chart), clearedChart(picture == int(Sex::Male)));
}

void TestPedigree::refusedOperationsChangeNothing_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("siblings");
    QTest::addColumn<QString>("children");
    QTest::addColumn<Clicks>("marking");
    QTest::addColumn<Clicks>("refused");

    // the family, the marks set before, then the clicks the chart refuses
    QTest::newRow("full rows")
        << "M" << "MFMF" << "FMFMF" << Clicks([](Pedigree &p) { p.toggleMother(); p.gmyoClick(); })
        << Clicks([](Pedigree &p) {
               p.addSibling(Sex::Male);
               p.addSibling(Sex::Female);
               p.addChild(Sex::Male);
               p.addChild(Sex::Female);
           });
    QTest::newRow("removing from empty rows")
        << "F" << "" << "" << Clicks(&Pedigree::toggleMother)
        << Clicks([](Pedigree &p) { p.removeLastSibling(); p.removeLastChild(); });
    QTest::newRow("organ sync before the organ map's first sweep")
        << "M" << "F" << "M" << Clicks(&Pedigree::toggleMother)
        << Clicks([](Pedigree &p) { p.CompruebaFABRY(true, false); p.CompruebaFABRY(false, false); });
    // A father gives his sons his Y: he is never the source of a son's variant.
    QTest::newRow("the father of a male patient")
        << "M" << "MF" << "FM" << Clicks([](Pedigree &p) { p.toggleMother(); p.gmyoClick(); })
        << Clicks([](Pedigree &p) { p.toggleFather(); p.toggleFather(); p.toggleFather(); });
    QTest::newRow("the father of an unconfirmed male patient")
        << "M" << "FF" << "" << Clicks([](Pedigree &) {}) << Clicks(&Pedigree::toggleFather);
    // Leaving the organ map with nothing marked does not touch a patient the
    // user confirmed on the chart, nor the family.
    QTest::newRow("no organ marked, patient confirmed by a click")
        << "F" << "MF" << "MF" << Clicks([](Pedigree &p) { p.togglePartner(); p.gmyoClick(); })
        << Clicks([](Pedigree &p) { p.CompruebaFABRY(false, true); p.CompruebaFABRY(false, true); });
    QTest::newRow("no organ marked, nobody confirmed")
        << "M" << "MF" << "FM" << Clicks(&Pedigree::toggleMother)
        << Clicks([](Pedigree &p) { p.CompruebaFABRY(false, true); });
}

// Operations that the chart refuses leave it as it was and signal nothing,
// not even a new derivation.
void TestPedigree::refusedOperationsChangeNothing()
{
    QFETCH(QString, sex);
    QFETCH(QString, siblings);
    QFETCH(QString, children);
    QFETCH(Clicks, marking);
    QFETCH(Clicks, refused);
    Family f(sex);
    f.build(siblings, children);
    marking(f.chart);
    const QString before = snapshot(f.chart);

    QSignalSpy spy(&f.chart, &Pedigree::changed);
    refused(f.chart);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(snapshot(f.chart), before);
}

void TestPedigree::slotsFillUpwardsAndEmptyFromTheTop()
{
    Family f(QStringLiteral("F"));
    f.build(QStringLiteral("FMF"), QStringLiteral("MMF"));
    f.chart.removeLastSibling();
    f.chart.removeLastChild();
    QCOMPARE(f.chart.sibling(0), Sex::Female);
    QCOMPARE(f.chart.sibling(1), Sex::Male);
    QCOMPARE(f.chart.sibling(2), Sex::None);
    QCOMPARE(f.chart.child(2), Sex::None);
    f.chart.addSibling(Sex::Male);
    QCOMPARE(f.chart.sibling(2), Sex::Male);
    QCOMPARE(f.chart.siblingCount(), 3);
    QCOMPARE(f.chart.childCount(), 2);

    // A removed slot's marker goes with it; the others keep theirs.
    f.chart.toggleFather();
    f.chart.toggleMother();
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("CPP"));
    f.chart.removeLastSibling();
    QCOMPARE(f.chart.siblingMark(2), Mark::Hidden);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("CP"));
}

void TestPedigree::firstChildBringsAnUnmarkedPartnerOfTheOppositeSex_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("partnerSex");
    QTest::newRow("male patient") << "M" << int(Sex::Female);
    QTest::newRow("female patient") << "F" << int(Sex::Male);
}

void TestPedigree::firstChildBringsAnUnmarkedPartnerOfTheOppositeSex()
{
    QFETCH(QString, sex);
    QFETCH(int, partnerSex);
    Family f(sex);
    QCOMPARE(f.chart.partnerPicture(), Sex::None);
    QVERIFY(!f.chart.descentArrow());

    f.chart.addChild(Sex::Female);
    QCOMPARE(int(f.chart.partnerPicture()), partnerSex);
    QCOMPARE(f.chart.partnerMark(), Mark::Hidden);
    QVERIFY(f.chart.descentArrow());

    f.chart.togglePartner();
    QCOMPARE(f.chart.partnerMark(), Mark::Carrier);
    f.chart.addChild(Sex::Male);
    QCOMPARE(f.chart.partnerMark(), Mark::Carrier);

    // The partner stays while any child does.
    f.chart.removeLastChild();
    QCOMPARE(int(f.chart.partnerPicture()), partnerSex);
    QVERIFY(f.chart.descentArrow());

    f.chart.removeLastChild();
    QCOMPARE(f.chart.partnerPicture(), Sex::None);
    QCOMPARE(f.chart.partnerMark(), Mark::Hidden);
    QVERIFY(!f.chart.descentArrow());
    QCOMPARE(f.chart.childMark(0), Mark::Hidden);

    f.chart.addChild(Sex::Male);
    QCOMPARE(int(f.chart.partnerPicture()), partnerSex);
    QCOMPARE(f.chart.partnerMark(), Mark::Hidden);
    QCOMPARE(f.chart.childMark(0), Mark::Hidden);
}

void TestPedigree::partnerCannotBeMarkedWhileAbsent()
{
    Family f(QStringLiteral("M"));
    QSignalSpy spy(&f.chart, &Pedigree::changed);
    f.chart.togglePartner();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.chart.partnerMark(), Mark::Hidden);
    // A first child later brings the partner unmarked.
    f.chart.addChild(Sex::Male);
    QCOMPARE(f.chart.partnerMark(), Mark::Hidden);
}

void TestPedigree::confirmingAndWithdrawingAMalePatient()
{
    Family f(QStringLiteral("M"));
    f.build(QStringLiteral("MF"), QStringLiteral("MF"));
    f.chart.toggleMother();
    QCOMPARE(f.chart.patientMark(), Mark::PossibleCarrier);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("PP"));

    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QCOMPARE(childMarks(f.chart), QStringLiteral("-C"));

    // A later derivation keeps him confirmed.
    f.chart.addSibling(Sex::Female);
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QCOMPARE(childMarks(f.chart), QStringLiteral("-C"));

    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::PossibleCarrier);
    QCOMPARE(f.chart.motherMark(), Mark::Carrier);
    QCOMPARE(childMarks(f.chart), QStringLiteral("--"));

    // Confirm again, then unmark his mother: confirmation and siblings' marks go.
    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    f.chart.toggleMother();
    QCOMPARE(f.chart.patientMark(), Mark::Hidden);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("---"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("--"));
    // Marking her again does not bring his confirmation back.
    f.chart.toggleMother();
    QCOMPARE(f.chart.patientMark(), Mark::PossibleCarrier);
}

void TestPedigree::confirmingAndWithdrawingAFemalePatient()
{
    Family f(QStringLiteral("F"));
    f.build(QStringLiteral("MFF"), QStringLiteral("MF"));
    f.chart.gmyoClick();
    QVERIFY(f.chart.patientConfirmed());
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    // Either parent may have passed it on: neither is blamed.
    QCOMPARE(f.chart.fatherMark(), Mark::PossibleCarrier);
    QCOMPARE(f.chart.motherMark(), Mark::PossibleCarrier);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("PPP"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("PP"));

    f.chart.gmyoClick();
    QVERIFY(!f.chart.patientConfirmed());
    QCOMPARE(snapshot(f.chart).section(QStringLiteral(" | arrow"), 0, 0),
             QStringLiteral("father - mother - | patient F- | partner M-"));
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("---"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("--"));

    // With her father marked by hand, withdrawing leaves him marked, and she
    // stays his obligate carrier daughter.
    f.chart.gmyoClick();
    f.chart.toggleFather();
    QCOMPARE(f.chart.fatherMark(), Mark::Carrier);
    QCOMPARE(f.chart.motherMark(), Mark::Hidden);
    f.chart.gmyoClick();
    QVERIFY(!f.chart.patientConfirmed());
    QCOMPARE(f.chart.fatherMark(), Mark::Carrier);
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("-CC"));
}

void TestPedigree::possibleCarrierFemaleBecomesCarrierWithoutBlamingHerFather()
{
    Family f(QStringLiteral("F"));
    f.build(QStringLiteral("M"), QStringLiteral("F"));
    f.chart.toggleMother();
    QCOMPARE(f.chart.patientMark(), Mark::PossibleCarrier);
    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    // Her carrier mother explains it; the father stays unmarked.
    QCOMPARE(f.chart.fatherMark(), Mark::Hidden);
    QCOMPARE(f.chart.motherMark(), Mark::Carrier);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("P"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("P"));
}

void TestPedigree::clickOnASiblingOrChildChangesNothing()
{
    const QStringList sexes = {QStringLiteral("M"), QStringLiteral("F")};
    for (const QString &sex : sexes) {
        Family f(sex);
        f.build(QStringLiteral("MFF"), QStringLiteral("FMF"));
        f.chart.toggleFather();
        f.chart.togglePartner();
        f.chart.gmyoClick();
        const QString before = snapshot(f.chart);
        f.chart.memberClick();
        QCOMPARE(snapshot(f.chart), before);
    }
}

void TestPedigree::organSyncKeepsTheFamily_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<Clicks>("marking");
    // organ states in turn: 1 some organ marked, 0 none (the last one
    // unmarked, or the map left with none)
    QTest::addColumn<QString>("organs");
    QTest::addColumn<QString>("patientAfter");

    QTest::newRow("male: mark, unmark the last organ")
        << "M" << Clicks(&Pedigree::togglePartner) << "10" << "P";
    QTest::newRow("male: visit and leave with none") << "M" << Clicks(&Pedigree::togglePartner) << "0" << "-";
    QTest::newRow("male: mark twice, unmark, leave again")
        << "M" << Clicks(&Pedigree::togglePartner) << "1100" << "P";
    QTest::newRow("male confirmed by a click: visit and leave")
        << "M" << Clicks([](Pedigree &p) { p.togglePartner(); p.gmyoClick(); }) << "0" << "C";
    QTest::newRow("female: mark, unmark the last organ")
        << "F" << Clicks(&Pedigree::togglePartner) << "10" << "-";
    QTest::newRow("female: visit and leave with none")
        << "F" << Clicks([](Pedigree &p) { p.togglePartner(); p.toggleMother(); }) << "0" << "P";
    QTest::newRow("female with a carrier father: mark, unmark")
        << "F" << Clicks([](Pedigree &p) { p.togglePartner(); p.toggleFather(); }) << "10" << "C";
    QTest::newRow("female confirmed by a click: visit and leave")
        << "F" << Clicks([](Pedigree &p) { p.togglePartner(); p.gmyoClick(); }) << "00" << "C";
}

// The organ marks confirm or withdraw the patient only: the members, the
// partner and every hand mark stay whatever the organ map does.
void TestPedigree::organSyncKeepsTheFamily()
{
    QFETCH(QString, sex);
    QFETCH(Clicks, marking);
    QFETCH(QString, organs);
    Family f(sex);
    f.build(QStringLiteral("MFM"), QStringLiteral("FMF"));
    marking(f.chart);
    const bool fatherBefore = f.chart.fatherMark() == Mark::Carrier;
    const bool motherBefore = f.chart.motherMark() == Mark::Carrier;

    for (QChar o : organs) {
        f.chart.CompruebaFABRY(o == QLatin1Char('1'), true);
        QCOMPARE(f.chart.siblingCount(), 3);
        QCOMPARE(f.chart.childCount(), 3);
        QCOMPARE(f.chart.sibling(1), Sex::Female);
        QCOMPARE(f.chart.child(1), Sex::Male);
        QCOMPARE(int(f.chart.partnerPicture()), int(sex == QLatin1String("M") ? Sex::Female : Sex::Male));
        QVERIFY(f.chart.descentArrow());
        QCOMPARE(f.chart.partnerMark(), Mark::Carrier);
        if (fatherBefore)
            QCOMPARE(f.chart.fatherMark(), Mark::Carrier);
        if (motherBefore)
            QCOMPARE(f.chart.motherMark(), Mark::Carrier);
    }
    QTEST(QString(markChar(f.chart.patientMark())), "patientAfter");
}

void TestPedigree::organSyncConfirmsThePatient_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<bool>("fatherBefore");
    QTest::addColumn<bool>("motherBefore");
    QTest::addColumn<QString>("fatherAfter");
    QTest::addColumn<QString>("motherAfter");
    QTest::addColumn<QString>("siblingMarks");
    QTest::addColumn<QString>("childMarks");

    // brother, sister; son, daughter
    QTest::newRow("male, nothing marked") << "M" << false << false << "-" << "C" << "PP" << "-C";
    QTest::newRow("male, mother already marked") << "M" << false << true << "-" << "C" << "PP" << "-C";
    QTest::newRow("female, nothing marked") << "F" << false << false << "P" << "P" << "PP" << "PP";
    QTest::newRow("female, father already marked") << "F" << true << false << "C" << "-" << "-C" << "PP";
    QTest::newRow("female, mother marked") << "F" << false << true << "-" << "C" << "PP" << "PP";
    QTest::newRow("female, both parents marked") << "F" << true << true << "C" << "C" << "PC" << "PP";
}

void TestPedigree::organSyncConfirmsThePatient()
{
    QFETCH(QString, sex);
    QFETCH(bool, fatherBefore);
    QFETCH(bool, motherBefore);
    Family f(sex);
    f.build(QStringLiteral("MF"), QStringLiteral("MF"));
    if (fatherBefore)
        f.chart.toggleFather();
    if (motherBefore)
        f.chart.toggleMother();

    f.chart.CompruebaFABRY(true, true);
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QTEST(QString(markChar(f.chart.fatherMark())), "fatherAfter");
    QTEST(QString(markChar(f.chart.motherMark())), "motherAfter");
    QTEST(siblingMarks(f.chart), "siblingMarks");
    QTEST(childMarks(f.chart), "childMarks");

    // A second organ changes nothing more.
    const QString once = snapshot(f.chart);
    f.chart.CompruebaFABRY(true, true);
    QCOMPARE(snapshot(f.chart), once);
}

QTEST_GUILESS_MAIN(TestPedigree)
#include "tst_pedigree.moc"
