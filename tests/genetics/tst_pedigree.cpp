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
    case Reason::Tested: return "Tested";
    case Reason::NoVariantInFamily: return "NoVariantInFamily";
    case Reason::ObligateCarrier: return "ObligateCarrier";
    case Reason::FatherHasVariant: return "FatherHasVariant";
    case Reason::FatherGivesNoSon: return "FatherGivesNoSon";
    case Reason::NotSourceOfSon: return "NotSourceOfSon";
    case Reason::OtherSource: return "OtherSource";
    case Reason::MotherHasVariant: return "MotherHasVariant";
    case Reason::DependsOnSource: return "DependsOnSource";
    case Reason::InheritedRisk: return "InheritedRisk";
    case Reason::LoweredByResults: return "LoweredByResults";
    case Reason::RaisedByResults: return "RaisedByResults";
    case Reason::ExcludedByResults: return "ExcludedByResults";
    case Reason::NoPath: return "NoPath";
    case Reason::NewVariantLow: return "NewVariantLow";
    case Reason::GermlineMosaicism: return "GermlineMosaicism";
    case Reason::RetestParent: return "RetestParent";
    case Reason::SuspectedByOrgans: return "SuspectedByOrgans";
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
    case State::NoVariant: return s.reason == Reason::RetestParent ? QStringLiteral("-(retest)") : QStringLiteral("-");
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

    // Tests are certain and the fewest founders explain the results; every
    // figure below is worked by hand with X-linked transmission (a father's X
    // to every daughter and no son, a mother's copy to each child with 1/2).

    // A man with the variant; a brother and a sister.
    QTest::newRow("man with the variant, mother untested / positive / negative")
        << true << "MF" << "FM"
        << Steps{
               {[](Pedigree &) {},
                "P:N(NoVariantInFamily) F:N(NoVariantInFamily) M:N(NoVariantInFamily) X:N(NoVariantInFamily) "
                "B1:N(NoVariantInFamily) S2:N(NoVariantInFamily) d1:N(NoVariantInFamily) s2:N(NoVariantInFamily)"},
               // his X came from his mother: an obligate carrier (unless
               // new), so each sibling 50 %; his daughter 100 %, his son 0 %
               {set(P, Found),
                "P:+ F:N(NotSourceOfSon) M:L100(ObligateCarrier) X:N(NoPath) B1:R50(MotherHasVariant) "
                "S2:R50(MotherHasVariant) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               {set(M, Found),
                "P:+ F:N(NotSourceOfSon) M:+ X:N(NoPath) B1:R50(MotherHasVariant) "
                "S2:R50(MotherHasVariant) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               // negative mother: a new variant in him (or her germline
               // mosaicism): siblings low, not zero; retest the mother
               {set(M, NotFound),
                "P:+ F:N(NotSourceOfSon) M:-(retest) X:N(NoPath) B1:R~(NewVariantLow) "
                "S2:R~(NewVariantLow) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)",
                true},
               // the partner with the variant: daughter 100 %, son 50 %
               {set(X, Found),
                "P:+ F:N(NotSourceOfSon) M:-(retest) X:+ B1:R~(NewVariantLow) S2:R~(NewVariantLow) "
                "d1:R100(FatherHasVariant) s2:R50(MotherHasVariant)",
                true},
               {set(Sib1, NotFound),
                "P:+ F:N(NotSourceOfSon) M:-(retest) X:+ B1:- S2:R~(NewVariantLow) d1:R100(FatherHasVariant) "
                "s2:R50(MotherHasVariant)",
                true},
           };

    // A woman with the variant; a brother and a sister.
    QTest::newRow("woman with the variant, parents untested / father positive")
        << false << "MF" << ""
        << Steps{
               // from the father: sister 100 %, brother 0 %; from the mother: 50 % each
               {set(P, Found),
                "P:+ F:?0-100(DependsOnSource) M:?0-100(DependsOnSource) B1:R0-50(DependsOnSource) "
                "S2:R50-100(DependsOnSource)"},
               {set(F, Found),
                "P:+ F:+ M:N(OtherSource) B1:N(FatherGivesNoSon) S2:R100(FatherHasVariant)"},
               {set(F, Untested),
                "P:+ F:?0-100(DependsOnSource) M:?0-100(DependsOnSource) B1:R0-50(DependsOnSource) "
                "S2:R50-100(DependsOnSource)"},
           };
    QTest::newRow("woman with the variant, mother positive / both negative / one negative")
        << false << "MF" << ""
        << Steps{
               {[](Pedigree &p) { p.setTest(P, Found); p.setTest(M, Found); },
                "P:+ F:N(OtherSource) M:+ B1:R50(MotherHasVariant) S2:R50(MotherHasVariant)"},
               {[](Pedigree &p) { p.setTest(M, NotFound); p.setTest(F, NotFound); },
                "P:+ F:-(retest) M:-(retest) B1:R~(NewVariantLow) S2:R~(NewVariantLow)", true},
               // only the father negative: the mother is the source
               {set(M, Untested),
                "P:+ F:- M:L100(ObligateCarrier) B1:R50(MotherHasVariant) S2:R50(MotherHasVariant)"},
               // only the mother negative: the father is; his daughters
               // 100 %, his sons 0 %
               {[](Pedigree &p) { p.setTest(F, Untested); p.setTest(M, NotFound); },
                "P:+ F:L100(ObligateCarrier) M:- B1:N(FatherGivesNoSon) S2:R100(FatherHasVariant)"},
           };

    // A woman at 50 % (her mother has the variant), two children: each
    // child 50 % / 2 = 25 %.
    QTest::newRow("woman patient at 50 % with two children")
        << false << "" << "MF"
        << Steps{
               {set(M, Found),
                "P:R50(MotherHasVariant) F:N(NoPath) M:+ X:N(NoPath) s1:R25(InheritedRisk) d2:R25(InheritedRisk)"},
               // her partner has the variant: daughter 100 %, son still 25 %
               {set(X, Found),
                "P:R50(MotherHasVariant) F:N(NoPath) M:+ X:+ s1:R25(InheritedRisk) d2:R100(FatherHasVariant)"},
               {set(P, NotFound), "P:- F:N(NoPath) M:+ X:+ s1:N(FatherGivesNoSon) d2:R100(FatherHasVariant)"},
           };

    // The father of a man with his own variant.
    QTest::newRow("father of a man with his own variant")
        << true << "FM" << "FM"
        << Steps{
               {set(F, Found),
                "P:N(FatherGivesNoSon) F:+ M:N(NoPath) X:N(NoPath) S1:R100(FatherHasVariant) "
                "B2:N(FatherGivesNoSon) d1:N(NoPath) s2:N(NoPath)"},
               // the patient and his brother 50 %; his daughter 50 % (a man
               // at 50 % gives a daughter 50 %), his son 0 %
               {set(M, Found),
                "P:R50(MotherHasVariant) F:+ M:+ X:N(NoPath) S1:R100(FatherHasVariant) "
                "B2:R50(MotherHasVariant) d1:R50(InheritedRisk) s2:N(FatherGivesNoSon)"},
               {set(P, Found),
                "P:+ F:+ M:+ X:N(NoPath) S1:R100(FatherHasVariant) B2:R50(MotherHasVariant) "
                "d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
               // his mother untested again: she must be his source
               {set(M, Untested),
                "P:+ F:+ M:L100(ObligateCarrier) X:N(NoPath) S1:R100(FatherHasVariant) "
                "B2:R50(MotherHasVariant) d1:R100(FatherHasVariant) s2:N(FatherGivesNoSon)"},
           };

    // Organ marks: the patient suspected, no relative's risk from it.
    QTest::newRow("organ marks alone")
        << true << "FM" << "F"
        << Steps{
               {[](Pedigree &p) { p.CompruebaFABRY(true, true); },
                "P:S(SuspectedByOrgans) F:N(NoVariantInFamily) M:N(NoVariantInFamily) X:N(NoVariantInFamily) "
                "S1:N(NoVariantInFamily) B2:N(NoVariantInFamily) d1:N(NoVariantInFamily)"},
               {set(M, Found),
                "P:S50(SuspectedByOrgans) F:N(NoPath) M:+ X:N(NoPath) S1:R50(MotherHasVariant) "
                "B2:R50(MotherHasVariant) d1:R50(InheritedRisk)"},
               {[](Pedigree &p) { p.setTest(M, Untested); p.CompruebaFABRY(false, true); },
                "P:N(NoVariantInFamily) F:N(NoVariantInFamily) M:N(NoVariantInFamily) X:N(NoVariantInFamily) "
                "S1:N(NoVariantInFamily) B2:N(NoVariantInFamily) d1:N(NoVariantInFamily)"},
               // a test result wins over the suspicion
               {[](Pedigree &p) { p.CompruebaFABRY(true, true); p.setTest(P, Found); },
                "P:+ F:N(NotSourceOfSon) M:L100(ObligateCarrier) X:N(NoPath) S1:R50(MotherHasVariant) "
                "B2:R50(MotherHasVariant) d1:R100(FatherHasVariant)"},
           };

    // A sister found with the variant while the patient is untested.
    QTest::newRow("a sister with the variant, the patient untested")
        << true << "F" << ""
        << Steps{
               {set(Sib1, Found),
                "P:R0-50(DependsOnSource) F:?0-100(DependsOnSource) M:?0-100(DependsOnSource) S1:+"},
               {set(F, NotFound), "P:R50(MotherHasVariant) F:- M:L100(ObligateCarrier) S1:+"},
           };

    // A child's result informs the patient, the partner and the other children.
    QTest::newRow("woman whose son has the variant")
        << false << "M" << "MF"
        << Steps{
               // she is an obligate heterozygote; her other children 50 %;
               // her parents each 0-100 %, her brother 0-50 %
               {set(Child1, Found),
                "P:R100(ObligateCarrier) F:?0-100(DependsOnSource) M:?0-100(DependsOnSource) X:N(NotSourceOfSon) "
                "B1:R0-50(DependsOnSource) s1:+ d2:R50(MotherHasVariant)"},
           };
    QTest::newRow("man whose daughter has the variant")
        << true << "" << "F"
        << Steps{
               // he (through his mother) or his partner: a range until one is tested
               {set(Child1, Found),
                "P:R0-100(DependsOnSource) F:N(OtherSource) M:?0-100(DependsOnSource) X:R0-100(DependsOnSource) "
                "d1:+"},
               {set(X, NotFound), "P:R100(ObligateCarrier) F:N(NotSourceOfSon) M:L100(ObligateCarrier) X:- d1:+"},
           };
    QTest::newRow("man with the variant and a son with it")
        << true << "" << "MMF"
        << Steps{
               // the son's variant came from his mother: she has it, the
               // other son 50 %, the daughter 100 % from her father
               {[](Pedigree &p) { p.setTest(P, Found); p.setTest(Child1, Found); },
                "P:+ F:N(NotSourceOfSon) M:L100(ObligateCarrier) X:R100(ObligateCarrier) s1:+ "
                "s2:R50(MotherHasVariant) d3:R100(FatherHasVariant)"},
           };
    QTest::newRow("a negative daughter excludes her father")
        << false << "FF" << ""
        << Steps{
               {[](Pedigree &p) { p.setTest(P, Found); p.setTest(Sib1, NotFound); },
                "P:+ F:N(ExcludedByResults) M:L100(ObligateCarrier) S1:- S2:R50(MotherHasVariant)"},
           };
    QTest::newRow("a man at risk whose daughter tested negative")
        << true << "" << "F"
        << Steps{
               {[](Pedigree &p) { p.setTest(M, Found); p.setTest(Child1, NotFound); },
                "P:N(ExcludedByResults) F:N(NoPath) M:+ X:N(NoPath) d1:-"},
           };
    // A woman at 50 % a priori with a tested son without the variant:
    // (1/2 x 1/2) / (1/2 x 1/2 + 1/2) = 1/3; her daughter 1/6.
    QTest::newRow("Bayesian: an unaffected tested son")
        << false << "" << "MF"
        << Steps{
               {[](Pedigree &p) { p.setTest(M, Found); p.setTest(Child1, NotFound); },
                "P:R33.3333(LoweredByResults) F:N(NoPath) M:+ X:N(NoPath) s1:- "
                "d2:R16.6667(InheritedRisk)"},
           };
    // Two sons with the variant, their mother negative: germline mosaicism
    // or a false negative in her, not two new variants.
    QTest::newRow("two children with the variant, mother negative")
        << true << "MF" << ""
        << Steps{
               {[](Pedigree &p) { p.setTest(P, Found); p.setTest(Sib1, Found); p.setTest(M, NotFound); },
                "P:+ F:N(NotSourceOfSon) M:-(retest) B1:+ S2:R0-50(GermlineMosaicism)"},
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
        QVERIFY2(p.newVariantOrMosaicism() == (step.newVariant || !p.risk().mosaicParents.empty()),
                 where.constData());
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
    QCOMPARE(chart(p), QStringLiteral("P:N(NoVariantInFamily) F:N(NoVariantInFamily) M:N(NoVariantInFamily)"));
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
