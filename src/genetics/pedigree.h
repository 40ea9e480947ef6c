#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

// The family chart around the patient: father, mother, patient, partner, up
// to four siblings and up to five children. Every member has a marker that is
// hidden, shows carrier (filled) or possible carrier (outline only); the
// markers of the patient, siblings and children are derived from the marked
// members by X-linked inheritance. The genetics screen only draws this state.
//
// Markers keep a fill style even while hidden, exactly as the drawn shapes
// do; only a shown marker's style means anything (see mark()).
class Pedigree : public QObject
{
    Q_OBJECT
public:
    enum class Sex { None, Male, Female };
    enum class Mark { Hidden, Carrier, PossibleCarrier };

    static constexpr int SiblingSlots = 4;
    static constexpr int ChildSlots = 5;

    // patientSex gives the patient's sex as the data-entry screen holds it:
    // "M" is male, any other value female. Unset means male.
    explicit Pedigree(std::function<QString()> patientSex = {}, QObject *parent = nullptr);

    void setPatientSexSource(std::function<QString()> patientSex);

    // ---- what the chart shows ----
    Sex patientPicture() const { return m_patient; }
    Sex partnerPicture() const { return m_partner; }
    Sex sibling(int slot) const { return m_siblings.at(std::size_t(slot)); } // slot 0..3
    Sex child(int slot) const { return m_children.at(std::size_t(slot)); }   // slot 0..4
    int siblingCount() const;
    int childCount() const;
    bool descentArrow() const { return m_arrow; }

    Mark fatherMark() const { return m_father.state(); }
    Mark motherMark() const { return m_mother.state(); }
    Mark patientMark() const { return m_patientMarker.state(); }
    Mark partnerMark() const { return m_partnerMarker.state(); }
    Mark siblingMark(int slot) const { return m_siblingMarkers.at(std::size_t(slot)).state(); }
    Mark childMark(int slot) const { return m_childMarkers.at(std::size_t(slot)).state(); }

    // ---- operations ----
    // Clears the chart: only the patient of the current sex stays, unmarked.
    void LimpiaFabryGen();
    // Derives every derived marker from the marked members.
    void NucleoFabry();
    // After a removal: hides the markers of empty slots and of an absent partner.
    void QuitaFabrys();
    // The patient action: confirms the patient as carrier, or withdraws it.
    void gmyoClick();
    // Toggle the father's, mother's, partner's carrier marker, then derive.
    // The partner can only be marked while present.
    void toggleFather();
    void toggleMother();
    void togglePartner();
    // A click on a sibling's or child's picture: derive again.
    void memberClick();
    // Fill the lowest free slot / empty the highest occupied one. A full row
    // or an empty row changes nothing.
    void addSibling(Sex sex);
    void addChild(Sex sex);
    void removeLastSibling();
    void removeLastChild();
    // Marks the patient as affected.
    void enFABRY();
    // Sync from the organ check list: inert until the organ map has played
    // its first sweep; no organ marked clears the chart, any confirms the patient.
    void CompruebaFABRY(bool anyOrganMarked, bool organLinkActive);

signals:
    // Emitted once after every operation that was called from outside.
    void changed();

private:
    struct Marker
    {
        bool shown = false;
        bool solid = true;
        Mark state() const
        {
            return !shown ? Mark::Hidden : (solid ? Mark::Carrier : Mark::PossibleCarrier);
        }
        void showCarrier() { shown = solid = true; }
        void showPossible() { shown = true; solid = false; }
        void hide() { shown = false; }
    };

    void clearDerivedMarkers();

    // Emits changed() when the outermost operation ends.
    class Batch
    {
    public:
        explicit Batch(Pedigree &p) : m_p(p) { ++m_p.m_depth; }
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Pedigree &m_p;
    };

    bool patientSexIsMale() const;
    bool patientSexIsF() const;
    bool isCarrier(const Marker &m) const { return m.shown && m.solid; }

    // markers of every daughter / sister / occupied slot
    void forDaughters(void (Marker::*action)());
    void forSisters(void (Marker::*action)());
    void forSiblings(void (Marker::*action)());
    void forChildren(void (Marker::*action)());

    std::function<QString()> m_patientSex;

    Sex m_patient = Sex::None;
    Sex m_partner = Sex::None;
    std::array<Sex, SiblingSlots> m_siblings{};
    std::array<Sex, ChildSlots> m_children{};
    bool m_arrow = false;

    Marker m_father;
    Marker m_mother;
    Marker m_patientMarker;
    Marker m_partnerMarker;
    std::array<Marker, SiblingSlots> m_siblingMarkers{};
    std::array<Marker, ChildSlots> m_childMarkers{};

    int m_depth = 0;
};
