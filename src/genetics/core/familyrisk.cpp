/*
 * Works out, for each member of a family in which a variant has been found, the chance of carrying
 * it under X-linked inheritance, with a reason and test advice. computeFamilyRisk first extends
 * the family with implicit partners. It then searches for the smallest sets of founders whose
 * carrying explains every result: smallestSets proposes the sets and weigh checks each one. When
 * no set explains the results, it falls back in turn to a new variant, then germline mosaic
 * parents, then setting aside conflicting results. Each adopted explanation is weighed exactly by
 * enumerating genotypes, and a member's chance is reported as the range over those explanations.
 * reasonText, adviceCode and conflictNote turn the outcome into text.
 */
#include "genetics/core/familyrisk.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace genetics {

namespace {

// Chances within this of 0 or 1 are snapped to exactly 0 or 1 when ranges are reported, and serve
// as the threshold for "certain" and "none" when reasons are chosen.
constexpr double kTiny = 1e-12;
// Beyond this many weighed configurations the family is too large to weigh
// exactly (a family of a clinic stays far below it).
constexpr long long kMaxConfigurations = 4'000'000;
// Beyond this many founder sets tried the search stops.
constexpr long long kMaxSetsTried = 200'000;

using Dist = std::array<double, 3>; // P(0, 1, 2 copies)

// The family with an implicit founder for every missing parent of a member
// who has one parent given, and what the weighing needs of each member.
struct Pedigree
{
    // Indices from real on are implicit founders added by extend; they have no FamilyMember, so
    // code that reaches into the family checks an index against real or family.size() first.
    int real = 0; // members 0..real-1 are the family's own
    std::vector<Sex> sex;
    std::vector<int> father;
    std::vector<int> mother;
    std::vector<TestResult> test;
    // Built by extend so that each member comes after both its parents; weigh relies on this when
    // it reads a parent's genotype or distribution.
    std::vector<int> order; // parents first
    // Holds each member's children, through both fathers and mothers.
    std::vector<std::vector<int>> children;

