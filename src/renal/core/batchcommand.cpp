/*
 * Runs the batch screening from the command line. The arguments are parsed into an Arguments
 * record first, and a usage error or --help ends the run before any file is touched. Otherwise the
 * equation, units, delimiter and kidney failure risk region are settled from the arguments and the
 * settings into BatchOptions. When --reports is given, a rowComputed callback is set up that
 * writes one PDF per row. runFileJob then drives runBatch through a FileJob lambda. The file also
 * builds the help text, the progress line and the message language taken from the locale
 * environment variables.
 */
#include "renal/core/batchcommand.h"

#include "renal/core/patientreport.h"
#include "renal/core/report.h"

#include "app/core/commandstreams.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "app/core/texts.h"
#include "renal/core/batch.h"
#include "renal/core/commandfiles.h"
#include "renal/core/dataentry.h"
#include "renal/core/equationchoice.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <set>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace renal {

namespace {

// The parsed command line; an empty string or a FileName that is not given means the option was
// absent. problem keeps the first usage error, and once it is set no more arguments are parsed.
struct Arguments
{
    bool help = false;
    FileName batch;
    FileName out;
    QString equation;  // empty: not given (CKD-EPI 2009); else 2009, 2021 or ekfc
    QString delimiter; // empty: not given (auto)
    QString units;     // empty: not given (conventional); else conventional or si
    FileName reports;  // the folder of the PDF reports; not given: none
    bool reportsAll = false;
    QString paper;     // empty: not given ([report] paper, else the locale's)
    QString problem;   // a usage error
};

// Walks the arguments once and stops at the first problem, so only one usage error is ever
// reported.
Arguments parseArguments(const QList<QByteArray> &arguments, const Language &l)
{
    Arguments parsed;
    // The value of --name=value or of --name value; empty when there is none.
    auto valueOf = [&](int &i, const QByteArray &name) {
        const QByteArray &argument = arguments.at(i);
        // An argument longer than the option name is read as --name=value, and the value starts
        // one byte past the name, after the '='.
        if (argument.size() > name.size())
            return argument.mid(name.size() + 1);
        // A following argument that begins with "--" is left to be read as an option, so "--batch
        // --out x" reports that --batch needs a file name.
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith("--"))
            return arguments.at(++i);
        return QByteArray();
    };
    // Sets the "given twice" usage error for name.
    auto twice = [&](const QByteArray &name) {
        parsed.problem = l.text(TextId::BatchGivenTwice)
                             .arg(QLatin1String(name));
    };
    // Takes a file option's value: an empty value is a usage error, a repeat is reported as given
    // twice, and otherwise the value is stored as the target.
    auto takeFile = [&](int &i, const QByteArray &name, FileName &target) {
        const QByteArray value = valueOf(i, name);
        if (value.isEmpty()) {
            parsed.problem = l.text(TextId::BatchNeedsFileName)
                                 .arg(QLatin1String(name));
        } else if (target.given()) {
            twice(name);
        } else {
            target = fileName(value);
        }
    };
    auto takeWord = [&](int &i, const QByteArray &name, QString &target, const QStringList &words,
                        const QString &needs) {
        // The repeat check runs before the word check. An empty value such as "--units=" is never
        // in words, so it yields the option's own "needs" message.
        const QString value = QString::fromUtf8(valueOf(i, name));
        if (!target.isEmpty())
            twice(name);
        else if (!words.contains(value))
            parsed.problem = needs;
        else
            target = value;
    };
    for (int i = 0; i < arguments.size() && parsed.problem.isEmpty(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (isOption(argument, "--batch")) {
            takeFile(i, "--batch", parsed.batch);
        } else if (isOption(argument, "--out")) {
            takeFile(i, "--out", parsed.out);
        } else if (isOption(argument, "--equation")) {
            takeWord(i, "--equation", parsed.equation,
                     {QStringLiteral("2009"), QStringLiteral("2021"), QStringLiteral("ekfc")},
                     l.text(TextId::BatchEquationNeeds));
        } else if (isOption(argument, "--units")) {
            takeWord(i, "--units", parsed.units, {QStringLiteral("conventional"), QStringLiteral("si")},
                     l.text(TextId::BatchUnitsNeeds));
        } else if (isOption(argument, "--reports")) {
            takeFile(i, "--reports", parsed.reports);
        } else if (argument == "--reports-all") {
            parsed.reportsAll = true;
        } else if (isOption(argument, "--paper")) {
            takeWord(i, "--paper", parsed.paper, {QStringLiteral("a4"), QStringLiteral("letter")},
                     l.text(TextId::BatchPaperNeeds));
        } else if (isOption(argument, "--delimiter")) {
            takeWord(i, "--delimiter", parsed.delimiter,
                     {QStringLiteral("auto"), QStringLiteral("comma"), QStringLiteral("semicolon"),
                      QStringLiteral("tab")},
                     l.text(TextId::BatchDelimiterNeeds));
        } else {
            // Anything unrecognised, including a stray value, stops parsing with the
            // unknown-argument message.
            parsed.problem = l.text(TextId::CommandUnknownArgument)
                                 .arg(shownName(QFile::decodeName(argument)));
        }
    }
    // Every other option needs --batch. The message names the first option given, in this fixed
    // order; if none was given, it names --delimiter.
    if (parsed.problem.isEmpty() && !parsed.help && !parsed.batch.given()) {
        const char *option = parsed.out.given()            ? "--out"
                             : !parsed.equation.isEmpty() ? "--equation"
                             : !parsed.units.isEmpty()    ? "--units"
                             : parsed.reports.given()     ? "--reports"
                             : parsed.reportsAll          ? "--reports-all"
                             : !parsed.paper.isEmpty()    ? "--paper"
                                                          : "--delimiter";
        parsed.problem = l.text(TextId::BatchNeedsBatch)
                             .arg(QLatin1String(option));
    }
    return parsed;
}
// n is the 1-based input field. Field 7 is shown up to 10000, and only field 1 is shown without
// the decimals suffix.
QString fieldRange(int n, const Language &l)
{
    // A file's albuminuria goes up to 10,000 mg/L, past the screen slider's range.
    const int whole = n == 7 ? 10000 : inputField(n).wholeMaximum;
    const QString to = l.text(TextId::HelpRange);
    return n == 1 ? to.arg(whole) : to.arg(QString::number(whole) + l.text(TextId::HelpRangeDecimals));
}

// "0 to 83.9" in SI.
QString siFieldRange(int n, const Language &l)
{
    // The top value is the whole maximum, then the first character of the decimals text, then one
    // '9' per decimal; a whole maximum of 83 with one decimal gives "83", the separator and "9".
    const FieldUnits &f = fieldUnits(n, UnitSystem::Si);
    QString top = QString::number(n == 7 ? 10000 : f.wholeMaximum);
    if (f.decimals > 0)
        top += l.text(TextId::HelpRangeDecimals).left(1) + QString(f.decimals, QLatin1Char('9'));
    return l.text(TextId::HelpRange).arg(top);
}

// A count with its thousands grouped as the language writes them (Spanish
// groups from five digits on).
QString grouped(qint64 n, const Language &l)
{
    // English 1234567 goes from "1234,567" to "1,234,567". Spanish 1234 stays as it is, and 12345
    // becomes "12.345". The isDigit check stops before a leading minus sign.
    QString digits = QString::number(n);
    if (l.EnEspanol && digits.size() <= 4)
        return digits;
    const QChar separator = l.EnEspanol ? QLatin1Char('.') : QLatin1Char(',');
    for (qsizetype i = digits.size() - 3; i > 0 && digits.at(i - 1).isDigit(); i -= 3)
        digits.insert(i, separator);
    return digits;
}

// Seconds as m:ss, or h:mm:ss from an hour on.
QString duration(qint64 seconds)
{
    // 3725 s gives h=1, m=2, s=5, shown as "1:02:05"; 125 s gives "2:05".
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QLatin1Char zero('0');
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, zero);
}

} // namespace

