#pragma once

#include "datafolder.h"
#include "fakeplatform.h"
#include "screennames.h"

#include "app/ui/tvelnora.h"

#include <memory>

// The main window against a fake platform and a private data folder.
class WindowFixture
{
public:
    // accepted: the terms-of-use record exists before start; settingsIni is
    // written to the settings file before the window reads it.
    explicit WindowFixture(bool accepted = true, const QByteArray &settingsIni = {});
    ~WindowFixture();

    // Shows the window (runs the first show) and stops the start-up timer
    // unless keepTimer is set.
    void show(bool keepTimer = false);

    TVELNORA &window() { return *m_window; }
    FakePlatform platform;
    DataFolder data;

private:
    std::unique_ptr<TVELNORA> m_window;
};

// Clicks a control as a person would: at the centre of its box (of its circle
// for a hot spot), delivered to whatever widget lies at that point.
void clickControl(TVELNORA &window, const QString &name);
// Clicks at a point of a screen panel given in panel units.
void clickAtUnits(TVELNORA &window, Screen screen, const QPointF &units);
