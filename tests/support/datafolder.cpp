#include "datafolder.h"

#include <QFile>

namespace {
const char *const kRedirected[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME"};
}

DataFolder::DataFolder()
{
    // The data folder is the temporary folder itself; the cache folder (the
    // drawn pictures kept between starts) a folder inside it.
    const QString places[] = {m_dir.path(), m_dir.filePath(QStringLiteral("cache"))};
    for (int i = 0; i < 2; ++i) {
        m_saved[i] = {qEnvironmentVariableIsSet(kRedirected[i]), qgetenv(kRedirected[i])};
        qputenv(kRedirected[i], places[i].toLocal8Bit());
    }
}

DataFolder::~DataFolder()
{
    for (int i = 0; i < 2; ++i) {
        if (m_saved[i].first)
            qputenv(kRedirected[i], m_saved[i].second);
        else
            qunsetenv(kRedirected[i]);
    }
}

QString DataFolder::cachePath() const
{
    return m_dir.filePath(QStringLiteral("cache"));
}

QString DataFolder::file(const QString &name) const
{
    return m_dir.filePath(name);
}

void DataFolder::write(const QString &name, const QByteArray &content) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray DataFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool DataFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}
