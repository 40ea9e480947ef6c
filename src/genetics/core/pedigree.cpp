/*
 * Keeps one genetics::Family and shows its nuclear part through fixed chart places. Every user
 * edit changes m_family and then calls touch, which marks the family modified, drops the cached
 * derived state and emits changed; eraseMember only changes the data, so its callers touch
 * afterwards. Readers go through derived(), which rebuilds places, the engine's FamilyRisk and
 * every Status on the first read after a change and returns the cache until the next one.
 * Clearing, opening and organ marks emit changed without touch, and the constructor's connection
 * to changed then drops the cache.
 */
#include "genetics/core/pedigree.h"

#include <algorithm>

namespace {

using Sex = Pedigree::Sex;
using Test = Pedigree::Test;
using State = Pedigree::State;
using Status = Pedigree::Status;

Sex chartSex(genetics::Sex sex)
{
    // Anything other than male is charted as female; the chart's None never comes from here.
    return sex == genetics::Sex::Male ? Sex::Male : Sex::Female;
}

genetics::Sex familySex(Sex sex)
{
    return sex == Sex::Male ? genetics::Sex::Male : genetics::Sex::Female;
}

Test chartTest(genetics::TestResult test)
{
    switch (test) {
    case genetics::TestResult::VariantFound: return Test::VariantFound;
    case genetics::TestResult::NoVariant: return Test::NoVariant;
    case genetics::TestResult::Untested: break;
    }
    return Test::Untested;
}

genetics::TestResult familyTest(Test test)
{
    switch (test) {
    case Test::VariantFound: return genetics::TestResult::VariantFound;
    case Test::NoVariant: return genetics::TestResult::NoVariant;
    case Test::Untested: break;
    }
    return genetics::TestResult::Untested;
}

// A new member's identifier: the word and the first number not taken.
QString freeId(const genetics::Family &family, const QString &word)
{
    for (int n = 1;; ++n) {
        // Only "father", "mother" and "patient" try the bare word first; other words start at 1.
        // So "man" gives "man1", or "man2" when "man1" is taken, while "father" gives "father", or
        // "father2" when taken.
        const QString id = n == 1 && (word == QLatin1String("father") || word == QLatin1String("mother") ||
                                      word == QLatin1String("patient"))
                               ? word
                               : QStringLiteral("%1%2").arg(word).arg(n);
        if (family.indexOf(id) < 0)
            return id;
    }
}

} // namespace

Pedigree::Pedigree(QObject *parent) : QObject(parent)
{
    // Connected first: every change makes the derived state stale before
    // anyone reads it.
    connect(this, &Pedigree::changed, this, [this] { m_derivedValid = false; });
    // Construction emits no signal; m_derivedValid starts false, so the first read computes the
    // chart.
    resetFamily();
}

void Pedigree::resetFamily()
{
    // The father is index 0, the mother 1 and the patient 2, the proband, with both parents set.
    // Results and every other member are dropped, and m_modified is left to the callers.
    genetics::Family family;
    genetics::FamilyMember father;
    father.id = QStringLiteral("father");
    father.sex = genetics::Sex::Male;
    genetics::FamilyMember mother;
    mother.id = QStringLiteral("mother");
    mother.sex = genetics::Sex::Female;
    genetics::FamilyMember patient;
    patient.id = QStringLiteral("patient");
    patient.sex = m_patientMale ? genetics::Sex::Male : genetics::Sex::Female;
    patient.father = 0;
    patient.mother = 1;
    family.members = {father, mother, patient};
    family.proband = 2;
    m_family = family;
    m_derivedValid = false;
}

void Pedigree::touch()
{
    // The cache is marked stale before the signal, so a slot that reads the chart during changed
    // gets a rebuilt state.
    m_modified = true;
    m_derivedValid = false;
    emit changed();
}

void Pedigree::markSaved()
{
    m_modified = false;
}

void Pedigree::setPatientMale(bool male)
{
    m_patientMale = male;
    // resetFamily reads m_patientMale, so the new sex takes effect only through this reset, which
    // drops every result.
    LimpiaFabryGen();
}

const Pedigree::Places &Pedigree::places() const
{
    return derived().places;
}

