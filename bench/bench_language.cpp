// Language-switch benchmark: one switch of the whole interface (English to
// Spanish and back) against one screen switch, both followed by a repaint of
// the window, in the same run.
//
//   bench_language [iterations]

#include "app/ui/languageswitch.h"
#include "unattended.h"
#include "app/ui/tvelnora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename Action>
double medianMs(int iterations, Action action)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        action();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(3, atoi(argv[1])) : 41;

    UnattendedDataFolder data;

    QuietPlatform platform;
    TVELNORA window(platform);
    window.show();
    window.timer1()->stop();
    QApplication::processEvents();
    window.Pantalla(Screen::MainMenu);
    window.repaint();
    // A person needs far longer than this to reach the language button; the
    // program uses the idle time to draw the other language's picture.
    {
        QEventLoop idle;
        QTimer::singleShot(300, &idle, &QEventLoop::quit);
        idle.exec();
    }

    // The first switch of the run.
    QElapsedTimer first;
    first.start();
    window.languageSwitch().TRADUCE_IMG(false);
    window.repaint();
    const double firstSwitch = double(first.nsecsElapsed()) / 1e6;
    window.languageSwitch().TRADUCE_IMG(false);
    window.repaint();

    const double screenSwitch = medianMs(iterations, [&] {
        window.Pantalla(window.currentScreen() == Screen::MainMenu ? Screen::ClinicalManifestations : Screen::MainMenu);
        window.repaint();
    });
    window.Pantalla(Screen::MainMenu);
    const double languageSwitch = medianMs(iterations, [&] {
        window.languageSwitch().TRADUCE_IMG(false);
        window.repaint();
    });
    const double bareRepaint = medianMs(iterations, [&] { window.repaint(); });

    std::printf("median of %d, main menu shown, offscreen unless DISPLAY is set\n", iterations);
    std::printf("  bare repaint     : %7.3f ms\n", bareRepaint);
    std::printf("  screen switch    : %7.3f ms\n", screenSwitch);
    std::printf("  first switch     : %7.3f ms   aim < 16 ms  %s\n", firstSwitch, firstSwitch < 16 ? "ok" : "MISSED");
    std::printf("  language switch  : %7.3f ms   aim < 16 ms  %s   (%.2f x a screen switch)\n", languageSwitch,
                languageSwitch < 16 ? "ok" : "MISSED", languageSwitch / screenSwitch);
    return 0;
}
