#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An INI file kept as its bytes, so that changing one key keeps every other
// byte of the file: comments, unknown keys, blank lines, line ends (LF or
// CR LF), a byte-order mark and bytes that are not UTF-8.
//
// The format, as README describes it:
//  - lines end with LF or CR LF;
//  - a line whose first non-blank character is ';' or '#' is a comment (a
//    comment is a line of its own: text after a value is part of the value);
//  - "[name]" starts a section;
//  - "key=value" sets a key: the value is the whole text after the first '=',
//    blanks around it trimmed; a value wrapped in double quotes loses the two
//    quotes and nothing else ("abc,def" is abc,def; a lone " is kept);
//  - section and key names are compared without regard to letter case;
//  - a key set twice in a file has the value of its last line;
//  - any other line is kept and means nothing.
class IniDocument
{
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray &bytes);

    struct Entry
    {
        QString section;  // as written
        QString key;      // as written
        QByteArray value; // as written: trimmed, the wrapping quotes removed
        int line = 0;     // 1 for the first line
    };

    // The key lines in file order.
    QList<Entry> entries() const;
    // The entry in force for section/key (its last line); none when absent.
    std::optional<Entry> find(const QString &section, const QString &key) const;

    // Sets section/key to value. The line in force is rewritten from its
    // value on (the text before the value is kept); a missing key is added
    // after the last key of the section's last occurrence (or under its name
    // and the comments right below it), a missing section at the end of the
    // file. False, with the document unchanged, for a value
    // that cannot be written on one line.
    bool setValue(const QString &section, const QString &key, const QString &value);

    // The whole file.
    QByteArray bytes() const;

    // The value as a line would hold it: in double quotes when the quotes
    // would otherwise be taken off or the blanks around it trimmed.
    static QByteArray quoted(const QByteArray &value);
    // The value as UTF-8 text; none when it is not valid UTF-8.
    static std::optional<QString> text(const QByteArray &value);

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line
    {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n", or empty for a last line without one
        Kind kind = Kind::Other;
        int section = -1; // index of the section line above; -1 before any
        QString name;     // Section: its name; Key: the key
        QByteArray value; // Key: the value (see Entry)
        qsizetype valueStart = 0; // Key: where the value begins in text
    };

    void classify();
    QString sectionOf(const Line &line) const;
    QByteArray newline() const;

    QList<Line> m_lines;
};
