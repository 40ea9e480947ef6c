#include "genetics/core/pedigree.h"

#include <utility>

Pedigree::Batch::~Batch()
{
    if (--m_p.m_depth == 0)
        emit m_p.changed();
}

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

bool Pedigree::patientSexIsMale() const
{
    return m_patientMale;
}

bool Pedigree::fatherCanBeMarked() const
{
    // Unmarking stays possible should a mark ever be there.
    return !patientSexIsMale() || m_fatherMarked;
}

void Pedigree::LimpiaFabryGen()
{
    Batch batch(*this);
    m_patient = m_partner = Sex::None;
    m_siblings.fill(Sex::None);
    m_children.fill(Sex::None);
    m_arrow = false;

    m_fatherMarked = m_motherMarked = m_partnerMarked = false;
    m_confirmed = m_confirmedByOrgans = false;
    m_patient = patientSexIsMale() ? Sex::Male : Sex::Female;
    NucleoFabry();
}

void Pedigree::NucleoFabry()
{
    Batch batch(*this);
    const bool male = patientSexIsMale();

    // A woman confirmed with neither parent known to carry the variant: it
    // may come from either, so both parents and every sibling are at risk.
    const bool sourceUnknown = !male && m_confirmed && !m_fatherMarked && !m_motherMarked;
    // A woman known to carry it: confirmed, or the daughter of a carrier father.
    const bool carrierWoman = !male && (m_confirmed || m_fatherMarked);

    m_father.show(m_fatherMarked ? Mark::Carrier : sourceUnknown ? Mark::PossibleCarrier : Mark::Hidden);
    m_mother.show(m_motherMarked ? Mark::Carrier : sourceUnknown ? Mark::PossibleCarrier : Mark::Hidden);

    if (male)
        m_patientMarker.show(m_confirmed ? Mark::Carrier : m_motherMarked ? Mark::PossibleCarrier : Mark::Hidden);
    else
        m_patientMarker.show(carrierWoman ? Mark::Carrier
                                          : m_motherMarked ? Mark::PossibleCarrier : Mark::Hidden);

    const bool partnerPresentAndMarked = m_partnerMarked && m_partner != Sex::None;
    m_partnerMarker.show(partnerPresentAndMarked ? Mark::Carrier : Mark::Hidden);

    // Siblings: a carrier father's X goes to every daughter and to no son; a
    // carrier mother's (or an unknown parent's) X to any child.
    const bool siblingsAtRisk = m_motherMarked || sourceUnknown;
    for (int i = 0; i < SiblingSlots; ++i) {
        Marker &marker = m_siblingMarkers[std::size_t(i)];
        const Sex sex = m_siblings[std::size_t(i)];
        if (sex == Sex::None)
            marker = Marker();
        else if (sex == Sex::Female && m_fatherMarked)
            marker.show(Mark::Carrier);
        else
            marker.show(siblingsAtRisk ? Mark::PossibleCarrier : Mark::Hidden);
    }

    // Children: the carrier father among the couple gives his X to every
    // daughter; a carrier mother gives hers to any child.
    const bool fatherOfChildrenCarries = (male && m_confirmed) || (partnerPresentAndMarked && m_partner == Sex::Male);
    const bool motherOfChildrenCarries = carrierWoman || (partnerPresentAndMarked && m_partner == Sex::Female);
    for (int i = 0; i < ChildSlots; ++i) {
        Marker &marker = m_childMarkers[std::size_t(i)];
        const Sex sex = m_children[std::size_t(i)];
        if (sex == Sex::None)
            marker = Marker();
        else if (sex == Sex::Female && fatherOfChildrenCarries)
            marker.show(Mark::Carrier);
        else
            marker.show(motherOfChildrenCarries ? Mark::PossibleCarrier : Mark::Hidden);
    }
}

void Pedigree::confirmPatient()
{
    m_confirmed = true;
    if (patientSexIsMale())
        m_motherMarked = true;
}

void Pedigree::gmyoClick()
{
    Batch batch(*this);
    if (m_patientMarker.state() == Mark::Carrier) {
        // Withdraw the confirmation. Hand-marked parents stay: a man's mother
        // keeps her mark, and a woman whose father is marked remains his
        // obligate carrier daughter.
        m_confirmed = m_confirmedByOrgans = false;
    } else {
        confirmPatient();
    }
    NucleoFabry();
}

