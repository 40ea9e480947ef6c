// PED files: what a good file gives, every refusal with its line, the ids the
// format cannot carry, and a family written and read back unchanged.

#include "app/core/language.h"
#include "genetics/core/pedfile.h"

#include <QtTest>

using namespace genetics;

namespace {

// A member as "id sex test father mother": sex M or F, test + (variant
// found), - (no variant) or ? (untested), a parent's id or - when unknown.
QString described(const Family &family, int i)
{
    const FamilyMember &m = family.at(i);
    // A negative parent index means the parent is unknown and prints as "-"; any other index is
    // looked up for its id.
    auto parent = [&](int p) { return p < 0 ? QStringLiteral("-") : family.at(p).id; };
    // Any result other than the two found states prints as "?", so every untested form read from a
    // file shows the same way.
    const QString test = m.test == TestResult::VariantFound ? QStringLiteral("+")
                         : m.test == TestResult::NoVariant ? QStringLiteral("-")
                                                            : QStringLiteral("?");
    // Every sex other than Male prints as F.
    return QStringList{m.id, m.sex == Sex::Male ? QStringLiteral("M") : QStringLiteral("F"), test, parent(m.father),
                       parent(m.mother)}
        .join(QLatin1Char(' '));
}

// One string per member in family order, so a failed QCOMPARE shows every line and the order in
// which the reader kept them.
QStringList described(const Family &family)
{
    QStringList lines;
    for (int i = 0; i < family.size(); ++i)
        lines << described(family, i);
    return lines;
}

// Lines of founders, numbered from 1.
QByteArray founders(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "F I" + QByteArray::number(i) + " 0 0 " + (i % 2 ? "1" : "2") + " 0\n";
    return text;
}

} // namespace

class TestPedFile : public QObject
{
    Q_OBJECT

private slots:
    void goodFiles_data();
    void goodFiles();
    void refused_data();
    void refused();
    void refusalInSpanish();
    void memberLimit();
    void writtenAsRead();
    void idsMadeSafe_data();
    void idsMadeSafe();
    void roundTrip_data();
    void roundTrip();
};

void TestPedFile::goodFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("familyId");
    QTest::addColumn<QStringList>("members");

    // Sex 1 maps to M and 2 to F; phenotype 2 maps to +, 1 to - and 0 to ?. A has 1 and 2, so "A M
    // + - -"; C has 2 and 1 with parents A and B, so "C F - A B".
    QTest::newRow("spaces") << QByteArray("F1 A 0 0 1 2\nF1 B 0 0 2 0\nF1 C A B 2 1\n") << "F1"
                            << QStringList{"A M + - -", "B F ? - -", "C F - A B"};
    // This row expects the same family as "spaces". A # ends the columns even with no blank before
    // it, -9 also means untested, and the last line needs no newline.
    QTest::newRow("tabs, comments, blank lines, CR LF, byte-order mark")
        << QByteArray("\xEF\xBB\xBF# a family of three\r\n"
                      "\r\n"
                      "F1\tA\t0\t0\t1\t2   # the proband\r\n"
                      "   \t\r\n"
                      "F1  \t B 0\t0 2 -9#untested\r\n"
                      "#F1 X 0 0 1 2\n"
                      "F1 C A B 2 1")
        << "F1" << QStringList{"A M + - -", "B F ? - -", "C F - A B"};
    // Parents are resolved only after the whole file is read, yet members keep the order of the
    // file's lines.
    QTest::newRow("parents after their children")
        << QByteArray("FAM C P M 1 2\nFAM P G 0 1 1\nFAM M 0 0 2 0\nFAM G 0 0 1 0\n") << "FAM"
        << QStringList{"C M + P M", "P M - G -", "M F ? - -", "G M ? - -"};
    QTest::newRow("one parent given") << QByteArray("F D 0 M 2 0\nF M 0 0 2 2\nF S P 0 1 0\nF P 0 0 1 0\n") << "F"
                                      << QStringList{"D F ? - M", "M F + - -", "S M ? P -", "P M ? - -"};
    // Ids are taken as raw non-blank UTF-8 text; "%1", quotes and commas come back unchanged.
    QTest::newRow("any non-blank characters in ids")
        << QByteArray("Fam-1 Jos\xC3\xA9.1 0 0 1 0\nFam-1 a%1b,\"c\" Jos\xC3\xA9.1 0 2 2\n") << "Fam-1"
        << QStringList{QString::fromUtf8("Jos\xC3\xA9.1 M ? - -"), QString::fromUtf8("a%1b,\"c\" F + Jos\xC3\xA9.1 -")};
}

