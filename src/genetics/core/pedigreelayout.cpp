#include "genetics/core/pedigreelayout.h"

#include <algorithm>
#include <map>
#include <utility>

namespace genetics {

namespace {

using Layout = PedigreeLayout;

// The rows: the family's generations, with a founder couple brought down to
// sit just over their children (two grandparents with no parents of their
// own are drawn one row over their daughter, not at the top of a taller
// line), and empty rows closed up.
std::vector<int> layoutRows(const Family &family)
{
    const int n = family.size();
    std::vector<int> gen = family.generations();
    if (int(gen.size()) != n)
        gen.assign(std::size_t(n), 0);
    std::vector<std::vector<int>> children(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        for (int parent : {family.at(c).father, family.at(c).mother})
            if (parent >= 0 && parent < n)
                children[std::size_t(parent)].push_back(c);
    }
    for (int round = 0; round <= n; ++round) {
        bool moved = false;
        for (int i = 0; i < n; ++i) {
            if (!family.isFounder(i) || children[std::size_t(i)].empty())
                continue;
            int highest = gen[std::size_t(children[std::size_t(i)].front())];
            for (int c : children[std::size_t(i)])
                highest = std::min(highest, gen[std::size_t(c)]);
            if (highest - 1 > gen[std::size_t(i)]) {
                gen[std::size_t(i)] = highest - 1;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    std::vector<int> used = gen;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (int &g : gen)
        g = int(std::lower_bound(used.begin(), used.end(), g) - used.begin());
    return gen;
}

// The family as the layout walks it: each member's partners (the other
// parents of their children, in the order of the first child they share)
// and children.
struct Links
{
    explicit Links(const Family &family)
        : partners(std::size_t(family.size())), children(std::size_t(family.size()))
    {
        for (int c = 0; c < family.size(); ++c) {
            const int father = family.at(c).father;
            const int mother = family.at(c).mother;
            for (int parent : {father, mother})
                if (parent >= 0)
                    children[std::size_t(parent)].push_back(c);
            if (father >= 0 && mother >= 0 && father != mother) {
                addPartner(father, mother);
                addPartner(mother, father);
            }
        }
    }
    void addPartner(int a, int b)
    {
        std::vector<int> &list = partners[std::size_t(a)];
        if (std::find(list.begin(), list.end(), b) == list.end())
            list.push_back(b);
    }
    bool arePartners(int a, int b) const
    {
        const std::vector<int> &list = partners[std::size_t(a)];
        return std::find(list.begin(), list.end(), b) != list.end();
    }

    std::vector<std::vector<int>> partners;
    std::vector<std::vector<int>> children;
};

// The left-to-right order of every row. A member is placed with their
// partners beside them and their children's whole lines under them; a
// partner whose own parents are in the family brings that line in on the
// far side, so the two lines meet at the couple (paternal relatives on the
// left, maternal on the right). The pieces are strips: a row-by-row list
// of members, laid side by side.
class Orderer
{
public:
    using Strip = std::map<int, std::vector<int>>;

    Orderer(const Family &family, const Links &links, const std::vector<int> &rows)
        : m_family(family), m_links(links), m_rows(rows), m_placed(std::size_t(family.size()), false)
    {
    }

    std::map<int, std::vector<int>> order()
    {
        Strip all;
        const int n = m_family.size();
        const int proband = m_family.proband >= 0 && m_family.proband < n ? m_family.proband : 0;
        std::vector<int> starts{proband};
        for (int i = 0; i < n; ++i)
            starts.push_back(i);
        for (int start : starts) {
            if (m_placed[std::size_t(start)])
                continue;
            // Up the father's line where there is one, else the mother's,
            // to the earliest ancestor not yet placed.
            int top = start;
            for (int step = 0; step < n; ++step) {
                const FamilyMember &m = m_family.at(top);
                if (m.father >= 0 && !m_placed[std::size_t(m.father)])
                    top = m.father;
                else if (m.mother >= 0 && !m_placed[std::size_t(m.mother)])
                    top = m.mother;
                else
                    break;
            }
            append(all, line(top));
            if (hasOriginToPlace(top))
                append(all, origin(top));
        }
        return all;
    }

private:
    static void append(Strip &to, const Strip &from)
    {
        for (const auto &[row, members] : from)
            to[row].insert(to[row].end(), members.begin(), members.end());
    }

    bool hasOriginToPlace(int m) const
    {
        const FamilyMember &member = m_family.at(m);
        return (member.father >= 0 && !m_placed[std::size_t(member.father)])
            || (member.mother >= 0 && !m_placed[std::size_t(member.mother)]);
    }

    // Whether a child will bring a partner's line in beside them.
    bool joinsAnotherLine(int child) const
    {
        for (int partner : m_links.partners[std::size_t(child)])
            if (!m_placed[std::size_t(partner)] && hasOriginToPlace(partner))
                return true;
        return false;
    }

    // Birth order where the years are known: the children with a year are
    // sorted by it within the places they hold in family order, the others
    // keep theirs. A child whose partner's line joins theirs then moves to
    // the end of the sibship that faces that line.
    std::vector<int> sibshipOrder(std::vector<int> children) const
    {
        std::vector<std::size_t> places;
        std::vector<int> dated;
        for (std::size_t k = 0; k < children.size(); ++k)
            if (m_family.at(children[k]).birthYear > 0) {
                places.push_back(k);
                dated.push_back(children[k]);
            }
        std::stable_sort(dated.begin(), dated.end(), [this](int a, int b) {
            return m_family.at(a).birthYear < m_family.at(b).birthYear;
        });
        for (std::size_t k = 0; k < places.size(); ++k)
            children[places[k]] = dated[k];
        std::stable_partition(children.begin(), children.end(), [this](int c) { return !joinsAnotherLine(c); });
        return children;
    }

    // A member with their partners, and under them their descendants.
    Strip line(int p)
    {
        Strip strip;
        m_placed[std::size_t(p)] = true;
        strip[m_rows[std::size_t(p)]].push_back(p);
        std::vector<int> newPartners;
        for (int q : m_links.partners[std::size_t(p)]) {
            if (m_placed[std::size_t(q)])
                continue;
            m_placed[std::size_t(q)] = true;
            std::vector<int> &row = strip[m_rows[std::size_t(q)]];
            // The second partner on the other side, so both touch p.
            if (newPartners.size() == 1 && m_rows[std::size_t(q)] == m_rows[std::size_t(p)])
                row.insert(std::find(row.begin(), row.end(), p), q);
            else
                row.push_back(q);
            newPartners.push_back(q);
        }
        // Each couple's children in the order the couple stands in the row.
        std::vector<int> couples = m_links.partners[std::size_t(p)];
        const std::vector<int> &row = strip[m_rows[std::size_t(p)]];
        std::stable_sort(couples.begin(), couples.end(), [&row](int a, int b) {
            const auto at = [&row](int m) { return std::find(row.begin(), row.end(), m) - row.begin(); };
            return at(a) < at(b);
        });
        couples.push_back(-1); // children whose other parent is not in the family
        for (int q : couples) {
            std::vector<int> kids;
            for (int c : m_links.children[std::size_t(p)]) {
                const FamilyMember &child = m_family.at(c);
                const int other = child.father == p ? child.mother : child.father;
                if (other == q && !m_placed[std::size_t(c)])
                    kids.push_back(c);
            }
            for (int c : sibshipOrder(kids))
                if (!m_placed[std::size_t(c)])
                    append(strip, line(c));
        }
        for (int q : newPartners)
            if (hasOriginToPlace(q))
                append(strip, origin(q));
        return strip;
    }

    // The line a placed member comes from: their parents, their siblings
    // with their descendants, and on up.
    Strip origin(int m)
    {
        const FamilyMember &member = m_family.at(m);
        const int father = member.father >= 0 && !m_placed[std::size_t(member.father)] ? member.father : -1;
        const int mother = member.mother >= 0 && !m_placed[std::size_t(member.mother)] ? member.mother : -1;
        int root = father >= 0 ? father : mother;
        // The parent whose own parents come in too stands on the outside.
        if (father >= 0 && mother >= 0 && hasOriginToPlace(father) && !hasOriginToPlace(mother))
            root = mother;
        if (root < 0)
            return {};
        Strip strip = line(root);
        if (hasOriginToPlace(root))
            append(strip, origin(root));
        return strip;
    }

    const Family &m_family;
    const Links &m_links;
    const std::vector<int> &m_rows;
    std::vector<bool> m_placed;
};

// Least-squares positions in the given order that keep each neighbour at
// least its gap away: the pool-adjacent-violators solution on the targets
// less the running gaps.
std::vector<double> closestInOrder(const std::vector<double> &targets, const std::vector<double> &gaps)
{
    const std::size_t n = targets.size();
    std::vector<double> offset(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        offset[i] = offset[i - 1] + gaps[i];
    struct Block
    {
        double sum;
        int count;
    };
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < n; ++i) {
        blocks.push_back({targets[i] - offset[i], 1});
        while (blocks.size() >= 2) {
            const Block &last = blocks[blocks.size() - 1];
            const Block &before = blocks[blocks.size() - 2];
            if (before.sum / before.count <= last.sum / last.count)
                break;
            const Block merged{before.sum + last.sum, before.count + last.count};
            blocks.pop_back();
            blocks.back() = merged;
        }
    }
    std::vector<double> out;
    out.reserve(n);
    for (const Block &block : blocks)
        for (int k = 0; k < block.count; ++k)
            out.push_back(block.sum / block.count + offset[out.size()]);
    return out;
}

class Positioner
{
public:
    Positioner(const Family &family, const Links &links, const std::vector<std::vector<int>> &rows)
        : m_family(family), m_links(links), m_rows(rows), m_x(std::size_t(family.size()), 0.0)
    {
        for (const std::vector<int> &row : m_rows) {
            double x = 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                if (k > 0)
                    x += gap(row[k - 1], row[k]);
                m_x[std::size_t(row[k])] = x;
            }
        }
    }

    // Children under their parents and parents over their children, as far
    // as the order and the gaps allow: each row in turn moves towards where
    // its neighbours above and below would have it, down the rows and back
    // up, until it settles; the last pass up centres parents over children.
    std::vector<double> positions()
    {
        const int count = int(m_rows.size());
        for (int round = 0; round < 60; ++round) {
            for (int r = 0; r < count; ++r)
                solveRow(r, true, true);
            for (int r = count - 1; r >= 0; --r)
                solveRow(r, true, true);
        }
        for (int r = count - 1; r >= 0; --r)
            solveRow(r, false, true);
        for (int r = 0; r < count; ++r)
            solveRow(r, true, false);
        return m_x;
    }

    double gap(int a, int b) const
    {
        const FamilyMember &ma = m_family.at(a);
        const FamilyMember &mb = m_family.at(b);
        const bool siblings = (ma.father >= 0 && ma.father == mb.father) || (ma.mother >= 0 && ma.mother == mb.mother);
        if (siblings || m_links.arePartners(a, b))
            return Layout::SlotWidth;
        return Layout::SlotWidth + Layout::GroupGap;
    }

private:
    // Where a member's parents would put them: their sibship (the children
    // of the same two parents) moved as one under the parents' middle.
    bool fromParents(int m, double *target) const
    {
        const FamilyMember &member = m_family.at(m);
        if (member.father < 0 && member.mother < 0)
            return false;
        double middle = 0;
        if (member.father >= 0 && member.mother >= 0)
            middle = (m_x[std::size_t(member.father)] + m_x[std::size_t(member.mother)]) / 2;
        else
            middle = m_x[std::size_t(member.father >= 0 ? member.father : member.mother)];
        double low = m_x[std::size_t(m)], high = low;
        for (int s = 0; s < m_family.size(); ++s) {
            const FamilyMember &other = m_family.at(s);
            if (other.father == member.father && other.mother == member.mother) {
                low = std::min(low, m_x[std::size_t(s)]);
                high = std::max(high, m_x[std::size_t(s)]);
            }
        }
        *target = m_x[std::size_t(m)] + middle - (low + high) / 2;
        return true;
    }

    // Where a member's children would put them: the member and their
    // partners moved as one over the middle of the children.
    bool fromChildren(int m, double *target) const
    {
        const std::vector<int> &children = m_links.children[std::size_t(m)];
        if (children.empty())
            return false;
        double low = m_x[std::size_t(children.front())], high = low;
        for (int c : children) {
            low = std::min(low, m_x[std::size_t(c)]);
            high = std::max(high, m_x[std::size_t(c)]);
        }
        double left = m_x[std::size_t(m)], right = left;
        for (int q : m_links.partners[std::size_t(m)]) {
            left = std::min(left, m_x[std::size_t(q)]);
            right = std::max(right, m_x[std::size_t(q)]);
        }
        *target = m_x[std::size_t(m)] + (low + high) / 2 - (left + right) / 2;
        return true;
    }

    // The partner a member who married in keeps beside them: the first
    // partner with parents in the family; -1 for anyone else.
    int heldBy(int m) const
    {
        const FamilyMember &member = m_family.at(m);
        if (member.father >= 0 || member.mother >= 0)
            return -1;
        for (int q : m_links.partners[std::size_t(m)])
            if (m_family.at(q).father >= 0 || m_family.at(q).mother >= 0)
                return q;
        return -1;
    }

    void solveRow(int r, bool useParents, bool useChildren)
    {
        const std::vector<int> &row = m_rows[std::size_t(r)];
        if (row.empty())
            return;
        std::vector<double> targets, gaps;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int m = row[k];
            if (heldBy(m) >= 0) {
                targets.push_back(0); // set below, beside the partner's
                gaps.push_back(k > 0 ? gap(row[k - 1], m) : 0.0);
                continue;
            }
            double sum = 0, t = 0;
            int n = 0;
            if (useParents && fromParents(m, &t)) {
                sum += t;
                ++n;
            }
            if (useChildren && fromChildren(m, &t)) {
                sum += t;
                ++n;
            }
            targets.push_back(n > 0 ? sum / n : m_x[std::size_t(m)]);
            gaps.push_back(k > 0 ? gap(row[k - 1], m) : 0.0);
        }
        // A partner who married in goes where their partner is going, one
        // slot to their side.
        for (std::size_t k = 0; k < row.size(); ++k) {
            const int q = heldBy(row[k]);
            if (q < 0)
                continue;
            const auto at = std::find(row.begin(), row.end(), q);
            const double side = m_x[std::size_t(row[k])] >= m_x[std::size_t(q)] ? 1 : -1;
            const double partner = at == row.end() ? m_x[std::size_t(q)] : targets[std::size_t(at - row.begin())];
            targets[k] = partner + side * Layout::SlotWidth;
        }
        const std::vector<double> x = closestInOrder(targets, gaps);
        for (std::size_t k = 0; k < row.size(); ++k)
            m_x[std::size_t(row[k])] = x[k];
    }

    const Family &m_family;
    const Links &m_links;
    const std::vector<std::vector<int>> &m_rows;
    std::vector<double> m_x;
};

} // namespace

QString romanNumeral(int n)
{
    if (n <= 0)
        return QString::number(n);
    static const std::pair<int, const char *> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},   {4, "IV"},  {1, "I"},
    };
    QString out;
    for (const auto &[value, letters] : kNumerals)
        while (n >= value) {
            out += QLatin1String(letters);
            n -= value;
        }
    return out;
}

