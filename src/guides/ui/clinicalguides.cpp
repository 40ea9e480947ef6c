/*
 * Creates the four guide screens as children of this object. The text page is made first because
 * the steps and age guides and the follow-up guide each hold a reference to it.
 */
#include "guides/ui/clinicalguides.h"

#include "app/ui/host.h"
#include "guides/ui/diagnosticguides.h"
#include "guides/ui/followupguide.h"
#include "guides/ui/highriskscreen.h"
#include "guides/ui/textpage.h"

ClinicalGuides::ClinicalGuides(Host &host)
{
    setObjectName(QStringLiteral("ClinicalGuides"));
    m_textPage = new TextPageScreen(host, this);
    m_diagnostic = new DiagnosticGuides(host, *m_textPage, this);
    m_followUp = new FollowUpGuide(host, *m_textPage, this);
    m_highRisk = new HighRiskScreen(host, this);
}