void TestPedFile::goodFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, familyId);
    QFETCH(QStringList, members);
    Family family;
    // A stale value set before reading; the check below shows readPed resets fields a PED file
    // does not carry.
    family.variantName = QStringLiteral("left from before");
    QString error;
    QVERIFY2(readPed(bytes, family, &error), qPrintable(error));
    QCOMPARE(error, QString());
    QCOMPARE(family.familyId, familyId);
    QCOMPARE(described(family), members);
    // The proband is the member at index 0, which is the first individual line of the file.
    QCOMPARE(family.proband, 0);
    QCOMPARE(family.variantName, QString());
    QCOMPARE(family.variantClass, VariantClass::Pathogenic);
    QCOMPARE(family.structureProblem(), QString());
}

void TestPedFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("five columns") << QByteArray("F A 0 0 1\n")
                                  << "line 1: 5 columns; a PED line has 6 (family, individual, father, mother, sex, "
                                     "phenotype)";
    QTest::newRow("seven columns, after a comment")
        << QByteArray("# head\nF A 0 0 1 2 7\n")
        << "line 2: 7 columns; a PED line has 6 (family, individual, father, mother, sex, phenotype)";
    // Text after # is dropped before columns are counted, so "#2" leaves five columns.
    QTest::newRow("a comment cuts a column off") << QByteArray("F A 0 0 1 #2\n")
                                                 << "line 1: 5 columns; a PED line has 6 (family, individual, father, "
                                                    "mother, sex, phenotype)";
    QTest::newRow("unknown father") << QByteArray("F A X 0 1 2\n")
                                    << "line 1: the father \"X\" of \"A\" is not in the file";
    QTest::newRow("unknown mother") << QByteArray("F A 0 0 2 0\n\nF B 0 Y 1 2\n")
                                    << "line 3: the mother \"Y\" of \"B\" is not in the file";
    // The message names the line of the refused member and, in brackets, the line where the
    // parent's sex was given.
    QTest::newRow("father a woman") << QByteArray("F A B 0 1 2\nF B 0 0 2 0\n")
                                    << "line 1: the father \"B\" of \"A\" is not a man (his sex on line 2 is not 1)";
    QTest::newRow("mother a man") << QByteArray("F B 0 0 1 0\nF A 0 B 1 2\n")
                                  << "line 2: the mother \"B\" of \"A\" is not a woman (her sex on line 1 is not 2)";
    QTest::newRow("own father") << QByteArray("F A 0 0 1 0\nF B B 0 1 0\n")
                                << "line 2: \"B\" is their own ancestor";
    QTest::newRow("a loop over two generations")
        << QByteArray("F X 0 0 1 0\nF A B 0 1 2\nF B C 0 1 0\nF C A 0 1 0\n")
        << "line 2: \"A\" is their own ancestor";
    QTest::newRow("duplicate id") << QByteArray("F A 0 0 1 0\n\nF A 0 0 2 0\n")
                                  << "line 3: \"A\" is listed twice (first on line 1)";
    QTest::newRow("two families") << QByteArray("F A 0 0 1 0\nG B 0 0 1 0\n")
                                  << "line 2: a second family \"G\"; the file holds one family (\"F\" from line 1)";
    QTest::newRow("sex 0") << QByteArray("F A 0 0 0 0\n") << "line 1: sex \"0\" of \"A\": 1 (male) or 2 (female) expected";
    QTest::newRow("sex M") << QByteArray("F A 0 0 M 0\n") << "line 1: sex \"M\" of \"A\": 1 (male) or 2 (female) expected";
    QTest::newRow("phenotype 3")
        << QByteArray("F A 0 0 1 3\n")
        << "line 1: phenotype \"3\" of \"A\": the GLA test result is 2 (variant found), 1 (no variant), 0 or -9 "
           "(untested)";
    // The phenotype is matched as text, so "-9.0" is refused even though it equals -9 as a number.
    QTest::newRow("phenotype -9.0")
        << QByteArray("F A 0 0 1 0\nF B 0 0 1 -9.0\n")
        << "line 2: phenotype \"-9.0\" of \"B\": the GLA test result is 2 (variant found), 1 (no variant), 0 or -9 "
           "(untested)";
    QTest::newRow("individual 0") << QByteArray("F 0 0 0 1 0\n")
                                  << "line 1: the individual id 0 stands for a parent not in the file";
    QTest::newRow("not UTF-8") << QByteArray("F A 0 0 1 0\nF \xFF 0 0 1 0\n") << "line 2: the text is not UTF-8";
    // The escape byte inside the id comes back as \x1b in the message, while the sex error is
    // still reported for that id.
    QTest::newRow("control characters shown as escapes")
        << QByteArray("F A\x1B[2J 0 0 3 0\n") << "line 1: sex \"3\" of \"A\\x1b[2J\": 1 (male) or 2 (female) expected";
    QTest::newRow("no individual") << QByteArray("# nothing\n\n") << "the file lists no individual";
    QTest::newRow("empty") << QByteArray() << "the file lists no individual";
}

