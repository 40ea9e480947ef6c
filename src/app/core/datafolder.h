#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Language;

// Where the program keeps its own files: a folder of its own, "velnora", in
// the per-user data folder ($XDG_DATA_HOME, else ~/.local/share), so no file
// of another program that happens to share a name is ever read, replaced or
// deleted. The drawn pictures live in the cache folder instead.
namespace datafolder {

constexpr const char *FolderName = "velnora";

// The per-user data folder that holds the program's folder.
QString userDataFolder();
// The program's folder, created when missing (readable by the user alone).
// The first call for a folder also moves the files that earlier versions kept
// directly in the user's data folder into it (see migrateLegacyFiles). Where
// the user has no usable home folder (see homeProblem) nothing is created or
// moved.
QString programFolder();

// Why the user's folders cannot be used, in the language given; empty when
// they can. The data and cache folders come from XDG_DATA_HOME and
// XDG_CACHE_HOME when they name absolute folders, else from HOME, which must
// then be an absolute folder other than the root of the file system: with
// HOME unset or "/" the program would keep its files at the root, so it
// stops instead.
QString homeProblem(const Language &language);
// The whole message that ends the program for that reason.
QString homeProblemMessage(const Language &language);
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
    QStringList moved;   // the old copy left the user's data folder (into the program's folder)
    QStringList kept;    // left where it was: it is not a regular file, or something else stands in its place
    QStringList failed;  // could not be moved; left where it was
    // Where the program's folder already held a different copy: the older
    // of the two, kept beside the newer under its dated name
    // ("Velnora.2025-03-10.ini"), as the name it now has.
    QStringList dated;
};

// The name a copy of `name` last changed on `date` is kept under when a newer
// copy takes its place: the date before the extension, "Velnora.2025-03-10.ini"
// ("-2", "-3" ... after the date when that name is taken).
QString datedName(const QString &name, const QDate &date, int attempt = 1);

// Moves each owned file from `legacyFolder` into `programFolder` with a
// rename or a link, so a file is either wholly in its old place or wholly in
// the new one, and no copy is lost. A file already in the new folder with the
// same bytes makes the old one redundant; one that differs is kept too: the
// newer copy (by modification time) takes the name, the older is kept beside
// it under its dated name (datedName). Links, FIFOs and folders are left
// where they are.
Migration migrateLegacyFiles(const QString &legacyFolder, const QString &programFolder);

} // namespace datafolder

// Short names used throughout the program.
inline QString velnoraDataFolder() { return datafolder::programFolder(); }
inline QString velnoraDataFile(const QString &name) { return datafolder::programFile(name); }
