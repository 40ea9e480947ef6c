#pragma once

// Walks of a physician through the guide screens, shared by the tests of
// the clinical guides.

#include "windowtest.h"

#include "app/ui/screenkit.h"
#include "app/ui/languageswitch.h"
#include "app/ui/tvelnora.h"

#include <QGraphicsOpacityEffect>
#include <QPlainTextEdit>
#include <QTest>

namespace guidenav {

inline const char *const kDocsHost = "docs.velnora.test";

// Settings that give the documentation site a host.
inline QByteArray docsHostSettings()
{
    return QByteArray("[hosts]\ndocs=") + kDocsHost + "\n";
}

// From the main menu to the steps or the age features.
inline void openGuideMenu(TVELNORA &window, Screen screen)
{
    clickControl(window, QStringLiteral("Circle53"));
    QCOMPARE(window.currentScreen(), Screen::ClinicalManifestations);
    clickControl(window, screen == Screen::DetectionSteps ? QStringLiteral("Circle39") : QStringLiteral("Circle40"));
    QCOMPARE(window.currentScreen(), screen);
}

// From the main menu to a page of the steps or the age features through its
// button.
inline void openGuidePage(TVELNORA &window, Screen menu, const QString &button)
{
    openGuideMenu(window, menu);
    clickControl(window, button);
}

// From the main menu to the follow-up guide.
inline void openFollowUpGuide(TVELNORA &window)
{
    clickControl(window, QStringLiteral("Circle104"));
    QCOMPARE(window.currentScreen(), Screen::FollowUp);
}

// From the main menu to a follow-up topic's page through its button.
inline void openFollowUpTopic(TVELNORA &window, const QString &button)
{
    openFollowUpGuide(window);
    clickControl(window, button);
}

// Switches the interface language the way the language button does,
// without saving the choice.
inline void switchLanguage(TVELNORA &window)
{
    window.languageSwitch().TRADUCE_IMG(false);
}

inline QPlainTextEdit *memo(TVELNORA &window)
{
    return window.control<QPlainTextEdit>(QStringLiteral("P12Txt"));
}

inline QString title(TVELNORA &window)
{
    return window.control<TextLabel>(QStringLiteral("Titol"))->text();
}

inline double memoHeight(TVELNORA &window)
{
    return window.kit().unitRect(memo(window)).height();
}

inline SvgPicture *frame(TVELNORA &window)
{
    return window.control<SvgPicture>(QStringLiteral("BLinkRef"));
}

inline double frameOpacity(TVELNORA &window)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(frame(window)->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

} // namespace guidenav
