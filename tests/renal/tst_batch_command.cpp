// The batch command line: arguments, help, files and standard streams, exit
// codes, the input never written over, and the built program run end to end
// with no display at all.

#include "app/core/commandline.h"
#include "renal/core/batch.h"
#include "renal/core/batchcommand.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace renal;

namespace {

// Header names thirteen columns in the order every test row below follows. Result expectations are
// written as the trimmed Header followed by the result columns, so a change here changes many
// expected strings.
const QByteArray Header =
    "id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro\n";
const QByteArray GoodRow = "A,35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n";
const QByteArray BadRow = "B,35,75,1.75,abc,40,0.98,45,145,4,9,F,0\n";
// Patients has three data rows and exactly one error, so a full run exits with 1, reports "1 of 3
// rows" and writes four newline-ended lines: the header and all three rows. The expected summary
// does not count the afro value "yes" of row C as an error.
const QByteArray Patients = Header + GoodRow + BadRow + "C,60,80,1.80,0.9,30,0.9,10,100,4.2,9.5,F,yes\n";

// Outcome holds what one in-process run produced. code starts at -1 so an unset result differs
// from the 0, 1 and 2 the tests expect, out holds the standard output bytes, and err holds one
// entry per message line.
struct Outcome
{
    int code = -1;
    QByteArray out;
    QStringList err;
};

// Runs the command line in this process with the given standard input, its
// messages in the given language.
Outcome runIn(const Language &language, const QStringList &arguments, const QByteArray &standardInput = {})
{
    // Both buffers live in this frame and streams keeps only pointers to them, so they must stay
    // alive until runCommandLine returns, which happens before this function returns. Because out
    // writes straight into outcome.out, the returned Outcome carries the bytes.
    Outcome outcome;
    QBuffer in;
    in.setData(standardInput);
    in.open(QIODevice::ReadOnly);
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    // Messages arrive one line per call, without a newline, and are appended in order. The tests
    // compare err as a whole list, so an extra or split message makes them fail.
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    streams.language = language;
    // runCommandLine is called with the text arguments. nonUtf8FileName uses the overload that
    // takes raw byte arguments.
    outcome.code = runCommandLine(arguments, streams);
    return outcome;
}

// The same with the messages in English.
Outcome run(const QStringList &arguments, const QByteArray &standardInput = {})
{
    // A default-constructed Language gives English messages, which every run-based expectation in
    // English relies on.
    return runIn(Language(), arguments, standardInput);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // "<missing>" stands in for a file that cannot be opened. It matches no expected content, not
    // even an empty one, so an absent results file fails the comparison instead of passing as
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper. A failed open records the failure and the calling
    // test goes on, but QTest still reports that test as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// QTest runs the private slots in declaration order and calls init before each one, including
// before each data row. Every *_data slot feeds rows to the slot of the same name without the
// suffix.
class TestBatchCommand : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test and every data row, so no test sees files or settings left by
    // another.
    void init();

    void wantsCommandLine_data();
    void wantsCommandLine();
    void help();
    void usageErrors_data();
    void usageErrors();

    void fileToFile();
    void equationOption();
    void kfreRegionFromTheSettings();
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

    void messageLanguage_data();
    void messageLanguage();
    void spanishMessages();
    void helpInBothLanguages();
    void delimiterOption_data();
    void delimiterOption();
    void semicolonFiles();
    void usageInTheUsersLanguage();
    void builtProgramInTheUsersLanguage();
    void closedStandardStreams();
    void nonUtf8FileName();
    void progressText_data();
    void progressText();
    void progressNeverOnAPipe();
    void progressOnATerminal();

private:
    // init replaces m_dir, which destroys the previous QTemporaryDir and removes its folder. path
    // only joins a name onto the current folder and needs init to have run first.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestBatchCommand::init()
{
    // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    // A new temporary folder per test keeps fixture names such as patients.csv and results.csv
    // from colliding between tests or data rows.
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings file is looked up under this data folder, as kfreRegionFromTheSettings shows by
    // writing data/velnora/Velnora.ini there. Every test therefore starts without settings. Child
    // processes started with the inherited environment see the same value.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toLocal8Bit());
}

void TestBatchCommand::wantsCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    // The rows show that only batch-family options choose the command line. An empty list or
    // toolkit options keep the window path, while --out or --equation without --batch still choose
    // it so that the usage error can be reported.
    QTest::newRow("no arguments") << QStringList{} << false;
    // "-platform offscreen" is a toolkit argument pair, and it must not be taken as a batch
    // request.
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
    // Both spellings of help must behave the same way. Each gives exit code 0, nothing on the
    // error sink, and a text that names every input and result column.
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome outcome = run({option});
        QCOMPARE(outcome.code, 0);
        QVERIFY(outcome.err.isEmpty());
        const QString text = QString::fromUtf8(outcome.out);
        QVERIFY(text.contains(QLatin1String("velnora --batch FILE [--out FILE]")));
        for (const QString &column : batchInputColumns() + batchResultColumns())
            QVERIFY2(text.contains(column), qPrintable(column));
        // The range strings check that the help gives the accepted value ranges, not only the
        // column names.
        QVERIFY(text.contains(QLatin1String("0 to 3.99")));   // the height's range
        QVERIFY(text.contains(QLatin1String("0 to 120")));    // the age's
        QVERIFY(text.contains(QLatin1String("Exit status")));
    }
}

void TestBatchCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // usageErrors wraps each message as the prefix, the message and " (see velnora --help)", so
    // only the middle part is listed here.
    QTest::newRow("out without batch") << QStringList{"--out", "r.csv"} << "--out needs --batch FILE";
    QTest::newRow("batch without a file") << QStringList{"--batch"}
                                          << "--batch needs a file name (or - for the standard stream)";
    QTest::newRow("empty file name") << QStringList{"--batch="}
                                     << "--batch needs a file name (or - for the standard stream)";
    // An option directly after --batch is taken as a missing file name, not as a file called
    // "--out".
    QTest::newRow("option as file name") << QStringList{"--batch", "--out", "r.csv"}
                                         << "--batch needs a file name (or - for the standard stream)";
    QTest::newRow("batch twice") << QStringList{"--batch", "a.csv", "--batch", "b.csv"} << "--batch is given twice";
    QTest::newRow("unknown argument") << QStringList{"--batch", "a.csv", "extra"} << "unknown argument \"extra\"";
    QTest::newRow("equation without batch") << QStringList{"--equation", "2021"} << "--equation needs --batch FILE";
    // 2020 is rejected even though it is a number, because only the three listed words are
    // accepted.
    QTest::newRow("equation 2020") << QStringList{"--batch", "a.csv", "--equation", "2020"}
                                   << "--equation needs 2009, 2021 or ekfc";
    QTest::newRow("equation without value") << QStringList{"--batch", "a.csv", "--equation"}
                                            << "--equation needs 2009, 2021 or ekfc";
    // A repeat is an error even in a different spelling: "--equation=2009" and "--equation 2021"
    // count as two uses of the same option.
    QTest::newRow("equation twice") << QStringList{"--batch", "a.csv", "--equation=2009", "--equation", "2021"}
                                    << "--equation is given twice";
}

void TestBatchCommand::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Outcome outcome = run(arguments);
    // Exit code 2 marks a usage error, distinct from 1 for row errors. Standard output stays
    // empty, so no partial results are written.
    QCOMPARE(outcome.code, 2);
    // A usage error is a single message line, so the whole list is compared exactly.
    QCOMPARE(outcome.err, QStringList{"velnora: " + message + " (see velnora --help)"});
    QVERIFY(outcome.out.isEmpty());
}

void TestBatchCommand::fileToFile()
{
    // With --out, standard output and the error sink stay empty. Every byte goes to the results
    // file.
    writeFile(path("patients.csv"), Header + GoodRow);
    const Outcome toFile = run({"--batch", path("patients.csv"), "--out", path("results.csv")});
    QCOMPARE(toFile.code, 0);
    QVERIFY(toFile.err.isEmpty());
    QVERIFY(toFile.out.isEmpty());
    const QByteArray results = readFile(path("results.csv"));
    // The results header is the input header followed by the computed columns, starting with bmi
    // and body_surface.
    QVERIFY(results.startsWith(Header.trimmed() + ",bmi,body_surface,"));
    // The whole result line is checked, including the trailing empty columns. The "CKD-EPI 2009"
    // cell shows that 2009 is the equation used when none is chosen.
    QVERIFY(results.contains(GoodRow.trimmed() + ",24.49,1.90,75.43,68.57,58.86,55.38,59.27,61.95,73.62,88.28,"
                                                 "31.03,9.00,2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,62.93,88.91,"
                                                 "75.92,,,,\n"));

    // The same run with the = forms and to standard output gives the same bytes.
    const Outcome toStdout = run({"--batch=" + path("patients.csv"), "--out=-"});
    // "--batch=" and "--out=-" select the same file and standard output. The byte-for-byte
    // comparison with the file proves that both targets get identical content.
    QCOMPARE(toStdout.code, 0);
    QCOMPARE(toStdout.out, results);
}

