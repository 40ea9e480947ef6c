/*
 * Carries out the chart operations on the sex slots and markers declared in the header. Every
 * mutating operation opens a Batch, and operations call one another: a toggle calls NucleoFabry,
 * which may call gmyoClick, which may call NucleoFabry again. The depth counter lets only the
 * outermost one emit changed(). NucleoFabry rebuilds the sibling and child markers from the
 * father, mother and partner marks, and gmyoClick lays the patient's confirmation on top. Removals
 * do not derive again; QuitaFabrys only hides the markers of emptied slots.
 */
#include "genetics/pedigree.h"

#include <utility>

Pedigree::Batch::~Batch()
{
    // Only the outermost Batch emits. For example, toggleFather (depth 1) calls NucleoFabry (2),
    // which calls gmyoClick (3); changed() fires once, when the depth returns to 0.
    if (--m_p.m_depth == 0)
        emit m_p.changed();
}

Pedigree::Pedigree(std::function<QString()> patientSex, QObject *parent)
    : QObject(parent), m_patientSex(std::move(patientSex))
{
}

void Pedigree::setPatientSexSource(std::function<QString()> patientSex)
{
    m_patientSex = std::move(patientSex);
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
    // No source counts as male; any value other than "M", the empty string included, counts as
    // female here.
    return !m_patientSex || m_patientSex() == QLatin1String("M");
}

bool Pedigree::patientSexIsF() const
{
    // Stricter than the male test: only an exact "F" counts. A value that is neither "M" nor "F"
    // gives a female picture but does not let the father's rule mark the children.
    return m_patientSex && m_patientSex() == QLatin1String("F");
}

// Each helper applies the marker action only to slots whose sex matches; markers of empty slots
// are left as they are.
void Pedigree::forDaughters(void (Marker::*action)())
{
    for (int i = 0; i < ChildSlots; ++i)
        if (m_children[std::size_t(i)] == Sex::Female)
            (m_childMarkers[std::size_t(i)].*action)();
}

void Pedigree::forSisters(void (Marker::*action)())
{
    for (int i = 0; i < SiblingSlots; ++i)
        if (m_siblings[std::size_t(i)] == Sex::Female)
            (m_siblingMarkers[std::size_t(i)].*action)();
}

void Pedigree::forSiblings(void (Marker::*action)())
{
    for (int i = 0; i < SiblingSlots; ++i)
        if (m_siblings[std::size_t(i)] != Sex::None)
            (m_siblingMarkers[std::size_t(i)].*action)();
}

void Pedigree::forChildren(void (Marker::*action)())
{
    for (int i = 0; i < ChildSlots; ++i)
        if (m_children[std::size_t(i)] != Sex::None)
            (m_childMarkers[std::size_t(i)].*action)();
}

void Pedigree::LimpiaFabryGen()
{
    Batch batch(*this);
    // The patient picture is reset with the others and set again at the end from the current sex
    // source, so a sex change made elsewhere takes effect here.
    m_patient = m_partner = Sex::None;
    m_siblings.fill(Sex::None);
    m_children.fill(Sex::None);
    m_arrow = false;

    m_father.hide();
    m_mother.hide();
    m_patientMarker.hide();
    m_partnerMarker.hide();
    // The patient marker is hidden first because clearDerivedMarkers only sets its style, never
    // its visibility.
    clearDerivedMarkers();

    m_patient = patientSexIsMale() ? Sex::Male : Sex::Female;
}

void Pedigree::clearDerivedMarkers()
{
    // Sibling and child markers are derived afresh; every marker starts solid.
    for (Marker &m : m_siblingMarkers)
        m = Marker();
    for (Marker &m : m_childMarkers)
        m = Marker();
    m_patientMarker.solid = true;
}

