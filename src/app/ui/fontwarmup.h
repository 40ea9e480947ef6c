#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// application and the window are being set up, so that the first text the
// window draws does not wait for it. Where Qt does not use fontconfig, it
// does nothing. Made before the QApplication; waits for its thread when it
// goes.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};