    int size() const { return int(sex.size()); }
    // In the extended pedigree a non-founder always has both parents, because extend supplies the
    // missing one.
    bool founder(int i) const { return father[std::size_t(i)] < 0 && mother[std::size_t(i)] < 0; }
};

// Copies each member's sex, parents and result. A member with exactly one parent known gets an
// implicit founder of the opposite sex as the other parent. The children lists and the
// parents-first order are then rebuilt for the whole extended pedigree.
Pedigree extend(const Family &family)
{
    Pedigree p;
    p.real = family.size();
    for (const FamilyMember &m : family.members) {
        p.sex.push_back(m.sex);
        p.father.push_back(m.father);
        p.mother.push_back(m.mother);
        p.test.push_back(m.test);
    }
    for (int i = 0; i < p.real; ++i) {
        const bool hasFather = p.father[std::size_t(i)] >= 0;
        const bool hasMother = p.mother[std::size_t(i)] >= 0;
        if (hasFather == hasMother)
            continue;
        // One unknown parent per known parent: the children of one known
        // parent with an unknown other are taken as full siblings.
        const int known = hasFather ? p.father[std::size_t(i)] : p.mother[std::size_t(i)];
        // While implicit founders are being added, children[j - real] holds only the known partner
        // of implicit founder j, so this finds an existing partner of known. For example, two
        // daughters of one father with no mother given both get the same implicit mother.
        int implicit = -1;
        for (int j = p.real; j < p.size(); ++j)
            if (p.children[std::size_t(j - p.real)].front() == known)
                implicit = j;
        if (implicit < 0) {
            implicit = p.size();
            // Only a father given means the mother is missing, so the implicit founder is female;
            // otherwise it is male.
            p.sex.push_back(hasFather ? Sex::Female : Sex::Male);
            p.father.push_back(-1);
            p.mother.push_back(-1);
            p.test.push_back(TestResult::Untested);
            p.children.push_back({known}); // temporarily: the known partner
        }
        (hasFather ? p.mother : p.father)[std::size_t(i)] = implicit;
    }
    // Discards the temporary partner lists and rebuilds the children of every member, implicit
    // ones included.
    p.children.assign(std::size_t(p.size()), {});
    for (int i = 0; i < p.size(); ++i) {
        if (p.father[std::size_t(i)] >= 0)
            p.children[std::size_t(p.father[std::size_t(i)])].push_back(i);
        if (p.mother[std::size_t(i)] >= 0)
            p.children[std::size_t(p.mother[std::size_t(i)])].push_back(i);
    }
    // waiting counts each member's parents not yet placed. Founders start at zero and seed the
    // order; each child is appended once its last parent is placed, so order grows while it is
    // being read.
    std::vector<int> waiting(std::size_t(p.size()), 0);
    for (int i = 0; i < p.size(); ++i) {
        waiting[std::size_t(i)] = (p.father[std::size_t(i)] >= 0) + (p.mother[std::size_t(i)] >= 0);
        if (waiting[std::size_t(i)] == 0)
            p.order.push_back(i);
    }
    for (std::size_t k = 0; k < p.order.size(); ++k)
        for (int c : p.children[std::size_t(p.order[k])])
            if (--waiting[std::size_t(c)] == 0)
                p.order.push_back(c);
    return p;
}

// One explanation to weigh: the founders who carry, a new variant, parents
// taken as germline mosaics, results set aside.
struct Scenario
{
    // Indexed by member, but read only for founders, whose genotype it fixes.
    std::vector<char> carrier;  // founders carrying one copy
    // Member taken to carry one copy whatever its parents pass on; -1 when there is none.
    int newVariant = -1;
    // A parent marked here passes the variant with chance 0.5 even at genotype 0 (see fromMother
    // and fromFather).
    std::vector<char> mosaic;   // tested negative, yet may pass the variant on
    std::vector<char> ignored;  // results set aside (treated as untested)
};

struct Weighing
{
    // True when at least one genotype configuration agrees with every result not set aside.
    bool possible = false;
    // Set once kMaxConfigurations is exceeded; the search stops there.
    bool tooComplex = false;
    // Filled and normalised only when weigh is not asked to stop at the first possible
    // configuration.
    std::vector<Dist> dist; // posterior of each member
};

TestResult resultOf(const Pedigree &p, const Scenario &s, int i)
{
    // A result set aside by the scenario reads as Untested, so it agrees with any genotype.
    return s.ignored[std::size_t(i)] ? TestResult::Untested : p.test[std::size_t(i)];
}

// The chance that a child receives the mother's and the father's X.
double fromMother(const Scenario &s, int mother, int g)
{
    // g is the mother's number of copies. A carrier passes the variant to half her children and a
    // homozygous mother to all of them. A non-carrier passes it only as a mosaic, at 0.5. A
    // missing parent passes nothing.
    if (mother < 0)
        return 0;
    if (g == 0)
        return s.mosaic[std::size_t(mother)] ? 0.5 : 0.0;
    return g == 1 ? 0.5 : 1.0;
}

double fromFather(const Scenario &s, int father, int g)
{
    if (father < 0)
        return 0;
    // A father gives his only X to every daughter, so any copy gives 1. Sons are not handled here
    // because childDist ignores pf for them.
    if (g == 0)
        return s.mosaic[std::size_t(father)] ? 0.5 : 0.0;
    return 1.0;
}

Dist childDist(Sex sex, double pm, double pf)
{
    // A son takes only his mother's X, so pm alone sets his 0 or 1 copy; a daughter takes one X
    // from each parent independently. Example: a carrier mother (pm 0.5) and unaffected father (pf
    // 0) give a daughter {0.5, 0.5, 0}; an affected father (pf 1) gives {0, 0.5, 0.5}.
    if (sex == Sex::Male)
        return {1 - pm, pm, 0};
    return {(1 - pm) * (1 - pf), pm * (1 - pf) + (1 - pm) * pf, pm * pf};
}

bool agrees(TestResult t, int g)
{
    // VariantFound needs at least one copy, NoVariant none, and Untested agrees with anything.
    return t == TestResult::Untested || (t == TestResult::VariantFound) == (g > 0);
}

// Weighs every genotype of the members whose results matter (the tested and
// their ancestors) under a scenario, and carries each configuration down to
// the others; with `firstOnly` stops at the first possible configuration.
Weighing weigh(const Pedigree &p, const Scenario &s, bool firstOnly)
{
    const int n = p.size();
    // core marks tested members and all their ancestors; their genotypes are enumerated jointly
    // because the results condition them. Every parent of a core member is core too, so a core
    // child's parents already have genotypes in g when it is reached.
    std::vector<char> core(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        if (resultOf(p, s, i) == TestResult::Untested)
            continue;
        std::vector<int> todo{i};
        while (!todo.empty()) {
            const int m = todo.back();
            todo.pop_back();
            if (m < 0 || core[std::size_t(m)])
                continue;
            core[std::size_t(m)] = 1;
            todo.push_back(p.father[std::size_t(m)]);
            todo.push_back(p.mother[std::size_t(m)]);
        }
    }
    std::vector<int> coreOrder;
    std::vector<int> restOrder;
    // Splitting p.order in place keeps both lists parents-first.
    for (int i : p.order)
        (core[std::size_t(i)] ? coreOrder : restOrder).push_back(i);

    Weighing out;
    out.dist.assign(std::size_t(n), Dist{0, 0, 0});
    // Genotype chosen for each core member on walk's current path.
    std::vector<int> g(std::size_t(n), 0);
    // Each non-core member's distribution under the current configuration, recomputed every time
    // so that a child can read its parent's.
    std::vector<Dist> rest(std::size_t(n), Dist{0, 0, 0});
    double total = 0;
    long long configurations = 0;
    bool stop = false;

    // The new-variant member and founders have a fixed genotype: one copy if carrying, else none.
    // The zero distribution for others is never read.
    auto distOf = [&](int i) -> Dist {
        if (i == s.newVariant)
            return {0, 1, 0};
        if (p.founder(i))
            return s.carrier[std::size_t(i)] ? Dist{0, 1, 0} : Dist{1, 0, 0};
        return {};
    };

    // walk(k, w) tries each genotype of coreOrder[k] that has a non-zero prior and agrees with its
    // result; w is the product of the priors chosen so far. A complete assignment is one
    // configuration, and it adds w to total and to each member's dist.
    std::function<void(std::size_t, double)> walk = [&](std::size_t k, double w) {
        if (stop)
            return;
        if (k == coreOrder.size()) {
            // Every configuration that agrees with the results counts toward the limit.
            if (++configurations > kMaxConfigurations) {
                out.tooComplex = true;
                stop = true;
                return;
            }
            total += w;
            out.possible = true;
            // A feasibility check needs only possible, so dist stays empty and the walk ends at
            // once.
            if (firstOnly) {
                stop = true;
                return;
            }
            for (int i : coreOrder)
                out.dist[std::size_t(i)][std::size_t(g[std::size_t(i)])] += w;
            // The others follow from their parents; given the weighed
            // members, parents outside them are taken as independent.
            for (int i : restOrder) {
                Dist d;
                if (i == s.newVariant || p.founder(i)) {
                    d = distOf(i);
                } else {
                    // A core parent has its chosen genotype with certainty. A non-core parent uses
                    // the distribution computed for it earlier in this pass, since restOrder puts
                    // parents first.
                    auto parentDist = [&](int parent) -> Dist {
                        if (parent < 0)
                            return {1, 0, 0};
                        if (core[std::size_t(parent)]) {
                            Dist one{0, 0, 0};
                            one[std::size_t(g[std::size_t(parent)])] = 1;
                            return one;
                        }
                        return rest[std::size_t(parent)];
                    };
                    const int mo = p.mother[std::size_t(i)];
                    const int fa = p.father[std::size_t(i)];
                    const Dist dm = parentDist(mo);
                    const Dist df = parentDist(fa);
                    double pm = 0;
                    double pf = 0;
                    // Averages the passing chance over the parent's distribution; e.g. a
                    // non-mosaic mother with {0.5, 0.5, 0} gives pm = 0.5 × 0.5 = 0.25.
                    for (int x = 0; x < 3; ++x) {
                        pm += dm[std::size_t(x)] * fromMother(s, mo, x);
                        pf += df[std::size_t(x)] * fromFather(s, fa, x);
                    }
                    d = childDist(p.sex[std::size_t(i)], pm, pf);
                }
                rest[std::size_t(i)] = d;
                for (int x = 0; x < 3; ++x)
                    out.dist[std::size_t(i)][std::size_t(x)] += w * d[std::size_t(x)];
            }
            return;
        }
        const int i = coreOrder[k];
        Dist d;
        if (i == s.newVariant || p.founder(i)) {
            d = distOf(i);
        } else {
            const int mo = p.mother[std::size_t(i)];
            const int fa = p.father[std::size_t(i)];
            d = childDist(p.sex[std::size_t(i)], fromMother(s, mo, mo < 0 ? 0 : g[std::size_t(mo)]),
                          fromFather(s, fa, fa < 0 ? 0 : g[std::size_t(fa)]));
        }
        const TestResult t = resultOf(p, s, i);
        for (int x = 0; x < 3; ++x) {
            // Pruning zero-prior genotypes and genotypes contrary to the result means that only
            // configurations agreeing with every result reach the end of the walk.
            if (d[std::size_t(x)] <= 0 || !agrees(t, x))
                continue;
            g[std::size_t(i)] = x;
            walk(k + 1, w * d[std::size_t(x)]);
        }
    };
    walk(0, 1.0);
    // Dividing by the summed weight of all agreeing configurations turns the sums into each
    // member's posterior given the results.
    if (out.possible && !firstOnly && total > 0)
        for (Dist &d : out.dist)
            for (double &x : d)
                x /= total;
    return out;
}

// The founders (or the new variant) from whom a member's X can come.
QSet<int> sourcesOf(const Pedigree &p, const Scenario &s, int member)
{
    // Walks up the X line: every member goes to its mother, and a woman also to her father, since
    // a man's X comes from his mother alone. Founders and the new-variant member end a branch and
    // are the sources.
    QSet<int> out;
    std::vector<int> todo{member};
    QSet<int> seen;
    while (!todo.empty()) {
        const int m = todo.back();
        todo.pop_back();
        if (m < 0 || seen.contains(m))
            continue;
        seen.insert(m);
        if (m == s.newVariant || p.founder(m)) {
            out.insert(m);
            continue;
        }
        // -2 records that a parent taken as mosaic lies on the way. A non-founder always has a
        // mother in the extended pedigree, which this index relies on.
        if (s.mosaic[std::size_t(p.mother[std::size_t(m)])] ||
            (p.father[std::size_t(m)] >= 0 && s.mosaic[std::size_t(p.father[std::size_t(m)])]))
            out.insert(-2); // a mosaic parent can be the source
        todo.push_back(p.mother[std::size_t(m)]);
        if (p.sex[std::size_t(m)] == Sex::Female)
            todo.push_back(p.father[std::size_t(m)]);
    }
    return out;
}

struct Search
{
    // The founder sets of the smallest size that weigh found possible.
    std::vector<std::vector<int>> sets;
    bool tooComplex = false;
};

// The smallest sets of founders that, with the scenario's new variant and
// mosaics, explain every result.
Search smallestSets(const Pedigree &p, Scenario s)
{
    Search out;
    // For each positive not already explained by the new variant or a mosaic, the founders that
    // could be its source; a carrier set must meet every one of these. Example: a son with the
    // variant, an untested mother and founder grandparents needs {grandmother, grandfather}, so at
    // size 1 both {grandmother} and {grandfather} are tried.
    std::vector<QSet<int>> needs;
    QSet<int> candidates;
    for (int i = 0; i < p.size(); ++i) {
        if (resultOf(p, s, i) != TestResult::VariantFound)
            continue;
        QSet<int> sources = sourcesOf(p, s, i);
        if (sources.contains(s.newVariant) || sources.contains(-2))
            continue; // explained without a founder
        sources.remove(s.newVariant);
        needs.push_back(sources);
        candidates.unite(sources);
    }
    // Sorting fixes the search order and makes each set come out ascending.
    std::vector<int> pool(candidates.begin(), candidates.end());
    std::sort(pool.begin(), pool.end());
    // Founders tested negative can never be the source.
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](int f) { return resultOf(p, s, f) == TestResult::NoVariant; }),
               pool.end());
    long long tried = 0;
    const int most = int(pool.size());
    // Sizes are tried from smallest up. With nothing to explain, only the empty set is tried,
    // which checks that the negative results agree on their own.
    for (int k = needs.empty() ? 0 : 1; k <= most; ++k) {
        std::vector<int> pick(static_cast<std::size_t>(k));
        std::function<void(int, int)> choose = [&](int from, int depth) {
            if (out.tooComplex)
                return;
            // A full pick is kept only if it meets every need and weigh finds a configuration
            // agreeing with all results. Only picks that meet every need count toward
            // kMaxSetsTried.
            if (depth == k) {
                for (const QSet<int> &need : needs) {
                    bool hit = false;
                    for (int f : pick)
                        hit = hit || need.contains(f);
                    if (!hit)
                        return;
                }
                if (++tried > kMaxSetsTried) {
                    out.tooComplex = true;
                    return;
                }
                // s is this function's own copy, so setting carriers here does not reach the
                // caller.
                std::fill(s.carrier.begin(), s.carrier.end(), 0);
                for (int f : pick)
                    s.carrier[std::size_t(f)] = 1;
                const Weighing w = weigh(p, s, true);
                if (w.tooComplex)
                    out.tooComplex = true;
                else if (w.possible)
                    out.sets.push_back(pick);
                return;
            }
            // Indices are chosen increasing, so each combination is visited once.
            for (int i = from; i < most; ++i) {
                pick[std::size_t(depth)] = pool[std::size_t(i)];
                choose(i + 1, depth + 1);
            }
        };
        choose(0, 0);
        // All working sets of the first size that yields any are kept; larger sizes are then not
        // tried.
        if (!out.sets.empty() || out.tooComplex)
            break;
        if (needs.empty())
            break; // nothing to explain and still impossible: no set helps
    }
    return out;
}

