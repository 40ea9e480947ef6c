#include "windowtest.h"

TVELNORA &WindowTest::start(const QByteArray &settingsIni)
{
    // The old window's data folder hands XDG_DATA_HOME back before the new one takes it.
    m_fixture.reset();
    m_fixture = std::make_unique<WindowFixture>(true, settingsIni);
    m_fixture->show();
    return m_fixture->window();
}

void WindowTest::releaseWindow()
{
    m_fixture.reset();
}