// The target family is filled beforehand so the checks below can show that a refused read leaves
// it exactly as it was.
void TestPedFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    Family family;
    family.familyId = QStringLiteral("kept");
    family.members.resize(1);
    family.members[0].id = QStringLiteral("K");
    QString message;
    QVERIFY(!readPed(bytes, family, &message));
    QCOMPARE(message, error);
    // A refused file leaves the family as it was.
    QCOMPARE(family.familyId, QStringLiteral("kept"));
    QCOMPARE(described(family), QStringList{"K M ? - -"});
    // Passing no error pointer changes only the message, not the refusal.
    QVERIFY(!readPed(bytes, family)); // no message asked
}

void TestPedFile::refusalInSpanish()
{
    Language spanish;
    spanish.EnEspanol = true;
    Family family;
    QString error;
    // The same duplicate-id refusal as in refused_data, with the message in Spanish because the
    // Language flag is set.
    QVERIFY(!readPed("F A 0 0 1 0\nF A 0 0 1 0\n", family, &error, spanish));
    QCOMPARE(error, QString::fromUtf8("línea 2: \"A\" aparece dos veces (la primera en la línea 1)"));
}

void TestPedFile::memberLimit()
{
    Family family;
    QString error;
    QVERIFY2(readPed(founders(499), family, &error), qPrintable(error));
    QCOMPARE(family.size(), 499);
    QVERIFY(!readPed("# 500 founders\n" + founders(500), family, &error));
    QCOMPARE(error, QStringLiteral("line 501: the family has 500 members or more; a file holds at most 499"));
    // The refused second read keeps the 499 members from the first read.
    QCOMPARE(family.size(), 499);
}

// Members keep their order, a parent not in the family is 0, untested is 0
// whatever the file said, columns are separated by tabs.
void TestPedFile::writtenAsRead()
{
    Family family;
    // In this family -9 is written back as 0, the comment and extra blanks are dropped, and a
    // parent's id is written where the file had one.
    QVERIFY(readPed("FAM C P M 1 2\nFAM P 0 0 1 1  # father\nFAM M 0 0 2 -9\nFAM D 0 M 2 0\n", family));
    QCOMPARE(writePed(family), QByteArray("FAM\tC\tP\tM\t1\t2\n"
                                          "FAM\tP\t0\t0\t1\t1\n"
                                          "FAM\tM\t0\t0\t2\t0\n"
                                          "FAM\tD\t0\tM\t2\t0\n"));
    // What the format does not hold is left out.
    family.familyId.clear();
    family.at(0).label = QStringLiteral("J. D.");
    family.at(0).birthYear = 1980;
    family.at(1).deceased = true;
    family.variantName = QStringLiteral("c.644A>G");
    // With no family id the writer uses FAM1. The label, birth year, death and variant name are
    // not written, so the output starts the same.
    QVERIFY(writePed(family).startsWith("FAM1\tC\tP\tM\t1\t2\nFAM1\tP\t0\t0\t1\t1\n"));
    family.familyId = QStringLiteral("Smith family #2");
    // The blank characters and # are each replaced with _, so " #" becomes "__".
    QVERIFY(writePed(family).startsWith("Smith_family__2\tC\t"));
}

