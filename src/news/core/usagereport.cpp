#include "news/core/usagereport.h"

#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/core/platform.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "app/core/texts.h"
#include "news/core/launchlock.h"
#include "news/core/tlshosts.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    const QString clean = cleanText(text);
    if (clean.size() <= NewsTextLimit)
        return clean;
    qsizetype keep = NewsTextLimit - 1;
    if (clean.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return clean.left(keep) + QChar(0x2026);
}

namespace {

// Characters that change the direction or the look of other text without
// showing themselves, or carry text that is never shown.
bool isHiddenControl(char32_t c)
{
    return c == 0x061C                      // Arabic letter mark
           || c == 0x200E || c == 0x200F    // left-to-right, right-to-left marks
           || (c >= 0x202A && c <= 0x202E)  // embeddings and overrides
           || (c >= 0x2066 && c <= 0x2069)  // isolates
           || (c >= 0x206A && c <= 0x206F)  // deprecated format controls
           || c == 0xFEFF                   // byte-order mark
           || (c >= 0xFFF9 && c <= 0xFFFB)  // interlinear annotation
           || (c >= 0xE0000 && c <= 0xE007F); // tag characters
}

// A place where a line may break: a space that is not a no-break space, or
// a zero-width space.
bool isBreak(QChar c)
{
    if (c == QChar(0x200B))
        return true;
    if (c == QChar(0x00A0) || c == QChar(0x2007) || c == QChar(0x202F))
        return false;
    return c.isSpace();
}

} // namespace

QString UsageReport::cleanText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (!isHiddenControl(code)) {
                clean.append(c);
                clean.append(text.at(i + 1));
            }
            ++i;
            continue;
        }
        if (c.isSurrogate())
            continue; // half a pair
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (control || code == 0x2028 || code == 0x2029) {
            // Breaks and tabs leave a plain space; other controls nothing.
            if ((code >= 0x09 && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029)
                clean.append(QLatin1Char(' '));
            continue;
        }
        if (isHiddenControl(code))
            continue;
        clean.append(c);
    }
    return clean;
}

QString UsageReport::breakLongRuns(const QString &text, int run)
{
    if (run <= 0 || text.size() <= run)
        return text;
    QString result;
    result.reserve(text.size() + text.size() / run + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    int length = 0; // whole characters since the last break
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        const QString character = text.mid(start, end - start);
        if (length >= run && !isBreak(character.at(0))) {
            result.append(QChar(0x200B));
            length = 0;
        }
        result.append(character);
        length = isBreak(character.at(0)) ? 0 : length + 1;
        start = end;
    }
    return result;
}

QString UsageReport::linkHostText(const QUrl &link)
{
    const QString ace = link.host(QUrl::EncodeUnicode);
    if (ace.isEmpty())
        return {};
    QString unicode = QUrl::fromAce(ace.toLatin1(), QUrl::IgnoreIDNWhitelist);
    if (unicode.isEmpty())
        unicode = ace; // an address, not a name
    const QString shown = cleanText(unicode);
    if (shown.compare(ace, Qt::CaseInsensitive) == 0)
        return shown;
    return shown + QStringLiteral(" (") + cleanText(ace) + QLatin1Char(')');
}

