// The family chart's model against textbook X-linked families worked by hand:
// after each action, every member's state, risk and reason.

#include "genetics/core/pedigree.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Sex = Pedigree::Sex;
using Test = Pedigree::Test;
using State = Pedigree::State;
using Reason = Pedigree::Reason;

const char *reasonName(Reason r)
{
    switch (r) {
    case Reason::None: return "None";
    case Reason::Tested: return "Tested";
    case Reason::SuspectedByOrgans: return "SuspectedByOrgans";
    case Reason::SonHasVariant: return "SonHasVariant";
    case Reason::EitherParent: return "EitherParent";
    case Reason::OtherParentNegative: return "OtherParentNegative";
    case Reason::OtherParentIsSource: return "OtherParentIsSource";
    case Reason::FatherOfSon: return "FatherOfSon";
    case Reason::MotherHasVariant: return "MotherHasVariant";
    case Reason::MotherAtRisk: return "MotherAtRisk";
    case Reason::MotherMayBeSource: return "MotherMayBeSource";
    case Reason::FatherHasVariant: return "FatherHasVariant";
    case Reason::FatherAtRisk: return "FatherAtRisk";
    case Reason::FatherMayBeSource: return "FatherMayBeSource";
    case Reason::FatherGivesNoSon: return "FatherGivesNoSon";
    case Reason::EitherParentDaughter: return "EitherParentDaughter";
    case Reason::EitherParentSon: return "EitherParentSon";
    case Reason::GermlineMosaicism: return "GermlineMosaicism";
    case Reason::BothLines: return "BothLines";
    case Reason::NoPath: return "NoPath";
    case Reason::PartnerUnrelated: return "PartnerUnrelated";
    }
    return "?";
}

// A member as the tables below write it: "+" variant found, "-" no variant,
// "S" suspected, "L" likely source, "?" possible source, "N" no known risk,
// "R" at risk; then the risk in percent ("50", "0-50", "~" low but not
// zero) where there is one, then the reason in brackets.
QString cell(const Pedigree &p, int member)
{
    const Pedigree::Status s = p.status(member);
    QString out;
    switch (s.state) {
    case State::Absent: return {};
    case State::VariantFound: return QStringLiteral("+");
    case State::NoVariant: return QStringLiteral("-");
    case State::Suspected: out = QStringLiteral("S"); break;
    case State::AtRisk: out = QStringLiteral("R"); break;
    case State::LikelySource: out = QStringLiteral("L"); break;
    case State::PossibleSource: out = QStringLiteral("?"); break;
    case State::NoKnownRisk: out = QStringLiteral("N"); break;
    }
    if (s.high > 0) {
        out += QString::number(s.low * 100);
        if (s.high != s.low)
            out += QLatin1Char('-') + QString::number(s.high * 100);
    } else if (s.lowButNotZero) {
        out += QLatin1Char('~');
    }
    return out + QLatin1Char('(') + QLatin1String(reasonName(s.reason)) + QLatin1Char(')');
}

// Every member present, in a fixed order: P patient, F father, M mother,
// X partner, then siblings and children by slot (B/S brother or sister, s/d
// son or daughter with the slot number).
QString chart(const Pedigree &p)
{
    QStringList out;
    out << QStringLiteral("P:") + cell(p, Pedigree::Patient) << QStringLiteral("F:") + cell(p, Pedigree::Father)
        << QStringLiteral("M:") + cell(p, Pedigree::Mother);
    if (p.partnerPicture() != Sex::None)
        out << QStringLiteral("X:") + cell(p, Pedigree::Partner);
    for (int i = 0; i < Pedigree::SiblingSlots; ++i)
        if (p.sibling(i) != Sex::None)
            out << QStringLiteral("%1%2:").arg(p.sibling(i) == Sex::Male ? 'B' : 'S').arg(i + 1) +
                       cell(p, Pedigree::siblingMember(i));
    for (int i = 0; i < Pedigree::ChildSlots; ++i)
        if (p.child(i) != Sex::None)
            out << QStringLiteral("%1%2:").arg(p.child(i) == Sex::Male ? 's' : 'd').arg(i + 1) +
                       cell(p, Pedigree::childMember(i));
    return out.join(QLatin1Char(' '));
}

