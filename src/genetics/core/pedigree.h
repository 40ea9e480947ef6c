#pragma once

#include <QObject>
#include <QString>

#include <array>

// The family chart around the patient: father, mother, patient, partner, up
// to four siblings and up to five children. Each member present has a test
// state set by the user (untested, variant found, no variant found); the
// chart derives from the tested members alone, by X-linked inheritance of a
// pathogenic variant, what every other member's risk is and why:
//
// - a man with the variant gives it to every daughter and to no son; a woman
//   with it to each child with 50 %; a woman at risk r gives each child r/2,
//   a man at risk r each daughter r and no son; a member's risk combines the
//   mother's line and the father's line as 1 - (1 - m) x (1 - f);
// - the mother of a son with the variant is very likely its source (test
//   her); a daughter's variant may come from either parent until a parent's
//   test decides it; a negative test of the likely source leaves a new
//   variant or germline mosaicism, with a low but not zero risk for the
//   siblings;
// - organ marks only make the patient suspected: nothing is derived from a
//   suspicion.
//
// The genetics screen only draws this state.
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

    // Why a member stands where it stands.
    enum class Reason {
        None,
        Tested,                // a test result
        SuspectedByOrgans,     // organ marks fit: confirm with a genetic test
        SonHasVariant,         // mother of a son with the variant
        EitherParent,          // a parent of a daughter with the variant, neither tested
        OtherParentNegative,   // the other parent tested negative: very likely this one
        OtherParentIsSource,   // the other parent has the variant: this one is not needed as source
        FatherOfSon,           // a father does not give his X to a son
        MotherHasVariant,      // 50 % to each child
        MotherAtRisk,          // half her risk to each child
        MotherMayBeSource,     // up to 50 %: depends on the mother's test
        FatherHasVariant,      // every daughter
        FatherAtRisk,          // the same risk for each daughter
        FatherMayBeSource,     // up to 100 % for a daughter: depends on the father's test
        FatherGivesNoSon,      // 0 %: a father passes his Y to a son
        EitherParentDaughter,  // 50-100 %: 100 % from the father, 50 % from the mother
        EitherParentSon,       // 0-50 %: 50 % from the mother, none from the father
        GermlineMosaicism,     // low: a new variant or germline mosaicism in a parent
        BothLines,             // mother's line and father's line combined
        NoPath,                // no known path to the variant
        PartnerUnrelated,      // the partner is not of the family's blood
    };

    struct Status
    {
        State state = State::Absent;
        Reason reason = Reason::None;
        // The risk of having the variant, as fractions: equal for a figure,
        // apart for a range that depends on an untested parent.
        double low = 0;
        double high = 0;
        // Low but not zero (germline mosaicism) where the figures are 0.
        bool lowButNotZero = false;
        // For BothLines: the mother's and father's line (their high values).
        double motherLine = 0;
        double fatherLine = 0;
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
    Sex patientPicture() const { return m_patient; }
    Sex partnerPicture() const { return m_partner; }
    Sex sibling(int slot) const { return m_siblings.at(std::size_t(slot)); } // slot 0..3
    Sex child(int slot) const { return m_children.at(std::size_t(slot)); }   // slot 0..4
    int siblingCount() const;
    int childCount() const;
    bool descentArrow() const { return m_arrow; }
    // Any member's sex; None for an empty place.
    Sex sexOf(int member) const;

    // ---- test results and what follows ----
    Test test(int member) const { return m_tests.at(std::size_t(member)); }
    // Sets a present member's result; an empty place keeps none.
    void setTest(int member, Test test);
    // The chart's gesture: untested -> variant found -> no variant -> untested.
    void cycleTest(int member);
    static Test nextTest(Test test);
    // Whether any member holds a test result (clearing the chart loses it).
    bool holdsTestResult() const;
    // Whether removing the last child would take a partner's test result away.
    bool lastChildTakesPartnerResult() const;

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
    bool patientSexIsMale() const { return m_patientMale; }

    bool m_patientMale = true;
    Sex m_patient = Sex::Male;
    Sex m_partner = Sex::None;
    std::array<Sex, SiblingSlots> m_siblings{};
    std::array<Sex, ChildSlots> m_children{};
    bool m_arrow = false;
    bool m_suspected = false;
    std::array<Test, MemberCount> m_tests{};
};
