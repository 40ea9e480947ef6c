/*
 * Answers questions about a family kept as one flat list, where each parent link is an index into
 * that same list and -1 means a parent outside it. childrenOf and the ancestor walk read those
 * links directly. parentsFirst builds an order with parents before children and also serves as the
 * loop test; structureProblem uses it only after its range checks, and generations uses it as its
 * visiting order. structureProblem returns at the first problem it meets.
 */
#include "genetics/core/family.h"

#include <QSet>

#include <algorithm>

namespace genetics {

bool allowsCascade(VariantClass variantClass)
{
    return variantClass == VariantClass::Pathogenic || variantClass == VariantClass::LikelyPathogenic;
}

int Family::indexOf(const QString &id) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i).id == id)
            return i;
    return -1;
}

std::vector<int> Family::childrenOf(int i) const
{
    std::vector<int> out;
    for (int c = 0; c < size(); ++c)
        if (at(c).father == i || at(c).mother == i)
            out.push_back(c);
    return out;
}

namespace {

// Every ancestor of a member, the member included.
QSet<int> ancestorsOf(const Family &family, int i)
{
    QSet<int> out;
    std::vector<int> todo{i};
    while (!todo.empty()) {
        const int m = todo.back();
        todo.pop_back();
        // A negative index is a parent outside the family. The contains test keeps shared
        // ancestors from being walked twice, and it lets the walk end even when the links form a
        // loop.
        if (m < 0 || out.contains(m))
            continue;
        out.insert(m);
        todo.push_back(family.at(m).father);
        todo.push_back(family.at(m).mother);
    }
    return out;
}

} // namespace

bool Family::bloodRelated(int a, int b) const
{
    const QSet<int> left = ancestorsOf(*this, a);
    const QSet<int> right = ancestorsOf(*this, b);
    // Each set holds its own member, so descent counts: if a is b's grandparent, a is in right.
    // Two partners who married in share nothing and give false; a member compared with itself
    // gives true.
    return left.intersects(right);
}

bool Family::variantFound() const
{
    return std::any_of(members.begin(), members.end(),
                       [](const FamilyMember &m) { return m.test == TestResult::VariantFound; });
}

std::vector<int> Family::parentsFirst() const
{
    // Kahn's order over the parent links; a loop leaves members behind.
    std::vector<int> waiting(members.size(), 0);
    for (int i = 0; i < size(); ++i)
        waiting[std::size_t(i)] = (at(i).father >= 0) + (at(i).mother >= 0);
    std::vector<int> order;
    for (int i = 0; i < size(); ++i)
        if (waiting[std::size_t(i)] == 0)
            order.push_back(i);
    // order grows inside this loop and serves as the queue. For father 0, mother 1 and child 2,
    // waiting starts at [0,0,2]; placing 0 and then 1 brings the child to 0, giving [0,1,2].
    for (std::size_t k = 0; k < order.size(); ++k)
        for (int c : childrenOf(order[k])) {
            // A member who is both father and mother of a child counts twice.
            waiting[std::size_t(c)] -= (at(c).father == order[k]) + (at(c).mother == order[k]);
            if (waiting[std::size_t(c)] == 0)
                order.push_back(c);
        }
    // Members on a loop never reach zero waiting parents, so the order falls short.
    if (int(order.size()) != size())
        return {};
    return order;
}

QString Family::structureProblem() const
{
    if (members.empty())
        return QStringLiteral("the family has no member");
    QSet<QString> ids;
    for (int i = 0; i < size(); ++i) {
        const FamilyMember &m = at(i);
        if (m.id.trimmed().isEmpty())
            return QStringLiteral("member %1 has no identifier").arg(i + 1);
        if (ids.contains(m.id))
            return QStringLiteral("the identifier %1 is used twice").arg(m.id);
        ids.insert(m.id);
        // Ranges are checked before the sex tests, because those tests index the parents through
        // at(), which would throw.
        if (m.father >= size() || m.mother >= size() || m.father < -1 || m.mother < -1)
            return QStringLiteral("%1 has a parent who is not in the family").arg(m.id);
        if (m.father >= 0 && at(m.father).sex != Sex::Male)
            return QStringLiteral("%1's father %2 is not a man").arg(m.id, at(m.father).id);
        if (m.mother >= 0 && at(m.mother).sex != Sex::Female)
            return QStringLiteral("%1's mother %2 is not a woman").arg(m.id, at(m.mother).id);
    }
    if (proband < 0 || proband >= size())
        return QStringLiteral("the proband is not in the family");
    if (parentsFirst().empty())
        return QStringLiteral("a member is their own ancestor");
    return {};
}

std::vector<int> Family::generations() const
{
    std::vector<int> gen(members.size(), 0);
    const std::vector<int> order = parentsFirst();
    // A family with a loop leaves every member at generation 0.
    if (order.empty())
        return gen;
    // Children one below their lower parent; a partner who married in takes
    // the generation of the other parent of their children; repeat until
    // nothing moves (a partner's move can move their children).
    for (int round = 0; round <= size(); ++round) {
        bool moved = false;
        for (int i : order) {
            const FamilyMember &m = at(i);
            int g = 0;
            if (m.father >= 0)
                g = std::max(g, gen[std::size_t(m.father)] + 1);
            if (m.mother >= 0)
                g = std::max(g, gen[std::size_t(m.mother)] + 1);
            // Worked case: founders 0 and 1 have son 2, founder 3 is his partner, and 4 is their
            // child, so the order is 0,1,3,2,4. Round one sets 2 to 1 and 4 to 2, and 3 stays at 0
            // because 2 was still 0 when 3 was seen. Round two lifts 3 to 1, and round three moves
            // nothing.
            if (isFounder(i))
                for (int c : childrenOf(i)) {
                    const int other = at(c).father == i ? at(c).mother : at(c).father;
                    if (other >= 0 && other != i)
                        g = std::max(g, gen[std::size_t(other)]);
                }
            if (g != gen[std::size_t(i)]) {
                gen[std::size_t(i)] = g;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return gen;
}

} // namespace genetics