// One step of a family: what the user does and the chart expected after it.
struct Step
{
    std::function<void(Pedigree &)> action;
    QString expected;
    bool newVariant = false;
};
using Steps = QList<Step>;

auto set(int member, Test test)
{
    return [member, test](Pedigree &p) { p.setTest(member, test); };
}

constexpr Test Found = Test::VariantFound;
constexpr Test NotFound = Test::NoVariant;
constexpr Test Untested = Test::Untested;
constexpr int P = Pedigree::Patient;
constexpr int F = Pedigree::Father;
constexpr int M = Pedigree::Mother;
constexpr int X = Pedigree::Partner;
const int Sib1 = Pedigree::siblingMember(0);
const int Sib2 = Pedigree::siblingMember(1);
const int Child1 = Pedigree::childMember(0);
const int Child2 = Pedigree::childMember(1);

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestPedigree : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void initTestCase();

    void textbookFamilies_data();
    void textbookFamilies();
    void aTestCyclesThroughTheThreeStates();
    void emptyPlacesKeepNoResult();
    void clearingDropsEveryResult_data();
    void clearingDropsEveryResult();
    void slotsFillUpwardsAndEmptyFromTheTop();
    void partnerComesAndGoesWithTheChildren_data();
    void partnerComesAndGoesWithTheChildren();
    void organSyncIsInertBeforeTheFirstSweep();

private:
    QTemporaryDir m_dir;
};

void TestPedigree::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (m_dir.path() + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
}

