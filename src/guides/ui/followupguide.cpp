/*
 * Opens the five follow-up topics on the shared text page and fades the references highlight with
 * one timer. A topic click builds a TextPage from the follow-up table and passes it to followup(),
 * which opens it at full highlight. Timer3Timer waits PauseMs, dims the highlight in FadeSteps
 * steps of FadeStepMs, then clears it.
 */
#include "guides/ui/followupguide.h"

#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/ui/hotspot.h"
#include "guides/core/guidetexts.h"
#include "guides/ui/textpage.h"

#include <QTimer>

FollowUpGuide::FollowUpGuide(Host &host, TextPageScreen &textPage, QObject *parent)
    : QObject(parent),
      m_host(host),
      m_textPage(textPage)
{
    setObjectName(QStringLiteral("FollowUpGuide"));

    m_timer3 = new QTimer(this);
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    m_timer3->setInterval(PauseMs);
    connect(m_timer3, &QTimer::timeout, this, &FollowUpGuide::Timer3Timer);

    const struct { const char *name; void (FollowUpGuide::*handler)(); } topics[] = {
        {"CLK1", &FollowUpGuide::CLK1Click}, {"CLK2", &FollowUpGuide::CLK2Click},
        {"CLK3", &FollowUpGuide::CLK3Click}, {"CLK4", &FollowUpGuide::CLK4Click},
        {"CLK5", &FollowUpGuide::CLK5Click}};
    for (const auto &topic : topics)
        connect(host.hotSpot(QLatin1String(topic.name)), &HotSpot::clicked, this, topic.handler);
    // The renal follow-up button is only passed on as a signal; this class does not open that
    // screen itself.
    connect(host.hotSpot(QStringLiteral("Circle120")), &HotSpot::clicked, this, &FollowUpGuide::renalFollowUpRequested);
}

void FollowUpGuide::openTopic(int n)
{
    // at() throws for an n outside 1..5 instead of reading past the table.
    const GuidePage &page = GuideTexts::followUpTopics().at(size_t(n - 1));
    const bool spanish = m_host.language().EnEspanol;
    TextPage request;
    request.title = page.title(spanish);
    request.titleFontSize = page.titleFontSize;
    request.body = page.body(spanish);
    request.bodyFontSize = page.memoFontSize;
    request.returnScreen = Screen::FollowUp;
    request.followUpPage = n;
    followup(request);
}

void FollowUpGuide::followup(const TextPage &page)
{
    m_textPage.open(page);

    // A fade already under way restarts from full strength at its current
    // pace; otherwise the frame first stays a second.
    if (!m_timer3->isActive())
        m_timer3->start();
    m_fadeStep = 0;
    m_textPage.highlightReferences(1.0);
}

void FollowUpGuide::Timer3Timer()
{
    // Clearing also restores the one-second pause, so the next opened topic again starts with a
    // full-strength second.
    if (m_fadeStep >= FadeSteps) {
        m_fadeStep = 0;
        m_textPage.clearReferencesHighlight();
        m_timer3->stop();
        m_timer3->setInterval(PauseMs);
        return;
    }
    ++m_fadeStep;
    // Step 1 shows 0.9 and step 9 about 0.1. Ticks come at 1000, 1125, … 2000 ms, and the clear
    // follows at 2125 ms.
    m_textPage.highlightReferences(1.0 - 0.1 * m_fadeStep);
    if (m_timer3->interval() != FadeStepMs)
        m_timer3->setInterval(FadeStepMs);
}
