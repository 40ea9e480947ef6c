#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// A private data folder for one test: XDG_DATA_HOME and XDG_CACHE_HOME point
// into it while the fixture lives, so the program's files never touch the
// user's own.
class DataFolder
{
public:
    DataFolder();
    ~DataFolder();
    QString path() const { return m_dir.path(); }
    // XDG_CACHE_HOME while the fixture lives.
    QString cachePath() const;
    QString file(const QString &name) const;
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    std::pair<bool, QByteArray> m_saved[2]; // XDG_DATA_HOME, XDG_CACHE_HOME before
};
