// Writes the manual page with its list of settings made from the program's
// own table of settings: every line of the input is copied, and the marker
// line is replaced by one entry per key (its values, default and meaning).
// Usage: velnora_manual_settings INPUT OUTPUT

#include "app/core/settings.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

const QByteArray Marker = QByteArrayLiteral(".\\\" velnora-settings-list");

// Text as roff prints it: backslashes and hyphens escaped.
QByteArray roff(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    escaped.replace(QLatin1Char('-'), QLatin1String("\\-"));
    return escaped.toUtf8();
}

QByteArray settingsList()
{
    QByteArray list;
    for (const Settings::Declaration &d : Settings::declarations()) {
        list += ".TP\n.BR [" + roff(d.section) + "] \" " + roff(d.key) + "\"\n";
        list += ".I " + roff(d.values) + "\n";
        list += "(default: " + (d.defaultValue.isEmpty() ? QByteArray("none") : roff(d.defaultValue)) + "): ";
        list += roff(d.description) + "\n";
    }
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: velnora_manual_settings INPUT OUTPUT\n", stderr);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velnora_manual_settings: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray page;
    bool found = false;
    while (!input.atEnd()) {
        const QByteArray line = input.readLine();
        if (line.trimmed() == Marker) {
            page += settingsList();
            found = true;
        } else {
            page += line;
        }
    }
    if (!found) {
        std::fprintf(stderr, "velnora_manual_settings: %s has no settings marker\n", argv[1]);
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(page) != page.size() || !output.flush()
        || !output.commit()) {
        std::fprintf(stderr, "velnora_manual_settings: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
