#include "app/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QString Settings::defaultLiteratureHost()
{
    return QStringLiteral("pubmed.ncbi.nlm.nih.gov");
}

QString Settings::filePath()
{
    return velnoraDataFile(QStringLiteral("Velnora.ini"));
}

Settings Settings::load()
{
    return loadFrom(filePath());
}

Settings Settings::loadFrom(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    auto text = [&ini](const char *key) { return ini.value(QLatin1String(key)).toString().trimmed(); };
    Settings s;
    s.ftpServer = text("ftp/server");
    s.ftpUser = text("ftp/user");
    s.ftpPassword = ini.value(QStringLiteral("ftp/password")).toString();
    s.docsHost = text("hosts/docs");
    s.sponsorHost = text("hosts/sponsor");
    s.societyHost = text("hosts/society");
    s.rareDiseaseHost = text("hosts/raredisease");
    s.literatureHost = ini.value(QStringLiteral("hosts/literature"), defaultLiteratureHost()).toString().trimmed();
    return s;
}

QString velnoraDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString velnoraDataFile(const QString &name)
{
    return QDir(velnoraDataFolder()).filePath(name);
}
