// Renal follow-up speed: a million visits of 100,000 patients (ten visits a
// year apart each, ages 30 to 80) through `runFollowUp`, sorted by patient
// and shuffled, file to file, against a pandas script doing the same (CKD-EPI
// 2009 per visit, least-squares slope per patient) in the same run. Prints
// the figures; it is not a test. The peak memory of each pass is measured in
// a child process of its own.
//
//   bench_followup [visits] [patients]   (default 1000000 100000)
//
// The pandas script needs python3-pandas: bench/followup_setup.sh installs it.

#include "renal/core/batchcsv.h"
#include "renal/core/followupcommand.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace renal;

namespace {

// Each patient gets visits / patients rows, and main makes sure that divides evenly. Row i belongs
// to patient i / perPatient and is its visit i % perPatient: with the defaults (10 per patient),
// row 123 is visit 3 of patient 12, written as P13.
bool writeVisits(const QString &path, qint64 visits, qint64 patients, bool shuffled)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CsvWriter writer(file, false);
    for (const char *name : {"id", "date", "age", "sex", "creatinine", "albuminuria", "urine_creatinine"})
        writer.field(name);
    writer.endRecord();
    const qint64 perPatient = visits / patients;
    // The sorted file writes indices in order; the shuffled one permutes them with a fixed seed. A
    // row's content depends only on its index, so both files hold the same rows in different
    // orders.
    std::vector<qint64> order{};
    order.resize(std::size_t(visits));
    for (qint64 i = 0; i < visits; ++i)
        order[std::size_t(i)] = i;
    QRandomGenerator random(42);
    if (shuffled)
        std::shuffle(order.begin(), order.end(), random);
    for (const qint64 i : order) {
        const qint64 patient = i / perPatient;
        const qint64 visit = i % perPatient;
        // Seeded from the patient number, this generator gives the same age, sex, base and rise on
        // every visit whatever the row order. Ages at the first visit are 30 to 69, base
        // creatinine 0.70 to 1.69, rise 0 to 0.019 per visit.
        QRandomGenerator r{quint32(patient * 7919 + 13)};
        const int age = 30 + int(r.bounded(40));
        const bool female = r.bounded(2) == 0;
        const double base = 0.7 + r.bounded(100) / 100.0;
        const double rise = r.bounded(20) / 1000.0;
        // Seeded from the row index, so each visit's jitter is the same in both files.
        QRandomGenerator noise{quint32(i)};
        writer.field("P" + std::to_string(patient + 1));
        // Visits fall a year apart from 2010-01-01, each shifted by 0 to 29 days.
        writer.field(QDate(2010, 1, 1).addDays(visit * 365 + noise.bounded(30)).toString(Qt::ISODate).toStdString());
        writer.field(std::to_string(age + visit));
        writer.field(female ? "F" : "M");
        // Creatinine is counted in hundredths: base 1.5 at visit 0 gives 150, and noise 2 makes
        // 152, written as "1.52".
        const int creatinine = int((base + rise * visit) * 100) + int(noise.bounded(5));
        writer.field(std::to_string(creatinine / 100) + '.' + char('0' + creatinine / 10 % 10)
                     + char('0' + creatinine % 10));
        // Albuminuria is 0 to 499 and urine creatinine 50 to 249.
        writer.field(std::to_string(noise.bounded(500)));
        writer.field(std::to_string(50 + noise.bounded(200)));
        writer.endRecord();
        if (writer.failed())
            return false;
    }
    return writer.flush();
}

// The script averages visits that share a patient and date, measures years from each patient's
// first visit, and takes the slope as the sum of dx·(eGFR − mean) over the sum of dx². It times
// itself from just after the imports, so the interpreter's start and loading the libraries are not
// counted.
const char *const PandasScript = R"(
import sys, time
import numpy as np, pandas as pd
t0 = time.perf_counter()
v = pd.read_csv(sys.argv[1], dtype={'id': str, 'sex': str})
v['date'] = pd.to_datetime(v['date'], format='%Y-%m-%d')
female = v['sex'].str.upper() == 'F'
k = np.where(female, 0.7, 0.9)
a = np.where(female, -0.329, -0.411)
r = v['creatinine'] / k
v['egfr'] = (141 * np.minimum(r, 1) ** a * np.maximum(r, 1) ** -1.209 * 0.993 ** v['age']
             * np.where(female, 1.018, 1.0))
