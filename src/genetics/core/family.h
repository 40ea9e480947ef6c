#pragma once

#include <QString>

#include <vector>

// A family of any shape: every member with a sex, up to two parents within
// the family, a GLA test result and what a pedigree shows of them. This is
// what the risk engine, the family file, the PED exchange, the pedigree
// drawing and the letter for relatives share.
namespace genetics {

enum class Sex { Male, Female };

enum class TestResult { Untested, VariantFound, NoVariant };

// The class the laboratory gives the family's variant (ACMG terms).
enum class VariantClass { Pathogenic, LikelyPathogenic, UncertainSignificance, LikelyBenign, Benign };

// Whether relatives may be offered a predictive test for the variant.
bool allowsCascade(VariantClass variantClass);

struct FamilyMember
{
    QString id;    // unique within the family (the PED individual id)
    QString label; // a short label or initials; may be empty
    Sex sex = Sex::Male;
    int father = -1; // index of the father in the family, -1 when not in it
    int mother = -1; // index of the mother, -1 when not in it
    int birthYear = 0;   // 0 when unknown
    bool deceased = false;
    int ageAtDeath = -1; // -1 when unknown
    TestResult test = TestResult::Untested;
    // Organ involvement recorded for this member (fills a woman's symbol).
    bool organInvolvement = false;
};

struct Family
{
    QString familyId;
    std::vector<FamilyMember> members;
    int proband = 0; // index of the proband (the patient)
    // The family's variant as the laboratory writes it (HGVS, free text).
    QString variantName;
    VariantClass variantClass = VariantClass::Pathogenic;

    int size() const { return int(members.size()); }
    const FamilyMember &at(int i) const { return members.at(std::size_t(i)); }
    FamilyMember &at(int i) { return members.at(std::size_t(i)); }
    // The member's index by id, -1 when none has it.
    int indexOf(const QString &id) const;
    // Indices of the members whose father or mother is i, in family order.
    std::vector<int> childrenOf(int i) const;
    // Whether i has neither parent in the family (partners included).
    bool isFounder(int i) const { return at(i).father < 0 && at(i).mother < 0; }
    // Whether two members share blood: one descends from the other, or
    // they have an ancestor in common (a member is their own ancestor).
    bool bloodRelated(int a, int b) const;
    // Whether any member has the variant.
    bool variantFound() const;
    // A problem that makes the family unusable (a duplicate or empty id, a
    // parent out of range or of the wrong sex, a member their own ancestor,
    // a proband out of range), in English; empty when there is none.
    QString structureProblem() const;
    // Indices in an order where parents come before their children; empty
    // when the family has a loop.
    std::vector<int> parentsFirst() const;
    // Generation of each member (0 for the earliest): a member is one below
    // the lower of their parents' generations, and partners share one.
    std::vector<int> generations() const;
};

} // namespace genetics
