#pragma once

#include "app/ui/host.h"
#include "genetics/core/pedigree.h"

#include <QObject>

#include <array>

class HotSpot;
class Shape;
class SvgPicture;
class TextLabel;
class OrganMarks;

// The genetics screen (screen 14): draws the family chart, turns clicks on
// its hot spots and member pictures into chart operations, and offers the
// clear-all and change-of-sex questions (also asked for the organ map) and
// the genetic information page. The chart follows the organ marks: it listens
// to their model's changed signal.
class GeneticsScreen : public QObject
{
    Q_OBJECT
public:
    GeneticsScreen(Host &host, const OrganMarks &organs);

    Pedigree &pedigree() { return m_pedigree; }

    // Main menu entry: shows the screen and flashes the caveat.
    void Circle77Click();
    // Clear all, after confirmation (also the organ map's Circle94).
    void Circle91Click();
    // Change of the patient's sex, after confirmation (also the organ map's Circle93).
    void Circle92Click();
    // The genetic information text page.
    void Circle118Click();

    // The chart operations as the screen's controls call them.
    void gmyoClick() { m_pedigree.gmyoClick(); }
    // The father's mark; a male patient's father cannot be marked, which a
    // short notice explains.
    void Circle89Click();
    void Circle90Click() { m_pedigree.toggleMother(); }
    void gmparClick() { m_pedigree.togglePartner(); }
    void Circle83Click() { m_pedigree.addSibling(Pedigree::Sex::Male); }
    void Circle85Click() { m_pedigree.addSibling(Pedigree::Sex::Female); }
    void Circle84Click() { m_pedigree.addChild(Pedigree::Sex::Male); }
    void Circle86Click() { m_pedigree.addChild(Pedigree::Sex::Female); }
    void Circle87Click() { m_pedigree.removeLastSibling(); }
    void Circle88Click() { m_pedigree.removeLastChild(); }

    // Clears the chart down to the patient.
    void LimpiaFabryGen() { m_pedigree.LimpiaFabryGen(); }
    // The patient's sex on the data entry changed, or a new patient was
    // started: the chart starts again from the patient alone.
    void setPatientMale(bool male) { m_pedigree.setPatientMale(male); }
    // Applies the organ marks to the chart.
    void CompruebaFABRY();
    // Re-labels the screen after a language change.
    void retranslate();

    static QColor alertColor();

signals:
    // Clear all was confirmed: the chart is cleared; the organ marks go too.
    void clearedAll();
    // A change of the patient's sex was confirmed; the renal data entry owns it.
    void sexChangeConfirmed();
    // The genetic information page, for the text page to show.
    void textPageRequested(const TextPage &page);

private:
    struct MemberPictures
    {
        SvgPicture *male = nullptr;
        SvgPicture *female = nullptr;
    };

    MemberPictures memberPictures(const QString &maleName, const QString &femaleName, const QRectF &box,
                                  const QString &maleSource, const QString &femaleSource,
                                  void (GeneticsScreen::*handler)());
    Shape *marker(const QString &name, double x, double y);
    void render();
    // What a screen reader says of each member: who, the mark, what a click does.
    void describeMembers();
    void connectHotSpots();

    Host &m_host;
    const OrganMarks &m_organs;
    Pedigree m_pedigree;

    MemberPictures m_patient;
    MemberPictures m_partner;
    std::array<MemberPictures, Pedigree::SiblingSlots> m_siblings{};
    std::array<MemberPictures, Pedigree::ChildSlots> m_children{};
    SvgPicture *m_arrow = nullptr;

    Shape *m_father = nullptr;
    Shape *m_mother = nullptr;
    Shape *m_patientMarker = nullptr;
    Shape *m_partnerMarker = nullptr;
    std::array<Shape *, Pedigree::SiblingSlots> m_siblingMarkers{};
    std::array<Shape *, Pedigree::ChildSlots> m_childMarkers{};

    TextLabel *m_alert = nullptr;

    HotSpot *m_patientSpot = nullptr;
    HotSpot *m_fatherSpot = nullptr;
    HotSpot *m_motherSpot = nullptr;
};
