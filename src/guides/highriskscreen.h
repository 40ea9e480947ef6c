#pragma once

#include <QObject>

class SvgPicture;
class Shape;
class TVELNORA;

// The high-risk screening screen (screen 13): five situations, each ticked
// by its marker or its text; a ticked situation shows its check mark and its
// dial in the result box. The selection is what is shown: nothing else is
// kept.
class HighRiskScreen : public QObject
{
    Q_OBJECT
public:
    HighRiskScreen(TVELNORA &window, QObject *parent);

    void Circle74Click() { toggle(1); }
    void Circle76Click() { toggle(2); }
    void Circle79Click() { toggle(3); }
    void Circle80Click() { toggle(4); }
    void Circle81Click() { toggle(5); }
    // Shows the rings of the result box exactly while a dial is shown.
    void DibujaCirculo();
    // Writes the screen's texts in the language now chosen.
    void applyLanguage();

private:
    void build();
    void toggle(int n);

    TVELNORA &m_window;
    SvgPicture *m_checks[5] = {};
    SvgPicture *m_dials[5] = {};
    Shape *m_ring = nullptr;
    Shape *m_ringEdge = nullptr;
};
