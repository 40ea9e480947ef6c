#pragma once

#include "app/core/language.h"
#include "genetics/core/family.h"

#include <QByteArray>
#include <QString>

// The family file: a whole Family saved as JSON, to keep a family between
// sessions and to hand it to a colleague. docs/family-file.md describes the
// format key by key.
//
// {"format": "velnora-family", "version": 1, ...}: members refer to their
// parents and the family to its proband by member id. A file of a newer
// format version is refused by name; keys this version does not know are
// ignored, so a later program may add keys without changing the version.
//
// A file that is not valid JSON, misses a key or holds a family that cannot
// be (an unknown parent, a father who is a woman, a member their own
// ancestor, one id twice) is refused with the reason, and the Family given
// to read into is left as it was. Files are written whole or not at all,
// readable and writable by their owner only.
namespace genetics {

// The format version this program writes and the newest it reads.
constexpr int FamilyFileVersion = 1;
// A family file is far smaller than this (a member takes about 250 bytes).
constexpr qint64 FamilyFileLimit = 4 * 1024 * 1024;

// The family as the bytes of a family file (indented JSON, UTF-8). Empty,
// with error set, when the family is not consistent enough to be read back.
QByteArray toBytes(const Family &family, QString *error = nullptr, const Language &language = Language{});
// Reads the bytes of a family file into family; false with error set, and
// family untouched, when they are refused.
bool fromBytes(const QByteArray &bytes, Family &family, QString *error = nullptr,
               const Language &language = Language{});

// Writes the family file, whole or not at all (an old file there is kept
// when writing fails), with mode 0600. False with error set.
bool saveFamilyFile(const QString &path, const Family &family, QString *error = nullptr,
                    const Language &language = Language{});
// Reads a family file of at most FamilyFileLimit bytes (a link, a FIFO or a
// folder is refused). False with error set, and family untouched, on any
// failure.
bool loadFamilyFile(const QString &path, Family &family, QString *error = nullptr,
                    const Language &language = Language{});

} // namespace genetics
