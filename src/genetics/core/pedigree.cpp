#include "genetics/core/pedigree.h"

namespace {

using Sex = Pedigree::Sex;
using Test = Pedigree::Test;
using State = Pedigree::State;
using Reason = Pedigree::Reason;
using Status = Pedigree::Status;

// What one parent passes to a child: a risk range, low-but-not-zero, and why.
struct Line
{
    double low = 0;
    double high = 0;
    bool lowButNotZero = false;
    Reason reason = Reason::None;
    bool any() const { return high > 0 || lowButNotZero; }
};

template <std::size_t N>
int firstFree(const std::array<Sex, N> &row)
{
    for (std::size_t i = 0; i < N; ++i)
        if (row[i] == Sex::None)
            return int(i);
    return -1;
}

template <std::size_t N>
int lastOccupied(const std::array<Sex, N> &row)
{
    for (std::size_t i = N; i-- > 0;)
        if (row[i] != Sex::None)
            return int(i);
    return -1;
}

// 1 - (1 - m) x (1 - f), bound by bound.
double combine(double m, double f)
{
    return 1.0 - (1.0 - m) * (1.0 - f);
}

// The status of an untested member from the mother's and the father's line.
Status fromLines(const Line &mother, const Line &father, Reason nothing)
{
    Status s;
    s.low = combine(mother.low, father.low);
    s.high = combine(mother.high, father.high);
    s.motherLine = mother.high;
    s.fatherLine = father.high;
    if (s.high > 0) {
        s.state = State::AtRisk;
        s.reason = mother.high > 0 && father.high > 0 ? Reason::BothLines
                                                      : (mother.high > 0 ? mother.reason : father.reason);
    } else if (mother.lowButNotZero || father.lowButNotZero) {
        s.state = State::AtRisk;
        s.lowButNotZero = true;
        s.reason = Reason::GermlineMosaicism;
    } else {
        s.state = State::NoKnownRisk;
        // A father with the variant (or very likely it) gives a son 0 % by rule.
        s.reason = father.reason == Reason::FatherGivesNoSon ? Reason::FatherGivesNoSon : nothing;
    }
    return s;
}

// What a parent of the given sex passes to a child of the given sex, from
// the parent's own status.
Line lineFrom(const Status &parent, Sex parentSex, Sex childSex)
{
    Line line;
    const bool has = parent.state == State::VariantFound;
    const bool atRisk = parent.state == State::AtRisk || parent.state == State::Suspected;
    if (parentSex == Sex::Female) {
        if (has) {
            line.low = line.high = 0.5;
            line.reason = Reason::MotherHasVariant;
        } else if (atRisk && (parent.high > 0 || parent.lowButNotZero)) {
            line.low = parent.low / 2;
            line.high = parent.high / 2;
            line.lowButNotZero = parent.lowButNotZero;
            line.reason = Reason::MotherAtRisk;
        }
    } else if (parentSex == Sex::Male) {
        if (childSex == Sex::Male) {
            if (has || (atRisk && parent.high > 0))
                line.reason = Reason::FatherGivesNoSon;
        } else if (has) {
            line.low = line.high = 1.0;
            line.reason = Reason::FatherHasVariant;
        } else if (atRisk && (parent.high > 0 || parent.lowButNotZero)) {
            line.low = parent.low;
            line.high = parent.high;
            line.lowButNotZero = parent.lowButNotZero;
            line.reason = Reason::FatherAtRisk;
        }
    }
    return line;
}

Status tested(Test test)
{
    Status s;
    s.state = test == Test::VariantFound ? State::VariantFound : State::NoVariant;
    s.reason = Reason::Tested;
    s.low = s.high = test == Test::VariantFound ? 1.0 : 0.0;
    return s;
}

} // namespace

Pedigree::Pedigree(QObject *parent) : QObject(parent)
{
}

void Pedigree::setPatientMale(bool male)
{
    m_patientMale = male;
    LimpiaFabryGen();
}

int Pedigree::siblingCount() const
{
    int n = 0;
    for (Sex s : m_siblings)
        n += s != Sex::None;
    return n;
}

int Pedigree::childCount() const
{
    int n = 0;
    for (Sex s : m_children)
        n += s != Sex::None;
    return n;
}

Pedigree::Sex Pedigree::sexOf(int member) const
{
    if (member == Father)
        return Sex::Male;
    if (member == Mother)
        return Sex::Female;
    if (member == Patient)
        return m_patient;
    if (member == Partner)
        return m_partner;
    if (member >= FirstSibling && member < FirstChild)
        return m_siblings.at(std::size_t(member - FirstSibling));
    if (member >= FirstChild && member < MemberCount)
        return m_children.at(std::size_t(member - FirstChild));
    return Sex::None;
}