int Pedigree::indexOf(int member) const
{
    if (member < 0 || member >= MemberCount)
        return -1;
    return places().index[std::size_t(member)];
}

int Pedigree::placeOf(int index) const
{
    const Places &p = places();
    // The index >= 0 test keeps -1 from matching an empty place; a member in no place, such as a
    // grandparent, gives -1.
    for (int member = 0; member < MemberCount; ++member)
        if (p.index[std::size_t(member)] == index && index >= 0)
            return member;
    return -1;
}

int Pedigree::siblingCount() const
{
    int n = 0;
    // Only occupied slots count; siblings beyond the four slots (hiddenSiblings) do not.
    for (int i = 0; i < SiblingSlots; ++i)
        n += indexOf(siblingMember(i)) >= 0;
    return n;
}

int Pedigree::childCount() const
{
    int n = 0;
    for (int i = 0; i < ChildSlots; ++i)
        n += indexOf(childMember(i)) >= 0;
    return n;
}

Pedigree::Sex Pedigree::sexOf(int member) const
{
    const int i = indexOf(member);
    return i < 0 ? Sex::None : chartSex(m_family.at(i).sex);
}

Pedigree::Test Pedigree::test(int member) const
{
    const int i = indexOf(member);
    return i < 0 ? Test::Untested : chartTest(m_family.at(i).test);
}

void Pedigree::setTest(int member, Test test)
{
    const int i = indexOf(member);
    // Setting the result a member already has emits no signal.
    if (i < 0 || chartTest(m_family.at(i).test) == test)
        return;
    m_family.at(i).test = familyTest(test);
    touch();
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
    if (indexOf(member) < 0)
        return;
    setTest(member, nextTest(test(member)));
}

bool Pedigree::holdsTestResult() const
{
    return std::any_of(m_family.members.begin(), m_family.members.end(),
                       [](const genetics::FamilyMember &m) { return m.test != genetics::TestResult::Untested; });
}

bool Pedigree::holdsMoreThanTheChart() const
{
    if (!m_family.variantName.isEmpty() || !m_family.familyId.isEmpty())
        return true;
    for (int i = 0; i < m_family.size(); ++i) {
        const genetics::FamilyMember &m = m_family.at(i);
        // The proband's organ involvement is left out because CompruebaFABRY writes it from the
        // chart's organ marks.
        if (placeOf(i) < 0 || !m.label.isEmpty() || m.birthYear > 0 || m.deceased ||
            (m.organInvolvement && i != m_family.proband))
            return true;
    }
    return false;
}

bool Pedigree::lastChildTakesPartnerResult() const
{
    // This mirrors removeLastChild: a single child on the chart sits in slot 0, and the partner
    // leaves with it when that child is the partner's only child in the whole family, taking the
    // partner's result.
    return childCount() == 1 && indexOf(Partner) >= 0 && test(Partner) != Test::Untested &&
           m_family.childrenOf(indexOf(Partner)).size() == 1;
}

bool Pedigree::lastSiblingHoldsResult() const
{
    // Counts down from the highest slot; the first occupied one is the member the remove
    // operations would take.
    for (int slot = SiblingSlots; slot-- > 0;)
        if (indexOf(siblingMember(slot)) >= 0)
            return test(siblingMember(slot)) != Test::Untested;
    return false;
}

bool Pedigree::lastChildHoldsResult() const
{
    for (int slot = ChildSlots; slot-- > 0;)
        if (indexOf(childMember(slot)) >= 0)
            return test(childMember(slot)) != Test::Untested || lastChildTakesPartnerResult();
    return false;
}

bool Pedigree::variantKnown() const
{
    return m_family.variantFound();
}

bool Pedigree::newVariantOrMosaicism() const
{
    const genetics::FamilyRisk &r = risk();
    return r.newVariantMember >= 0 || !r.mosaicParents.empty();
}

