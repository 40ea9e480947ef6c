// The program's own command line outside batch screening: --version names the
// version the start screen shows, an unknown argument gets the usage and exit
// status 2, the window toolkit's options still reach the window. The built
// program is run with no display at all.

#include "programrun.h"
#include "windowfixture.h"

#include "app/core/commandline.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

// Three kinds of check: windowArguments calls the parser in this process.
// builtProgramWithoutDisplay starts the built program. versionIsTheStartScreens does both,
// comparing a shown window with a program run.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void windowArguments_data();
    void windowArguments();
    void versionIsTheStartScreens();
    void builtProgramWithoutDisplay_data();
    void builtProgramWithoutDisplay();
};

namespace {

// Runs the built program in a session without any display.
ProgramRun runProgram(const QStringList &arguments)
{
    // Two arguments select the overload that takes the program's path, so this does not call
    // itself; the build must define VELNORA_BINARY as that path.
    return runProgram(QStringLiteral(VELNORA_BINARY), arguments);
}

} // namespace

void TestCommandLine::windowArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem"); // empty: the window starts

    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("platform") << QStringList{"-platform", "offscreen"} << QString();
    QTest::newRow("platform, two dashes and =") << QStringList{"--platform=offscreen"} << QString();
    QTest::newRow("style and reverse") << QStringList{"-style", "Fusion", "-reverse"} << QString();
    QTest::newRow("geometry and display")
        << QStringList{"-qwindowgeometry", "500x860+10+10", "-display", ":1"} << QString();
    // Here "--batch" is the value of -qwindowtitle, so it must be taken as that option's argument
    // and not read as the batch flag.
    QTest::newRow("value that looks like an option") << QStringList{"-qwindowtitle", "--batch"} << QString();

    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown argument \"--frobnicate\"";
    QTest::newRow("file name") << QStringList{"patients.csv"} << "unknown argument \"patients.csv\"";
    QTest::newRow("lone dash") << QStringList{"-"} << "unknown argument \"-\"";
    // The toolkit option and its value are passed over, so the problem named is the argument after
    // them.
    QTest::newRow("unknown after toolkit option")
        << QStringList{"-platform", "xcb", "-x"} << "unknown argument \"-x\"";
    QTest::newRow("flag with a value") << QStringList{"-reverse=yes"} << "unknown argument \"-reverse=yes\"";
    // A toolkit option that needs a value but ends the list gets its own message, not "unknown
    // argument".
    QTest::newRow("toolkit option without value") << QStringList{"-style"} << "-style needs a value";
}

void TestCommandLine::windowArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    // No message means the window may start; a message is the whole text to print: problem line,
    // usage, trailing newline.
    const std::optional<QString> message = app::windowArgumentsProblem(arguments);
    if (problem.isEmpty()) {
        // value_or gives an empty text when there is no message, so a failing row shows what the
        // parser complained about.
        QVERIFY2(!message, qPrintable(message.value_or(QString())));
        return;
    }
    QVERIFY(message);
    const QStringList lines = message->split(QLatin1Char('\n'));
    // The first line is the problem after the program's name, e.g. velnora: unknown argument "-"
    // for the lone dash row.
    QCOMPARE(lines.first(), QStringLiteral("velnora: ") + problem);
    QVERIFY(lines.at(1).startsWith(QLatin1String("Usage: velnora ")));
    QVERIFY(message->contains(QLatin1String("velnora --batch FILE")));
    QVERIFY(message->contains(QLatin1String("velnora --version")));
    QVERIFY(message->endsWith(QLatin1Char('\n')));
}

void TestCommandLine::versionIsTheStartScreens()
{
    WindowFixture fixture;
    fixture.show();
    const QString label = fixture.window().control<TextLabel>(QStringLiteral("Label3"))->text();
    QVERIFY(label.startsWith(QLatin1String("VERSION ")));

    const ProgramRun run = runProgram({QStringLiteral("--version")});
    QCOMPARE(run.code, 0);
    // mid(8) drops the eight characters of "VERSION ", so a label "VERSION x" expects exactly
    // "Velnora x" and a newline on standard output.
    QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("Velnora ") + label.mid(8) + QLatin1Char('\n'));
    QVERIFY(run.err.isEmpty());
}

void TestCommandLine::builtProgramWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // a line the standard output starts with; empty: nothing
    QTest::addColumn<QString>("err"); // a line the standard error starts with; empty: nothing

    QTest::newRow("version") << QStringList{"--version"} << 0 << "Velnora " << QString();
    // --version is honoured even after --batch with a file that does not exist, so nothing is read
    // and the exit status is 0.
    QTest::newRow("version wins over batch")
        << QStringList{"--batch", "missing.csv", "--version"} << 0 << "Velnora " << QString();
    QTest::newRow("help lists version") << QStringList{"--help"} << 0 << "Usage: velnora " << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                    << "velnora: unknown argument \"--frobnicate\"";
    QTest::newRow("stray argument") << QStringList{"patients.csv"} << 2 << QString()
                                    << "velnora: unknown argument \"patients.csv\"";
    // Only the long form is known; -V takes the unknown-argument path with status 2 and the usage
    // on standard error.
    QTest::newRow("short version is unknown") << QStringList{"-V"} << 2 << QString()
                                              << "velnora: unknown argument \"-V\"";
}

void TestCommandLine::builtProgramWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProgramRun run = runProgram(arguments);
    QCOMPARE(run.code, code);
    const QString output = QString::fromUtf8(run.out);
    const QString error = QString::fromUtf8(run.err);
    if (out.isEmpty())
        QVERIFY2(output.isEmpty(), qPrintable(output));
    else
        QVERIFY2(output.startsWith(out), qPrintable(output));
    if (err.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        // Appending the newline makes the row's text the whole first line, so extra words after
        // the expected problem fail the check.
        QVERIFY2(error.startsWith(err + QLatin1Char('\n')), qPrintable(error));
        // The usage follows the problem, and names every form of the command line.
        QVERIFY(error.contains(QLatin1String("\nUsage: velnora ")));
        QVERIFY(error.contains(QLatin1String("velnora --version")));
    }
    // --help writes the usage to standard output, not to error, so the list of forms is looked for
    // there.
    if (arguments == QStringList{"--help"})
        QVERIFY(output.contains(QLatin1String("velnora --version")));
}

QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
