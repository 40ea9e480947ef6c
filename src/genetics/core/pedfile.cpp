/*
 * Converts between a genetics::Family and PED text. readPed splits the bytes into lines and turns
 * each line that has columns into a Row, indexed by id in rowOf. Only after every line is read
 * does it resolve parent ids to member indices, check the parents' sexes and look for ancestry
 * loops, and then it replaces the caller's family in one assignment. writePed takes its individual
 * ids from pedIds, which keeps the ids the format can carry and renames the rest so that no two
 * clash.
 */
#include "genetics/core/pedfile.h"

#include "app/core/texts.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace genetics {

namespace {

// The blanks that separate PED columns.
bool isBlank(QChar c)
{
    // '\r' counts as a blank, so the carriage return that a CRLF line keeps before its '\n' is
    // dropped like any other separator.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\v')
           || c == QLatin1Char('\f');
}

// The columns of one line, its comment dropped.
QStringList columnsOf(const QString &line)
{
    // Everything from the first '#' on is cut before splitting, so "A  B\t# note" gives the
    // columns "A" and "B", and a line holding only a comment gives none and is skipped.
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    const QString text = hash < 0 ? line : line.left(hash);
    QStringList columns;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !isBlank(text.at(i)))
            ++i;
        if (i > start)
            columns << text.mid(start, i - start);
    }
    return columns;
}

// One member as read, with the parents' ids still to be found.
struct Row
{
    // The member's file line, kept for the messages raised after every line is read: unknown
    // parent, parent's sex, own ancestor.
    int line = 0;
    FamilyMember member;
    QString father; // empty: 0
    QString mother;
};

// Whether the member descends from itself through the parents.
bool ownAncestor(const Family &family, int member)
{
    // A depth-first walk up through fathers and mothers, starting from the member's parents; -1
    // for an unknown parent is skipped, and seen visits each ancestor once, so the walk ends on
    // any family. It returns true only when it comes back to the member itself.
    std::vector<int> todo{family.at(member).father, family.at(member).mother};
    std::vector<bool> seen(std::size_t(family.size()), false);
    while (!todo.empty()) {
        const int m = todo.back();
        todo.pop_back();
        if (m < 0 || seen[std::size_t(m)])
            continue;
        if (m == member)
            return true;
        seen[std::size_t(m)] = true;
        todo.push_back(family.at(m).father);
        todo.push_back(family.at(m).mother);
    }
    return false;
}

// A column as the format can carry it: no blank, no comment sign, not empty.
QString safeColumn(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (isBlank(c) || c == QLatin1Char('\n') || c == QLatin1Char('#'))
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace

bool readPed(const QByteArray &bytes, Family &family, QString *error, const Language &language)
{
    // %1 the line, %2... the values, filled in one pass (an id may hold "%1").
    auto fail = [&](TextId id, int line, const QStringList &values = {}) {
        // Always returns false, so each check can end readPed with return fail(...); without an
        // error string no message is built.
        if (!error)
            return false;
        const QString text = language.text(id);
        const QString at = QString::number(line);
        switch (values.size()) {
        case 0: *error = text.arg(at); break;
        case 1: *error = text.arg(at, values.at(0)); break;
        case 2: *error = text.arg(at, values.at(0), values.at(1)); break;
        default: *error = text.arg(at, values.at(0), values.at(1), values.at(2)); break;
        }
        return false;
    };

    QByteArrayView rest(bytes);
    // The byte-order mark is dropped only at the very start; the same bytes later on stay in their
    // line.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    std::vector<Row> rows;
    QHash<QString, int> rowOf; // id -> index in rows
    QString familyId;
    int familyLine = 0;
    int lineNumber = 0;
    while (!rest.isEmpty()) {
        ++lineNumber;
        // A line ends at each '\n' byte; when none is left the rest is the last line, and a final
        // '\n' leaves rest empty, so no extra line is counted.
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // A new stateless decoder for each line reports an invalid byte sequence on the line that
        // holds it, with nothing carried over between lines.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder(raw);
        if (decoder.hasError())
            return fail(TextId::PedNotUtf8, lineNumber);
        const QStringList columns = columnsOf(line);
        if (columns.isEmpty())
            continue;
        if (columns.size() != 6)
            return fail(TextId::PedColumnCount, lineNumber, {QString::number(columns.size())});
        const QString &id = columns.at(1);
        // familyId stays null until the first line with columns, whose family column every later
        // line must then repeat.
        if (familyId.isNull()) {
            familyId = columns.at(0);
            familyLine = lineNumber;
        } else if (columns.at(0) != familyId) {
            return fail(TextId::PedTwoFamilies, lineNumber,
                        {shownId(columns.at(0)), shownId(familyId), QString::number(familyLine)});
        }
        if (id == QLatin1String("0"))
            return fail(TextId::PedZeroId, lineNumber);
        if (const auto first = rowOf.constFind(id); first != rowOf.constEnd())
            return fail(TextId::PedDuplicateId, lineNumber,
                        {shownId(id), QString::number(rows.at(std::size_t(*first)).line)});
        // With PedMemberLimit 500, the line that would be the 500th member is refused: at 499
        // rows, 499 + 1 reaches 500. So at most 499 members are read, the number the message
        // gives.
        if (int(rows.size()) + 1 >= PedMemberLimit)
            return fail(TextId::PedTooManyMembers, lineNumber, {QString::number(PedMemberLimit - 1)});
        Row row;
        row.line = lineNumber;
        row.member.id = id;
        const QString &sex = columns.at(4);
        if (sex == QLatin1String("1"))
            row.member.sex = Sex::Male;
        else if (sex == QLatin1String("2"))
            row.member.sex = Sex::Female;
        else
            return fail(TextId::PedBadSex, lineNumber, {shownId(sex), shownId(id)});
        const QString &phenotype = columns.at(5);
        if (phenotype == QLatin1String("2"))
            row.member.test = TestResult::VariantFound;
        else if (phenotype == QLatin1String("1"))
            row.member.test = TestResult::NoVariant;
        else if (phenotype == QLatin1String("0") || phenotype == QLatin1String("-9"))
            row.member.test = TestResult::Untested;
        else
            return fail(TextId::PedBadPhenotype, lineNumber, {shownId(phenotype), shownId(id)});
        if (columns.at(2) != QLatin1String("0"))
            row.father = columns.at(2);
        if (columns.at(3) != QLatin1String("0"))
            row.mother = columns.at(3);
        // Rows and read.members are both filled in file order, so the position stored here is also
        // the member's family index used for the parent links below.
        rowOf.insert(id, int(rows.size()));
        rows.push_back(row);
    }
    if (rows.empty()) {
        if (error)
            *error = language.text(TextId::PedNoMembers);
        return false;
    }

    Family read;
    read.familyId = familyId;
    for (const Row &row : rows)
        read.members.push_back(row.member);
    // Parents may be listed after their children: they are found once every
    // line is read.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        FamilyMember &member = read.members[i];
        if (!row.father.isEmpty()) {
            const auto father = rowOf.constFind(row.father);
            if (father == rowOf.constEnd())
                return fail(TextId::PedUnknownFather, row.line, {shownId(row.father), shownId(row.member.id)});
            if (rows.at(std::size_t(*father)).member.sex != Sex::Male)
                return fail(TextId::PedFatherNotMale, row.line,
                            {shownId(row.father), shownId(row.member.id),
                             QString::number(rows.at(std::size_t(*father)).line)});
            member.father = *father;
        }
        if (!row.mother.isEmpty()) {
            const auto mother = rowOf.constFind(row.mother);
            if (mother == rowOf.constEnd())
                return fail(TextId::PedUnknownMother, row.line, {shownId(row.mother), shownId(row.member.id)});
            if (rows.at(std::size_t(*mother)).member.sex != Sex::Female)
                return fail(TextId::PedMotherNotFemale, row.line,
                            {shownId(row.mother), shownId(row.member.id),
                             QString::number(rows.at(std::size_t(*mother)).line)});
            member.mother = *mother;
        }
    }
    // All parents are resolved before this loop, so a loop through members listed later is still
    // found; the first member on it in file order is the one reported.
    for (int i = 0; i < read.size(); ++i) {
        if (ownAncestor(read, i))
            return fail(TextId::PedOwnAncestor, rows.at(std::size_t(i)).line, {shownId(read.at(i).id)});
    }
    // The first member read becomes the proband. Only now is the caller's family replaced, so any
    // failure above leaves it untouched.
    read.proband = 0;
    family = read;
    return true;
}

