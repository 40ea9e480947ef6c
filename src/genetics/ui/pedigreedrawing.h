#pragma once

#include "app/core/language.h"
#include "genetics/core/family.h"
#include "genetics/core/familyrisk.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;

// A family drawn as a pedigree in the standard notation: squares for men,
// circles for women; filled for a man with the variant and for a woman with
// the variant and recorded organ involvement, a central dot for a woman
// with the variant and none recorded; E+ / E- under a tested member; a slash
// through a deceased member; the proband's arrow with P; under each symbol
// the label, the year of birth or the age at death, and for an untested
// member at risk the risk figure; the member numbers, the generation
// numerals and a legend. Colour only repeats what the shapes and words say.
//
// One drawing for the screen, the PDF report and the exported pictures.
namespace genetics {

// Draws the pedigree with its legend scaled to fit target, its aspect kept,
// centred.
void drawPedigree(QPainter &painter, const QRectF &target, const Family &family, const FamilyRisk &risk,
                  const Language &language);

// Where drawPedigree puts a member's symbol (the square or the circle) in
// target, in the painter's coordinates; empty for a member out of range.
QRectF pedigreeSymbolRect(const QRectF &target, const Family &family, const FamilyRisk &risk,
                          const Language &language, int member);

// The drawing's size in pixels at its natural scale (the words at their
// design size): what a screen shows at a zoom of 1.
QSizeF pedigreeNaturalSize(const Family &family, const Language &language);

// The drawing's width over its height.
double pedigreeAspect(const Family &family, const FamilyRisk &risk, const Language &language);

// The size of an exported SVG (in pixels at 96 per inch: at most about
// 17 cm wide and 24 cm high, to paste into a letter) and of a PNG (the same
// at three times the resolution).
QSize pedigreeSvgSize(const Family &family, const FamilyRisk &risk, const Language &language);
QSize pedigreePngSize(const Family &family, const FamilyRisk &risk, const Language &language);

// The pedigree as an SVG or a PNG file, written whole or not at all and
// readable by its owner alone (mode 0600: it holds health data). False with
// *error saying why when the file could not be written.
bool exportPedigreeSvg(const QString &path, const Family &family, const FamilyRisk &risk, const Language &language,
                       QString *error = nullptr);
bool exportPedigreePng(const QString &path, const Family &family, const FamilyRisk &risk, const Language &language,
                       QString *error = nullptr);

} // namespace genetics
