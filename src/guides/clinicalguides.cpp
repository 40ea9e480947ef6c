/*
 * Creates the clinical guide screens on one host, each given this object as its parent.
 */
#include "guides/clinicalguides.h"

#include "app/host.h"
#include "guides/diagnosticguides.h"
#include "guides/followupguide.h"
#include "guides/highriskscreen.h"
#include "guides/textpage.h"

ClinicalGuides::ClinicalGuides(Host &host)
{
    setObjectName(QStringLiteral("ClinicalGuides"));
    // The text page comes first because the diagnostic and follow-up guides are given a reference
    // to it.
    m_textPage = new TextPageScreen(host, this);
    m_diagnostic = new DiagnosticGuides(host, *m_textPage, this);
    m_followUp = new FollowUpGuide(host, *m_textPage, this);
    m_highRisk = new HighRiskScreen(host, this);
}
