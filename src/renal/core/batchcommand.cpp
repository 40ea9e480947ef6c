#include "renal/core/batchcommand.h"

#include "app/core/commandstreams.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "app/core/texts.h"
#include "renal/core/batch.h"
#include "renal/core/dataentry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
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

const QByteArray StandardStream = QByteArrayLiteral("-");

// A file named on the command line: the bytes that name it in the file
// system, and the name as messages show it.
struct FileName
{
    QByteArray bytes; // empty: not given
    QString shown;

    bool given() const { return !bytes.isEmpty(); }
    bool isStandardStream() const { return bytes == StandardStream; }
    // Whether the name reads back as the same bytes through QString, as the
    // file functions that take a QString need.
    bool representable() const { return QFile::encodeName(shown) == bytes; }
};

FileName fileName(const QByteArray &bytes)
{
    return {bytes, QFile::decodeName(bytes)};
}

struct Arguments
{
    bool help = false;
    FileName batch;
    FileName out;
    QString equation;  // empty: not given (CKD-EPI 2009); else 2009, 2021 or ekfc
    QString delimiter; // empty: not given (auto)
    QString units;     // empty: not given (conventional); else conventional or si
    QString problem;   // a usage error
};

bool isOption(const QByteArray &argument, const char *name)
{
    const QByteArray option(name);
    return argument == option || argument.startsWith(option + '=');
}

bool isOption(const QString &argument, const char *name)
{
    return isOption(argument.toUtf8(), name);
}

// Control characters of a name written as escapes for a message.
QString shownName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

Arguments parseArguments(const QList<QByteArray> &arguments, const Language &l)
{
    Arguments parsed;
    // The value of --name=value or of --name value; empty when there is none.
    auto valueOf = [&](int &i, const QByteArray &name) {
        const QByteArray &argument = arguments.at(i);
        if (argument.size() > name.size())
            return argument.mid(name.size() + 1);
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith("--"))
            return arguments.at(++i);
        return QByteArray();
    };
    auto twice = [&](const QByteArray &name) {
        parsed.problem = l.text(TextId::BatchGivenTwice)
                             .arg(QLatin1String(name));
    };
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
        } else if (isOption(argument, "--delimiter")) {
            takeWord(i, "--delimiter", parsed.delimiter,
                     {QStringLiteral("auto"), QStringLiteral("comma"), QStringLiteral("semicolon"),
                      QStringLiteral("tab")},
                     l.text(TextId::BatchDelimiterNeeds));
        } else {
            parsed.problem = l.text(TextId::CommandUnknownArgument)
                                 .arg(shownName(QFile::decodeName(argument)));
        }
    }
    if (parsed.problem.isEmpty() && !parsed.help && !parsed.batch.given()) {
        const char *option = parsed.out.given()            ? "--out"
                             : !parsed.equation.isEmpty() ? "--equation"
                             : !parsed.units.isEmpty()    ? "--units"
                                                          : "--delimiter";
        parsed.problem = l.text(TextId::BatchNeedsBatch)
                             .arg(QLatin1String(option));
    }
    return parsed;
}

#ifdef Q_OS_UNIX
bool statPath(const QByteArray &path, struct stat &info)
{
    return ::stat(path.constData(), &info) == 0;
}

bool statDevice(QIODevice *device, struct stat &info)
{
    const int fd = app::descriptorOf(device);
    return fd >= 0 && ::fstat(fd, &info) == 0;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

#endif

// Opens the input file by the bytes of its name. False with why set when it
// cannot be read.
bool openInput(const FileName &name, QFile &file, QString &why, const Language &l)
{
    const QString folder = l.text(TextId::BatchIsFolder);
#ifdef Q_OS_UNIX
    const int fd = ::open(name.bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        why = folder;
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return false;
    }
    return true;
#else
    if (QFileInfo(name.shown).isDir()) {
        why = folder;
        return false;
    }
    file.setFileName(name.shown);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    return true;
#endif
}

// Whether writing to output (a file, or the standard output device for "-")
// would write over the input (a file, or the standard input device for "-").
// Symbolic and hard links count as the same file.
bool writesOverInput(const FileName &input, const FileName &output, const CommandStreams &streams)
{
    if (!input.isStandardStream() && !output.isStandardStream()) {
        const QString in = QFileInfo(input.shown).canonicalFilePath();
        const QString out = QFileInfo(output.shown).canonicalFilePath();
        if (!in.isEmpty() && in == out && input.representable() && output.representable())
            return true;
    }
#ifdef Q_OS_UNIX
    struct stat in {};
    struct stat out {};
    const bool haveIn = input.isStandardStream() ? statDevice(streams.in, in) : statPath(input.bytes, in);
    const bool haveOut = output.isStandardStream() ? statDevice(streams.out, out) : statPath(output.bytes, out);
    // Only files can be written over; a terminal or a pipe on both sides is fine.
    if (haveIn && haveOut && S_ISREG(in.st_mode) && sameFile(in, out))
        return true;
#else
    Q_UNUSED(streams);
#endif
    return false;
}

// Whether the file names the very file standard output already writes to
// (/dev/stdout, /proc/self/fd/1, or the file it was redirected to): the
// results then go to standard output itself, never to a file put in its place.
bool isStandardOutput(const FileName &name, const CommandStreams &streams)
{
#ifdef Q_OS_UNIX
    struct stat named {};
    struct stat out {};
    return statPath(name.bytes, named) && statDevice(streams.out, out) && sameFile(named, out);
#else
    Q_UNUSED(name);
    Q_UNUSED(streams);
    return false;
#endif
}

// The bytes of the input still to come when the device is a regular file; -1
// when unknown (a pipe, a terminal).
qint64 inputSize(QIODevice *device)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (!statDevice(device, info) || !S_ISREG(info.st_mode))
        return -1;
    const off_t at = ::lseek(app::descriptorOf(device), 0, SEEK_CUR);
    return at < 0 ? -1 : qint64(info.st_size) - qint64(at);
#else
    return device->isSequential() ? -1 : device->size() - device->pos();
#endif
}

