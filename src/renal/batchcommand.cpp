/*
 * Turns the program's arguments into a batch screening run on the command line and maps its
 * outcome to an exit code. commandLineMain converts argv to strings and returns nothing unless an
 * argument asks for the command line; otherwise it opens the process's standard streams unbuffered
 * and hands them to runCommandLine in a CommandStreams. runCommandLine runs a fixed order: parse
 * the arguments, answer help or usage errors, open the input, refuse an output that is the input,
 * open the output, run runBatch, then commit or cancel the results file. On Unix, DescriptorInput
 * reads standard input straight from its descriptor, and file identity is compared by device and
 * inode through stat.
 */
#include "renal/batchcommand.h"

#include "app/safefile.h"
#include "renal/batch.h"
#include "renal/dataentry.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace renal {

namespace {

// Stands for the standard stream on either side; the output falls back to it when --out is absent.
const QString StandardStream = QStringLiteral("-");

// A non-empty problem ends parsing, so only the first usage error is ever reported.
struct Arguments
{
    bool help = false;
    QString batch; // empty: not given
    QString out;
    QString equation; // empty: not given (CKD-EPI 2009)
    QString problem; // a usage error
};

// The name must be the whole argument or be followed by '=', so "--out" and "--out=x" match but
// "--output" does not.
bool isOption(const QString &argument, const QString &name)
{
    return argument == name || argument.startsWith(name + QLatin1Char('='));
}

Arguments parseArguments(const QStringList &arguments)
{
    Arguments parsed;
    // The value comes from after the '=' in "--name=value", else from the next argument unless
    // that starts with "--"; "-" is accepted there, so "--batch -" reads standard input. "--out
    // --batch" or "--out=" leaves the value empty and reports a missing file name; a second --out
    // reports it given twice.
    auto take = [&](int &i, const QString &name, QString &target) {
        const QString &argument = arguments.at(i);
        QString value;
        // Longer than the name only in the "--name=value" form (isOption guaranteed it), so
        // mid(size + 1) skips the '='.
        if (argument.size() > name.size()) { // --name=value
            value = argument.mid(name.size() + 1);
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
            value = arguments.at(++i);
        }
        if (value.isEmpty()) {
            parsed.problem = QStringLiteral("%1 needs a file name (or - for the standard stream)").arg(name);
        } else if (!target.isEmpty()) {
            parsed.problem = QStringLiteral("%1 is given twice").arg(name);
        } else {
            target = value;
        }
    };
    // The duplicate test comes before the value test, so "--equation 2021 --equation x" reports
    // the repetition; a missing value fails the 2009/2021 test.
    auto takeEquation = [&](int &i) {
        const QString &argument = arguments.at(i);
        const QString name = QStringLiteral("--equation");
        QString value;
        if (argument.size() > name.size())
            value = argument.mid(name.size() + 1);
        else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--")))
            value = arguments.at(++i);
        if (!parsed.equation.isEmpty())
            parsed.problem = QStringLiteral("--equation is given twice");
        else if (value != QLatin1String("2009") && value != QLatin1String("2021"))
            parsed.problem = QStringLiteral("--equation needs 2009 or 2021");
        else
            parsed.equation = value;
    };
    const QString batchOption = QStringLiteral("--batch");
    const QString outOption = QStringLiteral("--out");
    const QString equationOption = QStringLiteral("--equation");
    for (int i = 0; i < arguments.size() && parsed.problem.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            parsed.help = true;
        else if (isOption(argument, batchOption))
            take(i, batchOption, parsed.batch);
        else if (isOption(argument, outOption))
            take(i, outOption, parsed.out);
        else if (isOption(argument, equationOption))
            takeEquation(i);
        else
            parsed.problem = QStringLiteral("unknown argument \"%1\"").arg(argument);
    }
    // Reached without --batch, help or a problem: if --out was given its message is used,
    // otherwise the message names --equation.
    if (parsed.problem.isEmpty() && !parsed.help && parsed.batch.isEmpty())
        parsed.problem = parsed.out.isEmpty() ? QStringLiteral("--equation needs --batch FILE")
                                              : QStringLiteral("--out needs --batch FILE");
    return parsed;
}

#ifdef Q_OS_UNIX
// Standard input read with one read() per request, so that rows piped in are
// screened as they arrive instead of once a whole buffer has filled.
class DescriptorInput final : public QIODevice
{
public:
    // Does not own the descriptor; nothing here closes it.
    explicit DescriptorInput(int fd) : m_fd(fd) {}
    // Sequential input makes runBatch flush finished rows before each wait for input, so results
    // follow piped rows one by one.
    bool isSequential() const override { return true; }
    int descriptor() const { return m_fd; }

protected:
    // Retries a read interrupted by a signal; returns 0 at the end of input and -1 with the error
    // text set on failure. A single read returns as soon as the pipe holds any bytes.
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, data, size_t(maxSize));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return n;
        }
    }
    // Read-only device: every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int m_fd;
};

