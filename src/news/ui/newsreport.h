#pragma once

#include "news/core/usageexchange.h"
#include "news/core/usagereport.h"

#include <QObject>

#include <functional>

class Host;

// The usage report inside the window: provides FICHEROREG to the start-up
// tick and to the first acceptance of the terms. The exchange runs on a
// worker thread; the news question is asked on the window's thread once it
// has finished, with the window's scratch buffer, language and Lanzador.
class NewsReport : public QObject
{
    Q_OBJECT
public:
    // `mostrarNoticias` is the window's flag: while false an exchange offers
    // no news. It is read when an exchange starts.
    NewsReport(Host &host, const bool &mostrarNoticias);
    NewsReport(Host &, bool &&) = delete;

    // Starts the exchange and returns at once. `whenDone` runs on the
    // window's thread after any news question, with false when the exchange
    // stopped with an error. The news flag is read now, at the start.
    void FICHEROREG(const QString &programa, std::function<void(bool reported)> whenDone);

private:
    void finish(const QString &programa, const UsageReport::Outcome &outcome, bool showNews,
                const std::function<void(bool)> &whenDone);

    Host &m_host;
    const bool &m_mostrarNoticias;
    UsageReport m_report;
    UsageExchange m_exchange;
};
