#pragma once

#include "news/ftpclient.h"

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
        // read or written before the upload.
        bool reported = true;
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
    static Outcome exchange(const QString &programa, Memoria &memoria, const Settings &settings,
                            const ClientFactory &clientFactory, const QLocale &locale = QLocale());
    // Offers downloaded news (date, text and link lines) through INFORMAR.
    void offerNews(const QString &programa, const QStringList &news);

    // The news notice: asks when the news is newer than the stored one; Yes
    // stores the news and opens its link.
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
    // A date in the locale's short date format; two-digit years fall within
    // 50 years of `today`. Invalid when the text cannot be read.
    static QDate readShortDate(const QString &text, const QLocale &locale, const QDate &today);
    // The counter as written to its file: shortest decimal form, no grouping.
    static QString countText(double count, const QLocale &locale = QLocale());
    // The previous count held by a counter file's lines: 0 when it cannot be read.
    static double readCount(const QStringList &lines, const QLocale &locale = QLocale());
    // The news text as the question shows it: at most NewsTextLimit characters.
    static QString shownNewsText(const QString &text);

private:
    static bool readInstallId(Memoria &memoria, const QString &path, QString &id);
    static bool countLaunch(Memoria &memoria, const QString &programa, const QLocale &locale, QString &id,
                            QString &counterPath);
    static QStringList fetchNews(Memoria &memoria, FtpClient &client, const QString &newsPath);
    static QDateTime readNewsDate(const QString &text, const QDateTime &now);

    Platform &m_platform;
    const Language &m_language;
    Memoria &m_memoria;
    const Settings &m_settings;
    const bool &m_mostrarNoticias;
    ClientFactory m_clientFactory;
    std::function<void(const QUrl &)> m_lanzador;
};
