#pragma once

#include "app/core/texts.h"

#include <QString>

#include <array>

// The five clinical situations in which screening for Fabry disease is
// advised, with the prevalence of the disease reported in each. A ticked
// situation shows its share as a wedge of a dial whose full circle is 10 %.
struct ScreeningSituation
{
    int number;          // numbered by its check picture, CHK1..CHK5
    const char *hotSpot; // the round marker at the left of its row
    const char *label;   // the row's text, which acts like the marker
    TextId words;        // the row's text in the table of texts
    int wedgeDegrees;    // share of the dial's full circle of 10 %

    QString text(bool spanish) const { return Language{spanish}.text(words); }
};

namespace HighRisk {

// Situations 1 to 5, situation 1 at index 0.
const std::array<ScreeningSituation, 5> &situations();
// The dials from the bottom of the pile to its top: an upper dial is drawn
// over the ones below it.
const std::array<int, 5> &dialStack();

QString title(bool spanish);
double titleFontSize(bool spanish);
QString instruction(bool spanish);
QString caption(bool spanish);
double captionFontSize(bool spanish);
QString scaleNote(bool spanish);

} // namespace HighRisk
