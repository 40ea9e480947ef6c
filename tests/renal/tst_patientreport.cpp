// The patient report: what the PDF says (read back with pdftotext, as a
// reader would copy it), its sections, its file names, and the batch writing
// exactly the reports it should.
#include "programrun.h"

#include "renal/core/patientreport.h"
#include "renal/core/renalcore.h"
#include "renal/core/report.h"
#include "renal/ui/reportpainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace renal;

namespace {

// The example man of 35 (75 kg, 1.75 m, creatinine 1.45, urea 40, cystatin C
// 0.98, albuminuria 45, urine creatinine 145, albumin 4, calcium 9).
RenalInput examplePatient()
{
    // Fields 1 to 10 take the values in the order of the comment above, the same order as the
    // batch file's columns from age to calcium.
    RenalInput in;
    const double values[10] = {35, 75, 1.75, 1.45, 40, 0.98, 45, 145, 4, 9};
    for (int n = 1; n <= 10; ++n)
        in.setField(n, values[n - 1]);
    return in;
}

// Builds the report input as a caller would: it calculates the result, takes the report texts and
// the screening from it, and adds the fixed id HC-0042, the marked organs and the language.
PatientReportInput contentFor(const RenalInput &in, bool spanish, const QStringList &organs = {})
{
    const RenalResult result = calculate(in);
    PatientReportInput content;
    content.texts = reportTexts(in, result);
    content.screening = result.screening;
    content.organs = organs;
    content.patientId = QStringLiteral("HC-0042");
    content.spanish = spanish;
    return content;
}

// The PDF's text as pdftotext gives it, lines joined where a line wraps.
QString pdfText(const QByteArray &pdf)
{
    // The temporary folder and the PDF inside it are removed when the function returns, by which
    // time pdftotext has finished.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile file(path);
    // A failed or short write returns an empty text, which makes every contains check in the
    // caller fail.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess tool;
    // -layout keeps the page's reading layout, and - sends the text to standard output instead of
    // a file.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run that takes longer than 30 seconds also gives an empty text.
    if (!tool.waitForFinished(30000))
        return {};
    QString text = QString::fromUtf8(tool.readAllStandardOutput());
    // Every run of whitespace, line breaks included, becomes one space, so a phrase wrapped over
    // two lines still matches as one string.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestPatientReport : public QObject
{
    Q_OBJECT

private slots:
    // Any warning logged during a test fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase()
    {
        // Every case needs pdftotext on the path, so without it the whole test fails once at the
        // start rather than case by case.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed: scripts/deps.sh installs it");
    }

    void pdfHoldsEveryValue_data();
    void pdfHoldsEveryValue();
    void noAlertNoFlowchart();
    void organsOnlyWhenMarked();
    void longReportTurnsThePage();
    void fileNames_data();
    void fileNames();
    void paperFollowsTheWordAndTheLocale_data();
    void paperFollowsTheWordAndTheLocale();
    void batchWritesTheFlaggedRows();
};

void TestPatientReport::pdfHoldsEveryValue_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QStringList>("expected");
    // The example man (python3): CKD-EPI 2009 61.95, G2; ratio 31.03 mg/g, A2;
    // screening raised by both, the path of a man under 50.
    QTest::newRow("English") << false
                             << QStringList{"Renal function report", "Patient identifier: HC-0042", "Language: English.",
                                            "Staging equation: CKD-EPI 2009.", "Entered values", "1.45 mg/dL",
                                            "0.98 mg/L", "CKD-EPI 2009: 61.95 (mL/min)/1.73 m2.",
                                            "CKD-EPI 2012 (Creatinine Cystatin): 73.62", "31.03 mg/g",
                                            "CKD STAGE: 2 A2", "G2 A2: moderately increased risk.",
                                            "Screening indicated: eGFR below 90, albumin/creatinine ratio above 30.",
                                            "path for a man under 50", "GLA gene sequencing", "Page 1 of",
                                            "does not replace it.",
                                            // the map's own words are text
                                            "KDIGO 2012", "GFR (mL/min/1.73m²)", "<30 mg/g", "30-300", ">300"};
    // The Spanish row checks translated headings and labels. The eGFR figure keeps its decimal
    // point, 61.95, while the map's axis label uses a comma.
    QTest::newRow("Spanish") << true
                             << QStringList{"Informe de función renal", "Identificador del paciente: HC-0042",
                                            "Idioma: español.", "Valores introducidos", "CKD-EPI 2009: 61.95",
                                            "ESTADIO ERC: 2 A2", "riesgo moderadamente aumentado",
                                            "Cribado indicado", "varón menor de 50 años", "Página 1 de",
                                            "no lo sustituye.", "FG (mL/min/1,73m²)"};
}

void TestPatientReport::pdfHoldsEveryValue()
{
    QFETCH(bool, spanish);
    QFETCH(QStringList, expected);
    // The report is built from the content and drawn on A4, and it must start with the PDF header
    // before its text is read back.
    const QByteArray pdf = patientReportPdf(buildPatientReport(contentFor(examplePatient(), spanish)), PaperSize::A4);
    QVERIFY(pdf.startsWith("%PDF-"));
    const QString text = pdfText(pdf);
    // Each expected piece is searched for in the whole flattened text; on failure the message
    // shows both the piece and the text.
    for (const QString &piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(piece, text)));
}

