#pragma once

#include "genetics/pedigree.h"

#include <QObject>

#include <array>

class Shape;
class SvgPicture;
class TextLabel;
class TVELNORA;

// The genetics screen (screen 14): draws the family chart, turns clicks on
// its hot spots and member pictures into chart operations, and offers the
// clear-all and change-of-sex questions (also used by the organ map) and the
// genetic information page.
class GeneticsScreen : public QObject
{
    Q_OBJECT
public:
    static constexpr int Screen = 14;

    explicit GeneticsScreen(TVELNORA &window);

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

    // Hooks for the other screens.
    void LimpiaFabryGen() { m_pedigree.LimpiaFabryGen(); }
    void CompruebaFABRY();

    static QColor alertColor();

private:
    struct MemberPictures
    {
        SvgPicture *male = nullptr;
        SvgPicture *female = nullptr;
    };

    QString patientSex() const;
    bool anyOrganMarked() const;
    MemberPictures memberPictures(const QString &maleName, const QString &femaleName, const QRectF &box,
                                  const QString &maleSource, const QString &femaleSource,
                                  void (GeneticsScreen::*handler)());
    Shape *marker(const QString &name, double x, double y);
    void render();
    void connectHotSpots();

    TVELNORA &m_window;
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
};
