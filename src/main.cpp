#include "app/qtplatform.h"
#include "app/tvelnora.h"
#include "renal/batchcommand.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Batch screening and --help run before, and without, the window toolkit.
    if (const std::optional<int> code = renal::commandLineMain(argc, argv))
        return *code;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velnora"));
    QtPlatform platform;
    TVELNORA window(platform);
    window.show();
    return QApplication::exec();
}