const Pedigree::Derived &Pedigree::derived() const
{
    if (m_derivedValid)
        return m_derived;
    Derived d;
    Places &p = d.places;
    p.index.fill(-1);
    const genetics::Family &f = m_family;
    const int patient = f.proband;
    p.index[Patient] = patient;
    p.index[Father] = f.at(patient).father;
    p.index[Mother] = f.at(patient).mother;
    // Siblings: the other children of both parents; children: the patient's,
    // with the partner the other parent of the first of them.
    int slot = 0;
    // Siblings are only those with the patient's own known father and mother, in family order;
    // half siblings never take a slot, and with either parent unknown there are none.
    if (p.index[Father] >= 0 && p.index[Mother] >= 0)
        for (int i = 0; i < f.size(); ++i) {
            if (i == patient || f.at(i).father != p.index[Father] || f.at(i).mother != p.index[Mother])
                continue;
            if (slot < SiblingSlots)
                p.index[std::size_t(siblingMember(slot++))] = i;
            else
                ++p.hiddenSiblings;
        }
    slot = 0;
    for (int i : f.childrenOf(patient)) {
        if (slot < ChildSlots)
            p.index[std::size_t(childMember(slot++))] = i;
        else
            ++p.hiddenChildren;
    }
    if (p.index[std::size_t(childMember(0))] >= 0) {
        const genetics::FamilyMember &first = f.at(p.index[std::size_t(childMember(0))]);
        // The partner is the first child's other parent; when that child has only the patient as a
        // parent, this gives -1 and the place stays empty.
        p.index[Partner] = first.father == patient ? first.mother : first.father;
    }

    d.risk = genetics::computeFamilyRisk(f);
    d.members.assign(std::size_t(f.size()), Status{});
    for (int i = 0; i < f.size(); ++i) {
        const genetics::MemberRisk &r = d.risk.members[std::size_t(i)];
        Status &s = d.members[std::size_t(i)];
        s.reason = r.reason;
        s.toTest = r.toTest;
        s.advice = r.advice;
        s.byDescent = r.byDescent;
        s.bloodRelative = r.familyVariantApplies;
        s.newVariant = d.risk.newVariantMember == i;
        // A tested member's state and figures come from the result alone, 1 when found and 0 when
        // not, while the reason, advice and flags still come from the engine; so only an untested
        // patient reaches the suspected branch.
        if (r.tested) {
            const bool found = f.at(i).test == genetics::TestResult::VariantFound;
            s.state = found ? State::VariantFound : State::NoVariant;
            s.low = s.high = found ? 1.0 : 0.0;
            continue;
        }
        s.low = r.low;
        s.high = r.high;
        s.lowButNotZero = r.lowButNotZero;
        const bool parent = i == p.index[Father] || i == p.index[Mother];
        if (i == patient && m_suspected) {
            // The patient's own risk stays; the marker and the reason say
            // that the organ signs call for a test, with the test that fits
            // whether or not the family's variant reaches the patient.
            s.state = State::Suspected;
            s.reason = genetics::RiskReason::SuspectedByOrgans;
            s.toTest = true;
            s.advice = r.familyVariantApplies ? genetics::TestAdvice::Targeted
                       : f.at(i).sex == genetics::Sex::Female ? genetics::TestAdvice::Sequencing
                                                              : genetics::TestAdvice::EnzymeAndSequencing;
        } else if (parent && r.reason == genetics::RiskReason::ObligateCarrier) {
            s.state = State::LikelySource;
        } else if (parent && r.reason == genetics::RiskReason::DependsOnSource && r.low == 0 && r.high >= 1) {
            s.state = State::PossibleSource;
        } else if (r.high > 0 || r.lowButNotZero) {
            s.state = State::AtRisk;
        } else {
            s.state = State::NoKnownRisk;
        }
    }
    // Places left at -1 keep the default Status, whose state is Absent; d starts fresh, so nothing
    // from an earlier rebuild survives.
    for (int member = 0; member < MemberCount; ++member)
        if (const int i = p.index[std::size_t(member)]; i >= 0)
            d.statuses[std::size_t(member)] = d.members[std::size_t(i)];
    // The returned reference stays valid until the first read after the next change rebuilds
    // m_derived.
    m_derived = std::move(d);
    m_derivedValid = true;
    return m_derived;
}

const genetics::FamilyRisk &Pedigree::risk() const
{
    return derived().risk;
}

