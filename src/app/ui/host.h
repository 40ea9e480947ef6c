#pragma once

#include "app/core/screen.h"

#include <QString>

#include <optional>

class HotSpot;
class QWidget;
class Language;
class Links;
class Memoria;
class Platform;
class ScreenBuilder;
class ScreenKit;
class Settings;
class SvgPicture;

// A request to show the text page, made by whoever opens it (guides,
// follow-up, genetic information): everything the page shows and does until
// the next request.
struct TextPage
{
    QString title;
    double titleFontSize = 14;
    QString body;
    double bodyFontSize = 16;
    // Where the page's back button goes.
    Screen returnScreen = Screen::DetectionSteps;
    // The follow-up topic (1 to 5) whose web references the page's
    // references button offers; 0 for a page without references.
    int followUpPage = 0;
};

// What a subsystem sees of the window: the screens, the screen builder, the
// language, the platform seam, the link launcher and the settings. The
// window (TVELNORA) implements it; subsystem code includes this header, never
// the window's. A subsystem offers what other subsystems need as functions or
// signals of its own class, which the window connects in one place.
class Host
{
public:
    virtual ~Host() = default;

    // Shows the screen and hides the others.
    virtual void Pantalla(Screen screen) = 0;
    // The screen now shown; none before the first.
    virtual std::optional<Screen> currentScreen() const = 0;
    // Builds controls on the screen in panel units.
    virtual ScreenBuilder builder(Screen screen) = 0;
    // The picture drawn under the screen's controls.
    virtual SvgPicture *screenPicture(Screen screen) const = 0;
    // A hot spot of the hot-spot table: the invisible button over a drawn
    // one. An unknown name is a programming error (an assertion in debug
    // builds; null otherwise).
    virtual HotSpot *hotSpot(const QString &name) const = 0;
    // Places the hot spot of the table that its owner builds on a control of
    // its own (the table row names that control) rather than the window on
    // its screen panel.
    virtual HotSpot *placeHotSpot(const char *name, QWidget *parent) = 0;
    virtual ScreenKit &kit() = 0;

    virtual Language &language() = 0;
    // The file that keeps the language chosen.
    virtual QString languagePath() const = 0;
    virtual Platform &platform() = 0;
    // Opens web pages in the default browser.
    virtual Links &web() = 0;
    virtual Memoria &memoria() = 0;
    virtual const Settings &settings() const = 0;
};
