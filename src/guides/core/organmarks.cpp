/*
 * Keeps one on/off mark per organ and a linked flag that is only ever set, announcing each change
 * through changed().
 */
#include "guides/core/organmarks.h"

#include <algorithm>

OrganMarks::OrganMarks(QObject *parent) : QObject(parent)
{
}

bool OrganMarks::marked(int n) const
{
    // The range test comes first, so an out-of-range n never indexes the array.
    return n >= 1 && n <= OrganTable::Count && m_marks[std::size_t(n - 1)];
}

bool OrganMarks::any() const
{
    return std::any_of(m_marks.begin(), m_marks.end(), [](bool on) { return on; });
}

void OrganMarks::setMarked(int n, bool on)
{
    if (n < 1 || n > OrganTable::Count)
        return;
    m_marks[std::size_t(n - 1)] = on;
    emit changed();
}

void OrganMarks::toggle(int n)
{
    // For an n outside 1..8, setMarked ignores the call, so nothing changes.
    setMarked(n, !marked(n));
}

void OrganMarks::clear()
{
    m_marks.fill(false);
    emit changed();
}

void OrganMarks::setLinked()
{
    m_linked = true;
    emit changed();
}
