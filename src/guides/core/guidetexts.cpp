#include "guides/core/guidetexts.h"

// The guide pages are written for physicians; their titles and bodies are
// rows of the table of texts (app/core/texts.cpp). Paragraphs and list items
// are separated by empty lines and list items start with "- "; a few pages
// start with one or two empty lines so that their text sits lower under the
// title.

namespace GuideTexts {

const std::array<GuidePage, 6> &detectionSteps()
{
    static const std::array<GuidePage, 6> pages{{
        // Step 1: who should be suspected
        {TextId::GuideSuspicionTitle, 18, 16, TextId::GuideSuspicionBody},
        // Step 2: enzyme activity
        {TextId::GuideEnzymeTitle, 16, 16, TextId::GuideEnzymeBody},
        // Step 3: the GLA gene
        {TextId::GuideGeneTitle, 18, 16, TextId::GuideGeneBody},
        // Step 4: organ involvement
        {TextId::GuideBurdenTitle, 12, 16, TextId::GuideBurdenBody},
        // Step 5: attributing the findings to the disease
        {TextId::GuideConfirmationTitle, 12, 16, TextId::GuideConfirmationBody},
        // Step 6: relatives to test
        {TextId::GuideFamilyTitle, 18, 16, TextId::GuideFamilyBody},
    }};
    return pages;
}

const std::array<GuidePage, 3> &ageBands()
{
    static const std::array<GuidePage, 3> pages{{
        // up to 16 years
        {TextId::GuideChildhoodTitle, 14, 16, TextId::GuideChildhoodBody},
        // 17 to 30 years (the English title has an en dash)
        {TextId::GuideEarlyAdulthoodTitle, 14, 16, TextId::GuideEarlyAdulthoodBody},
        // over 30 years
        {TextId::GuideLaterAdulthoodTitle, 16, 16, TextId::GuideLaterAdulthoodBody},
    }};
    return pages;
}

const std::array<GuidePage, 5> &followUpTopics()
{
    static const std::array<GuidePage, 5> pages{{
        // Topic 1: renal
        {TextId::GuideRenalTitle, 18, 12, TextId::GuideRenalBody},
        // Topic 2: cardiac
        {TextId::GuideCardiacTitle, 18, 14, TextId::GuideCardiacBody},
        // Topic 3: other specialists
        {TextId::GuideOthersTitle, 18, 14, TextId::GuideOthersBody},
        // Topic 4: biomarkers (the body ends without a full stop)
        {TextId::GuideBiomarkersTitle, 18, 15, TextId::GuideBiomarkersBody},
        // Topic 5: immunogenicity (the Spanish title is spelt as on the screen)
        {TextId::GuideImmunogenicityTitle, 18, 15, TextId::GuideImmunogenicityBody},
    }};
    return pages;
}

QString copyHeading(Screen returnScreen, bool spanish)
{
    switch (returnScreen) {
    case Screen::Genetics:
        return Language{spanish}.text(TextId::GuideCopyGenetics);
    case Screen::DetectionSteps:
        return Language{spanish}.text(TextId::GuideCopySteps);
    case Screen::FollowUp:
        return Language{spanish}.text(TextId::GuideCopyFollowUp);
    case Screen::Results:
        return Language{spanish}.text(TextId::GuideCopyRenal);
    default:
        return Language{spanish}.text(TextId::GuideCopyFeatures);
    }
}

QString copyText(const QString &heading, const QString &title, const QString &body)
{
    return heading + QLatin1Char('\n') + title + QLatin1String("\n\n") + body;
}

} // namespace GuideTexts