void TestPatientReport::noAlertNoFlowchart()
{
    // A woman of 30 with creatinine 0.70 and a ratio of 10 mg/g: CKD-EPI 2009
    // (python3) 116.26, G1 A1, no alert.
    RenalInput in = examplePatient();
    // The ratio is 14.5 mg/L over 1.45 g/L, which gives 10 mg/g. Only sex, age, creatinine and
    // albuminuria change, so the other example values stay.
    in.sex = Sex::Female;
    in.age = 30;
    in.serumCreatinine = 0.70;
    in.albuminuria = 14.5;
    const PatientReport report = buildPatientReport(contentFor(in, false));
    const QString text = pdfText(patientReportPdf(report, PaperSize::A4));
    QVERIFY2(text.contains(QStringLiteral("No screening alert")), qPrintable(text));
    // With no alert the report says so and leaves out the flowchart path.
    QVERIFY(!text.contains(QStringLiteral("flowchart's path")));
    QVERIFY(text.contains(QStringLiteral("CKD STAGE: 1 A1")));
}

void TestPatientReport::organsOnlyWhenMarked()
{
    // With no organs marked the report has no organ section. With two marked, it names them joined
    // by a comma with a final full stop, here drawn on Letter paper.
    const PatientReport without = buildPatientReport(contentFor(examplePatient(), false));
    for (const ReportSection &section : without.sections)
        QVERIFY(section.heading != QStringLiteral("Organ involvement marked on the check list"));
    const PatientReport with = buildPatientReport(contentFor(examplePatient(), false, {"Eye", "Kidney"}));
    const QString text = pdfText(patientReportPdf(with, PaperSize::Letter));
    QVERIFY2(text.contains(QStringLiteral("Organ involvement marked on the check list")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Eye, Kidney.")));
    QVERIFY(text.contains(QStringLiteral("confirm with a genetic test")));
}

void TestPatientReport::longReportTurnsThePage()
{
    // Enough lines for three pages: each page says its number of the whole,
    // and no line is lost or cut at a page edge.
    PatientReport report = buildPatientReport(contentFor(examplePatient(), false));
    ReportSection many;
    many.heading = QStringLiteral("Visits");
    for (int n = 1; n <= 150; ++n)
        many.lines << QStringLiteral("Visit number %1 of the series.").arg(n);
    report.sections << many;
    const QString text = pdfText(patientReportPdf(report, PaperSize::A4));
    // Counts the page footers. The pattern takes one digit for each number, so the count holds
    // only for fewer than ten pages, and the last footer must read N of N.
    const int pages = int(text.count(QRegularExpression(QStringLiteral("Page \\d of (\\d)"))));
    QVERIFY2(pages >= 3, qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    // Every numbered line must appear in the text, so none is dropped at a page break.
    for (int n = 1; n <= 150; ++n)
        QVERIFY2(text.contains(QStringLiteral("Visit number %1 of the series.").arg(n)), qPrintable(QString::number(n)));
}

// Expected names for ids in order. Path separators become underscores and leading dots go. An id
// with nothing usable falls back to row-N, using its one-based row number. A name already taken,
// compared without regard to case, gets a suffix.
void TestPatientReport::fileNames_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << QStringList{"P-001", "p_2.b"} << QStringList{"P-001.pdf", "p_2.b.pdf"};
    QTest::newRow("a path upwards") << QStringList{"../x"} << QStringList{"_x.pdf"};
    QTest::newRow("a folder") << QStringList{"a/b"} << QStringList{"a_b.pdf"};
    QTest::newRow("hidden") << QStringList{".profile"} << QStringList{"profile.pdf"};
    QTest::newRow("empty: the row") << QStringList{"", "  "} << QStringList{"row-1.pdf", "row-2.pdf"};
    QTest::newRow("marks only: the row") << QStringList{"../"} << QStringList{"row-1.pdf"};
    // The second a becomes a-2. A counts as taken and becomes A-3. By then a-2 is taken too, so
    // the last id becomes a-2-2.
    QTest::newRow("repeated") << QStringList{"a", "a", "A", "a-2"}
                              << QStringList{"a.pdf", "a-2.pdf", "A-3.pdf", "a-2-2.pdf"};
    // The space and each accented letter turn into an underscore, so José Pérez gives Jos__P_rez.
    QTest::newRow("spaces and accents") << QStringList{QString::fromUtf8("José Pérez")}
                                        << QStringList{"Jos__P_rez.pdf"};
}

void TestPatientReport::fileNames()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    // One set of taken names is shared by every call, so each name given is taken into account for
    // the ids after it.
    std::set<QString> taken;
    QStringList got;
    for (int i = 0; i < ids.size(); ++i)
        got << reportFileName(ids.at(i), i + 1, taken);
    QCOMPARE(got, names);
}

void TestPatientReport::paperFollowsTheWordAndTheLocale_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper"); // 0 A4, 1 Letter, -1 refused
    // An explicit a4 or letter wins over the locale. Auto or an empty word picks Letter for the US
    // and Mexico and A4 for Spain and Britain, and an unknown word gives no paper.
    QTest::newRow("a4 in the US") << "a4" << "en_US" << 0;
    QTest::newRow("letter in Spain") << "letter" << "es_ES" << 1;
    QTest::newRow("auto in the US") << "auto" << "en_US" << 1;
    QTest::newRow("auto in Mexico") << "" << "es_MX" << 1;
    QTest::newRow("auto in Spain") << "auto" << "es_ES" << 0;
    QTest::newRow("auto in Britain") << "auto" << "en_GB" << 0;
    QTest::newRow("a3 refused") << "a3" << "en_GB" << -1;
}