void TestPedFile::idsMadeSafe_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("ids the format carries are kept")
        << QStringList{"A", "b.2", "x,y", "%1"} << QStringList{"A", "b.2", "x,y", "%1"};
    QTest::newRow("blanks and # become _") << QStringList{"Ana Maria", "x\ty", "no#3"}
                                          << QStringList{"Ana_Maria", "x_y", "no_3"};
    // "a b" would become "a_b", but that id is kept as given, and "a_b_2" is taken too. So it gets
    // the next free number, "a_b_3". "a  b" has two blanks, so it becomes "a__b".
    QTest::newRow("a name taken gets a number; the kept id wins")
        << QStringList{"a b", "a_b", "a  b", "a_b_2"} << QStringList{"a_b_3", "a_b", "a__b", "a_b_2"};
    // "0" would read back as an unknown parent, so it is written as "_0". The empty id would clash
    // with the kept "_" and gets a numbered name instead.
    QTest::newRow("empty and 0") << QStringList{"", "0", "_"} << QStringList{"__2", "_0", "_"};
}

void TestPedFile::idsMadeSafe()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, written);
    Family family;
    for (const QString &id : ids) {
        FamilyMember member;
        member.id = id;
        family.members.push_back(member);
    }
    // pedIds gives, in member order, the ids that writePed puts in the file. The read-back below
    // checks that they survive a real parse.
    QCOMPARE(pedIds(family), written);
    // The file reads back with those ids.
    Family read;
    QString error;
    QVERIFY2(readPed(writePed(family), read, &error), qPrintable(error));
    QStringList readIds;
    for (const FamilyMember &m : read.members)
        readIds << m.id;
    QCOMPARE(readIds, written);
}

void TestPedFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Parents come after children and -9 is used, so the first write differs from these bytes. The
    // test only needs the read family to be preserved.
    QTest::newRow("three generations, parents after children")
        << QByteArray("# proband first\n"
                      "Fab7 III-1 II-1 II-2 1 2\n"
                      "Fab7 II-3 I-1 I-2 2 0\n"
                      "Fab7 II-1 0 0 1 1\n"
                      "Fab7 II-2 I-1 I-2 2 0\n"
                      "Fab7 I-1 0 0 1 -9\n"
                      "Fab7 I-2 0 0 2 1\n"
                      "Fab7 III-2 0 II-3 2 2\n");
    QTest::newRow("one member") << QByteArray("X only 0 0 2 0\n");
    QTest::newRow("ids with quotes, commas and accents")
        << QByteArray("F \"a\" 0 0 1 2\nF b,c \"a\" 0 2 1\nF \xC3\xB1 0 b,c 1 0\n");
}

void TestPedFile::roundTrip()
{
    QFETCH(QByteArray, bytes);
    Family first;
    QString error;
    QVERIFY2(readPed(bytes, first, &error), qPrintable(error));
    const QByteArray written = writePed(first);
    Family second;
    QVERIFY2(readPed(written, second, &error), qPrintable(error));
    QCOMPARE(second.familyId, first.familyId);
    QCOMPARE(described(second), described(first));
    // described shows parents only by id, so the parent indices are also compared, to confirm that
    // the member order and links match.
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(second.at(i).father, first.at(i).father);
        QCOMPARE(second.at(i).mother, first.at(i).mother);
    }
    // A second write of the re-read family must give the same bytes, so after one pass, writing
    // and reading change nothing more.
    QCOMPARE(writePed(second), written);
}

// The tests need no display, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestPedFile)
#include "tst_pedfile.moc"
