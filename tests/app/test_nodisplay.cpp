// Starting the window where there is no display to open it on.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysSoAndExitsWithTwo_data();
    void saysSoAndExitsWithTwo();
};

void TestNoDisplay::saysSoAndExitsWithTwo_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no display set") << QString();
    QTest::newRow("a display nobody serves") << QStringLiteral(":87");
}

void TestNoDisplay::saysSoAndExitsWithTwo()
{
    QFETCH(QString, display);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(name), home.filePath(QLatin1String(name)));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("xdg")));

    QProcess velnora;
    velnora.setProcessEnvironment(env);
    velnora.start(QStringLiteral(VELNORA_BINARY), {});
    QVERIFY(velnora.waitForFinished(60000));
    QCOMPARE(velnora.exitStatus(), QProcess::NormalExit);
    QCOMPARE(velnora.exitCode(), 2);
    QCOMPARE(QString::fromLocal8Bit(velnora.readAllStandardError()),
             QStringLiteral("velnora: no display: use --batch for screening without a window\n"));
    QVERIFY(velnora.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "test_nodisplay.moc"