void Pedigree::toggleFather()
{
    if (!fatherCanBeMarked())
        return;
    Batch batch(*this);
    m_fatherMarked = !m_fatherMarked;
    NucleoFabry();
}

void Pedigree::toggleMother()
{
    Batch batch(*this);
    m_motherMarked = !m_motherMarked;
    // A man is confirmed only together with his carrier mother.
    if (!m_motherMarked && patientSexIsMale())
        m_confirmed = m_confirmedByOrgans = false;
    NucleoFabry();
}

void Pedigree::togglePartner()
{
    // The partner's picture is the only way to this toggle; without a
    // partner there is nothing to mark.
    if (m_partner == Sex::None)
        return;
    Batch batch(*this);
    m_partnerMarked = !m_partnerMarked;
    NucleoFabry();
}

void Pedigree::memberClick()
{
    NucleoFabry();
}

namespace {

// Slots are filled from the left without gaps: the first free slot and the
// last occupied one, or -1.
template <std::size_t N>
int firstFree(const std::array<Pedigree::Sex, N> &row)
{
    for (std::size_t i = 0; i < N; ++i)
        if (row[i] == Pedigree::Sex::None)
            return int(i);
    return -1;
}

template <std::size_t N>
int lastOccupied(const std::array<Pedigree::Sex, N> &row)
{
    for (std::size_t i = N; i-- > 0;)
        if (row[i] != Pedigree::Sex::None)
            return int(i);
    return -1;
}

} // namespace

void Pedigree::addSibling(Sex sex)
{
    const int i = firstFree(m_siblings);
    if (sex == Sex::None || i < 0)
        return;
    Batch batch(*this);
    m_siblings[std::size_t(i)] = sex;
    NucleoFabry();
}

void Pedigree::addChild(Sex sex)
{
    const int i = firstFree(m_children);
    if (sex == Sex::None || i < 0)
        return;
    Batch batch(*this);
    m_children[std::size_t(i)] = sex;
    if (i == 0) {
        // The first child brings the partner of the opposite sex.
        m_arrow = true;
        m_partner = m_patient == Sex::Male ? Sex::Female : Sex::Male;
    }
    NucleoFabry();
}

void Pedigree::removeLastSibling()
{
    const int i = lastOccupied(m_siblings);
    if (i < 0)
        return;
    Batch batch(*this);
    m_siblings[std::size_t(i)] = Sex::None;
    QuitaFabrys();
}

void Pedigree::removeLastChild()
{
    const int i = lastOccupied(m_children);
    if (i < 0)
        return;
    Batch batch(*this);
    m_children[std::size_t(i)] = Sex::None;
    if (i == 0) {
        // The last child leaves: the partner goes too.
        m_arrow = false;
        m_partner = Sex::None;
    }
    QuitaFabrys();
}

void Pedigree::QuitaFabrys()
{
    Batch batch(*this);
    if (m_partner == Sex::None) {
        m_partnerMarked = false;
        m_partnerMarker.hide();
    }
    for (int i = 0; i < SiblingSlots; ++i)
        if (m_siblings[std::size_t(i)] == Sex::None)
            m_siblingMarkers[std::size_t(i)].hide();
    for (int i = 0; i < ChildSlots; ++i)
        if (m_children[std::size_t(i)] == Sex::None)
            m_childMarkers[std::size_t(i)].hide();
}

void Pedigree::enFABRY()
{
    Batch batch(*this);
    confirmPatient();
    NucleoFabry();
}

void Pedigree::CompruebaFABRY(bool anyOrganMarked, bool organLinkActive)
{
    if (!organLinkActive)
        return;
    if (anyOrganMarked) {
        Batch batch(*this);
        if (!m_confirmed)
            m_confirmedByOrgans = true;
        enFABRY();
    } else if (m_confirmedByOrgans) {
        // The organ marks are gone: so is the confirmation they gave, and
        // nothing else.
        Batch batch(*this);
        m_confirmed = m_confirmedByOrgans = false;
        NucleoFabry();
    }
}
