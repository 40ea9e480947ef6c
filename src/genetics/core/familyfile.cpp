/*
 * Saves a family as JSON text and reads it back. toBytes first runs problemIn, then builds the
 * text by hand through object(), so keys keep a fixed order and parents appear by id rather than
 * by index. fromBytes checks that the text is JSON and has the right format name and version, then
 * hands it to Reader::read. Reader::read takes each member's own fields, resolves parent ids
 * through a hash in a second pass and ends with problemIn. Failures come back as messages in the
 * user's language through the optional error pointer; saveFamilyFile and loadFamilyFile wrap both
 * directions with the file handling.
 */
#include "genetics/core/familyfile.h"

#include "app/core/safefile.h"
#include "app/core/texts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <utility>

namespace genetics {

namespace {

const QString FormatName = QStringLiteral("velnora-family");

// The words of the file for the enumerations, in the order of their values.
const char *const SexWords[] = {"male", "female"};
// Index i is the word for enum value i: writing picks the word with int(m.test) and reading casts
// the found index back, so each list must keep the order of its enum.
const char *const TestWords[] = {"untested", "variant-found", "no-variant"};
const char *const ClassWords[] = {"pathogenic", "likely-pathogenic", "uncertain-significance", "likely-benign",
                                  "benign"};

// Plausible bounds: a year as people write it, an age a person reaches.
constexpr int MaxYear = 9999;
// The bounds readMember applies, both inclusive: a birth year from 1 to MaxYear and an age at
// death from 0 to MaxAge.
constexpr int MaxAge = 150;

bool fail(QString *error, const QString &text)
{
    // Always returns false, so callers can write return fail(...); a null error pointer just drops
    // the message.
    if (error)
        *error = text;
    return false;
}

template <std::size_t N>
int wordIndex(const char *const (&words)[N], const QJsonValue &value)
{
    // Returns -1 for a non-string, null included, and for any word not in the list; matching is
    // exact and case-sensitive.
    if (!value.isString())
        return -1;
    const QString word = value.toString();
    for (std::size_t i = 0; i < N; ++i)
        if (word == QLatin1String(words[i]))
            return int(i);
    return -1;
}

// A whole number within [low, high] (JSON has only doubles); `absent` for a
// missing key or null. False for anything else.
bool wholeNumber(const QJsonValue &value, int low, int high, int absent, int &out)
{
    // Worked cases: 1962 is accepted, while 1962.5, the string "1962" and infinity are not. The
    // range test comes before the cast, so int(d) always fits.
    if (value.isUndefined() || value.isNull()) {
        out = absent;
        return true;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < low || d > high)
        return false;
    out = int(d);
    return true;
}

// A member who is their own ancestor, by a walk up the parent links that
// meets a member still on its own path; -1 when there is none.
int memberInLoop(const Family &family)
{
    // New is not yet visited, OnPath is on the current walk, and Done is fully walked with no loop
    // above it.
    enum Mark { New, OnPath, Done };
    std::vector<Mark> mark(family.members.size(), New);
    for (int start = 0; start < family.size(); ++start) {
        if (mark[std::size_t(start)] != New)
            continue;
        // (member, how many of its parents have been looked at)
        std::vector<std::pair<int, int>> path{{start, 0}};
        mark[std::size_t(start)] = OnPath;
        while (!path.empty()) {
            auto &[m, next] = path.back();
            // next counts the parents looked at: 0 means the father comes next, 1 the mother, and
            // 2 means both are done.
            if (next == 2) {
                mark[std::size_t(m)] = Done;
                path.pop_back();
                continue;
            }
            const int parent = next++ == 0 ? family.at(m).father : family.at(m).mother;
            // An absent or out-of-range parent is skipped; problemIn reports ranges before it
            // calls this.
            if (parent < 0 || parent >= family.size())
                continue;
            // A parent still on the path is also a descendant of itself. Worked case: a's father
            // is b and b's mother is a. From a the walk reaches b, then from b it reaches a, which
            // is still OnPath, so a is returned.
            if (mark[std::size_t(parent)] == OnPath)
                return parent;
            // Done parents are not walked again, so each member is expanded once across all
            // starting points.
            if (mark[std::size_t(parent)] == New) {
                mark[std::size_t(parent)] = OnPath;
                path.push_back({parent, 0});
            }
        }
    }
    return -1;
}

// What makes the family unusable, in the user's language; empty when
// nothing does. Family::structureProblem() has the last word.
QString problemIn(const Family &family, const Language &language)
{
    // Runs the checks of Family::structureProblem with messages in the user's language: every id
    // before any parent, and it names the member on a loop. structureProblem runs last, and its
    // English message comes back only if it finds something these checks missed.
    if (family.members.empty())
        return language.text(TextId::FamProblemNoMembers);
    QHash<QString, int> seen;
    for (int i = 0; i < family.size(); ++i) {
        const FamilyMember &m = family.at(i);
        if (m.id.trimmed().isEmpty())
            return language.text(TextId::FamProblemNoId).arg(i + 1);
        if (seen.contains(m.id))
            return language.text(TextId::FamProblemDuplicateId).arg(m.id);
        seen.insert(m.id, i);
    }
    for (int i = 0; i < family.size(); ++i) {
        const FamilyMember &m = family.at(i);
        if (m.father < -1 || m.father >= family.size() || m.mother < -1 || m.mother >= family.size())
            return language.text(TextId::FamProblemParentOutside).arg(m.id);
        if (m.father >= 0 && family.at(m.father).sex != Sex::Male)
            return language.text(TextId::FamProblemFatherNotMan).arg(m.id, family.at(m.father).id);
        if (m.mother >= 0 && family.at(m.mother).sex != Sex::Female)
            return language.text(TextId::FamProblemMotherNotWoman).arg(m.id, family.at(m.mother).id);
    }
    if (family.proband < 0 || family.proband >= family.size())
        return language.text(TextId::FamProblemNoProband);
    const int loop = memberInLoop(family);
    if (loop >= 0)
        return language.text(TextId::FamProblemLoop).arg(family.at(loop).id);
    return family.structureProblem();
}

// ---------------------------------------------------------------- writing

// A scalar as JSON text (a string quoted and escaped).
QByteArray scalar(const QJsonValue &value)
{
    // A QJsonDocument holds only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off: the string a"b serializes as ["a\"b"], which leaves
    // "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QJsonValue orNull(int value, bool known)
{
    // An unknown value is written as null, which wholeNumber reads back as the absent value.
    return known ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// An object with its keys in the order given (QJsonObject would sort them),
// so that a person reading the file finds the format first and each
// member's id first.
using Pairs = std::vector<std::pair<const char *, QByteArray>>;

QByteArray object(const Pairs &pairs, const QByteArray &indent)
{
    // Worked case: object({{"a", "1"}}, "    ") gives an opening brace, a line with eight spaces
    // and "a": 1, then four spaces and a closing brace with no line break after it. Keys are
    // written unescaped; every caller passes a literal.
    const QByteArray inner = indent + "    ";
    QByteArray out = "{\n";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        out += inner + '"' + pairs[i].first + "\": " + pairs[i].second;
        out += i + 1 < pairs.size() ? ",\n" : "\n";
    }
    return out + indent + '}';
}

QByteArray memberJson(const Family &family, const FamilyMember &m)
{
    // Parents are written by id, so the links in the file do not depend on member order.
    auto idOf = [&](int i) { return i >= 0 ? QJsonValue(family.at(i).id) : QJsonValue(QJsonValue::Null); };
    // An age at death is written only for a deceased member, to match readMember, which refuses
    // one for a living member.
    const bool ageKnown = m.deceased && m.ageAtDeath >= 0;
    return object({{"id", scalar(m.id)},
                   {"label", scalar(m.label)},
                   {"sex", scalar(QLatin1String(SexWords[int(m.sex)]))},
                   {"father", scalar(idOf(m.father))},
                   {"mother", scalar(idOf(m.mother))},
                   {"birthYear", scalar(orNull(m.birthYear, m.birthYear > 0))},
                   {"deceased", scalar(m.deceased)},
                   {"ageAtDeath", scalar(orNull(m.ageAtDeath, ageKnown))},
                   {"test", scalar(QLatin1String(TestWords[int(m.test)]))},
                   {"organInvolvement", scalar(m.organInvolvement)}},
                  "        ");
}

// ---------------------------------------------------------------- reading

class Reader
{
public:
    explicit Reader(const Language &language) : m_language(language) {}

    // The family of the parsed file; false with m_error set.
    bool read(const QJsonObject &root, Family &out)
    {
        // Built in a local, so out changes only when the whole file passes.
        Family family;
        const QJsonValue familyId = root.value(QLatin1String("familyId"));
        // familyId may be missing, but a null or any type other than a string fails.
        if (!optionalString(familyId, family.familyId))
            return bad(QStringLiteral("familyId"));

        const QJsonValue variant = root.value(QLatin1String("variant"));
        if (!variant.isObject())
            return bad(QStringLiteral("variant"));
        // A missing name is allowed; indexing a QJsonValue with an absent key gives undefined.
        if (!optionalString(variant[QLatin1String("name")], family.variantName))
            return bad(QStringLiteral("variant.name"));
        const int variantClass = wordIndex(ClassWords, variant[QLatin1String("class")]);
        if (variantClass < 0)
            return bad(QStringLiteral("variant.class"));
        family.variantClass = VariantClass(variantClass);

        const QJsonValue members = root.value(QLatin1String("members"));
        if (!members.isArray())
            return bad(QStringLiteral("members"));
        const QJsonArray list = members.toArray();
        if (list.isEmpty())
            return problem(m_language.text(TextId::FamProblemNoMembers));

        // First every member with their own fields, then the parents by id.
        QHash<QString, int> byId;
        // Parent ids are kept as text because a parent may come later in the array than the child.
        std::vector<std::pair<QString, QString>> parents; // father id, mother id
        for (int i = 0; i < list.size(); ++i) {
            FamilyMember m;
            QString father, mother;
            if (!readMember(list.at(i), i, m, father, mother))
                return false;
            // Ids are compared exactly, so "A" and "A " are two different members.
            if (byId.contains(m.id))
                return problem(m_language.text(TextId::FamProblemDuplicateId).arg(m.id));
            byId.insert(m.id, i);
            family.members.push_back(m);
            parents.push_back({father, mother});
        }
        for (int i = 0; i < family.size(); ++i) {
            FamilyMember &m = family.at(i);
            const auto &[father, mother] = parents[std::size_t(i)];
            // A null string means no parent was given; parentId refuses empty strings, so anything
            // else is an id to look up.
            if (!father.isNull()) {
                m.father = byId.value(father, -1);
                if (m.father < 0)
                    return problem(m_language.text(TextId::FamProblemFatherUnknown).arg(m.id, father));
            }
            if (!mother.isNull()) {
                m.mother = byId.value(mother, -1);
                if (m.mother < 0)
                    return problem(m_language.text(TextId::FamProblemMotherUnknown).arg(m.id, mother));
            }
        }

        const QJsonValue proband = root.value(QLatin1String("proband"));
        if (!proband.isString())
            return bad(QStringLiteral("proband"));
        // The proband is required and must be the id of a listed member.
        family.proband = byId.value(proband.toString(), -1);
        if (family.proband < 0)
            return problem(m_language.text(TextId::FamProblemProbandUnknown).arg(proband.toString()));

        // Parents of the wrong sex, a member who is their own ancestor and the like are caught
        // here, once the links are resolved.
        const QString wrong = problemIn(family, m_language);
        if (!wrong.isEmpty())
            return problem(wrong);
        out = std::move(family);
        return true;
    }

    QString error() const { return m_error; }

private:
    bool readMember(const QJsonValue &value, int i, FamilyMember &m, QString &father, QString &mother)
    {
        // Messages name the place as members[i].key, counting from 0 as JSON arrays do.
        const QString at = QStringLiteral("members[%1]").arg(i);
        if (!value.isObject())
            return bad(at);
        const QJsonObject o = value.toObject();
        auto key = [&](const char *name) { return at + QLatin1Char('.') + QLatin1String(name); };

        const QJsonValue id = o.value(QLatin1String("id"));
        // An id that is blank or only spaces counts as a bad value.
        if (!id.isString() || id.toString().trimmed().isEmpty())
            return bad(key("id"));
        m.id = id.toString();
        if (!optionalString(o.value(QLatin1String("label")), m.label))
            return bad(key("label"));
        const int sex = wordIndex(SexWords, o.value(QLatin1String("sex")));
        if (sex < 0)
            return bad(key("sex"));
        m.sex = Sex(sex);
        if (!parentId(o.value(QLatin1String("father")), father))
            return bad(key("father"));
        if (!parentId(o.value(QLatin1String("mother")), mother))
            return bad(key("mother"));
        if (!wholeNumber(o.value(QLatin1String("birthYear")), 1, MaxYear, 0, m.birthYear))
            return bad(key("birthYear"));
        if (!optionalBool(o.value(QLatin1String("deceased")), m.deceased))
            return bad(key("deceased"));
        if (!wholeNumber(o.value(QLatin1String("ageAtDeath")), 0, MaxAge, -1, m.ageAtDeath))
            return bad(key("ageAtDeath"));
        // Checked once both fields are read. A missing deceased key keeps the default false, so
        // any age at death then fails.
        if (m.ageAtDeath >= 0 && !m.deceased)
            return problem(m_language.text(TextId::FamProblemAgeAtDeathLiving).arg(m.id));
        const QJsonValue test = o.value(QLatin1String("test"));
        // Only a missing test keeps the default Untested; null is not a word, so wordIndex rejects
        // it.
        if (!test.isUndefined()) {
            const int result = wordIndex(TestWords, test);
            if (result < 0)
                return bad(key("test"));
            m.test = TestResult(result);
        }
        if (!optionalBool(o.value(QLatin1String("organInvolvement")), m.organInvolvement))
            return bad(key("organInvolvement"));
        return true;
    }

    static bool optionalString(const QJsonValue &value, QString &out)
    {
        // A missing key leaves out at its default; null and every other type fail.
        if (value.isUndefined())
            return true;
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    }

    static bool optionalBool(const QJsonValue &value, bool &out)
    {
        if (value.isUndefined())
            return true;
        if (!value.isBool())
            return false;
        out = value.toBool();
        return true;
    }

    // A parent's id, or a null string for none (a missing key or null).
    static bool parentId(const QJsonValue &value, QString &out)
    {
        // Cleared first, so a missing or null value reads as no parent.
        out = QString();
        if (value.isUndefined() || value.isNull())
            return true;
        // An empty id is refused, which keeps the null string free to mean no parent.
        if (!value.isString() || value.toString().isEmpty())
            return false;
        out = value.toString();
        return true;
    }

    bool bad(const QString &key)
    {
        return problem(m_language.text(TextId::FamProblemBadValue).arg(key));
    }

    bool problem(const QString &text)
    {
        // Every reading error, including bad values passed through bad(), is wrapped in the same
        // damaged-file message.
        m_error = m_language.text(TextId::FamFileDamaged).arg(text);
        return false;
    }

    const Language &m_language;
    QString m_error;
};

} // namespace

QByteArray toBytes(const Family &family, QString *error, const Language &language)
{
    // An unusable family is never saved. problemIn's range check on the proband also covers the
    // at(family.proband) call below.
    const QString wrong = problemIn(family, language);
    if (!wrong.isEmpty()) {
        fail(error, language.text(TextId::FamFileCannotSave).arg(wrong));
        return {};
    }
    // The members array is indented by hand to match the eight spaces memberJson is given.
    QByteArray members = "[";
    for (int i = 0; i < family.size(); ++i) {
        members += i == 0 ? "\n        " : ",\n        ";
        members += memberJson(family, family.at(i));
    }
    members += "\n    ]";
    const QByteArray variant = object({{"name", scalar(family.variantName)},
                                       {"class", scalar(QLatin1String(ClassWords[int(family.variantClass)]))}},
                                      "    ");
    // The format name and version come first, so a reader finds them before anything else.
    return object({{"format", scalar(FormatName)},
                   {"version", scalar(FamilyFileVersion)},
                   {"familyId", scalar(family.familyId)},
                   {"variant", variant},
                   {"proband", scalar(family.at(family.proband).id)},
                   {"members", members}},
                  "")
           + '\n';
}

bool fromBytes(const QByteArray &bytes, Family &family, QString *error, const Language &language)
{
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error, language.text(TextId::FamFileNotJson).arg(parse.offset));
    const QJsonObject root = json.object();
    // The format must equal FormatName exactly; an array at the top level gives an empty object
    // and also fails here.
    if (!json.isObject() || root.value(QLatin1String("format")) != QJsonValue(FormatName))
        return fail(error, language.text(TextId::FamFileNotFamily));
    // The version decides before anything else: a newer file may be shaped
    // in ways this program cannot judge.
    int version = 0;
    const QJsonValue versionValue = root.value(QLatin1String("version"));
    // Missing and null are refused here because wholeNumber alone would accept them as absent and
    // give 0.
    if (versionValue.isUndefined() || versionValue.isNull()
        || !wholeNumber(versionValue, 1, std::numeric_limits<int>::max(), 0, version)) {
        return fail(error, language.text(TextId::FamFileDamaged)
                               .arg(language.text(TextId::FamProblemBadValue).arg(QStringLiteral("version"))));
    }
    // Older versions are accepted and read by the same Reader.
    if (version > FamilyFileVersion)
        return fail(error, language.text(TextId::FamFileNewer).arg(version).arg(FamilyFileVersion));
    Reader reader(language);
    if (!reader.read(root, family))
        return fail(error, reader.error());
    return true;
}

bool saveFamilyFile(const QString &path, const Family &family, QString *error, const Language &language)
{
    const QByteArray bytes = toBytes(family, error, language);
    // An empty result means toBytes failed and has already set error.
    if (bytes.isEmpty())
        return false;
    QString reason;
    if (!safefile::writePrivateFile(path, bytes, &reason))
        return fail(error, language.text(TextId::FamFileNotWritten).arg(reason));
    return true;
}

bool loadFamilyFile(const QString &path, Family &family, QString *error, const Language &language)
{
    QByteArray bytes;
    QString reason;
    switch (safefile::readSmallFile(path, FamilyFileLimit, bytes, &reason)) {
    case safefile::ReadStatus::Ok:
        break;
    case safefile::ReadStatus::Missing:
        return fail(error, language.text(TextId::FamFileMissing));
    case safefile::ReadStatus::Damaged:
        return fail(error, language.text(TextId::FamFileNotRegular).arg(FamilyFileLimit / (1024 * 1024)));
    case safefile::ReadStatus::Failed:
        return fail(error, language.text(TextId::FamFileNotRead).arg(reason));
    }
    return fromBytes(bytes, family, error, language);
}

} // namespace genetics
