// The family risk engine against an exact reference written apart from it:
// textbook X-linked families worked by hand, then thousands of small random
// families weighed by brute force over every founder set and every
// transmission of every X.

#include "genetics/core/familyrisk.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>

namespace {

using genetics::Family;
using genetics::FamilyMember;
using genetics::FamilyRisk;
using genetics::MemberRisk;
using genetics::RiskReason;
using genetics::Sex;
using genetics::TestAdvice;
using genetics::TestResult;

constexpr double Tolerance = 1e-9;

// ---------------------------------------------------------------------------
// The reference: brute force, kept as plain as possible so that it can be
// checked by reading it.
//
// People are the members plus, for the children of a member whose other
// parent is not given, one unknown parent of the other sex that those
// children share (they are drawn as one sibship). Founders are the people
// with no parent.
// For each set of founders, smallest first, every way the X chromosomes can
// pass down is walked: a founder in the set has one copy, every other
// founder none; a mother with one copy passes it to a child with one half,
// with two always; a father passes his X to every daughter and to no son.
// A walk that contradicts a test result is dropped; the others are weighed.
// ---------------------------------------------------------------------------

struct Person
{
    bool male = true;
    int father = -1;
    int mother = -1;
    TestResult test = TestResult::Untested;
};

class Walker
{
public:
    explicit Walker(const Family &family)
    {
        for (const FamilyMember &m : family.members)
            m_people.push_back({m.sex == Sex::Male, m.father, m.mother, m.test});
        // The unknown other parent of the children of a member, keyed by
        // the parent given.
        std::map<int, int> unknownPartner;
        for (int i = 0; i < family.size(); ++i) {
            const Person p = m_people[std::size_t(i)];
            if ((p.father < 0) == (p.mother < 0))
                continue;
            const bool fatherMissing = p.father < 0;
            const int given = fatherMissing ? p.mother : p.father;
            auto it = unknownPartner.find(given);
            if (it == unknownPartner.end()) {
                it = unknownPartner.emplace(given, int(m_people.size())).first;
                m_people.push_back({fatherMissing, -1, -1, TestResult::Untested});
            }
            if (fatherMissing)
                m_people[std::size_t(i)].father = it->second;
            else
                m_people[std::size_t(i)].mother = it->second;
        }
        std::vector<bool> placed(m_people.size(), false);
        while (m_order.size() < m_people.size()) {
            for (std::size_t i = 0; i < m_people.size(); ++i) {
                const Person &p = m_people[i];
                const bool ready = (p.father < 0 || placed[std::size_t(p.father)]) &&
                                   (p.mother < 0 || placed[std::size_t(p.mother)]);
                if (!placed[i] && ready) {
                    placed[i] = true;
                    m_order.push_back(int(i));
                }
            }
        }
        for (std::size_t i = 0; i < m_people.size(); ++i)
            if (m_people[i].father < 0 && m_people[i].mother < 0)
                m_founders.push_back(int(i));
        m_copies.assign(m_people.size(), 0);
        m_carrierFounder.assign(m_people.size(), false);
    }

    int founderCount() const { return int(m_founders.size()); }
    int peopleCount() const { return int(m_people.size()); }

    // P(all results | exactly the founders in `set` carry), and in
    // `carries` P(person carries at least one copy, all results). A person
    // `fixed` (-1 for none) carries one copy whatever the parents pass.
    double weigh(std::uint32_t set, int fixed, std::vector<double> &carries)
    {
        std::fill(m_carrierFounder.begin(), m_carrierFounder.end(), false);
        for (std::size_t f = 0; f < m_founders.size(); ++f)
            if (set & (1u << f))
                m_carrierFounder[std::size_t(m_founders[f])] = true;
        m_fixed = fixed;
        m_total = 0;
        carries.assign(m_people.size(), 0.0);
        m_carries = &carries;
        walk(0, 1.0);
        return m_total;
    }

private:
    static bool agrees(TestResult test, int copies)
    {
        if (test == TestResult::VariantFound)
            return copies > 0;
        if (test == TestResult::NoVariant)
            return copies == 0;
        return true;
    }

    void take(std::size_t step, int person, int copies, double weight)
    {
        if (!agrees(m_people[std::size_t(person)].test, copies))
            return;
        m_copies[std::size_t(person)] = copies;
        walk(step + 1, weight);
    }

    void walk(std::size_t step, double weight)
    {
        if (step == m_order.size()) {
            m_total += weight;
            for (std::size_t i = 0; i < m_people.size(); ++i)
                if (m_copies[i] > 0)
                    (*m_carries)[i] += weight;
            return;
        }
        const int person = m_order[step];
        const Person &p = m_people[std::size_t(person)];
        if (p.father < 0 && p.mother < 0) {
            take(step, person, m_carrierFounder[std::size_t(person)] ? 1 : 0, weight);
            return;
        }
        if (person == m_fixed) {
            take(step, person, 1, weight);
            return;
        }
        const int fromFather = (!p.male && m_copies[std::size_t(p.father)] > 0) ? 1 : 0;
        switch (m_copies[std::size_t(p.mother)]) {
        case 0:
            take(step, person, fromFather, weight);
            break;
        case 1:
            take(step, person, fromFather, weight * 0.5);
            take(step, person, fromFather + 1, weight * 0.5);
            break;
        default:
            take(step, person, fromFather + 1, weight);
            break;
        }
    }

