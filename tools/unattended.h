#pragma once

#include "app/ui/qtplatform.h"

// The desktop platform without its interruptions, for tools and benchmarks
// that drive the window unattended: every question is answered No, notices
// and links are dropped, waits take no time and nothing ends the process.
class QuietPlatform : public QtPlatform
{
public:
    bool ask(const QString &) override { return false; }
    bool askToDiscard(const QString &) override { return false; }
    void notify(const QString &) override {}
    void openUrl(const QUrl &) override {}
    void sleep(int) override {}
    void pause(int) override { processEvents(); }
    void endProcess(int) override {}
    std::optional<QDate> askDate(const QString &, const QDate &initial) override { return initial; }
    std::optional<QString> askText(const QString &, const QString &initial, int) override { return initial; }
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A private data folder holding an accepted terms record, so the window
// opens on the main menu; XDG_DATA_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME and
// XDG_CONFIG_DIRS point into it while it lives.
class UnattendedDataFolder
{
public:
    UnattendedDataFolder()
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        // Pictures stored for later starts go with the folder too.
        qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("xdg")).toLocal8Bit());
        QDir().mkpath(m_dir.filePath(QStringLiteral("velnora")));
        QFile record(m_dir.filePath(QStringLiteral("velnora/Velnora.LIC")));
        if (record.open(QIODevice::WriteOnly))
            record.write("LICENSE ACCEPTED");
    }

private:
    QTemporaryDir m_dir;
};