v = v.groupby(['id', 'date'], as_index=False)['egfr'].mean()
v['x'] = (v['date'] - v.groupby('id')['date'].transform('min')).dt.days / 365.25
g = v.groupby('id')
mx = g['x'].transform('mean')
my = g['egfr'].transform('mean')
v['dx'] = v['x'] - mx
v['dxy'] = v['dx'] * (v['egfr'] - my)
v['dxx'] = v['dx'] ** 2
s = v.groupby('id').agg(n=('x', 'size'), sxy=('dxy', 'sum'), sxx=('dxx', 'sum'),
                        first=('egfr', 'first'), last=('egfr', 'last'))
s['slope'] = s['sxy'] / s['sxx']
s.to_csv(sys.argv[2])
print('%.3f' % (time.perf_counter() - t0))
)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child mode: each pass runs in a fresh process, so ru_maxrss is that pass's peak alone.
    if (args.size() > 2 && args.at(1) == QLatin1String("--one")) {
        // A child: one pass over args[2] into args[3]; prints its time and peak memory.
        QFile input(args.at(2));
        QFile output(args.at(3));
        if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
            return 1;
        QElapsedTimer timer;
        timer.start();
        // Default options, and an empty third argument.
        const FollowUpRunSummary summary = runFollowUp(input, output, {}, FollowUpRunOptions());
        const double seconds = timer.nsecsElapsed() / 1e9;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The line holds seconds, peak MB, patients and whether the input was read as sorted; the
        // parent prints it unchanged.
        std::printf("%.3f %.1f %lld %d\n", seconds, usage.ru_maxrss / 1024.0,
                    static_cast<long long>(summary.patients), summary.sorted ? 1 : 0);
        return summary.fatal ? 1 : 0;
    }
    const qint64 visits = args.size() > 1 ? args.at(1).toLongLong() : 1000000;
    const qint64 patients = args.size() > 2 ? args.at(2).toLongLong() : 100000;
    // Text that is not a number gives 0 and fails here; visits must divide evenly among patients
    // because each patient gets visits / patients rows.
    if (visits <= 0 || patients <= 0 || visits % patients != 0) {
        std::fprintf(stderr, "visits must be a multiple of patients\n");
        return 1;
    }
    QTemporaryDir dir;
    // The tool's own folders, never the machine's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString sorted = dir.filePath(QStringLiteral("sorted.csv"));
    const QString shuffled = dir.filePath(QStringLiteral("shuffled.csv"));
    if (!writeVisits(sorted, visits, patients, false) || !writeVisits(shuffled, visits, patients, true)) {
        std::fprintf(stderr, "cannot prepare the input\n");
        return 1;
    }
    std::printf("input: %lld visits of %lld patients, %.1f MB\n", static_cast<long long>(visits),
                static_cast<long long>(patients), QFile(sorted).size() / 1e6);
    // Three rounds on each file, every one in its own child process.
    for (const QString &in : {sorted, shuffled}) {
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            child.start(app.applicationFilePath(),
                        {QStringLiteral("--one"), in, dir.filePath(QStringLiteral("out.csv"))});
            child.waitForFinished(-1);
            std::printf("velnora %s, round %d: %s", in == sorted ? "sorted" : "shuffled", round + 1,
                        child.readAllStandardOutput().constData());
        }
    }
    std::printf("(seconds, peak memory MB, patients, read as sorted)\n");
    QProcess pandas;
    // The script receives the sorted input and its output path as its two arguments; it runs on
    // the sorted file only.
    pandas.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(PandasScript), sorted,
                                             dir.filePath(QStringLiteral("pandas.csv"))});
    pandas.waitForFinished(-1);
    // A nonzero exit, such as pandas not being installed, shows the last 200 bytes of its error
    // output instead of a time.
    if (pandas.exitCode() != 0)
        std::printf("pandas: not run (%s); bench/followup_setup.sh installs python3-pandas\n",
                    pandas.readAllStandardError().right(200).constData());
    else
        std::printf("pandas, sorted: %s", pandas.readAllStandardOutput().constData());
    return 0;
}
