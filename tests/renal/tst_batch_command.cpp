// The batch command line: arguments, help, files and standard streams, exit
// codes, the input never written over, and the built program run end to end
// with no display at all.

#include "renal/batch.h"
#include "renal/batchcommand.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace renal;

namespace {

const QByteArray Header =
    "id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro\n";
const QByteArray GoodRow = "A,35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n";
const QByteArray BadRow = "B,35,75,1.75,abc,40,0.98,45,145,4,9,F,0\n";
const QByteArray Patients = Header + GoodRow + BadRow + "C,60,80,1.80,0.9,30,0.9,10,100,4.2,9.5,F,yes\n";

struct Outcome
{
    int code = -1;
    QByteArray out;
    QStringList err;
};

// Runs the command line in this process with the given standard input.
Outcome run(const QStringList &arguments, const QByteArray &standardInput = {})
{
    Outcome outcome;
    QBuffer in;
    in.setData(standardInput);
    in.open(QIODevice::ReadOnly);
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    outcome.code = runCommandLine(arguments, streams);
    return outcome;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestBatchCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void wantsCommandLine_data();
    void wantsCommandLine();
    void help();
    void usageErrors_data();
    void usageErrors();

    void fileToFile();
    void equationOption();
    void standardInputToStandardOutput();
    void rowErrorsGiveExitCodeOne();
    void unreadableInput_data();
    void unreadableInput();
    void neverWritesOverTheInput_data();
    void neverWritesOverTheInput();
    void standardStreamsOnTheInputFile();
    void failedRunLeavesNoResultsFile();
    void resultsFileCannotBeWritten();

    void endToEndWithoutDisplay();
    void fileSizeLimitKeepsOldResults();
    void specialOutputsWrittenDirectly_data();
    void specialOutputsWrittenDirectly();
    void readOnlyFolderKeepsResultsOfFailedRun();
    void wideEncodingNamed_data();
    void wideEncodingNamed();
    void pipedInputAnsweredRowByRow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestBatchCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toLocal8Bit());
}

void TestBatchCommand::wantsCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("no arguments") << QStringList{} << false;
    QTest::newRow("toolkit arguments") << QStringList{"-platform", "offscreen"} << false;
    QTest::newRow("help") << QStringList{"--help"} << true;
    QTest::newRow("short help") << QStringList{"-h"} << true;
    QTest::newRow("batch") << QStringList{"--batch", "p.csv"} << true;
    QTest::newRow("batch with =") << QStringList{"--batch=p.csv"} << true;
    QTest::newRow("out alone") << QStringList{"--out", "r.csv"} << true;
    QTest::newRow("equation alone") << QStringList{"--equation", "2021"} << true;
}

void TestBatchCommand::wantsCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, commandLine);
    QCOMPARE(renal::wantsCommandLine(arguments), commandLine);
}

void TestBatchCommand::help()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome outcome = run({option});
        QCOMPARE(outcome.code, 0);
        QVERIFY(outcome.err.isEmpty());
        const QString text = QString::fromUtf8(outcome.out);
        QVERIFY(text.contains(QLatin1String("velnora --batch FILE [--out FILE]")));
        for (const QString &column : batchInputColumns() + batchResultColumns())
            QVERIFY2(text.contains(column), qPrintable(column));
        QVERIFY(text.contains(QLatin1String("0 to 3.99")));   // the height's range
        QVERIFY(text.contains(QLatin1String("0 to 120")));    // the age's
        QVERIFY(text.contains(QLatin1String("Exit status")));
    }
}

void TestBatchCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("out without batch") << QStringList{"--out", "r.csv"} << "--out needs --batch FILE";
    QTest::newRow("batch without a file") << QStringList{"--batch"}
                                          << "--batch needs a file name (or - for the standard stream)";
    QTest::newRow("empty file name") << QStringList{"--batch="}
                                     << "--batch needs a file name (or - for the standard stream)";
    QTest::newRow("option as file name") << QStringList{"--batch", "--out", "r.csv"}
                                         << "--batch needs a file name (or - for the standard stream)";
    QTest::newRow("batch twice") << QStringList{"--batch", "a.csv", "--batch", "b.csv"} << "--batch is given twice";
    QTest::newRow("unknown argument") << QStringList{"--batch", "a.csv", "extra"} << "unknown argument \"extra\"";
    QTest::newRow("equation without batch") << QStringList{"--equation", "2021"} << "--equation needs --batch FILE";
    QTest::newRow("equation 2020") << QStringList{"--batch", "a.csv", "--equation", "2020"}
                                   << "--equation needs 2009 or 2021";
    QTest::newRow("equation without value") << QStringList{"--batch", "a.csv", "--equation"}
                                            << "--equation needs 2009 or 2021";
    QTest::newRow("equation twice") << QStringList{"--batch", "a.csv", "--equation=2009", "--equation", "2021"}
                                    << "--equation is given twice";
}

