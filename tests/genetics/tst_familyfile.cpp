// The family file: a family saved and read back whole, every refusal with
// its reason (and the family read into left as it was), the file's mode and
// an old file kept when a save fails.

#include "childprocess.h"

#include "genetics/core/familyfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sys/stat.h>

using namespace genetics;

// Test class for reading and writing family files. Each private slot is one QtTest case, and each
// `_data` slot feeds the rows of the slot with the same name. Every case works in its own
// temporary directory, set up by `init`.
class TestFamilyFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and before every data row, so no case sees
    // another's files or warnings.
    void init();

    void roundTrip();
    void writtenAsDocumented();
    void readsHandWrittenFile();
    void readsDocumentedExample();
    void refusedBytes_data();
    void refusedBytes();
    void refusedFiles_data();
    void refusedFiles();
    void inconsistentFamilyNotSaved_data();
    void inconsistentFamilyNotSaved();
    void ownerOnly_data();
    void ownerOnly();
    void failedSaveKeepsGoodFile_data();
    void failedSaveKeepsGoodFile();

private:
    // Builds a file name inside the current temporary directory; every test uses this so that
    // nothing is written outside it.
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    // Replaced in `init`. Dropping the old QTemporaryDir removes it along with its contents, so
    // each case starts in an empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Builds a member in one call. `father` and `mother` are indexes into `Family::members`, with -1
// for a parent not in the family; a `birthYear` of 0 stands for an unknown year, as II-3 below
// shows.
FamilyMember member(const QString &id, const QString &label, Sex sex, int father, int mother, int birthYear,
                    TestResult test)
{
    FamilyMember m;
    m.id = id;
    m.label = label;
    m.sex = sex;
    m.father = father;
    m.mother = mother;
    m.birthYear = birthYear;
    m.test = test;
    return m;
}

// Three generations, with every field of family.h set somewhere:
//
//   I-1 (grandfather, died at 71) = I-2 (grandmother, died, age unknown)
//          |                                     |
//   II-1 (mother, variant) = II-2 (father, married in, no variant)   II-3 (uncle, birth year unknown)
//          |
//   III-1 (proband, variant)   III-2 (daughter, untested)
Family threeGenerations()
{
    Family f;
    f.familyId = QStringLiteral("FAM-7");
    f.variantName = QStringLiteral("GLA c.644A>G (p.Asn215Ser)");
    f.variantClass = VariantClass::LikelyPathogenic;
    // Order matters, because parents are given by index: 0 I-1, 1 I-2, 2 II-1, 3 II-2, 4 II-3, 5
    // III-1, 6 III-2. For example, III-1 has father 3 (II-2) and mother 2 (II-1). The labels cover
    // non-ASCII text, embedded quotes and an empty string.
    f.members = {
        member("I-1", "Grandfather", Sex::Male, -1, -1, 1930, TestResult::Untested),
        member("I-2", QString::fromUtf8("Abuela Núñez"), Sex::Female, -1, -1, 1934, TestResult::Untested),
        member("II-1", "Mother", Sex::Female, 0, 1, 1960, TestResult::VariantFound),
        member("II-2", "", Sex::Male, -1, -1, 1958, TestResult::NoVariant),
        member("II-3", "Uncle \"Tito\"", Sex::Male, 0, 1, 0, TestResult::Untested),
        member("III-1", "Proband", Sex::Male, 3, 2, 1988, TestResult::VariantFound),
        member("III-2", "Sister", Sex::Female, 3, 2, 1992, TestResult::Untested),
    };
    // I-1 is deceased with a known age. I-2 is deceased but keeps the default age, which the
    // writer must put out as null (see `writtenAsDocumented`).
    f.members[0].deceased = true;
    f.members[0].ageAtDeath = 71;
    f.members[0].organInvolvement = true;
    f.members[1].deceased = true;
    f.members[2].organInvolvement = true;
    f.members[5].organInvolvement = true;
    // Index 5 is III-1; the file stores the proband by that id, not by the index.
    f.proband = 5;
    return f;
}

