#include "renal/core/commandfiles.h"

#include "app/core/safefile.h"
#include "renal/core/batchcommand.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace renal {

const QByteArray StandardStream = QByteArrayLiteral("-");


FileName fileName(const QByteArray &bytes)
{
    return {bytes, QFile::decodeName(bytes)};
}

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


namespace {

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

} // namespace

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

int runFileJob(const FileName &inputPath, const FileName &outputPath, const CommandStreams &streams, const FileJob &job,
               TextId rowsHadErrors)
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

    const FileJobSummary summary = job(
        *input, *output, [&](const QString &line) { error(inputName + QStringLiteral(": ") + line); },
        [&progressLine](qint64 rows, qint64 bytes) { progressLine.update(rows, bytes); });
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
        error(l.text(rowsHadErrors)
                  .arg(inputName)
                  .arg(summary.errorRows)
                  .arg(summary.rows));
    }
    for (const QString &message : summary.closingMessages)
        error(inputName + QStringLiteral(": ") + message);
    return summary.exitCode();
}

} // namespace renal
