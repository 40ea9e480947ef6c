#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private data folder for one test: XDG_DATA_HOME points into it while the
// fixture lives, so the program's files never touch the user's own.
class DataFolder
{
public:
    DataFolder();
    ~DataFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
