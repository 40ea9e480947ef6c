#include "app/core/commandline.h"

#include "app/core/settings.h"
#include "app/core/texts.h"
#include "app/core/version.h"
#include "renal/core/batchcommand.h"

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

std::optional<int> commandLineMain(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // --version answers whatever else is asked, as GNU programs do.
    if (arguments.contains(QLatin1String("--version"))) {
        if (write(stdout, QStringLiteral("%1 %2\n").arg(programName(), programVersion())))
            return 0;
        write(stderr, QStringLiteral("velnora: cannot write standard output\n"));
        return 1;
    }
    // --settings prints the settings in force and the file each came from.
    if (arguments.contains(QLatin1String("--settings"))) {
        if (write(stdout, Settings::load().describe()))
            return 0;
        write(stderr, QStringLiteral("velnora: cannot write standard output\n"));
        return 1;
    }
    if (const std::optional<int> code = renal::commandLineMain(argc, argv))
        return code;
    if (const std::optional<QString> usage = windowArgumentsProblem(arguments)) {
        write(stderr, *usage);
        return 2;
    }
    return std::nullopt;
}

} // namespace app
