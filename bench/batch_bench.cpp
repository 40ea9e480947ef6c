// Batch screening speed: a plain CSV pass (the same reader writing every row
// back unchanged, no computing) against the full screening of the same file,
// in the same run, file to file. Prints the figures; it is not a test.
//
//   bench_batch [rows] [2009|2021|ekfc]   (default 1000000 rows, 2009)
//
// Every result column is written whatever the equation; the equation only
// changes which one stages.

#include "renal/core/batch.h"
#include "renal/core/batchcsv.h"
#include "renal/core/renalcore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace renal;

namespace {

// Patients spread over the fields' ranges, a few zeros and a few bad rows
// among them, the way a registry export looks.
bool writePatients(const QString &path, qint64 rows)
{
    // The input is written once per run, before any timing; an open failure here makes main stop
    // with status 1 before any round.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CsvWriter writer(file, false);
    // This header is the file's first record, so every later read of the file sees one record more
    // than there are patients.
    for (const char *name : {"id", "age", "weight", "height", "creatinine", "urea", "cystatin_c", "albuminuria",
                             "urine_creatinine", "albumin", "calcium", "sex", "afro"})
        writer.field(name);
    writer.endRecord();
    // The fixed seed makes every run write the same rows, so figures from different runs describe
    // the same input.
    QRandomGenerator random(42);
    // Picks a whole number of hundredths v and writes it with two decimals: v = 4537 gives "45.37"
    // and v = 5 gives "0.05", so decimal(4000, 12000) ranges from 40.00 to 120.00.
    auto decimal = [&random](int low, int high) { // hundredths between low and high
        const int v = low + int(random.bounded(high - low + 1));
        return std::to_string(v / 100) + '.' + char('0' + v / 10 % 10) + char('0' + v % 10);
    };
    for (qint64 r = 1; r <= rows; ++r) {
        writer.field("P" + std::to_string(r));
        // bounded(70) returns 0 to 69, so ages run from 18 to 87.
        writer.field(std::to_string(18 + random.bounded(70)));
        writer.field(decimal(4000, 12000));
        writer.field(decimal(140, 200));
        // About one row in 200 gets a creatinine of "0"; the rest get 0.50 to 6.00.
        writer.field(random.bounded(200) == 0 ? std::string("0") : decimal(50, 600));
        writer.field(decimal(1500, 15000));
        writer.field(decimal(60, 300));
        writer.field(decimal(0, 50000));
        writer.field(decimal(2000, 30000));
        writer.field(decimal(300, 500));
        writer.field(decimal(800, 1100));
        writer.field(random.bounded(2) ? "M" : "F");
        // Roughly one row in ten has "1" here; sex is M or F with even odds.
        writer.field(random.bounded(10) == 0 ? "1" : "0");
        writer.endRecord();
        // The first failed write ends the file instead of writing the remaining rows.
        if (writer.failed())
            return false;
    }
    // Buffered fields can still fail at the end, so the result of the flush is what the caller
    // gets.
    return writer.flush();
}

// The same reader writing the rows back unchanged.
qint64 plainPass(const QString &in, const QString &out)
{
    QFile input(in);
    QFile output(out);
    // A file that cannot be opened gives -1, which never equals main's row count and so ends the
    // run.
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return -1;
    CsvReader reader(input);
    CsvWriter writer(output, false);
    qint64 rows = 0;
    // Each record, header included, is copied field by field with no parsing of values.
    while (reader.next()) {
        for (int i = 0; i < reader.size(); ++i)
            writer.field(reader.field(i));
        writer.endRecord();
        ++rows;
    }
    writer.flush();
    // The header is subtracted, so a file of N patients returns N, the figure main compares with.
    return rows - 1;
}

// Only the equation is set; every other batch option keeps its default. The result is the
// summary's row count, or -1 when the batch reports a fatal error.
qint64 screeningPass(const QString &in, const QString &out, AdultEquation equation)
{
    QFile input(in);
    QFile output(out);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return -1;
    BatchOptions options;
    options.adult = equation;
    const BatchSummary summary = runBatch(input, output, {}, options);
    return summary.fatal ? -1 : summary.rows;
}

// The renal core's calculation alone, for as many patients, without any file.
double calculationOnly(qint64 rows)
{
    // A different seed, with values drawn straight as numbers: no text is formatted or parsed, so
    // this time is the calculation plus the random draws.
    QRandomGenerator random(7);
    double sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (qint64 r = 0; r < rows; ++r) {
        RenalInput in;
        in.age = 18 + random.bounded(70);
        in.weight = 40 + random.bounded(80);
        in.height = 1.4 + random.bounded(60) / 100.0;
        in.serumCreatinine = 0.5 + random.bounded(550) / 100.0;
        in.urea = 15 + random.bounded(135);
        in.cystatinC = 0.6 + random.bounded(240) / 100.0;
        in.albuminuria = random.bounded(500);
        in.urineCreatinine = 20 + random.bounded(280);
        in.albumin = 3 + random.bounded(200) / 100.0;
        in.calcium = 8 + random.bounded(300) / 100.0;
        in.sex = random.bounded(2) ? Sex::Male : Sex::Female;
        const RenalResult result = calculate(in);
        // Every result feeds sink, so the loop's work is used and cannot be dropped as unused.
        sink += result.ckdEpi.value_or(0.0) + result.stage.size();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The sign ties the printed figure to sink: 0.8 s with a positive sink prints 0.800, and a
    // sink of zero would print -0.800.
    return sink > 0 ? seconds : -seconds;
}

// Takes a copy and returns the upper middle value; with main's five rounds, index 2, the third
// smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Text that is not a number gives 0, which the check below rejects.
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    // The word must be one adultEquationFromWord knows; anything else yields an empty optional and
    // the usage message.
    const std::optional<AdultEquation> equation =
        adultEquationFromWord(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2009"));
    if (!equation) {
        std::fprintf(stderr, "the equation is 2009, 2021 or ekfc\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString patients = dir.filePath(QStringLiteral("patients.csv"));
    const QString copy = dir.filePath(QStringLiteral("copy.csv"));
    const QString results = dir.filePath(QStringLiteral("results.csv"));
    if (rows <= 0 || !writePatients(patients, rows)) {
        std::fprintf(stderr, "cannot prepare the input\n");
        return 1;
    }
    std::printf("input: %lld rows, %.1f MB\n", static_cast<long long>(rows),
                QFile(patients).size() / 1e6);

    // Each round times the plain pass and then the screening pass on the same input, so file-cache
    // effects reach both.
    constexpr int Rounds = 5;
    std::vector<double> plain;
    std::vector<double> screening;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (plainPass(patients, copy) != rows)
            return 1;
        plain.push_back(timer.nsecsElapsed() / 1e9);
        timer.restart();
        if (screeningPass(patients, results, *equation) != rows)
            return 1;
        screening.push_back(timer.nsecsElapsed() / 1e9);
        std::printf("round %d: plain pass %.3f s, screening %.3f s\n", round + 1, plain.back(),
                    screening.back());
    }
    const double p = median(plain);
    const double s = median(screening);
    // ru_maxrss is the process's peak so far, input writing included; Linux reports it in KiB,
    // hence the division by 1024 below.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("median of %d: plain pass %.3f s, screening %.3f s (%.0f rows/s); computing adds %.0f %%\n",
                Rounds, p, s, rows / s, (s - p) / p * 100.0);
    std::printf("output: %.1f MB; peak memory %.1f MB\n", QFile(results).size() / 1e6, usage.ru_maxrss / 1024.0);
    // This runs after the peak was read, so its memory is not in the figure printed above.
    std::printf("of which the renal core's calculation alone (no file): %.3f s\n", calculationOnly(rows));
    return 0;
}
