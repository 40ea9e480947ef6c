#pragma once

#include "guides/core/organmarks.h"
#include "guides/core/organtable.h"

#include <QObject>

#include <array>

class HotSpot;
class QPlainTextEdit;
class SvgPicture;
class Host;

// The organ check list: the organ map (screen 3) with its eight organ
// overlays and body figures, and the results list (screen 6) with a link
// frame per marked organ. The marks live in an OrganMarks model; an organ's
// overlay shows while it is marked (and while the first visit's sweep
// flashes it).
class OrganScreen : public QObject
{
    Q_OBJECT
public:
    explicit OrganScreen(Host &host);

    OrganMarks &marks() { return m_marks; }
    const OrganMarks &marks() const { return m_marks; }
    bool organMarked(int n) const { return m_marks.marked(n); }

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

    // Clears the marks and the results list's frames.
    void LimpiaOrganos();
    // Builds the results list in the language now chosen.
    void ListadoEnfermedades();
    // Shows the man's or the woman's figure in the middle of the map.
    void showSexFigure(bool male);
    // Re-labels the screen after a language change.
    void retranslate() { ListadoEnfermedades(); }

signals:
    // The map's own change-of-sex (Circle93) and clear-all (Circle94) buttons;
    // the genetics screen asks and acts.
    void changeSexRequested();
    void clearAllRequested();

private:
    void toggleOrgan(int n);
    void showMarks();

    Host &m_host;
    OrganMarks m_marks;
    OrganList m_list;
    std::array<SvgPicture *, OrganTable::Count> m_overlays{};
    std::array<SvgPicture *, OrganTable::Count> m_frames{};
    std::array<HotSpot *, OrganTable::Count> m_spots{}; // the organ buttons, read as check boxes
    SvgPicture *m_hombre = nullptr;
    SvgPicture *m_mujer = nullptr;
    QPlainTextEdit *m_fabryText = nullptr;
    bool m_firstOrganVisit = true;
    // During the first-visit sweep: the organ whose overlay is flashing (0
    // for none); a click on it changes its mark, shown when the flash ends.
    int m_sweepOrgan = 0;
};