void TestBatchCommand::equationOption()
{
    // The default patient, Afro-American: CKD-EPI 2009 71.80 with its race
    // coefficient; the race-free 2021 gives 64.45 (python3 reference_values.py).
    const QByteArray row = "A,35,75,1.75,1.45,40,0.98,45,145,4,9,M,1\n";
    // The row is GoodRow with afro 1. Under the default equation the race coefficient gives 71.80
    // instead of GoodRow's 61.95, which is why the next two checks look for one value and not the
    // other.
    const Outcome byDefault = run({"--batch", "-"}, Header + row);
    QCOMPARE(byDefault.code, 0);
    // A plain QVERIFY is used here, so a failure shows no data. Print out to see what the run
    // produced.
    QVERIFY(byDefault.out.contains(",61.95,") == false);
    QVERIFY(byDefault.out.contains(",71.80,"));
    // EKFC (python3): 62.93, 88.91 and their mean 75.92, race-free.
    QVERIFY(byDefault.out.endsWith(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,62.93,88.91,75.92,,,,\n"));
    // An explicit 2009 gives byte-identical output to the default, which proves that 2009 is the
    // default.
    const Outcome with2009 = run({"--batch", "-", "--equation", "2009"}, Header + row);
    QCOMPARE(with2009.out, byDefault.out);
    const Outcome with2021 = run({"--batch", "-", "--equation=2021"}, Header + row);
    QCOMPARE(with2021.code, 0);
    // In the tail checked here only the equation name cell differs from the default run. The
    // columns after it are the same under all three choices.
    QVERIFY(with2021.out.endsWith(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2021,62.93,88.91,75.92,,,,\n"));
    const Outcome withEkfc = run({"--batch", "-", "--equation", "ekfc"}, Header + row);
    QCOMPARE(withEkfc.code, 0);
    QVERIFY(withEkfc.out.endsWith(",2 A2,1,1,male_under_50,64.45,77.57,,,EKFC,62.93,88.91,75.92,,,,\n"));
    // The help names the option and the references of the new equations.
    const QString help = commandLineHelp();
    QVERIFY(help.contains(QLatin1String("--equation 2009|2021|ekfc")));
    QVERIFY(help.contains(QLatin1String("Ann Intern Med 2021;174:183-91")));
    QVERIFY(help.contains(QLatin1String("JAMA 2016;315:164-74")));
    QVERIFY(help.contains(QLatin1String("N Engl J Med 2021;385:1737-49")));
    QVERIFY(help.contains(QLatin1String("Kidney Int 2021;99:948-56")));
}

// The kidney failure risk takes its baseline risks from [renal] kfre_region.
void TestBatchCommand::kfreRegionFromTheSettings()
{
    // A man of 60, creatinine 2.40 (CKD-EPI 2009 28.26), ACR 300 (python3
    // reference_values.py): 7.07 % and 24.72 %, or 10.38 % and 28.97 % with
    // the North American baseline.
    const QByteArray row = "A,60,75,1.75,2.40,40,0.98,300,100,4,9,M,0\n";
    // Without a settings file the run uses the baseline that gives 7.07 and 24.72. QVERIFY2 prints
    // the output so a mismatch shows the actual figures.
    const Outcome elsewhere = run({"--batch", "-"}, Header + row);
    QCOMPARE(elsewhere.code, 0);
    QVERIFY2(elsewhere.out.contains(",7.07,24.72,"), elsewhere.out.constData());
    // The folder is created under the data folder that init set in XDG_DATA_HOME. The ini written
    // next puts kfre_region in the [renal] group.
    QVERIFY(QDir().mkpath(path(QStringLiteral("data/velnora"))));
    writeFile(path(QStringLiteral("data/velnora/Velnora.ini")), "[renal]\nkfre_region=north_america\n");
    // The same input run again in this process now gives different figures. This shows that the
    // settings are read for each run, not only the first time.
    const Outcome northAmerica = run({"--batch", "-"}, Header + row);
    QCOMPARE(northAmerica.code, 0);
    QVERIFY2(northAmerica.out.contains(",10.38,28.97,"), northAmerica.out.constData());
}

void TestBatchCommand::standardInputToStandardOutput()
{
    // "--batch -" reads from streams.in, and without --out the results go to standard output.
    const Outcome outcome = run({"--batch", "-"}, Header + GoodRow);
    QCOMPARE(outcome.code, 0);
    QVERIFY(outcome.out.contains(",2 A2,1,1,male_under_50,64.45,77.57,,,CKD-EPI 2009,62.93,88.91,75.92,,,,\n"));

    // Standard input written to a file gives the same bytes as standard input written to standard
    // output.
    const Outcome toFile = run({"--batch", "-", "--out", path("r.csv")}, Header + GoodRow);
    QCOMPARE(toFile.code, 0);
    QCOMPARE(readFile(path("r.csv")), outcome.out);
}

void TestBatchCommand::rowErrorsGiveExitCodeOne()
{
    writeFile(path("patients.csv"), Patients);
    // Without --out the results go to outcome.out even though errors are reported. Exit code 1
    // means the run finished but some rows failed.
    const Outcome outcome = run({"--batch", path("patients.csv")});
    QCOMPARE(outcome.code, 1);
    const QString name = path("patients.csv");
    // The first message names the row by its data index and by its file line, then the column and
    // the offending text. The summary follows as a separate line.
    QCOMPARE(outcome.err, (QStringList{"velnora: " + name + ": row 2 (line 3): creatinine: not a number: \"abc\"",
                                       "velnora: " + name + ": 1 of 3 rows had errors; see the error column"}));
    // Four lines means the bad row is still written, with its error column, and "\nC,60," shows
    // that processing went on past it.
    QCOMPARE(outcome.out.count('\n'), 4);
    QVERIFY(outcome.out.contains("\nC,60,"));

    // When reading standard input, the messages say "standard input" where the file name would be.
    const Outcome fromStdin = run({"--batch", "-"}, Patients);
    QCOMPARE(fromStdin.code, 1);
    QCOMPARE(fromStdin.err.value(0),
             QStringLiteral("velnora: standard input: row 2 (line 3): creatinine: not a number: \"abc\""));
}

void TestBatchCommand::unreadableInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // The %1 in each message is filled with the path by unreadableInput. For a missing file, the
    // text after the colon is the system's description of the error.
    QTest::newRow("no such file") << "missing.csv" << "cannot read %1: No such file or directory";
    QTest::newRow("a folder") << "folder" << "cannot read %1: it is a folder";
    QTest::newRow("header lacks a column") << "nourea.csv" << "%1: the header lacks the column \"urea\"";
    QTest::newRow("empty file") << "empty.csv" << "%1: the file is empty: there is no header row";
}

void TestBatchCommand::unreadableInput()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    // Every fixture is created on every row, because init gives each data row an empty folder.
    QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
    QByteArray withoutUrea = Header;
    // Replacing ",urea," with "," removes exactly one column name, so the message has a single
    // missing column to name.
    withoutUrea.replace(",urea,", ",");
    writeFile(path("nourea.csv"), withoutUrea);
    writeFile(path("empty.csv"), {});
    // --out is given so the test can check that a run which cannot read its input creates no
    // results file at all.
    const Outcome outcome = run({"--batch", path(input), "--out", path("results.csv")});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err, QStringList{"velnora: " + message.arg(path(input))});
    // Exit code 2 is used for failures of the whole run, here an unreadable input, as it is for
    // usage errors.
    QVERIFY(!QFile::exists(path("results.csv")));
}

void TestBatchCommand::neverWritesOverTheInput_data()
{
    QTest::addColumn<QString>("output"); // relative to the temporary folder
    // Each row names the same input file a different way. "sub/../" only resolves to it if the sub
    // folder exists, which the test creates.
    QTest::newRow("same name") << "patients.csv";
    QTest::newRow("through another folder") << "sub/../patients.csv";
    QTest::newRow("symbolic link") << "link.csv";
    // A hard link has its own canonical path and is not a symbolic link, so only the file's
    // identity on disk shows that it is the input.
    QTest::newRow("hard link") << "hard.csv";
}

void TestBatchCommand::neverWritesOverTheInput()
{
    QFETCH(QString, output);
    writeFile(path("patients.csv"), Patients);
    QDir(m_dir->path()).mkdir(QStringLiteral("sub"));
    // Both links are made fresh on every row, because init gives a new folder each time.
    QVERIFY(QFile::link(path("patients.csv"), path("link.csv")));
    // ::link creates a hard link, which QFile::link (a symbolic link) cannot do. encodeName gives
    // the bytes that the system calls expect.
    QCOMPARE(::link(QFile::encodeName(path("patients.csv")).constData(),
                    QFile::encodeName(path("hard.csv")).constData()),
             0);
    const Outcome outcome = run({"--batch", path("patients.csv"), "--out", path(output)});
    // The message echoes the output name exactly as given, not the resolved input path.
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err,
             QStringList{"velnora: " + path(output) + " is the input file; the results are never written over it"});
    QCOMPARE(readFile(path("patients.csv")), Patients);
    // The link must still be a symbolic link afterwards, so the results were not written as a
    // regular file in its place.
    QVERIFY(QFileInfo(path("link.csv")).isSymLink());
}