double carries(const Dist &d)
{
    // Chance of at least one copy.
    return d[1] + d[2];
}

Scenario emptyScenario(const Pedigree &p)
{
    Scenario s;
    s.carrier.assign(std::size_t(p.size()), 0);
    s.mosaic.assign(std::size_t(p.size()), 0);
    s.ignored.assign(std::size_t(p.size()), 0);
    return s;
}

int generationOf(const Family &family, const std::vector<int> &gens, int i)
{
    // Implicit founders have no generation in the family and count as generation 0.
    return i < family.size() ? gens[std::size_t(i)] : 0;
}

// The possible source parents of a member with the variant, when they are
// all in the family and all tested negative (else empty).
std::vector<int> negativeSourceParents(const Pedigree &p, const Scenario &s, int i)
{
    // A son's X can come only from his mother, a daughter's from either parent. Each such parent
    // must be a real member tested negative, or the list is empty.
    const int mo = p.mother[std::size_t(i)];
    const int fa = p.father[std::size_t(i)];
    std::vector<int> parents;
    if (mo < 0 || mo >= p.real || resultOf(p, s, mo) != TestResult::NoVariant)
        return {};
    parents.push_back(mo);
    if (p.sex[std::size_t(i)] == Sex::Female) {
        if (fa < 0 || fa >= p.real || resultOf(p, s, fa) != TestResult::NoVariant)
            return {};
        parents.push_back(fa);
    }
    return parents;
}

} // namespace

