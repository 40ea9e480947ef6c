#include "news/newsreport.h"

#include "app/links.h"
#include "app/tvelnora.h"

#include <QApplication>
#include <QTimer>

namespace {

// While another question is open the news waits for it to be answered.
constexpr int QuestionRetryMs = 100;

} // namespace

NewsReport::NewsReport(TVELNORA &window)
    : m_window(window),
      m_report(window.platform(), window.language(), window.memoria(), window.settings(),
               window.state().MostrarNoticias)
{
    m_report.setLanzador([&window](const QUrl &link) { window.web().Lanzador(link); });
    window.links().FICHEROREG = [this](const QString &programa, std::function<void(bool)> whenDone) {
        FICHEROREG(programa, std::move(whenDone));
    };
}

void NewsReport::FICHEROREG(const QString &programa, std::function<void(bool reported)> whenDone)
{
    const bool showNews = m_window.state().MostrarNoticias;
    m_exchange.start(programa, m_window.settings(),
                     [this, programa, showNews, whenDone = std::move(whenDone)](const UsageReport::Outcome &outcome) {
                         finish(programa, outcome, showNews, whenDone);
                     });
}

void NewsReport::finish(const QString &programa, const UsageReport::Outcome &outcome, bool showNews,
                        const std::function<void(bool)> &whenDone)
{
    const bool asking = showNews && outcome.reported && outcome.news.size() >= 3;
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
