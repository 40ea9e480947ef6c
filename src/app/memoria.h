#pragma once

#include <QString>
#include <QStringList>

class Platform;

// The scratch text buffer through which every text file and clipboard copy
// goes. Files are read with their byte-order mark deciding the encoding
// (UTF-8 otherwise) and written with CR LF between lines and no break after
// the last one.
class Memoria
{
public:
    void clear();
    void setText(const QString &text);
    void append(const QString &line);
    const QStringList &lines() const { return m_lines; }
    // The whole text, lines joined by CR LF, without a trailing break.
    QString text() const;

    // Loads a text file; false (and an empty buffer) when it cannot be read.
    bool load(const QString &path);
    // Writes the file whole or not at all; false when it cannot be written.
    bool save(const QString &path) const;
    void copyToClipboard(Platform &platform) const;

private:
    QStringList m_lines;
};
