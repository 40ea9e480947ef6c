#pragma once

#include "app/core/commandstreams.h"
#include "app/core/language.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

// Batch renal screening from the command line: `velnora --batch FILE
// [--out FILE]`, and `velnora --help`. It runs without the window toolkit;
// app::commandLineMain() gives it the process's streams.
namespace renal {

using app::CommandStreams;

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

} // namespace renal
