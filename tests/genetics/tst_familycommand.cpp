// `velnora --family`: the rows of small families worked out by hand, results
// impossible under X-linked inheritance, bad input that writes nothing, the
// output file and standard output, CSV quoting, the help, and the job reached
// through the program's command line.

#include "app/core/commandline.h"
#include "genetics/core/familycommand.h"
#include "genetics/core/pedfile.h"
#include "renal/core/batchcommand.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace genetics;

namespace {

const QString Header = QStringLiteral("id,sex,test,risk_min,risk_max,to_test,reason,test_advised");

struct Outcome
{
    int code = -1;
    QByteArray out;
    QStringList err;
};

Outcome runIn(const Language &language, const QStringList &arguments)
{
    Outcome outcome;
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    app::CommandStreams streams;
    streams.out = &out;
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    streams.language = language;
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    outcome.code = runFamilyCommand(bytes, streams);
    return outcome;
}

Outcome run(const QStringList &arguments)
{
    return runIn(Language(), arguments);
}

// A CSV field as RFC 4180 quotes it, written apart from the code under test.
QString quoted(const QString &text)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!text.contains(special))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString reason(RiskReason r)
{
    return quoted(reasonText(r));
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The rows as lines, the header first.
QByteArray csv(const QStringList &rows)
{
    return (QStringList{Header} + rows).join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace

class TestFamilyCommand : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A failed arg() or any other warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    void rows_data();
    void rows();
    void impossibleResults();
    void quotingOfIdsAndReasons();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void refusalInSpanish();
    void outputFile();
    void outputFileNeverTheInput();
    void percentages_data();
    void percentages();
    void help();
    void throughTheCommandLine();

private:
    QTemporaryDir m_dir;
    QString ped(const QByteArray &bytes, const QString &name = QStringLiteral("family.ped"))
    {
        const QString path = m_dir.filePath(name);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

// Every figure below follows from X-linked inheritance by hand:
//  - a son's X comes from his mother: an untested mother of a son with the
//    variant, with no one else to explain it, carries it (100 %);
//  - a father gives his X to every daughter (100 %) and to no son (0 %);
//  - a mother with the variant gives it to each child with one half, and a
//    daughter at 50 % to her own son with a half of that (25 %);
//  - with no variant found in the family, nobody is at risk.
void TestFamilyCommand::rows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("mother untested, son with the variant")
        << QByteArray("F S 0 M 1 2\nF M 0 0 2 0\n")
        << QStringList{"S,1,variant,,,no," + reason(RiskReason::Tested) + ",",
                       "M,2,untested,100.0,100.0,yes," + reason(RiskReason::ObligateCarrier) + ",targeted"};
    QTest::newRow("father with the variant: his daughter and his son")
        << QByteArray("F P 0 0 1 2\nF W 0 0 2 0\nF D P W 2 0\nF So P W 1 0\n")
        << QStringList{"P,1,variant,,,no," + reason(RiskReason::Tested) + ",",
                       "W,2,untested,0.0,0.0,no," + reason(RiskReason::NoPath) + ",",
                       "D,2,untested,100.0,100.0,yes," + reason(RiskReason::FatherHasVariant) + ",targeted",
                       "So,1,untested,0.0,0.0,no," + reason(RiskReason::FatherGivesNoSon) + ","};
    QTest::newRow("mother with the variant: children and a grandson")
        << QByteArray("# a daughter's son; no father is in the file\n"
                      "F G 0 D 1 0\nF M 0 0 2 2\nF D 0 M 2 0\nF S 0 M 1 0\n")
        << QStringList{"G,1,untested,25.0,25.0,yes," + reason(RiskReason::InheritedRisk) + ",targeted",
                       "M,2,variant,,,no," + reason(RiskReason::Tested) + ",",
                       "D,2,untested,50.0,50.0,yes," + reason(RiskReason::MotherHasVariant) + ",targeted",
                       "S,1,untested,50.0,50.0,yes," + reason(RiskReason::MotherHasVariant) + ",targeted"};
    QTest::newRow("no variant found in the family")
        << QByteArray("F M 0 0 2 0\nF S 0 M 1 1\nF D 0 M 2 0\n")
        << QStringList{"M,2,untested,0.0,0.0,no," + reason(RiskReason::NoVariantInFamily) + ",",
                       "S,1,no_variant,,,no," + reason(RiskReason::Tested) + ",",
                       "D,2,untested,0.0,0.0,no," + reason(RiskReason::NoVariantInFamily) + ","};
}

void TestFamilyCommand::rows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    const QString path = ped(bytes);
    const Outcome o = run({"--family", path});
    QCOMPARE(o.err, QStringList());
    QCOMPARE(o.code, 0);
    QCOMPARE(o.out, csv(rows));
    // --out - is standard output too, and the proband changes no figure.
    const QString last = QString::fromUtf8(bytes.split('\n').at(bytes.split('\n').size() - 2).split(' ').at(1));
    const Outcome dash = run({"--family=" + path, "--out", "-", "--proband", last});
    QCOMPARE(dash.code, 0);
    QCOMPARE(dash.out, o.out);
}

// A mother who tested negative cannot have given the variant to two sons
// under X-linked inheritance unless she is a germline mosaic or her result
// is a false negative: the results are named, on standard error and in the
// rows of the three, and the exit status is 1. The mother is to be retested.
void TestFamilyCommand::impossibleResults()
{
    const QByteArray bytes = "F M 0 0 2 1\nF S1 0 M 1 2\nF S2 0 M 1 2\nF A 0 0 1 0\n";
    const Outcome o = run({"--family", ped(bytes)});
    QCOMPARE(o.code, 1);
    Family family;
    QVERIFY(readPed(bytes, family));
    const QString note = conflictNote(family, computeFamilyRisk(family));
    QVERIFY(note.contains(QLatin1String("M, S1, S2")));
    QCOMPARE(o.err, QStringList{"velnora: " + note});
    QCOMPARE(o.out, csv({"M,2,no_variant,,,yes," + quoted(note) + ",targeted",
                         "S1,1,variant,,,no," + quoted(note) + ",",
                         "S2,1,variant,,,no," + quoted(note) + ",",
                         "A,1,untested,0.0,0.0,no," + reason(RiskReason::NoPath) + ","}));
}

// Ids may hold commas and quotes; the conflict note names them, so the
// reason holds both as well.
void TestFamilyCommand::quotingOfIdsAndReasons()
{
    const QByteArray bytes = "F M\"q 0 0 2 1\nF S,1 0 M\"q 1 2\nF S\"2\" 0 M\"q 1 2\n";
    const Outcome o = run({"--family", ped(bytes)});
    QCOMPARE(o.code, 1);
    const QList<QByteArray> lines = o.out.split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(1).startsWith("\"M\"\"q\",2,no_variant,,,yes,\"results of M\"\"q, S,1, S\"\"2\"\" "),
             lines.at(1).constData());
    QVERIFY2(lines.at(2).startsWith("\"S,1\",1,variant,,,no,\"results of M\"\"q, S,1, S\"\"2\"\" "),
             lines.at(2).constData());
    QVERIFY2(lines.at(3).startsWith("\"S\"\"2\"\"\",1,variant,,,no,\""), lines.at(3).constData());
    QVERIFY(lines.at(3).endsWith("\","));
    QCOMPARE(lines.at(4), QByteArray());
}