Pedigree::Status Pedigree::status(int member) const
{
    // std::array::at throws std::out_of_range for a place outside 0..MemberCount-1, while
    // memberStatus returns an empty Status instead.
    return derived().statuses.at(std::size_t(member));
}

std::array<Pedigree::Status, Pedigree::MemberCount> Pedigree::statuses() const
{
    return derived().statuses;
}

Pedigree::Status Pedigree::memberStatus(int index) const
{
    const Derived &d = derived();
    return index >= 0 && index < int(d.members.size()) ? d.members[std::size_t(index)] : Status{};
}

void Pedigree::LimpiaFabryGen()
{
    resetFamily();
    m_suspected = false;
    // Clearing counts as a fresh start: modified is reset, and changed also drops the cached chart
    // through the constructor's connection.
    m_modified = false;
    emit changed();
}

int Pedigree::addMember(const genetics::FamilyMember &member)
{
    genetics::FamilyMember m = member;
    // An id that is blank after trimming, or already in the family, is replaced by "manN" or
    // "womanN"; parent indices are stored as given.
    if (m.id.trimmed().isEmpty() || m_family.indexOf(m.id) >= 0)
        m.id = freeId(m_family, m.sex == genetics::Sex::Male ? QStringLiteral("man") : QStringLiteral("woman"));
    m_family.members.push_back(m);
    touch();
    return m_family.size() - 1;
}

bool Pedigree::addParents(int index)
{
    if (index < 0 || index >= m_family.size() || m_family.at(index).father >= 0 || m_family.at(index).mother >= 0)
        return false;
    genetics::FamilyMember father;
    father.id = freeId(m_family, QStringLiteral("man"));
    father.sex = genetics::Sex::Male;
    m_family.members.push_back(father);
    genetics::FamilyMember mother;
    mother.id = freeId(m_family, QStringLiteral("woman"));
    mother.sex = genetics::Sex::Female;
    m_family.members.push_back(mother);
    // The new parents are the last two members, father before mother, so their indices are size -
    // 2 and size - 1.
    m_family.at(index).father = m_family.size() - 2;
    m_family.at(index).mother = m_family.size() - 1;
    touch();
    return true;
}

bool Pedigree::canRemove(int index) const
{
    if (index < 0 || index >= m_family.size())
        return false;
    const genetics::FamilyMember &patient = m_family.at(m_family.proband);
    // The patient and the patient's parents stay because derived() builds every place from them.
    return index != m_family.proband && index != patient.father && index != patient.mother;
}

bool Pedigree::removeMember(int index)
{
    if (!canRemove(index))
        return false;
    eraseMember(index);
    touch();
    return true;
}