// `velnora --batch p.csv >> p.csv` would read its own results for ever, and
// `velnora --batch - --out p.csv < p.csv` would replace the input.
void TestBatchCommand::standardStreamsOnTheInputFile()
{
    // The first block appends to the input file through standard output, as ">>" would. The brace
    // initialiser fills in, out and err in that order.
    writeFile(path("patients.csv"), Patients);
    {
        QFile appended(path("patients.csv"));
        QVERIFY(appended.open(QIODevice::Append));
        QBuffer in;
        in.open(QIODevice::ReadOnly);
        QStringList err;
        // The empty input buffer is never read, because the input is the named file.
        CommandStreams streams{&in, &appended, [&err](const QString &line) { err << line; }};
        QCOMPARE(runCommandLine({"--batch", path("patients.csv")}, streams), 2);
        QCOMPARE(err, QStringList{"velnora: standard output is the input file; the results are never written over it"});
    }
    {
        // The second block feeds the input file as standard input while --out names the same file.
        QFile in(path("patients.csv"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QStringList err;
        CommandStreams streams{&in, &out, [&err](const QString &line) { err << line; }};
        QCOMPARE(runCommandLine({"--batch", "-", "--out", path("patients.csv")}, streams), 2);
        // Only the number of messages is checked here, not their wording.
        QCOMPARE(err.size(), 1);
    }
    // Neither block may change the file, because both runs were refused before writing.
    QCOMPARE(readFile(path("patients.csv")), Patients);
}

// A run that fails leaves an earlier results file as it was.
void TestBatchCommand::failedRunLeavesNoResultsFile()
{
    // bad.csv has only the id and age columns, so the run fails on its header with exit code 2.
    writeFile(path("results.csv"), "earlier results\n");
    writeFile(path("bad.csv"), "id,age\n1,35\n");
    const Outcome outcome = run({"--batch", path("bad.csv"), "--out", path("results.csv")});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(readFile(path("results.csv")), QByteArray("earlier results\n"));
    // Two files means results.csv and bad.csv. Any temporary file written next to the target must
    // have been removed after the failure.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

void TestBatchCommand::resultsFileCannotBeWritten()
{
    writeFile(path("patients.csv"), Patients);
    // The target's folder does not exist. Only the prefix of the message is compared, because the
    // reason after it comes from the system.
    const QString target = path("no/such/folder/results.csv");
    const Outcome outcome = run({"--batch", path("patients.csv"), "--out", target});
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err.size(), 1);
    // QVERIFY2 prints the actual message when the prefix does not match.
    QVERIFY2(outcome.err[0].startsWith("velnora: cannot write " + target + ": "), qPrintable(outcome.err[0]));

    // A folder given as --out gets the program's own "it is a folder" reason, not a system error
    // text.
    const Outcome folder = run({"--batch", path("patients.csv"), "--out", m_dir->path()});
    QCOMPARE(folder.code, 2);
    QCOMPARE(folder.err, QStringList{"velnora: cannot write " + m_dir->path() + ": it is a folder"});
}

// The built program, with no display and no platform plugin named: the
// window toolkit would fail to start, the batch run does not need it.
void TestBatchCommand::endToEndWithoutDisplay()
{
    writeFile(path("patients.csv"), Patients);
    // The copy of the environment has the platform and display variables removed, so the built
    // program has no window system to reach.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));

    // The lambda starts the built program in the temporary folder, so the relative names resolve
    // there. If the program fails to start, the lambda returns the process at once and the exit
    // checks below fail.
    auto start = [&](const QStringList &arguments, const QByteArray &input = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(m_dir->path());
        process->start(QStringLiteral(VELNORA_BINARY), arguments);
        // Waits are bounded at 30 s to start and 60 s to finish, so a hung child fails the test
        // instead of blocking it.
        if (!process->waitForStarted(30000))
            return process;
        // Closing the write channel gives the child end-of-file. Without it, a "--batch -" run
        // would wait for more rows.
        process->write(input);
        process->closeWriteChannel();
        process->waitForFinished(60000);
        return process;
    };

    const auto files = start({"--batch", "patients.csv", "--out", "results.csv"});
    QCOMPARE(files->exitStatus(), QProcess::NormalExit);
    // Exit code 1 from a separate process shows that the row-error status reaches the real process
    // exit.
    QCOMPARE(files->exitCode(), 1);
    const QString err = QString::fromLocal8Bit(files->readAllStandardError());
    // Each message ends in a newline on real standard error, and it names the file as it was given
    // (relative).
    QCOMPARE(err, QStringLiteral("velnora: patients.csv: row 2 (line 3): creatinine: not a number: \"abc\"\n"
                                 "velnora: patients.csv: 1 of 3 rows had errors; see the error column\n"));
    const QByteArray results = readFile(path("results.csv"));
    QCOMPARE(results.count('\n'), 4);
    QVERIFY(results.contains(",24.49,1.90,75.43,68.57,58.86,55.38,59.27,61.95,73.62,88.28,31.03,9.00,2 A2,1,1,"
                             "male_under_50,64.45,77.57,,,CKD-EPI 2009,62.93,88.91,75.92,,,,\n"));

    // Reading the same rows from a pipe must give exactly the bytes of the results file.
    const auto pipe = start({"--batch", "-"}, Patients);
    QCOMPARE(pipe->exitCode(), 1);
    QCOMPARE(pipe->readAllStandardOutput(), results);

    const auto help = start({"--help"});
    QCOMPARE(help->exitCode(), 0);
    // Help in the built program goes to standard output, not standard error.
    QVERIFY(help->readAllStandardOutput().startsWith("Usage: velnora"));
    QCOMPARE(help->readAllStandardError(), QByteArray());

    // A missing input gives exit code 2 and one message line, with nothing written to a results
    // file.
    const auto missing = start({"--batch", "missing.csv"});
    QCOMPARE(missing->exitCode(), 2);
    QCOMPARE(missing->readAllStandardError(),
             QByteArray("velnora: cannot read missing.csv: No such file or directory\n"));
}

namespace {

// Many patients: results of some 25 KiB.
QByteArray manyPatients()
{
    // 200 rows, each GoodRow's values under a new id, give results larger than the 8192-byte limit
    // used below and contain no bad row.
    QByteArray text = Header;
    for (int i = 0; i < 200; ++i)
        text += "P" + QByteArray::number(i) + ",35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n";
    return text;
}

// Child is like Outcome, but it keeps standard error as one string with its newlines. code stays
// -1 if the child did not start or did not end normally.
struct Child
{
    int code = -1;
    QByteArray out;
    QString err;
};

// Gives a started child its standard input and waits for it to end.
Child finish(QProcess &process, const QByteArray &input)
{
    Child child;
    if (!process.waitForStarted(30000))
        return child;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // An exit code only has meaning after a normal exit. A child killed by a signal is reported as
    // -1.
    child.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    child.out = process.readAllStandardOutput();
    child.err = QString::fromUtf8(process.readAllStandardError());
    return child;
}

// The built program with the given arguments; `modifier` runs in the child
// before it starts (a lowered limit, another user).
Child runProgram(const QString &folder, const QStringList &arguments, const std::function<void()> &modifier = {},
                 const QByteArray &input = {})
{
    // The process runs with the inherited environment, so XDG_DATA_HOME from init applies to it.
    QProcess process;
    process.setWorkingDirectory(folder);
    // setChildProcessModifier runs the function in the child after fork and before exec, so the
    // limits and user changes it makes apply only to the program.
    if (modifier)
        process.setChildProcessModifier(modifier);
    process.start(QStringLiteral(VELNORA_BINARY), arguments);
    return finish(process, input);
}

} // namespace

// A results file cut short by a file-size limit (as by a full disk) is a
// failure, and the old results stay whole.
void TestBatchCommand::fileSizeLimitKeepsOldResults()
{
    writeFile(path("grid.csv"), manyPatients());
    writeFile(path("results.csv"), "earlier results\n");
    // SIGXFSZ is ignored so that writing past the limit fails with "File too large" instead of
    // killing the child. The 8192-byte RLIMIT_FSIZE is smaller than the results, so the write
    // fails partway through.
    const Child child = runProgram(m_dir->path(), {"--batch", "grid.csv", "--out", "results.csv"}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // The run must report the write error and say that results.csv was left as it was. Exit code 2
    // marks it as a failed run.
    QCOMPARE(child.code, 2);
    QVERIFY2(child.err.contains("cannot write the results: File too large"), qPrintable(child.err));
    QVERIFY2(child.err.contains("results.csv was left as it was"), qPrintable(child.err));
    QCOMPARE(readFile(path("results.csv")), QByteArray("earlier results\n"));
    // Only grid.csv and results.csv remain, so the partly written temporary file was removed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);

    // The same run without the limit exits with 0, because grid.csv has no bad row. Its file is
    // larger than 8192 bytes, which shows the limit was the only cause of the failure.
    QCOMPARE(runProgram(m_dir->path(), {"--batch", "grid.csv", "--out", "results.csv"}).code, 0);
    QVERIFY(readFile(path("results.csv")).size() > 8192);
}

void TestBatchCommand::specialOutputsWrittenDirectly_data()
{
    QTest::addColumn<QString>("out");
    // "/dev/stdout" and "-" both reach the pipe that QProcess gives as the child's standard
    // output.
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
    // A regular results file written first gives the bytes that every special output must receive.
    QCOMPARE(runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", "results.csv"}).code, 1);
    const QByteArray expected = readFile(path("results.csv"));

    if (out == QLatin1String("fifo")) {
        // The FIFO is created fresh. cat is started first because opening a FIFO for writing
        // blocks until a reader has it open.
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        QProcess reader;
        // cat's standard output collects everything the program writes into the FIFO.
        reader.start(QStringLiteral("cat"), {path("fifo")});
        QVERIFY(reader.waitForStarted());
        // Exit code 1 comes from the one bad row, not from the FIFO.
        QCOMPARE(runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", "fifo"}).code, 1);
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.readAllStandardOutput(), expected);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path("fifo")).constData(), &info), 0);
        // The name is still a FIFO afterwards, so the program wrote into it and did not put a
        // regular file in its place.
        QVERIFY(S_ISFIFO(info.st_mode));
    } else {
        // In the other rows the program writes to the device path or to standard output directly.
        const Child child = runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", out});
        QCOMPARE(child.code, 1);
        // /dev/null swallows the results, so the child's standard output is empty. For the two
        // pipe rows the full results come through.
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
    // The folder "locked" will allow no new file, while the existing results.csv in it stays
    // writable for whoever runs the program.
    const QString folder = path("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString results = QDir(folder).filePath("results.csv");
    writeFile(results, "earlier results\n");
    writeFile(path("bad.csv"), "id,age\n1,35\n");
    writeFile(path("patients.csv"), Patients);

    std::function<void()> asOther;
    // root ignores folder permissions, so as root the run is made as another user who owns only
    // results.csv and cannot create files in the folder.
    if (::geteuid() == 0) {
        // root writes anywhere: run as another user who owns the file only.
        QCOMPARE(::chown(QFile::encodeName(results).constData(), 65534, 65534), 0);
        // QTemporaryDir makes its folder accessible to its owner only. 0755 lets the other user
        // reach bad.csv, patients.csv and the locked folder.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        for (const char *name : {"bad.csv", "patients.csv"})
            QCOMPARE(::chmod(QFile::encodeName(path(name)).constData(), 0644), 0);
        // setgid comes before setuid, because after setuid the process may no longer change its
        // group.
        asOther = [] {
            // If the user change fails, the child exits with 99, which fails the exit-code check
            // below instead of running as root.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        };
    } else {
        // Without root, removing the owner's write permission from the folder blocks new files
        // while results.csv keeps its own permissions.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    // The run fails on its header and must say that the results file was left as it was. This
    // shows that nothing was written into it before the failure.
    const Child bad = runProgram(m_dir->path(), {"--batch", "bad.csv", "--out", results}, asOther);
    QCOMPARE(bad.code, 2);
    QVERIFY2(bad.err.contains(results + " was left as it was"), qPrintable(bad.err));
    QCOMPARE(readFile(results), QByteArray("earlier results\n"));

    // A run that completes, with one bad row so exit code 1, must write its results into the
    // existing file even though it cannot create a new one.
    const Child good = runProgram(m_dir->path(), {"--batch", "patients.csv", "--out", results}, asOther);
    QCOMPARE(good.code, 1);
    // The file must hold exactly what the same run prints to standard output.
    QCOMPARE(readFile(results), runProgram(m_dir->path(), {"--batch", "patients.csv"}).out);
    // Only results.csv is in the folder, so no other file was left there.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"results.csv"});
    // Write permission is restored so the temporary folder can be removed when the next init or
    // the test's end destroys it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestBatchCommand::wideEncodingNamed_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("encoding");

    // For each byte of Patients the lambda appends that byte and then a zero byte. When bom is
    // true it first prepends the two marker bytes.
    auto utf16 = [](bool bom) {
        QByteArray bytes = bom ? QByteArray("\xFF\xFE") : QByteArray();
        for (const char c : Patients)
            bytes += QByteArray(1, c) + QByteArray(1, '\0');
        return bytes;
    };
    QTest::newRow("UTF-16 with byte-order mark") << utf16(true) << "UTF-16";
    QTest::newRow("UTF-16 without byte-order mark") << utf16(false) << "UTF-16";
    // The length 8 is given because the literal contains zero bytes, which would otherwise end it
    // early.
    QTest::newRow("UTF-32 with byte-order mark") << QByteArray("\xFF\xFE\0\0i\0\0\0", 8) << "UTF-32";
}

// A CSV saved as UTF-16 is named as such, not taken for a header without
// the needed columns.
void TestBatchCommand::wideEncodingNamed()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, encoding);

    // Exit code 2 with nothing on standard output: the encoding problem ends the run before any
    // row is read.
    const Outcome outcome = run({"--batch", "-"}, input);
    QCOMPARE(outcome.code, 2);
    // The message names the encoding that was found and asks for UTF-8, on a single line.
    QCOMPARE(outcome.err, QStringList{"velnora: standard input: cannot read the input: the file is encoded as "
                                      + encoding + ", which is not supported; save it as UTF-8 (\"CSV UTF-8\")"});
    QVERIFY(outcome.out.isEmpty());
}

// With a pipe for input, each row's result comes out before more input is
// given, so a producer can wait for it.
void TestBatchCommand::pipedInputAnsweredRowByRow()
{
    // The program is started without closing its input, so it must answer rows while standard
    // input stays open.
    QProcess process;
    process.start(QStringLiteral(VELNORA_BINARY), {"--batch", "-"});
    QVERIFY(process.waitForStarted(30000));
    process.write(Header + GoodRow);
    QByteArray out;
    // The loop reads until the header and one result line have arrived. It ends early if nothing
    // more comes within 30 s.
    while (out.count('\n') < 2 && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QCOMPARE(out.count('\n'), 2);
    QVERIFY(out.startsWith("id,age,"));
    QVERIFY(out.contains("\nA,35,"));
    // The program is still running after answering, which shows that the output was flushed before
    // end of input and not at exit.
    QCOMPARE(process.state(), QProcess::Running); // still waiting for rows
    // The bad row is sent and input is closed, so the run finishes with exit code 1 and three
    // lines in all.
    process.write(BadRow);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(out.count('\n'), 3);
}

// ---------------------------------------------------------------- languages, delimiters, streams, progress

namespace {

// Only EnEspanol is set; the other members of Language keep their default values.
Language spanish()
{
    Language language;
    language.EnEspanol = true;
    return language;
}

// The built program run by /bin/sh with a script ("$0" is the program), for
// what QProcess cannot set up: closed streams, names that are not UTF-8.
Child runScript(const QString &folder, const QString &script, const QProcessEnvironment &environment,
                const QByteArray &input = {})
{
    // The script gets the built program as "$0". The scripts use "exec", so the shell is replaced
    // and the exit code and streams seen are the program's own.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    // With "-c", the argument after the script becomes "$0" in the shell.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral(VELNORA_BINARY)});
    return finish(process, input);
}

QProcessEnvironment environmentWith(const QString &lcAll, const QString &lcMessages = {}, const QString &lang = {})
{
    // All display and locale variables are removed first, so only the values passed in here decide
    // the language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG",
                             "LANGUAGE"})
        environment.remove(QLatin1String(name));
    // isNull separates a value that was not given (a default QString) from an empty one. Passing
    // {} leaves the variable unset.
    if (!lcAll.isNull())
        environment.insert(QStringLiteral("LC_ALL"), lcAll);
    if (!lcMessages.isNull())
        environment.insert(QStringLiteral("LC_MESSAGES"), lcMessages);
    if (!lang.isNull())
        environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

// Unlike manyPatients this has no header, so the rows can be sent in several writes after a header
// was already sent.
QByteArray patientRows(int count)
{
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += "P" + QByteArray::number(i) + ",35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n";
    return rows;
}

} // namespace

void TestBatchCommand::messageLanguage_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("spanish");
    // With nothing set the messages are English.
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("LANG Spanish") << QByteArray() << QByteArray() << QByteArray("es_ES.UTF-8") << true;
    QTest::newRow("LANG es") << QByteArray() << QByteArray() << QByteArray("es") << true;
    QTest::newRow("LANG Mexican Spanish") << QByteArray() << QByteArray() << QByteArray("es_MX") << true;
    QTest::newRow("LANG with a modifier") << QByteArray() << QByteArray() << QByteArray("es@euro") << true;
    QTest::newRow("LANG English") << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << false;
    QTest::newRow("LANG C") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << false;
    // "est" starts with "es" but is not Spanish. The name must be "es" by itself or followed by
    // "_", "." or "@", as the rows above show.
    QTest::newRow("LANG Estonian-like name") << QByteArray() << QByteArray() << QByteArray("est") << false;
    QTest::newRow("LC_MESSAGES over LANG") << QByteArray() << QByteArray("es_ES.UTF-8") << QByteArray("en_US")
                                           << true;
    QTest::newRow("LC_MESSAGES English over LANG Spanish")
        << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray("es_ES.UTF-8") << false;
    QTest::newRow("LC_ALL over both") << QByteArray("C.UTF-8") << QByteArray("es_ES") << QByteArray("es_ES")
                                      << false;
    QTest::newRow("LC_ALL Spanish") << QByteArray("es_AR.UTF-8") << QByteArray("en_US") << QByteArray("en_US")
                                    << true;
    // An empty LC_ALL is skipped, so the LANG value decides here.
    QTest::newRow("empty LC_ALL is not set") << QByteArray("") << QByteArray() << QByteArray("es_ES") << true;
}

// LC_ALL, then LC_MESSAGES, then LANG: the first set and not empty decides.
void TestBatchCommand::messageLanguage()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(bool, spanish);
    // messageLanguage takes the three raw values and returns a Language, so the order of
    // precedence is checked without a process.
    QCOMPARE(renal::messageLanguage(lcAll, lcMessages, lang).EnEspanol, spanish);
}

void TestBatchCommand::spanishMessages()
{
    // Each usage error is checked separately, because every message has its own Spanish wording
    // and the same suffix.
    const Language es = spanish();
    // The usage errors.
    QCOMPARE(runIn(es, {"--out", "r.csv"}).err,
             QStringList{"velnora: --out necesita --batch ARCHIVO (véase velnora --help)"});
    QCOMPARE(runIn(es, {"--batch", "a.csv", "extra"}).err,
             QStringList{"velnora: argumento desconocido \"extra\" (véase velnora --help)"});
    QCOMPARE(runIn(es, {"--batch"}).err,
             QStringList{"velnora: --batch necesita un nombre de archivo (o - para el flujo estándar) "
                         "(véase velnora --help)"});
    QCOMPARE(runIn(es, {"--batch", "a", "--batch", "b"}).err,
             QStringList{"velnora: --batch aparece dos veces (véase velnora --help)"});
    QCOMPARE(runIn(es, {"--batch", "a", "--equation", "2020"}).err,
             QStringList{"velnora: --equation necesita 2009, 2021 o ekfc (véase velnora --help)"});
    // Files, rows and the summary; the results are the English run's.
    writeFile(path("patients.csv"), Patients);
    const Outcome rows = runIn(es, {"--batch", path("patients.csv")});
    QCOMPARE(rows.code, 1);
    const QString name = path("patients.csv");
    QCOMPARE(rows.err, (QStringList{"velnora: " + name + ": fila 2 (línea 3): creatinine: no es un número: \"abc\"",
                                    "velnora: " + name + ": 1 de 3 filas tenían errores; véase la columna error"}));
    // The Spanish run's results are byte-identical to the English ones. Only the messages change
    // with the language, not the numbers or the column names.
    QCOMPARE(rows.out, run({"--batch", path("patients.csv")}).out);
    QCOMPARE(runIn(es, {"--batch", "-"}, Patients).err.value(0),
             QStringLiteral("velnora: entrada estándar: fila 2 (línea 3): creatinine: no es un número: \"abc\""));
    QCOMPARE(runIn(es, {"--batch", path("missing.csv")}).err,
             QStringList{"velnora: no se puede leer " + path("missing.csv") + ": No such file or directory"});
    QCOMPARE(runIn(es, {"--batch", m_dir->path()}).err,
             QStringList{"velnora: no se puede leer " + m_dir->path() + ": es una carpeta"});
    QCOMPARE(runIn(es, {"--batch", path("patients.csv"), "--out", path("patients.csv")}).err,
             QStringList{"velnora: " + name + " es el archivo de entrada; los resultados nunca se escriben encima de él"});
    writeFile(path("results.csv"), "earlier\n");
    writeFile(path("bad.csv"), "id,age\n1,35\n");
    // bad.csv has only id and age, so every other required column is listed in one message. A
    // second line reports that the results file was left unchanged.
    QCOMPARE(runIn(es, {"--batch", path("bad.csv"), "--out", path("results.csv")}).err,
             (QStringList{"velnora: " + path("bad.csv") + ": a la cabecera le faltan las columnas \"weight\", "
                          "\"height\", \"creatinine\", \"urea\", \"cystatin_c\", \"albuminuria\", "
                          "\"urine_creatinine\", \"albumin\", \"calcium\", \"sex\", \"afro\"",
                          "velnora: " + path("results.csv") + " se ha dejado como estaba"}));
}

void TestBatchCommand::helpInBothLanguages()
{
    const QString english = commandLineHelp();
    // commandLineHelp takes the language as an argument, so both texts come from the same
    // function.
    const QString spanishHelp = commandLineHelp(spanish());
    QVERIFY(english.startsWith(QLatin1String("Usage: velnora ")));
    QVERIFY(spanishHelp.startsWith(QLatin1String("Uso: velnora ")));
    // Delimiter detection, the decimal mark, the column limit and the option.
    for (const char *text : {"[--delimiter auto|comma|semicolon|tab]", "semicolon", "decimal comma", "1000",
                             "1.234,5", "the results keep the input's delimiter", "LC_MESSAGES"})
        QVERIFY2(english.contains(QLatin1String(text), Qt::CaseInsensitive), text);
    // Each text must appear in the Spanish help, and each column must appear indented by two
    // spaces and followed by a space, the layout used in the English help.
    for (const char *text : {"[--delimiter auto|comma|semicolon|tab]", "punto y coma", "coma decimal", "1000",
                             "1.234,5", "separador de la entrada", "LC_MESSAGES", "velnora --batch ARCHIVO",
                             "línea", "número", "estándar", "Estado de salida", "0 a 3,99", "0 a 120", "años"})
        QVERIFY2(spanishHelp.contains(QString::fromUtf8(text)), text);
    // Every column, the references, and in the same layout.
    for (const QString &column : batchInputColumns() + batchResultColumns())
        QVERIFY2(spanishHelp.contains(QLatin1String("  ") + column + QLatin1Char(' ')), qPrintable(column));
    // The references are shared by both languages and must appear in the Spanish help unchanged.
    for (const char *reference : {"N Engl J Med 2021;385:1737-49", "Kidney Int 2021;99:948-56",
                                  "Kidney Int Suppl 2013;3:1-150", "Nephron 1976;16:31-41"})
        QVERIFY2(spanishHelp.contains(QLatin1String(reference)), reference);
    // More than 90 lines shows the Spanish help is the full text, not a summary.
    QCOMPARE(spanishHelp.count(QLatin1Char('\n')) > 90, true);
    // Every line of the Spanish help must fit in 80 characters, including the translated lines
    // that run longer.
    for (const QString &line : spanishHelp.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));

    // --help in the language of the streams.
    const Outcome shown = runIn(spanish(), {"--help"});
    QCOMPARE(shown.code, 0);
    // The help bytes are decoded as UTF-8, so the accented characters must be written as UTF-8.
    QCOMPARE(QString::fromUtf8(shown.out), spanishHelp);
}

