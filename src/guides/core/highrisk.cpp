/*
 * Holds the fixed data of the high-risk screening screen: five situations with their marker and
 * label names, text ids and dial wedges, the order the dials are stacked in, and the screen's
 * texts and font sizes by language. Each table is a function-local static built on first call and
 * returned by reference.
 */
#include "guides/core/highrisk.h"

namespace HighRisk {

const std::array<ScreeningSituation, 5> &situations()
{
    // Rows are in situation order, so index is number minus one; a wedge of 36 is 36/360 of the 10
    // % circle, that is 1 %.
    static const std::array<ScreeningSituation, 5> table{{
        {1, "Circle74", "M13T02", TextId::HighRiskStroke, 16},
        {2, "Circle76", "M13T03", TextId::HighRiskHypertension, 33},
        {3, "Circle79", "M13T04", TextId::HighRiskCardiomyopathy, 36},
        {4, "Circle80", "M13T05", TextId::HighRiskLvh, 144},
        {5, "Circle81", "M13T06", TextId::HighRiskDialysis, 8},
    }};
    return table;
}

const std::array<int, 5> &dialStack()
{
    // Dial 4 is first and so lies lowest; dial 5 is last and lies on top.
    static const std::array<int, 5> stack{{4, 2, 1, 3, 5}};
    return stack;
}

QString title(bool spanish)
{
    return Language{spanish}.text(TextId::HighRiskTitle);
}

double titleFontSize(bool spanish)
{
    return spanish ? 16 : 18;
}

QString instruction(bool spanish)
{
    return Language{spanish}.text(TextId::HighRiskInstruction);
}

QString caption(bool spanish)
{
    return Language{spanish}.text(TextId::HighRiskCaption);
}

double captionFontSize(bool spanish)
{
    return spanish ? 11 : 12;
}

QString scaleNote(bool spanish)
{
    return Language{spanish}.text(TextId::HighRiskScaleNote);
}

} // namespace HighRisk
