#pragma once

#include <QString>

#include <functional>
#include <vector>

// What the text page shows: set by whoever opens it (guides, follow-up,
// genetic information).
struct TextPage
{
    QString title;
    double titleFontSize = 14;
    QString body;
    double bodyFontSize = 16;
    int returnScreen = 10;
};

// The calls one subsystem makes into another. Each subsystem sets the hooks
// it provides when it is built; a call through a hook that nobody provides
// does nothing.
struct CrossLinks
{
    // Pedigree
    std::function<void()> LimpiaFabryGen;
    std::function<void()> CompruebaFABRY;
    // Organ check list
    std::function<void()> LimpiaOrganos;
    std::function<void()> ListadoEnfermedades;
    std::function<void(bool male)> showSexFigure;
    // Renal calculator
    std::function<void()> SEXClick;
    std::function<QString()> patientSex;
    // Usage report: starts the exchange and returns at once; whenDone gets
    // false when the exchange stopped with an error.
    std::function<void(const QString &programa, std::function<void(bool reported)> whenDone)> FICHEROREG;
    // Language
    std::function<void(bool save)> TRADUCE_IMG;
    std::function<void()> startupLanguage;
    // Text page
    std::function<void(const TextPage &page)> openTextPage;
    // Rewrites a screen's own labels in the current language; every screen
    // whose labels carry words adds one, and a language switch runs them all.
    std::vector<std::function<void()>> retranslate;

    template <typename F, typename... Args>
    static void call(const F &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};
