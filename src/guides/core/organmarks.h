#pragma once

#include "guides/core/organtable.h"

#include <QObject>

#include <array>

// The organs marked on the organ map, organ 1..8 in the table's order. The
// marks reach the pedigree once the map has been visited: linked() turns true
// after the first visit's sweep and stays so for the run.
class OrganMarks : public QObject
{
    Q_OBJECT
public:
    using Marks = std::array<bool, OrganTable::Count>;

    explicit OrganMarks(QObject *parent = nullptr);

    // Organ n (1..8); false outside.
    bool marked(int n) const;
    bool any() const;
    const Marks &all() const { return m_marks; }
    bool linked() const { return m_linked; }

    void setMarked(int n, bool on);
    void toggle(int n);
    void clear();
    void setLinked();

signals:
    // A mark changed, the marks were cleared or they now reach the pedigree.
    void changed();

private:
    Marks m_marks{};
    bool m_linked = false;
};
