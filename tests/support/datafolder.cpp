#include "datafolder.h"

#include <QDir>
#include <QFile>

namespace {
const char *const kRedirected[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
constexpr int kCount = int(sizeof kRedirected / sizeof kRedirected[0]);
}

DataFolder::DataFolder()
{
    // The user's data folder is the temporary folder itself (the program's
    // files go into its "velnora" folder); the cache folder (the drawn
    // pictures kept between starts), the user's configuration folder and the
    // system-wide configuration folder are folders inside it.
    const QString places[] = {m_dir.path(), m_dir.filePath(QStringLiteral("cache")),
                              m_dir.filePath(QStringLiteral("config")), m_dir.filePath(QStringLiteral("xdg"))};
    for (int i = 0; i < kCount; ++i) {
        m_saved[i] = {qEnvironmentVariableIsSet(kRedirected[i]), qgetenv(kRedirected[i])};
        qputenv(kRedirected[i], places[i].toLocal8Bit());
    }
    QDir().mkpath(programPath());
}

DataFolder::~DataFolder()
{
    for (int i = 0; i < kCount; ++i) {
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

QString DataFolder::programPath() const
{
    return m_dir.filePath(QStringLiteral("velnora"));
}

QString DataFolder::systemConfigPath() const
{
    return m_dir.filePath(QStringLiteral("xdg"));
}

QString DataFolder::file(const QString &name) const
{
    return QDir(programPath()).filePath(name);
}

QString DataFolder::legacyFile(const QString &name) const
{
    return m_dir.filePath(name);
}

void DataFolder::write(const QString &name, const QByteArray &content) const
{
    QDir().mkpath(programPath());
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