void TestBatchCommand::delimiterOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Only the four words are accepted as a delimiter, not the delimiter character itself, as the
    // next row shows.
    QTest::newRow("unknown word") << QStringList{"--batch", "a.csv", "--delimiter", "pipe"}
                                  << "--delimiter needs auto, comma, semicolon or tab";
    QTest::newRow("a character") << QStringList{"--batch", "a.csv", "--delimiter=;"}
                                 << "--delimiter needs auto, comma, semicolon or tab";
    QTest::newRow("no value") << QStringList{"--batch", "a.csv", "--delimiter"}
                              << "--delimiter needs auto, comma, semicolon or tab";
    QTest::newRow("twice") << QStringList{"--batch", "a.csv", "--delimiter=tab", "--delimiter", "comma"}
                           << "--delimiter is given twice";
    QTest::newRow("without batch") << QStringList{"--delimiter", "tab"} << "--delimiter needs --batch FILE";
}

void TestBatchCommand::delimiterOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Each bad --delimiter still chooses the command line, so the error is reported and does not
    // start the window.
    QVERIFY(renal::wantsCommandLine(arguments));
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.code, 2);
    QCOMPARE(outcome.err, QStringList{"velnora: " + message + " (see velnora --help)"});
    QVERIFY(outcome.out.isEmpty());
}