void Pedigree::setTest(int member, Test test)
{
    if (member < 0 || member >= MemberCount || sexOf(member) == Sex::None)
        return;
    if (m_tests[std::size_t(member)] == test)
        return;
    m_tests[std::size_t(member)] = test;
    emit changed();
}

Pedigree::Test Pedigree::nextTest(Test test)
{
    switch (test) {
    case Test::Untested: return Test::VariantFound;
    case Test::VariantFound: return Test::NoVariant;
    case Test::NoVariant: break;
    }
    return Test::Untested;
}

void Pedigree::cycleTest(int member)
{
    if (member < 0 || member >= MemberCount)
        return;
    setTest(member, nextTest(test(member)));
}

bool Pedigree::holdsTestResult() const
{
    for (Test t : m_tests)
        if (t != Test::Untested)
            return true;
    return false;
}

bool Pedigree::lastChildTakesPartnerResult() const
{
    return childCount() == 1 && m_partner != Sex::None && test(Partner) != Test::Untested;
}

bool Pedigree::variantKnown() const
{
    for (Test t : m_tests)
        if (t == Test::VariantFound)
            return true;
    return false;
}

bool Pedigree::newVariantOrMosaicism() const
{
    bool son = false;
    bool daughter = false;
    for (int m = Patient; m < FirstChild; ++m) {
        if (m == Partner || test(m) != Test::VariantFound)
            continue;
        (sexOf(m) == Sex::Male ? son : daughter) = true;
    }
    const Test mother = test(Mother);
    const Test father = test(Father);
    if (son)
        return mother == Test::NoVariant;
    return daughter && mother == Test::NoVariant && father == Test::NoVariant;
}

Pedigree::Status Pedigree::status(int member) const
{
    return statuses().at(std::size_t(member));
}

std::array<Pedigree::Status, Pedigree::MemberCount> Pedigree::statuses() const
{
    std::array<Status, MemberCount> out{};

    // The patient's generation: patient and siblings, children of the parents.
    bool son = false;
    bool daughter = false;
    for (int m = Patient; m < FirstChild; ++m) {
        if (m == Partner || sexOf(m) == Sex::None || test(m) != Test::VariantFound)
            continue;
        (sexOf(m) == Sex::Male ? son : daughter) = true;
    }
    const Test fatherTest = test(Father);
    const Test motherTest = test(Mother);

    // The parents: a result, or what the tested children say of them.
    Status &father = out[Father];
    Status &mother = out[Mother];
    if (fatherTest != Test::Untested)
        father = tested(fatherTest);
    if (motherTest != Test::Untested)
        mother = tested(motherTest);
    bool eitherParent = false;
    if (motherTest == Test::Untested) {
        mother.state = State::NoKnownRisk;
        mother.reason = Reason::NoPath;
        if (son) {
            mother.state = State::LikelySource;
            mother.reason = Reason::SonHasVariant;
        } else if (daughter) {
            if (fatherTest == Test::Untested) {
                mother.state = State::PossibleSource;
                mother.reason = Reason::EitherParent;
                eitherParent = true;
            } else if (fatherTest == Test::NoVariant) {
                mother.state = State::LikelySource;
                mother.reason = Reason::OtherParentNegative;
            } else {
                mother.reason = Reason::OtherParentIsSource;
            }
        }
    }
    if (fatherTest == Test::Untested) {
        father.state = State::NoKnownRisk;
        father.reason = Reason::NoPath;
        if (son) {
            father.reason = Reason::FatherOfSon;
        } else if (daughter) {
            if (motherTest == Test::Untested) {
                father.state = State::PossibleSource;
                father.reason = Reason::EitherParent;
            } else if (motherTest == Test::NoVariant) {
                father.state = State::LikelySource;
                father.reason = Reason::OtherParentNegative;
            } else {
                father.reason = Reason::OtherParentIsSource;
            }
        }
    }

    // What each parent passes to the patient's generation.
    const bool mosaicism = newVariantOrMosaicism() || ((son || daughter) && motherTest == Test::NoVariant);
    auto motherLine = [&]() {
        Line line;
        if (motherTest == Test::VariantFound) {
            line.low = line.high = 0.5;
            line.reason = Reason::MotherHasVariant;
        } else if (mother.state == State::LikelySource) {
            line.high = 0.5;
            line.reason = Reason::MotherMayBeSource;
        } else if (motherTest == Test::NoVariant && mosaicism) {
            line.lowButNotZero = true;
            line.reason = Reason::GermlineMosaicism;
        }
        return line;
    };
    auto fatherLine = [&](Sex child) {
        Line line;
        const bool has = fatherTest == Test::VariantFound;
        const bool likely = father.state == State::LikelySource;
        if (child == Sex::Male) {
            if (has || likely)
                line.reason = Reason::FatherGivesNoSon;
        } else if (has) {
            line.low = line.high = 1.0;
            line.reason = Reason::FatherHasVariant;
        } else if (likely) {
            line.high = 1.0;
            line.reason = Reason::FatherMayBeSource;
        }
        return line;
    };

    for (int m = Patient; m < FirstChild; ++m) {
        if (m == Partner)
            continue;
        const Sex sex = sexOf(m);
        if (sex == Sex::None)
            continue;
        if (test(m) != Test::Untested) {
            out[std::size_t(m)] = tested(test(m));
            continue;
        }
        Status s;
        if (eitherParent) {
            s.state = State::AtRisk;
            s.low = sex == Sex::Female ? 0.5 : 0.0;
            s.high = sex == Sex::Female ? 1.0 : 0.5;
            s.reason = sex == Sex::Female ? Reason::EitherParentDaughter : Reason::EitherParentSon;
        } else {
            s = fromLines(motherLine(), fatherLine(sex), Reason::NoPath);
        }
        if (m == Patient && m_suspected) {
            // The patient's own risk stays; the marker and the reason say
            // that the organ signs call for a test.
            s.state = State::Suspected;
            s.reason = Reason::SuspectedByOrgans;
        }
        out[std::size_t(m)] = s;
    }

    // The partner: a result, or no relation to the family's variant.
    if (m_partner != Sex::None) {
        if (test(Partner) != Test::Untested) {
            out[Partner] = tested(test(Partner));
        } else {
            out[Partner].state = State::NoKnownRisk;
            out[Partner].reason = Reason::PartnerUnrelated;
        }
    }

    // The children: the patient's line and the partner's line.
    const Sex patientSex = m_patient;
    const Sex partnerSex = m_partner;
    for (int slot = 0; slot < ChildSlots; ++slot) {
        const int m = childMember(slot);
        const Sex sex = sexOf(m);
        if (sex == Sex::None)
            continue;
        if (test(m) != Test::Untested) {
            out[std::size_t(m)] = tested(test(m));
            continue;
        }
        const Line fromPatient = lineFrom(out[Patient], patientSex, sex);
        const Line fromPartner =
            partnerSex == Sex::None ? Line() : lineFrom(out[Partner], partnerSex, sex);
        const bool patientIsMother = patientSex == Sex::Female;
        out[std::size_t(m)] = patientIsMother ? fromLines(fromPatient, fromPartner, Reason::NoPath)
                                              : fromLines(fromPartner, fromPatient, Reason::NoPath);
    }
    return out;
}

