#pragma once

#include "genetics/core/family.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// Where every symbol and line of a family's pedigree goes, in the standard
// notation: generations numbered I, II, III... from the top, members 1, 2,
// 3... from the left within each generation, partners side by side joined by
// a relationship line, and each couple's children hanging from a sibship
// line under it by a descent line. No painter here: the drawing, the tests
// and a screen's hit-testing all read the same numbers.
//
// Everything is in abstract units: a symbol is one unit wide, and every
// symbol owns a slot of SlotWidth units centred on it for the words under
// it, so two symbols of a generation never come closer than that.
namespace genetics {

struct PedigreeLayout
{
    static constexpr double SymbolSize = 1.0;
    // Centre to centre of two neighbours in a generation; the words under a
    // symbol fit within TextWidth, so neighbours' words never touch.
    static constexpr double SlotWidth = 2.6;
    static constexpr double TextWidth = 2.3;
    // Extra room between neighbours who are neither partners nor siblings.
    static constexpr double GroupGap = 0.6;
    // Top of one generation's symbols to the top of the next.
    static constexpr double RowPitch = 4.0;
    // Room on the left for the generation numerals, and round the rest.
    static constexpr double LeftMargin = 1.6;
    static constexpr double Margin = 0.8;
    // The band under a symbol for its words (label, years, test, risk).
    static constexpr double TextBand = 2.1;

    struct Member
    {
        QRectF symbol;    // the square or circle's box
        QRectF text;      // the band under it for its words
        int generation = 0; // 0 for generation I
        int number = 0;     // 1, 2, 3... from the left within the generation
    };

    enum class LineKind {
        Relationship,   // between partners
        Consanguineous, // between partners related by blood: drawn double
        Descent,        // from a couple's relationship line down to their sibship line
        Sibship,        // over a set of siblings
        Individual,     // from the sibship line down to one child
    };

    struct Line
    {
        LineKind kind = LineKind::Relationship;
        std::vector<QPointF> points; // a polyline (two points unless it goes round)
    };

    struct GenerationLabel
    {
        QString numeral; // "I", "II", ...
        QPointF centre;  // where it goes, level with the generation's symbols
    };

    std::vector<Member> members; // in family order
    std::vector<Line> lines;
    std::vector<GenerationLabel> generations;
    QSizeF size; // everything lies within (0, 0)-(size)
};

// The layout of a family. A family with a loop of descent (not a family a
// file can hold) is laid out one member after the other.
PedigreeLayout layOutPedigree(const Family &family);

// "I", "II", "III", "IV"... for 1, 2, 3, 4...
QString romanNumeral(int n);

} // namespace genetics
