// Start-up benchmark: process start to the first painted frame of the main
// window, for Velnora and for a bare Qt window of the same size, in the same
// run. Prints both medians, their ratio, when Velnora's whole window is built
// and answers the user, and each one's peak memory once settled.
//
//   bench_startup [runs]
//
// It starts itself as a child for every measurement; the child reports the
// monotonic time of its first frame, the time its window is complete, and
// its peak resident memory a moment after both.

#include "app/ui/fontwarmup.h"
#include "app/ui/qtplatform.h"
#include "app/ui/tvelnora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Watches the window's start: the first frame is out when the events posted
// during its paint run (the frame is flushed to the display at the end of
// that paint); the window is complete when it says so (a bare window at
// once). Reports both, and the peak memory a moment later, once settled.
class StartWatch : public QObject
{
public:
    explicit StartWatch(bool complete) : m_ready(complete ? 1 : 0) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = -1;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_painted = monotonicNs();
                    if (m_ready == 1)
                        m_ready = m_painted;
                    reportWhenDone();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    void windowComplete()
    {
        m_ready = monotonicNs();
        reportWhenDone();
    }

private:
    void reportWhenDone()
    {
        if (m_painted <= 0 || m_ready <= 1)
            return;
        // What the window does in idle time after its start counts in its peak.
        QTimer::singleShot(300, [this] {
            std::printf("%lld %lld %ld\n", static_cast<long long>(m_painted), static_cast<long long>(m_ready),
                        peakKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    qint64 m_painted = 0;
    qint64 m_ready = 0;
};

int child(int argc, char **argv, bool velnora)
{
    // The same start as the program's own main().
    std::optional<FontWarmUp> fonts;
    if (velnora)
        fonts.emplace();
    QApplication app(argc, argv);
    StartWatch watcher(!velnora);
    if (velnora) {
        QtPlatform platform;
        TVELNORA window(platform);
        QObject::connect(&window, &TVELNORA::completed, &watcher, &StartWatch::windowComplete);
        window.installEventFilter(&watcher);
        window.show();
        return QApplication::exec();
    }
    QWidget window;
    window.setFixedSize(500, 860);
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

struct Sample
{
    double ms;      // to the first frame
    double readyMs; // to the whole window answering the user
    long kib;
};

bool measure(const QString &self, const char *mode, const QString &dataHome, Sample *sample)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // The first run keeps the first screen's picture for the others, as a
    // user's second and later starts find it.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dataHome + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), dataHome + QStringLiteral("/xdg"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const qint64 start = monotonicNs();
    process.start(self, {QStringLiteral("--child"), QLatin1String(mode)});
    if (!process.waitForFinished(30000))
        return false;
    long long painted = 0;
    long long ready = 0;
    long kib = 0;
    if (std::sscanf(process.readAllStandardOutput().constData(), "%lld %lld %ld", &painted, &ready, &kib) != 3)
        return false;
    sample->ms = double(painted - start) / 1e6;
    sample->readyMs = double(ready - start) / 1e6;
    sample->kib = kib;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]) == "velnora");

    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir data;
    {
        // An accepted installation with no server: the main menu at once.
        QDir().mkpath(data.filePath(QStringLiteral("velnora")));
        QFile record(data.filePath(QStringLiteral("velnora/Velnora.LIC")));
        record.open(QIODevice::WriteOnly);
        record.write("LICENSE ACCEPTED");
        QFile language(data.filePath(QStringLiteral("velnora/Velnora.CNF")));
        language.open(QIODevice::WriteOnly);
        language.write("ENG");
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> bare, velnora, velnoraReady;
    // The first Velnora start draws the first screen's picture and its other
    // language's twin and stores them; later starts read them back.
    long bareKiB = 0, velnoraKiB = 0, firstStartKiB = 0;
    for (int i = 0; i < runs; ++i) {
        Sample s {};
        if (!measure(self, "bare", data.path(), &s)) {
            std::fprintf(stderr, "bare window run failed\n");
            return 1;
        }
        bare.push_back(s.ms);
        bareKiB = std::max(bareKiB, s.kib);
        if (!measure(self, "velnora", data.path(), &s)) {
            std::fprintf(stderr, "Velnora run failed\n");
            return 1;
        }
        velnora.push_back(s.ms);
        velnoraReady.push_back(s.readyMs);
        if (i == 0)
            firstStartKiB = s.kib;
        else
            velnoraKiB = std::max(velnoraKiB, s.kib);
    }
    const double b = median(bare), v = median(velnora);
    std::printf("start to first frame, median of %d runs\n", runs);
    std::printf("  bare Qt window : %8.1f ms   peak %6.1f MiB\n", b, bareKiB / 1024.0);
    std::printf("  Velnora        : %8.1f ms\n", v);
    std::printf("  Velnora whole window built and answering: %.1f ms\n", median(velnoraReady));
    const double peak = (runs > 1 ? velnoraKiB : firstStartKiB) / 1024.0;
    std::printf("  ratio          : %8.2f   aim <= 1.30     %s\n", v / b, v / b <= 1.3 ? "ok" : "MISSED");
    std::printf("  Velnora peak   : %8.1f MiB aim < 40 MiB   %s   (highest of the later starts)\n", peak,
                peak < 40 ? "ok" : "MISSED");
    std::printf("  first start    : %8.1f MiB peak, drawing and storing the first screen's pictures\n",
                firstStartKiB / 1024.0);
    return 0;
}
