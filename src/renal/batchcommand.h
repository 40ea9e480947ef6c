#pragma once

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
    QIODevice *in = nullptr;  // open for reading: patients from "-"
    QIODevice *out = nullptr; // open for writing: results without --out, the help text
    std::function<void(const QString &)> err; // one message line, without its line break
};

// Whether the arguments (without the program name) ask for the command line
// rather than the window.
bool wantsCommandLine(const QStringList &arguments);

// Runs the command line; the exit code: 0 done, 1 some rows had errors,
// 2 the input, the output or the arguments could not be used.
int runCommandLine(const QStringList &arguments, const CommandStreams &streams);

// The text of `velnora --help`.
QString commandLineHelp();

// For main(): runs the command line on the process's standard streams when the
// arguments ask for it and returns its exit code; nothing when the window
// should start.
std::optional<int> commandLineMain(int argc, char *argv[]);

} // namespace renal