void TestFamilyCommand::badInputWritesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the file given to --family as family.ped
    QTest::addColumn<QStringList>("arguments"); // FILE and OUT stand for the two paths
    QTest::addColumn<QString>("message"); // FILE stands for the input's path

    const QByteArray good = "F M 0 0 2 0\nF S 0 M 1 2\n";
    QTest::newRow("bad sex") << QByteArray("F M 0 0 2 0\n# the son\nF S 0 M 0 2\n")
                             << QStringList{"--family", "FILE", "--out", "OUT"}
                             << "velnora: FILE: line 3: sex \"0\" of \"S\": 1 (male) or 2 (female) expected";
    QTest::newRow("unknown parent") << QByteArray("F M 0 0 2 0\nF S 0 X 1 2\n")
                                    << QStringList{"--family", "FILE", "--out", "OUT"}
                                    << "velnora: FILE: line 2: the mother \"X\" of \"S\" is not in the file";
    QTest::newRow("missing file") << QByteArray() << QStringList{"--family", "FILE.missing", "--out", "OUT"}
                                  << "velnora: cannot read FILE.missing: there is no such file";
    QTest::newRow("unknown proband") << good << QStringList{"--family", "FILE", "--proband", "Z", "--out", "OUT"}
                                     << "velnora: --proband: no individual \"Z\" in FILE";
    QTest::newRow("unknown option") << good << QStringList{"--family", "FILE", "--batch", "x.csv", "--out", "OUT"}
                                    << "velnora: unknown argument \"--batch\" (see velnora --help)";
    QTest::newRow("--family without a file") << good << QStringList{"--out", "OUT", "--family"}
                                             << "velnora: --family needs a value (see velnora --help)";
    QTest::newRow("--proband twice") << good
                                     << QStringList{"--family", "FILE", "--proband", "M", "--proband=S", "--out", "OUT"}
                                     << "velnora: --proband is given twice (see velnora --help)";
    QTest::newRow("a folder") << good << QStringList{"--family", "FILE.d", "--out", "OUT"}
                              << "velnora: cannot read FILE.d: it is a folder";
}