void Pedigree::LimpiaFabryGen()
{
    m_patient = patientSexIsMale() ? Sex::Male : Sex::Female;
    m_partner = Sex::None;
    m_siblings.fill(Sex::None);
    m_children.fill(Sex::None);
    m_arrow = false;
    m_suspected = false;
    m_tests.fill(Test::Untested);
    emit changed();
}

void Pedigree::addSibling(Sex sex)
{
    const int i = firstFree(m_siblings);
    if (sex == Sex::None || i < 0)
        return;
    m_siblings[std::size_t(i)] = sex;
    m_tests[std::size_t(siblingMember(i))] = Test::Untested;
    emit changed();
}

void Pedigree::addChild(Sex sex)
{
    const int i = firstFree(m_children);
    if (sex == Sex::None || i < 0)
        return;
    m_children[std::size_t(i)] = sex;
    m_tests[std::size_t(childMember(i))] = Test::Untested;
    if (i == 0) {
        // The first child brings the partner of the opposite sex, untested.
        m_arrow = true;
        m_partner = m_patient == Sex::Male ? Sex::Female : Sex::Male;
        m_tests[Partner] = Test::Untested;
    }
    emit changed();
}

void Pedigree::removeLastSibling()
{
    const int i = lastOccupied(m_siblings);
    if (i < 0)
        return;
    m_siblings[std::size_t(i)] = Sex::None;
    m_tests[std::size_t(siblingMember(i))] = Test::Untested;
    emit changed();
}

void Pedigree::removeLastChild()
{
    const int i = lastOccupied(m_children);
    if (i < 0)
        return;
    m_children[std::size_t(i)] = Sex::None;
    m_tests[std::size_t(childMember(i))] = Test::Untested;
    if (i == 0) {
        // The last child leaves: the partner goes too, with any result.
        m_arrow = false;
        m_partner = Sex::None;
        m_tests[Partner] = Test::Untested;
    }
    emit changed();
}

void Pedigree::CompruebaFABRY(bool anyOrganMarked, bool organLinkActive)
{
    if (!organLinkActive || m_suspected == anyOrganMarked)
        return;
    m_suspected = anyOrganMarked;
    emit changed();
}
