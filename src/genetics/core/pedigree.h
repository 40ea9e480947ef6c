#pragma once

#include <QObject>
#include <QString>

#include "genetics/core/familyrisk.h"

#include <array>

// The family around the patient. The whole family (any number of members:
// grandparents, aunts and uncles with their partners, cousins, nieces and
// nephews, grandchildren) is one genetics::Family; the chart of the genetics
// screen is its nuclear part seen through fixed places: father, mother,
// patient, partner (the other parent of the patient's children), up to four
// siblings and up to five children. Each member has a test state set by the
// user (untested, variant found, no variant found); every member's risk and
// its reason come from the family's risk engine (genetics/core/familyrisk.h),
// which weighs every result in the family at once, in every direction. Organ
// marks only make the patient suspected: nothing is derived from a suspicion.
//
// The genetics screen and the family editor only draw and edit this state.
class Pedigree : public QObject
{
    Q_OBJECT
public:
    enum class Sex { None, Male, Female };
    enum class Test { Untested, VariantFound, NoVariant };

    // What the chart says of a member.
    enum class State {
        Absent,         // no one in this place
        VariantFound,   // tested: has the variant
        NoVariant,      // tested: no variant
        Suspected,      // the untested patient whose organ marks fit the disease
        AtRisk,         // untested, with a risk (lo..hi, or low)
        LikelySource,   // untested parent, very likely the source: test
        PossibleSource, // untested parent of a daughter with the variant: test both
        NoKnownRisk,    // untested, no path to the variant (or 0 % by rule)
    };

    // Why a member stands where it stands: the engine's reason, or the
    // patient's suspicion from the organ marks.
    using Reason = genetics::RiskReason;

    struct Status
    {
        State state = State::Absent;
        Reason reason = Reason::NoPath;
        // The risk of having the variant, as fractions: equal for a figure,
        // apart for a range that depends on an untested parent.
        double low = 0;
        double high = 0;
        // Low but not zero (germline mosaicism) where the figures are 0.
        bool lowButNotZero = false;
        // On the list of relatives to test (a retest for a parent who may
        // be a germline mosaic), and the test that fits.
        bool toTest = false;
        genetics::TestAdvice advice = genetics::TestAdvice::None;
        // The figure by descent alone, before relatives' results are weighed.
        double byDescent = 0;
        // A blood relative of someone with the variant.
        bool bloodRelative = false;
        // The member in whom the variant arose (new variant or mosaicism).
        bool newVariant = false;
    };

    static constexpr int SiblingSlots = 4;
    static constexpr int ChildSlots = 5;

    // The members by place.
    enum Member : int { Father = 0, Mother = 1, Patient = 2, Partner = 3, FirstSibling = 4,
                        FirstChild = FirstSibling + SiblingSlots, MemberCount = FirstChild + ChildSlots };
    static int siblingMember(int slot) { return FirstSibling + slot; }
    static int childMember(int slot) { return FirstChild + slot; }

    // The patient is male until told otherwise.
    explicit Pedigree(QObject *parent = nullptr);

    // The patient's sex as the data entry holds it; the chart is cleared to
    // the patient alone, as for a new patient.
    void setPatientMale(bool male);

    // ---- who is on the chart ----
    Sex patientPicture() const { return sexOf(Patient); }
    Sex partnerPicture() const { return sexOf(Partner); }
    Sex sibling(int slot) const { return sexOf(siblingMember(slot)); } // slot 0..3
    Sex child(int slot) const { return sexOf(childMember(slot)); }     // slot 0..4
    int siblingCount() const;
    int childCount() const;
    bool descentArrow() const { return childCount() > 0; }
    // Any member's sex; None for an empty place.
    Sex sexOf(int member) const;

