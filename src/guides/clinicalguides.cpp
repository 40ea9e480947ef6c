#include "guides/clinicalguides.h"

#include "app/tvelnora.h"
#include "guides/diagnosticguides.h"
#include "guides/followupguide.h"
#include "guides/highriskscreen.h"
#include "guides/textpage.h"

ClinicalGuides::ClinicalGuides(TVELNORA &window) : QObject(&window)
{
    setObjectName(QStringLiteral("ClinicalGuides"));
    m_textPage = new TextPageScreen(window, this);
    m_diagnostic = new DiagnosticGuides(window, *m_textPage, this);
    m_followUp = new FollowUpGuide(window, *m_textPage, this);
    m_highRisk = new HighRiskScreen(window, this);
}
