#pragma once

#include <QFont>
#include <QList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The start's helper thread. It loads the system's font configuration while
// the application and the window are being set up, so that the first text
// the window draws does not wait for it; then it runs, one after another,
// what the window hands it before its first frame: reading the first
// screen's picture and matching the fonts of its words (the toolkit's font
// database and a family's fallbacks are shared by every thread). One
// thread in turn, not one each, so that they do not take the processor from
// the window's own thread on a machine with two. Made before the
// QApplication; waits for its thread when it goes.
class StartHelper
{
public:
    StartHelper();
    ~StartHelper();
    StartHelper(const StartHelper &) = delete;
    StartHelper &operator=(const StartHelper &) = delete;

    // Matches these fonts on the helper thread, if there is one. Call it
    // once the application exists and the font substitutions are in place.
    static void prepare(const QList<QFont> &fonts);
    // Runs a job on the helper thread after those before it; false, and
    // nothing done, when there is no helper thread to run it.
    static bool post(std::function<void()> job);
    // Nothing more is coming: the thread ends once it has done what it has,
    // and what it kept for itself (its own font engines) goes with it. Later
    // jobs are refused.
    static void lastJobPosted();
    // Waits until every job handed over is done: before the application
    // that owns the font database goes.
    static void settle();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false; // a job is running
    bool m_ending = false;
    bool m_lastPosted = false;
    std::thread m_thread;
};
