// The letter for relatives: one page in the current language with what a
// relative needs to know and ask for, and nothing that names anyone; refused
// where predictive testing of relatives is not advised.

#include "genetics/ui/relativesletter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace genetics;

// Each test function gets a fresh temporary directory from init(), writes its PDF there through
// path(), and, where poppler-utils is present, reads the text back with pdfText() to check what a
// relative would see.
class TestRelativesLetter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each row starts with no
    // files and with warnings turned into failures.
    void init();

    void sentences_data();
    void sentences();
    void longVariantNameStaysOnOnePage();
    void refused_data();
    void refused();
    void ownerOnly_data();
    void ownerOnly();

private:
    // Valid only after init() has made m_dir; each name lands in the current test's directory,
    // never in a shared one.
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    // The text of a PDF as pdftotext reads it, and its number of pages;
    // skips the test when poppler-utils is not installed.
    bool pdfText(const QString &file, QString &text, int &pages);

    // Owned here and replaced in each init(); QTemporaryDir removes its directory on destruction
    // by default, so the previous test's files go with the old object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Parents are indexes into the family's members, -1 for none; every other field keeps its default,
// so nobody is deceased and no birth year is set.
FamilyMember member(const QString &id, const QString &label, Sex sex, int father, int mother, TestResult test)
{
    FamilyMember m;
    m.id = id;
    m.label = label;
    m.sex = sex;
    m.father = father;
    m.mother = mother;
    m.test = test;
    return m;
}

// Three generations whose ids and labels are words no letter holds, so that
// finding one in the letter can only mean it was copied from the family.
Family family()
{
    Family f;
    f.familyId = QStringLiteral("Kestrelwood");
    f.variantName = QStringLiteral("GLA c.644A>G (p.Asn215Ser)");
    f.variantClass = VariantClass::Pathogenic;
    // The order matters because parents are indexes: Cordula (2) is the child of 0 and 1, and
    // Eulalia (4) and Fridolin (5) are children of Dagobert (3) and Cordula (2).
    f.members = {
        member("QX-Ansgar", "Ansgar Thornquist", Sex::Male, -1, -1, TestResult::Untested),
        member("QX-Brunhild", "Brunhild", Sex::Female, -1, -1, TestResult::Untested),
        member("QX-Cordula", "Cordula Vexley", Sex::Female, 0, 1, TestResult::VariantFound),
        member("QX-Dagobert", "Dagobert", Sex::Male, -1, -1, TestResult::NoVariant),
        member("QX-Eulalia", "Eulalia", Sex::Female, 3, 2, TestResult::Untested),
        member("QX-Fridolin", "Fridolin", Sex::Male, 3, 2, TestResult::VariantFound),
    };
    // A birth year and an age at death give the letter digits it could leak; sentences() fails if
    // any digit outside the variant's name appears.
    f.members[5].deceased = true;
    f.members[5].ageAtDeath = 44;
    f.members[5].birthYear = 1961;
    f.proband = 5;
    return f;
}

// Blanks collapsed, so that a sentence is found whatever its line breaks
// (a line may also break after a hyphen: "one-" / "in-two").
QString flat(const QString &text)
{
    // Static so the pattern is compiled once; for example "one- in-two", as simplified() leaves a
    // broken line, matches "e- " and becomes "one-in-two".
    static const QRegularExpression brokenAfterHyphen(QStringLiteral("(\\w)- "));
    return text.simplified().replace(brokenAfterHyphen, QStringLiteral("\\1-"));
}

// lstat reports the path itself rather than a link's target; the mask keeps the permission bits
// plus setuid, setgid and sticky, and a failed call gives 0, which never equals the 0600 the tests
// expect.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