// True as soon as one argument is --help, -h, --reports-all or one of the options this command
// parses. Unknown arguments alone give false.
bool wantsCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") || isOption(argument, "--batch")
            || isOption(argument, "--out") || isOption(argument, "--equation") || isOption(argument, "--delimiter")
            || isOption(argument, "--units") || isOption(argument, "--reports") || argument == QLatin1String("--reports-all")
            || isOption(argument, "--paper"))
            return true;
    }
    return false;
}

Language messageLanguage(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang)
{
    Language language;
    // The first non-empty variable decides, in the order LC_ALL, LC_MESSAGES, LANG. "es_ES.UTF-8"
    // is Spanish, while "est" and "en_US" are not. When all three are empty, the default Language
    // stays.
    for (const QByteArray *value : {&lcAll, &lcMessages, &lang}) {
        if (value->isEmpty())
            continue;
        // "es", or "es" followed by a territory, a codeset or a modifier.
        language.EnEspanol = value->startsWith("es")
                             && (value->size() == 2 || QByteArrayLiteral("_.@").contains(value->at(2)));
        break;
    }
    return language;
}

Language messageLanguage()
{
    // Reads the three locale variables and lets the overload above choose.
    return messageLanguage(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

QString progressText(qint64 rows, qint64 elapsedMs, qint64 bytesDone, qint64 bytesTotal, const Language &l)
{
    // Clamping the elapsed time to at least 1 ms avoids a division by zero. 2500 rows in 2000 ms
    // gives a rate of 1250 rows per second.
    const qint64 ms = qMax<qint64>(elapsedMs, 1);
    const qint64 rate = qint64(std::llround(double(rows) * 1000.0 / double(ms)));
    QString text = l.text(TextId::BatchProgress)
                       .arg(grouped(rows, l),
                            rows == 1 ? l.text(TextId::BatchRow)
                                      : l.text(TextId::BatchRows),
                            grouped(rate, l));
    // The percentage and the time left are shown only when the input size is known.
    if (bytesTotal > 0) {
        // Bounding done keeps the percentage within 0 to 100 and the time left non-negative.
        const qint64 done = qBound<qint64>(0, bytesDone, bytesTotal);
        // Truncation keeps 99.9 % at 99.
        const int percent = int(double(done) * 100.0 / double(bytesTotal)); // never 100 before the end
        text += l.text(TextId::BatchProgressPercent).arg(percent);
        if (done > 0) {
            // Extrapolates from the bytes taken so far: 25 % done after 10 s leaves 75/25 × 10 =
            // 30 s, shown as "0:30".
            const double left = double(bytesTotal - done) * double(ms) / double(done) / 1000.0;
            text += l.text(TextId::BatchProgressLeft)
                        .arg(duration(qint64(std::ceil(left))));
        }
    }
    return text;
}

QString commandLineHelp(const Language &l)
{
    QString text = l.text(TextId::HelpUsage);
    const QStringList &columns = batchInputColumns();
    // One left-aligned line per input column 1 to 10, padded to 18 and 29 characters. An SI line
    // follows only when that field's SI conversion is not one to one.
    for (int n = 1; n <= 10; ++n) {
        text += QStringLiteral("  %1 %2 %3\n")
                    .arg(columns.at(n - 1), -18)
                    .arg(l.text(fieldUnits(n, UnitSystem::Conventional).helpUnit), -29)
                    .arg(fieldRange(n, l));
        // With --units si, the same column in SI.
        const FieldUnits &si = fieldUnits(n, UnitSystem::Si);
        if (si.multiplier != 1 || si.divisor != 1)
            text += QStringLiteral("  %1 %2 %3\n")
                        .arg(QString(), -18)
                        .arg(l.text(TextId::HelpSiUnit).arg(l.text(si.helpUnit)), -29)
                        .arg(siFieldRange(n, l));
    }
    text += l.text(TextId::HelpOutput);
    text += QLatin1Char('\n') + l.text(TextId::HelpReports);
    text += QLatin1Char('\n') + l.text(TextId::HelpFollowUp);
    text += QLatin1Char('\n') + l.text(TextId::HelpFamily);
    text += QLatin1Char('\n') + Settings::helpText(l);
    return text;
}

int runCommandLine(const QStringList &arguments, const CommandStreams &streams)
{
    // QFile::encodeName turns each argument into the bytes the byte overload parses, so file names
    // reach it in their local encoding.
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << QFile::encodeName(argument);
    return runCommandLine(bytes, streams);
}

int runCommandLine(const QList<QByteArray> &arguments, const CommandStreams &streams)
{
    const Language &l = streams.language;
    // Each message goes to the error stream prefixed with the program name. When there is no error
    // stream, the message is dropped.
    auto error = [&streams](const QString &message) {
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };
    const QString outputClosed = l.text(TextId::BatchOutputClosed);

    const Arguments parsed = parseArguments(arguments, l);
    // Usage errors exit with 2 before any file is opened.
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + l.text(TextId::BatchSeeHelp));
        return 2;
    }
    if (parsed.help) {
        // Help is printed only on the output stream; when that stream is missing, the run exits
        // with 2.
        if (!streams.out) {
            error(l.text(TextId::BatchCannotWriteHelp)
                      .arg(outputClosed));
            return 2;
        }
        const QByteArray text = commandLineHelp(l).toUtf8();
        streams.out->write(text);
        return 0;
    }

    // Without --out, the results go to the standard stream.
    const FileName outputPath = parsed.out.given() ? parsed.out : fileName(StandardStream);
    BatchOptions options;
    // The equation in force: --equation, else the settings, else the default;
    // never another than the one an administrator locked.
    const EquationChoice equation = equationInForce(parsed.equation, Settings::load());
    // A refused equation exits with 2 before any row is read.
    if (equation.refused) {
        error(equationRefusedText(equation, l));
        return 2;
    }
    options.adult = equation.equation;
    // The batch default stays conventional, whatever the window shows.
    options.units = unitSystemFromWord(parsed.units).value_or(UnitSystem::Conventional);
    // The kidney failure risk's baseline risks are the site's: [renal] kfre_region.
    options.kfreRegion = kfreRegionFromWord(Settings::load().kfreRegion).value_or(KfreRegion::Other);
    options.delimiter = parsed.delimiter == QLatin1String("comma")       ? BatchDelimiter::Comma
                        : parsed.delimiter == QLatin1String("semicolon") ? BatchDelimiter::Semicolon
                        : parsed.delimiter == QLatin1String("tab")       ? BatchDelimiter::Tab
                                                                         : BatchDelimiter::Auto;
    options.language = l;

    // The PDF reports of the flagged rows (or of every row), each written
    // whole or not at all.
    bool reportsFailed = false;
    std::set<QString> reportNames;
    QString reportsFolder;
    PaperSize paper = PaperSize::A4;
    // Before any row is read, the report setup checks the renderer, creates the folder with mkpath
    // and chooses the paper: --paper, else the setting, else the locale's default.
    if (parsed.reports.given()) {
        if (!reportRenderer()) {
            error(l.text(TextId::BatchReportsNeedRenderer));
            return 2;
        }
        reportsFolder = QFile::decodeName(parsed.reports.bytes);
        if (!QDir().mkpath(reportsFolder)) {
            error(l.text(TextId::BatchCannotMakeReports).arg(parsed.reports.shown));
            return 2;
        }
        const QString word = parsed.paper.isEmpty() ? Settings::load().reportPaper : parsed.paper;
        paper = paperFromWord(word, QLocale()).value_or(defaultPaper(QLocale()));
        const bool all = parsed.reportsAll;
        // Every report of a run says when the run calculated it.
        const QDateTime runAt = QDateTime::currentDateTime();
        // Captures by reference the name set, the folder, the paper, l and reportsFailed. These
        // are locals of this function that outlive runFileJob, which is where the callback is
        // called.
        options.rowComputed = [&, all, runAt](qint64 row, const RenalInput &input, const RenalResult &result,
                                       const QString &id) {
            // Without --reports-all, rows with no screening alert get no report.
            if (!all && !result.screening.anyAlert())
                return;
            PatientReportInput content;
            content.texts = reportTexts(input, result);
            content.texts.calculatedAt = runAt;
            content.screening = result.screening;
            content.patientId = id;
            content.spanish = l.EnEspanol;
            // The file name comes from the id and the row number, and reportNames holds the names
            // used so far in this run.
            const QString name = reportFileName(id, row, reportNames);
            const QString path = QDir(reportsFolder).filePath(name);
            const QByteArray pdf = reportRenderer()(buildPatientReport(content), paper);
            QString why;
            // An empty PDF or a failed write is reported and marks the run as failed, but later
            // rows still get their reports.
            if (pdf.isEmpty() || !safefile::writeFile(path, pdf, &why)) {
                reportsFailed = true;
                error(l.text(TextId::BatchCannotWriteReport).arg(shownName(path), why));
            }
        };
    }
    const FileJob job = [&options](QIODevice &input, QIODevice &output,
                                   const std::function<void(const QString &)> &diagnostic,
                                   const std::function<void(qint64, qint64)> &progress) {
        // Copies the options for each run so the progress callback runFileJob passes in can be set
        // on the copy. The summary carries the counts and the fatal state, but not the delimiter.
        BatchOptions run = options;
        run.progress = progress;
        const BatchSummary batch = runBatch(input, output, diagnostic, run);
        FileJobSummary summary;
        summary.rows = batch.rows;
        summary.errorRows = batch.errorRows;
        summary.fatal = batch.fatal;
        summary.fatalMessage = batch.fatalMessage;
        return summary;
    };
    const int code = runFileJob(parsed.batch, outputPath, streams, job, TextId::BatchRowsHadErrors);
    // A run staged with the settings' equation says which, since --equation was not given.
    if (code != 2) {
        if (const QString said = equationFromSettingsText(equation, l); !said.isEmpty())
            error(said);
    }
    // A failed report makes the exit code 2 even when every row was computed.
    return reportsFailed ? 2 : code;
}

} // namespace renal
