#include "app/qtplatform.h"
#include "app/tvelnora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velnora"));
    QtPlatform platform;
    TVELNORA window(platform);
    window.show();
    return QApplication::exec();
}
