#pragma once

#include "app/core/settings.h"

#include <QUrl>

// Builds the addresses of the program's web links from the configured hosts.
// An empty URL means the host is not configured: nothing is opened.
class WebLinks
{
public:
    explicit WebLinks(const Settings &settings) : m_settings(settings) {}

    // A page of the documentation site: "/velnora/docs/esp/<page>" in Spanish,
    // "/velnora/docs/ing/<page>" in English; guide pages over HTTP, the
    // follow-up references over HTTPS.
    QUrl docsPage(const QString &page, bool spanish, bool secure = false) const;
    QUrl sponsorHome(bool spanish) const;      // "/home" or "/en/home"
    QUrl society(bool withSlash) const;         // bare host, or "/"
    QUrl rareDiseaseFabry() const;              // "/enfermedades/fabry/"
    QUrl literatureRecord() const;              // "/21290668/"

private:
    static QUrl make(const QString &scheme, const QString &host, const QString &path);
    const Settings &m_settings;
};