// A semicolon file with decimal commas, found or chosen; a chosen delimiter
// the header does not use names what was tried.
void TestBatchCommand::semicolonFiles()
{
    // The row already uses semicolons and decimal commas. The header still has commas and is
    // converted next.
    QByteArray semicolons = Header + "A;35;75;1,75;1,45;40;0,98;45;145;4;9;M;0\n";
    // Replacing every comma turns the header's separators into semicolons, but it also turns the
    // row's four decimal commas into semicolons.
    semicolons.replace(',', ';');
    // This replacement restores the four decimal commas that the previous line turned into
    // semicolons.
    semicolons.replace("1;75;1;45;40;0;98", "1,75;1,45;40;0,98");
    // 24 semicolons: 12 between the header's 13 names and 12 between the row's 13 cells.
    QCOMPARE(semicolons.count(';'), 24);
    const Outcome found = run({"--batch", "-"}, semicolons);
    QCOMPARE(found.code, 0);
    QVERIFY(found.out.startsWith("id;age;"));
    // The results keep the input's semicolon delimiter and write decimal commas, such as 24,49 for
    // 24.49.
    QVERIFY(found.out.endsWith(";24,49;1,90;75,43;68,57;58,86;55,38;59,27;61,95;73,62;88,28;31,03;9,00;2 A2;1;1;"
                               "male_under_50;64,45;77,57;;;CKD-EPI 2009;62,93;88,91;75,92;;;;\n"));
    // Choosing auto or semicolon gives the same bytes as detection.
    for (const char *choice : {"auto", "semicolon"})
        QCOMPARE(run({"--batch", "-", "--delimiter", choice}, semicolons).out, found.out);
    // With commas forced, the header is read as one field that names no required column, so the
    // run fails with exit code 2.
    const Outcome commas = run({"--batch", "-", "--delimiter=comma"}, semicolons);
    QCOMPARE(commas.code, 2);
    QCOMPARE(commas.err, QStringList{"velnora: standard input: the header names none of the required columns (age, "
                                     "weight, height, creatinine, urea, cystatin_c, albuminuria, urine_creatinine, "
                                     "albumin, calcium, sex, afro) with commas between its fields"});
    // The same patient in a comma file: the same numbers with a decimal point.
    const Outcome comma = run({"--batch", "-"}, Header + GoodRow);
    // A comma file of the same patient gives the same figures with decimal points, so only the
    // format depends on the delimiter.
    QVERIFY(comma.out.endsWith(",24.49,1.90,75.43,68.57,58.86,55.38,59.27,61.95,73.62,88.28,31.03,9.00,2 A2,1,1,"
                               "male_under_50,64.45,77.57,,,CKD-EPI 2009,62.93,88.91,75.92,,,,\n"));
}

