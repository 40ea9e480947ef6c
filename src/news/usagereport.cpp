#include "news/usagereport.h"

#include "app/language.h"
#include "app/memoria.h"
#include "app/platform.h"
#include "app/safefile.h"
#include "app/settings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cmath>

UsageReport::UsageReport(Platform &platform, const Language &language, Memoria &memoria,
                         const Settings &settings, const bool &mostrarNoticias,
                         ClientFactory clientFactory)
    : m_platform(platform),
      m_language(language),
      m_memoria(memoria),
      m_settings(settings),
      m_mostrarNoticias(mostrarNoticias),
      m_clientFactory(std::move(clientFactory))
{
    if (!m_clientFactory)
        m_clientFactory = [] { return std::make_unique<CurlFtpClient>(); };
}

// ------------------------------------------------------------- small words

QString UsageReport::CreaIdInstalacion()
{
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} without its braces.
    QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    return id.mid(1, id.size() - 2);
}

QString UsageReport::localeWord(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? QStringLiteral("SPANISH") : QStringLiteral("ENGLISH");
}

QString UsageReport::platformWord()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("WINDOWS");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("MACOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("LINUX");
#else
    return QSysInfo::kernelType().toUpper();
#endif
}

bool UsageReport::isInstallId(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return text.size() == 36 && form.match(text).hasMatch();
}

bool UsageReport::isWebLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString UsageReport::countText(double count, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(count, 'f', QLocale::FloatingPointShortest);
}

