#pragma once

#include "genetics/core/family.h"

#include <QString>
#include <QStringList>

#include <vector>

// The risk engine of a family: every member's chance of carrying the
// family's GLA variant given every test result in the family, by X-linked
// inheritance. One engine for the screen, the clipboard, the PDF, the letter
// and `--family`.
//
// Tests are taken as certain. The engine looks for the smallest sets of
// founders (members with no parent in the family, partners included, and the
// unknown parent of a member with one parent given) whose variant explains
// every "variant found" and agrees with every "no variant". For each such
// set it conditions exactly on all results: a founder of the set carries one
// copy, every other founder none; a mother passes each of her copies with
// one half, a father his X to every daughter and to no son; a woman may
// carry a copy from each parent. An untested member's risk is one figure
// when every set gives the same, else the range over the sets.
//
// When no set explains the results, one new variant is allowed in the
// earliest member with the variant whose possible source parents (the
// mother of a son; both parents of a daughter) all tested negative. When
// two or more children of such parents have the variant, the parent is taken
// as a possible germline mosaic (recurrence up to 50 %). Results that remain
// unexplained are impossible under X-linked inheritance: the members are
// named and their results kept; the risks then come from the results that
// do not conflict.
namespace genetics {

enum class RiskReason {
    Tested,             // a test result (no figure)
    NoVariantInFamily,  // nobody in the family has the variant
    ObligateCarrier,    // 100 %: a descendant's variant must have passed through
    FatherHasVariant,   // 100 %: a father gives his X to every daughter
    FatherGivesNoSon,   // 0 %: a father gives his Y to a son
    NotSourceOfSon,     // 0 %: a father is not the source of his son's variant
    OtherSource,        // 0 %: another member explains the variant (parsimony)
    MotherHasVariant,   // 50 %: each child of a woman with the variant
    DependsOnSource,    // a range: depends on which founder is the source
    InheritedRisk,      // through a parent (or parents) at risk
    LoweredByResults,   // lower than by descent alone: relatives' negative results
    RaisedByResults,    // higher than by descent alone: relatives' results
    ExcludedByResults,  // 0 %: relatives' results rule it out
    NoPath,             // no blood line to anyone with the variant
    NewVariantLow,      // a sibling of a new variant: low, not zero (mosaicism)
    GermlineMosaicism,  // up to 50 %: a parent may be a germline mosaic
    RetestParent,       // tested negative, may be a germline mosaic or a false negative: retest
    SuspectedByOrgans,  // the chart's own: organ signs fit, confirm with a genetic test
};

enum class TestAdvice {
    None,
    Targeted,             // the family's variant
    Sequencing,           // a woman: full GLA sequencing
    EnzymeAndSequencing,  // a man: enzyme activity and GLA sequencing
    Retest,               // repeat in another tissue or with a more sensitive method
};

struct MemberRisk
{
    bool tested = false;
    double low = 0;  // fraction 0..1; equal to high for one figure
    double high = 0;
    // Low but not zero where the figures are 0 (a new variant in a sibling).
    bool lowButNotZero = false;
    // The figure by descent alone from the parents' risks (before the
    // results of this member's descendants and siblings are weighed).
    double byDescent = 0;
    RiskReason reason = RiskReason::NoPath;
    bool toTest = false;
    TestAdvice advice = TestAdvice::None;
    // The family's variant reaches this member along blood relations.
    bool familyVariantApplies = false;
};

struct FamilyRisk
{
    std::vector<MemberRisk> members; // in family order
    bool variantFound = false;
    // How many smallest sets of founders explain the results (0 when the
    // results needed a new variant or are impossible).
    int explanations = 0;
    std::vector<std::vector<int>> sourceSets;
    // A new variant (or low-level mosaicism) in this member, -1 when none.
    int newVariantMember = -1;
    // Parents who may be germline mosaics (or had a false negative result).
    std::vector<int> mosaicParents;
    // Results impossible under X-linked inheritance: the members named.
    bool impossible = false;
    std::vector<int> conflicting;
    // The family is too large to weigh exactly; no figures were computed.
    bool tooComplex = false;
};

FamilyRisk computeFamilyRisk(const Family &family);

// The reason in English, short (the `--family` output's words).
QString reasonText(RiskReason reason);
// `targeted`, `sequencing`, `enzyme_and_sequencing`, or empty.
QString adviceCode(TestAdvice advice);
// The English note naming the members whose results conflict, and the
// likely causes; empty when none.
QString conflictNote(const Family &family, const FamilyRisk &risk);

} // namespace genetics
