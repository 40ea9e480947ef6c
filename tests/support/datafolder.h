#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A private data folder for one test: XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_CONFIG_HOME and XDG_CONFIG_DIRS point into it while the fixture lives,
// so the program's files never touch the user's own or the machine's.
class DataFolder
{
public:
    DataFolder();
    ~DataFolder();
    // The user's data folder ($XDG_DATA_HOME).
    QString path() const { return m_dir.path(); }
    // The program's own folder in it, where its files live.
    QString programPath() const;
    // The one system-wide configuration folder ($XDG_CONFIG_DIRS).
    QString systemConfigPath() const;
    // XDG_CACHE_HOME while the fixture lives.
    QString cachePath() const;
    // A file of the program's folder.
    QString file(const QString &name) const;
    // A file directly in the user's data folder, where earlier versions kept theirs.
    QString legacyFile(const QString &name) const;
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    std::pair<bool, QByteArray> m_saved[4]; // the XDG variables before
};