// Families without a found variant, or with a structure problem, get only tested flags and default
// reasons. Otherwise the stages run in this order: founder sets, one new variant, mosaic parents,
// results set aside. The first stage that explains the results (or is too complex to tell) is
// adopted.
FamilyRisk computeFamilyRisk(const Family &family)
{
    FamilyRisk out;
    const int n = family.size();
    out.members.assign(std::size_t(n), MemberRisk{});
    out.variantFound = family.variantFound();
    for (int i = 0; i < n; ++i) {
        MemberRisk &r = out.members[std::size_t(i)];
        r.tested = family.at(i).test != TestResult::Untested;
        // Untested reasons stay NoVariantInFamily unless explanations are weighed below.
        r.reason = r.tested ? RiskReason::Tested : RiskReason::NoVariantInFamily;
    }
    if (!out.variantFound || !family.structureProblem().isEmpty())
        return out;

    const Pedigree p = extend(family);
    const std::vector<int> gens = family.generations();
    Scenario scenario = emptyScenario(p);
    // The plain explanation: carrying founders, with every result taken as given.
    Search search = smallestSets(p, scenario);

    auto positives = [&](const Scenario &s) {
        std::vector<int> list;
        for (int i = 0; i < p.real; ++i)
            if (resultOf(p, s, i) == TestResult::VariantFound)
                list.push_back(i);
        return list;
    };

    std::vector<int> retest;
    // Runs only when no founder set explains the results as given.
    if (search.sets.empty() && !search.tooComplex) {
        // One new variant: the earliest member with the variant whose
        // possible source parents all tested negative.
        int best = -1;
        for (int i : positives(scenario)) {
            if (negativeSourceParents(p, scenario, i).empty())
                continue;
            // The earliest generation wins; on a tie the first in member order is kept.
            if (best < 0 || generationOf(family, gens, i) < generationOf(family, gens, best))
                best = i;
        }
        if (best >= 0) {
            Scenario withNew = scenario;
            withNew.newVariant = best;
            Search again = smallestSets(p, withNew);
            // The new variant is adopted only if it now explains the results or is too complex to
            // tell; its negative parents are then marked for retesting.
            if (!again.sets.empty() || again.tooComplex) {
                scenario = withNew;
                search = again;
                out.newVariantMember = best;
                retest = negativeSourceParents(p, scenario, best);
            }
        }
    }
    // Reached only when the new-variant stage was not adopted, so scenario is still the empty one.
    if (search.sets.empty() && !search.tooComplex) {
        // Two or more children with the variant from parents who tested
        // negative: a parent may be a germline mosaic (or a false negative).
        std::vector<int> count(std::size_t(p.size()), 0);
        for (int i : positives(scenario))
            for (int parent : negativeSourceParents(p, scenario, i))
                ++count[std::size_t(parent)];
        Scenario mosaic = emptyScenario(p);
        std::vector<int> mosaicParents;
        // A parent counts as mosaic only when at least two positive children name it as a negative
        // source parent.
        for (int i = 0; i < p.real; ++i)
            if (count[std::size_t(i)] >= 2) {
                mosaic.mosaic[std::size_t(i)] = 1;
                mosaicParents.push_back(i);
            }
        if (!mosaicParents.empty()) {
            Search again = smallestSets(p, mosaic);
            if (!again.sets.empty() || again.tooComplex) {
                scenario = mosaic;
                search = again;
                out.mosaicParents = mosaicParents;
                retest = mosaicParents;
                // The mosaic explanation still reports the results as impossible. conflicting
                // lists the mosaic parents and their positive children.
                out.impossible = true;
                out.conflicting = mosaicParents;
                for (int i : positives(scenario))
                    for (int parent : negativeSourceParents(p, scenario, i))
                        if (mosaic.mosaic[std::size_t(parent)] &&
                            std::find(out.conflicting.begin(), out.conflicting.end(), i) == out.conflicting.end())
                            out.conflicting.push_back(i);
                std::sort(out.conflicting.begin(), out.conflicting.end());
            }
        }
    }
    if (search.sets.empty() && !search.tooComplex) {
        // Impossible under X-linked inheritance: name the results that,
        // set aside, would leave the rest explained (the fewest of them),
        // and weigh the rest.
        out.impossible = true;
        std::vector<int> tested;
        for (int i = 0; i < p.real; ++i)
            if (p.test[std::size_t(i)] != TestResult::Untested)
                tested.push_back(i);
        QSet<int> named;
        // Tries setting aside 1, then 2, then 3 tested results. Every combination of the first
        // size that leaves a founder set explaining the rest goes into named, so named can hold
        // more than that many members.
        for (int k = 1; k <= 3 && named.isEmpty(); ++k) {
            std::vector<int> pick(static_cast<std::size_t>(k));
            std::function<void(int, int)> choose = [&](int from, int depth) {
                if (depth == k) {
                    Scenario trial = emptyScenario(p);
                    for (int m : pick)
                        trial.ignored[std::size_t(m)] = 1;
                    if (!smallestSets(p, trial).sets.empty())
                        for (int m : pick)
                            named.insert(m);
                    return;
                }
                for (int i = from; i < int(tested.size()); ++i) {
                    pick[std::size_t(depth)] = tested[std::size_t(i)];
                    choose(i + 1, depth + 1);
                }
            };
            choose(0, 0);
        }
        // Prefers setting aside only the named negative results, keeping positives. Failing that
        // it sets aside all named results. If that also fails, or no positive is left, it sets
        // aside every negative result in the family.
        Scenario rest = emptyScenario(p);
        for (int m : named)
            if (p.test[std::size_t(m)] == TestResult::NoVariant)
                rest.ignored[std::size_t(m)] = 1;
        Search kept = smallestSets(p, rest);
        if (kept.sets.empty()) {
            // Set aside every named result, then every negative one.
            for (int m : named)
                rest.ignored[std::size_t(m)] = 1;
            kept = smallestSets(p, rest);
        }
        if (kept.sets.empty() || positives(rest).empty()) {
            rest = emptyScenario(p);
            for (int i = 0; i < p.real; ++i)
                rest.ignored[std::size_t(i)] = p.test[std::size_t(i)] == TestResult::NoVariant;
            kept = smallestSets(p, rest);
        }
        scenario = rest;
        search = kept;
        out.conflicting.assign(named.begin(), named.end());
        std::sort(out.conflicting.begin(), out.conflicting.end());
    }
    if (search.tooComplex) {
        out.tooComplex = true;
        return out;
    }
    // Founder sets are counted only when the results are explained plainly; with a new variant or
    // impossible results the count is 0.
    out.explanations = out.impossible || out.newVariantMember >= 0 ? 0 : int(search.sets.size());

    // Weigh every explanation.
    std::vector<std::vector<Dist>> posteriors;
    // Each set is weighed in full under the adopted scenario; one that is too complex ends the
    // calculation.
    for (const std::vector<int> &set : search.sets) {
        Scenario s = scenario;
        std::fill(s.carrier.begin(), s.carrier.end(), 0);
        for (int f : set)
            s.carrier[std::size_t(f)] = 1;
        const Weighing w = weigh(p, s, false);
        if (w.tooComplex) {
            out.tooComplex = true;
            return out;
        }
        posteriors.push_back(w.dist);
        // Only real members are reported, so a set made of implicit founders gives an empty entry.
        std::vector<int> real;
        for (int f : set)
            if (f < p.real)
                real.push_back(f);
        out.sourceSets.push_back(real);
    }
    if (posteriors.empty())
        return out;

    // Whether the family's variant reaches a member along blood relations.
    std::vector<int> found = positives(emptyScenario(p));
    for (int i = 0; i < n; ++i) {
        MemberRisk &r = out.members[std::size_t(i)];
        for (int k : found)
            r.familyVariantApplies = r.familyVariantApplies || family.bloodRelated(i, k);
    }

    // byDescent below reads parents' posteriors from the first explanation only.
    const std::vector<Dist> &first = posteriors.front();
    for (int i = 0; i < n; ++i) {
        MemberRisk &r = out.members[std::size_t(i)];
        if (r.tested)
            continue;
        double low = 1;
        double high = 0;
        for (const std::vector<Dist> &post : posteriors) {
            const double v = carries(post[std::size_t(i)]);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Differences under 1e-9 are rounding, so the range collapses and the member does not get
        // DependsOnSource.
        if (high - low < 1e-9)
            low = high;
        r.low = std::clamp(low, 0.0, 1.0);
        r.high = std::clamp(high, 0.0, 1.0);
        if (r.high < kTiny)
            r.low = r.high = 0;
        if (r.low > 1 - kTiny)
            r.low = r.high = 1;

        // By descent alone: the parents' chances, taken as independent.
        const int mo = p.mother[std::size_t(i)];
        const int fa = p.father[std::size_t(i)];
        // A founder has no parents to descend from, so its figure is its highest chance.
        if (p.founder(i)) {
            r.byDescent = r.high;
        } else {
            // Combines the parents' posteriors as if independent. Example: a mother certain with
            // {0, 1, 0} and a non-carrier father give 0.5 for a son or a daughter. Comparing this
            // with high below shows whether other results moved the member's chance.
            double pm = 0;
            double pf = 0;
            for (int x = 0; x < 3; ++x) {
                pm += first[std::size_t(mo)][std::size_t(x)] * fromMother(scenario, mo, x);
                if (fa >= 0)
                    pf += first[std::size_t(fa)][std::size_t(x)] * fromFather(scenario, fa, x);
            }
            const Dist d = childDist(p.sex[std::size_t(i)], pm, pf);
            r.byDescent = d[1] + d[2];
        }
    }
    // A member's chance in the explanation least favourable to it.
    auto leastChance = [&](int j) {
        double least = 1;
        for (const std::vector<Dist> &post : posteriors)
            least = std::min(least, carries(post[std::size_t(j)]));
        return least;
    };
    auto mostChance = [&](int j) {
        double most = 0;
        for (const std::vector<Dist> &post : posteriors)
            most = std::max(most, carries(post[std::size_t(j)]));
        return most;
    };
    // Whether a founder at 0 could carry alongside the first explanation
    // (merely not needed as a source) or the results rule it out.
    auto founderFits = [&](int f) {
        // Adds f as a carrier to the first set; if some configuration still agrees, the founder
        // could carry and merely is not needed.
        Scenario trial = scenario;
        std::fill(trial.carrier.begin(), trial.carrier.end(), 0);
        for (int c : search.sets.front())
            trial.carrier[std::size_t(c)] = 1;
        trial.carrier[std::size_t(f)] = 1;
        return weigh(p, trial, true).possible;
    };
    // Why, once every figure is known.
    for (int i = 0; i < n; ++i) {
        MemberRisk &r = out.members[std::size_t(i)];
        if (r.tested)
            continue;
        const int mo = p.mother[std::size_t(i)];
        const int fa = p.father[std::size_t(i)];
        const bool female = p.sex[std::size_t(i)] == Sex::Female;
        const double fatherChance = fa >= 0 ? leastChance(fa) : 0;
        if (r.low != r.high) {
            r.reason = RiskReason::DependsOnSource;
        } else if (r.high >= 1) {
            // A daughter of a father certain to carry must carry; any other certain member is an
            // obligate carrier.
            r.reason = female && fa >= 0 && fatherChance >= 1 - kTiny ? RiskReason::FatherHasVariant
                                                                        : RiskReason::ObligateCarrier;
        } else if (r.high <= 0) {
            // A man with a son who has the variant (found, or certain).
            bool sonHas = false;
            // Only real sons count (c < n); a son counts when his variant was found or is certain.
            for (int c : p.children[std::size_t(i)])
                sonHas = sonHas || (c < n && p.sex[std::size_t(c)] == Sex::Male &&
                                    (out.members[std::size_t(c)].low >= 1 ||
                                     family.at(c).test == TestResult::VariantFound));
            if (!female && sonHas)
                r.reason = RiskReason::NotSourceOfSon;
            else if (!female && fa >= 0 && mostChance(fa) > kTiny && r.byDescent < kTiny)
                r.reason = RiskReason::FatherGivesNoSon;
            else if (r.byDescent > kTiny)
                r.reason = RiskReason::ExcludedByResults;
            else if (p.founder(i) && r.familyVariantApplies)
                r.reason = founderFits(i) ? RiskReason::OtherSource : RiskReason::ExcludedByResults;
            else
                r.reason = RiskReason::NoPath;
        } else if (std::abs(r.high - r.byDescent) < 1e-9) {
            // MotherHasVariant needs a mother certain to carry and, for a daughter, a father who
            // surely does not.
            const bool motherHas = mo >= 0 && leastChance(mo) >= 1 - kTiny;
            r.reason = motherHas && (!female || fa < 0 || mostChance(fa) < kTiny) ? RiskReason::MotherHasVariant
                                                                       : RiskReason::InheritedRisk;
        } else {
            r.reason = r.high < r.byDescent ? RiskReason::LoweredByResults : RiskReason::RaisedByResults;
        }
    }

    // A new variant: its siblings are at a low risk, not zero (mosaicism in
    // a parent); a germline mosaic parent: up to 50 % for each child.
    if (out.newVariantMember >= 0) {
        const int d = out.newVariantMember;
        for (int i = 0; i < n; ++i) {
            MemberRisk &r = out.members[std::size_t(i)];
            if (r.tested || i == d)
                continue;
            // A sibling shares the new-variant member's mother, or, when that member is a woman,
            // also its father. Only members with a chance of zero are raised to low-but-not-zero.
            const bool sibling = p.mother[std::size_t(i)] == p.mother[std::size_t(d)] ||
                                 (p.sex[std::size_t(d)] == Sex::Female &&
                                  p.father[std::size_t(i)] == p.father[std::size_t(d)]);
            if (sibling && (p.mother[std::size_t(i)] >= 0 || p.father[std::size_t(i)] >= 0) && r.high <= 0) {
                r.lowButNotZero = true;
                r.reason = RiskReason::NewVariantLow;
            }
        }
    }
    // Untested real children of a mosaic parent who have any chance keep their high figure, while
    // their low drops to 0.
    for (int parent : out.mosaicParents)
        for (int c : p.children[std::size_t(parent)]) {
            if (c >= n)
                continue;
            MemberRisk &r = out.members[std::size_t(c)];
            if (r.tested || r.high <= 0)
                continue;
            r.low = 0;
            r.reason = RiskReason::GermlineMosaicism;
        }

    // Advice is given only where the variant class allows cascade testing. Relatives by blood of a
    // positive get Targeted advice; others get Sequencing for women or EnzymeAndSequencing for
    // men.
    const bool cascade = allowsCascade(family.variantClass);
    for (int i = 0; i < n; ++i) {
        MemberRisk &r = out.members[std::size_t(i)];
        if (r.tested)
            continue;
        r.toTest = cascade && (r.high > 0 || r.lowButNotZero);
        if (r.toTest)
            r.advice = r.familyVariantApplies ? TestAdvice::Targeted
                       : family.at(i).sex == Sex::Female ? TestAdvice::Sequencing
                                                         : TestAdvice::EnzymeAndSequencing;
    }
    // Parents to retest come from the new-variant or mosaic stage; this replaces even their Tested
    // reason. Implicit founders are skipped.
    for (int parent : retest) {
        if (parent >= n)
            continue;
        MemberRisk &r = out.members[std::size_t(parent)];
        r.reason = RiskReason::RetestParent;
        r.toTest = cascade;
        r.advice = cascade ? TestAdvice::Retest : TestAdvice::None;
    }
    return out;
}

QString reasonText(RiskReason reason)
{
    // Fixed English text for each RiskReason; a value outside the enumeration gives an empty
    // string.
    switch (reason) {
    case RiskReason::Tested: return QStringLiteral("test result");
    case RiskReason::NoVariantInFamily: return QStringLiteral("no variant found in the family");
    case RiskReason::ObligateCarrier:
        return QStringLiteral("obligate carrier: a relative's variant must have passed through (unless new)");
    case RiskReason::FatherHasVariant: return QStringLiteral("father has the variant: every daughter has it");
    case RiskReason::FatherGivesNoSon: return QStringLiteral("a father passes his Y, not his X, to a son");
    case RiskReason::NotSourceOfSon:
        return QStringLiteral("a father passes no X to a son: not the source of his son's variant");
    case RiskReason::OtherSource: return QStringLiteral("another member explains the variant: not its source");
    case RiskReason::MotherHasVariant: return QStringLiteral("mother has the variant: 50 % for each child");
    case RiskReason::DependsOnSource: return QStringLiteral("depends on which parent is the source: test the parents");
    case RiskReason::InheritedRisk: return QStringLiteral("inherited through a parent at risk");
    case RiskReason::LoweredByResults: return QStringLiteral("lowered by relatives' negative results");
    case RiskReason::RaisedByResults: return QStringLiteral("raised by relatives' results");
    case RiskReason::ExcludedByResults: return QStringLiteral("ruled out by relatives' results");
    case RiskReason::NoPath: return QStringLiteral("no blood line to the variant");
    case RiskReason::NewVariantLow: return QStringLiteral("new variant or mosaicism: low, not zero");
    case RiskReason::GermlineMosaicism:
        return QStringLiteral("a parent may be a germline mosaic: up to 50 %");
    case RiskReason::RetestParent:
        return QStringLiteral("germline mosaicism or a false-negative result: retest (another tissue or a more "
                              "sensitive method)");
    case RiskReason::SuspectedByOrgans: return QStringLiteral("organ signs fit Fabry disease: confirm with a genetic test");
    }
    return {};
}

QString adviceCode(TestAdvice advice)
{
    // Targeted and Retest share one code; None has an empty code.
    switch (advice) {
    case TestAdvice::None: return {};
    case TestAdvice::Targeted:
    case TestAdvice::Retest: return QStringLiteral("targeted");
    case TestAdvice::Sequencing: return QStringLiteral("sequencing");
    case TestAdvice::EnzymeAndSequencing: return QStringLiteral("enzyme_and_sequencing");
    }
    return {};
}

QString conflictNote(const Family &family, const FamilyRisk &risk)
{
    // Only impossible results get a note. With mosaic parents, the note names the conflicting
    // members and the parents, with %2 used twice; otherwise it gives the generic message.
    if (!risk.impossible)
        return {};
    QStringList names;
    for (int i : risk.conflicting)
        if (i >= 0 && i < family.size())
            names << family.at(i).id;
    if (!risk.mosaicParents.empty()) {
        QStringList parents;
        for (int i : risk.mosaicParents)
            parents << family.at(i).id;
        return QStringLiteral("results of %1 are impossible under X-linked inheritance without germline "
                              "mosaicism or a false-negative result in %2 (recurrence up to 50 %); retest %2")
            .arg(names.join(QStringLiteral(", ")), parents.join(QStringLiteral(", ")));
    }
    return QStringLiteral("results of %1 are impossible under X-linked inheritance: check for a sample mix-up, "
                          "non-paternity or mosaicism")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace genetics
