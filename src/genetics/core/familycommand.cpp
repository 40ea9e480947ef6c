/*
 * Runs the family command from the command line. It parses the arguments, then reads and parses
 * the whole PED file. A proband given on the command line replaces the file's, and the output name
 * is checked against the input before any risk is computed. familyRiskCsv turns the risks into
 * cells that follow ResultNames and sends them to a private file or to the output stream. Conflict
 * notes go to the error stream after the results. Any failure up to and including the write
 * returns 2; conflicts return 1.
 */
#include "genetics/core/familycommand.h"

#include "app/core/safefile.h"
#include "app/core/texts.h"
#include "genetics/core/pedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace genetics {

namespace {

// Must stay in the order in which familyRiskCsv appends its eight cells.
const char *const ResultNames[] = {"id", "sex", "test", "risk_min", "risk_max", "to_test", "reason", "test_advised"};

// Whether argument is --name or --name=value.
bool isOption(const QByteArray &argument, const char *name)
{
    const QByteArray option(name);
    // The '=' test keeps --family from matching a longer option such as --familyx.
    return argument == option || argument.startsWith(option + '=');
}

struct Arguments
{
    bool help = false;
    QByteArray family; // the PED file's name; empty: not given
    QByteArray out;    // empty: not given (standard output)
    QString proband;
    bool probandGiven = false;
    QString problem;   // a usage error
};

Arguments parseArguments(const QList<QByteArray> &arguments, const Language &l)
{
    Arguments parsed;
    // The value of --name=value or of --name value; empty when there is none.
    auto valueOf = [&](int &i, const QByteArray &name) {
        const QByteArray &argument = arguments.at(i);
        // Since isOption matched, an argument longer than the name can only be the =value form,
        // and mid skips the '='. "--out=" therefore yields an empty value, which counts as
        // missing.
        if (argument.size() > name.size())
            return argument.mid(name.size() + 1);
        // Takes the next argument unless it starts with "--", and moves i past it so the main loop
        // does not read it again; "--out -" takes "-".
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith("--"))
            return arguments.at(++i);
        return QByteArray();
    };
    auto take = [&](int &i, const QByteArray &name, QByteArray &target, bool given) {
        const QByteArray value = valueOf(i, name);
        if (value.isEmpty())
            parsed.problem = l.text(TextId::CommandNeedsValue).arg(QLatin1String(name));
        else if (given)
            parsed.problem = l.text(TextId::BatchGivenTwice).arg(QLatin1String(name));
        else
            target = value;
    };
    // Stops at the first problem, so at most one usage error is reported.
    for (int i = 0; i < arguments.size() && parsed.problem.isEmpty(); ++i) {
        const QByteArray &argument = arguments.at(i);
        // Help does not end parsing: a later bad argument still fails, but help alone needs no
        // --family.
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (isOption(argument, "--family")) {
            take(i, "--family", parsed.family, !parsed.family.isEmpty());
        } else if (isOption(argument, "--out")) {
            take(i, "--out", parsed.out, !parsed.out.isEmpty());
        } else if (isOption(argument, "--proband")) {
            QByteArray id;
            take(i, "--proband", id, parsed.probandGiven);
            parsed.proband = QString::fromUtf8(id);
            parsed.probandGiven = true;
        } else {
            // Plain file names land here too, since every argument must be a known option or its
            // value.
            parsed.problem = l.text(TextId::CommandUnknownArgument).arg(shownId(QFile::decodeName(argument)));
        }
    }
    if (parsed.problem.isEmpty() && !parsed.help && parsed.family.isEmpty())
        parsed.problem = l.text(TextId::CommandNeedsValue).arg(QStringLiteral("--family"));
    return parsed;
}

// A CSV field, quoted when it holds a comma, a quote or a line break, its
// quotes doubled.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const char *testWord(TestResult test)
{
    switch (test) {
    case TestResult::VariantFound: return "variant";
    case TestResult::NoVariant: return "no_variant";
    case TestResult::Untested: break;
    }
    return "untested";
}

#ifdef Q_OS_UNIX
// Whether two names lead to the same file (links included).
bool sameFile(const QString &a, const QString &b)
{
    // The same device and inode mean one file, whether it is reached through a symbolic link (stat
    // follows it) or a hard link. If either stat fails, as for an output not yet created, the
    // answer is false.
    struct stat left {};
    struct stat right {};
    return ::stat(QFile::encodeName(a).constData(), &left) == 0
           && ::stat(QFile::encodeName(b).constData(), &right) == 0 && left.st_dev == right.st_dev
           && left.st_ino == right.st_ino;
}
#else
bool sameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist, so a new output name cannot match
    // the input, which has just been read.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}
#endif

} // namespace

const QStringList &familyResultColumns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : ResultNames)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

