#pragma once

#include "guides/organtable.h"

#include <QObject>

#include <array>

class QPlainTextEdit;
class SvgPicture;
class TVELNORA;

// The organ check list: the organ map (screen 3) with its eight organ
// overlays and body figures, and the results list (screen 6) with a link
// frame per marked organ. An organ is marked exactly while its overlay shows.
class OrganScreen : public QObject
{
    Q_OBJECT
public:
    explicit OrganScreen(TVELNORA &window);

    bool FirstOrganVisit() const { return m_firstOrganVisit; }
    // Organ n (1..8) is marked while its overlay is shown.
    bool organMarked(int n) const;

    // Main menu entry: shows the map, with the sweep on the first visit.
    void Circle52Click();
    // Organ toggles, one per hot spot of the ring.
    void Circle19Click() { toggleOrgan(1); }
    void Circle8Click() { toggleOrgan(2); }
    void Circle25Click() { toggleOrgan(3); }
    void Circle23Click() { toggleOrgan(4); }
    void Circle26Click() { toggleOrgan(5); }
    void Circle29Click() { toggleOrgan(6); }
    void Circle28Click() { toggleOrgan(7); }
    void Circle30Click() { toggleOrgan(8); }
    // Selection of results: fills the list and shows screen 6.
    void Circle35Click();
    // "+info" notice of the organ map.
    void Circle103Click();
    // Copies the results list with its title.
    void Circle11Click();

    // Hooks for the other screens.
    void LimpiaOrganos();
    void ListadoEnfermedades();
    void showSexFigure(bool male);

private:
    void toggleOrgan(int n);

    TVELNORA &m_window;
    OrganList m_list;
    std::array<SvgPicture *, OrganTable::Count> m_overlays{};
    std::array<SvgPicture *, OrganTable::Count> m_frames{};
    SvgPicture *m_hombre = nullptr;
    SvgPicture *m_mujer = nullptr;
    QPlainTextEdit *m_fabryText = nullptr;
    bool m_firstOrganVisit = true;
    // During the first-visit sweep: the organ whose overlay is flashing (0
    // for none) and whether that organ is marked, which a click may change.
    int m_sweepOrgan = 0;
    bool m_sweepMark = false;
};