bool isTerminal(QIODevice *device)
{
#ifdef Q_OS_UNIX
    const int fd = app::descriptorOf(device);
    return fd >= 0 && ::isatty(fd);
#else
    Q_UNUSED(device);
    return false;
#endif
}

// The progress line of a run: shown after the first second, then a few times
// a second, in place; cleared before any message and at the end.
class ProgressLine
{
public:
    ProgressLine(const std::function<void(const QString &)> &show, const Language &language, qint64 total)
        : m_show(show), m_language(language), m_total(total)
    {
        m_timer.start();
    }
    ~ProgressLine() { clear(); }

    void update(qint64 rows, qint64 bytes)
    {
        if (!m_show)
            return;
        const qint64 ms = m_timer.elapsed();
        if (ms < FirstShownAfterMs || (m_shown && ms - m_lastMs < IntervalMs))
            return;
        m_show(progressText(rows, ms, bytes, m_total, m_language));
        m_shown = true;
        m_lastMs = ms;
    }
    void clear()
    {
        if (m_shown)
            m_show(QString());
        m_shown = false;
    }

private:
    static constexpr qint64 FirstShownAfterMs = 1000;
    static constexpr qint64 IntervalMs = 250;
    std::function<void(const QString &)> m_show;
    Language m_language;
    qint64 m_total;
    QElapsedTimer m_timer;
    qint64 m_lastMs = 0;
    bool m_shown = false;
};

QString fieldRange(int n, const Language &l)
{
    const int whole = inputField(n).wholeMaximum;
    const QString to = l.text(TextId::HelpRange);
    return n == 1 ? to.arg(whole) : to.arg(QString::number(whole) + l.text(TextId::HelpRangeDecimals));
}

// "0 to 83.9" in SI.
QString siFieldRange(int n, const Language &l)
{
    const FieldUnits &f = fieldUnits(n, UnitSystem::Si);
    QString top = QString::number(f.wholeMaximum);
    if (f.decimals > 0)
        top += l.text(TextId::HelpRangeDecimals).left(1) + QString(f.decimals, QLatin1Char('9'));
    return l.text(TextId::HelpRange).arg(top);
}

// A count with its thousands grouped as the language writes them (Spanish
// groups from five digits on).
QString grouped(qint64 n, const Language &l)
{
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
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QLatin1Char zero('0');
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, zero);
}

} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") || isOption(argument, "--batch")
            || isOption(argument, "--out") || isOption(argument, "--equation") || isOption(argument, "--delimiter")
            || isOption(argument, "--units"))
            return true;
    }
    return false;
}