// A family that is none of the test families: what a refused read must leave.
Family sentinel()
{
    // Each field differs from both `threeGenerations` and `smallFile`. So any field that a refused
    // read overwrote would show up in `compareFamilies`.
    Family f;
    f.familyId = QStringLiteral("untouched");
    f.variantName = QStringLiteral("c.1A>G");
    f.variantClass = VariantClass::Benign;
    f.members = {member("S", "S", Sex::Female, -1, -1, 2000, TestResult::NoVariant)};
    return f;
}

// Every field, compared one by one with its name in the failure.
void compareFamilies(const Family &actual, const Family &expected)
{
    // On a failure, QCOMPARE and QVERIFY2 return from this helper only. The member loop below is
    // never reached with mismatched sizes, so `at(i)` stays in range for both families.
    QCOMPARE(actual.familyId, expected.familyId);
    QCOMPARE(actual.variantName, expected.variantName);
    QCOMPARE(int(actual.variantClass), int(expected.variantClass));
    QCOMPARE(actual.proband, expected.proband);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const FamilyMember &a = actual.at(i);
        const FamilyMember &e = expected.at(i);
        // The member's id is used as the failure text, so a mismatch says which member differs,
        // not just which field.
        const QByteArray who = e.id.toUtf8();
        QVERIFY2(a.id == e.id, who.constData());
        QVERIFY2(a.label == e.label, who.constData());
        QVERIFY2(a.sex == e.sex, who.constData());
        QVERIFY2(a.father == e.father, who.constData());
        QVERIFY2(a.mother == e.mother, who.constData());
        QVERIFY2(a.birthYear == e.birthYear, who.constData());
        QVERIFY2(a.deceased == e.deceased, who.constData());
        QVERIFY2(a.ageAtDeath == e.ageAtDeath, who.constData());
        QVERIFY2(a.test == e.test, who.constData());
        QVERIFY2(a.organInvolvement == e.organInvolvement, who.constData());
    }
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker text rather than empty bytes, so it can never
    // match real file content by accident.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened (WriteOnly truncates it) and every byte was written; a short
    // write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    // `lstat` reports a symbolic link's own mode, not its target's. A failed call returns 0, which
    // equals none of the expected modes.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The mask drops the file-type bits and keeps the permission, setuid, setgid and sticky bits,
    // so the result compares directly with 0600.
    return info.st_mode & 07777;
}

// A small valid file as docs/family-file.md describes it, written by hand:
// a mother with the variant and her son.
QJsonObject smallFile()
{
    // File order is mother M (index 0), F (1), son S (2). The son names M as mother and has an
    // explicit null father, so F is not his father. Many optional keys and `familyId` are left out
    // on purpose.
    QJsonObject mother{{"id", "M"}, {"label", "Mother"}, {"sex", "female"}, {"test", "variant-found"}};
    QJsonObject son{{"id", "S"}, {"sex", "male"}, {"mother", "M"}, {"father", QJsonValue::Null}};
    QJsonObject father{{"id", "F"}, {"sex", "male"}};
    return QJsonObject{{"format", "velnora-family"},
                       {"version", 1},
                       {"variant", QJsonObject{{"name", "c.644A>G"}, {"class", "pathogenic"}}},
                       {"proband", "S"},
                       {"members", QJsonArray{mother, father, son}}};
}

QByteArray bytesOf(const QJsonObject &o)
{
    // Uses QJsonDocument's default indented output. Key order comes from QJsonObject, not from the
    // family writer.
    return QJsonDocument(o).toJson();
}

// Changes one member of the small file.
std::function<void(QJsonObject &)> onMember(int i, const QString &key, const QJsonValue &value)
{
    // The returned change captures its arguments by value, so it can be applied after they go out
    // of scope. Passing QJsonValue::Undefined as the value removes the key instead of setting it.
    return [=](QJsonObject &o) {
        QJsonArray members = o["members"].toArray();
        QJsonObject m = members[i].toObject();
        if (value.isUndefined())
            m.remove(key);
        else
            m[key] = value;
        // `toArray()` and `toObject()` return copies. Without writing both back, the change would
        // be lost.
        members[i] = m;
        o["members"] = members;
    };
}

std::function<void(QJsonObject &)> onRoot(const QString &key, const QJsonValue &value)
{
    // Same convention as `onMember`, applied to a top-level key: Undefined removes the key.
    return [=](QJsonObject &o) {
        if (value.isUndefined())
            o.remove(key);
        else
            o[key] = value;
    };
}

} // namespace

