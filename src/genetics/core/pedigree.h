#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

// The family chart around the patient: father, mother, patient, partner, up
// to four siblings and up to five children. Every member has a marker that is
// hidden, shows carrier (filled) or possible carrier (outline only). What the
// user sets by hand (the parents and the partner as carriers, the patient as
// confirmed) is kept apart from what the chart derives from it by X-linked
// inheritance, so that no derivation ever takes back a hand mark:
//
// - a confirmed man got his X from his mother, who is therefore marked;
// - a confirmed woman may have her variant from either parent: until one of
//   them is marked by hand, both parents and all her siblings show possible
//   carrier; a marked parent is the source and that parent's line applies
//   (a carrier father: every daughter carries it, no son does; a carrier
//   mother: every child may carry it);
// - a father never passes his X to a son, so a male patient's father cannot
//   be marked.
//
// The genetics screen only draws this state.
class Pedigree : public QObject
{
    Q_OBJECT
public:
    enum class Sex { None, Male, Female };
    enum class Mark { Hidden, Carrier, PossibleCarrier };

    static constexpr int SiblingSlots = 4;
    static constexpr int ChildSlots = 5;

    // The patient is male until told otherwise.
    explicit Pedigree(QObject *parent = nullptr);

    // The patient's sex as the data entry holds it; the chart is cleared to
    // the patient alone, as for a new patient.
    void setPatientMale(bool male);


    // ---- what the chart shows ----
    Sex patientPicture() const { return m_patient; }
    Sex partnerPicture() const { return m_partner; }
    Sex sibling(int slot) const { return m_siblings.at(std::size_t(slot)); } // slot 0..3
    Sex child(int slot) const { return m_children.at(std::size_t(slot)); }   // slot 0..4
    int siblingCount() const;
    int childCount() const;
    bool descentArrow() const { return m_arrow; }

    // Whether the patient stands confirmed as carrier (by a click or an organ mark).
    bool patientConfirmed() const { return m_confirmed; }
    // False for the father of a male patient: he cannot have passed an
    // X-linked variant to his son, so toggleFather() refuses to mark him.
    bool fatherCanBeMarked() const;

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
    // Toggle the father's, mother's, partner's carrier mark, then derive.
    // The partner can only be marked while present, and the father of a male
    // patient not at all (see fatherCanBeMarked()).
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
    // its first sweep. Any organ marked confirms the patient; none withdraws
    // a confirmation that organ marks gave (one the user gave by a click on
    // the patient stays). The family is never touched: only the chart's
    // clear-all removes it.
    void CompruebaFABRY(bool anyOrganMarked, bool organLinkActive);

signals:
    // Emitted once after every operation that was called from outside.
    void changed();

private:
    // A drawn marker. It keeps a fill style even while hidden, exactly as the
    // drawn shapes do; only a shown marker's style means anything.
    struct Marker
    {
        bool shown = false;
        bool solid = true;
        Mark state() const
        {
            return !shown ? Mark::Hidden : (solid ? Mark::Carrier : Mark::PossibleCarrier);
        }
        void show(Mark m)
        {
            shown = m != Mark::Hidden;
            solid = m != Mark::PossibleCarrier;
        }
        void hide() { shown = false; }
    };

    // The patient confirmed as carrier; a man's confirmation marks his mother.
    void confirmPatient();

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

    bool m_patientMale = true;

    Sex m_patient = Sex::None;
    Sex m_partner = Sex::None;
    std::array<Sex, SiblingSlots> m_siblings{};
    std::array<Sex, ChildSlots> m_children{};
    bool m_arrow = false;

    // Set by hand (a man's confirmation also marks his mother).
    bool m_fatherMarked = false;
    bool m_motherMarked = false;
    bool m_partnerMarked = false;
    bool m_confirmed = false;
    // The confirmation came from the organ marks, which may withdraw it.
    bool m_confirmedByOrgans = false;

    // What the chart shows, derived by NucleoFabry().
    Marker m_father;
    Marker m_mother;
    Marker m_patientMarker;
    Marker m_partnerMarker;
    std::array<Marker, SiblingSlots> m_siblingMarkers{};
    std::array<Marker, ChildSlots> m_childMarkers{};

    int m_depth = 0;
};
