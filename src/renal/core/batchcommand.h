#pragma once

#include "app/core/language.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

// The program's command line: `velnora --batch FILE [--out FILE]` and
// `velnora --help`. It runs without the window toolkit.
namespace renal {

// The standard streams a command-line run uses.
struct CommandStreams
{
    QIODevice *in = nullptr;  // open for reading: patients from "-"; null when standard input is closed
    QIODevice *out = nullptr; // open for writing: results without --out, the help text; null when closed
    std::function<void(const QString &)> err; // one message line, without its line break
    // Shows a line of progress in place of the one shown before; an empty
    // text clears it. Given only when standard error is a terminal.
    std::function<void(const QString &)> status;
    // The language of the messages and the help (the results are English).
    Language language;
};

// Whether the arguments (without the program name) ask for the command line
// rather than the window.
bool wantsCommandLine(const QStringList &arguments);

// Runs the command line; the exit code: 0 done, 1 some rows had errors,
// 2 the input, the output or the arguments could not be used.
int runCommandLine(const QStringList &arguments, const CommandStreams &streams);
// The same with the arguments as the process got them: a file name is used
// as these bytes, whether or not they are valid UTF-8.
int runCommandLine(const QList<QByteArray> &arguments, const CommandStreams &streams);

// The text of `velnora --help`, in English or Spanish.
QString commandLineHelp(const Language &language = Language());

// The language of the messages and the help: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides (the POSIX order);
// Spanish when it names Spanish ("es", "es_ES.UTF-8", ...), else English.
Language messageLanguage(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang);
// The same from this process's environment.
Language messageLanguage();

// The progress line of a long run: the rows done and their rate and, when the
// input's size is known (bytesTotal > 0), the share of it read and the time
// left at the rate so far ("velnora: 250,000 rows, 125,000 rows/s, 40%,
// 0:03 left").
QString progressText(qint64 rows, qint64 elapsedMs, qint64 bytesDone, qint64 bytesTotal, const Language &language);

// For main(): runs the command line on the process's standard streams when the
// arguments ask for it and returns its exit code; nothing when the window
// should start.
std::optional<int> commandLineMain(int argc, char *argv[]);

} // namespace renal
