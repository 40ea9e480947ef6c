#pragma once

#include "app/settings.h"
#include "news/usagereport.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QThread;

// Runs the network part of the usage report (count, upload, news download)
// on a worker thread of its own, so that the window keeps answering while a
// slow server takes its time. The worker has its own scratch buffer and a
// copy of the settings; the outcome is handed back on this object's thread.
class UsageExchange : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const UsageReport::Outcome &)>;

    explicit UsageExchange(UsageReport::ClientFactory clientFactory = {}, QObject *parent = nullptr);
    // Waits for an exchange still running; it ends within UsageReport::ExchangeMs.
    ~UsageExchange() override;

    // Starts an exchange; `done` runs on this object's thread when it has
    // finished. An exchange asked for while one runs starts after it.
    void start(const QString &programa, const Settings &settings, Done done);
    bool isRunning() const { return bool(m_thread); }

private:
    struct Request
    {
        QString programa;
        Settings settings;
        Done done;
    };
    void run(Request request);
    void finished(const UsageReport::Outcome &outcome);

    UsageReport::ClientFactory m_clientFactory;
    std::unique_ptr<QThread> m_thread;
    Done m_done;
    std::deque<Request> m_waiting;
};
