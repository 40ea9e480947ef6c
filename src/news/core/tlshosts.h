#pragma once

#include <QString>
#include <QStringList>

// The FTP servers that have once given a TLS login, like a browser's strict
// transport rule: with `[ftp] tls=try` such a server is never logged in to
// again without TLS, so a man in the middle who refuses `AUTH TLS` gets no
// password. Kept in the program's folder as `ftp-tls-hosts`, one "host:port"
// a line (an IPv6 address in brackets), host names in lower case.
namespace tlshosts {

constexpr const char *FileName = "ftp-tls-hosts";

// The line that stands for a server: "host:port", "[v6]:port".
QString key(const QString &host, int port);

// <program folder>/ftp-tls-hosts
QString filePath();

// The keys in the file; none when it is missing or is not a small regular
// file (a link, a FIFO, a folder: see safefile::readSmallFile).
QStringList read(const QString &path = filePath());
bool contains(const QString &host, int port, const QString &path = filePath());
// Adds the server (a no-op when it is already there); the file is written
// whole or not at all. False when it could not be written.
bool remember(const QString &host, int port, const QString &path = filePath());

} // namespace tlshosts
