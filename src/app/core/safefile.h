#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

#include <functional>

// Reading and writing the program's files without trusting them and without
// ever losing the old contents.
//
// Every write checks each write call, the final flush and the size that
// reached the disk before the new file takes the old one's place, so a full
// disk or a file-size limit leaves the old file whole and is reported as a
// failure.
namespace safefile {

// The small files of the data folder (counter, install ID, language, stored
// news, acceptance record) are far smaller than this.
constexpr qint64 SmallFileLimit = 256 * 1024;

enum class ReadStatus {
    Ok,      // the file's bytes were read
    Missing, // there is no such file
    Damaged, // not a regular file (a link, a FIFO, a device, a folder) or too large
    Failed,  // a regular file that could not be opened or read
};

// Reads a regular file of at most maxBytes. Symbolic links are not followed,
// and nothing that is not a regular file is opened for reading, so a FIFO or
// a device can neither block nor flood the program.
ReadStatus readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes,
                         QString *error = nullptr);

// The same, with a choice for symbolic links. With Links::Follow a link is
// followed for reading (a file that is only read, never replaced, may be a
// link a dotfile manager made), but what it leads to must still be a regular
// file of at most maxBytes: a link to a FIFO, a device, a folder or a large
// file is Damaged, and a dangling link is Missing. `why`, when given, gets the
// reason a Damaged entry was refused ("it is a FIFO", ...).
enum class Links { Refuse, Follow };
ReadStatus readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error, Links links,
                         QString *why = nullptr);

// Writes bytes as the whole new content of path: the file is replaced at once
// or not at all. A symbolic link (or a FIFO, device or socket) standing where
// the file belongs is replaced by a regular file; its target is never written.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same for content made in `count` pieces, written one after the other
// as piece(0), piece(1), ... returns them (each view need only last until
// the next call), so the whole content is never held at once.
bool writeFile(const QString &path, int count, const std::function<QByteArrayView(int)> &piece,
               QString *error = nullptr);

// The same for a file of health data (a family, a letter, a picture of a
// pedigree, results naming a family's members): readable and writable by its
// owner alone (0600) from its first byte, whatever mode a file it replaces had.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Ends a QSaveFile: checks the flush, the error state and the size on disk
// against `expected` (or the device position when negative), then commits.
// On any failure the writing is cancelled and the old file stays as it was.
bool commit(QSaveFile &file, QString *error = nullptr, qint64 expected = -1);

// A results file named by the user (`--out`).
//  - A regular file, or a new one: written to a temporary file beside it and
//    renamed over it by commit().
//  - A FIFO, a character device or a socket: written into directly, never
//    replaced.
//  - A regular file in a folder that does not allow a new file beside it:
//    the output is kept in a temporary file elsewhere and copied into the
//    file only by commit(), after room for it has been reserved, so a run
//    that fails never touches it.
class OutputFile
{
public:
    enum class Kind { Replace, Direct, InPlace };

    explicit OutputFile(const QString &path);
    ~OutputFile();

    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // False, with errorString(), when the file cannot be written at all.
    bool open();
    QIODevice *device();
    Kind kind() const { return m_kind; }
    // Makes what was written the file's content. False, with errorString()
    // saying what became of the file, on any failure.
    bool commit();
    // Drops what was written; the file stays as it was (a special file keeps
    // what it already received).
    void cancel();
    QString errorString() const { return m_error; }

private:
    bool copyIntoPlace();

    QString m_path;
    Kind m_kind = Kind::Replace;
    QSaveFile m_save;
    QFile m_direct;
    QTemporaryFile m_staging;
    QString m_error;
    bool m_open = false;
};

} // namespace safefile
