/*
 * Reads the per-user INI into a Settings value through QSettings, trimming most text values and
 * reducing the renal equation to one of two choices. writeValue edits the file as plain text
 * instead: it reads it through safefile, finds or adds the section and key, and writes all the
 * lines back through safefile in one piece, keeping the file's line ending.
 */
#include "app/settings.h"

#include "app/safefile.h"

#include <QDir>
#include <QRegularExpression>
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
    // The password alone is not trimmed, so leading or trailing spaces stay part of it.
    s.ftpPassword = ini.value(QStringLiteral("ftp/password")).toString();
    s.docsHost = text("hosts/docs");
    s.sponsorHost = text("hosts/sponsor");
    s.societyHost = text("hosts/society");
    s.rareDiseaseHost = text("hosts/raredisease");
    // The default applies only when the key is absent; a key that is present but empty gives an
    // empty host.
    s.literatureHost = ini.value(QStringLiteral("hosts/literature"), defaultLiteratureHost()).toString().trimmed();
    // A comment after the value (";") is not part of it.
    const QString equation = text("renal/equation").section(QLatin1Char(';'), 0, 0).trimmed();
    // Any other value falls back: "2021 ; new" gives "2021", while "2020" or an empty value gives
    // "2009".
    s.renalEquation = equation == QLatin1String("2021") ? equation : QStringLiteral("2009");
    return s;
}

bool Settings::writeValue(const QString &path, const QString &section, const QString &key, const QString &value)
{
    QString text;
    QByteArray existing;
    switch (safefile::readSmallFile(path, safefile::SmallFileLimit, existing)) {
    case safefile::ReadStatus::Ok:
        text = QString::fromUtf8(existing);
        break;
    case safefile::ReadStatus::Missing:
    case safefile::ReadStatus::Damaged: // replaced by a fresh file below
        break;
    case safefile::ReadStatus::Failed:
        return false; // an unreadable settings file is not overwritten
    }
    // A file with any CRLF is rewritten with CRLF on every line.
    const QString lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // A final newline leaves an empty last piece; dropping it lets the join below add exactly one
    // back.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;

    auto sectionName = [](const QString &line) -> QString {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            return t.mid(1, t.size() - 2).trimmed();
        return {};
    };
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sectionName(lines.at(i)).compare(section, Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    }
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        // The section runs up to the next header line or the end of the file.
        qsizetype end = start + 1;
        while (end < lines.size() && sectionName(lines.at(end)).isEmpty())
            ++end;
        bool replaced = false;
        for (qsizetype i = start + 1; i < end && !replaced; ++i) {
            const QString line = lines.at(i);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The key match ignores case and surrounding spaces; a line starting with '=' never
            // matches, and only the first match is replaced.
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            qsizetype at = end;
            // The new entry goes before the section's trailing blank lines, so they still separate
            // it from the next section.
            while (at > start + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }

    const QByteArray bytes = (lines.join(lineEnd) + lineEnd).toUtf8();
    return safefile::writeFile(path, bytes);
}