void TestFamilyCommand::badInputWritesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString input = ped(bytes);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("family.ped.d")));
    const QString out = m_dir.filePath(QStringLiteral("risks.csv"));
    QFile::remove(out);
    for (QString &argument : arguments)
        argument.replace(QLatin1String("FILE"), input).replace(QLatin1String("OUT"), out);
    const Outcome o = run(arguments);
    QCOMPARE(o.code, 2);
    QCOMPARE(o.err, QStringList{QString(message).replace(QLatin1String("FILE"), input)});
    QCOMPARE(o.out, QByteArray());
    QVERIFY(!QFile::exists(out));

    // A results file already there is left as it was.
    QVERIFY(writeBytes(out, "old results\n"));
    const Outcome again = run(arguments);
    QCOMPARE(again.code, 2);
    QCOMPARE(readBytes(out), QByteArray("old results\n"));
}

void TestFamilyCommand::refusalInSpanish()
{
    Language spanish;
    spanish.EnEspanol = true;
    const QString path = ped("F A 0 0 1 0\nF B 0 0 1 5\n");
    const Outcome o = runIn(spanish, {"--family", path});
    QCOMPARE(o.code, 2);
    QCOMPARE(o.err.size(), 1);
    QVERIFY2(o.err.at(0).startsWith("velnora: " + path + QString::fromUtf8(": línea 2: fenotipo \"5\" de \"B\"")),
             qPrintable(o.err.at(0)));
}

// The results file holds what standard output would, readable by its owner
// only, and replaces a file already there whole.
void TestFamilyCommand::outputFile()
{
    const QString path = ped("F M 0 0 2 0\nF S 0 M 1 2\n");
    const QString out = m_dir.filePath(QStringLiteral("risks.csv"));
    QVERIFY(writeBytes(out, "an older and longer file that must not leave a tail behind\n"));
    QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther));
    const Outcome o = run({"--family", path, "--out", out});
    QCOMPARE(o.code, 0);
    QCOMPARE(o.err, QStringList());
    QCOMPARE(o.out, QByteArray());
    QCOMPARE(readBytes(out), run({"--family", path}).out);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(out).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    // A new file too, with whatever umask.
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.csv"));
    const mode_t old = ::umask(0);
    const Outcome f = run({"--family", path, "--out=" + fresh});
    ::umask(old);
    QCOMPARE(f.code, 0);
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