void TestPedigree::textbookFamilies_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("siblings");
    QTest::addColumn<QString>("children");
    QTest::addColumn<Steps>("steps");

    // A man with the variant; a brother and a sister. His mother is the
    // source unless the variant is new; his father cannot be.
    QTest::newRow("man with the variant, mother untested / positive / negative")
        << true << "MF" << "FM"
        << Steps{
               {[](Pedigree &) {},
                "P:N(NoPath) F:N(NoPath) M:N(NoPath) X:N(PartnerUnrelated) B1:N(NoPath) S2:N(NoPath) "
                "d1:N(NoPath) s2:N(NoPath)"},
               // untested mother: very likely the source; siblings up to 50 %;
               // his daughter 100 %, his son 0 %
               {set(P, Found),
                "P:+ F:N(FatherOfSon) M:L(SonHasVariant) X:N(PartnerUnrelated) B1:R0-50(MotherMayBeSource) "
                "S2:R0-50(MotherMayBeSource) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               {set(M, Found),
                "P:+ F:N(FatherOfSon) M:+ X:N(PartnerUnrelated) B1:R50(MotherHasVariant) "
                "S2:R50(MotherHasVariant) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               // negative mother: he stays affected, his daughter 100 %, a
               // new variant or germline mosaicism: siblings low, not zero
               {set(M, NotFound),
                "P:+ F:N(FatherOfSon) M:- X:N(PartnerUnrelated) B1:R~(GermlineMosaicism) "
                "S2:R~(GermlineMosaicism) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)",
                true},
               // the partner with the variant: daughter 1-(1-0.5)(1-1) = 100 %, son 50 %
               {set(X, Found),
                "P:+ F:N(FatherOfSon) M:- X:+ B1:R~(GermlineMosaicism) S2:R~(GermlineMosaicism) "
                "d1:R100(BothLines) s2:R50(MotherHasVariant)",
                true},
               // the brother tested: his result stands; the sister's risk stays
               {set(Sib1, NotFound),
                "P:+ F:N(FatherOfSon) M:- X:+ B1:- S2:R~(GermlineMosaicism) d1:R100(BothLines) "
                "s2:R50(MotherHasVariant)",
                true},
           };

    // A woman with the variant; a brother and a sister.
    QTest::newRow("woman with the variant, parents untested / father positive")
        << false << "MF" << ""
        << Steps{
               {set(P, Found),
                "P:+ F:?(EitherParent) M:?(EitherParent) B1:R0-50(EitherParentSon) "
                "S2:R50-100(EitherParentDaughter)"},
               // her father is the source: every daughter has it, no son
               {set(F, Found),
                "P:+ F:+ M:N(OtherParentIsSource) B1:N(FatherGivesNoSon) S2:R100(FatherHasVariant)"},
               {set(F, Untested),
                "P:+ F:?(EitherParent) M:?(EitherParent) B1:R0-50(EitherParentSon) "
                "S2:R50-100(EitherParentDaughter)"},
           };
    QTest::newRow("woman with the variant, mother positive / both negative / one negative")
        << false << "MF" << ""
        << Steps{
               {[](Pedigree &p) { p.setTest(P, Found); p.setTest(M, Found); },
                "P:+ F:N(OtherParentIsSource) M:+ B1:R50(MotherHasVariant) S2:R50(MotherHasVariant)"},
               {[](Pedigree &p) { p.setTest(M, NotFound); p.setTest(F, NotFound); },
                "P:+ F:- M:- B1:R~(GermlineMosaicism) S2:R~(GermlineMosaicism)", true},
               // only the father negative: the mother very likely the source
               {set(M, Untested),
                "P:+ F:- M:L(OtherParentNegative) B1:R0-50(MotherMayBeSource) S2:R0-50(MotherMayBeSource)"},
               // only the mother negative: the father very likely; his
               // daughters up to 100 %, his sons only the mother's mosaicism
               {[](Pedigree &p) { p.setTest(F, Untested); p.setTest(M, NotFound); },
                "P:+ F:L(OtherParentNegative) M:- B1:R~(GermlineMosaicism) S2:R0-100(FatherMayBeSource)"},
           };

    // A woman at 50 % (her mother has the variant), two children: each
    // child 50 % / 2 = 25 %.
    QTest::newRow("woman patient at 50 % with two children")
        << false << "" << "MF"
        << Steps{
               {set(M, Found),
                "P:R50(MotherHasVariant) F:N(NoPath) M:+ X:N(PartnerUnrelated) s1:R25(MotherAtRisk) "
                "d2:R25(MotherAtRisk)"},
               // her partner has the variant: daughter 1-(1-0.25)(1-1) = 100 %,
               // son still 25 % (a father passes no X to a son)
               {set(X, Found),
                "P:R50(MotherHasVariant) F:N(NoPath) M:+ X:+ s1:R25(MotherAtRisk) d2:R100(BothLines)"},
               // she tests negative: her children no longer carry her risk
               {set(P, NotFound), "P:- F:N(NoPath) M:+ X:+ s1:N(FatherGivesNoSon) d2:R100(FatherHasVariant)"},
           };

    // The father of a man with his own variant: his daughters 100 %, his
    // sons 0 %, and the sons' risk comes through their mother.
    QTest::newRow("father of a man with his own variant")
        << true << "FM" << "FM"
        << Steps{
               {set(F, Found),
                "P:N(FatherGivesNoSon) F:+ M:N(NoPath) X:N(PartnerUnrelated) S1:R100(FatherHasVariant) "
                "B2:N(FatherGivesNoSon) d1:N(NoPath) s2:N(NoPath)"},
               // sister 1-(1-0.5)(1-1) = 100 %; patient and brother 50 %; the
               // patient's daughter 50 % (a man at 50 % gives a daughter 50 %)
               {set(M, Found),
                "P:R50(MotherHasVariant) F:+ M:+ X:N(PartnerUnrelated) S1:R100(BothLines) "
                "B2:R50(MotherHasVariant) d1:R50(FatherAtRisk) s2:N(FatherGivesNoSon)"},
               // the patient has it too: from his mother (tested), not his father
               {set(P, Found),
                "P:+ F:+ M:+ X:N(PartnerUnrelated) S1:R100(BothLines) B2:R50(MotherHasVariant) "
                "d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               // his mother untested again: very likely the source; the sister
               // 1-(1-[0..0.5])(1-1) = 100 %, the brother up to 50 %
               {set(M, Untested),
                "P:+ F:+ M:L(SonHasVariant) X:N(PartnerUnrelated) S1:R100(BothLines) "
                "B2:R0-50(MotherMayBeSource) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
           };

    // Organ marks: the patient suspected, no relative's risk from it.
    QTest::newRow("organ marks alone")
        << true << "FM" << "F"
        << Steps{
               {[](Pedigree &p) { p.CompruebaFABRY(true, true); },
                "P:S(SuspectedByOrgans) F:N(NoPath) M:N(NoPath) X:N(PartnerUnrelated) S1:N(NoPath) "
                "B2:N(NoPath) d1:N(NoPath)"},
               // a tested mother still gives her line; the suspicion stays shown
               {set(M, Found),
                "P:S50(SuspectedByOrgans) F:N(NoPath) M:+ X:N(PartnerUnrelated) S1:R50(MotherHasVariant) "
                "B2:R50(MotherHasVariant) d1:R50(FatherAtRisk)"},
               {[](Pedigree &p) { p.setTest(M, Untested); p.CompruebaFABRY(false, true); },
                "P:N(NoPath) F:N(NoPath) M:N(NoPath) X:N(PartnerUnrelated) S1:N(NoPath) B2:N(NoPath) "
                "d1:N(NoPath)"},
               // a test result wins over the suspicion
               {[](Pedigree &p) { p.CompruebaFABRY(true, true); p.setTest(P, Found); },
                "P:+ F:N(FatherOfSon) M:L(SonHasVariant) X:N(PartnerUnrelated) S1:R0-50(MotherMayBeSource) "
                "B2:R0-50(MotherMayBeSource) d1:R100(FatherHasVariant)"},
           };

    // A sister found with the variant while the patient is untested: the
    // parents are the possible sources; the patient (a man) 0-50 %.
    QTest::newRow("a sister with the variant, the patient untested")
        << true << "F" << ""
        << Steps{
               {set(Sib1, Found), "P:R0-50(EitherParentSon) F:?(EitherParent) M:?(EitherParent) S1:+"},
               {set(F, NotFound),
                "P:R0-50(MotherMayBeSource) F:- M:L(OtherParentNegative) S1:+"},
           };
}

void TestPedigree::textbookFamilies()
{
    QFETCH(bool, male);
    QFETCH(QString, siblings);
    QFETCH(QString, children);
    QFETCH(Steps, steps);
    Pedigree p;
    p.setPatientMale(male);
    for (QChar c : siblings)
        p.addSibling(c == QLatin1Char('M') ? Sex::Male : Sex::Female);
    for (QChar c : children)
        p.addChild(c == QLatin1Char('M') ? Sex::Male : Sex::Female);
    int n = 0;
    for (const Step &step : steps) {
        step.action(p);
        const QByteArray where = "step " + QByteArray::number(++n);
        QVERIFY2(chart(p) == step.expected,
                 qPrintable(QString::fromLatin1(where) + QStringLiteral("\n   got: ") + chart(p) +
                            QStringLiteral("\nwanted: ") + step.expected));
        QVERIFY2(p.newVariantOrMosaicism() == step.newVariant, where.constData());
    }
}

void TestPedigree::aTestCyclesThroughTheThreeStates()
{
    Pedigree p;
    QSignalSpy spy(&p, &Pedigree::changed);
    const QList<Test> cycle{Found, NotFound, Untested, Found};
    for (Test expected : cycle) {
        p.cycleTest(M);
        QCOMPARE(p.test(M), expected);
    }
    QCOMPARE(spy.count(), cycle.size());
    QVERIFY(p.holdsTestResult());
}

void TestPedigree::emptyPlacesKeepNoResult()
{
    Pedigree p;
    QSignalSpy spy(&p, &Pedigree::changed);
    p.setTest(Sib1, Found);
    p.setTest(X, Found);
    p.cycleTest(Child1);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!p.holdsTestResult());
    QCOMPARE(p.status(Sib1).state, State::Absent);
}

void TestPedigree::clearingDropsEveryResult_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<bool>("clearByNewSex");
    QTest::newRow("clear, man") << true << false;
    QTest::newRow("clear, woman") << false << false;
    QTest::newRow("new sex, from a man") << true << true;
    QTest::newRow("new sex, from a woman") << false << true;
}