    // ---- test results and what follows ----
    Test test(int member) const;
    // Sets a present member's result; an empty place keeps none.
    void setTest(int member, Test test);
    // The chart's gesture: untested -> variant found -> no variant -> untested.
    void cycleTest(int member);
    static Test nextTest(Test test);
    // Whether any member holds a test result (clearing the chart loses it).
    bool holdsTestResult() const;
    // Whether the family holds more than the chart's places and markers show:
    // members beyond them, or what only the family editor records (labels,
    // years, deaths, the variant's name).
    bool holdsMoreThanTheChart() const;
    // Whether removing the last child would take a partner's test result away.
    bool lastChildTakesPartnerResult() const;
    // Whether removing the last sibling / child takes a test result away.
    bool lastSiblingHoldsResult() const;
    bool lastChildHoldsResult() const;

    // The patient's organ marks fit the disease (and the organ list reaches
    // the chart).
    bool patientSuspected() const { return m_suspected; }
    // A member has the variant and the parent it must have come from tested
    // negative: a new (de novo) variant or germline mosaicism.
    bool newVariantOrMosaicism() const;
    // The family's variant is known: some member has it.
    bool variantKnown() const;

    Status status(int member) const;
    std::array<Status, MemberCount> statuses() const;
    // Any member of the whole family's status, by family index.
    Status memberStatus(int index) const;
    // The whole family, the patient its proband (the organ marks as the
    // patient's organ involvement).
    const genetics::Family &family() const { return m_family; }
    // The family member in a place of the chart; -1 for an empty place.
    int indexOf(int member) const;
    // The place of a family member on the chart; -1 when not on it.
    int placeOf(int index) const;
    // The engine's answer for the whole family (computed once per change).
    const genetics::FamilyRisk &risk() const;

    // ---- the whole family (the family editor, the family file) ----
    // Replaces the family (opened from a file): the proband becomes the
    // patient, given both parents when a parent is missing; the data entry's
    // sex follows the proband's. Returns false, changing nothing, for a
    // family with a structure problem.
    bool setFamily(const genetics::Family &family);
    // Adds a member (parents by index, -1 for none); returns the index.
    int addMember(const genetics::FamilyMember &member);
    // Gives a member both parents, new and untested; returns false when the
    // member already has one.
    bool addParents(int index);
    // Removes a member; their children keep their other parent. The patient
    // and the patient's parents cannot be removed.
    bool removeMember(int index);
    bool canRemove(int index) const;
    // Edits a member in place (parents and id are checked by the family).
    void setMember(int index, const genetics::FamilyMember &member);
    void setVariant(const QString &name, genetics::VariantClass variantClass);
    // Changes since the family was last opened, saved or cleared.
    bool modified() const { return m_modified; }
    void markSaved();
    // A family that came from elsewhere (a PED import) and is kept nowhere yet.
    void markModified() { m_modified = true; }

    // ---- operations ----
    // Clears the chart: only the patient of the current sex stays, untested.
    void LimpiaFabryGen();
    // Fill the lowest free slot / empty the highest occupied one (with its
    // result). A full row or an empty row changes nothing. The first child
    // brings the partner of the opposite sex; the last one takes the partner
    // and the partner's result away.
    void addSibling(Sex sex);
    void addChild(Sex sex);
    void removeLastSibling();
    void removeLastChild();
    // Sync from the organ check list: inert until the organ map has played
    // its first sweep. Any organ marked makes the patient suspected, none
    // withdraws it; no test result changes.
    void CompruebaFABRY(bool anyOrganMarked, bool organLinkActive);

signals:
    // Emitted once after every operation that changed something.
    void changed();

private:
    // The places of the chart in the family, worked out from the family.
    struct Places
    {
        std::array<int, MemberCount> index{};
        int hiddenSiblings = 0;
        int hiddenChildren = 0;
    };
    const Places &places() const;
    // The family as a new patient's: father, mother and patient, untested.
    void resetFamily();
    // Removes a member without telling anyone.
    void eraseMember(int index);
    void touch();
    int patientIndex() const { return m_family.proband; }

    bool m_patientMale = true;
    bool m_suspected = false;
    bool m_modified = false;
    genetics::Family m_family;

    struct Derived
    {
        Places places;
        genetics::FamilyRisk risk;
        std::array<Status, MemberCount> statuses{};
        std::vector<Status> members; // by family index
    };
    const Derived &derived() const;
    mutable bool m_derivedValid = false;
    mutable Derived m_derived;
};
