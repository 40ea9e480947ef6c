#include "news/core/usageexchange.h"

#include "app/core/memoria.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct UsageExchange::Worker
{
    std::mutex mutex;
    std::condition_variable ended;
    UsageExchange *owner = nullptr; // null once the owner has gone
    bool done = false;
    QElapsedTimer started;
};

UsageExchange::UsageExchange(UsageReport::ClientFactory clientFactory, QObject *parent)
    : QObject(parent), m_clientFactory(std::move(clientFactory))
{
}

UsageExchange::~UsageExchange()
{
    m_waiting.clear();
    if (!m_worker)
        return;
    std::unique_lock<std::mutex> lock(m_worker->mutex);
    // The exchange ends within ExchangeMs of its start; the wait never
    // outlasts that bound, whatever the exchange is waiting for.
    const qint64 waitMs = std::clamp<qint64>(UsageReport::ExchangeMs + CloseGraceMs - m_worker->started.elapsed(), 0,
                                             UsageReport::ExchangeMs);
    m_worker->ended.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_worker->done; });
    m_worker->owner = nullptr; // its outcome is dropped from now on
    const bool done = m_worker->done;
    lock.unlock();
    if (done)
        m_thread.join();
    else
        m_thread.detach(); // ends on its own; it holds nothing of this object
}

void UsageExchange::start(const QString &programa, const Settings &settings, Done done)
{
    Request request{programa, settings, std::move(done)};
    if (m_worker) {
        m_waiting.push_back(std::move(request));
        return;
    }
    run(std::move(request));
}

void UsageExchange::run(Request request)
{
    m_done = std::move(request.done);
    auto worker = std::make_shared<Worker>();
    worker->owner = this;
    worker->started.start();
    m_worker = worker;
    // Everything the worker reads is copied here, on this thread.
    const QLocale locale;
    m_thread = std::thread([worker, factory = m_clientFactory, locale, programa = request.programa,
                            settings = request.settings] {
        Memoria memoria;
        const UsageReport::Outcome outcome = UsageReport::exchange(programa, memoria, settings, factory, locale);
        std::lock_guard<std::mutex> lock(worker->mutex);
        // The outcome is delivered on the owner's thread, or dropped with the
        // owner (a posted call dies with its object).
        if (UsageExchange *owner = worker->owner)
            QMetaObject::invokeMethod(owner, [owner, outcome] { owner->finished(outcome); }, Qt::QueuedConnection);
        worker->done = true;
        worker->ended.notify_all();
    });
}

void UsageExchange::finished(const UsageReport::Outcome &outcome)
{
    if (m_worker) {
        if (m_thread.joinable())
            m_thread.join(); // the worker has posted its outcome and is ending
        m_worker.reset();
    }
    const Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(outcome);
    if (!m_worker && !m_waiting.empty()) {
        Request next = std::move(m_waiting.front());
        m_waiting.pop_front();
        run(std::move(next));
    }
}
