#pragma once

#include "windowfixture.h"

#include <QObject>

#include <memory>

// The base of a test class that clicks through the main window: each test
// function starts a window of its own with start() (shown, against a fake
// platform and a private data folder), and the window goes after the function.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    // A new window; settingsIni is written to the settings file before the
    // window reads it. A window started before in the same function goes.
    TVELNORA &start(const QByteArray &settingsIni = {});
    TVELNORA &window() { return m_fixture->window(); }
    FakePlatform &platform() { return m_fixture->platform; }
    DataFolder &data() { return m_fixture->data; }
    // The window goes; a test class with a cleanup() of its own calls it.
    void releaseWindow();

private slots:
    void cleanup() { releaseWindow(); }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};
