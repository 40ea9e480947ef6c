#include "app/core/commandline.h"
#include "app/ui/displayguard.h"
#include "app/ui/fontwarmup.h"
#include "app/ui/qtplatform.h"
#include "app/ui/tvelnora.h"
#include "app/core/version.h"

#include <QApplication>
#include <QIcon>

#include <optional>

int main(int argc, char *argv[])
{
    // --version, batch screening, --help and the usage message for an unknown
    // argument run before, and without, the window toolkit.
    if (const std::optional<int> code = app::commandLineMain(argc, argv))
        return *code;

    FontWarmUp fonts; // while the toolkit and the window are set up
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