void TestFamilyFile::init()
{
    // Any warning (a failed arg(), a bad conversion) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    // A fresh directory per case or row. If it cannot be created, the case stops here rather than
    // writing somewhere else.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Saved and read back, in memory and through a file, the family is the same
// in every field.
void TestFamilyFile::roundTrip()
{
    const Family family = threeGenerations();
    QString error;
    // `toBytes` reports success as non-empty bytes and puts its reason in `error` otherwise.
    const QByteArray bytes = toBytes(family, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    // Reading into the sentinel, not a default family, shows that `fromBytes` sets every field
    // rather than leaving stale ones.
    Family back = sentinel();
    QVERIFY2(fromBytes(bytes, back, &error), qPrintable(error));
    compareFamilies(back, family);

    QVERIFY2(saveFamilyFile(path("family.json"), family, &error), qPrintable(error));
    // The saved file holds exactly the in-memory bytes, so the two paths cannot drift apart.
    QCOMPARE(readAll(path("family.json")), bytes);
    Family loaded = sentinel();
    QVERIFY2(loadFamilyFile(path("family.json"), loaded, &error), qPrintable(error));
    compareFamilies(loaded, family);
}

// The bytes follow the documented format, read here with the JSON parser
// alone: the format and version, parents and proband by id, unknown values
// as null.
void TestFamilyFile::writtenAsDocumented()
{
    const QByteArray bytes = toBytes(threeGenerations());
    // The fixed prefix pins the key order and the four-space indentation at the start, which
    // parsing alone would not check.
    QVERIFY(bytes.startsWith("{\n    \"format\": \"velnora-family\",\n    \"version\": 1,"));
    QJsonParseError parse;
    // Only the JSON parser is used here, so these checks do not depend on `fromBytes`.
    const QJsonObject o = QJsonDocument::fromJson(bytes, &parse).object();
    QCOMPARE(parse.error, QJsonParseError::NoError);
    QCOMPARE(o["familyId"].toString(), QStringLiteral("FAM-7"));
    QCOMPARE(o["variant"]["name"].toString(), QStringLiteral("GLA c.644A>G (p.Asn215Ser)"));
    QCOMPARE(o["variant"]["class"].toString(), QStringLiteral("likely-pathogenic"));
    QCOMPARE(o["proband"].toString(), QStringLiteral("III-1"));
    const QJsonArray members = o["members"].toArray();
    QCOMPARE(members.size(), 7);
    const QJsonObject grandfather = members[0].toObject();
    // Unknown values are written as explicit nulls: I-1's father, I-2's age at death (deceased
    // with the default age), and II-3's birth year of 0 (members[4]).
    QCOMPARE(grandfather["father"], QJsonValue(QJsonValue::Null));
    QCOMPARE(grandfather["deceased"], QJsonValue(true));
    QCOMPARE(grandfather["ageAtDeath"], QJsonValue(71));
    QCOMPARE(grandfather["organInvolvement"], QJsonValue(true));
    QCOMPARE(members[1].toObject()["ageAtDeath"], QJsonValue(QJsonValue::Null));
    QCOMPARE(members[1].toObject()["label"].toString(), QString::fromUtf8("Abuela Núñez"));
    QCOMPARE(members[4].toObject()["birthYear"], QJsonValue(QJsonValue::Null));
    const QJsonObject proband = members[5].toObject();
    QCOMPARE(proband["id"].toString(), QStringLiteral("III-1"));
    QCOMPARE(proband["sex"].toString(), QStringLiteral("male"));
    // Parent indexes become ids. III-1's father index 3 is written as "II-2".
    QCOMPARE(proband["father"].toString(), QStringLiteral("II-2"));
    QCOMPARE(proband["mother"].toString(), QStringLiteral("II-1"));
    QCOMPARE(proband["birthYear"], QJsonValue(1988));
    QCOMPARE(proband["test"].toString(), QStringLiteral("variant-found"));
    QCOMPARE(members[3].toObject()["test"].toString(), QStringLiteral("no-variant"));
    QCOMPARE(members[6].toObject()["test"].toString(), QStringLiteral("untested"));
}

// A file written by hand: optional keys left out or null take their
// defaults, keys this version does not know are ignored wherever they are.
void TestFamilyFile::readsHandWrittenFile()
{
    QJsonObject o = smallFile();
    // Unknown keys are added at three levels: the root, inside `variant`, and inside a member. All
    // must be ignored.
    o["comment"] = "made by hand";
    o["futureList"] = QJsonArray{1, 2, 3};
    QJsonObject variant = o["variant"].toObject();
    variant["laboratory"] = QJsonObject{{"city", "somewhere"}};
    o["variant"] = variant;
    onMember(0, "hairColour", "brown")(o);
    // Sets on the mother every optional member field that `smallFile` leaves out, so each one's
    // reading is checked.
    onMember(0, "birthYear", 1961)(o);
    onMember(0, "deceased", true)(o);
    onMember(0, "ageAtDeath", 58)(o);
    onMember(0, "organInvolvement", true)(o);

    Family family = sentinel();
    QString error;
    QVERIFY2(fromBytes(bytesOf(o), family, &error), qPrintable(error));
    // With no `familyId` key, the id reads as an empty string, not as the sentinel's value.
    QCOMPARE(family.familyId, QString());
    QCOMPARE(family.variantName, QStringLiteral("c.644A>G"));
    QCOMPARE(int(family.variantClass), int(VariantClass::Pathogenic));
    QCOMPARE(family.size(), 3);
    // The proband id "S" resolves to its position in the file's members array, 2.
    QCOMPARE(family.proband, 2);
    const FamilyMember &mother = family.at(0);
    QCOMPARE(mother.label, QStringLiteral("Mother"));
    QCOMPARE(int(mother.sex), int(Sex::Female));
    QCOMPARE(mother.birthYear, 1961);
    QVERIFY(mother.deceased);
    QCOMPARE(mother.ageAtDeath, 58);
    QVERIFY(mother.organInvolvement);
    QCOMPARE(int(mother.test), int(TestResult::VariantFound));
    const FamilyMember &son = family.at(2);
    QCOMPARE(son.label, QString());
    // Defaults for a member with almost nothing set: a null father gives -1, and "M" resolves to
    // index 0. A missing birth year gives 0, a missing age at death gives -1, and a missing test
    // gives Untested.
    QCOMPARE(son.father, -1);
    QCOMPARE(son.mother, 0);
    QCOMPARE(son.birthYear, 0);
    QVERIFY(!son.deceased);
    QCOMPARE(son.ageAtDeath, -1);
    QCOMPARE(int(son.test), int(TestResult::Untested));
    QVERIFY(!son.organInvolvement);
}

// The example of docs/family-file.md reads as the text around it says, and
// is what the program writes for that family.
void TestFamilyFile::readsDocumentedExample()
{
    // The documentation is found through this environment variable; without it the test is
    // skipped, not failed.
    const QByteArray source = qgetenv("VELNORA_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("VELNORA_SOURCE_DIR is not set (the test is run outside ctest)");
    const QByteArray doc = readAll(QDir(QString::fromLocal8Bit(source)).filePath("docs/family-file.md"));
    // Finds the first json code block. The 8 used below is the length of the opening fence
    // "```json\n" (3 + 4 + 1 bytes).
    const qsizetype start = doc.indexOf("```json\n");
    QVERIFY(start >= 0);
    // The closing fence is searched only after the opening one, so the opening fence cannot be
    // mistaken for it.
    const qsizetype end = doc.indexOf("```", start + 8);
    QVERIFY(end > start);
    Family family = sentinel();
    QString error;
    QVERIFY2(fromBytes(doc.mid(start + 8, end - start - 8), family, &error), qPrintable(error));
    QCOMPARE(family.familyId, QStringLiteral("FAM-7"));
    QCOMPARE(family.size(), 3);
    // In the example, the proband is II-1 and his parents are I-1 (no variant) and I-2 (variant
    // found).
    QCOMPARE(family.at(family.proband).id, QStringLiteral("II-1"));
    const FamilyMember &son = family.at(family.proband);
    QCOMPARE(family.at(son.father).id, QStringLiteral("I-1"));
    QCOMPARE(family.at(son.mother).id, QStringLiteral("I-2"));
    QCOMPARE(int(family.at(son.mother).test), int(TestResult::VariantFound));
    QCOMPARE(int(family.at(son.father).test), int(TestResult::NoVariant));
    // Written back, it is the example to the byte: the documented layout.
    QCOMPARE(toBytes(family), doc.mid(start + 8, end - start - 8));
}

void TestFamilyFile::refusedBytes_data()
{
    using Change = std::function<void(QJsonObject &)>;
    // In `message`, `spanish` selects the language passed to the reader. `message` is matched as a
    // prefix or a suffix of the error, never as the whole text.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("message");

    // Applies one change to a fresh copy of the small valid file, so each row differs from a valid
    // file in exactly the named way.
    auto changed = [](const Change &change) {
        QJsonObject o = smallFile();
        change(o);
        return bytesOf(o);
    };
    // Combines two changes into one row. The inner lambda copies both, since it outlives this
    // call's arguments.
    auto both = [&](const Change &a, const Change &b) {
        return changed([=](QJsonObject &o) {
            a(o);
            b(o);
        });
    };

    // Truncated JSON. The byte offset in the message is not pinned, so only the prefix is given.
    QTest::newRow("not JSON") << QByteArray("{\"format\": \"velnora-family\", \"version\": 1,") << false
                              << "it is damaged: it is not valid JSON (at byte ";
    // Empty input is reported as invalid JSON at byte 0, not as an empty family.
    QTest::newRow("empty file") << QByteArray() << false << "it is damaged: it is not valid JSON (at byte 0)";
    QTest::newRow("an array") << QByteArray("[1, 2]") << false << "it is not a Velnora family file";
    QTest::newRow("another format") << changed(onRoot("format", "ped")) << false
                                    << "it is not a Velnora family file";
    QTest::newRow("no format") << changed(onRoot("format", QJsonValue::Undefined)) << false
                               << "it is not a Velnora family file";

    // The message names the version found in the file (3) and the one this reader handles (1).
    const QString newer = "it was written by a newer version of Velnora (format 3); this version reads format 1";
    QTest::newRow("newer version") << changed(onRoot("version", 3)) << false << newer;
    // A newer file is judged by its version alone, whatever its shape.
    QTest::newRow("newer version, other shape")
        << both(onRoot("version", 3), onRoot("members", "one string")) << false << newer;
    QTest::newRow("newer version, Spanish")
        << changed(onRoot("version", 3)) << true
        << QString::fromUtf8("lo ha escrito una versión más reciente de Velnora (formato 3); esta versión lee el formato 1");
    QTest::newRow("no version") << changed(onRoot("version", QJsonValue::Undefined)) << false
                                << "it is damaged: version is missing or not valid";
    // Text, zero and a fraction are all "damaged". Only a larger whole number is reported as
    // newer.
    QTest::newRow("version as text") << changed(onRoot("version", "1")) << false
                                     << "it is damaged: version is missing or not valid";
    QTest::newRow("version 0") << changed(onRoot("version", 0)) << false
                               << "it is damaged: version is missing or not valid";
    QTest::newRow("version 1.5") << changed(onRoot("version", 1.5)) << false
                                 << "it is damaged: version is missing or not valid";

    QTest::newRow("no variant") << changed(onRoot("variant", QJsonValue::Undefined)) << false
                                << "it is damaged: variant is missing or not valid";
    QTest::newRow("unknown class")
        << changed(onRoot("variant", QJsonObject{{"name", "x"}, {"class", "probably bad"}})) << false
        << "it is damaged: variant.class is missing or not valid";
    QTest::newRow("members not a list") << changed(onRoot("members", QJsonObject())) << false
                                        << "it is damaged: members is missing or not valid";
    // A members array that is present but empty is refused with its own message, distinct from a
    // missing or non-array one.
    QTest::newRow("no member") << changed(onRoot("members", QJsonArray())) << false
                               << "it is damaged: the family has no member";
    QTest::newRow("no proband") << changed(onRoot("proband", QJsonValue::Undefined)) << false
                                << "it is damaged: proband is missing or not valid";
    QTest::newRow("unknown proband") << changed(onRoot("proband", "Z")) << false
                                     << "it is damaged: the proband, Z, is not in the family";

    // Replaces member 1 (F) with a bare string, so the member itself, not one of its fields, is
    // invalid.
    QTest::newRow("member not an object") << changed([](QJsonObject &o) {
        QJsonArray members = o["members"].toArray();
        members[1] = "F";
        o["members"] = members;
    }) << false << "it is damaged: members[1] is missing or not valid";
    // Field-level problems name the member by its position, as `members[i]`. Relation problems
    // below name members by id.
    QTest::newRow("no id") << changed(onMember(1, "id", QJsonValue::Undefined)) << false
                           << "it is damaged: members[1].id is missing or not valid";
    // An id of spaces only is refused like a missing one.
    QTest::newRow("blank id") << changed(onMember(1, "id", "  ")) << false
                              << "it is damaged: members[1].id is missing or not valid";
    // Renaming member 1 to M makes two members share the id M.
    QTest::newRow("duplicate id") << changed(onMember(1, "id", "M")) << false
                                  << "it is damaged: the id M is used twice";
    // Sex must be one of the spelled-out words. The abbreviation "f" is refused.
    QTest::newRow("unknown sex") << changed(onMember(0, "sex", "f")) << false
                                 << "it is damaged: members[0].sex is missing or not valid";
    QTest::newRow("no sex") << changed(onMember(2, "sex", QJsonValue::Undefined)) << false
                            << "it is damaged: members[2].sex is missing or not valid";
    // `label` may be left out, but when present it must be a string.
    QTest::newRow("label a number") << changed(onMember(0, "label", 7)) << false
                                    << "it is damaged: members[0].label is missing or not valid";
    QTest::newRow("birth year a fraction") << changed(onMember(0, "birthYear", 1960.5)) << false
                                           << "it is damaged: members[0].birthYear is missing or not valid";
    QTest::newRow("birth year as text") << changed(onMember(0, "birthYear", "1960")) << false
                                        << "it is damaged: members[0].birthYear is missing or not valid";
    // A negative age is refused even for a member marked deceased.
    QTest::newRow("negative age at death")
        << both(onMember(0, "deceased", true), onMember(0, "ageAtDeath", -3)) << false
        << "it is damaged: members[0].ageAtDeath is missing or not valid";
    // An age at death on a member not marked deceased is a consistency problem, so the message
    // names the member by id.
    QTest::newRow("age at death, living") << changed(onMember(0, "ageAtDeath", 40)) << false
                                          << "it is damaged: M has an age at death but is not marked deceased";
    QTest::newRow("deceased as text") << changed(onMember(0, "deceased", "yes")) << false
                                      << "it is damaged: members[0].deceased is missing or not valid";
    QTest::newRow("unknown test result") << changed(onMember(0, "test", "positive")) << false
                                         << "it is damaged: members[0].test is missing or not valid";
    // An empty parent id is an invalid field. A non-empty id that matches nobody gets the "not in
    // the family" message instead (see the next two rows).
    QTest::newRow("parent id empty") << changed(onMember(2, "father", "")) << false
                                     << "it is damaged: members[2].father is missing or not valid";

    QTest::newRow("unknown father") << changed(onMember(2, "father", "X-9")) << false
                                    << "it is damaged: the father of S, X-9, is not in the family";
    QTest::newRow("unknown mother") << changed(onMember(2, "mother", "X-9")) << false
                                    << "it is damaged: the mother of S, X-9, is not in the family";
    // M exists but is female, so she cannot be the father; likewise F cannot be the mother.
    QTest::newRow("father a woman") << changed(onMember(2, "father", "M")) << false
                                    << "it is damaged: the father of S, M, is not a man";
    QTest::newRow("mother a man") << changed(onMember(2, "mother", "F")) << false
                                  << "it is damaged: the mother of S, F, is not a woman";
    // F listed as his own father is the shortest ancestry loop.
    QTest::newRow("own father") << changed(onMember(1, "father", "F")) << false
                                << "it is damaged: F is their own ancestor";
    // The mother's father is her own son.
    QTest::newRow("loop over generations") << changed(onMember(0, "father", "S")) << false
                                           << "is their own ancestor";
    QTest::newRow("unknown father, Spanish") << changed(onMember(2, "father", "X-9")) << true
                                             << QString::fromUtf8("está dañado: el padre de S, X-9, no está en la familia");
}

// Each refused file says why, and the family read into keeps what it held.
void TestFamilyFile::refusedBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, spanish);
    QFETCH(QString, message);

    Family family = sentinel();
    QString error;
    QVERIFY(!fromBytes(bytes, family, &error, Language{spanish}));
    // Rows give either a prefix (the invalid-JSON offset varies) or a suffix (the looping member
    // varies); full messages pass both ways.
    QVERIFY2(error.startsWith(message) || error.endsWith(message), qPrintable(error));
    compareFamilies(family, sentinel());

    // The same through a file.
    QVERIFY(put(path("refused.json"), bytes));
    // Cleared so that the file check cannot pass on the message left from the in-memory check.
    error.clear();
    QVERIFY(!loadFamilyFile(path("refused.json"), family, &error, Language{spanish}));
    QVERIFY2(error.startsWith(message) || error.endsWith(message), qPrintable(error));
    compareFamilies(family, sentinel());
}

void TestFamilyFile::refusedFiles_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "missing" << "there is no such file";
    // These three cases share one message, and QCOMPARE in `refusedFiles` demands it exactly.
    QTest::newRow("a folder") << "folder" << "it is not a regular file of at most 4 MiB";
    QTest::newRow("a symbolic link") << "link" << "it is not a regular file of at most 4 MiB";
    QTest::newRow("over 4 MiB") << "large" << "it is not a regular file of at most 4 MiB";
}