// An id as a message shows it: control and format characters (a terminal's
// escapes, a bidirectional override) written as escapes.
QString shownId(const QString &id)
{
    QString out;
    for (const QChar c : id) {
        // An escape shows the UTF-16 code unit, with two hex digits below 0x100 and four above, so
        // a tab appears as "\x09"; all other characters are copied unchanged.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            out += c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                       : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QStringList pedIds(const Family &family)
{
    QStringList ids;
    QSet<QString> taken;
    std::vector<bool> fits(std::size_t(family.size()), false);
    for (int i = 0; i < family.size(); ++i) {
        const QString &id = family.at(i).id;
        const bool carried = !id.isEmpty() && id != QLatin1String("0") && safeColumn(id) == id;
        // A duplicate id (which a usable family never has) is renamed the
        // second time.
        fits[std::size_t(i)] = carried && !taken.contains(id);
        if (fits[std::size_t(i)])
            taken.insert(id);
        ids << id;
    }
    // This pass starts after every fitting id is in taken, so a renamed id never takes a name that
    // a later member keeps. For example, "a b" followed by "a_b" keeps "a_b" for the second and
    // writes the first as "a_b_2".
    for (int i = 0; i < family.size(); ++i) {
        if (fits[std::size_t(i)])
            continue;
        QString base = safeColumn(ids.at(i));
        // A leading '_' makes an empty id "_" and "0" becomes "_0", so neither reads back as an
        // unknown parent or a missing column.
        if (base.isEmpty() || base == QLatin1String("0"))
            base.prepend(QLatin1Char('_'));
        QString candidate = base;
        // Numbering starts at 2, and each chosen name joins taken: two ids that both become "x"
        // are written "x" and "x_2".
        for (int n = 2; taken.contains(candidate); ++n)
            candidate = base + QStringLiteral("_%1").arg(n);
        taken.insert(candidate);
        ids[i] = candidate;
    }
    return ids;
}

QByteArray writePed(const Family &family)
{
    const QString familyId = family.familyId.isEmpty() ? QStringLiteral("FAM1") : safeColumn(family.familyId);
    const QStringList ids = pedIds(family);
    auto parentId = [&](int parent) {
        return parent >= 0 && parent < family.size() ? ids.at(parent) : QStringLiteral("0");
    };
    QString text;
    for (int i = 0; i < family.size(); ++i) {
        const FamilyMember &m = family.at(i);
        const char *phenotype = m.test == TestResult::VariantFound ? "2" : m.test == TestResult::NoVariant ? "1" : "0";
        text += familyId + QLatin1Char('\t') + ids.at(i) + QLatin1Char('\t') + parentId(m.father) + QLatin1Char('\t')
                + parentId(m.mother) + QLatin1Char('\t') + QLatin1Char(m.sex == Sex::Male ? '1' : '2')
                + QLatin1Char('\t') + QLatin1String(phenotype) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace genetics