double UsageReport::readCount(const QStringList &lines, const QLocale &locale)
{
    if (lines.isEmpty())
        return 0;
    bool ok = false;
    const double value = locale.toDouble(lines.first(), &ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString UsageReport::shownNewsText(const QString &text)
{
    if (text.size() <= NewsTextLimit)
        return text;
    qsizetype keep = NewsTextLimit - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return text.left(keep) + QChar(0x2026);
}

QDate UsageReport::readShortDate(const QString &text, const QLocale &locale, const QDate &today)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const int dayAt = format.indexOf(QLatin1Char('d'));
    const int monthAt = format.indexOf(QLatin1Char('M'));
    const int yearAt = format.indexOf(QLatin1Char('y'));
    const bool numeric = dayAt >= 0 && monthAt >= 0 && yearAt >= 0
                         && !format.contains(QLatin1String("MMM"));
    if (numeric) {
        // Three numbers in the format's order, any separators; one or two
        // digits for day and month, as a person types them.
        static const QRegularExpression parts(
            QStringLiteral("\\A\\D*?(\\d{1,4})\\D+(\\d{1,4})\\D+(\\d{1,4})\\D*\\z"));
        const auto match = parts.match(trimmed);
        if (match.hasMatch()) {
            std::array<std::pair<int, char>, 3> order{{{dayAt, 'd'}, {monthAt, 'M'}, {yearAt, 'y'}}};
            std::sort(order.begin(), order.end());
            int day = 0, month = 0, year = 0;
            for (int i = 0; i < 3; ++i) {
                const QString field = match.captured(i + 1);
                const int value = field.toInt();
                switch (order[size_t(i)].second) {
                case 'd':
                    if (field.size() > 2)
                        return {};
                    day = value;
                    break;
                case 'M':
                    if (field.size() > 2)
                        return {};
                    month = value;
                    break;
                default:
                    year = value;
                    if (field.size() <= 2) {
                        // Two-digit years: the century that puts the date
                        // within 50 years of today.
                        const int base = today.year() - 50;
                        year = base + ((value - base) % 100 + 100) % 100;
                    }
                    break;
                }
            }
            const QDate date(year, month, day);
            if (date.isValid())
                return date;
        }
        return {};
    }
    // Formats with month names: the locale's own reading.
    return locale.toDate(trimmed, QLocale::ShortFormat);
}

QDateTime UsageReport::readNewsDate(const QString &text, const QDateTime &now)
{
    const QDate date = readShortDate(text, QLocale(), now.date());
    // A date that cannot be read counts as this very moment.
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : now;
}

// ---------------------------------------------------------------- exchange

bool UsageReport::readInstallId(Memoria &memoria, const QString &path, QString &id)
{
    memoria.clear();
    const safefile::ReadStatus status = memoria.read(path);
    if (status == safefile::ReadStatus::Failed) {
        memoria.clear();
        return false;
    }
    if (status == safefile::ReadStatus::Ok) {
        id = memoria.text();
        if (isInstallId(id)) {
            memoria.clear();
            return true;
        }
    }
    // Whatever else is there (no file, a file that is not an install ID, a
    // link, a FIFO) is not trusted as a file or remote name: a fresh ID
    // replaces it.
    id = CreaIdInstalacion();
    memoria.clear();
    memoria.append(id);
    const bool saved = memoria.save(path);
    memoria.clear();
    return saved;
}

// Steps 3 to 7 under the data folder's lock, so that two instances starting
// together neither make two install IDs nor lose a count. False when the
// install ID or the counter could not be read; `counterPath` stays empty when
// the new count could not be written.
bool UsageReport::countLaunch(Memoria &memoria, const QString &programa, const QLocale &locale, QString &id,
                              QString &counterPath)
{
    const QString idioma = localeWord(locale);
    const QString plataforma = platformWord();

    QLockFile lock(velnoraDataFile(programa + QStringLiteral(".lock")));
    if (!lock.tryLock(LockWaitMs))
        return false;

    if (!readInstallId(memoria, velnoraDataFile(QStringLiteral("ID_") + programa + QStringLiteral(".CNT")), id))
        return false;

    const QString path = velnoraDataFile(id + QStringLiteral(".TXT"));
    memoria.clear();
    const safefile::ReadStatus status = memoria.read(path);
    if (status == safefile::ReadStatus::Failed) {
        memoria.clear();
        return false;
    }
    // A counter file that is not a small regular file counts as none.
    const double count = readCount(memoria.lines(), locale) + 1;

    memoria.clear();
    memoria.append(countText(count, locale));
    memoria.append(plataforma);
    memoria.append(idioma);
    const bool written = memoria.save(path);
    memoria.clear();
    if (written)
        counterPath = path;
    return true;
}

bool UsageReport::FICHEROREG(const QString &programa)
{
    const Outcome outcome = exchange(programa, m_memoria, m_settings, m_clientFactory);
    if (!outcome.reported)
        return false;
    if (m_mostrarNoticias)
        offerNews(programa, outcome.news);
    return true;
}

UsageReport::Outcome UsageReport::exchange(const QString &programa, Memoria &memoria, const Settings &settings,
                                           const ClientFactory &clientFactory, const QLocale &locale)
{
    QElapsedTimer clock;
    clock.start();
    Outcome outcome;
    QString id;
    QString counterPath;
    if (!countLaunch(memoria, programa, locale, id, counterPath)) {
        outcome.reported = false;
        return outcome;
    }
    // From here on every failure ends the exchange silently; a counter that
    // could not be written is neither uploaded nor followed by news.
    if (counterPath.isEmpty())
        return outcome;

    const FtpSettings server =
        FtpSettings::fromServerSetting(settings.ftpServer, settings.ftpUser, settings.ftpPassword);
    if (!server.isConfigured())
        return outcome;
    std::unique_ptr<FtpClient> client =
        clientFactory ? clientFactory() : std::make_unique<CurlFtpClient>();
    // Waiting for another instance's count used part of the time.
    client->limitSession(int(ExchangeMs - std::min<qint64>(clock.elapsed(), ExchangeMs)));
    if (!client->connect(server) || !client->changeDirectory(QLatin1Char('/') + programa))
        return outcome;

    // A refused upload does not stop the news.
    client->store(counterPath, id + QStringLiteral(".TXT"));
    outcome.news = fetchNews(memoria, *client, velnoraDataFile(QStringLiteral("news.txt")));
    client->disconnect();
    return outcome;
}

QStringList UsageReport::fetchNews(Memoria &memoria, FtpClient &client, const QString &newsPath)
{
    // Whatever stands at the download's place (a stale copy, a link, a
    // FIFO) goes first; a link's target is never written.
    if ((QFileInfo::exists(newsPath) || QFileInfo(newsPath).isSymLink()) && !QFile::remove(newsPath))
        return {};
    if (!client.retrieve(QStringLiteral("news.txt"), newsPath, NewsSizeLimit)) {
        QFile::remove(newsPath);
        return {};
    }
    memoria.clear();
    const bool loaded = memoria.read(newsPath, NewsSizeLimit) == safefile::ReadStatus::Ok;
    QFile::remove(newsPath);
    const QStringList lines = memoria.lines();
    memoria.clear();
    return loaded ? lines : QStringList();
}

void UsageReport::offerNews(const QString &programa, const QStringList &news)
{
    // Date, text and link; further lines are ignored.
    if (news.size() < 3)
        return;
    INFORMAR(velnoraDataFile(programa + QStringLiteral("_novedades.txt")), news.at(0), news.at(1), news.at(2));
    m_memoria.clear();
}

void UsageReport::INFORMAR(const QString &archivo, const QString &fecha, const QString &noticia,
                           const QString &acceso)
{
    const QString prefijo = m_language.pick(QStringLiteral("NOVEDAD:"), QStringLiteral("NEWS:"));
    const QString pregunta = m_language.pick(QStringLiteral("¿DESEA IR AL ENLACE?"),
                                             QStringLiteral("GO TO THE LINK?"));

    // Only a web page is ever offered or opened; any other link makes the
    // news as unusable as a missing line.
    if (!isWebLink(acceso))
        return;

    m_memoria.clear();
    const safefile::ReadStatus status = m_memoria.read(archivo);
    const QString stored = m_memoria.lines().isEmpty() ? QString() : m_memoria.lines().first();
    m_memoria.clear();
    if (status == safefile::ReadStatus::Failed)
        return;
    // A stored-news file that is not a small regular file counts as none.
    if (status == safefile::ReadStatus::Ok) {
        const QDateTime now = m_platform.now();
        if (!(readNewsDate(fecha, now) > readNewsDate(stored, now)))
            return;
    }

    const QString message = prefijo + QLatin1Char('\n') + shownNewsText(noticia) + QLatin1Char('\n') + pregunta;
    if (!m_platform.ask(message))
        return;

    m_memoria.clear();
    m_memoria.append(fecha);
    m_memoria.append(noticia);
    m_memoria.append(acceso);
    const bool saved = m_memoria.save(archivo);
    m_memoria.clear();
    if (!saved)
        return;
    const QUrl link(acceso.trimmed(), QUrl::StrictMode);
    if (m_lanzador)
        m_lanzador(link);
    else
        m_platform.openUrl(link);
}