void TestPedigree::clearingDropsEveryResult()
{
    QFETCH(bool, male);
    QFETCH(bool, clearByNewSex);
    Pedigree p;
    p.setPatientMale(male);
    p.addSibling(Sex::Female);
    p.addChild(Sex::Male);
    p.setTest(P, Found);
    p.setTest(M, NotFound);
    p.setTest(X, Found);
    p.CompruebaFABRY(true, true);
    QVERIFY(p.holdsTestResult());
    if (clearByNewSex)
        p.setPatientMale(!male);
    else
        p.LimpiaFabryGen();
    const bool nowMale = clearByNewSex ? !male : male;
    QVERIFY(!p.holdsTestResult());
    QVERIFY(!p.patientSuspected());
    QCOMPARE(p.patientPicture(), nowMale ? Sex::Male : Sex::Female);
    QCOMPARE(chart(p), QStringLiteral("P:N(NoPath) F:N(NoPath) M:N(NoPath)"));
    QCOMPARE(p.siblingCount() + p.childCount(), 0);
    QVERIFY(!p.descentArrow());
}

void TestPedigree::slotsFillUpwardsAndEmptyFromTheTop()
{
    Pedigree p;
    p.setPatientMale(false);
    for (Sex s : {Sex::Female, Sex::Male, Sex::Female, Sex::Male, Sex::Female})
        p.addSibling(s); // the fifth does not fit
    QCOMPARE(p.siblingCount(), 4);
    p.setTest(Pedigree::siblingMember(3), Found);
    p.setTest(Sib2, NotFound);
    p.removeLastSibling();
    // A removed member's result goes with the member; the others keep theirs.
    QCOMPARE(p.test(Pedigree::siblingMember(3)), Untested);
    QCOMPARE(p.test(Sib2), NotFound);
    p.addSibling(Sex::Male);
    QCOMPARE(p.sibling(3), Sex::Male);
    QCOMPARE(p.test(Pedigree::siblingMember(3)), Untested);
    QSignalSpy spy(&p, &Pedigree::changed);
    p.addSibling(Sex::Male);
    QCOMPARE(spy.count(), 0);
    for (int i = 0; i < 6; ++i)
        p.removeLastSibling();
    QCOMPARE(p.siblingCount(), 0);
    QCOMPARE(spy.count(), 4);
}

