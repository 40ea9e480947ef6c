// The equation in force is the same on every surface: the window's model,
// --batch (with its reports) and --follow-up take --equation when given,
// else [renal] equation from the settings in force (system-wide, the user's,
// a lock), else CKD-EPI 2009; a locked equation cannot be overridden by
// --equation (exit 2, said on standard error), and a run whose equation came
// from the settings names it on standard error.
//
// The eGFRs of the batch patient (a man of 35, creatinine 1.45 mg/dL, of
// African descent) are the reference values of tst_batch_command
// (tests/renal/reference_values.py): CKD-EPI 2009 71.80, 2021 64.45, EKFC
// 62.93; each equation's name is in the staging_equation column.

#include "app/core/commandstreams.h"
#include "app/core/settings.h"
#include "renal/core/batchcommand.h"
#include "renal/core/equationchoice.h"
#include "renal/core/followupcommand.h"
#include "renal/core/renalmodel.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace renal;

namespace {

// The column order of the batch input. The test only looks for the equation's name as a whole cell
// of the output, so the other values only need to be readable.
const QByteArray Header =
    "id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro\n";
const QByteArray Patient = "A,35,75,1.75,1.45,40,0.98,45,145,4,9,M,1\n";
// Three visits of a man from 40 to 48 years.
const QByteArray Visits = "id,date,age,sex,creatinine\n"
                          "P,2010-01-01,40,M,1.00\n"
                          "P,2014-01-01,44,M,1.20\n"
                          "P,2018-01-01,48,M,1.50\n";

// Holds one command run: its exit status, the bytes it wrote to standard output, and each
// standard-error line as its own entry so that whole lists of messages can be compared.
struct Outcome
{
    int code = -1;
    QByteArray out;
    QStringList err;
};

// Runs one command in-process, with standard input and output held in memory. The arguments are
// handed over as UTF-8 bytes, as a process receives them. followUp chooses runFollowUpCommand;
// otherwise runCommandLine runs, and here it is used for --batch.
Outcome run(bool followUp, const QStringList &arguments, const QByteArray &standardInput)
{
    Outcome outcome;
    QBuffer in;
    in.setData(standardInput);
    in.open(QIODevice::ReadOnly);
    // A QBuffer built on outcome.out writes straight into that array, so the output is in the
    // Outcome once the command returns, with no copy back.
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    app::CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    // The lambda captures the outcome by reference. It is valid only during the call, because
    // streams is a local of run.
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    outcome.code = followUp ? runFollowUpCommand(bytes, streams) : runCommandLine(bytes, streams);
    return outcome;
}

// Creates the parent folders first, because each test's temporary directory starts empty. It
// returns false if the folders cannot be made, the file cannot be opened, or fewer bytes than
// given were written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestEquationInForce : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everySurface_data();
    void everySurface();
    void refusedInSpanish();

private:
    // Replaced in each init, so every test function gets its own empty directory and settings
    // written for one data row never reach the next one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Both paths lie under the folders that init exports as XDG_DATA_HOME and XDG_CONFIG_DIRS, so
    // files written here are the ones the runs load.
    QString userFile() const { return m_dir->filePath(QStringLiteral("data/velnora/Velnora.ini")); }
    QString systemFile() const { return m_dir->filePath(QStringLiteral("xdg/velnora/Velnora.ini")); }
};

void TestEquationInForce::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // qputenv changes the environment of the whole test process. Each init points both variables
    // at the new directory, so the real user's and system's settings never take part in a run.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_dir->filePath(QStringLiteral("xdg")).toLocal8Bit());
}