Language messageLanguage(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang)
{
    Language language;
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
    return messageLanguage(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

QString progressText(qint64 rows, qint64 elapsedMs, qint64 bytesDone, qint64 bytesTotal, const Language &l)
{
    const qint64 ms = qMax<qint64>(elapsedMs, 1);
    const qint64 rate = qint64(std::llround(double(rows) * 1000.0 / double(ms)));
    QString text = l.text(TextId::BatchProgress)
                       .arg(grouped(rows, l),
                            rows == 1 ? l.text(TextId::BatchRow)
                                      : l.text(TextId::BatchRows),
                            grouped(rate, l));
    if (bytesTotal > 0) {
        const qint64 done = qBound<qint64>(0, bytesDone, bytesTotal);
        const int percent = int(double(done) * 100.0 / double(bytesTotal)); // never 100 before the end
        text += l.text(TextId::BatchProgressPercent).arg(percent);
        if (done > 0) {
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
    text += QLatin1Char('\n') + Settings::helpText(l);
    return text;
}

int runCommandLine(const QStringList &arguments, const CommandStreams &streams)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << QFile::encodeName(argument);
    return runCommandLine(bytes, streams);
}

int runCommandLine(const QList<QByteArray> &arguments, const CommandStreams &streams)
{
    const Language &l = streams.language;
    ProgressLine *progress = nullptr;
    auto error = [&streams, &progress](const QString &message) {
        if (progress)
            progress->clear(); // the message takes the line
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };
    const QString outputClosed = l.text(TextId::BatchOutputClosed);

    const Arguments parsed = parseArguments(arguments, l);
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + l.text(TextId::BatchSeeHelp));
        return 2;
    }
    if (parsed.help) {
        if (!streams.out) {
            error(l.text(TextId::BatchCannotWriteHelp)
                      .arg(outputClosed));
            return 2;
        }
        const QByteArray text = commandLineHelp(l).toUtf8();
        streams.out->write(text);
        return 0;
    }

    const FileName &inputPath = parsed.batch;
    const FileName outputPath = parsed.out.given() ? parsed.out : fileName(StandardStream);
    const QString inputName = inputPath.isStandardStream()
                                  ? l.text(TextId::BatchStandardInput)
                                  : shownName(inputPath.shown);
    const QString outputName = shownName(outputPath.shown);

    QFile inputFile;
    QIODevice *input = streams.in;
    if (!inputPath.isStandardStream()) {
        QString why;
        if (!openInput(inputPath, inputFile, why, l)) {
            error(l.text(TextId::BatchCannotReadFile).arg(inputName, why));
            return 2;
        }
        input = &inputFile;
    }
    if (!input) {
        error(l.text(TextId::BatchInputClosed));
        return 2;
    }
    if (writesOverInput(inputPath, outputPath, streams)) {
        error(l.text(TextId::BatchWouldOverwriteInput)
                  .arg(outputPath.isStandardStream()
                           ? l.text(TextId::BatchStandardOutput)
                           : outputName));
        return 2;
    }

    // A results file appears whole, and only when the run did not fail.
    QIODevice *output = streams.out;
    const bool toStandardOutput = outputPath.isStandardStream() || isStandardOutput(outputPath, streams);
    if (!toStandardOutput && !outputPath.representable()) {
        // The file functions behind a results file take names as text.
        error(l.text(TextId::BatchNameNotUtf8)
                  .arg(outputName));
        return 2;
    }
    safefile::OutputFile outputFile(outputPath.shown);
    const bool outputExisted = !outputPath.isStandardStream() && QFileInfo::exists(outputPath.shown);
    if (!toStandardOutput) {
        if (!outputFile.open()) {
            error(l.text(TextId::BatchCannotWriteFile)
                      .arg(outputName, outputFile.errorString()));
            return 2;
        }
        output = outputFile.device();
    }
    if (!output) {
        error(l.text(TextId::BatchCannotWriteResults)
                  .arg(outputClosed));
        return 2;
    }
    const bool toFile = output != streams.out;

    // Progress on a terminal, unless the results go to that terminal too.
    ProgressLine progressLine(isTerminal(streams.out) && !toFile ? std::function<void(const QString &)>()
                                                                 : streams.status,
                              l, inputSize(input));
    progress = &progressLine;

    BatchOptions options;
    options.adult = adultEquationFromWord(parsed.equation).value_or(AdultEquation::CkdEpi2009);
    // The batch default stays conventional, whatever the window shows.
    options.units = unitSystemFromWord(parsed.units).value_or(UnitSystem::Conventional);
    // The kidney failure risk's baseline risks are the site's: [renal] kfre_region.
    options.kfreRegion = kfreRegionFromWord(Settings::load().kfreRegion).value_or(KfreRegion::Other);
    options.delimiter = parsed.delimiter == QLatin1String("comma")       ? BatchDelimiter::Comma
                        : parsed.delimiter == QLatin1String("semicolon") ? BatchDelimiter::Semicolon
                        : parsed.delimiter == QLatin1String("tab")       ? BatchDelimiter::Tab
                                                                         : BatchDelimiter::Auto;
    options.language = l;
    options.progress = [&progressLine](qint64 rows, qint64 bytes) { progressLine.update(rows, bytes); };
    const BatchSummary summary = runBatch(
        *input, *output, [&](const QString &line) { error(inputName + QStringLiteral(": ") + line); }, options);
    progressLine.clear();
    if (summary.fatal) {
        if (toFile)
            outputFile.cancel();
        error(inputName + QStringLiteral(": ") + summary.fatalMessage);
        if (toFile && outputExisted && outputFile.kind() != safefile::OutputFile::Kind::Direct)
            error(l.text(TextId::BatchLeftAsItWas)
                      .arg(outputName));
        return 2;
    }
    if (toFile) {
        if (!outputFile.commit()) {
            error(l.text(TextId::BatchCannotWriteFile)
                      .arg(outputName, outputFile.errorString()));
            return 2;
        }
    } else if (auto *file = qobject_cast<QFile *>(output);
               file && (!file->flush() || file->error() != QFileDevice::NoError)) {
        error(l.text(TextId::BatchCannotWriteStandardOutput)
                  .arg(file->errorString()));
        return 2;
    }
    if (summary.errorRows > 0) {
        error(l.text(TextId::BatchRowsHadErrors)
                  .arg(inputName)
                  .arg(summary.errorRows)
                  .arg(summary.rows));
    }
    return summary.exitCode();
}

} // namespace renal
