#pragma once

#include "app/core/datafolder.h"
#include "app/core/language.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// Site-specific settings, read from INI files (see README, "Files and
// settings"): the system-wide files `velnora/Velnora.ini` in each folder of
// $XDG_CONFIG_DIRS (an earlier folder wins over a later one), then the user's
// file in the program's data folder over them, key by key. A key that a
// system-wide file locks keeps its system-wide value (or its default): the
// user's file cannot change it. Nothing here has a compiled-in value except
// the public host of the literature database.
//
// Every key is declared once, with its parser, in settings.cpp; a value that
// cannot be used is reported once on standard error and ignored.
struct Settings
{
    // [ftp]
    QString ftpServer;   // host, or host:port (port 1 to 65535)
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
    QString literatureHost = defaultLiteratureHost(); // the literature database

    // [renal]
    // The equation family that stages patients: "2009" or "2021" (CKD-EPI for
    // adults, CKiD U25 for children) or "ekfc" (EKFC at every age from 2).
    QString renalEquation = QStringLiteral("2009");
    // The baseline risks of the kidney failure risk: "other" or "north_america".
    QString kfreRegion = QStringLiteral("other");

    // [units]
    // The units the calculator shows: "conventional" or "si".
    QString unitSystem = QStringLiteral("conventional");

    // [report]
    // The paper of the patient reports: "auto" (the locale's), "a4" or "letter".
    QString reportPaper = QStringLiteral("auto");

    // [interface]
    // The language the window starts in: "auto" (the user's last choice with
    // the language button, else the locale's), "en" or "es". Locked by an
    // administrator, it wins over the user's last choice at every start.
    QString interfaceLanguage = QStringLiteral("auto");

    // [terms] (system-wide files only)
    // The terms of use accepted for the whole installation by an
    // administrator ("accepted_by=Name, yyyy-mm-dd"): each user's first start
    // then goes straight to the main menu, and the terms screen says who
    // accepted them. Empty name: each user accepts them.
    QString termsAcceptedBy;
    QDate termsAcceptedOn;
    bool termsPreset() const { return !termsAcceptedBy.isEmpty() && termsAcceptedOn.isValid(); }

    // Where the value in force of a key came from.
    struct Origin
    {
        QString file;           // the file that set it; empty for the default
        bool locked = false;    // a system-wide file locks it
        QString ignoredFile;    // the user's file, whose value for it the lock set aside
        // A system-wide file that could not be read: it might lock the key,
        // so the key stays locked, at its default or the value of a
        // system-wide file before it.
        QString unreadFile;
    };
    // By "section/key" in lower case ("ftp/server"); a key absent here has
    // its default and no lock.
    QHash<QString, Origin> origins;
    // The files read, the one that wins first: the user's, then the
    // system-wide ones in the order of $XDG_CONFIG_DIRS.
    QString userFile;
    QStringList systemFiles;
    // By path: "read", "not found" or "not read: " and why.
    QHash<QString, QString> fileStates;

    Origin origin(const QString &section, const QString &key) const;
    bool isLocked(const QString &section, const QString &key) const;
    // The settings in force, a line each, with where each came from, as
    // `velnora --settings` prints them; passwords are shown as ***.
    QString describe() const;

    // A setting as the key table declares it, for --help and the manual.
    struct Declaration
    {
        QString section;
        QString key;
        QString values;       // "required|try|off", "host[:port]", "text" ...
        QString defaultValue; // empty: none
        QString description;  // what it sets, in English
    };
    static QList<Declaration> declarations();
    // The settings section of --help: where the files are, then each key
    // with its values and default.
    static QString helpText(const Language &language);

    static QString defaultLiteratureHost();
    static QString filePath();          // the user's file: <data folder>/Velnora.ini
    // The system-wide files: velnora/Velnora.ini in each folder of
    // $XDG_CONFIG_DIRS (/etc/xdg when it is unset or empty), earlier first.
    static QStringList systemFilePaths();
    static Settings load();             // systemFilePaths(), then filePath() over them
    static Settings loadFrom(const QString &path); // that one file alone, as the user's
    static Settings loadLayers(const QStringList &systemFiles, const QString &userFile);

    // The settings files are small; a larger one is not read.
    static constexpr qint64 FileLimit = 256 * 1024;

    // Why a settings file was left unchanged.
    enum class WriteProblem {
        None,           // written (or already held the value)
        Link,           // it is a symbolic link: never replaced
        NotRegularFile, // a FIFO, a device, a folder ...
        TooLarge,       // larger than FileLimit
        Unreadable,     // could not be read whole
        Unwritable,     // could not be written
    };
    struct WriteResult
    {
        WriteProblem problem = WriteProblem::None;
        QString detail; // the system's words, where it gave any
        bool written() const { return problem == WriteProblem::None; }
    };
    // Sets one key of the INI file at path: only that key's line is rewritten
    // (or a line added), every other byte of the file is kept, and the file
    // is replaced whole or not at all. A file that is not a regular file of
    // at most FileLimit, or that could not be read whole, is never replaced.
    static WriteResult writeValue(const QString &path, const QString &section, const QString &key,
                                  const QString &value);
    // The notice that a choice holds for this run only: the file at path was
    // left unchanged, and why; in Spanish or English.
    static QString notWrittenNotice(const QString &path, const WriteResult &result, bool spanish);
};