// The usage message of the window's arguments follows the language too.
void TestBatchCommand::usageInTheUsersLanguage()
{
    // windowArgumentsProblem reads LC_ALL from this process's environment when it is called, so
    // the value is switched between calls and restored at the end.
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "es_ES.UTF-8");
    // An unknown option and "-style" without its value are two different problems, each with its
    // own Spanish message.
    const std::optional<QString> spanishUsage = app::windowArgumentsProblem({"--frobnicate"});
    // "-style" expects a value after it. Given alone, it gives the "necesita un valor" message.
    const std::optional<QString> needsValue = app::windowArgumentsProblem({"-style"});
    qputenv("LC_ALL", "C.UTF-8");
    const std::optional<QString> englishUsage = app::windowArgumentsProblem({"--frobnicate"});
    // The saved value is put back so the tests that follow see the environment they started with.
    qputenv("LC_ALL", saved);
    QVERIFY(spanishUsage && needsValue && englishUsage);
    QVERIFY2(spanishUsage->startsWith("velnora: argumento desconocido \"--frobnicate\"\nUso: velnora "),
             qPrintable(*spanishUsage));
    QVERIFY(spanishUsage->contains(QLatin1String("velnora --batch ARCHIVO")));
    QVERIFY(needsValue->startsWith("velnora: -style necesita un valor\nUso: velnora "));
    QVERIFY(englishUsage->startsWith("velnora: unknown argument \"--frobnicate\"\nUsage: velnora "));
}

// The built program in the user's language, its results the same.
void TestBatchCommand::builtProgramInTheUsersLanguage()
{
    writeFile(path("patients.csv"), Patients);
    const QString script = QStringLiteral("exec \"$0\" --batch patients.csv");
    // Under C.UTF-8 the messages are English. Its standard output is the reference for the Spanish
    // runs below.
    const Child english = runScript(m_dir->path(), script, environmentWith(QStringLiteral("C.UTF-8")));
    QCOMPARE(english.code, 1);
    QVERIFY2(english.err.startsWith("velnora: patients.csv: row 2 (line 3): "), qPrintable(english.err));
    // Each environment sets only one of LC_ALL, LC_MESSAGES and LANG to Spanish, and each alone
    // must be enough.
    for (const QProcessEnvironment &environment :
         {environmentWith(QStringLiteral("es_ES.UTF-8")), environmentWith({}, QStringLiteral("es_ES.UTF-8")),
          environmentWith({}, {}, QStringLiteral("es_ES.UTF-8"))}) {
        const Child child = runScript(m_dir->path(), script, environment);
        QCOMPARE(child.code, 1);
        QCOMPARE(child.err, QStringLiteral("velnora: patients.csv: fila 2 (línea 3): creatinine: no es un número: "
                                           "\"abc\"\n"
                                           "velnora: patients.csv: 1 de 3 filas tenían errores; véase la columna "
                                           "error\n"));
        // The results are identical under every locale.
        QCOMPARE(child.out, english.out);
    }
    // The usage message of an unknown argument, with exit code 2, also follows LANG.
    const Child usage = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --frobnicate"),
                                  environmentWith({}, {}, QStringLiteral("es_ES.UTF-8")));
    QCOMPARE(usage.code, 2);
    QVERIFY2(usage.err.startsWith("velnora: argumento desconocido \"--frobnicate\"\nUso: velnora "),
             qPrintable(usage.err));
    const Child help = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --help"),
                                 environmentWith({}, {}, QStringLiteral("es_ES.UTF-8")));
    QCOMPARE(help.code, 0);
    QCOMPARE(QString::fromUtf8(help.out), commandLineHelp(spanish()));
}