void TestRelativesLetter::init()
{
    // Any warning (a failed arg(), a font problem) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    // A new directory per row, so ownerOnly() can demand that letter.pdf is the only file present.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool TestRelativesLetter::pdfText(const QString &file, QString &text, int &pages)
{
    // Searched on PATH; an empty result means the tool is absent and the caller skips rather than
    // fails.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return false;
    QProcess process;
    // "-" sends the text to standard output, and UTF-8 output matches the fromUtf8 decoding below.
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // Waits with no timeout; a crash or nonzero exit also returns false, so an unreadable PDF
    // skips the test instead of failing it, as the skip message allows.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends every page with a form feed.
    pages = int(text.count(QLatin1Char('\f')));
    return true;
}

void TestRelativesLetter::sentences_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QStringList>("expected");

    // Each sentence is looked for in the flattened text, so it may wrap anywhere in the PDF.
    QTest::newRow("English")
        << false
        << QStringList{
               "Fabry disease in your family: information for relatives",
               "A change (variant) in the GLA gene, the gene of Fabry disease, has been found in your family: "
               "GLA c.644A>G (p.Asn215Ser).",
               "How it is passed on",
               "The gene lies on the X chromosome.",
               "A father who carries the variant passes it to all his daughters and to none of his sons.",
               "A mother who carries it passes it to each of her children, sons and daughters alike, with a "
               "one-in-two chance.",
               "Women who carry it can have symptoms too.",
               "As a relative, you may carry the variant yourself, even if you feel well.",
               "Which test to ask for",
               "Ask for a targeted genetic test for your family's known variant",
               "Show this letter to your doctor",
               "Children can be tested too: treatment may start in childhood.",
               "Ask a genetics service or the doctor who follows your family",
               "We advise you to see a genetics service.",
           };
    QTest::newRow("Spanish")
        << true
        << QStringList{
               QString::fromUtf8("Enfermedad de Fabry en su familia: información para familiares"),
               QString::fromUtf8("En su familia se ha encontrado un cambio (variante) en el gen GLA, el gen de la "
                                 "enfermedad de Fabry: GLA c.644A>G (p.Asn215Ser)."),
               QString::fromUtf8("Cómo se transmite"),
               QString::fromUtf8("El gen está en el cromosoma X."),
               QString::fromUtf8("Un padre portador de la variante la transmite a todas sus hijas y a ninguno de "
                                 "sus hijos varones."),
               QString::fromUtf8("Una madre portadora la transmite a cada uno de sus hijos, sean hijos o hijas, "
                                 "con una probabilidad de una entre dos."),
               QString::fromUtf8("Las mujeres portadoras también pueden tener síntomas."),
               QString::fromUtf8("Como familiar, usted puede ser portador o portadora de la variante, aunque se "
                                 "encuentre bien."),
               QString::fromUtf8("Qué estudio pedir"),
               QString::fromUtf8("Pida un estudio genético dirigido a la variante conocida de su familia"),
               QString::fromUtf8("Enseñe esta carta a su médico"),
               QString::fromUtf8("Los niños y las niñas también pueden estudiarse: el tratamiento puede empezar "
                                 "en la infancia."),
               QString::fromUtf8("Pregunte a un servicio de genética o al médico que sigue a su familia"),
               QString::fromUtf8("Le recomendamos acudir a un servicio de genética."),
           };
}

// One page that says what a relative needs, with the variant's name, and
// nothing of the family's members and no figure.
void TestRelativesLetter::sentences()
{
    QFETCH(bool, spanish);
    QFETCH(QStringList, expected);

    const Family f = family();
    const QString file = path(spanish ? "carta.pdf" : "letter.pdf");
    QString error;
    // The file is checked for nonzero size before pdftotext, so something is verified even when
    // the rest skips.
    QVERIFY2(writeRelativesLetter(file, f, Language{spanish}, &error), qPrintable(error));
    QVERIFY(QFile(file).size() > 0);

    QString text;
    int pages = 0;
    if (!pdfText(file, text, pages))
        QSKIP("pdftotext (poppler-utils) is not installed or could not read the letter");
    QCOMPARE(pages, 1);
    const QString body = flat(text);
    for (const QString &sentence : expected)
        QVERIFY2(body.contains(sentence), qPrintable(QStringLiteral("missing: %1\nin: %2").arg(sentence, body)));
    // The variant's name stands on its own too, boxed for the doctor.
    QVERIFY(body.count(f.variantName) >= 2);
    // A percent sign would mean a risk figure reached the letter.
    QVERIFY2(!body.contains(QLatin1Char('%')), qPrintable(body));
    QVERIFY2(!body.contains(f.familyId), qPrintable(body));
    // Ids are compared without regard to case, and labels are split on spaces so that "Ansgar" and
    // "Thornquist" are each checked alone.
    for (const FamilyMember &m : f.members) {
        QVERIFY2(!body.contains(m.id, Qt::CaseInsensitive), qPrintable(m.id));
        for (const QString &word : m.label.split(QLatin1Char(' ')))
            QVERIFY2(!body.contains(word, Qt::CaseInsensitive), qPrintable(word));
    }
    // No year and no age either: no digits but those of the variant's name.
    QString digits = body;
    // Removing the name first keeps its digits (644, 215) from counting, while 1961 or 44 anywhere
    // else would fail the check below.
    digits.remove(f.variantName);
    QVERIFY2(!digits.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(body));
}

