#include "news/usageexchange.h"

#include "app/memoria.h"

#include <QLocale>
#include <QThread>

UsageExchange::UsageExchange(UsageReport::ClientFactory clientFactory, QObject *parent)
    : QObject(parent), m_clientFactory(std::move(clientFactory))
{
}

UsageExchange::~UsageExchange()
{
    if (m_thread)
        m_thread->wait();
}

void UsageExchange::start(const QString &programa, const Settings &settings, Done done)
{
    Request request{programa, settings, std::move(done)};
    if (m_thread) {
        m_waiting.push_back(std::move(request));
        return;
    }
    run(std::move(request));
}

void UsageExchange::run(Request request)
{
    m_done = std::move(request.done);
    // Everything the worker reads is copied here, on this thread.
    const QLocale locale;
    const UsageReport::ClientFactory factory = m_clientFactory;
    m_thread.reset(QThread::create([this, factory, locale, programa = request.programa,
                                settings = request.settings] {
        Memoria memoria;
        const UsageReport::Outcome outcome = UsageReport::exchange(programa, memoria, settings, factory, locale);
        // This object outlives the thread (its destructor waits); the
        // outcome is delivered on the object's own thread, or dropped with
        // the object.
        QMetaObject::invokeMethod(this, [this, outcome] { finished(outcome); }, Qt::QueuedConnection);
    }));
    m_thread->setObjectName(QStringLiteral("UsageExchange"));
    m_thread->start();
}

void UsageExchange::finished(const UsageReport::Outcome &outcome)
{
    if (m_thread) {
        m_thread->wait(); // the worker has posted its outcome and is ending
        m_thread.reset();
    }
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(outcome);
    if (!m_thread && !m_waiting.empty()) {
        Request next = std::move(m_waiting.front());
        m_waiting.pop_front();
        run(std::move(next));
    }
}