void TestPedigree::partnerComesAndGoesWithTheChildren_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<int>("partnerSex");
    QTest::newRow("male patient") << true << int(Sex::Female);
    QTest::newRow("female patient") << false << int(Sex::Male);
}

void TestPedigree::partnerComesAndGoesWithTheChildren()
{
    QFETCH(bool, male);
    QFETCH(int, partnerSex);
    Pedigree p;
    p.setPatientMale(male);
    QCOMPARE(p.partnerPicture(), Sex::None);
    p.addChild(Sex::Female);
    QCOMPARE(int(p.partnerPicture()), partnerSex);
    QVERIFY(p.descentArrow());
    QCOMPARE(p.test(X), Untested);
    QVERIFY(!p.lastChildTakesPartnerResult());

    p.setTest(X, Found);
    QVERIFY(p.lastChildTakesPartnerResult());
    p.addChild(Sex::Male);
    QVERIFY(!p.lastChildTakesPartnerResult()); // two children: the partner stays
    p.setTest(Child2, NotFound);
    p.removeLastChild();
    QCOMPARE(int(p.partnerPicture()), partnerSex);
    QCOMPARE(p.test(X), Found);
    QVERIFY(p.lastChildTakesPartnerResult());

    p.removeLastChild();
    QCOMPARE(p.partnerPicture(), Sex::None);
    QVERIFY(!p.descentArrow());
    QVERIFY(!p.holdsTestResult());
    // A new first child brings an untested partner.
    p.addChild(Sex::Male);
    QCOMPARE(p.test(X), Untested);
    QCOMPARE(p.test(Child1), Untested);
}

void TestPedigree::organSyncIsInertBeforeTheFirstSweep()
{
    Pedigree p;
    QSignalSpy spy(&p, &Pedigree::changed);
    p.CompruebaFABRY(true, false);
    QVERIFY(!p.patientSuspected());
    QCOMPARE(spy.count(), 0);
    p.CompruebaFABRY(true, true);
    QVERIFY(p.patientSuspected());
    p.CompruebaFABRY(true, true); // no change, no signal
    QCOMPARE(spy.count(), 1);
    p.CompruebaFABRY(false, false);
    QVERIFY(p.patientSuspected());
}

QTEST_GUILESS_MAIN(TestPedigree)
#include "tst_pedigree.moc"