// `velnora --batch in.csv >&-`: the message says standard output is closed;
// a closed standard error never lets the results file take its number.
void TestBatchCommand::closedStandardStreams()
{
    // Closing standard output in the shell with ">&-" before the exec makes descriptor 1 closed in
    // the program.
    writeFile(path("patients.csv"), Patients);
    const QProcessEnvironment english = environmentWith(QStringLiteral("C.UTF-8"));
    const QProcessEnvironment spanishEnvironment = environmentWith(QStringLiteral("es_ES.UTF-8"));
    const QString closedOut = QStringLiteral("velnora: cannot write the results: standard output is closed\n");
    // All three scripts send results to standard output: by default, with "--out -", and from a
    // redirected standard input.
    for (const char *script : {"exec \"$0\" --batch patients.csv >&-", "exec \"$0\" --batch patients.csv --out - >&-",
                               "exec \"$0\" --batch - --out - < patients.csv >&-"}) {
        const Child child = runScript(m_dir->path(), QLatin1String(script), english);
        QCOMPARE(child.code, 2);
        QCOMPARE(child.err, closedOut);
    }
    const Child es = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --batch patients.csv >&-"),
                               spanishEnvironment);
    QCOMPARE(es.code, 2);
    QCOMPARE(es.err,
             QStringLiteral("velnora: no se pueden escribir los resultados: la salida estándar está cerrada\n"));
    // Help with standard output closed is an error with exit code 2, not a silent success.
    const Child help = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --help >&-"), english);
    QCOMPARE(help.code, 2);
    QCOMPARE(help.err, QStringLiteral("velnora: cannot write the help: standard output is closed\n"));
    // "<&-" closes descriptor 0, so "--batch -" has nothing to read and fails with exit code 2.
    const Child in = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --batch - <&-"), english);
    QCOMPARE(in.code, 2);
    QCOMPARE(in.err, QStringLiteral("velnora: cannot read standard input: it is closed\n"));

    // Standard output closed but not used; standard error closed.
    const Child toFile = runScript(m_dir->path(),
                                   QStringLiteral("exec \"$0\" --batch patients.csv --out r1.csv >&-"), english);
    // Standard output is closed but not needed, so the run completes with exit code 1 and writes
    // r1.csv.
    QCOMPARE(toFile.code, 1);
    const QByteArray expected = run({"--batch", path("patients.csv")}).out;
    QCOMPARE(readFile(path("r1.csv")), expected);
    // With standard error closed, the results file could get descriptor 2 when opened. Messages
    // written to standard error would then land in the file.
    const Child noErr = runScript(m_dir->path(),
                                  QStringLiteral("exec \"$0\" --batch patients.csv --out r2.csv 2>&-"), english);
    QCOMPARE(noErr.code, 1);
    // The file equal to the in-process results shows that no message text was written into it.
    QCOMPARE(readFile(path("r2.csv")), expected); // no message inside
}

// A file name that is not valid UTF-8 (byte 0xE9, "é" in Latin-1) is opened
// by its bytes.
void TestBatchCommand::nonUtf8FileName()
{
    // The name is built from raw bytes, because a QString path would convert the 0xE9 byte instead
    // of keeping it.
    const QByteArray name = m_dir->path().toUtf8() + "/caf\xE9.csv";
    // ::open creates the file by its exact bytes. Going through QFile could not produce such a
    // name.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, Patients.constData(), size_t(Patients.size())), ssize_t(Patients.size()));
    ::close(fd);
    // The results of the same rows from standard input are the reference for both runs below.
    const QByteArray expected = run({"--batch", "-"}, Patients).out;

    // In this process, with the bytes.
    Outcome outcome;
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    CommandStreams streams;
    streams.out = &out;
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    // The byte-list overload of runCommandLine receives the name as bytes. streams.in is left
    // unset, because the input is the named file.
    QCOMPARE(runCommandLine(QList<QByteArray>{"--batch", name}, streams), 1);
    QCOMPARE(outcome.out, expected);
    QCOMPARE(outcome.err.size(), 2);
    // The message shows U+FFFD where the byte cannot be decoded, while the file is still opened by
    // its original bytes.
    QVERIFY(outcome.err[0].contains(QStringLiteral("caf\uFFFD.csv: row 2 (line 3)")));

    // The built program in a UTF-8 locale.
    const QProcessEnvironment environment = environmentWith(QStringLiteral("C.UTF-8"));
    // printf with octal 351 produces the byte 0xE9 in the shell, so the program receives the name
    // without any conversion.
    const Child child = runScript(m_dir->path(), QStringLiteral("exec \"$0\" --batch \"$(printf 'caf\\351.csv')\""),
                                  environment);
    QCOMPARE(child.code, 1);
    QCOMPARE(child.out, expected);
    QVERIFY2(child.err.startsWith(QStringLiteral("velnora: caf\uFFFD.csv: row 2 (line 3): ")), qPrintable(child.err));
    // A results file of such a name is refused rather than written elsewhere.
    writeFile(path("patients.csv"), Patients);
    // The results name also has the byte. The program refuses it with exit code 2 and suggests
    // redirecting standard output instead.
    const Child refused = runScript(
        m_dir->path(), QStringLiteral("exec \"$0\" --batch patients.csv --out \"$(printf 'r\\351.csv')\""),
        environment);
    QCOMPARE(refused.code, 2);
    QCOMPARE(refused.err, QStringLiteral("velnora: cannot write r\uFFFD.csv: the name is not valid UTF-8; write to "
                                         "standard output (--out -) and redirect it\n"));
    // No file was created under the decoded name with U+FFFD.
    QVERIFY(!QFile::exists(path("r\uFFFD.csv")));
    // access failing for the byte name shows that no file was created under it either.
    QVERIFY(::access((m_dir->path().toUtf8() + "/r\xE9.csv").constData(), F_OK) != 0);
    // The temporary folder's removal cannot name this file either.
    QCOMPARE(::unlink(name.constData()), 0);
}

void TestBatchCommand::progressText_data()
{
    // Each row gives the inputs of progressText and the exact text expected for them.
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("bytesDone");
    QTest::addColumn<qint64>("bytesTotal"); // 0 or less: unknown
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("text");
    // 250000 rows in 2000 ms give 125,000 rows/s. With an unknown total, no percentage or time
    // left is shown.
    QTest::newRow("pipe") << 250000LL << 2000LL << 9000000LL << -1LL << false
                          << "velnora: 250,000 rows, 125,000 rows/s";
    QTest::newRow("pipe, Spanish") << 250000LL << 2000LL << 9000000LL << -1LL << true
                                   << "velnora: 250.000 filas, 125.000 filas/s";
    // 40 of 100 bytes done in 2 s means the remaining 60 take 3 s, shown as 0:03.
    QTest::newRow("file") << 250000LL << 2000LL << 40LL << 100LL << false
                          << "velnora: 250,000 rows, 125,000 rows/s, 40%, 0:03 left";
    // In Spanish, thousands are grouped with ".", a space comes before "%" and "quedan" comes
    // before the time.
    QTest::newRow("file, Spanish") << 250000LL << 2000LL << 40LL << 100LL << true
                                   << "velnora: 250.000 filas, 125.000 filas/s, 40 %, quedan 0:03";
    // One row takes the singular "row", while the rate keeps "rows/s".
    QTest::newRow("one row") << 1LL << 1000LL << 0LL << -1LL << false << "velnora: 1 row, 1 rows/s";
    // With no bytes done the percentage is 0% and no time left is shown, since no estimate can be
    // made yet.
    QTest::newRow("no row yet") << 0LL << 1000LL << 0LL << 5000LL << false << "velnora: 0 rows, 0 rows/s, 0%";
    // In Spanish a four-digit number has no group separator, unlike the English "1,000" in the
    // rows below.
    QTest::newRow("four digits, Spanish") << 1234LL << 1000LL << 0LL << -1LL << true
                                          << "velnora: 1234 filas, 1234 filas/s";
    QTest::newRow("seven digits") << 1234567LL << 1000LL << 0LL << -1LL << false
                                  << "velnora: 1,234,567 rows, 1,234,567 rows/s";
    // 1000 rows in 3 s is 333.3, and only the whole part of the rate is shown.
    QTest::newRow("rate rounded") << 1000LL << 3000LL << 0LL << -1LL << false << "velnora: 1,000 rows, 333 rows/s";
    // 1 of 3 bytes in 1.5 s leaves 3 s (0:03). The rate 3,333.3 shows as 3,333 and 33.3% as 33%.
    QTest::newRow("time left rounded up") << 5000LL << 1500LL << 1LL << 3LL << false
                                          << "velnora: 5,000 rows, 3,333 rows/s, 33%, 0:03 left";
    // 1 of 10 bytes in 10 s leaves 90 s, shown as minutes and seconds: 1:30.
    QTest::newRow("minutes") << 100LL << 10000LL << 1LL << 10LL << false
                             << "velnora: 100 rows, 10 rows/s, 10%, 1:30 left";
    // 1 of 3 bytes in an hour leaves two hours, shown as 2:00:00. 1000 rows in 3600 s gives a rate
    // under 1, shown as 0.
    QTest::newRow("hours") << 1000LL << 3600000LL << 1LL << 3LL << false
                           << "velnora: 1,000 rows, 0 rows/s, 33%, 2:00:00 left";
    // 999 of 1000 is shown as 99%, not rounded to 100%. The remaining 1 ms is rounded up to 0:01.
    QTest::newRow("almost done") << 999LL << 1000LL << 999LL << 1000LL << false
                                 << "velnora: 999 rows, 999 rows/s, 99%, 0:01 left";
    // More bytes done than the total is capped at 100% and 0:00.
    QTest::newRow("the file grew") << 10LL << 1000LL << 200LL << 100LL << false
                                   << "velnora: 10 rows, 10 rows/s, 100%, 0:00 left";
    // With no time elapsed, the rate is computed as if 1 ms had passed, so 10 rows give 10,000
    // rows/s.
    QTest::newRow("no time elapsed") << 10LL << 0LL << 0LL << -1LL << false << "velnora: 10 rows, 10,000 rows/s";
}

