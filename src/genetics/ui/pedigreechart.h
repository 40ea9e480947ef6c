#pragma once

#include "genetics/core/pedigree.h"

#include <QRectF>
#include <QWidget>

class Language;
class QPainter;

// The family chart's drawing: one painter function for the screen and for
// any later printout. It draws in the genetics panel's units (305 x 559)
// scaled into the target rectangle: every member's marker (a shape cue
// besides colour: plus for the variant, minus for no variant, a ring for an
// untested member at risk, a dashed ring with a question mark for the
// suspected patient), the risk under it and the chart's notes; with
// withMembers it also draws the member pictures and the descent arrow.
namespace PedigreeChart {

constexpr double PanelWidth = 305;
constexpr double PanelHeight = 559;

// A member's marker place, in panel units.
QRectF markerBox(int member);
// A member's picture place, in panel units.
QRectF memberBox(int member);

void paint(QPainter &painter, const QRectF &target, const Pedigree &pedigree, const Language &language,
           bool withMembers = true);

} // namespace PedigreeChart

// The screen's layer of the drawing: markers, risks and notes over the
// member pictures, which are the screen's buttons. It lets every click through.
class PedigreeChartView : public QWidget
{
    Q_OBJECT
public:
    PedigreeChartView(const Pedigree &pedigree, const Language &language, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Pedigree &m_pedigree;
    const Language &m_language;
};
