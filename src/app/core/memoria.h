#pragma once

#include "app/core/safefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Platform;

// The scratch text buffer through which every text file and clipboard copy
// goes. Files are read with their byte-order mark deciding the encoding
// (UTF-8 otherwise, Windows-1252 for text that is not valid UTF-8) and
// written with CR LF between lines and no break after the last one.
class Memoria
{
public:
    void clear();
    void setText(const QString &text);
    void append(const QString &line);
    const QStringList &lines() const { return m_lines; }
    // The whole text, lines joined by CR LF, without a trailing break.
    QString text() const;

    // Loads a small regular file (see safefile::readSmallFile); anything but
    // Ok leaves the buffer empty.
    safefile::ReadStatus read(const QString &path, qint64 maxBytes = safefile::SmallFileLimit);
    // Loads a text file; false (and an empty buffer) when it cannot be read.
    bool load(const QString &path) { return read(path) == safefile::ReadStatus::Ok; }
    // Takes a file's bytes as load() decodes them.
    void setBytes(const QByteArray &bytes);
    // Writes the file whole or not at all, readable by the user alone (0600:
    // the files it writes are the user's own, such as the install ID and the
    // acceptance record); false, with the reason in `error` when given, when
    // it cannot be written.
    bool save(const QString &path, QString *error = nullptr) const;

    // The text of a file's bytes: a byte-order mark decides, else UTF-8, else
    // (not valid UTF-8) Windows-1252, the code page such files are written in.
    static QString decode(const QByteArray &bytes);
    void copyToClipboard(Platform &platform) const;

private:
    QStringList m_lines;
};
