// Development tool: opens the real window, shows every screen in turn (in
// English, then in Spanish) and saves a picture of each into a folder, so the
// artwork and the controls on it can be looked at together.
//
//   xvfb-run -a screen_tour <folder> [screen ...]

#include "unattended.h"
#include "app/languageswitch.h"
#include "app/tvelnora.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tour");
    QList<int> screens;
    for (int i = 2; i < argc; ++i)
        screens << atoi(argv[i]);
    if (screens.isEmpty())
        for (int n = 0; n < TVELNORA::ScreenCount; ++n)
            screens << n;
    QDir().mkpath(out);

    UnattendedDataFolder data;

    QuietPlatform platform;
    TVELNORA window(platform);
    window.show();
    window.timer1()->stop();

    auto shoot = [&](const QString &tag) {
        for (int n : screens) {
            window.Pantalla(n);
            QApplication::processEvents();
            window.grab().save(QStringLiteral("%1/m%2-%3.png").arg(out).arg(n, 2, 10, QLatin1Char('0')).arg(tag));
        }
    };
    shoot(QStringLiteral("en"));
    window.languageSwitch().TRADUCE_IMG(false);
    shoot(QStringLiteral("es"));
    return 0;
}
