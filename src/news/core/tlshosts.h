#pragma once

#include <QString>
#include <QStringList>

// The FTP servers that have once given a TLS login, like a browser's strict
// transport rule: with `[ftp] tls=try` such a server is never logged in to
// again without TLS, so a man in the middle who refuses `AUTH TLS` gets no
// password. Kept in the program's folder as `ftp-tls-hosts`, one "host:port"
// a line (an IPv6 address in brackets), host names in lower case.
//
// The list fails closed: when the file is there but cannot be read as it
// should (a link, a FIFO, a folder, larger than FileLimit, unreadable), no
// one can tell which servers it names, so every server counts as
// remembered, the program says so once on standard error, and the file is
// never rewritten.
namespace tlshosts {

constexpr const char *FileName = "ftp-tls-hosts";
// Far more servers than one installation ever talks to.
constexpr qint64 FileLimit = 64 * 1024;

// The line that stands for a server: "host:port", "[v6]:port".
QString key(const QString &host, int port);

// <program folder>/ftp-tls-hosts
QString filePath();

// What the file held.
struct List
{
    enum class State {
        Read,       // a small regular file, read whole
        Missing,    // no file: no server remembered yet
        Unreadable, // there but unusable: every server counts as remembered
    };
    State state = State::Missing;
    QStringList keys; // Read: the keys in file order, each once
    QString why;      // Unreadable: the reason, in English
};
// Reads the list; an unreadable one is said once on standard error.
List load(const QString &path = filePath());

// The keys in the file; none when it is missing or unreadable (see load()).
QStringList read(const QString &path = filePath());
// Whether the server has once given a TLS login; true for every server
// while the file is unreadable.
bool contains(const QString &host, int port, const QString &path = filePath());
// Adds the server (a no-op when it is already there) after what the file
// holds, every byte of it kept; the file is written whole or not at all,
// readable by the user alone. False, with nothing written, when it could
// not be written, when the file is unreadable, or when the line would take
// it past FileLimit.
bool remember(const QString &host, int port, const QString &path = filePath());

} // namespace tlshosts