void Pedigree::eraseMember(int index)
{
    // Every parent link and the proband are then renumbered: links to the erased member become -1
    // and higher ones drop by one. For example, erasing member 3 turns a father 3 into -1 and a
    // mother 5 into 4.
    m_family.members.erase(m_family.members.begin() + index);
    auto shift = [index](int &i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    for (genetics::FamilyMember &m : m_family.members) {
        shift(m.father);
        shift(m.mother);
    }
    shift(m_family.proband);
    m_derivedValid = false;
}

void Pedigree::setMember(int index, const genetics::FamilyMember &member)
{
    if (index < 0 || index >= m_family.size())
        return;
    // The edit is tried on a copy and kept only when the family then has no structure problem; a
    // refused edit changes nothing and emits nothing.
    genetics::Family trial = m_family;
    trial.at(index) = member;
    if (!trial.structureProblem().isEmpty())
        return;
    m_family = trial;
    touch();
}

void Pedigree::setVariant(const QString &name, genetics::VariantClass variantClass)
{
    if (m_family.variantName == name && m_family.variantClass == variantClass)
        return;
    m_family.variantName = name;
    m_family.variantClass = variantClass;
    touch();
}

bool Pedigree::setFamily(const genetics::Family &family)
{
    if (!family.structureProblem().isEmpty())
        return false;
    m_family = family;
    // The family is checked before parents are added; added parents are untested and named by
    // freeId ("father", or "father2" when taken).
    const int patient = m_family.proband;
    // The chart's places need both parents of the patient.
    if (m_family.at(patient).father < 0) {
        genetics::FamilyMember father;
        father.id = freeId(m_family, QStringLiteral("father"));
        father.sex = genetics::Sex::Male;
        m_family.members.push_back(father);
        m_family.at(patient).father = m_family.size() - 1;
    }
    if (m_family.at(patient).mother < 0) {
        genetics::FamilyMember mother;
        mother.id = freeId(m_family, QStringLiteral("mother"));
        mother.sex = genetics::Sex::Female;
        m_family.members.push_back(mother);
        m_family.at(patient).mother = m_family.size() - 1;
    }
    m_patientMale = m_family.at(patient).sex == genetics::Sex::Male;
    // An opened family counts as unmodified even when parents were added above.
    m_modified = false;
    m_derivedValid = false;
    emit changed();
    return true;
}

void Pedigree::addSibling(Sex sex)
{
    // A new sibling gets the patient's father and mother, so it is charted as a full sibling.
    if (sex == Sex::None || siblingCount() >= SiblingSlots || places().hiddenSiblings > 0)
        return;
    genetics::FamilyMember m;
    m.sex = familySex(sex);
    m.id = freeId(m_family, QStringLiteral("sibling"));
    m.father = indexOf(Father);
    m.mother = indexOf(Mother);
    m_family.members.push_back(m);
    touch();
}

void Pedigree::addChild(Sex sex)
{
    if (sex == Sex::None || childCount() >= ChildSlots || places().hiddenChildren > 0)
        return;
    const int patient = patientIndex();
    // With no partner on the chart, a new untested one is appended before the child.
    int partner = indexOf(Partner);
    if (partner < 0) {
        // The first child brings the partner of the opposite sex, untested.
        genetics::FamilyMember p;
        p.sex = m_family.at(patient).sex == genetics::Sex::Male ? genetics::Sex::Female : genetics::Sex::Male;
        p.id = freeId(m_family, QStringLiteral("partner"));
        m_family.members.push_back(p);
        partner = m_family.size() - 1;
    }
    genetics::FamilyMember m;
    m.sex = familySex(sex);
    m.id = freeId(m_family, QStringLiteral("child"));
    const bool male = m_family.at(patient).sex == genetics::Sex::Male;
    // A male patient becomes the child's father and a female patient its mother, with the partner
    // as the other parent.
    m.father = male ? patient : partner;
    m.mother = male ? partner : patient;
    m_family.members.push_back(m);
    touch();
}

void Pedigree::removeLastSibling()
{
    for (int slot = SiblingSlots; slot-- > 0;)
        if (const int i = indexOf(siblingMember(slot)); i >= 0) {
            eraseMember(i);
            touch();
            return;
        }
}

void Pedigree::removeLastChild()
{
    for (int slot = ChildSlots; slot-- > 0;) {
        const int i = indexOf(childMember(slot));
        if (i < 0)
            continue;
        // The last child leaves: the partner goes too, with any result,
        // unless the partner has other children in the family.
        const int partner = slot == 0 ? indexOf(Partner) : -1;
        const bool partnerGoes = partner >= 0 && m_family.childrenOf(partner).size() == 1;
        // The higher index is erased first so the lower one still names the same member: with a
        // partner at 7 and a child at 5, 7 goes first, then 5.
        if (partnerGoes && partner > i) {
            eraseMember(partner);
            eraseMember(i);
        } else {
            eraseMember(i);
            if (partnerGoes)
                eraseMember(partner > i ? partner - 1 : partner);
        }
        touch();
        return;
    }
}

void Pedigree::CompruebaFABRY(bool anyOrganMarked, bool organLinkActive)
{
    // Nothing happens while the organ link is inactive or when the suspicion already matches, so
    // repeated calls with the same marks emit nothing.
    if (!organLinkActive || m_suspected == anyOrganMarked)
        return;
    m_suspected = anyOrganMarked;
    // The organ marks are the patient's recorded organ involvement.
    m_family.at(m_family.proband).organInvolvement = anyOrganMarked;
    // changed is emitted without touch, so organ marks never set modified; the constructor's
    // connection drops the cache.
    emit changed();
}
