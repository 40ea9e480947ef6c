// Starting the window where there is no display to open it on.
#include "programrun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built program in a child process with no display it can use. Each row expects exit
// code 2, one fixed line on standard error, and nothing on standard output.
class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void saysSoAndExitsWithTwo_data();
    void saysSoAndExitsWithTwo();
};

void TestNoDisplay::saysSoAndExitsWithTwo_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no display set") << QString();
    // The second row sets DISPLAY to a display that nothing answers on. An unreachable display
    // must give the same message and code as a missing one.
    QTest::newRow("a display nobody serves") << QStringLiteral(":87");
}

void TestNoDisplay::saysSoAndExitsWithTwo()
{
    QFETCH(QString, display);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = environmentWithoutDisplay();
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    // Every per-user XDG folder points into the temporary home, and XDG_CONFIG_DIRS does too. The
    // run therefore reads no real user or system-wide settings and leaves nothing behind in them.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(name), home.filePath(QLatin1String(name)));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("xdg")));

    const ProgramRun run = runProgram(QStringLiteral(VELNORA_BINARY), {}, env);
    QCOMPARE(run.code, 2);
    // All of standard error is compared, so any extra warning the program prints also fails the
    // row.
    QCOMPARE(QString::fromLocal8Bit(run.err),
             QStringLiteral("velnora: no display: use --batch for screening without a window\n"));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_nodisplay.moc"
