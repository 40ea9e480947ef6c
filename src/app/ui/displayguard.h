#pragma once

#include <QtGlobal>

// Watches the window toolkit's start. When it cannot reach a display it
// reports a fatal error and aborts, advising to reinstall the program; while
// a guard lives, that ends the process instead with one plain line on
// standard error and exit code 2. Other messages of the start are held back
// and passed on when the toolkit has started.
class DisplayGuard
{
public:
    static constexpr int ExitCode = 2;

    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The line printed when there is no display.
    static const char *message();

private:
    QtMessageHandler m_previous = nullptr;
};
