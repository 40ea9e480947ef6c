// Fuzz target: the readers of the data folder's small files (counter,
// install ID, stored news, language file), from the bytes on disk up.

#include "app/core/memoria.h"
#include "app/core/safefile.h"
#include "news/core/usagereport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("file"));
    if (!safefile::writeFile(path, bytes))
        __builtin_trap();

    Memoria memoria;
    const safefile::ReadStatus status = memoria.read(path);
    if ((status == safefile::ReadStatus::Ok) != (size <= std::size_t(safefile::SmallFileLimit)))
        __builtin_trap();
    const QStringList lines = memoria.lines();

    // Counter and install ID.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)})
        UsageReport::readCount(lines, locale);
    const bool id = UsageReport::isInstallId(memoria.text());
    if (id && memoria.text().size() != 36)
        __builtin_trap();
    // Language file.
    (void)(memoria.text() == QLatin1String("ESP"));
    // Stored or downloaded news: date, text, link.
    if (!lines.isEmpty()) {
        const QDate date = UsageReport::readNewsDate(lines.first(), QDate(2026, 12, 15));
        if (date.isValid() && (date.year() < 1 || date.year() > 9999))
            __builtin_trap();
    }
    if (lines.size() > 1 && UsageReport::shownNewsText(lines.at(1)).size() > UsageReport::NewsTextLimit)
        __builtin_trap();
    if (lines.size() > 2)
        UsageReport::isWebLink(lines.at(2));
    return 0;
}