void TestFamilyCommand::outputFileNeverTheInput()
{
    const QByteArray bytes = "F M 0 0 2 0\nF S 0 M 1 2\n";
    const QString path = ped(bytes, QStringLiteral("own.ped"));
    const QString link = m_dir.filePath(QStringLiteral("own-link.ped"));
    QVERIFY(QFile::link(path, link));
    for (const QString &out : {path, link}) {
        const Outcome o = run({"--family", path, "--out", out});
        QCOMPARE(o.code, 2);
        QCOMPARE(o.err, QStringList{"velnora: " + out + " is the input file; the results are never written over it"});
        QCOMPARE(readBytes(path), bytes);
    }
}

void TestFamilyCommand::percentages_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << 0.0 << "0.0";
    QTest::newRow("all") << 1.0 << "100.0";
    QTest::newRow("a half") << 0.5 << "50.0";
    QTest::newRow("a third") << 1.0 / 3 << "33.3";
    QTest::newRow("two thirds") << 2.0 / 3 << "66.7";
    QTest::newRow("a sixteenth: halves up") << 1.0 / 16 << "6.3";
    QTest::newRow("a hair under a sixteenth") << 0.0625 - 1e-15 << "6.3";
    QTest::newRow("one in a thousand") << 0.001 << "0.1";
    QTest::newRow("below a twentieth of a percent") << 0.0004 << "0.0";
}

void TestFamilyCommand::percentages()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(percentText(fraction), text);
}

void TestFamilyCommand::help()
{
    const Outcome o = run({"--family", "x.ped", "--help"});
    QCOMPARE(o.code, 0);
    const QString text = QString::fromUtf8(o.out);
    QVERIFY(text.contains(QLatin1String("--family FILE.ped [--proband ID] [--out FILE]")));
    QVERIFY(text.contains(QLatin1String("phenotype column as the GLA test result")));
    QVERIFY(text.contains(QLatin1String("clinically affected")));
    QVERIFY(text.contains(QLatin1String("pathogenic or likely")));
    QVERIFY(text.contains(QLatin1String("to_test (yes or no)")));
    QVERIFY(text.contains(QLatin1String("Exit status: 0")));
    QVERIFY(text.contains(QLatin1String("A PED export keeps only what the format holds")));
    // velnora --help holds the same paragraph, in either language.
    for (const bool spanish : {false, true}) {
        Language language;
        language.EnEspanol = spanish;
        QVERIFY(renal::commandLineHelp(language).contains(familyCommandHelp(language)));
    }
    Language spanish;
    spanish.EnEspanol = true;
    QVERIFY(QString::fromUtf8(runIn(spanish, {"--family=x.ped", "--help"}).out).contains(QLatin1String("enzyme_and_sequencing")));
}

// The program's command line gives --family to this job, before batch
// screening could take its --out or --help.
void TestFamilyCommand::throughTheCommandLine()
{
    QVERIFY(wantsFamily({QStringLiteral("--family=a.ped")}));
    QVERIFY(wantsFamily({QStringLiteral("--out"), QStringLiteral("x"), QStringLiteral("--family")}));
    QVERIFY(!wantsFamily({QStringLiteral("--follow-up"), QStringLiteral("family.ped")}));
    QVERIFY(!wantsFamily({QStringLiteral("--familyx")}));

    const QString path = ped("F M 0 0 2 0\nF S 0 M 1 2\n");
    const QString out = m_dir.filePath(QStringLiteral("through.csv"));
    QByteArray a0 = "velnora", a1 = "--family", a2 = QFile::encodeName(path), a3 = "--out", a4 = QFile::encodeName(out);
    char *argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    const std::optional<int> code = app::commandLineMain(5, argv);
    QVERIFY(code.has_value());
    QCOMPARE(*code, 0);
    QCOMPARE(readBytes(out), run({"--family", path}).out);
}

QTEST_GUILESS_MAIN(TestFamilyCommand)
#include "tst_familycommand.moc"