QString percentText(double fraction)
{
    // A figure the engine computed as a half (1/16 = 6.25 %) may come out a
    // hair below it: the small nudge rounds it up all the same.
    const long long tenths = std::clamp(std::llround(fraction * 1000.0 + 1e-7), 0LL, 1000LL);
    // Division and remainder split the tenths: 63 gives "6.3", 5 gives "0.5" and 1000 gives
    // "100.0".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QByteArray familyRiskCsv(const Family &family, const FamilyRisk &risk)
{
    QString text = familyResultColumns().join(QLatin1Char(',')) + QLatin1Char('\n');
    const QString note = risk.impossible ? conflictNote(family, risk) : QString();
    for (int i = 0; i < family.size(); ++i) {
        const FamilyMember &member = family.at(i);
        // Members beyond the end of risk.members get a default MemberRisk.
        const MemberRisk r = std::size_t(i) < risk.members.size() ? risk.members[std::size_t(i)] : MemberRisk();
        const bool conflicting =
            std::find(risk.conflicting.begin(), risk.conflicting.end(), i) != risk.conflicting.end();
        QStringList cells;
        // Sex in PED coding: 1 for a man, 2 for a woman.
        cells << csvField(member.id) << QLatin1String(member.sex == Sex::Male ? "1" : "2")
              << QLatin1String(testWord(member.test));
        if (r.tested)
            cells << QString() << QString();
        else
            cells << percentText(r.low) << percentText(r.high);
        cells << QLatin1String(r.toTest ? "yes" : "no");
        // A member listed in risk.conflicting gets the conflict note in place of its reason, but
        // only when the note is not empty.
        cells << csvField(conflicting && !note.isEmpty() ? note : reasonText(r.reason));
        // Only rows marked for testing carry an advice code; every other row leaves the last cell
        // empty.
        cells << (r.toTest ? csvField(adviceCode(r.advice)) : QString());
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QString familyCommandHelp(const Language &language)
{
    return language.text(TextId::HelpFamily);
}

bool wantsFamily(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (isOption(argument.toUtf8(), "--family"))
            return true;
    }
    return false;
}

int runFamilyCommand(const QList<QByteArray> &arguments, const app::CommandStreams &streams)
{
    const Language &l = streams.language;
    auto error = [&streams](const QString &message) {
        // With no error stream the message is dropped, and only the exit code reports the failure.
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };
    const Arguments parsed = parseArguments(arguments, l);
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + l.text(TextId::BatchSeeHelp));
        return 2;
    }
    if (parsed.help) {
        const QByteArray text = familyCommandHelp(l).toUtf8();
        // A missing stream and a short write both count as failure.
        if (!streams.out || streams.out->write(text) != text.size()) {
            error(l.text(TextId::BatchCannotWriteHelp).arg(l.text(TextId::BatchOutputClosed)));
            return 2;
        }
        return 0;
    }

    // The whole family is read and checked before anything is written.
    const QString path = QFile::decodeName(parsed.family);
    const QString inputName = shownId(path);
    QByteArray bytes;
    QString readError;
    QString why;
    switch (safefile::readSmallFile(path, PedFileLimit, bytes, &readError, safefile::Links::Follow, &why)) {
    case safefile::ReadStatus::Ok:
        break;
    case safefile::ReadStatus::Missing:
        error(l.text(TextId::BatchCannotReadFile).arg(inputName, l.text(TextId::FamilyNoSuchFile)));
        return 2;
    case safefile::ReadStatus::Damaged:
        error(l.text(TextId::BatchCannotReadFile).arg(inputName, why));
        return 2;
    case safefile::ReadStatus::Failed:
        error(l.text(TextId::BatchCannotReadFile).arg(inputName, readError));
        return 2;
    }
    Family family;
    QString pedError;
    if (!readPed(bytes, family, &pedError, l)) {
        error(inputName + QLatin1String(": ") + pedError);
        return 2;
    }
    if (parsed.probandGiven) {
        // The match on the PED individual id is exact, and a match overrides the proband set while
        // reading the file.
        const int proband = family.indexOf(parsed.proband);
        if (proband < 0) {
            error(l.text(TextId::FamilyUnknownProband).arg(shownId(parsed.proband), inputName));
            return 2;
        }
        family.proband = proband;
    }
    // No --out, or "-", means standard output, so there is no file to compare with the input.
    const bool toFile = !parsed.out.isEmpty() && parsed.out != "-";
    const QString outPath = QFile::decodeName(parsed.out);
    // Checked before any result is computed or written, so the input can never be replaced by its
    // own results.
    if (toFile && sameFile(path, outPath)) {
        error(l.text(TextId::BatchWouldOverwriteInput).arg(shownId(outPath)));
        return 2;
    }

    // The command line cannot ask the laboratory's class: relatives are
    // weighed as for a pathogenic or likely pathogenic variant.
    family.variantClass = VariantClass::Pathogenic;
    const FamilyRisk risk = computeFamilyRisk(family);
    if (risk.tooComplex) {
        error(inputName + QLatin1String(": ") + l.text(TextId::FamilyTooComplex));
        return 2;
    }
    const QByteArray csv = familyRiskCsv(family, risk);
    if (toFile) {
        QString writeError;
        if (!safefile::writePrivateFile(outPath, csv, &writeError)) {
            error(l.text(TextId::BatchCannotWriteResults).arg(writeError));
            return 2;
        }
    } else if (!streams.out || streams.out->write(csv) != csv.size()) {
        error(l.text(TextId::BatchCannotWriteResults).arg(l.text(TextId::BatchOutputClosed)));
        return 2;
    }
    if (risk.impossible) {
        // The results are already written at this point; each non-empty line of the note becomes
        // its own error message.
        const QStringList lines = conflictNote(family, risk).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines)
            error(line);
        return 1;
    }
    return 0;
}

} // namespace genetics