// What is not a small regular file is not read at all.
void TestFamilyFile::refusedFiles()
{
    QFETCH(QString, what);
    QFETCH(QString, message);

    const QString file = path("family.json");
    QString error;
    const QByteArray good = toBytes(threeGenerations(), &error);
    QVERIFY2(!good.isEmpty(), qPrintable(error));
    // The "missing" row creates nothing at `file`.
    if (what == "folder") {
        QVERIFY(QDir().mkdir(file));
    } else if (what == "link") {
        QVERIFY(put(path("target.json"), good));
        // The link's target is a valid family file, yet the link is still refused: links are not
        // followed.
        QVERIFY(QFile::link(path("target.json"), file));
    } else if (what == "large") {
        // A valid file padded with blanks past the limit.
        QVERIFY(put(file, good + QByteArray(4 * 1024 * 1024, ' ')));
    }
    Family family = sentinel();
    QVERIFY(!loadFamilyFile(file, family, &error));
    QCOMPARE(error, message);
    compareFamilies(family, sentinel());
}

void TestFamilyFile::inconsistentFamilyNotSaved_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("message");

    // Messages name members by id. Case numbers map to the switch in `inconsistentFamilyNotSaved`.
    QTest::newRow("no member") << 0 << "the family cannot be saved: the family has no member";
    QTest::newRow("duplicate id") << 1 << "the family cannot be saved: the id II-1 is used twice";
    QTest::newRow("father a woman") << 2 << "the family cannot be saved: the father of III-1, II-1, is not a man";
    QTest::newRow("parent out of range") << 3 << "the family cannot be saved: III-2 has a parent who is not in the family";
    QTest::newRow("loop") << 4 << "the family cannot be saved: I-1 is their own ancestor";
    QTest::newRow("proband out of range") << 5 << "the family cannot be saved: the proband is not in the family";
}

