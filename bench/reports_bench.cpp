// Patient reports per second: the PDF of a flagged patient drawn again and
// again on one thread, on the offscreen platform as a batch run draws them.
// Usage: bench_reports [COUNT]   (sets its own XDG folders under /tmp)
#include "renal/core/patientreport.h"
#include "renal/core/renalcore.h"
#include "renal/core/report.h"
#include "renal/ui/reportpainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(QLatin1String(name)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    renal::RenalInput in;
    const double values[10] = {35, 75, 1.75, 3.45, 40, 0.98, 45, 145, 4, 9};
    for (int n = 1; n <= 10; ++n)
        in.setField(n, values[n - 1]);
    const renal::RenalResult result = renal::calculate(in);
    renal::PatientReportInput content;
    content.texts = renal::reportTexts(in, result);
    content.screening = result.screening;
    content.patientId = QStringLiteral("P1");

    // The first report loads the fonts and the map: timed apart.
    QElapsedTimer first;
    first.start();
    qint64 bytes = renal::patientReportPdf(renal::buildPatientReport(content), renal::PaperSize::A4).size();
    const qint64 firstMs = first.elapsed();

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        content.patientId = QStringLiteral("P%1").arg(i);
        bytes += renal::patientReportPdf(renal::buildPatientReport(content), renal::PaperSize::A4).size();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double rate = count / seconds;
    std::printf("first report: %lld ms\n%d reports: %.3f s, %.1f KiB each\n", firstMs, count, seconds,
                bytes / 1024.0 / (count + 1));
    std::printf("reports a second: %.1f   aim >= 50 on one core   %s\n", rate, rate >= 50 ? "ok" : "MISSED");
    return 0;
}
