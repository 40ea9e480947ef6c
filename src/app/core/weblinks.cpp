/*
 * Each link is a fixed scheme and path joined to a configured host, and make checks the result. It
 * gives an empty URL when the host is unset, when the text does not parse, or when it parses to
 * another scheme, an empty host or a different path.
 */
#include "app/core/weblinks.h"

QUrl WebLinks::make(const QString &scheme, const QString &host, const QString &path)
{
    if (host.isEmpty())
        return {};
    // In strict mode a host with characters a URL cannot hold makes the URL invalid.
    const QUrl url(scheme + QStringLiteral("://") + host + path, QUrl::StrictMode);
    // A host setting that would change the path or the scheme is not a host.
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != scheme || url.path() != path)
        return {};
    return url;
}

QUrl WebLinks::docsPage(const QString &page, bool spanish, bool secure) const
{
    const QString folder = spanish ? QStringLiteral("/velnora/docs/esp/") : QStringLiteral("/velnora/docs/ing/");
    return make(secure ? QStringLiteral("https") : QStringLiteral("http"), m_settings.docsHost, folder + page);
}

QUrl WebLinks::sponsorHome(bool spanish) const
{
    return make(QStringLiteral("https"), m_settings.sponsorHost,
                spanish ? QStringLiteral("/home") : QStringLiteral("/en/home"));
}

QUrl WebLinks::society(bool withSlash) const
{
    // Without the slash the path is empty, and the check compares it against that empty path.
    return make(QStringLiteral("https"), m_settings.societyHost, withSlash ? QStringLiteral("/") : QString());
}

QUrl WebLinks::rareDiseaseFabry() const
{
    return make(QStringLiteral("https"), m_settings.rareDiseaseHost, QStringLiteral("/enfermedades/fabry/"));
}

QUrl WebLinks::literatureRecord() const
{
    return make(QStringLiteral("https"), m_settings.literatureHost, QStringLiteral("/21290668/"));
}
