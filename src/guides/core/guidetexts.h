#pragma once

#include "app/core/screen.h"
#include "app/core/texts.h"

#include <QString>

#include <array>

// One page of the guides as the text page shows it: a title over a body, both
// rows of the table of texts, with the font sizes the page is shown at.
struct GuidePage
{
    TextId titleText;
    int titleFontSize;
    int memoFontSize;
    TextId bodyText;

    QString title(bool spanish) const { return Language{spanish}.text(titleText); }
    QString body(bool spanish) const { return Language{spanish}.text(bodyText); }
};

namespace GuideTexts {

// Steps in the detection of patients with Fabry disease, step 1 at index 0.
const std::array<GuidePage, 6> &detectionSteps();
// Clinical features by age: childhood, early adulthood, later adulthood.
const std::array<GuidePage, 3> &ageBands();
// Follow-up topics: renal, cardiac, others, biomarkers, immunogenicity.
const std::array<GuidePage, 5> &followUpTopics();

// The first line of a copied page, chosen by the screen the page was opened
// from. Screens other than steps, genetics and follow-up carry the
// clinical-features heading.
QString copyHeading(Screen returnScreen, bool spanish);

// The text put on the clipboard: heading, title, an empty line, the body.
QString copyText(const QString &heading, const QString &title, const QString &body);

} // namespace GuideTexts