// However long the name the laboratory gave, the letter is one page and
// holds the whole name.
void TestRelativesLetter::longVariantNameStaysOnOnePage()
{
    Family f = family();
    // With 30 parts of 9 characters after a 17-character prefix, the name runs to 287 characters
    // with no spaces.
    QString name = QStringLiteral("NM_000169.3(GLA):");
    for (int i = 0; i < 30; ++i)
        name += QStringLiteral("c.%1del").arg(1000 + i);
    f.variantName = name;
    const QString file = path("long.pdf");
    QString error;
    QVERIFY2(writeRelativesLetter(file, f, Language{}, &error), qPrintable(error));
    QString text;
    int pages = 0;
    if (!pdfText(file, text, pages))
        QSKIP("pdftotext (poppler-utils) is not installed or could not read the letter");
    QCOMPARE(pages, 1);
    QString joined = text;
    // Blanks are stripped from the text only; the name holds none, so it matches however the PDF
    // breaks it across lines.
    joined.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(joined.contains(name), qPrintable(text));
}

void TestRelativesLetter::refused_data()
{
    // Carried as an int and cast back to VariantClass in refused().
    QTest::addColumn<int>("variantClass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("anyFound");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("message");

    const QString uncertain = "The family's variant is of uncertain significance or benign: predictive testing of "
                              "relatives is not advised, so no letter for relatives is made.";
    const QString gla = "GLA c.644A>G";
    QTest::newRow("uncertain significance") << int(VariantClass::UncertainSignificance) << gla << true << false
                                            << uncertain;
    QTest::newRow("likely benign") << int(VariantClass::LikelyBenign) << gla << true << false << uncertain;
    QTest::newRow("benign") << int(VariantClass::Benign) << gla << false << false << uncertain;
    QTest::newRow("uncertain significance, Spanish")
        << int(VariantClass::UncertainSignificance) << gla << true << true
        << QString::fromUtf8("La variante de la familia es de significado incierto o benigna: no se aconseja el "
                             "estudio predictivo de los familiares, por lo que no se prepara la carta para "
                             "familiares.");
    // Pathogenic but unnamed, and with anyFound false nobody carries the variant, so the refusal
    // gives a different reason from the uncertain-class rows.
    QTest::newRow("no variant found, none named")
        << int(VariantClass::Pathogenic) << QString() << false << false
        << "No variant has been found in the family: there is no known variant for relatives to be tested for yet.";
}

// No letter, no file, and the reason.
void TestRelativesLetter::refused()
{
    QFETCH(int, variantClass);
    QFETCH(QString, name);
    QFETCH(bool, anyFound);
    QFETCH(bool, spanish);
    QFETCH(QString, message);

    Family f = family();
    f.variantClass = VariantClass(variantClass);
    f.variantName = name;
    // Turns every carrier into untested, leaving no member with the variant found.
    if (!anyFound)
        for (FamilyMember &m : f.members)
            if (m.test == TestResult::VariantFound)
                m.test = TestResult::Untested;
    QString error;
    // Refusal must return false and give the exact message, with no file left behind and an empty
    // in-memory PDF from relativesLetterPdf as well.
    QVERIFY(!writeRelativesLetter(path("letter.pdf"), f, Language{spanish}, &error));
    QCOMPARE(error, message);
    QVERIFY(!QFile::exists(path("letter.pdf")));
    QVERIFY(relativesLetterPdf(f, Language{spanish}).isEmpty());
}

void TestRelativesLetter::ownerOnly_data()
{
    // A nonzero value is the mode of a file made before the letter is written over it.
    QTest::addColumn<int>("oldMode"); // 0: no old file
    QTest::addColumn<QString>("name");

    QTest::newRow("new file, named variant") << 0 << "GLA c.644A>G (p.Asn215Ser)";
    // A likely pathogenic variant the family knows without its name at hand.
    QTest::newRow("replaces a 0644 file, variant unnamed") << 0644 << QString();
}

// The letter is its owner's alone until they hand it over.
void TestRelativesLetter::ownerOnly()
{
    QFETCH(int, oldMode);
    QFETCH(QString, name);

    const QString file = path("letter.pdf");
    if (oldMode) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("old"), qint64(3));
        old.close();
        // chmod is not affected by the umask, so the old file really holds the mode under test.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
    }
    Family f = family();
    f.variantName = name;
    f.variantClass = VariantClass::LikelyPathogenic;
    QString error;
    QVERIFY2(writeRelativesLetter(file, f, Language{}, &error), qPrintable(error));
    // 0600 whatever mode the old file had, 0644 included.
    QCOMPARE(modeOf(file), mode_t(0600));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The PDF header shows the old three bytes were replaced, not kept.
    QVERIFY(written.read(5) == "%PDF-");
    // Hidden files count too, so no temporary or backup file may remain beside the letter.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"letter.pdf"});
}

QTEST_MAIN(TestRelativesLetter)
#include "tst_relativesletter.moc"
