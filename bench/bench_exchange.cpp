// Usage-exchange benchmark: the whole FTP exchange of one launch (connect
// and log in, change folder, upload the counter, download the news, say
// goodbye) against a real FTP server on 127.0.0.1, repeated; then one
// exchange as the window runs it, in the background, against a server that
// stops answering, with the longest pause of the event loop meanwhile.
//
//   bench_exchange [runs]
//
// Needs Debian's python3-pyftpdlib (the tests' local server).

#include "localftpserver.h"

#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "news/core/ftpclient.h"
#include "news/core/usageexchange.h"


#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void verdict(const char *what, double value, double aim, const char *unit)
{
    std::printf("%-44s %8.1f %-3s aim < %6.0f %-3s %s\n", what, value, unit, aim, unit,
                value < aim ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(data.filePath(QStringLiteral("cache"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(data.filePath(QStringLiteral("xdg"))));

    LocalFtpServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the local FTP server did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    server.putNews("12/1/26\r\nNew guide online\r\nhttps://example.org/news.htm");
    const FtpSettings settings = FtpSettings::fromServerSetting(server.address(), QLatin1String(LocalFtpServer::User),
                                                                QLatin1String(LocalFtpServer::Password));
    QFile counter(QDir(data.path()).filePath(QStringLiteral("counter.txt")));
    counter.open(QIODevice::WriteOnly);
    counter.write("1\r\nLINUX\r\nENGLISH");
    counter.close();
    const QString newsCopy = QDir(data.path()).filePath(QStringLiteral("news.txt"));

    // The client alone, on this thread, phase by phase.
    std::vector<double> total, connectMs, cdMs, storeMs, retrMs, quitMs;
    for (int i = 0; i < runs; ++i) {
        CurlFtpClient client;
        QElapsedTimer clock;
        clock.start();
        bool ok = client.connect(settings);
        const double c = clock.nsecsElapsed() / 1e6;
        ok = ok && client.changeDirectory(QStringLiteral("/VELNORA"));
        const double d = clock.nsecsElapsed() / 1e6;
        ok = ok && client.store(counter.fileName(), QStringLiteral("bench.TXT"));
        const double s = clock.nsecsElapsed() / 1e6;
        ok = ok && client.retrieve(QStringLiteral("news.txt"), newsCopy, 65536);
        const double r = clock.nsecsElapsed() / 1e6;
        client.disconnect();
        const double q = clock.nsecsElapsed() / 1e6;
        if (!ok) {
            std::fprintf(stderr, "exchange failed: %s\n", qPrintable(client.lastError()));
            return 1;
        }
        if (q >= 500)
            std::printf("  slow run: connect %.0f, folder %.0f, upload %.0f, download %.0f, goodbye %.0f ms\n", c, d - c,
                        s - d, r - s, q - r);
        connectMs.push_back(c);
        cdMs.push_back(d - c);
        storeMs.push_back(s - d);
        retrMs.push_back(r - s);
        quitMs.push_back(q - r);
        total.push_back(q);
    }
    std::printf("FTP exchange against 127.0.0.1, median of %d runs\n", runs);
    std::printf("  connect+login %.1f ms, folder %.1f ms, upload %.1f ms, download %.1f ms, goodbye %.1f ms\n",
                median(connectMs), median(cdMs), median(storeMs), median(retrMs), median(quitMs));
    const long stalls = std::count_if(total.begin(), total.end(), [](double ms) { return ms >= 500; });
    std::printf("  %ld of %d exchanges waited half a second or more\n", stalls, runs);
    verdict("whole exchange, local server (median)", median(total), 100, "ms");
    verdict("whole exchange, local server (worst)", *std::max_element(total.begin(), total.end()), 1000, "ms");

    // The window's way: the exchange on its worker thread against a server
    // that stops answering in the middle of the news download, while this
    // thread's event loop runs a 10 ms timer. The exchange must end within
    // its 5 s; the loop must never wait much longer than its timer.
    LocalFtpServer slow(LocalFtpServer::Kind::StallRetr);
    if (!slow.start()) {
        std::fprintf(stderr, "the slow FTP server did not start: %s\n", qPrintable(slow.errorText()));
        return 1;
    }
    slow.putNews("12/1/26\r\nNew guide online\r\nhttps://example.org/news.htm");
    Settings slowSettings;
    slowSettings.ftpServer = slow.address();
    slowSettings.ftpUser = QLatin1String(LocalFtpServer::User);
    slowSettings.ftpPassword = QLatin1String(LocalFtpServer::Password);

    UsageExchange exchange;
    QElapsedTimer clock;
    double longestGapMs = 0;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapMs = std::max(longestGapMs, (now - lastTick) / 1e6);
        lastTick = now;
    });
    double slowMs = 0;
    clock.start();
    ticker.start();
    exchange.start(QStringLiteral("VELNORA"), slowSettings, [&](const UsageReport::Outcome &) {
        slowMs = clock.nsecsElapsed() / 1e6;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    verdict("exchange with a server that stops answering", slowMs, 5000, "ms");
    verdict("longest event-loop pause meanwhile", longestGapMs, 50, "ms");
    return 0;
}