void TestEquationInForce::everySurface_data()
{
    QTest::addColumn<QByteArray>("system");  // the system-wide file; empty: none
    QTest::addColumn<QByteArray>("user");    // the user's file; empty: none
    QTest::addColumn<QString>("option");     // --equation; empty: not given
    QTest::addColumn<QString>("equation");   // the adult equation in force; empty: refused
    QTest::addColumn<QString>("whereFrom");  // "user", "system", "locked" or "" (option, default)

    // lock2021 locks the single key renal/equation. lockEkfc locks the whole renal group.
    // lockDefault locks the key without giving it a value, so the locked value is the default
    // 2009.
    const QByteArray lock2021 = "[locked]\nkeys=renal/equation\n[renal]\nequation=2021\n";
    const QByteArray lockEkfc = "[locked]\nkeys=renal\n[renal]\nequation=ekfc\n";
    const QByteArray lockDefault = "[locked]\nkeys=renal/equation\n";
    QTest::newRow("nothing: the default") << QByteArray() << QByteArray() << "" << "CKD-EPI 2009" << "";
    QTest::newRow("user 2021") << QByteArray() << QByteArray("[renal]\nequation=2021\n") << "" << "CKD-EPI 2021"
                               << "user";
    QTest::newRow("user ekfc") << QByteArray() << QByteArray("[renal]\nequation=ekfc\n") << "" << "EKFC" << "user";
    QTest::newRow("system 2021") << QByteArray("[renal]\nequation=2021\n") << QByteArray() << "" << "CKD-EPI 2021"
                                 << "system";
    // When both files give a value, the user's file wins over the system-wide one.
    QTest::newRow("system ekfc, user 2009") << QByteArray("[renal]\nequation=ekfc\n")
                                            << QByteArray("[renal]\nequation=2009\n") << "" << "CKD-EPI 2009"
                                            << "user";
    // --equation beats both the user's and the system's setting. With the option given, whereFrom
    // is empty, so nothing is expected on standard error.
    QTest::newRow("user 2021, --equation 2009") << QByteArray() << QByteArray("[renal]\nequation=2021\n") << "2009"
                                                << "CKD-EPI 2009" << "";
    QTest::newRow("user ekfc, --equation 2021") << QByteArray() << QByteArray("[renal]\nequation=ekfc\n") << "2021"
                                                << "CKD-EPI 2021" << "";
    QTest::newRow("system ekfc, --equation 2009") << QByteArray("[renal]\nequation=ekfc\n") << QByteArray() << "2009"
                                                  << "CKD-EPI 2009" << "";
    QTest::newRow("locked 2021 over user ekfc") << lock2021 << QByteArray("[renal]\nequation=ekfc\n") << ""
                                                << "CKD-EPI 2021" << "locked";
    QTest::newRow("locked ekfc") << lockEkfc << QByteArray() << "" << "EKFC" << "locked";
    // Giving --equation with the value that is already locked is accepted and, like any run with
    // --equation, says nothing.
    QTest::newRow("locked ekfc, --equation ekfc") << lockEkfc << QByteArray() << "ekfc" << "EKFC" << "";
    QTest::newRow("locked 2021, --equation 2009") << lock2021 << QByteArray() << "2009" << "" << "";
    QTest::newRow("locked ekfc, --equation 2021") << lockEkfc << QByteArray() << "2021" << "" << "";
    // A lock with no value still refuses the option, even though the user's own file asks for the
    // same ekfc.
    QTest::newRow("locked default, --equation ekfc") << lockDefault << QByteArray("[renal]\nequation=ekfc\n")
                                                     << "ekfc" << "" << "";
}