// stat follows symbolic links, so a link and its target yield the same device and inode.
bool statPath(const QString &path, struct stat &info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// Only a QFile or a DescriptorInput exposes a descriptor; any other device gives false and the
// identity test is skipped.
bool statDevice(QIODevice *device, struct stat &info)
{
    int fd = -1;
    if (auto *file = qobject_cast<QFile *>(device))
        fd = file->handle();
    else if (auto *in = dynamic_cast<DescriptorInput *>(device))
        fd = in->descriptor();
    return fd >= 0 && ::fstat(fd, &info) == 0;
}

// Device plus inode identifies a file, so hard links compare equal even under different paths.
bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

// Whether writing to output (a path, or the standard output device when
// outputPath is "-") would write over the input (a path, or the standard
// input device when inputPath is "-"). Symbolic and hard links count as the
// same file.
bool writesOverInput(const QString &inputPath, const QString &outputPath, const CommandStreams &streams)
{
    // A canonical path is empty for a file that does not exist yet, so a new output file never
    // matches here.
    if (inputPath != StandardStream && outputPath != StandardStream) {
        const QString in = QFileInfo(inputPath).canonicalFilePath();
        const QString out = QFileInfo(outputPath).canonicalFilePath();
        if (!in.isEmpty() && in == out)
            return true;
    }
#ifdef Q_OS_UNIX
    // Catches cases the path test cannot see, such as "--batch -" with standard input redirected
    // from results.csv and "--out results.csv".
    struct stat in {};
    struct stat out {};
    const bool haveIn = inputPath == StandardStream ? statDevice(streams.in, in) : statPath(inputPath, in);
    const bool haveOut = outputPath == StandardStream ? statDevice(streams.out, out) : statPath(outputPath, out);
    // Only files can be written over; a terminal or a pipe on both sides is fine.
    if (haveIn && haveOut && S_ISREG(in.st_mode) && sameFile(in, out))
        return true;
#else
    Q_UNUSED(streams);
#endif
    return false;
}

// Whether path names the very file standard output already writes to
// (/dev/stdout, /proc/self/fd/1, or the file it was redirected to): the
// results then go to standard output itself, never to a file put in its place.
bool isStandardOutput(const QString &path, const CommandStreams &streams)
{
#ifdef Q_OS_UNIX
    struct stat named {};
    struct stat out {};
    return statPath(path, named) && statDevice(streams.out, out) && sameFile(named, out);
#else
    Q_UNUSED(path);
    Q_UNUSED(streams);
    return false;
#endif
}


// Age takes whole years, the other fields two decimals: if wholeMaximum were 300, field 1 would
// show "0 to 300" and any other field "0 to 300.99".
QString fieldRange(int n)
{
    const int whole = inputField(n).wholeMaximum;
    return n == 1 ? QStringLiteral("0 to %1").arg(whole) : QStringLiteral("0 to %1.99").arg(whole);
}

} // namespace

// Any one of these options anywhere among the arguments selects the command line; arguments
// without them leave the window to start.
bool wantsCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")
            || isOption(argument, QStringLiteral("--batch")) || isOption(argument, QStringLiteral("--out"))
            || isOption(argument, QStringLiteral("--equation")))
            return true;
    }
    return false;
}