void TestBatchCommand::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err, QStringList{"velnora: " + message + " (see velnora --help)"});
    QVERIFY(outcome.out.isEmpty());
}

void TestBatchCommand::fileToFile()
{
    writeFile(path("patients.csv"), Header + GoodRow);
    const Outcome toFile = run({"--batch", path("patients.csv"), "--out", path("results.csv")});
    QCOMPARE(toFile.code, 0);
    QVERIFY(toFile.err.isEmpty());
    QVERIFY(toFile.out.isEmpty());
    const QByteArray results = readFile(path("results.csv"));
    QVERIFY(results.startsWith(Header.trimmed() + ",bmi,body_surface,"));
    QVERIFY(results.contains(GoodRow.trimmed() + ",24.49,1.90,75.43,68.57,58.86,55.38,59.27,61.95,73.62,88.28,"
                                                 "31.03,9.00,2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,\n"));

    // The same run with the = forms and to standard output gives the same bytes.
    const Outcome toStdout = run({"--batch=" + path("patients.csv"), "--out=-"});
    QCOMPARE(toStdout.code, 0);
    QCOMPARE(toStdout.out, results);
}

void TestBatchCommand::equationOption()
{
    // The default patient, Afro-American: CKD-EPI 2009 71.80 with its race
    // coefficient; the race-free 2021 gives 64.45 (python3 reference_values.py).
    const QByteArray row = "A,35,75,1.75,1.45,40,0.98,45,145,4,9,M,1\n";
    const Outcome byDefault = run({"--batch", "-"}, Header + row);
    QCOMPARE(byDefault.code, 0);
    QVERIFY(byDefault.out.contains(",61.95,") == false);
    QVERIFY(byDefault.out.contains(",71.80,"));
    QVERIFY(byDefault.out.endsWith(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,\n"));
    const Outcome with2009 = run({"--batch", "-", "--equation", "2009"}, Header + row);
    QCOMPARE(with2009.out, byDefault.out);
    const Outcome with2021 = run({"--batch", "-", "--equation=2021"}, Header + row);
    QCOMPARE(with2021.code, 0);
    QVERIFY(with2021.out.endsWith(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2021,\n"));
    // The help names the option and the references of the new equations.
    const QString help = commandLineHelp();
    QVERIFY(help.contains(QLatin1String("--equation 2009|2021")));
    QVERIFY(help.contains(QLatin1String("N Engl J Med 2021;385:1737-49")));
    QVERIFY(help.contains(QLatin1String("Kidney Int 2021;99:948-56")));
}

void TestBatchCommand::standardInputToStandardOutput()
{
    const Outcome outcome = run({"--batch", "-"}, Header + GoodRow);
    QCOMPARE(outcome.code, 0);
    QVERIFY(outcome.out.contains(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,\n"));

    const Outcome toFile = run({"--batch", "-", "--out", path("r.csv")}, Header + GoodRow);
    QCOMPARE(toFile.code, 0);
    QCOMPARE(readFile(path("r.csv")), outcome.out);
}

void TestBatchCommand::rowErrorsGiveExitCodeOne()
{
    writeFile(path("patients.csv"), Patients);
    const Outcome outcome = run({"--batch", path("patients.csv")});
    QCOMPARE(outcome.code, 1);
    const QString name = path("patients.csv");
    QCOMPARE(outcome.err, (QStringList{"velnora: " + name + ": row 2 (line 3): creatinine: not a number: \"abc\"",
                                       "velnora: " + name + ": 1 of 3 rows had errors; see the error column"}));
    QCOMPARE(outcome.out.count('\n'), 4);
    QVERIFY(outcome.out.contains("\nC,60,"));

    const Outcome fromStdin = run({"--batch", "-"}, Patients);
    QCOMPARE(fromStdin.code, 1);
    QCOMPARE(fromStdin.err.value(0),
             QStringLiteral("velnora: standard input: row 2 (line 3): creatinine: not a number: \"abc\""));
}

void TestBatchCommand::unreadableInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << "missing.csv" << "cannot read %1: No such file or directory";
    QTest::newRow("a folder") << "folder" << "cannot read %1: it is a folder";
    QTest::newRow("header lacks a column") << "nourea.csv" << "%1: the header lacks the column \"urea\"";
    QTest::newRow("empty file") << "empty.csv" << "%1: the file is empty: there is no header row";
}

void TestBatchCommand::unreadableInput()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    QByteArray withoutUrea = Header;
    withoutUrea.replace(",urea,", ",");
    writeFile(path("nourea.csv"), withoutUrea);
    writeFile(path("empty.csv"), {});
    const Outcome outcome = run({"--batch", path(input), "--out", path("results.csv")});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err, QStringList{"velnora: " + message.arg(path(input))});
    QVERIFY(!QFile::exists(path("results.csv")));
}

void TestBatchCommand::neverWritesOverTheInput_data()
{
    QTest::addColumn<QString>("output"); // relative to the temporary folder
    QTest::newRow("same name") << "patients.csv";
    QTest::newRow("through another folder") << "sub/../patients.csv";
    QTest::newRow("symbolic link") << "link.csv";
    QTest::newRow("hard link") << "hard.csv";
}

void TestBatchCommand::neverWritesOverTheInput()
{
    QFETCH(QString, output);
    writeFile(path("patients.csv"), Patients);
    QDir(m_dir->path()).mkdir(QStringLiteral("sub"));
    QVERIFY(QFile::link(path("patients.csv"), path("link.csv")));
    QCOMPARE(::link(QFile::encodeName(path("patients.csv")).constData(),
                    QFile::encodeName(path("hard.csv")).constData()),
             0);
    const Outcome outcome = run({"--batch", path("patients.csv"), "--out", path(output)});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err,
             QStringList{"velnora: " + path(output) + " is the input file; the results are never written over it"});
    QCOMPARE(readFile(path("patients.csv")), Patients);
    QVERIFY(QFileInfo(path("link.csv")).isSymLink());
}

// `velnora --batch p.csv >> p.csv` would read its own results for ever, and
// `velnora --batch - --out p.csv < p.csv` would replace the input.
void TestBatchCommand::standardStreamsOnTheInputFile()
{
    writeFile(path("patients.csv"), Patients);
    {
        QFile appended(path("patients.csv"));
        QVERIFY(appended.open(QIODevice::Append));
        QBuffer in;
        in.open(QIODevice::ReadOnly);
        QStringList err;
        CommandStreams streams{&in, &appended, [&err](const QString &line) { err << line; }};
        QCOMPARE(runCommandLine({"--batch", path("patients.csv")}, streams), 2);
        QCOMPARE(err, QStringList{"velnora: standard output is the input file; the results are never written over it"});
    }
    {
        QFile in(path("patients.csv"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QStringList err;
        CommandStreams streams{&in, &out, [&err](const QString &line) { err << line; }};
        QCOMPARE(runCommandLine({"--batch", "-", "--out", path("patients.csv")}, streams), 2);
        QCOMPARE(err.size(), 1);
    }
    QCOMPARE(readFile(path("patients.csv")), Patients);
}

// A run that fails leaves an earlier results file as it was.
void TestBatchCommand::failedRunLeavesNoResultsFile()
{
    writeFile(path("results.csv"), "earlier results\n");
    writeFile(path("bad.csv"), "id,age\n1,35\n");
    const Outcome outcome = run({"--batch", path("bad.csv"), "--out", path("results.csv")});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(readFile(path("results.csv")), QByteArray("earlier results\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

void TestBatchCommand::resultsFileCannotBeWritten()
{
    writeFile(path("patients.csv"), Patients);
    const QString target = path("no/such/folder/results.csv");
    const Outcome outcome = run({"--batch", path("patients.csv"), "--out", target});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err.size(), 1);
    QVERIFY2(outcome.err[0].startsWith("velnora: cannot write " + target + ": "), qPrintable(outcome.err[0]));

    const Outcome folder = run({"--batch", path("patients.csv"), "--out", m_dir->path()});
    QCOMPARE(folder.code, 2);
    QCOMPARE(folder.err, QStringList{"velnora: cannot write " + m_dir->path() + ": it is a folder"});
}

// The built program, with no display and no platform plugin named: the
// window toolkit would fail to start, the batch run does not need it.
void TestBatchCommand::endToEndWithoutDisplay()
{
    writeFile(path("patients.csv"), Patients);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));

    auto start = [&](const QStringList &arguments, const QByteArray &input = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(m_dir->path());
        process->start(QStringLiteral(VELNORA_BINARY), arguments);
        if (!process->waitForStarted(30000))
            return process;
        process->write(input);
        process->closeWriteChannel();
        process->waitForFinished(60000);
        return process;
    };

    const auto files = start({"--batch", "patients.csv", "--out", "results.csv"});
    QCOMPARE(files->exitStatus(), QProcess::NormalExit);
    QCOMPARE(files->exitCode(), 1);
    const QString err = QString::fromLocal8Bit(files->readAllStandardError());
    QCOMPARE(err, QStringLiteral("velnora: patients.csv: row 2 (line 3): creatinine: not a number: \"abc\"\n"
                                 "velnora: patients.csv: 1 of 3 rows had errors; see the error column\n"));
    const QByteArray results = readFile(path("results.csv"));
    QCOMPARE(results.count('\n'), 4);
    QVERIFY(results.contains(",24.49,1.90,75.43,68.57,58.86,55.38,59.27,61.95,73.62,88.28,31.03,9.00,2 A2,1,1,"
                             "male_under_50,64.45,77.57,,,CKD-EPI 2009,\n"));

    const auto pipe = start({"--batch", "-"}, Patients);
    QCOMPARE(pipe->exitCode(), 1);
    QCOMPARE(pipe->readAllStandardOutput(), results);

    const auto help = start({"--help"});
    QCOMPARE(help->exitCode(), 0);
    QVERIFY(help->readAllStandardOutput().startsWith("Usage: velnora"));
    QCOMPARE(help->readAllStandardError(), QByteArray());

    const auto missing = start({"--batch", "missing.csv"});
    QCOMPARE(missing->exitCode(), 2);
    QCOMPARE(missing->readAllStandardError(),
             QByteArray("velnora: cannot read missing.csv: No such file or directory\n"));
}

namespace {

// Many patients: results of some 25 KiB.
QByteArray manyPatients()
{
    QByteArray text = Header;
    for (int i = 0; i < 200; ++i)
        text += "P" + QByteArray::number(i) + ",35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n";
    return text;
}

struct Child
{
    int code = -1;
    QByteArray out;
    QString err;
};

// The built program with the given arguments; `modifier` runs in the child
// before it starts (a lowered limit, another user).
Child runProgram(const QString &folder, const QStringList &arguments, const std::function<void()> &modifier = {},
                 const QByteArray &input = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    if (modifier)
        process.setChildProcessModifier(modifier);
    process.start(QStringLiteral(VELNORA_BINARY), arguments);
    Child child;
    if (!process.waitForStarted(30000))
        return child;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    child.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    child.out = process.readAllStandardOutput();
    child.err = QString::fromLocal8Bit(process.readAllStandardError());
    return child;
}

} // namespace

// A results file cut short by a file-size limit (as by a full disk) is a
// failure, and the old results stay whole.
void TestBatchCommand::fileSizeLimitKeepsOldResults()
{
    writeFile(path("grid.csv"), manyPatients());
    writeFile(path("results.csv"), "earlier results\n");
    const Child child = runProgram(m_dir->path(), {"--batch", "grid.csv", "--out", "results.csv"}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QCOMPARE(child.code, 2);
    QVERIFY2(child.err.contains("cannot write the results: File too large"), qPrintable(child.err));
    QVERIFY2(child.err.contains("results.csv was left as it was"), qPrintable(child.err));
    QCOMPARE(readFile(path("results.csv")), QByteArray("earlier results\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);

    QCOMPARE(runProgram(m_dir->path(), {"--batch", "grid.csv", "--out", "results.csv"}).code, 0);
    QVERIFY(readFile(path("results.csv")).size() > 8192);
}

void TestBatchCommand::specialOutputsWrittenDirectly_data()
{
    QTest::addColumn<QString>("out");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("/dev/stdout, a pipe") << "/dev/stdout";
    QTest::newRow("-, a pipe") << "-";
    QTest::newRow("/dev/null") << "/dev/null";
}

// A FIFO or a device is written into, never replaced by a regular file.
void TestBatchCommand::specialOutputsWrittenDirectly()
{
    QFETCH(QString, out);

    writeFile(path("patients.csv"), Patients);
    QCOMPARE(runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", "results.csv"}).code, 1);
    const QByteArray expected = readFile(path("results.csv"));

    if (out == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        QProcess reader;
        reader.start(QStringLiteral("cat"), {path("fifo")});
        QVERIFY(reader.waitForStarted());
        QCOMPARE(runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", "fifo"}).code, 1);
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.readAllStandardOutput(), expected);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path("fifo")).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    } else {
        const Child child = runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", out});
        QCOMPARE(child.code, 1);
        QCOMPARE(child.out, out == QLatin1String("/dev/null") ? QByteArray() : expected);
        struct stat info {};
        QCOMPARE(::stat("/dev/null", &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
    }
}

// In a folder that allows no new file, an existing results file is written
// only once the run has succeeded; a failed run leaves it untouched.
void TestBatchCommand::readOnlyFolderKeepsResultsOfFailedRun()
{
    const QString folder = path("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString results = QDir(folder).filePath("results.csv");
    writeFile(results, "earlier results\n");
    writeFile(path("bad.csv"), "id,age\n1,35\n");
    writeFile(path("patients.csv"), Patients);

    std::function<void()> asOther;
    if (::geteuid() == 0) {
        // root writes anywhere: run as another user who owns the file only.
        QCOMPARE(::chown(QFile::encodeName(results).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        for (const char *name : {"bad.csv", "patients.csv"})
            QCOMPARE(::chmod(QFile::encodeName(path(name)).constData(), 0644), 0);
        asOther = [] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        };
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    const Child bad = runProgram(m_dir->path(), {"--batch", "bad.csv", "--out", results}, asOther);
    QCOMPARE(bad.code, 2);
    QVERIFY2(bad.err.contains(results + " was left as it was"), qPrintable(bad.err));
    QCOMPARE(readFile(results), QByteArray("earlier results\n"));

    const Child good = runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", results}, asOther);
    QCOMPARE(good.code, 1);
    QCOMPARE(readFile(results), runProgram(m_dir->path(), {"--batch", "patients.csv"}).out);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"results.csv"});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestBatchCommand::wideEncodingNamed_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("encoding");

    auto utf16 = [](bool bom) {
        QByteArray bytes = bom ? QByteArray("\xFF\xFE") : QByteArray();
        for (const char c : Patients)
            bytes += QByteArray(1, c) + QByteArray(1, '\0');
        return bytes;
    };
    QTest::newRow("UTF-16 with byte-order mark") << utf16(true) << "UTF-16";
    QTest::newRow("UTF-16 without byte-order mark") << utf16(false) << "UTF-16";
    QTest::newRow("UTF-32 with byte-order mark") << QByteArray("\xFF\xFE\0\0i\0\0\0", 8) << "UTF-32";
}

// A CSV saved as UTF-16 is named as such, not taken for a header without
// the needed columns.
void TestBatchCommand::wideEncodingNamed()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, encoding);

    const Outcome outcome = run({"--batch", "-"}, input);
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err, QStringList{"velnora: standard input: cannot read the input: the file is encoded as "
                                      + encoding + ", which is not supported; save it as UTF-8 (\"CSV UTF-8\")"});
    QVERIFY(outcome.out.isEmpty());
}

// With a pipe for input, each row's result comes out before more input is
// given, so a producer can wait for it.
void TestBatchCommand::pipedInputAnsweredRowByRow()
{
    QProcess process;
    process.start(QStringLiteral(VELNORA_BINARY), {"--batch", "-"});
    QVERIFY(process.waitForStarted(30000));
    process.write(Header + GoodRow);
    QByteArray out;
    while (out.count('\n') < 2 && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QCOMPARE(out.count('\n'), 2);
    QVERIFY(out.startsWith("id,age,"));
    QVERIFY(out.contains("\nA,35,"));
    QCOMPARE(process.state(), QProcess::Running); // still waiting for rows
    process.write(BadRow);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(out.count('\n'), 3);
}

QTEST_GUILESS_MAIN(TestBatchCommand)
#include "tst_batch_command.moc"
