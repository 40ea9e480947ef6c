#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Everything the program does with its arguments before the window toolkit
// starts: `--version`, batch screening and `--help`, and a usage message for
// an argument it does not know. The window toolkit's own options (-platform,
// -style, ...) are left to the toolkit.
namespace app {

// The usage message (a line naming the problem, then the usage) when an
// argument that does not start the batch command line is neither a toolkit
// option nor anything else the program knows; nothing when the window may
// start with these arguments.
std::optional<QString> windowArgumentsProblem(const QStringList &arguments);

// The first lines of `velnora --help`: the forms of the command line.
QString usageText();

// The program's one command-line entry, for main(): runs the job the
// arguments ask for (`--version`, `--settings`, batch screening and `--help`;
// a new job is one row of its table) on the process's standard streams, or
// the usage message (exit code 2), and returns the exit code; nothing when
// the window should start.
//
// Every job but `--version` and `--help` reads or writes the user's files:
// with no usable home folder (datafolder::homeProblem) it is not run, the
// reason goes to standard error and the exit code is 2.
std::optional<int> commandLineMain(int argc, char *argv[]);

// The message that stops the program when the user has no usable home
// folder, in the language of the messages; empty when there is one.
QString homeStopMessage();

} // namespace app
