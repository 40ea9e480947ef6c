#pragma once

#include "app/ui/host.h"
#include "genetics/core/pedigree.h"

#include <QObject>

#include <array>

class FamilyEditor;
class HotSpot;
class PedigreeChartView;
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

    // The chart's gesture on a member: the next test result
    // (untested -> variant found -> no variant -> untested).
    void memberClick(int member);
    void gmyoClick() { memberClick(Pedigree::Patient); }
    // The father's result; a male patient's father given a variant gets a
    // short notice: he is not his son's source, his own line applies.
    void Circle89Click();
    void Circle90Click() { memberClick(Pedigree::Mother); }
    void gmparClick() { memberClick(Pedigree::Partner); }
    void Circle83Click() { m_pedigree.addSibling(Pedigree::Sex::Male); }
    void Circle85Click() { m_pedigree.addSibling(Pedigree::Sex::Female); }
    void Circle84Click() { m_pedigree.addChild(Pedigree::Sex::Male); }
    void Circle86Click() { m_pedigree.addChild(Pedigree::Sex::Female); }
    // Removes the last sibling, asking first when it holds a test result.
    void Circle87Click();
    // Removes the last child; asks first when the child holds a test result
    // or when the last one takes the partner and the partner's result.
    void Circle88Click();
    // The relatives to test, on the text page.
    void relativesClick();
    // The family summary and the relatives to test, to the clipboard.
    void copyClick();
    // The sentence said after the last result set on the chart: the other
    // members whose risk changed with it (empty for none).
    const QString &lastChanges() const { return m_lastChanges; }
    // The whole family: the family editor over the window.
    void familyClick();
    // The family editor while it is open (tests drive it); null otherwise.
    FamilyEditor *familyEditor() const { return m_editor; }
    // Before the program ends: true when the family holds nothing unsaved
    // or the user agrees to lose it (No is the default answer).
    bool mayQuit();
    // The family has changes not saved in a family file that are worth keeping.
    bool hasUnsavedFamily() const;
    // The sentence a question that clears the chart adds while the chart
    // holds a test result; empty otherwise.
    QString clearingNote() const;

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

protected:
    // Keeps the chart view over the whole panel as the panel is scaled.
    bool eventFilter(QObject *watched, QEvent *event) override;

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
                                  const QString &maleSource, const QString &femaleSource, int member);
    Shape *marker(const QString &name, int member);
    void render();
    // What a screen reader says of each member: who, test state, risk and
    // reason, what a click does.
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

    // The markers' places: the chart view draws them; these carry what a
    // screen reader says and take a click like the member's picture.
    std::array<Shape *, Pedigree::MemberCount> m_markers{};

    TextLabel *m_alert = nullptr;
    PedigreeChartView *m_chart = nullptr;
    TextLabel *m_relativesLabel = nullptr;
    TextLabel *m_copyLabel = nullptr;
    TextLabel *m_familyLabel = nullptr;
    Shape *m_familySpot = nullptr;
    FamilyEditor *m_editor = nullptr;
    QString m_lastChanges;
    Shape *m_relativesSpot = nullptr;
    Shape *m_copySpot = nullptr;

    HotSpot *m_patientSpot = nullptr;
    HotSpot *m_fatherSpot = nullptr;
    HotSpot *m_motherSpot = nullptr;
};
