// Start-up benchmark: process start to the first painted frame of the main
// window, for Velnora and for a bare Qt window of the same size, in the same
// run. Prints both medians, their ratio, when Velnora's whole window is built
// and answers the user, and each one's peak memory once settled; then where
// the time goes: each phase of the start (to main(), the toolkit, building
// the window, show(), until its first paint, that paint), with the CPU time
// the main thread spent in it, so that waiting shows as the difference.
// Runs go on, up to the number given (60 unless given), until the median
// ratio has settled; each pair of runs starts with the other kind in turn.
// The children run on the offscreen platform unless QT_QPA_PLATFORM says.
//
//   bench_startup [most runs]   (60 unless given; it stops once the ratio settles)
//
// It starts itself as a child for every measurement; the child reports the
// monotonic time of its first frame, the time its window is complete, and
// its peak resident memory a moment after both.

#include "app/ui/starthelper.h"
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

// The CPU time this thread has used, in nanoseconds.
qint64 threadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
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

    // The moments of the start before the first frame, in order.
    enum Phase { Main, Toolkit, Built, Shown, PaintBegun, PhaseCount };
    void mark(Phase phase, qint64 at = monotonicNs(), qint64 cpu = threadCpuNs())
    {
        m_phase[phase] = at;
        m_cpu[phase] = cpu;
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            mark(PaintBegun);
            m_painted = -1;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_painted = monotonicNs();
                    m_cpu[PhaseCount] = threadCpuNs();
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
            std::printf("%lld %lld %ld", static_cast<long long>(m_painted), static_cast<long long>(m_ready),
                        peakKiB());
            for (qint64 moment : m_phase)
                std::printf(" %lld", static_cast<long long>(moment));
            for (qint64 cpu : m_cpu)
                std::printf(" %lld", static_cast<long long>(cpu));
            std::printf("\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    qint64 m_painted = 0;
    qint64 m_ready = 0;
    qint64 m_phase[PhaseCount] = {};
    qint64 m_cpu[PhaseCount + 1] = {}; // the main thread's CPU time at each moment, and at the frame
};

int child(int argc, char **argv, bool velnora)
{
    const qint64 entered = monotonicNs();
    const qint64 enteredCpu = threadCpuNs();
    // The same start as the program's own main().
    std::optional<StartHelper> helper;
    if (velnora)
        helper.emplace();
    QApplication app(argc, argv);
    StartWatch watcher(!velnora);
    watcher.mark(StartWatch::Main, entered, enteredCpu);
    watcher.mark(StartWatch::Toolkit);
    if (velnora) {
        QtPlatform platform;
        TVELNORA window(platform);
        watcher.mark(StartWatch::Built);
        QObject::connect(&window, &TVELNORA::completed, &watcher, &StartWatch::windowComplete);
        window.installEventFilter(&watcher);
        window.show();
        watcher.mark(StartWatch::Shown);
        return QApplication::exec();
    }
    QWidget window;
    window.setFixedSize(500, 860);
    watcher.mark(StartWatch::Built);
    window.installEventFilter(&watcher);
    window.show();
    watcher.mark(StartWatch::Shown);
    return QApplication::exec();
}

// The phases of a start, as the child reports them.
constexpr int PhaseCount = 5;
const char *const PhaseNames[PhaseCount + 1] = {
    "process start to main()",   "toolkit (QApplication)",    "window built",
    "show()",                    "until its first paint",     "first paint to frame out"};

struct Sample
{
    double ms;      // to the first frame
    double readyMs; // to the whole window answering the user
    long kib;
    double phaseMs[PhaseCount + 1]; // each phase's length, summing to ms
    double cpuMs[PhaseCount + 1];   // the main thread's CPU time in each phase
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
    long long moments[PhaseCount] = {};
    long long cpu[PhaseCount + 1] = {};
    const QByteArray line = process.readAllStandardOutput();
    if (std::sscanf(line.constData(), "%lld %lld %ld %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld", &painted,
                    &ready, &kib, &moments[0], &moments[1], &moments[2], &moments[3], &moments[4], &cpu[0], &cpu[1],
                    &cpu[2], &cpu[3], &cpu[4], &cpu[5])
        != 3 + 2 * PhaseCount + 1)
        return false;
    // Before main() the loader runs on the same thread.
    sample->cpuMs[0] = double(cpu[0]) / 1e6;
    for (int i = 1; i <= PhaseCount; ++i)
        sample->cpuMs[i] = double(cpu[i] - cpu[i - 1]) / 1e6;
    long long previous = start;
    for (int i = 0; i < PhaseCount; ++i) {
        sample->phaseMs[i] = double(moments[i] - previous) / 1e6;
        previous = moments[i];
    }
    sample->phaseMs[PhaseCount] = double(painted - previous) / 1e6;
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

// The samples of one kind of start.
struct Series
{
    std::vector<double> ms, readyMs;
    std::vector<double> phaseMs[PhaseCount + 1], cpuMs[PhaseCount + 1];
    long peakKiB = 0;

    void add(const Sample &s)
    {
        ms.push_back(s.ms);
        readyMs.push_back(s.readyMs);
        for (int p = 0; p <= PhaseCount; ++p) {
            phaseMs[p].push_back(s.phaseMs[p]);
            cpuMs[p].push_back(s.cpuMs[p]);
        }
        peakKiB = std::max(peakKiB, s.kib);
    }
};

// What kind of machine a figure came from, by its bare window's start.
const char *machineKind(double bareMs)
{
    if (bareMs < 50)
        return "a fast machine";
    if (bareMs > 80)
        return "a slow machine";
    return "a middling machine";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]) == "velnora");

    QCoreApplication app(argc, argv);
    // Runs go on until the median ratio has settled (it moved less than
    // Settle over the last SettleRuns runs), from MinRuns up to maxRuns.
    constexpr int MinRuns = 11;
    constexpr int SettleRuns = 10;
    constexpr double Settle = 0.02;
    const int maxRuns = argc >= 2 ? std::max(1, atoi(argv[1])) : 60;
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
    // The first Velnora start draws the first screen's picture and its other
    // language's twin and stores them; later starts, a user's usual ones,
    // read them back. It is measured apart.
    Sample first {};
    if (!measure(self, "velnora", data.path(), &first)) {
        std::fprintf(stderr, "Velnora's first run failed\n");
        return 1;
    }
    Series bare, velnora;
    std::vector<double> ratios;
    int runs = 0;
    while (runs < maxRuns) {
        // Each pair in turn starts with the other one, so that what a start
        // leaves behind (the display server's clean-up, the caches) weighs
        // on both alike.
        Series *order[2] = {&bare, &velnora};
        if (runs % 2 == 1)
            std::swap(order[0], order[1]);
        for (Series *series : order) {
            Sample s {};
            if (!measure(self, series == &bare ? "bare" : "velnora", data.path(), &s)) {
                std::fprintf(stderr, "%s run failed\n", series == &bare ? "bare window" : "Velnora");
                return 1;
            }
            series->add(s);
        }
        ++runs;
        ratios.push_back(median(velnora.ms) / median(bare.ms));
        if (runs >= std::max(MinRuns, SettleRuns + 1)) {
            const auto last = ratios.end() - SettleRuns;
            const auto [low, high] = std::minmax_element(last, ratios.end());
            if (*high - *low < Settle)
                break;
        }
    }
    const double b = median(bare.ms), v = median(velnora.ms);
    const double ratio = v / b;
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : "offscreen";
    std::printf("start to first frame on the %s platform, median of %d runs (%s)\n", platform.constData(), runs,
                runs < maxRuns ? "settled" : "the most allowed; not settled");
    std::printf("  bare Qt window : %8.1f ms   peak %6.1f MiB   %s\n", b, bare.peakKiB / 1024.0, machineKind(b));
    std::printf("  Velnora        : %8.1f ms\n", v);
    std::printf("  ratio          : %8.2f   aim <= 1.20     %s   (bare window %.1f ms)\n", ratio,
                ratio <= 1.2 ? "ok" : "MISSED", b);
    const double whole = median(velnora.readyMs);
    // Its aim is a fast machine's; a slow one takes longer in proportion.
    std::printf("  Velnora whole window built and answering: %.1f ms   aim < 100 ms on a fast machine   %s\n", whole,
                b > 80 ? "(not one)" : whole < 100 ? "ok" : "MISSED");
    const double peak = velnora.peakKiB / 1024.0;
    // Its aim is the offscreen platform's; another adds its own share to
    // both windows, shown by the difference.
    const bool offscreen = platform == "offscreen";
    std::printf("  Velnora peak   : %8.1f MiB aim < 40 MiB offscreen   %s   (highest of the later starts; %+.1f MiB "
                "over the bare window)\n",
                peak, !offscreen ? "(not offscreen)" : peak < 40 ? "ok" : "MISSED", peak - bare.peakKiB / 1024.0);
    std::printf("  first start    : %8.1f ms, %.1f MiB peak, drawing and storing the first screen's pictures\n",
                first.ms, first.kib / 1024.0);
    std::printf("where the time goes, median of each phase, ms; cpu: the main thread's\n");
    std::printf("  %-28s %8s %8s %8s %8s %8s\n", "", "bare", "Velnora", "more", "cpu bare", "Velnora");
    for (int p = 0; p <= PhaseCount; ++p) {
        const double pb = median(bare.phaseMs[p]), pv = median(velnora.phaseMs[p]);
        std::printf("  %-28s %8.1f %8.1f %+8.1f %8.1f %8.1f\n", PhaseNames[p], pb, pv, pv - pb,
                    median(bare.cpuMs[p]), median(velnora.cpuMs[p]));
    }
    return 0;
}
