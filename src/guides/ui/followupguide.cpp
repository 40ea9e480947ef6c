#include "guides/ui/followupguide.h"

#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/core/texts.h"
#include "app/ui/screenkit.h"
#include "guides/core/guidetexts.h"
#include "guides/ui/textpage.h"

#include <QGraphicsOpacityEffect>
#include <QPlainTextEdit>
#include <QTimer>

FollowUpGuide::FollowUpGuide(Host &host, TextPageScreen &textPage, QObject *parent)
    : QObject(parent),
      m_host(host),
      m_textPage(textPage),
      m_memo(textPage.memo()),
      m_caption(textPage.referencesCaption()),
      m_frame(textPage.referencesFrame())
{
    setObjectName(QStringLiteral("FollowUpGuide"));

    m_frameOpacity = new QGraphicsOpacityEffect(m_frame);
    m_frameOpacity->setOpacity(1.0);
    m_frame->setGraphicsEffect(m_frameOpacity);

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
}

void FollowUpGuide::openTopic(int n)
{
    const GuidePage &page = GuideTexts::followUpTopics().at(size_t(n - 1));
    const bool spanish = m_host.language().EnEspanol;
    m_host.state().FollowUpPage = n;
    m_textPage.setFontSizes(page.titleFontSize, page.memoFontSize);
    followup(page.title(spanish), page.body(spanish));
}

void FollowUpGuide::followup(const QString &T, const QString &S)
{
    m_host.kit().setUnitHeight(m_memo, MemoHeight);
    m_caption->setText(m_host.language().text(TextId::FollowUpReferencesCaption));
    m_caption->show();
    m_textPage.fill(T, S, Screen::FollowUp);

    // A fade already under way restarts from full strength at its current
    // pace; otherwise the frame first stays a second.
    if (!m_timer3->isActive())
        m_timer3->start();
    m_fadeStep = 0;
    setFrameOpacity(1.0);
    m_frame->show();
}

void FollowUpGuide::Timer3Timer()
{
    if (m_fadeStep >= FadeSteps) {
        m_fadeStep = 0;
        setFrameOpacity(1.0);
        m_frame->hide();
        m_timer3->stop();
        m_timer3->setInterval(PauseMs);
        return;
    }
    ++m_fadeStep;
    setFrameOpacity(1.0 - 0.1 * m_fadeStep);
    m_frame->show();
    if (m_timer3->interval() != FadeStepMs)
        m_timer3->setInterval(FadeStepMs);
}

void FollowUpGuide::setFrameOpacity(double opacity)
{
    m_frameOpacity->setOpacity(opacity);
}