void Pedigree::NucleoFabry()
{
    Batch batch(*this);
    const bool male = patientSexIsMale();
    const bool motherMarked = m_mother.shown;
    const bool fatherMarked = m_father.shown;

    // A confirmed male patient survives the derivation.
    const bool keep = isCarrier(m_patientMarker) && male && motherMarked;

    clearDerivedMarkers();

    // A marked mother: the patient and every sibling may carry her X.
    if (motherMarked) {
        m_patientMarker.showPossible();
        forSiblings(&Marker::showPossible);
    } else {
        m_patientMarker.hide();
    }

    // A marked father passes his X to every daughter.
    if (fatherMarked) {
        if (!male)
            m_patientMarker.showCarrier();
        forSisters(&Marker::showCarrier);
        if (patientSexIsF())
            forChildren(&Marker::showPossible);
    }

    // Runs after the father rule. With a female patient and a male partner, children first made
    // possible become carriers if they are daughters.
    if (m_partnerMarker.shown && m_partner == Sex::Male)
        forDaughters(&Marker::showCarrier);
    if (m_partnerMarker.shown && m_partner == Sex::Female)
        forChildren(&Marker::showPossible);

    if (keep)
        gmyoClick();
}

void Pedigree::gmyoClick()
{
    Batch batch(*this);
    // Withdrawal hides the patient first, so the NucleoFabry below computes keep as false and does
    // not call back here.
    if (isCarrier(m_patientMarker)) {
        // Withdraw the confirmation.
        m_patientMarker.hide();
        // A female patient's confirmation marked the father (see below), so withdrawing it takes
        // that mark back. A male patient's mother mark stays, and he shows as possible carrier
        // again.
        if (m_patient == Sex::Female)
            m_father.hide();
        NucleoFabry();
        return;
    }

    m_patientMarker.showCarrier();
    if (m_patient == Sex::Male) {
        m_mother.showCarrier();
        forDaughters(&Marker::showCarrier);
        forSiblings(&Marker::showPossible);
        if (m_father.shown)
            forSisters(&Marker::showCarrier);
    } else {
        m_father.showCarrier();
        forChildren(&Marker::showPossible);
        forSisters(&Marker::showCarrier);
    }
    // Applied last, so it overrides the possible mark given to every child of a female patient.
    if (m_partnerMarker.shown && m_partner == Sex::Male)
        forDaughters(&Marker::showCarrier);
}

void Pedigree::toggleFather()
{
    Batch batch(*this);
    // The father's and partner's markers are never given the possible style, so flipping shown
    // alternates between hidden and carrier.
    m_father.shown = !m_father.shown;
    NucleoFabry();
}

void Pedigree::toggleMother()
{
    Batch batch(*this);
    m_mother.shown = !m_mother.shown;
    NucleoFabry();
}

void Pedigree::togglePartner()
{
    // The partner's picture is the only way to this toggle; without a
    // partner there is nothing to mark.
    if (m_partner == Sex::None)
        return;
    Batch batch(*this);
    m_partnerMarker.shown = !m_partnerMarker.shown;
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
    // Counts down from N-1 to 0; testing before the decrement stops the loop before the unsigned
    // index wraps.
    for (std::size_t i = N; i-- > 0;)
        if (row[i] != Pedigree::Sex::None)
            return int(i);
    return -1;
}

} // namespace

void Pedigree::addSibling(Sex sex)
{
    const int i = firstFree(m_siblings);
    // A rejected request returns before the Batch is opened, so no changed() is emitted.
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
    // Slots fill from the left, so slot 0 being free means this is the first child; a female
    // patient's first child brings a male partner.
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
    // No derivation follows a removal; markers of occupied slots keep what they showed.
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
    // Emptying slot 0 means the row is now empty.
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
    // Only markers of absent members are hidden; the slot arrays decide which members are absent.
    if (m_partner == Sex::None)
        m_partnerMarker.hide();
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
    // Hiding the patient and the parent that the confirmation marks makes gmyoClick take its
    // confirm branch and mark them afresh. The parent is chosen from the sex source, while
    // gmyoClick goes by the patient picture.
    m_patientMarker.hide();
    if (patientSexIsMale())
        m_mother.hide();
    else
        m_father.hide();
    gmyoClick();
}

void Pedigree::CompruebaFABRY(bool anyOrganMarked, bool organLinkActive)
{
    // Until the organ link is active, organ changes leave the chart as it is.
    if (!organLinkActive)
        return;
    if (!anyOrganMarked)
        LimpiaFabryGen();
    else
        enFABRY();
}
