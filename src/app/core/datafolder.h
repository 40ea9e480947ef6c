#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its own files: a folder of its own, "velnora", in
// the per-user data folder ($XDG_DATA_HOME, else ~/.local/share), so no file
// of another program that happens to share a name is ever read, replaced or
// deleted. The drawn pictures live in the cache folder instead.
namespace datafolder {

constexpr const char *FolderName = "velnora";

// The per-user data folder that holds the program's folder.
QString userDataFolder();
// The program's folder, created when missing. The first call for a folder
// also moves the files that earlier versions kept directly in the user's
// data folder into it (see migrateLegacyFiles).
QString programFolder();
// A file name inside the program's folder, joined with QDir.
QString programFile(const QString &name);

// The names of the files the program owns, as earlier versions kept them
// directly in the user's data folder: acceptance record, language, settings,
// install ID, counter (named by the install ID found in `legacyFolder`) and
// stored news. Nothing else there is ever touched.
QStringList ownedFileNames(const QString &legacyFolder);

// What a migration did, by file name.
struct Migration
{
    QStringList moved;   // now in the program's folder
    QStringList kept;    // left where it was: the program's folder holds a newer copy, or it is not a regular file
    QStringList failed;  // could not be moved; left where it was
};

// Moves each owned file from `legacyFolder` into `programFolder` with a
// rename, so a file is either wholly in its old place or wholly in the new
// one. A file already in the new folder that is as new or newer than the old
// one is never replaced (the old one is left alone); an older one is replaced
// by the old file. Links, FIFOs and folders are left where they are.
Migration migrateLegacyFiles(const QString &legacyFolder, const QString &programFolder);

} // namespace datafolder

// Short names used throughout the program.
inline QString velnoraDataFolder() { return datafolder::programFolder(); }
inline QString velnoraDataFile(const QString &name) { return datafolder::programFile(name); }