void TestPatientReport::paperFollowsTheWordAndTheLocale()
{
    QFETCH(QString, word);
    QFETCH(QString, locale);
    QFETCH(int, paper);
    const std::optional<PaperSize> got = paperFromWord(word, QLocale(locale));
    if (paper < 0) {
        QVERIFY(!got);
        return;
    }
    QVERIFY(got);
    // The int values compared are the ones in the column comment: 0 for A4 and 1 for Letter.
    QCOMPARE(int(*got), paper);
}

void TestPatientReport::batchWritesTheFlaggedRows()
{
    // Holds the input, the output files, the report folders and the program's own settings folders
    // for the run.
    QTemporaryDir dir;
    // Row 1 (the example man) and row 3 (a woman with 300 mg/g) raise the
    // alert; row 2 (a woman of 30, creatinine 0.70, 10 mg/g: G1 A1) does not.
    // Row 4 repeats the first id; row 5 has an unsafe id and an alert.
    const QByteArray csv = "id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro\n"
                           "P1,35,75,1.75,1.45,40,0.98,45,145,4,9,M,0\n"
                           "P2,30,75,1.75,0.70,40,0.98,14.5,145,4,9,F,0\n"
                           "P3,60,70,1.60,0.90,40,0.98,300,100,4,9,F,0\n"
                           "P1,40,75,1.75,2.00,40,0.98,45,145,4,9,M,0\n"
                           "../etc,45,75,1.75,2.00,40,0.98,45,145,4,9,M,0\n";
    QFile input(dir.filePath(QStringLiteral("in.csv")));
    QVERIFY(input.open(QIODevice::WriteOnly));
    QVERIFY(input.write(csv) == csv.size());
    input.close();
    // The XDG folders point inside the temporary folder so the run reads and writes none of the
    // user's settings, and LC_ALL fixes the locale.
    QProcessEnvironment environment = environmentWithoutDisplay();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS"})
        environment.insert(QLatin1String(name), dir.filePath(QLatin1String(name)));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Runs the program in batch mode, writing reports for the flagged rows on A4.
    const ProgramRun run = runProgram(QStringLiteral(VELNORA_BINARY),
                                      {"--batch", dir.filePath("in.csv"), "--out", dir.filePath("out.csv"), "--reports",
                                       dir.filePath("reports"), "--paper", "a4"},
                                      environment);
    QVERIFY2(run.code == 0, run.err.constData());
    const QStringList written = QDir(dir.filePath(QStringLiteral("reports"))).entryList(QDir::Files, QDir::Name);
    // entryList sorts by name and '-' sorts before '.', so P1-2.pdf comes before P1.pdf. Row 4's
    // repeated id gets the -2 suffix, and row 5's id becomes _etc.pdf.
    QCOMPARE(written, (QStringList{"P1-2.pdf", "P1.pdf", "P3.pdf", "_etc.pdf"}));
    // The ../ in row 5's id must not put a file in the folder above the reports folder.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("etc.pdf"))));
    QFile first(dir.filePath(QStringLiteral("reports/P1.pdf")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    // The first report is read back to check that it names its patient and shows the example man's
    // eGFR.
    const QString text = pdfText(first.readAll());
    QVERIFY2(text.contains(QStringLiteral("Patient identifier: P1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("CKD-EPI 2009: 61.95")));

    // --reports-all: every computed row.
    const ProgramRun all = runProgram(QStringLiteral(VELNORA_BINARY),
                                      {"--batch", dir.filePath("in.csv"), "--out", dir.filePath("out2.csv"),
                                       "--reports", dir.filePath("all"), "--reports-all"},
                                      environment);
    QVERIFY2(all.code == 0, all.err.constData());
    // With --reports-all every one of the five rows gets a report, the unflagged P2 included, and
    // no paper word is given.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("all"))).entryList(QDir::Files).size(), 5);
}

QTEST_MAIN(TestPatientReport)
#include "tst_patientreport.moc"
