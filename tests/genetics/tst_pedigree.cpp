// The family chart and its X-linked derivation, without a window.

#include "genetics/pedigree.h"

#include <QRandomGenerator>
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
    QString sex = QStringLiteral("M");
    Pedigree chart{[this] { return sex; }};

    explicit Family(const QString &patientSex = QStringLiteral("M"))
        : sex(patientSex)
    {
        chart.LimpiaFabryGen();
    }
    void build(const QString &siblings, const QString &children)
    {
        for (QChar c : siblings)
            chart.addSibling(sexOf(c));
        for (QChar c : children)
            chart.addChild(sexOf(c));
    }
};

// What the chart must show, member by member, from the marked members and
// whether a male patient stands confirmed. Kept apart from the derivation
// steps on purpose: it is the inheritance table stated per member.
struct Expectation
{
    bool male = true;
    bool father = false;
    bool mother = false;
    bool partner = false;  // partner marked (only while present)
    bool confirmed = false; // a male patient confirmed as carrier
    QString siblings;       // sexes, slot order
    QString children;

    // The patient confirmed as carrier: a man with his mother, a woman with her father.
    void confirm()
    {
        if (male) {
            confirmed = true;
            mother = true;
        } else {
            father = true;
        }
    }

    Mark patient() const
    {
        if (!male)
            return father ? Mark::Carrier : mother ? Mark::PossibleCarrier : Mark::Hidden;
        return confirmed ? Mark::Carrier : mother ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark sibling(QChar sex) const
    {
        if (sex == QLatin1Char('F') && father)
            return Mark::Carrier;
        return mother ? Mark::PossibleCarrier : Mark::Hidden;
    }
    Mark child(QChar sex) const
    {
        const bool malePartnerMarked = partner && !male;
        const bool femalePartnerMarked = partner && male;
        if (sex == QLatin1Char('F') && ((male && confirmed) || malePartnerMarked))
            return Mark::Carrier;
        if ((!male && father) || femalePartnerMarked)
            return Mark::PossibleCarrier;
        return Mark::Hidden;
    }

    QString chart() const
    {
        QString s = QStringLiteral("father %1 mother %2 | patient %3%4 | partner %5%6 | arrow %7 | sib ")
                        .arg(QLatin1Char(father ? 'C' : '-'))
                        .arg(QLatin1Char(mother ? 'C' : '-'))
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
    void initTestCase();

    void resultingChart_data();
    void resultingChart();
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
    void possibleCarrierFemaleBecomesCarrierWithHerFather();
    void clickOnASiblingOrChildChangesNothing();

    void organSyncWithNoOrganClearsTheWholeChart();
    void organSyncConfirmsThePatientWithTheMatchingParent_data();
    void organSyncConfirmsThePatientWithTheMatchingParent();

private:
    QTemporaryDir m_data;
};

void TestPedigree::initTestCase()
{
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestPedigree::resultingChart_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("siblings");
    QTest::addColumn<QString>("children");
    QTest::addColumn<bool>("father");
    QTest::addColumn<bool>("mother");
    QTest::addColumn<bool>("partner");
    QTest::addColumn<bool>("clickPatient");
    // expected markers: patient, siblings, children, and the parents afterwards
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("siblingMarks");
    QTest::addColumn<QString>("childMarks");
    QTest::addColumn<bool>("fatherAfter");
    QTest::addColumn<bool>("motherAfter");

    // sex sibs children father mother partner click | patient sibs children father mother
    QTest::newRow("male, nothing marked") << "M" << "MF" << "MF" << false << false << false << false
                                          << "-" << "--" << "--" << false << false;
    QTest::newRow("male, mother") << "M" << "MF" << "MF" << false << true << false << false
                                  << "P" << "PP" << "--" << false << true;
    QTest::newRow("male, mother, confirmed") << "M" << "MF" << "MF" << false << true << false << true
                                             << "C" << "PP" << "-C" << false << true;
    QTest::newRow("male, father") << "M" << "MF" << "MF" << true << false << false << false
                                  << "-" << "-C" << "--" << true << false;
    QTest::newRow("male, both parents") << "M" << "MF" << "MF" << true << true << false << false
                                        << "P" << "PC" << "--" << true << true;
    QTest::newRow("male, both parents, confirmed")
        << "M" << "MF" << "MF" << true << true << false << true << "C" << "PC" << "-C" << true << true;
    QTest::newRow("male, partner") << "M" << "MF" << "MF" << false << false << true << false
                                   << "-" << "--" << "PP" << false << false;
    QTest::newRow("male, partner, confirmed marks his mother")
        << "M" << "MF" << "MF" << false << false << true << true << "C" << "PP" << "PC" << false << true;
    QTest::newRow("male, father, confirmed")
        << "M" << "MFF" << "FM" << true << false << false << true << "C" << "PCC" << "C-" << true << true;
    QTest::newRow("male, large family, mother, confirmed")
        << "M" << "MMFF" << "FFMFM" << false << true << false << true
        << "C" << "PPPP" << "CC-C-" << false << true;
    QTest::newRow("male, no family, confirmed")
        << "M" << "" << "" << false << false << false << true << "C" << "" << "" << false << true;

    QTest::newRow("female, nothing marked") << "F" << "MF" << "MF" << false << false << false << false
                                            << "-" << "--" << "--" << false << false;
    QTest::newRow("female, mother") << "F" << "MF" << "MF" << false << true << false << false
                                    << "P" << "PP" << "--" << false << true;
    QTest::newRow("female, father") << "F" << "MF" << "MF" << true << false << false << false
                                    << "C" << "-C" << "PP" << true << false;
    QTest::newRow("female, both parents") << "F" << "MF" << "MF" << true << true << false << false
                                          << "C" << "PC" << "PP" << true << true;
    QTest::newRow("female, partner") << "F" << "MF" << "MF" << false << false << true << false
                                     << "-" << "--" << "-C" << false << false;
    QTest::newRow("female, partner and father") << "F" << "MF" << "MF" << true << false << true << false
                                                << "C" << "-C" << "PC" << true << false;
    QTest::newRow("female, confirmed marks her father")
        << "F" << "MF" << "MF" << false << false << false << true << "C" << "-C" << "PP" << true << false;
    QTest::newRow("female, mother, confirmed")
        << "F" << "MF" << "MF" << false << true << false << true << "C" << "PC" << "PP" << true << true;
    QTest::newRow("female, father, click withdraws and unmarks him")
        << "F" << "MF" << "MF" << true << false << false << true << "-" << "--" << "--" << false << false;
    QTest::newRow("female, both parents, click withdraws to possible")
        << "F" << "FF" << "MM" << true << true << false << true << "P" << "PP" << "--" << false << true;
    QTest::newRow("female, partner, confirmed")
        << "F" << "FMF" << "MFF" << false << false << true << true << "C" << "C-C" << "PCC" << true << false;
}

void TestPedigree::resultingChart()
{
    QFETCH(QString, sex);
    QFETCH(QString, siblings);
    QFETCH(QString, children);
    QFETCH(bool, father);
    QFETCH(bool, mother);
    QFETCH(bool, partner);
    QFETCH(bool, clickPatient);

    Family f(sex);
    f.build(siblings, children);
    if (father)
        f.chart.toggleFather();
    if (mother)
        f.chart.toggleMother();
    if (partner)
        f.chart.togglePartner();
    if (clickPatient)
        f.chart.gmyoClick();

    QTEST(QString(markChar(f.chart.patientMark())), "patient");
    QTEST(siblingMarks(f.chart), "siblingMarks");
    QTEST(childMarks(f.chart), "childMarks");
    QTEST(f.chart.fatherMark() == Mark::Carrier, "fatherAfter");
    QTEST(f.chart.motherMark() == Mark::Carrier, "motherAfter");
    QCOMPARE(f.chart.partnerMark(), partner && !children.isEmpty() ? Mark::Carrier : Mark::Hidden);
    // The parents and the partner are marked or not, never "possible".
    QVERIFY(f.chart.fatherMark() != Mark::PossibleCarrier);
    QVERIFY(f.chart.motherMark() != Mark::PossibleCarrier);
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
                e.father = !e.father;
                break;
            case 1:
                what = QStringLiteral("mother");
                f.chart.toggleMother();
                e.mother = !e.mother;
                if (!e.mother)
                    e.confirmed = false;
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
                const bool withdrawing = f.chart.patientMark() == Mark::Carrier;
                f.chart.gmyoClick();
                if (withdrawing) {
                    e.confirmed = false;
                    if (!e.male)
                        e.father = false;
                } else {
                    e.confirm();
                }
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
                if (!any) {
                    e = Expectation{};
                    e.male = f.sex == QLatin1String("M");
                } else {
                    e.confirm();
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

    f.sex = sex;
    f.chart.LimpiaFabryGen();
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
        << "M" << "F" << "M" << Clicks(&Pedigree::toggleFather)
        << Clicks([](Pedigree &p) { p.CompruebaFABRY(true, false); p.CompruebaFABRY(false, false); });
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
    Family f(QStringLiteral("M"));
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
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QCOMPARE(f.chart.fatherMark(), Mark::Carrier);
    QCOMPARE(f.chart.motherMark(), Mark::Hidden);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("-CC"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("PP"));

    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::Hidden);
    QCOMPARE(f.chart.fatherMark(), Mark::Hidden);
    QCOMPARE(siblingMarks(f.chart), QStringLiteral("---"));
    QCOMPARE(childMarks(f.chart), QStringLiteral("--"));
}

void TestPedigree::possibleCarrierFemaleBecomesCarrierWithHerFather()
{
    Family f(QStringLiteral("F"));
    f.build(QStringLiteral("M"), QStringLiteral("F"));
    f.chart.toggleMother();
    QCOMPARE(f.chart.patientMark(), Mark::PossibleCarrier);
    f.chart.gmyoClick();
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);
    QCOMPARE(f.chart.fatherMark(), Mark::Carrier);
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

void TestPedigree::organSyncWithNoOrganClearsTheWholeChart()
{
    Family f(QStringLiteral("F"));
    f.build(QStringLiteral("MF"), QStringLiteral("FM"));
    f.chart.togglePartner();
    f.chart.CompruebaFABRY(true, true);
    QCOMPARE(f.chart.patientMark(), Mark::Carrier);

    f.chart.CompruebaFABRY(false, true);
    QCOMPARE(snapshot(f.chart), clearedChart(false));
}

void TestPedigree::organSyncConfirmsThePatientWithTheMatchingParent_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<bool>("fatherBefore");
    QTest::addColumn<bool>("motherBefore");
    QTest::addColumn<bool>("fatherAfter");
    QTest::addColumn<bool>("motherAfter");
    QTest::addColumn<QString>("siblingMarks");
    QTest::addColumn<QString>("childMarks");

    QTest::newRow("male, nothing marked") << "M" << false << false << false << true << "PP" << "-C";
    QTest::newRow("male, mother already marked") << "M" << false << true << false << true << "PP" << "-C";
    QTest::newRow("male, father marked") << "M" << true << false << true << true << "PC" << "-C";
    QTest::newRow("female, nothing marked") << "F" << false << false << true << false << "-C" << "PP";
    QTest::newRow("female, father already marked") << "F" << true << false << true << false << "-C" << "PP";
    QTest::newRow("female, mother marked") << "F" << false << true << true << true << "PC" << "PP";
}

void TestPedigree::organSyncConfirmsThePatientWithTheMatchingParent()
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
    QTEST(f.chart.fatherMark() == Mark::Carrier, "fatherAfter");
    QTEST(f.chart.motherMark() == Mark::Carrier, "motherAfter");
    QTEST(siblingMarks(f.chart), "siblingMarks");
    QTEST(childMarks(f.chart), "childMarks");

    // A second organ changes nothing more.
    const QString once = snapshot(f.chart);
    f.chart.CompruebaFABRY(true, true);
    QCOMPARE(snapshot(f.chart), once);
}

QTEST_GUILESS_MAIN(TestPedigree)
#include "tst_pedigree.moc"
