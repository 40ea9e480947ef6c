#include "app/ui/starthelper.h"

#include <QFontMetricsF>

#ifdef VELNORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The helper thread under way; one at a time.
StartHelper *g_current = nullptr;
std::mutex g_currentMutex;

} // namespace

StartHelper::StartHelper()
{
    {
        std::lock_guard lock(g_currentMutex);
        if (g_current)
            return; // one helper is enough
        g_current = this;
    }
    m_thread = std::thread([this] { run(); });
}

StartHelper::~StartHelper()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(g_currentMutex);
    if (g_current == this)
        g_current = nullptr;
}

void StartHelper::run()
{
#ifdef VELNORA_HAVE_FONTCONFIG
    // FcInit() may run alongside the toolkit's own first call: fontconfig
    // keeps whichever configuration is loaded first.
    FcInit();
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_jobs.empty() || m_ending || m_lastPosted; });
        if (m_jobs.empty())
            return; // nothing more to come: what the thread kept for itself goes with it
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

bool StartHelper::post(std::function<void()> job)
{
    std::lock_guard current(g_currentMutex);
    if (!g_current)
        return false;
    {
        std::lock_guard lock(g_current->m_mutex);
        if (g_current->m_ending || g_current->m_lastPosted || !g_current->m_thread.joinable())
            return false;
        g_current->m_jobs.push_back(std::move(job));
    }
    g_current->m_changed.notify_all();
    return true;
}

void StartHelper::prepare(const QList<QFont> &fonts)
{
#ifdef VELNORA_HAVE_FONTCONFIG
    // The first match of a font reads the font database and works out the
    // family's fallbacks, both kept for every thread. What a thread keeps for
    // itself (its font engines and their glyphs) is left to the window's.
    post([fonts] {
        for (const QFont &font : fonts)
            QFontMetricsF(font).height();
    });
#else
    Q_UNUSED(fonts);
#endif
}

void StartHelper::lastJobPosted()
{
    std::lock_guard current(g_currentMutex);
    if (!g_current)
        return;
    {
        std::lock_guard lock(g_current->m_mutex);
        g_current->m_lastPosted = true;
    }
    g_current->m_changed.notify_all();
}

void StartHelper::settle()
{
    std::lock_guard current(g_currentMutex);
    if (!g_current)
        return;
    std::unique_lock lock(g_current->m_mutex);
    g_current->m_changed.wait(lock, [] { return g_current->m_jobs.empty() && !g_current->m_busy; });
}
