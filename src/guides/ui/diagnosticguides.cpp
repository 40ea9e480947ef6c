/*
 * Opens the pages of the detection steps and of the clinical features by age on the shared text
 * page. The constructor connects each octagon hot spot to a handler that picks one GuidePage from
 * the fixed tables. openPage then reads the current language, sets the page's font sizes and fills
 * the page.
 */
#include "guides/ui/diagnosticguides.h"

#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/ui/screenkit.h"
#include "guides/core/guidetexts.h"
#include "guides/ui/textpage.h"

DiagnosticGuides::DiagnosticGuides(Host &host, TextPageScreen &textPage, QObject *parent)
    : QObject(parent), m_host(host), m_textPage(textPage)
{
    setObjectName(QStringLiteral("DiagnosticGuides"));
    bind("Circle43", &DiagnosticGuides::Circle43Click);
    bind("Circle42", &DiagnosticGuides::Circle42Click);
    bind("Circle44", &DiagnosticGuides::Circle44Click);
    bind("Circle57", &DiagnosticGuides::Circle57Click);
    bind("Circle58", &DiagnosticGuides::Circle58Click);
    bind("Circle56", &DiagnosticGuides::Circle56Click);
    bind("Circle61", &DiagnosticGuides::Circle61Click);
    bind("Circle63", &DiagnosticGuides::Circle63Click);
    bind("Circle64", &DiagnosticGuides::Circle64Click);
}

void DiagnosticGuides::bind(const char *name, void (DiagnosticGuides::*handler)())
{
    // The connection has this object as its context, so it ends when this object is destroyed.
    connect(m_host.hotSpot(QLatin1String(name)), &HotSpot::clicked, this, handler);
}

void DiagnosticGuides::openPage(const GuidePage &page, bool P10)
{
    const bool spanish = m_host.language().EnEspanol;
    m_textPage.setFontSizes(page.titleFontSize, page.memoFontSize);
    // P10 true marks a steps page: the text page then returns to the steps screen; otherwise it
    // returns to the age-features screen.
    m_textPage.Diagnostic(page.title(spanish), page.body(spanish), P10);
}

// The index is the step number minus one: Circle43 opens step 1 and Circle56 opens step 6.
void DiagnosticGuides::Circle43Click() { openPage(GuideTexts::detectionSteps()[0], true); }
void DiagnosticGuides::Circle42Click() { openPage(GuideTexts::detectionSteps()[1], true); }
void DiagnosticGuides::Circle44Click() { openPage(GuideTexts::detectionSteps()[2], true); }
void DiagnosticGuides::Circle57Click() { openPage(GuideTexts::detectionSteps()[3], true); }
void DiagnosticGuides::Circle58Click() { openPage(GuideTexts::detectionSteps()[4], true); }
void DiagnosticGuides::Circle56Click() { openPage(GuideTexts::detectionSteps()[5], true); }
void DiagnosticGuides::Circle61Click() { openPage(GuideTexts::ageBands()[0], false); }
void DiagnosticGuides::Circle63Click() { openPage(GuideTexts::ageBands()[1], false); }
void DiagnosticGuides::Circle64Click() { openPage(GuideTexts::ageBands()[2], false); }