// A family that could not be read back is not written.
void TestFamilyFile::inconsistentFamilyNotSaved()
{
    QFETCH(int, change);
    QFETCH(QString, message);

    Family family = threeGenerations();
    // Indexes follow `threeGenerations`. Case 1 gives II-3 the id II-1. Case 2 makes II-1 (a
    // woman) III-1's father. Case 3 sets index 7, one past the last of seven members. Case 4 makes
    // I-1's father his grandson III-1, closing the loop I-1, II-1, III-1. Case 5 puts the proband
    // out of range.
    switch (change) {
    case 0: family.members.clear(); break;
    case 1: family.members[4].id = "II-1"; break;
    case 2: family.members[5].father = 2; break;
    case 3: family.members[6].mother = 7; break;
    case 4: family.members[0].father = 5; break;
    case 5: family.proband = 7; break;
    }
    QString error;
    // A refused family gives empty bytes together with the same message that `saveFamilyFile`
    // reports.
    QVERIFY(toBytes(family, &error).isEmpty());
    QCOMPARE(error, message);
    error.clear();
    QVERIFY(!saveFamilyFile(path("family.json"), family, &error));
    QCOMPARE(error, message);
    // The refusal comes before anything touches the disk; not even an empty or partial file is
    // left.
    QVERIFY(!QFile::exists(path("family.json")));
}

