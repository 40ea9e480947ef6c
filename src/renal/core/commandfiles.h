#pragma once

#include "app/core/commandstreams.h"
#include "app/core/language.h"
#include "app/core/texts.h"
#include "renal/core/batchcommand.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

// What the command-line jobs that turn one CSV file into another share: the
// file names as given, the input never written over, a results file that
// appears whole and only when the run did not fail, the progress line on a
// terminal, and the messages that go with them.
namespace renal {

using app::CommandStreams;

// "-": the standard stream.
extern const QByteArray StandardStream;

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

FileName fileName(const QByteArray &bytes);

// Whether argument is --name or --name=value.
bool isOption(const QByteArray &argument, const char *name);
bool isOption(const QString &argument, const char *name);

// Control characters of a name written as escapes for a message.
QString shownName(const QString &name);

// Opens the input file by the bytes of its name. False with why set when it
// cannot be read.
bool openInput(const FileName &name, QFile &file, QString &why, const Language &l);
// Whether writing to output (a file, or the standard output device for "-")
// would write over the input (a file, or the standard input device for "-").
// Symbolic and hard links count as the same file.
bool writesOverInput(const FileName &input, const FileName &output, const CommandStreams &streams);
// Whether the file names the very file standard output already writes to.
bool isStandardOutput(const FileName &name, const CommandStreams &streams);
// The bytes of the input still to come when the device is a regular file; -1
// when unknown (a pipe, a terminal).
qint64 inputSize(QIODevice *device);
bool isTerminal(QIODevice *device);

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
// What one run of a job made of its input.
struct FileJobSummary
{
    qint64 rows = 0;      // rows (or visits) read
    qint64 errorRows = 0; // of which had errors
    // Further problems, said after the count of rows in error (the input's
    // name goes before each); any of them makes the exit code 1.
    QStringList closingMessages;
    bool fatal = false;
    QString fatalMessage; // in the language of the streams
    int exitCode() const { return fatal ? 2 : (errorRows > 0 || !closingMessages.isEmpty() ? 1 : 0); }
};

// The job itself: reads input, writes output, reports each bad row with
// diagnostic (one line) and its advance with progress.
using FileJob = std::function<FileJobSummary(QIODevice &input, QIODevice &output,
                                             const std::function<void(const QString &)> &diagnostic,
                                             const std::function<void(qint64 rows, qint64 bytes)> &progress)>;

// Runs a job from the input file (or "-") to the output file (not given or
// "-": standard output): opens them, refuses to write over the input, shows
// the progress, and makes a results file appear whole and only when the job
// did not fail. When some rows had errors, rowsHadErrors (%1 the input's name,
// %2 the bad rows, %3 all rows) closes the messages. The exit code: 0, 1 some
// rows had errors, 2 fatal.
int runFileJob(const FileName &input, const FileName &output, const CommandStreams &streams, const FileJob &job,
               TextId rowsHadErrors);

} // namespace renal
