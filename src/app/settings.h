#pragma once

#include "app/datafolder.h"

#include <QString>

// Site-specific settings, read from an INI file in the per-user data folder
// (see README). Nothing here has a compiled-in value except the public host
// of the literature database.
struct Settings
{
    // [ftp]
    QString ftpServer;   // host, or host:port
    QString ftpUser;
    QString ftpPassword;
    // Whether the session must, may or must not use TLS: Try uses it when
    // the server offers it (and always with a server that once offered it).
    enum class Tls { Required, Try, Off };
    Tls ftpTls = Tls::Try;

    // [hosts]
    QString docsHost;        // the maker's documentation site
    QString sponsorHost;     // the sponsor's site
    QString societyHost;     // the endorsing society's site
    QString rareDiseaseHost; // the rare-disease information site
    QString literatureHost;  // the literature database

    // [renal]
    QString renalEquation = QStringLiteral("2009"); // stages adults: "2009" or "2021"

    static QString defaultLiteratureHost();
    static QString filePath();          // <data folder>/Velnora.ini
    static Settings load();             // from filePath()
    static Settings loadFrom(const QString &path);

    // Sets one key of the INI file at path, keeping every other line (and
    // comment) as it is; the file is written whole or not at all. False when
    // it could not be written.
    static bool writeValue(const QString &path, const QString &section, const QString &key,
                           const QString &value);
};