void TestBatchCommand::progressText()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, bytesDone);
    QFETCH(qint64, bytesTotal);
    QFETCH(bool, spanish);
    QFETCH(QString, text);
    Language language;
    language.EnEspanol = spanish;
    // progressText is a pure function of its arguments, so no timer or terminal is needed to check
    // its text.
    QCOMPARE(renal::progressText(rows, elapsedMs, bytesDone, bytesTotal, language), text);
}

// A run of more than a second with standard error a pipe: no progress there,
// nor in the results.
void TestBatchCommand::progressNeverOnAPipe()
{
    // Standard error is a QProcess pipe here, not a terminal, so no progress may be written
    // anywhere.
    QProcess process;
    process.setProcessEnvironment(environmentWith(QStringLiteral("C.UTF-8")));
    process.start(QStringLiteral(VELNORA_BINARY), {"--batch", "-"});
    QVERIFY(process.waitForStarted(30000));
    // The first 10000 rows are sent and the write is waited on, so the program has been running
    // before the pause below.
    process.write(Header + patientRows(10000));
    // waitForBytesWritten ensures the rows have reached the child before the clock starts, not
    // just QProcess's buffer.
    QVERIFY(process.waitForBytesWritten(30000));
    // The point: the run goes on past a second, when a terminal would show
    // its progress, and no progress may appear on a pipe.
    QTest::qWait(1300);
    // The second batch and the bad row arrive after more than a second of running.
    process.write(patientRows(10000) + BadRow);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray out = process.readAllStandardOutput();
    // 20002 lines: the header and 20001 rows, the bad row included.
    QCOMPARE(out.count('\n'), 20002);
    QVERIFY(!out.contains("rows/s") && !out.contains('\r'));
    // Standard error holds exactly the two messages, so not even a cleared progress line may
    // appear between them.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("velnora: standard input: row 20001 (line 20002): creatinine: not a number: \"abc\"\n"
                            "velnora: standard input: 1 of 20001 rows had errors; see the error column\n"));
}

// With standard error a terminal (a pseudo-terminal here), a run of more than
// a second shows its progress in place, and clears it before each message.
void TestBatchCommand::progressOnATerminal()
{
    // The pseudo-terminal master stays in this process. O_NOCTTY keeps it from becoming this
    // process's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        QSKIP("no pseudo-terminal here");
    // ptsname gives the path of the terminal side, which becomes the program's standard error.
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The master was made non-blocking, so drain collects whatever is waiting and returns as soon
    // as nothing is left.
    QByteArray shown;
    auto drain = [&] {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            shown.append(buffer, n);
    };

    QProcess process;
    process.setProcessEnvironment(environmentWith(QStringLiteral("C.UTF-8")));
    // Only standard error goes to the terminal. Standard output stays a pipe so the results can be
    // read and checked.
    process.setStandardErrorFile(terminal);
    process.start(QStringLiteral(VELNORA_BINARY), {"--batch", "-"});
    QVERIFY(process.waitForStarted(30000));
    // The first rows, answered before the program waits for more: its clock runs.
    QByteArray out;
    // The first 100 rows must be answered (101 lines with the header) before the pause, so the
    // program has started and its clock is running.
    process.write(Header + patientRows(100));
    while (out.count('\n') < 101 && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QCOMPARE(out.count('\n'), 101);
    // More rows after a second: the progress shows before the next wait. The
    // wait is the point: the program's clock has to pass a second.
    QTest::qWait(1100);
    // The second 100 rows arrive after the pause, when the program's clock has passed a second, so
    // the program can show its progress.
    process.write(patientRows(100));
    QElapsedTimer waited;
    waited.start();
    // The loop drains the terminal until "rows/s" appears, giving up after 30 s.
    while (!shown.contains("rows/s") && waited.elapsed() < 30000) {
        // waitForReadyRead(50) serves as a short wait between drains while the QProcess pipes keep
        // being serviced.
        process.waitForReadyRead(50);
        drain();
    }
    QVERIFY2(shown.contains("rows/s"), shown.constData());
    // Then a bad row: its message clears the progress line first.
    process.write(BadRow);
    // Closing the input lets the program finish after the bad row.
    process.closeWriteChannel();
    // The terminal keeps being drained while waiting, so its buffer cannot fill and block the
    // program's writes.
    while (!process.waitForFinished(50))
        drain();
    // A last drain after exit collects what was written just before the end.
    drain();
    ::close(master);
    QCOMPARE(process.exitCode(), 1);
    out += process.readAllStandardOutput();
    // 202 lines: the header and 201 rows. Progress text must never reach the results.
    QCOMPARE(out.count('\n'), 202);
    QVERIFY(!out.contains("rows/s") && !out.contains('\r'));

    // "\rvelnora: 200 rows, 150 rows/s\x1b[K", no time left from a pipe.
    static const QRegularExpression line(QStringLiteral("\\rvelnora: [0-9,]+ rows, [0-9,]+ rows/s\\x1b\\[K"));
    // The progress line starts with "\r" and ends with ESC [K, which clears the rest of the line.
    // There is no time left, because the size of a piped input is unknown.
    const QString text = QString::fromUtf8(shown);
    QVERIFY2(text.contains(line), qPrintable(text.toUtf8().toPercentEncoding(" ")));
    QVERIFY(!text.contains(QLatin1String("left")));
    // The messages, each at the start of a cleared line (the terminal turns
    // "\n" into "\r\n").
    const QString row = QStringLiteral("velnora: standard input: row 201 (line 202): creatinine: not a number: \"abc\"\r\n");
    // The terminal turns each "\n" into "\r\n", so the expected messages end that way.
    const QString summary = QStringLiteral("velnora: standard input: 1 of 201 rows had errors; see the error column\r\n");
    // The row message must follow a "\r" and ESC [K, so the progress line is cleared before the
    // message is written.
    QVERIFY2(text.contains(QStringLiteral("\r\x1b[K") + row), qPrintable(text.toUtf8().toPercentEncoding(" ")));
    // The summary either follows the row message directly or follows a clearing of its own, if
    // progress was shown in between.
    QVERIFY2(text.endsWith(row + summary) || text.endsWith(QStringLiteral("\r\x1b[K") + summary),
             qPrintable(text.toUtf8().toPercentEncoding(" ")));
    // The progress must appear before the first message, which shows it was shown during the run
    // and not only at the end.
    QVERIFY(text.indexOf(line) < text.indexOf(row));
}

// QTEST_GUILESS_MAIN creates only a core application, matching the batch path's lack of need for a
// display. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBatchCommand)
#include "tst_batch_command.moc"