void TestFamilyFile::ownerOnly_data()
{
    // 0 marks the row with no earlier file. Other values are the mode given to that file.
    QTest::addColumn<int>("oldMode"); // 0: no old file

    QTest::newRow("new file") << 0;
    QTest::newRow("replaces a 0644 file") << 0644;
    QTest::newRow("replaces a 0666 file") << 0666;
}

// The family file is its owner's alone, whatever stood there before.
void TestFamilyFile::ownerOnly()
{
    QFETCH(int, oldMode);
    const QString file = path("family.json");
    if (oldMode) {
        QVERIFY(put(file, "old"));
        // chmod runs after writing, so the old file has exactly this mode whatever the umask is.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
    }
    QString error;
    QVERIFY2(saveFamilyFile(file, threeGenerations(), &error), qPrintable(error));
    // The mode is 0600 even when a more open file is replaced.
    QCOMPARE(modeOf(file), mode_t(0600));
    // Hidden files are listed too, so any leftover temporary file from the save would make this
    // fail.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.json"});
}

void TestFamilyFile::failedSaveKeepsGoodFile_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("folder not writable") << "folder";
    QTest::newRow("parent is a file") << "parent";
    QTest::newRow("disk full") << "full";
}

// A save that fails leaves the good file that was there whole, and says so.
void TestFamilyFile::failedSaveKeepsGoodFile()
{
    QFETCH(QString, how);

    Family good = threeGenerations();
    // Keeps I-1, I-2 and II-1. The proband moves to 2 (II-1), since the old index 5 would now be
    // out of range.
    good.members.resize(3); // the grandparents and the mother
    good.proband = 2;
    // A subfolder, so its permissions can be changed without locking the test out of the temporary
    // directory itself.
    const QString folder = path("records");
    QVERIFY(QDir().mkdir(folder));
    const QString file = QDir(folder).filePath("family.json");
    QString error;
    QVERIFY2(saveFamilyFile(file, good, &error), qPrintable(error));
    const QByteArray before = readAll(file);

    // The full seven-member family, whose bytes are larger than the saved three-member one. The
    // disk-full row relies on this.
    const Family bigger = threeGenerations();
    if (how == "folder") {
        // The save runs in a child that cannot write in the folder (as
        // another user when the test runs as root, who writes anywhere).
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const bool saved = runWithFileSizeLimit(RLIM_INFINITY, [&] {
            // setgid must come before setuid, since after dropping the user id the process can no
            // longer change its group. A failed drop returns true, so QVERIFY(!saved) fails rather
            // than passing silently.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return true; // reported as a save that went through: the test fails
            return saveFamilyFile(file, bigger);
        });
        // Write permission is restored before the check. Even if the check fails, the folder can
        // then be removed with the temporary directory.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QVERIFY(!saved);
    } else if (how == "parent") {
        // A path whose parent is a regular file, so the save cannot create its file there.
        const QString under = file + "/family.json";
        QVERIFY(!saveFamilyFile(under, bigger, &error));
        QVERIFY2(error.startsWith("it could not be written: "), qPrintable(error));
    } else {
        // Room for less than the new file.
        const bool saved = runWithFileSizeLimit(rlim_t(before.size()), [&] { return saveFamilyFile(file, bigger); });
        QVERIFY(!saved);
    }
    // After every kind of failure, all of these hold: the old bytes are intact, the mode is still
    // 0600, no stray entries are left in the folder, and the file still loads as the good family.
    QCOMPARE(readAll(file), before);
    QCOMPARE(modeOf(file), mode_t(0600));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"family.json"});
    Family back = sentinel();
    QVERIFY2(loadFamilyFile(file, back, &error), qPrintable(error));
    compareFamilies(back, good);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFamilyFile)
#include "tst_familyfile.moc"