QString commandLineHelp()
{
    QString text = QStringLiteral(
        "Usage: velnora                                start the window\n"
        "       velnora --batch FILE [--out FILE] [--equation 2009|2021]\n"
        "                                              batch renal screening\n"
        "       velnora --help                         this text\n"
        "       velnora --version                      the program's name and version\n"
        "\n"
        "Batch renal screening reads one patient per row of a CSV file (FILE, or - for\n"
        "standard input) and writes the same rows with the renal calculator's twelve\n"
        "results, the CKD stage and the Fabry disease screening decision to the --out\n"
        "file (or standard output when --out is absent or -). The numbers come from the\n"
        "same code as the calculator screen. No display is needed. The results are\n"
        "never written over the input file.\n"
        "\n"
        "Staging: patients under 18 are staged with CKiD U25 creatinine; adults with\n"
        "CKD-EPI 2009 (--equation 2009, the default) or the race-free CKD-EPI 2021\n"
        "(--equation 2021, where afro has no effect on the stage). The stage and\n"
        "egfr_alert use that equation's value rounded to two decimals.\n"
        "\n"
        "Input: comma-separated values with RFC 4180 quoting, LF or CR LF line ends,\n"
        "UTF-8 with or without a byte-order mark. The first row names the columns, in\n"
        "any order and any letter case; other columns (an identifier, say) are carried\n"
        "through unchanged. Numbers use a point as decimal separator and no grouping.\n"
        "Values are taken as the calculator's fields hold them: the age in whole years,\n"
        "the others rounded to two decimals. A value outside its range is an error.\n"
        "\n"
        "  column             unit                          range\n");
    // Units in the order of batchInputColumns(): units[n - 1] belongs to column n - 1, and sex and
    // afro are listed separately after the ten numeric columns.
    const char *const units[10] = {"years", "kg", "m", "mg/dL (serum)", "mg/dL", "mg/L (serum)",
                                   "mg/L (= ug/mL)", "mg/dL (urine)", "g/dL (serum)", "mg/dL"};
    const QStringList &columns = batchInputColumns();
    for (int n = 1; n <= 10; ++n) {
        // A negative field width left-aligns each value, padded to 18 and 29 characters to line up
        // the table.
        text += QStringLiteral("  %1 %2 %3\n")
                    .arg(columns.at(n - 1), -18)
                    .arg(QLatin1String(units[n - 1]), -29)
                    .arg(fieldRange(n));
    }
    text += QStringLiteral(
        "  sex                M or F\n"
        "  afro               Afro-American origin: 0 or 1, yes or no, true or false\n"
        "\n"
        "Output: the input columns, then\n"
        "  bmi                 body-mass index, kg/m2\n"
        "  body_surface        body surface (Du Bois), m2\n"
        "  cockcroft_gault     Cockcroft-Gault clearance, mL/min\n"
        "  cockcroft_gault_bsa Cockcroft-Gault corrected for body surface, mL/min/1.73 m2\n"
        "  mdrd4               MDRD-4 (186), mL/min/1.73 m2\n"
        "  mdrd4_idms          MDRD-4 IDMS (175), mL/min/1.73 m2\n"
        "  mdrd6               MDRD-6, mL/min/1.73 m2\n"
        "  ckd_epi             CKD-EPI 2009 creatinine, mL/min/1.73 m2 (whatever stages)\n"
        "  ckd_epi_cr_cys      CKD-EPI 2012 creatinine-cystatin C, mL/min/1.73 m2\n"
        "  ckd_epi_cys         CKD-EPI 2012 cystatin C, mL/min/1.73 m2\n"
        "  acr                 urine albumin/creatinine ratio, mg/g\n"
        "  corrected_calcium   calcium corrected by albumin, mg/dL\n"
        "  stage               CKD stage in KDIGO 2012 notation as the calculator shows it\n"
        "                      (\"2 A2\"; \"-\" when the eGFR or the ratio is not above 0)\n"
        "  egfr_alert          1 when the staging equation's eGFR is below 90, else 0\n"
        "  albuminuria_alert   1 when the albumin/creatinine ratio is above 30, else 0\n"
        "  flowchart_path      the screening flowchart's path when either alert is 1:\n"
        "                      male_under_50, male_50_or_over or female; else empty\n"
        "  ckd_epi_2021        CKD-EPI 2021 creatinine (race-free), mL/min/1.73 m2\n"
        "  ckd_epi_2021_cr_cys CKD-EPI 2021 creatinine-cystatin C (race-free)\n"
        "  ckid_u25_cr         CKiD U25 creatinine (K x height / creatinine), ages 1-25\n"
        "  ckid_u25_cys        CKiD U25 cystatin C (K / cystatin C), ages 1-25\n"
        "  staging_equation    CKD-EPI 2009, CKD-EPI 2021 or CKiD U25\n"
        "  error               why the row has no results; empty when it has them\n"
        "Numbers have two decimals, a point and no grouping. A cell is empty where the\n"
        "calculator shows \"-.--\" (an eGFR with a creatinine of 0, say), and the CKiD\n"
        "U25 cells outside ages 1 to 25 or when an input is 0; without an eGFR the\n"
        "stage is \"-\" and egfr_alert 0.\n"
        "\n"
        "References: CKD-EPI 2009, Levey AS et al. Ann Intern Med 2009;150:604-12.\n"
        "CKD-EPI 2012 (cystatin C), Inker LA et al. N Engl J Med 2012;367:20-9.\n"
        "CKD-EPI 2021 (race-free), Inker LA et al. N Engl J Med 2021;385:1737-49.\n"
        "CKiD U25, Pierce CB et al. Kidney Int 2021;99:948-56: K (creatinine) boys\n"
        "39.0 x 1.008^(age-12) under 12, 39.0 x 1.045^(age-12) 12 to under 18, 50.8 from\n"
        "18; girls 36.1 x 1.008^(age-12), 36.1 x 1.023^(age-12), 41.4. K (cystatin C)\n"
        "boys 87.2 x 1.011^(age-15) under 15, 87.2 x 0.960^(age-15) 15 to under 18, 77.1\n"
        "from 18; girls 79.9 x 1.004^(age-12) under 12, 79.9 x 0.974^(age-12) 12 to\n"
        "under 18, 68.3 from 18. MDRD: Levey AS et al. Ann Intern Med 1999;130:461-70\n"
        "and 2006;145:247-54. Cockcroft DW, Gault MH. Nephron 1976;16:31-41. Stages:\n"
        "KDIGO 2012, Kidney Int Suppl 2013;3:1-150.\n"
        "\n"
        "A row that cannot be read (a missing or non-numeric value, an unknown sex, a\n"
        "value out of range, a wrong number of fields) is written with empty results and\n"
        "a message naming the column in error, and a line on standard error gives its\n"
        "row number; the other rows are processed. An age of 0 gives the results but no\n"
        "screening decision (the calculator asks to check the input values), with a\n"
        "message in error.\n"
        "\n"
        "Exit status: 0 every row was computed; 1 some rows had errors; 2 the input could\n"
        "not be read, its header lacks a required column, or the results could not be\n"
        "written.\n");
    return text;
}

