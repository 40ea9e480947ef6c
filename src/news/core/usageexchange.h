#pragma once

#include "app/core/settings.h"
#include "news/core/usagereport.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

// Runs the network part of the usage report (count, upload, news download)
// on a worker thread of its own, so that the window keeps answering while a
// slow server takes its time. The worker has its own scratch buffer and a
// copy of the settings; the outcome is handed back on this object's thread.
//
// Closing the window never waits longer than the exchange's bound: the
// destructor waits for a running exchange until UsageReport::ExchangeMs
// after its start (a little grace included, and never more than ExchangeMs
// in all); an exchange still running then is left to end on its own thread,
// its outcome dropped, and the process is free to end.
class UsageExchange : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const UsageReport::Outcome &)>;

    explicit UsageExchange(UsageReport::ClientFactory clientFactory = {}, QObject *parent = nullptr);
    // Waits for an exchange still running, at most ExchangeMs (see above).
    ~UsageExchange() override;

    // How long past ExchangeMs from an exchange's start its end is still
    // waited for at close (the wait itself stays within ExchangeMs).
    static constexpr int CloseGraceMs = 200;

    // Starts an exchange; `done` runs on this object's thread when it has
    // finished. An exchange asked for while one runs starts after it.
    void start(const QString &programa, const Settings &settings, Done done);
    bool isRunning() const { return bool(m_worker); }

private:
    struct Request
    {
        QString programa;
        Settings settings;
        Done done;
    };
    // What this object and its worker thread share; outlives either.
    struct Worker;

    void run(Request request);
    void finished(const UsageReport::Outcome &outcome);

    UsageReport::ClientFactory m_clientFactory;
    std::shared_ptr<Worker> m_worker; // the running exchange's, if any
    std::thread m_thread;
    Done m_done;
    std::deque<Request> m_waiting;
};