    std::vector<Person> m_people;
    std::vector<int> m_order;
    std::vector<int> m_founders;
    std::vector<int> m_copies;
    std::vector<bool> m_carrierFounder;
    int m_fixed = -1;
    double m_total = 0;
    std::vector<double> *m_carries = nullptr;
};

struct Answer
{
    enum class Outcome {
        NoVariant,   // nobody has the variant
        Explained,   // smallest founder sets explain every result
        NewVariant,  // explained once one member carries a new variant
        Unexplained, // impossible under X-linked inheritance
        Unsure,      // a possibly mosaic parent: not weighed here
    };
    Outcome outcome = Outcome::Unexplained;
    std::vector<double> low, high;
    std::vector<bool> lowButNotZero, toTest;
    std::vector<TestAdvice> advice;
    int sets = 0;
    int newVariant = -1;
};

const char *outcomeName(Answer::Outcome o)
{
    switch (o) {
    case Answer::Outcome::NoVariant: return "no variant";
    case Answer::Outcome::Explained: return "explained";
    case Answer::Outcome::NewVariant: return "new variant";
    case Answer::Outcome::Unexplained: return "impossible";
    case Answer::Outcome::Unsure: return "mosaic parent";
    }
    return "?";
}

// Every member's ancestors, the member included.
std::vector<std::vector<bool>> ancestors(const Family &family)
{
    const int n = family.size();
    std::vector<std::vector<bool>> out(std::size_t(n), std::vector<bool>(std::size_t(n), false));
    for (int i = 0; i < n; ++i) {
        std::vector<int> todo{i};
        while (!todo.empty()) {
            const int a = todo.back();
            todo.pop_back();
            if (out[std::size_t(i)][std::size_t(a)])
                continue;
            out[std::size_t(i)][std::size_t(a)] = true;
            if (family.at(a).father >= 0)
                todo.push_back(family.at(a).father);
            if (family.at(a).mother >= 0)
                todo.push_back(family.at(a).mother);
        }
    }
    return out;
}

bool shareBlood(const std::vector<std::vector<bool>> &anc, int a, int b)
{
    for (std::size_t k = 0; k < anc.size(); ++k)
        if (anc[std::size_t(a)][k] && anc[std::size_t(b)][k])
            return true;
    return false;
}

// The smallest founder sets that explain every result, each as the chance
// of every person carrying given that set and the results. Empty when none.
std::vector<std::vector<double>> smallestSets(Walker &walker, int fixed)
{
    const int founders = walker.founderCount();
    std::vector<std::vector<double>> found;
    std::vector<double> carries;
    for (int size = 0; size <= founders && found.empty(); ++size) {
        for (std::uint32_t set = 0; set < (1u << founders); ++set) {
            if (__builtin_popcount(set) != size)
                continue;
            const double total = walker.weigh(set, fixed, carries);
            if (total <= 0)
                continue;
            for (double &c : carries)
                c /= total;
            found.push_back(carries);
        }
    }
    return found;
}

Answer reference(const Family &family)
{
    const int n = family.size();
    Answer a;
    a.low.assign(std::size_t(n), 0.0);
    a.high.assign(std::size_t(n), 0.0);
    a.lowButNotZero.assign(std::size_t(n), false);
    a.toTest.assign(std::size_t(n), false);
    a.advice.assign(std::size_t(n), TestAdvice::None);

    auto found = [&](int i) { return i >= 0 && family.at(i).test == TestResult::VariantFound; };
    auto negative = [&](int i) { return i >= 0 && family.at(i).test == TestResult::NoVariant; };

    bool any = false;
    for (int i = 0; i < n; ++i)
        any = any || found(i);
    if (!any) {
        a.outcome = Answer::Outcome::NoVariant;
        return a;
    }

    Walker walker(family);
    std::vector<std::vector<double>> sets = smallestSets(walker, -1);
    a.outcome = Answer::Outcome::Explained;
    a.sets = int(sets.size());
    if (sets.empty()) {
        // Members with the variant whose possible sources (the mother of a
        // son, both parents of a daughter) are all in the family, negative.
        std::vector<int> candidates;
        for (int i = 0; i < n; ++i) {
            const FamilyMember &m = family.at(i);
            if (!found(i))
                continue;
            const bool sourcesNegative = m.sex == Sex::Male ? negative(m.mother)
                                                            : negative(m.mother) && negative(m.father);
            if (sourcesNegative)
                candidates.push_back(i);
        }
        // A parent of a candidate with another child with the variant may
        // be a germline mosaic: left to the hand-worked families.
        for (int c : candidates)
            for (int parent : {family.at(c).father, family.at(c).mother})
                for (int j = 0; j < n && parent >= 0; ++j)
                    if (j != c && found(j) && (family.at(j).father == parent || family.at(j).mother == parent))
                        a.outcome = Answer::Outcome::Unsure;
        if (a.outcome == Answer::Outcome::Unsure)
            return a;
        a.outcome = Answer::Outcome::Unexplained;
        if (candidates.size() != 1)
            return a;
        sets = smallestSets(walker, candidates.front());
        if (sets.empty())
            return a;
        a.outcome = Answer::Outcome::NewVariant;
        a.newVariant = candidates.front();
        a.sets = 0;
    }

    for (int i = 0; i < n; ++i) {
        if (family.at(i).test != TestResult::Untested)
            continue;
        a.low[std::size_t(i)] = 1.0;
        for (const std::vector<double> &s : sets) {
            a.low[std::size_t(i)] = std::min(a.low[std::size_t(i)], s[std::size_t(i)]);
            a.high[std::size_t(i)] = std::max(a.high[std::size_t(i)], s[std::size_t(i)]);
        }
    }
    if (a.newVariant >= 0) {
        // A full sibling of a new variant whose figure is 0: low, not zero
        // (a parent may be a mosaic).
        const FamilyMember &nv = family.at(a.newVariant);
        for (int i = 0; i < n; ++i) {
            const FamilyMember &m = family.at(i);
            if (i != a.newVariant && m.test == TestResult::Untested && m.father == nv.father &&
                m.mother == nv.mother && a.high[std::size_t(i)] <= Tolerance)
                a.lowButNotZero[std::size_t(i)] = true;
        }
    }

    const std::vector<std::vector<bool>> anc = ancestors(family);
    for (int i = 0; i < n; ++i) {
        const FamilyMember &m = family.at(i);
        if (m.test != TestResult::Untested)
            continue;
        a.toTest[std::size_t(i)] = a.high[std::size_t(i)] > Tolerance || a.lowButNotZero[std::size_t(i)];
        if (!a.toTest[std::size_t(i)])
            continue;
        bool relativeHasIt = false;
        for (int j = 0; j < n; ++j)
            relativeHasIt = relativeHasIt || (found(j) && shareBlood(anc, i, j));
        a.advice[std::size_t(i)] = relativeHasIt          ? TestAdvice::Targeted
                                   : m.sex == Sex::Female ? TestAdvice::Sequencing
                                                          : TestAdvice::EnzymeAndSequencing;
    }
    if (a.newVariant >= 0) {
        const FamilyMember &nv = family.at(a.newVariant);
        std::vector<int> sources{nv.mother};
        if (nv.sex == Sex::Female)
            sources.push_back(nv.father);
        for (int s : sources) {
            a.toTest[std::size_t(s)] = true;
            a.advice[std::size_t(s)] = TestAdvice::Retest;
        }
    }
    return a;
}

// ---------------------------------------------------------------------------
// Printing, for a mismatch: the family and both answers side by side.
// ---------------------------------------------------------------------------

const char *adviceName(TestAdvice a)
{
    switch (a) {
    case TestAdvice::None: return "none";
    case TestAdvice::Targeted: return "targeted";
    case TestAdvice::Sequencing: return "sequencing";
    case TestAdvice::EnzymeAndSequencing: return "enzyme+sequencing";
    case TestAdvice::Retest: return "retest";
    }
    return "?";
}

const char *resultName(TestResult t)
{
    switch (t) {
    case TestResult::Untested: return "untested";
    case TestResult::VariantFound: return "VARIANT";
    case TestResult::NoVariant: return "no variant";
    }
    return "?";
}

QString percent(double low, double high, bool lowButNotZero)
{
    QString s = QString::number(low * 100, 'g', 6);
    if (std::abs(high - low) > Tolerance)
        s += QLatin1Char('-') + QString::number(high * 100, 'g', 6);
    if (lowButNotZero)
        s += QLatin1Char('~');
    return s + QLatin1Char('%');
}

QString describe(const Family &family, const Answer &ref, const FamilyRisk &engine)
{
    auto name = [&](int i) { return i < 0 ? QStringLiteral("-") : family.at(i).id; };
    QStringList lines;
    lines << QStringLiteral("reference: %1, %2 set(s)%3; engine: %4 set(s)%5%6%7")
                 .arg(QLatin1String(outcomeName(ref.outcome)))
                 .arg(ref.sets)
                 .arg(ref.newVariant >= 0 ? QStringLiteral(", new variant in ") + name(ref.newVariant)
                                          : QString())
                 .arg(engine.explanations)
                 .arg(engine.newVariantMember >= 0 ? QStringLiteral(", new variant in ") +
                                                         name(engine.newVariantMember)
                                                   : QString())
                 .arg(engine.impossible ? QStringLiteral(", impossible") : QString())
                 .arg(engine.tooComplex ? QStringLiteral(", too complex") : QString());
    for (int i = 0; i < family.size(); ++i) {
        const FamilyMember &m = family.at(i);
        QString line = QStringLiteral("  %1 %2 father %3 mother %4: %5")
                           .arg(m.id, m.sex == Sex::Male ? QStringLiteral("M") : QStringLiteral("F"),
                                name(m.father), name(m.mother), QLatin1String(resultName(m.test)));
        if (m.test == TestResult::Untested || ref.toTest[std::size_t(i)]) {
            line += QStringLiteral("   ref %1 %2").arg(percent(ref.low[std::size_t(i)], ref.high[std::size_t(i)],
                                                                ref.lowButNotZero[std::size_t(i)]),
                                                        QLatin1String(adviceName(ref.advice[std::size_t(i)])));
        }
        if (std::size_t(i) < engine.members.size()) {
            const MemberRisk &r = engine.members[std::size_t(i)];
            line += QStringLiteral("   engine %1 %2%3")
                        .arg(percent(r.low, r.high, r.lowButNotZero), QLatin1String(adviceName(r.advice)),
                             r.toTest ? QStringLiteral(" (to test)") : QString());
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// Small random families: a couple (now and then one grandparent only), one
// or two children, each with a partner (whose own parents are sometimes in
// the family) and one or two children, now and then children with one
// parent given. Each member untested, with the variant or without it.
// ---------------------------------------------------------------------------

class RandomFamilies
{
public:
    explicit RandomFamilies(std::uint32_t seed) : m_rng(seed) {}

    Family next()
    {
        Family f;
        f.familyId = QStringLiteral("R");
        m_generationCount = {0, 0, 0};
        int topFather = -1;
        int topMother = -1;
        const bool oneGrandparent = roll(8) == 0;
        if (!oneGrandparent || roll(2) == 0)
            topFather = add(f, 0, Sex::Male, -1, -1);
        if (!oneGrandparent || topFather < 0)
            topMother = add(f, 0, Sex::Female, -1, -1);
        const int children = 1 + roll(2);
        for (int c = 0; c < children; ++c) {
            const Sex sex = roll(2) ? Sex::Male : Sex::Female;
            const int child = add(f, 1, sex, topFather, topMother);
            if (roll(4) == 0)
                continue;
            const int grandchildren = 1 + roll(2);
            if (roll(8) == 0) {
                // One parent given: the other is unknown.
                const bool male = sex == Sex::Male;
                for (int g = 0; g < grandchildren; ++g)
                    add(f, 2, roll(2) ? Sex::Male : Sex::Female, male ? child : -1, male ? -1 : child);
                continue;
            }
            int partnerFather = -1;
            int partnerMother = -1;
            if (roll(6) == 0) {
                partnerFather = add(f, 0, Sex::Male, -1, -1);
                partnerMother = add(f, 0, Sex::Female, -1, -1);
            }
            const Sex partnerSex = sex == Sex::Male ? Sex::Female : Sex::Male;
            const int partner = add(f, 1, partnerSex, partnerFather, partnerMother);
            const int father = sex == Sex::Male ? child : partner;
            const int mother = sex == Sex::Male ? partner : child;
            for (int g = 0; g < grandchildren; ++g)
                add(f, 2, roll(2) ? Sex::Male : Sex::Female, father, mother);
        }
        for (FamilyMember &m : f.members) {
            const int r = roll(100);
            m.test = r < 50 ? TestResult::Untested : r < 72 ? TestResult::NoVariant : TestResult::VariantFound;
        }
        return f;
    }

private:
    int roll(int n) { return int(m_rng() % std::uint32_t(n)); }

    int add(Family &f, int generation, Sex sex, int father, int mother)
    {
        static const char *const roman[] = {"I", "II", "III"};
        FamilyMember m;
        m.id = QStringLiteral("%1-%2").arg(QLatin1String(roman[generation])).arg(++m_generationCount[std::size_t(generation)]);
        m.sex = sex;
        m.father = father;
        m.mother = mother;
        f.members.push_back(m);
        return f.size() - 1;
    }

    std::mt19937 m_rng;
    std::vector<int> m_generationCount;
};

// The differences between the engine and the reference, one word each
// (empty when they agree).
QStringList differences(const Family &family, const Answer &ref, const FamilyRisk &engine)
{
    QStringList out;
    if (int(engine.members.size()) != family.size())
        return {QStringLiteral("member count")};
    if (engine.tooComplex)
        return {QStringLiteral("too complex")};
    const bool unexplained = ref.outcome == Answer::Outcome::Unexplained;
    if (engine.impossible != unexplained)
        out << QStringLiteral("impossible");
    if (unexplained)
        return out;
    if (engine.newVariantMember != ref.newVariant)
        out << QStringLiteral("new variant member");
    if (ref.outcome == Answer::Outcome::Explained && engine.explanations != ref.sets)
        out << QStringLiteral("explanations");
    if (engine.variantFound != (ref.outcome != Answer::Outcome::NoVariant))
        out << QStringLiteral("variantFound");
    for (int i = 0; i < family.size(); ++i) {
        const MemberRisk &r = engine.members[std::size_t(i)];
        const std::size_t k = std::size_t(i);
        if (r.tested != (family.at(i).test != TestResult::Untested))
            out << QStringLiteral("tested");
        if (r.toTest != ref.toTest[k])
            out << QStringLiteral("toTest");
        if (r.advice != ref.advice[k])
            out << QStringLiteral("advice");
        if (family.at(i).test != TestResult::Untested)
            continue;
        if (std::abs(r.low - ref.low[k]) > Tolerance || std::abs(r.high - ref.high[k]) > Tolerance)
            out << QStringLiteral("low/high");
        if (r.lowButNotZero != ref.lowButNotZero[k])
            out << QStringLiteral("lowButNotZero");
        if (ref.outcome == Answer::Outcome::NoVariant && r.reason != RiskReason::NoVariantInFamily)
            out << QStringLiteral("reason NoVariantInFamily");
    }
    out.removeDuplicates();
    return out;
}

// ---------------------------------------------------------------------------
// The hand-worked families.
//
// A family is written one member a clause: "id sex father mother result",
// "." for a parent not in the family, the result "?" untested, "+" variant
// found, "-" no variant, and "P" after it for the proband.
//
// The expected figures are written one member a clause too: "id figure
// [advice] [Reason]". A figure is a percent or a fraction ("1/3"), or a
// range "low-high"; "~" after it: low but not zero; "+" or "-" for a tested
// member. The advice, when the member is on the list to test: "t" targeted,
// "s" sequencing, "e" enzyme and sequencing, "r" retest. "*" alone: not
// checked.
//
// Flags: "impossible", "conflicting=a,b" (exactly those), "conflicting>=a,b"
// (at least those), "new=a", "mosaic=a", "sets=n".
// ---------------------------------------------------------------------------

Family parseFamily(const QString &text)
{
    Family f;
    f.familyId = QStringLiteral("T");
    const QStringList clauses = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<QStringList> fields;
    for (const QString &c : clauses) {
        const QStringList w = c.simplified().split(QLatin1Char(' '));
        Q_ASSERT(w.size() >= 5);
        FamilyMember m;
        m.id = w[0];
        m.sex = w[1] == QLatin1String("M") ? Sex::Male : Sex::Female;
        m.test = w[4] == QLatin1String("+")   ? TestResult::VariantFound
                 : w[4] == QLatin1String("-") ? TestResult::NoVariant
                                              : TestResult::Untested;
        f.members.push_back(m);
        fields << w;
    }
    for (int i = 0; i < f.size(); ++i) {
        const QStringList &w = fields[i];
        f.at(i).father = w[2] == QLatin1String(".") ? -1 : f.indexOf(w[2]);
        f.at(i).mother = w[3] == QLatin1String(".") ? -1 : f.indexOf(w[3]);
        if (w.size() > 5 && w[5] == QLatin1String("P")) {
            f.proband = i;
            f.at(i).organInvolvement = true;
        }
    }
    return f;
}

double parseFraction(const QString &s)
{
    const int slash = s.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        return s.left(slash).toDouble() / s.mid(slash + 1).toDouble();
    return s.toDouble() / 100.0;
}

const std::map<QString, RiskReason> &reasonNames()
{
    static const std::map<QString, RiskReason> names{
        {QStringLiteral("Tested"), RiskReason::Tested},
        {QStringLiteral("NoVariantInFamily"), RiskReason::NoVariantInFamily},
        {QStringLiteral("ObligateCarrier"), RiskReason::ObligateCarrier},
        {QStringLiteral("FatherHasVariant"), RiskReason::FatherHasVariant},
        {QStringLiteral("FatherGivesNoSon"), RiskReason::FatherGivesNoSon},
        {QStringLiteral("MotherHasVariant"), RiskReason::MotherHasVariant},
        {QStringLiteral("DependsOnSource"), RiskReason::DependsOnSource},
        {QStringLiteral("InheritedRisk"), RiskReason::InheritedRisk},
        {QStringLiteral("LoweredByResults"), RiskReason::LoweredByResults},
        {QStringLiteral("RaisedByResults"), RiskReason::RaisedByResults},
        {QStringLiteral("ExcludedByResults"), RiskReason::ExcludedByResults},
        {QStringLiteral("NoPath"), RiskReason::NoPath},
        {QStringLiteral("NewVariantLow"), RiskReason::NewVariantLow},
        {QStringLiteral("GermlineMosaicism"), RiskReason::GermlineMosaicism},
        {QStringLiteral("RetestParent"), RiskReason::RetestParent},
    };
    return names;
}

// One member's expected answer.
struct Expected
{
    bool checked = true;
    bool tested = false;
    double low = 0, high = 0;
    bool lowButNotZero = false;
    bool toTest = false;
    TestAdvice advice = TestAdvice::None;
    bool hasReason = false;
    RiskReason reason = RiskReason::NoPath;
};

std::map<QString, Expected> parseExpected(const QString &text)
{
    std::map<QString, Expected> out;
    for (const QString &c : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = c.simplified().split(QLatin1Char(' '));
        Expected e;
        QString figure = w.value(1);
        if (figure == QLatin1String("*")) {
            e.checked = false;
        } else if (figure == QLatin1String("+") || figure == QLatin1String("-")) {
            e.tested = true;
        } else {
            if (figure.endsWith(QLatin1Char('~'))) {
                e.lowButNotZero = true;
                figure.chop(1);
            }
            const QStringList range = figure.split(QLatin1Char('-'));
            e.low = parseFraction(range.front());
            e.high = parseFraction(range.back());
        }
        for (int k = 2; k < w.size(); ++k) {
            const QString &t = w[k];
            if (t.startsWith(QLatin1Char('['))) {
                e.hasReason = true;
                e.reason = reasonNames().at(t.mid(1, t.size() - 2));
                continue;
            }
            e.toTest = true;
            if (t == QLatin1String("t"))
                e.advice = TestAdvice::Targeted;
            else if (t == QLatin1String("s"))
                e.advice = TestAdvice::Sequencing;
            else if (t == QLatin1String("e"))
                e.advice = TestAdvice::EnzymeAndSequencing;
            else if (t == QLatin1String("r"))
                e.advice = TestAdvice::Retest;
        }
        out[w.front()] = e;
    }
    return out;
}

std::vector<int> indices(const Family &f, const QString &ids)
{
    std::vector<int> out;
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(f.indexOf(id));
    std::sort(out.begin(), out.end());
    return out;
}

QString flag(const QStringList &flags, const QString &name)
{
    for (const QString &f : flags)
        if (f.startsWith(name))
            return f.mid(name.size());
    return {};
}

// One member's risk against what was expected: the first difference, or
// an empty text.
QString compareMember(const Expected &e, bool tested, double low, double high, bool lowButNotZero,
                      bool toTest, TestAdvice advice)
{
    if (!e.checked)
        return {};
    if (tested != e.tested)
        return QStringLiteral("tested %1, expected %2").arg(tested).arg(e.tested);
    if (!e.tested) {
        if (std::abs(low - e.low) > Tolerance || std::abs(high - e.high) > Tolerance ||
            lowButNotZero != e.lowButNotZero)
            return QStringLiteral("risk %1, expected %2")
                .arg(percent(low, high, lowButNotZero), percent(e.low, e.high, e.lowButNotZero));
    }
    if (toTest != e.toTest || advice != e.advice)
        return QStringLiteral("to test %1 %2, expected %3 %4")
            .arg(toTest)
            .arg(QLatin1String(adviceName(advice)))
            .arg(e.toTest)
            .arg(QLatin1String(adviceName(e.advice)));
    return {};
}

} // namespace

class TestFamilyRisk : public QObject
{
    Q_OBJECT

private slots:
    void textbookFamilies_data();
    void textbookFamilies();
    void referenceAgreesWithTheHandWork_data() { textbookFamilies_data(); }
    void referenceAgreesWithTheHandWork();
    void randomFamiliesAgreeWithTheReference();
};

void TestFamilyRisk::textbookFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("flags");

    // Her son's variant came through her: from her father (then her sister
    // has it too, her brother not) or from her mother (each sibling 50 %).
    QTest::newRow("woman whose son has the variant")
        << "gf M . . ?; gm F . . ?; w F gf gm ? P; bro M gf gm ?; sis F gf gm ?; h M . . ?;"
           "s M h w +; s2 M h w ?; d F h w ?"
        << "gf 0-100 t; gm 0-100 t; w 100 t; bro 0-50 t; sis 50-100 t; h 0; s +; s2 50 t; d 50 t"
        << "sets=2";

    // The daughter's X came from her father or from her mother.
    QTest::newRow("man whose daughter has the variant")
        << "f M . . ?; m F . . ?; d F f m + P; s M f m ?; d2 F f m ?"
        << "f 0-100 t; m 0-100 t; d +; s 0-50 t; d2 50-100 t"
        << "sets=2";

    // A son never has his father's X: his mother carries it too.
    QTest::newRow("man with the variant and a son with it")
        << "f M . . + P; m F . . ?; s M f m +; s2 M f m ?; d F f m ?"
        << "f +; m 100 t; s +; s2 50 t; d 100 t [FatherHasVariant]"
        << "sets=1";

    // Her father would have given his X to both daughters: her mother is
    // the source.
    QTest::newRow("woman with the variant whose sister tested negative")
        << "f M . . ?; m F . . ?; w F f m + P; x F f m -; y F f m ?"
        << "f 0; m 100 t; w +; x -; y 50 t"
        << "sets=1";

    // Had he the variant, his daughter would have it.
    QTest::newRow("man at risk whose daughter tested negative")
        << "gf M . . ?; gm F . . + P; u M gf gm ?; sis F gf gm ?; p F . . ?; d F u p -"
        << "gf 0; gm +; u 0; sis 50 t; p 0; d -"
        << "sets=1";

    // Bayes: (1/2 * 1/2) / (1/2 * 1/2 + 1/2) = 1/3; her daughter half that.
    QTest::newRow("woman at 50 % with an unaffected tested son")
        << "gf M . . ?; gm F . . + P; w F gf gm ?; h M . . ?; s M h w -; d F h w ?"
        << "gf 0; gm +; w 1/3 t; h 0; s -; d 1/6 t"
        << "sets=1";

    QTest::newRow("woman whose both parents have the variant")
        << "f M . . + P; m F . . +; d F f m ?; s M f m ?"
        << "f +; m +; d 100 t [FatherHasVariant]; s 50 t"
        << "sets=1";

    // A son's X comes from his mother, who has none: a new variant (or
    // a mosaic mother); his brother and sister low but not zero.
    QTest::newRow("son with the variant, both parents negative")
        << "f M . . -; m F . . -; s M f m + P; b M f m ?; z F f m ?"
        << "f -; m - r; s +; b 0~ t [NewVariantLow]; z 0~ t [NewVariantLow]"
        << "new=s sets=0";

    QTest::newRow("daughter with the variant, both parents negative")
        << "f M . . -; m F . . -; d F f m + P; b M f m ?"
        << "f - r; m - r; d +; b 0~ t [NewVariantLow]"
        << "new=d sets=0";

    // A second son with the variant: the mother is likely a germline mosaic.
    QTest::newRow("two sons with the variant, negative mother")
        << "f M . . -; m F . . -; s1 M f m + P; s2 M f m +; b M f m ?; z F f m ?"
        << "f -; m - r; s1 +; s2 +; b 0-50 t [GermlineMosaicism]; z 0-50 t [GermlineMosaicism]"
        << "impossible mosaic=m conflicting>=s1,s2";

    // A father gives his X to every daughter.
    QTest::newRow("man with the variant, daughter without it")
        << "f M . . + P; d F f . -"
        << "f +; d -"
        << "impossible conflicting=f,d";

    // Her partner is no blood relative of hers: his variant says nothing of
    // her, whatever her organs show; their daughter has his X.
    QTest::newRow("partner with the variant, suspected woman untested")
        << "w F . . ? P; p M . . +; d F p w ?; s M p w ?"
        << "w 0 [NoPath]; p +; d 100 t [FatherHasVariant]; s 0 [FatherGivesNoSon]"
        << "sets=1";

    QTest::newRow("nobody has the variant")
        << "f M . . ?; m F . . -; d F f m ? P; s M f m -; s2 M f m ?"
        << "f 0 [NoVariantInFamily]; m -; d 0 [NoVariantInFamily]; s -; s2 0 [NoVariantInFamily]"
        << "";

    // Her unknown father may have given it as well as her mother.
    QTest::newRow("daughter with the variant, father unknown")
        << "m F . . ?; d F . m + P"
        << "m 0-100 t; d +"
        << "sets=2";

    // Her unknown father would have given his X to her sister as well: her
    // mother is the source.
    QTest::newRow("daughters of an unknown father, one with the variant, one without")
        << "m F . . ?; d1 F . m + P; d2 F . m -; d3 F . m ?"
        << "m 100 t; d1 +; d2 -; d3 50 t"
        << "sets=1";

    QTest::newRow("son with the variant, father unknown")
        << "m F . . ?; s M . m + P"
        << "m 100 t; s +"
        << "sets=1";
}

void TestFamilyRisk::textbookFamilies()
{
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QFETCH(QString, flags);

    const Family f = parseFamily(family);
    QVERIFY2(f.structureProblem().isEmpty(), qPrintable(f.structureProblem()));
    const std::map<QString, Expected> want = parseExpected(expected);
    QCOMPARE(int(want.size()), f.size());

    const FamilyRisk risk = genetics::computeFamilyRisk(f);
    QCOMPARE(int(risk.members.size()), f.size());
    QVERIFY(!risk.tooComplex);

    for (int i = 0; i < f.size(); ++i) {
        const Expected &e = want.at(f.at(i).id);
        const MemberRisk &r = risk.members[std::size_t(i)];
        const QString problem = compareMember(e, r.tested, r.low, r.high, r.lowButNotZero, r.toTest, r.advice);
        QVERIFY2(problem.isEmpty(), qPrintable(f.at(i).id + QStringLiteral(": ") + problem));
        if (e.hasReason)
            QVERIFY2(r.reason == e.reason, qPrintable(f.at(i).id + QStringLiteral(": reason %1, expected %2")
                                                                      .arg(int(r.reason))
                                                                      .arg(int(e.reason))));
    }

    const QStringList fl = flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool impossible = fl.contains(QStringLiteral("impossible"));
    QCOMPARE(risk.impossible, impossible);
    QCOMPARE(risk.variantFound, f.variantFound());
    const QString newVariant = flag(fl, QStringLiteral("new="));
    if (!newVariant.isEmpty())
        QCOMPARE(risk.newVariantMember, f.indexOf(newVariant));
    else if (!impossible)
        QCOMPARE(risk.newVariantMember, -1);
    const QString mosaic = flag(fl, QStringLiteral("mosaic="));
    std::vector<int> mosaicParents = risk.mosaicParents;
    std::sort(mosaicParents.begin(), mosaicParents.end());
    QCOMPARE(mosaicParents, indices(f, mosaic));
    std::vector<int> conflicting = risk.conflicting;
    std::sort(conflicting.begin(), conflicting.end());
    const QString exactly = flag(fl, QStringLiteral("conflicting="));
    const QString atLeast = flag(fl, QStringLiteral("conflicting>="));
    if (!exactly.isEmpty())
        QCOMPARE(conflicting, indices(f, exactly));
    for (int i : indices(f, atLeast))
        QVERIFY2(std::find(conflicting.begin(), conflicting.end(), i) != conflicting.end(),
                 qPrintable(f.at(i).id + QStringLiteral(" not named among the conflicting")));
    if (!impossible)
        QVERIFY(conflicting.empty());
    const QString sets = flag(fl, QStringLiteral("sets="));
    if (!sets.isEmpty())
        QCOMPARE(risk.explanations, sets.toInt());
    if (impossible)
        QVERIFY(!conflictNote(f, risk).isEmpty());
}

// The same families through the reference: the brute force must find what
// was worked by hand wherever it gives figures.
void TestFamilyRisk::referenceAgreesWithTheHandWork()
{
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QFETCH(QString, flags);

    const Family f = parseFamily(family);
    const std::map<QString, Expected> want = parseExpected(expected);
    const Answer a = reference(f);
    const QStringList fl = flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fl.contains(QStringLiteral("impossible"))) {
        QVERIFY(a.outcome == Answer::Outcome::Unexplained || a.outcome == Answer::Outcome::Unsure);
        return;
    }
    QVERIFY2(a.outcome != Answer::Outcome::Unexplained && a.outcome != Answer::Outcome::Unsure,
             outcomeName(a.outcome));
    const QString newVariant = flag(fl, QStringLiteral("new="));
    QCOMPARE(a.newVariant, newVariant.isEmpty() ? -1 : f.indexOf(newVariant));
    const QString sets = flag(fl, QStringLiteral("sets="));
    if (!sets.isEmpty())
        QCOMPARE(a.sets, sets.toInt());
    for (int i = 0; i < f.size(); ++i) {
        const std::size_t k = std::size_t(i);
        const QString problem = compareMember(want.at(f.at(i).id), f.at(i).test != TestResult::Untested, a.low[k],
                                              a.high[k], a.lowButNotZero[k], a.toTest[k], a.advice[k]);
        QVERIFY2(problem.isEmpty(), qPrintable(f.at(i).id + QStringLiteral(": ") + problem));
    }
}

// Thousands of random families the reference can weigh: every untested
// member's figures, who is on the list to test and with which advice. A
// family the reference finds impossible must be flagged impossible. The
// smallest family of each kind of difference is printed.
void TestFamilyRisk::randomFamiliesAgreeWithTheReference()
{
    RandomFamilies families(20260417u);
    const int wanted = 5000;
    int weighed = 0;
    int newVariants = 0;
    int noVariant = 0;
    int impossible = 0;
    int mosaic = 0;
    int mismatches = 0;
    std::map<QString, std::pair<int, QString>> smallest; // kind -> (size, description)
    for (int attempt = 0; attempt < 20 * wanted && weighed < wanted; ++attempt) {
        const Family f = families.next();
        QVERIFY2(f.structureProblem().isEmpty(), qPrintable(f.structureProblem()));
        const Answer ref = reference(f);
        switch (ref.outcome) {
        case Answer::Outcome::Unsure: ++mosaic; continue;
        case Answer::Outcome::Unexplained: ++impossible; break;
        case Answer::Outcome::NoVariant: ++noVariant; break;
        case Answer::Outcome::NewVariant: ++newVariants; ++weighed; break;
        case Answer::Outcome::Explained: ++weighed; break;
        }
        const FamilyRisk engine = genetics::computeFamilyRisk(f);
        const QStringList kinds = differences(f, ref, engine);
        if (kinds.isEmpty())
            continue;
        ++mismatches;
        for (const QString &kind : kinds) {
            auto it = smallest.find(kind);
            if (it == smallest.end() || it->second.first > f.size())
                smallest[kind] = {f.size(), describe(f, ref, engine)};
        }
    }
    qInfo("%d families weighed (%d with a new variant), %d without the variant, %d impossible, %d with a "
          "possibly mosaic parent left out",
          weighed, newVariants, noVariant, impossible, mosaic);
    for (const auto &[kind, example] : smallest)
        qWarning("%s differs; smallest family:\n%s", qPrintable(kind), qPrintable(example.second));
    QCOMPARE(weighed, wanted);
    QVERIFY(newVariants > 0);
    QCOMPARE(mismatches, 0);
}

QTEST_GUILESS_MAIN(TestFamilyRisk)
#include "tst_familyrisk.moc"
