#include "app/core/commandline.h"

#include "app/core/commandstreams.h"
#include "app/core/datafolder.h"
#include "app/core/settings.h"
#include "app/core/texts.h"
#include "app/core/version.h"
#include "genetics/core/familycommand.h"
#include "renal/core/batchcommand.h"
#include "renal/core/followupcommand.h"

#include <QIODevice>

#include <cstdio>

namespace app {

namespace {

// The options of QGuiApplication and QApplication. The toolkit accepts them
// with one or two dashes, and a value as the next argument or after "=".
const char *const ToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger",
};
const char *const ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

// The option's name without its dashes and value; empty for a non-option.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
        return {};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

// Whether the whole text reached the stream.
bool write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream)
                         == std::size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

} // namespace

QString usageText()
{
    const QString help = renal::commandLineHelp(renal::messageLanguage());
    const int end = help.indexOf(QLatin1String("\n\n"));
    return end < 0 ? help : help.left(end + 1);
}

std::optional<QString> windowArgumentsProblem(const QStringList &arguments)
{
    auto usageError = [](const QString &problem) {
        return QStringLiteral("velnora: %1\n").arg(problem) + usageText();
    };
    const Language language = renal::messageLanguage(); // the usage follows it too
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString name = optionName(argument);
        bool known = false;
        for (const char *option : ToolkitOptionsWithValue) {
            if (name != QLatin1String(option))
                continue;
            known = true;
            if (!argument.contains(QLatin1Char('=')) && ++i >= arguments.size())
                return usageError(language.text(TextId::CommandNeedsValue)
                                      .arg(argument));
        }
        for (const char *flag : ToolkitFlags)
            known = known || (name == QLatin1String(flag) && !argument.contains(QLatin1Char('=')));
        if (!known)
            return usageError(language.text(TextId::CommandUnknownArgument)
                                  .arg(argument));
    }
    return std::nullopt;
}

namespace {

// Writes the whole text to the job's output; false with a message when it
// cannot (standard output closed or full).
bool writeOut(const CommandStreams &streams, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (streams.out && streams.out->write(bytes) == bytes.size())
        return true;
    streams.err(QStringLiteral("velnora: cannot write standard output"));
    return false;
}

bool asksVersion(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--version"));
}

int runVersion(const QList<QByteArray> &, const CommandStreams &streams)
{
    return writeOut(streams, QStringLiteral("%1 %2\n").arg(programName(), programVersion())) ? 0 : 1;
}

bool asksSettings(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--settings"));
}

int runSettings(const QList<QByteArray> &, const CommandStreams &streams)
{
    return writeOut(streams, Settings::load().describe()) ? 0 : 1;
}

bool asksHelp(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

// One job of the command line: whether the arguments ask for it, and how it
// runs on the process's streams (its exit code); whether it needs the user's
// folders (every job that reads the settings does).
struct SubCommand
{
    bool (*asks)(const QStringList &arguments);
    int (*run)(const QList<QByteArray> &arguments, const CommandStreams &streams);
    bool needsHome = true;
};

// The first that the arguments ask for runs. --version answers whatever else
// is asked, as GNU programs do; --settings prints the settings in force and
// the file each came from; the family's risks and the follow-up come before
// batch screening, which also answers --help (and would take their --out).
const SubCommand SubCommands[] = {
    {asksVersion, runVersion, false},
    {asksSettings, runSettings},
    {genetics::wantsFamily, genetics::runFamilyCommand},
    {renal::wantsFollowUp, renal::runFollowUpCommand},
    {renal::wantsCommandLine, renal::runCommandLine},
};

} // namespace

std::optional<int> commandLineMain(int argc, char *argv[])
{
    QList<QByteArray> bytes;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        bytes << QByteArray(argv[i]);
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    for (const SubCommand &command : SubCommands) {
        if (!command.asks(arguments))
            continue;
        ProcessStreams process;
        CommandStreams streams = process.streams();
        streams.language = renal::messageLanguage();
        if (command.needsHome && !asksHelp(arguments)) {
            const QString stop = datafolder::homeProblemMessage(streams.language);
            if (!stop.isEmpty()) {
                streams.err(stop);
                return 2;
            }
        }
        return command.run(bytes, streams);
    }
    if (const std::optional<QString> usage = windowArgumentsProblem(arguments)) {
        write(stderr, *usage);
        return 2;
    }
    return std::nullopt;
}

QString homeStopMessage()
{
    return datafolder::homeProblemMessage(renal::messageLanguage());
}

} // namespace app
