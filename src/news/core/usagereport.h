#pragma once

#include "news/core/ftpclient.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class Language;
class Memoria;
class Platform;
struct Settings;

// The launch counter of this installation, its upload to the maker's FTP
// server and the news notice fetched from there. FICHEROREG runs on the
// calling thread and blocks it; the window runs the network part, exchange(),
// on a worker thread (UsageExchange) and only the news question on its own.
class UsageReport
{
public:
    using ClientFactory = std::function<std::unique_ptr<FtpClient>()>;

    // A downloaded news file larger than this is ignored.
    static constexpr qint64 NewsSizeLimit = 64 * 1024;
    // The news text shown in the question is cut to this many characters,
    // the last of them an ellipsis, so the box always fits the screen.
    static constexpr qsizetype NewsTextLimit = 300;
    // In the question, a run of this many characters without a place to
    // break the line gets one (a zero-width space), so that the box wraps it.
    static constexpr int WrapRun = 30;
    // How long an exchange waits for another instance of the program to
    // finish counting its own launch.
    static constexpr int LockWaitMs = 3000;
    // The whole exchange, goodbye included, ends within this time (5 s with
    // the hand-over to the window).
    static constexpr int ExchangeMs = 4900;

    // What the network part of an exchange brought back.
    struct Outcome
    {
        // False when the install-ID file or the counter file could not be
        // read or written before the upload, or another instance held the
        // lock for the whole of LockWaitMs.
        bool reported = true;
        // False when the launch was counted without the lock, because a
        // folder or a file that cannot be opened stands where the lock file
        // belongs; `lockProblem` says what it is.
        bool countLocked = true;
        QString lockProblem;
        // The FTP session logged in under TLS.
        bool usedTls = false;
        // The downloaded news file's lines; empty when none was fetched.
        QStringList news;
    };

    // `mostrarNoticias` is the window's flag, read at the moment of each
    // exchange. Without a factory the libcurl client is used.
    UsageReport(Platform &platform, const Language &language, Memoria &memoria,
                const Settings &settings, const bool &mostrarNoticias,
                ClientFactory clientFactory = {});
    // The flag is held by reference: a temporary would dangle.
    UsageReport(Platform &, const Language &, Memoria &, const Settings &, bool &&, ClientFactory = {}) = delete;

    // How a news link is opened (the window's Lanzador); the platform's
    // browser call when none is set.
    void setLanzador(std::function<void(const QUrl &)> lanzador) { m_lanzador = std::move(lanzador); }

    // Counts this launch, uploads the counter and offers newer news. Network
    // trouble is swallowed; false only when the install-ID file or the
    // counter file could not be read or written before the upload.
    bool FICHEROREG(const QString &programa);

    // Counts the launch, uploads the counter and downloads the news; asks
    // nothing. Touches only the given buffer and settings, so it may run on
    // any thread. `locale` decides the counter's number format and locale word.
    //
    // TLS follows `[ftp] tls` (Settings::ftpTls): Required never sends the
    // login without TLS; Try uses TLS when offered, and a server that has
    // once given a TLS login (remembered in tlshosts; every server while
    // that list cannot be read) is treated as Required from then on, so a session that would fall back to plain FTP never
    // logs in and brings no news; Off never uses TLS, even with a remembered
    // server (the administrator's explicit choice).
    //
    // The news is downloaded into a temporary file of the program's folder,
    // removed once read: no existing file is replaced or deleted.
    static Outcome exchange(const QString &programa, Memoria &memoria, const Settings &settings,
                            const ClientFactory &clientFactory, const QLocale &locale = QLocale());
    // Offers downloaded news (date, text and link lines) through INFORMAR.
    void offerNews(const QString &programa, const QStringList &news);

    // The news notice: asks when the news is newer than the stored one; Yes
    // stores the news (the three lines as they came) and opens its link.
    // The question shows the prefix, the news text (see shownNewsText), the
    // link's host ("Link: host" / "Enlace: host", see linkHostText) and the
    // question, each on a line; long runs without a break get one
    // (breakLongRuns).
    void INFORMAR(const QString &archivo, const QString &fecha, const QString &noticia,
                  const QString &acceso);

    // A new install ID: 36 upper-case hex digits and hyphens, 8-4-4-4-12.
    static QString CreaIdInstalacion();

    // "SPANISH" when the locale's decimal separator is a comma.
    static QString localeWord(const QLocale &locale = QLocale());
    // The system the program runs on: "WINDOWS", "LINUX" or "MACOS".
    static QString platformWord();
    static bool isInstallId(const QString &text);
    // True only for an http or https URL with a host.
    static bool isWebLink(const QString &text);
    // The date of a news file or of the stored news, whatever the locale:
    // day/month/year with slashes (d/m/yy, dd/mm/yyyy: the form the
    // published files use) or ISO 8601 (yyyy-mm-dd), blanks around allowed.
    // Two-digit years fall within 50 years of `today`. Invalid when the text
    // is in neither form or names no real day.
    static QDate readNewsDate(const QString &text, const QDate &today);
    // The counter as written to its file: shortest decimal form, no grouping.
    static QString countText(double count, const QLocale &locale = QLocale());
    // The previous count held by a counter file's lines: 0 when it cannot be read.
    static double readCount(const QStringList &lines, const QLocale &locale = QLocale());
    // The news text as the question shows it: cleaned (see cleanText), then
    // at most NewsTextLimit characters.
    static QString shownNewsText(const QString &text);
    // Text from the server as it may be shown: C0 and C1 control characters
    // go (tabs, line and paragraph breaks become plain spaces), and so do
    // the bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E,
    // U+2066..U+2069), the deprecated format controls U+206A..U+206F, U+FEFF,
    // the interlinear annotation marks, the tag characters and any half of a
    // surrogate pair.
    static QString cleanText(const QString &text);
    // A zero-width space after every WrapRun characters (whole characters:
    // never inside a surrogate pair or before a combining mark) of a run
    // that has no breaking space.
    static QString breakLongRuns(const QString &text, int run = WrapRun);
    // The host a web link leads to, as the question names it: its Unicode
    // form, followed by its ASCII (punycode) form in parentheses when the two
    // differ, cleaned like the news text. Empty for a link without a host.
    static QString linkHostText(const QUrl &link);

private:
    static bool readInstallId(Memoria &memoria, const QString &path, QString &id);
    static bool countLaunch(Memoria &memoria, const QString &programa, const QLocale &locale, QString &id,
                            QString &counterPath, Outcome &outcome);
    static QStringList fetchNews(Memoria &memoria, FtpClient &client);
    static QDateTime newsMoment(const QString &text, const QDateTime &now);

    Platform &m_platform;
    const Language &m_language;
    Memoria &m_memoria;
    const Settings &m_settings;
    const bool &m_mostrarNoticias;
    ClientFactory m_clientFactory;
    std::function<void(const QUrl &)> m_lanzador;
};