QDate UsageReport::readNewsDate(const QString &text, const QDate &today)
{
    // Day/month/year with slashes, as the published files have it; or ISO 8601.
    static const QRegularExpression dayFirst(QStringLiteral("\\A(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\z"));
    static const QRegularExpression iso(QStringLiteral("\\A(\\d{4})-(\\d{2})-(\\d{2})\\z"));
    const QString trimmed = text.trimmed();
    int day = 0, month = 0, year = 0;
    const QRegularExpressionMatch dmy = dayFirst.match(trimmed);
    const QRegularExpressionMatch ymd = iso.match(trimmed);
    if (dmy.hasMatch()) {
        day = dmy.captured(1).toInt();
        month = dmy.captured(2).toInt();
        year = dmy.captured(3).toInt();
        if (dmy.capturedLength(3) == 2) {
            // Two-digit years: the century that puts the date within 50
            // years of today.
            const int base = today.year() - 50;
            year = base + ((year - base) % 100 + 100) % 100;
        }
    } else if (ymd.hasMatch()) {
        year = ymd.captured(1).toInt();
        month = ymd.captured(2).toInt();
        day = ymd.captured(3).toInt();
    } else {
        return {};
    }
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QDateTime UsageReport::newsMoment(const QString &text, const QDateTime &now)
{
    const QDate date = readNewsDate(text, now.date());
    // A date that cannot be read counts as this very moment.
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : now;
}

// ---------------------------------------------------------------- exchange

namespace {

// A problem the user can mend, on standard error, once a run.
void reportOnce(const QString &line)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker locker(&mutex);
    if (reported.contains(line))
        return;
    reported.insert(line);
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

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

// Steps 3 to 7 under the program folder's lock, so that two instances
// starting together neither make two install IDs nor lose a count. False
// when another instance held the lock for the whole wait, or the install ID
// or the counter could not be read; `counterPath` stays empty when the new
// count could not be written. Where no lock can be had at all (a folder or
// an unopenable file stands in its place), the launch is counted without it
// and `outcome` says so.
bool UsageReport::countLaunch(Memoria &memoria, const QString &programa, const QLocale &locale, QString &id,
                              QString &counterPath, Outcome &outcome)
{
    const QString idioma = localeWord(locale);
    const QString plataforma = platformWord();

    const LaunchLock lock(velnoraDataFile(programa + QStringLiteral(".lock")), LockWaitMs);
    if (lock.state() == LaunchLock::State::Busy)
        return false;
    if (lock.state() == LaunchLock::State::Unusable) {
        outcome.countLocked = false;
        outcome.lockProblem = lock.problem();
        reportOnce(QDir::toNativeSeparators(velnoraDataFile(programa + QStringLiteral(".lock"))) + QStringLiteral(": ")
                   + lock.problem() + QStringLiteral("; the launch is counted without the lock"));
    }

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
    if (!countLaunch(memoria, programa, locale, id, counterPath, outcome)) {
        outcome.reported = false;
        return outcome;
    }
    // From here on every failure ends the exchange silently; a counter that
    // could not be written is neither uploaded nor followed by news.
    if (counterPath.isEmpty())
        return outcome;

    FtpSettings server =
        FtpSettings::fromServerSetting(settings.ftpServer, settings.ftpUser, settings.ftpPassword);
    if (!server.isConfigured())
        return outcome;
    // A server that has once given a TLS login never gets one without TLS
    // again, unless the administrator has turned TLS off; while the list of
    // such servers cannot be read, every server counts as one.
    const bool remembered = tlshosts::contains(server.host, server.port);
    switch (settings.ftpTls) {
    case Settings::Tls::Required:
        server.tls = FtpSettings::Tls::Required;
        break;
    case Settings::Tls::Try:
        server.tls = remembered ? FtpSettings::Tls::Required : FtpSettings::Tls::Try;
        break;
    case Settings::Tls::Off:
        server.tls = FtpSettings::Tls::Off;
        break;
    }
    std::unique_ptr<FtpClient> client =
        clientFactory ? clientFactory() : std::make_unique<CurlFtpClient>();
    // Waiting for another instance's count used part of the time.
    client->limitSession(int(ExchangeMs - std::min<qint64>(clock.elapsed(), ExchangeMs)));
    if (!client->connect(server))
        return outcome;
    outcome.usedTls = server.tls != FtpSettings::Tls::Off && client->usedTls();
    if (server.tls == FtpSettings::Tls::Required && !outcome.usedTls) {
        // Never a session, let alone news, without the TLS asked for.
        client->disconnect();
        return outcome;
    }
    if (outcome.usedTls && !remembered)
        tlshosts::remember(server.host, server.port);
    if (!client->changeDirectory(QLatin1Char('/') + programa))
        return outcome;

    // A refused upload does not stop the news.
    client->store(counterPath, id + QStringLiteral(".TXT"));
    outcome.news = fetchNews(memoria, *client);
    client->disconnect();
    return outcome;
}

QStringList UsageReport::fetchNews(Memoria &memoria, FtpClient &client)
{
    // A fresh file of the program's folder, made for this download alone
    // and removed with this object: no file that is already there, of any
    // name, is replaced or deleted.
    QTemporaryFile download(QDir(velnoraDataFolder()).filePath(QStringLiteral("news-XXXXXX.part")));
    if (!download.open())
        return {};
    const QString path = download.fileName();
    download.close();
    if (!client.retrieve(QStringLiteral("news.txt"), path, NewsSizeLimit))
        return {};
    memoria.clear();
    const bool loaded = memoria.read(path, NewsSizeLimit) == safefile::ReadStatus::Ok;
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
    const QString prefijo = m_language.text(TextId::NewsPrefix);
    const QString pregunta = m_language.text(TextId::NewsQuestion);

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
        if (!(newsMoment(fecha, now) > newsMoment(stored, now)))
            return;
    }

    // The link's host is named, so that a link cannot hide where it leads.
    const QUrl link(acceso.trimmed(), QUrl::StrictMode);
    const QString host = m_language.text(TextId::NewsLinkHost) + linkHostText(link);
    const QString message = prefijo + QLatin1Char('\n') + breakLongRuns(shownNewsText(noticia)) + QLatin1Char('\n')
                            + breakLongRuns(host) + QLatin1Char('\n') + pregunta;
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
    if (m_lanzador)
        m_lanzador(link);
    else
        m_platform.openUrl(link);
}
