/*
 * Hands each usage exchange to UsageExchange, which runs it off this thread and passes its outcome
 * back here to finish. finish asks the news question only when the flag was set at the start, the
 * exchange reported and at least three news lines came, and waits while another modal dialog is
 * open. Only then does `whenDone` learn whether the exchange reported.
 */
#include "news/ui/newsreport.h"

#include "app/ui/links.h"
#include "app/ui/host.h"

#include <QApplication>
#include <QTimer>

namespace {

// While another question is open the news waits for it to be answered.
constexpr int QuestionRetryMs = 100;

} // namespace

NewsReport::NewsReport(Host &host, const bool &mostrarNoticias)
    : m_host(host),
      m_mostrarNoticias(mostrarNoticias),
      m_report(host.platform(), host.language(), host.memoria(), host.settings(), mostrarNoticias)
{
    setObjectName(QStringLiteral("NewsReport"));
    m_report.setLanzador([&host](const QUrl &link) { host.web().Lanzador(link); });
}

void NewsReport::FICHEROREG(const QString &programa, std::function<void(bool reported)> whenDone)
{
    // Read now, so the flag changing while the exchange runs does not change whether this exchange
    // offers news.
    const bool showNews = m_mostrarNoticias;
    m_exchange.start(programa, m_host.settings(),
                     [this, programa, showNews, whenDone = std::move(whenDone)](const UsageReport::Outcome &outcome) {
                         finish(programa, outcome, showNews, whenDone);
                     });
}

void NewsReport::finish(const QString &programa, const UsageReport::Outcome &outcome, bool showNews,
                        const std::function<void(bool)> &whenDone)
{
    const bool asking = showNews && outcome.reported && outcome.news.size() >= 3;
    // Tries again every QuestionRetryMs until no modal widget is active; each retry carries its
    // own copy of the outcome.
    if (asking && QApplication::activeModalWidget()) {
        QTimer::singleShot(QuestionRetryMs, this,
                           [this, programa, outcome, showNews, whenDone] { finish(programa, outcome, showNews, whenDone); });
        return;
    }
    if (asking)
        m_report.offerNews(programa, outcome.news);
    if (whenDone)
        whenDone(outcome.reported);
}
