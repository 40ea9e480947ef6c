#include "app/core/commandline.h"
#include "app/ui/displayguard.h"
#include "app/ui/starthelper.h"
#include "app/ui/qtplatform.h"
#include "app/ui/tvelnora.h"
#include "app/core/version.h"
#include "renal/ui/reportpainter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Whether a batch run writes PDF reports: drawing their text needs the GUI
// toolkit, which then runs on the offscreen platform (no display needed).
bool writesReports(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--reports" || argument.rfind("--reports=", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    renal::setReportRenderer(&renal::patientReportPdf);
    std::optional<QGuiApplication> reports;
    if (writesReports(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        reports.emplace(argc, argv);
    }
    // --version, batch screening, --help and the usage message for an unknown
    // argument run before, and without, the window toolkit.
    if (const std::optional<int> code = app::commandLineMain(argc, argv))
        return *code;
    reports.reset();

    // Without a usable home folder the window would keep the user's files at
    // the root of the file system: it says so and stops instead.
    if (const QString stop = app::homeStopMessage(); !stop.isEmpty()) {
        std::fputs(qPrintable(stop + QLatin1Char('\n')), stderr);
        std::fflush(stderr);
        std::optional<DisplayGuard> noDisplay(std::in_place);
        QApplication application(argc, argv);
        noDisplay.reset();
        QtPlatform platform;
        platform.notify(stop);
        return 2;
    }

    StartHelper helper; // works beside the toolkit and the window while they are set up
    std::optional<DisplayGuard> noDisplay(std::in_place);
    QApplication application(argc, argv);
    noDisplay.reset();
    QApplication::setApplicationName(app::programName());
    QApplication::setApplicationVersion(app::programVersion());
    // The menu entry and the icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velnora.Velnora"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velnora"), QIcon(QStringLiteral(":/icons/velnora.svg"))));
    QtPlatform platform;
    TVELNORA window(platform);
    window.show();
    return QApplication::exec();
}