void TestEquationInForce::everySurface()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QString, option);
    QFETCH(QString, equation);
    QFETCH(QString, whereFrom);
    if (!system.isEmpty())
        QVERIFY(writeFile(systemFile(), system));
    if (!user.isEmpty())
        QVERIFY(writeFile(userFile(), user));
    // An empty expected equation marks the rows where every surface must refuse the run.
    const bool refused = equation.isEmpty();
    const QStringList withOption = option.isEmpty() ? QStringList() : QStringList{"--equation", option};

    // What a run says on standard error about its equation.
    QStringList said;
    // The locked value is read back from the system file's bytes. lock2021 gives "2021" and
    // lockEkfc gives "ekfc"; lockDefault contains neither, so it gives "2009". It is used only in
    // the refused and locked messages.
    const QString lockedAt = system.contains("equation=2021") ? QStringLiteral("2021")
                             : system.contains("ekfc")        ? QStringLiteral("ekfc")
                                                              : QStringLiteral("2009");
    if (refused) {
        // lockDefault has no [renal] group, so the message names "the default" instead of a file
        // path.
        const QString file = system.contains("[renal]") ? systemFile() : QStringLiteral("the default");
        said << QStringLiteral("velnora: --equation %1 is refused: the administrator has locked [renal] equation at "
                               "%2 (%3); run without --equation")
                    .arg(option, lockedAt, file);
    } else if (whereFrom == QLatin1String("locked")) {
        said << QStringLiteral("velnora: eGFR with %1 ([renal] equation=%2, locked by the administrator in %3)")
                    .arg(equation, lockedAt, systemFile());
    } else if (!whereFrom.isEmpty()) {
        // The settings value as a user would write it: "EKFC" gives "ekfc", and any other name
        // gives its last four characters, e.g. "CKD-EPI 2021" gives "2021".
        const QString word = equation == QLatin1String("EKFC") ? QStringLiteral("ekfc") : equation.right(4);
        said << QStringLiteral("velnora: eGFR with %1 ([renal] equation=%2 in %3; --equation chooses another)")
                    .arg(equation, word, whereFrom == QLatin1String("user") ? userFile() : systemFile());
    }

    // The window: its model takes the settings' equation (no command line).
    if (option.isEmpty()) {
        RenalModel model;
        model.reset(true);
        model.setAdultEquation(settingsEquation(Settings::load()));
        model.calculate();
        QCOMPARE(stagingEquationName(model.result().stagingEquation), equation);
    }

    // --batch: the staging_equation column, or nothing at all when refused.
    const Outcome batch = run(false, QStringList{"--batch", "-"} + withOption, Header + Patient);
    QCOMPARE(batch.err, said);
    if (refused) {
        QCOMPARE(batch.code, 2);
        QVERIFY(batch.out.isEmpty());
    } else {
        QCOMPARE(batch.code, 0);
        // The name is wrapped in commas so that it must match a whole cell, e.g. ",CKD-EPI 2021,".
        // A name that only appears inside a longer cell does not count.
        QVERIFY2(batch.out.contains("," + equation.toUtf8() + ","), batch.out.constData());
    }

    // --batch --reports: refused before any report folder is made.
    if (refused) {
        const QString folder = m_dir->filePath(QStringLiteral("reports"));
        const Outcome reports = run(false, QStringList{"--batch", "-", "--reports", folder} + withOption,
                                    Header + Patient);
        QCOMPARE(reports.code, 2);
        QCOMPARE(reports.err, said);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // --follow-up: the equation column of the patient's row.
    const Outcome followUp = run(true, QStringList{"--follow-up", "-"} + withOption, Visits);
    QCOMPARE(followUp.err, said);
    if (refused) {
        QCOMPARE(followUp.code, 2);
        QVERIFY(followUp.out.isEmpty());
    } else {
        QCOMPARE(followUp.code, 0);
        const QList<QByteArray> lines = followUp.out.split('\n');
        // value(1) gives an empty array when there is no second line, so the check fails with the
        // output printed instead of asserting. The prefix is the id, 3 visits, the first and last
        // dates, a span of 8.00 years, and then the equation's name.
        QVERIFY2(lines.value(1).startsWith("P,3,2010-01-01,2018-01-01,8.00," + equation.toUtf8() + ","),
                 followUp.out.constData());
    }
}

void TestEquationInForce::refusedInSpanish()
{
    // Only the system-wide lock is written. The test expects exit status 2 and the refusal as the
    // only standard-error line, even though the test never creates x.csv.
    QVERIFY(writeFile(systemFile(), "[locked]\nkeys=renal/equation\n[renal]\nequation=2021\n"));
    app::CommandStreams streams;
    QStringList err;
    QByteArray out;
    QBuffer output(&out);
    output.open(QIODevice::WriteOnly);
    streams.out = &output;
    streams.err = [&err](const QString &line) { err << line; };
    // Only the message's wording changes. The locked value and the file path are still filled in
    // from the same settings.
    streams.language.EnEspanol = true;
    QCOMPARE(runFollowUpCommand({"--follow-up", "x.csv", "--equation", "ekfc"}, streams), 2);
    QCOMPARE(err, QStringList{QStringLiteral("velnora: --equation ekfc no se admite: el administrador ha fijado "
                                             "[renal] equation en 2021 (%1); ejecútelo sin --equation")
                                  .arg(systemFile())});
}

QTEST_GUILESS_MAIN(TestEquationInForce)
#include "tst_equationinforce.moc"
