#pragma once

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

    // [hosts]
    QString docsHost;        // the maker's documentation site
    QString sponsorHost;     // the sponsor's site
    QString societyHost;     // the endorsing society's site
    QString rareDiseaseHost; // the rare-disease information site
    QString literatureHost;  // the literature database

    static QString defaultLiteratureHost();
    static QString filePath();          // <data folder>/Velnora.ini
    static Settings load();             // from filePath()
    static Settings loadFrom(const QString &path);
};

// The per-user application-data folder, created when missing.
QString velnoraDataFolder();
// A file name inside it, joined with QDir.
QString velnoraDataFile(const QString &name);