int runCommandLine(const QStringList &arguments, const CommandStreams &streams)
{
    // Every message gets the program prefix; with no err callback set, messages are dropped.
    auto error = [&streams](const QString &message) {
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };

    const Arguments parsed = parseArguments(arguments);
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + QStringLiteral(" (see velnora --help)"));
        return 2;
    }
    // Help wins over a batch request: "--batch x --help" prints the text and reads nothing.
    if (parsed.help) {
        if (streams.out) {
            const QByteArray text = commandLineHelp().toUtf8();
            streams.out->write(text);
        }
        return 0;
    }

    const QString inputPath = parsed.batch;
    const QString outputPath = parsed.out.isEmpty() ? StandardStream : parsed.out;
    const QString inputName = inputPath == StandardStream ? QStringLiteral("standard input") : inputPath;

    QFile inputFile;
    QIODevice *input = streams.in;
    if (inputPath != StandardStream) {
        // Checked before opening so that a folder gives its own message rather than the device's
        // open error.
        if (QFileInfo(inputPath).isDir()) {
            error(QStringLiteral("cannot read %1: it is a folder").arg(inputPath));
            return 2;
        }
        inputFile.setFileName(inputPath);
        if (!inputFile.open(QIODevice::ReadOnly)) {
            error(QStringLiteral("cannot read %1: %2").arg(inputPath, inputFile.errorString()));
            return 2;
        }
        input = &inputFile;
    }
    // streams.in may be null when the caller supplies no standard input.
    if (!input) {
        error(QStringLiteral("cannot read standard input"));
        return 2;
    }
    // Checked before the output is opened, so an output that is the input is never created or
    // truncated.
    if (writesOverInput(inputPath, outputPath, streams)) {
        error(QStringLiteral("%1 is the input file; the results are never written over it")
                  .arg(outputPath == StandardStream ? QStringLiteral("standard output") : outputPath));
        return 2;
    }

    // A results file appears whole, and only when the run did not fail.
    safefile::OutputFile outputFile(outputPath);
    // Recorded before opening, which may create the file; it decides whether to tell the user an
    // earlier file was kept.
    const bool outputExisted = outputPath != StandardStream && QFileInfo::exists(outputPath);
    QIODevice *output = streams.out;
    // A path naming standard output's own file (e.g. /dev/stdout) writes through streams.out,
    // leaving that file in place instead of replacing it.
    if (outputPath != StandardStream && !isStandardOutput(outputPath, streams)) {
        if (!outputFile.open()) {
            error(QStringLiteral("cannot write %1: %2").arg(outputPath, outputFile.errorString()));
            return 2;
        }
        output = outputFile.device();
    }
    if (!output) {
        error(QStringLiteral("cannot write standard output"));
        return 2;
    }
    // True only when the results go to the file opened through OutputFile, which alone needs
    // commit or cancel.
    const bool toFile = output != streams.out;

    // An empty equation (not given) selects CKD-EPI 2009.
    const AdultEquation adult =
        parsed.equation == QLatin1String("2021") ? AdultEquation::CkdEpi2021 : AdultEquation::CkdEpi2009;
    const BatchSummary summary = runBatch(
        *input, *output, [&](const QString &line) { error(inputName + QStringLiteral(": ") + line); }, adult);
    // A fatal run discards the partial results file; rows already sent to standard output stay
    // sent.
    if (summary.fatal) {
        if (toFile)
            outputFile.cancel();
        error(inputName + QStringLiteral(": ") + summary.fatalMessage);
        if (toFile && outputExisted && outputFile.kind() != safefile::OutputFile::Kind::Direct)
            error(QStringLiteral("%1 was left as it was").arg(outputPath));
        return 2;
    }
    if (toFile) {
        // A failed commit still ends with 2, even when every row was computed.
        if (!outputFile.commit()) {
            error(QStringLiteral("cannot write %1: %2").arg(outputPath, outputFile.errorString()));
            return 2;
        }
    } else if (auto *file = qobject_cast<QFile *>(output);
               file && (!file->flush() || file->error() != QFileDevice::NoError)) {
        error(QStringLiteral("cannot write standard output: %1").arg(file->errorString()));
        return 2;
    }
    // The count is reported after every row, so it follows the per-row diagnostics on standard
    // error.
    if (summary.errorRows > 0) {
        error(QStringLiteral("%1: %2 of %3 rows had errors; see the error column")
                  .arg(inputName)
                  .arg(summary.errorRows)
                  .arg(summary.rows));
    }
    // 0 when no row had errors, 1 otherwise; fatal cases returned 2 above.
    return summary.exitCode();
}

// argv[0], the program name, is skipped.
std::optional<int> commandLineMain(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // No command-line option: the caller starts the window.
    if (!wantsCommandLine(arguments))
        return std::nullopt;

    // Both streams on their descriptors, unbuffered: each read returns what
    // the pipe holds, each write reaches the reader at once.
#ifdef Q_OS_UNIX
    DescriptorInput in(STDIN_FILENO);
    // Unbuffered so that each read returns what the pipe holds at once.
    in.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Opened on descriptor 1 and unbuffered, so each result row reaches the reader as soon as it
    // is written.
    QFile out;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
#else
    QFile in;
    QFile out;
    // Elsewhere input goes through the C stdio handle, whose own buffering may hold piped rows
    // back.
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
    CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    // Messages are written in the local encoding with their line break added, one fwrite per
    // message.
    streams.err = [](const QString &line) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    };
    const int code = runCommandLine(arguments, streams);
    // Closing the QFile leaves the descriptor itself open (QFile's default handle flags); the
    // fflush then empties anything the C library still holds for standard output.
    out.close();
    std::fflush(stdout);
    return code;
}

} // namespace renal