PedigreeLayout layOutPedigree(const Family &family)
{
    PedigreeLayout layout;
    const int n = family.size();
    if (n == 0) {
        layout.size = QSizeF(Layout::LeftMargin + Layout::Margin, 2 * Layout::Margin);
        return layout;
    }
    // A family with a loop of descent or a parent out of range has no rows
    // to speak of: its members stand in one row, unconnected.
    bool sound = true;
    for (const FamilyMember &m : family.members)
        sound = sound && m.father >= -1 && m.father < n && m.mother >= -1 && m.mother < n;
    sound = sound && !family.parentsFirst().empty();
    Family plain;
    if (!sound) {
        plain.members = family.members;
        for (FamilyMember &m : plain.members)
            m.father = m.mother = -1;
    }
    const Family &f = sound ? family : plain;

    const Links links(f);
    const std::vector<int> rowOf = layoutRows(f);
    Orderer orderer(f, links, rowOf);
    const std::map<int, std::vector<int>> ordered = orderer.order();
    const int rowCount = ordered.empty() ? 0 : ordered.rbegin()->first + 1;
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(rowCount));
    for (const auto &[r, members] : ordered)
        rows[std::size_t(r)] = members;

    Positioner positioner(f, links, rows);
    std::vector<double> x = positioner.positions();
    double least = x.front();
    for (double v : x)
        least = std::min(least, v);
    const double shift = Layout::LeftMargin + Layout::SlotWidth / 2 - least;
    double widest = 0;
    for (double &v : x) {
        v += shift;
        widest = std::max(widest, v);
    }

    const auto top = [](int r) { return Layout::Margin + r * Layout::RowPitch; };
    const double half = Layout::SymbolSize / 2;
    layout.members.resize(std::size_t(n));
    for (int r = 0; r < rowCount; ++r) {
        int number = 0;
        for (int m : rows[std::size_t(r)]) {
            PedigreeLayout::Member &box = layout.members[std::size_t(m)];
            box.generation = r;
            box.number = ++number;
            box.symbol = QRectF(x[std::size_t(m)] - half, top(r), Layout::SymbolSize, Layout::SymbolSize);
            box.text = QRectF(x[std::size_t(m)] - Layout::TextWidth / 2, top(r) + Layout::SymbolSize + 0.1,
                              Layout::TextWidth, Layout::TextBand);
        }
        layout.generations.push_back({romanNumeral(r + 1), QPointF(Layout::LeftMargin / 2, top(r) + half)});
    }

    // Relationship lines: partners side by side are joined at mid-height;
    // partners with someone between them by a line that goes over the top.
    const auto between = [&](int a, int b) {
        const int r = layout.members[std::size_t(a)].generation;
        if (r != layout.members[std::size_t(b)].generation)
            return false;
        const std::vector<int> &row = rows[std::size_t(r)];
        const auto ia = std::find(row.begin(), row.end(), a) - row.begin();
        const auto ib = std::find(row.begin(), row.end(), b) - row.begin();
        return std::abs(ia - ib) > 1;
    };
    std::map<std::pair<int, int>, QPointF> coupleMiddle;
    for (int a = 0; a < n; ++a)
        for (int b : links.partners[std::size_t(a)]) {
            if (b < a)
                continue;
            QRectF left = layout.members[std::size_t(a)].symbol;
            QRectF right = layout.members[std::size_t(b)].symbol;
            if (left.center().x() > right.center().x())
                std::swap(left, right);
            PedigreeLayout::Line line;
            line.kind = f.bloodRelated(a, b) ? PedigreeLayout::LineKind::Consanguineous
                                             : PedigreeLayout::LineKind::Relationship;
            QPointF middle;
            if (between(a, b)) {
                const double over = left.top() - 0.35;
                line.points = {QPointF(left.center().x(), left.top()), QPointF(left.center().x(), over),
                               QPointF(right.center().x(), over), QPointF(right.center().x(), right.top())};
                middle = QPointF((left.center().x() + right.center().x()) / 2, over);
            } else {
                line.points = {QPointF(left.right(), left.center().y()), QPointF(right.left(), right.center().y())};
                middle = (line.points.front() + line.points.back()) / 2;
            }
            layout.lines.push_back(line);
            coupleMiddle[{std::min(a, b), std::max(a, b)}] = middle;
        }

    // Sibships: the children of the same two parents (or of one parent, the
    // other not in the family).
    std::map<std::pair<int, int>, std::vector<int>> sibships;
    for (int c = 0; c < n; ++c) {
        const FamilyMember &child = f.at(c);
        if (child.father >= 0 || child.mother >= 0)
            sibships[{child.father, child.mother}].push_back(c);
    }
    for (const auto &[parents, children] : sibships) {
        const auto [father, mother] = parents;
        QPointF start;
        if (father >= 0 && mother >= 0 && father != mother) {
            start = coupleMiddle[{std::min(father, mother), std::max(father, mother)}];
        } else {
            // One parent in the family: a short line from the side of their
            // symbol, clear of the words under it, then down.
            const QRectF symbol = layout.members[std::size_t(father >= 0 ? father : mother)].symbol;
            const QPointF side(symbol.right(), symbol.center().y());
            start = QPointF(symbol.center().x() + Layout::SlotWidth / 2, symbol.center().y());
            layout.lines.push_back({PedigreeLayout::LineKind::Relationship, {side, start}});
        }
        const double childTop = layout.members[std::size_t(children.front())].symbol.top();
        const double sibY = childTop - 0.6;
        layout.lines.push_back({PedigreeLayout::LineKind::Descent, {start, QPointF(start.x(), sibY)}});
        double low = start.x(), high = start.x();
        for (int c : children) {
            const QRectF symbol = layout.members[std::size_t(c)].symbol;
            low = std::min(low, symbol.center().x());
            high = std::max(high, symbol.center().x());
            layout.lines.push_back({PedigreeLayout::LineKind::Individual,
                                    {QPointF(symbol.center().x(), sibY), QPointF(symbol.center().x(), symbol.top())}});
        }
        if (high > low)
            layout.lines.push_back({PedigreeLayout::LineKind::Sibship, {QPointF(low, sibY), QPointF(high, sibY)}});
    }

    layout.size = QSizeF(widest + Layout::SlotWidth / 2 + Layout::Margin,
                         top(std::max(rowCount - 1, 0)) + Layout::SymbolSize + 0.1 + Layout::TextBand + Layout::Margin);
    return layout;
}

} // namespace genetics
