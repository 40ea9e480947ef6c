/*
 * Loads the program's settings from layered INI files and writes single values back to the user's
 * file. Each setting is declared once in the Keys table, which drives loading, help text, the
 * declarations list and the --settings description alike. loadLayers reads the system-wide files
 * first to collect locks, then tries, for each key, the user's file (unless the key is locked or
 * system-only) and the system-wide files in order, and the first valid value wins. Where each
 * value came from is kept in `origins` for origin(), isLocked() and describe(). Problems go to
 * standard error once per process through reportOnce.
 */
#include "app/core/settings.h"

#include "app/core/inifile.h"
#include "app/core/safefile.h"
#include "app/core/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <optional>

namespace {

// One setting: where it lives, how its text becomes a value and how the value
// in force is shown. A text setting names its field; one whose text is
// checked also has `take`, which sets the value and returns nothing, or
// returns what is wrong with the text (the settings unchanged); one not held
// as text has `take` and `show` instead of a field.
struct Key
{
    // Section and key name as they appear in the INI file; keyId() lowercases them for lookups.
    const char *section;
    const char *key;
    bool secret; // never shown: neither by --settings nor in a message
    const char *values;      // the values it takes, as --help and the manual list them
    const char *description; // what it sets, for --help and the manual
    // A pointer to the Settings member this entry fills; read() and shown() go through it only
    // when `take` or `show` is null.
    QString Settings::*field = nullptr;
    // Returns nullopt once the value is set, or the text of a problem, which the caller reports
    // with the file, section and key before trying the next layer.
    std::optional<QString> (*take)(Settings &settings, const QString &text) = nullptr;
    QString (*show)(const Settings &settings) = nullptr;
    // Set by system-wide files alone: a user's own file cannot set it.
    bool systemOnly = false;

    // A checked setting goes through `take`; a plain text setting stores the text as it stands, so
    // every text, empty included, is accepted.
    std::optional<QString> read(Settings &settings, const QString &text) const
    {
        if (take)
            return take(settings, text);
        settings.*field = text;
        return std::nullopt;
    }
    // A secret that is set shows as "***", while an unset secret shows empty, so --settings still
    // tells whether a password is present without showing it.
    QString shown(const Settings &settings) const
    {
        if (show)
            return show(settings);
        const QString &value = settings.*field;
        return secret && !value.isEmpty() ? QStringLiteral("***") : value;
    }
};

QString quotedText(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What is wrong with an [ftp] server value: host, [v6 address], or either
// with ":port", the port 1 to 65535 (as FtpSettings::fromServerSetting reads it).
std::optional<QString> serverProblem(const QString &text)
{
    // Parses the optional port; text with no colon, or with two or more colons outside brackets (a
    // bare v6 address), is accepted with no port check, and an empty text is accepted too.
    QString port;
    bool hasPort = false;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        // Also true when there is no ']' at all (indexOf gives -1) or the brackets are empty, as
        // in "[]".
        if (close < 2)
            return quotedText(text) + QStringLiteral(" is not host, host:port or [address]:port");
        // What follows the bracket must be empty or start with ':'; "[::1]:21" gives the port text
        // "21", while "[::1]x" is refused.
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return quotedText(text) + QStringLiteral(" is not host, host:port or [address]:port");
        hasPort = !rest.isEmpty();
        port = rest.mid(1);
    } else if (text.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon == 0)
            return quotedText(text) + QStringLiteral(" names no host");
        hasPort = true;
        port = text.mid(colon + 1);
    }
    if (hasPort) {
        bool number = false;
        // toInt fails on empty text, so "host:" and "[::1]:" are refused as having no port in
        // range.
        const int value = port.toInt(&number);
        if (!number || value < 1 || value > 65535)
            return quotedText(text) + QStringLiteral(" has a port outside 1 to 65535");
    }
    return std::nullopt;
}

// A word-valued setting (an equation, a TLS mode) never holds a blank, so a
// comment written after it ("equation=2021 ; race-free", as files from
// earlier versions have) is set apart from the word rather than making the
// value unusable. Free-text values (passwords, hosts) keep every character.
QString wordValue(const QString &text)
{
    // Matches blanks followed by ';' or '#' up to the end of the text, so "2021 ; race-free"
    // becomes "2021", but "2021;x", with no blank before the sign, is kept whole and then refused.
    static const QRegularExpression trailingComment(QStringLiteral("\\s+[;#].*\\z"));
    return QString(text).remove(trailingComment);
}

// Every setting, declared once.
const Key Keys[] = {
    {"ftp", "server", false,
     "host[:port]",
     "the FTP server of the usage counter and the news (port 21 by default); with none, the "
     "counter stays local and nothing is sent",
     &Settings::ftpServer,
     [](Settings &s, const QString &text) -> std::optional<QString> {
         // The value is stored only after serverProblem finds nothing, so a bad server leaves the
         // previous value in place.
         if (const std::optional<QString> problem = serverProblem(text))
             return problem;
         s.ftpServer = text;
         return std::nullopt;
     }},
    {"ftp", "user", false,
     "text",
     "the FTP login name",
     &Settings::ftpUser},
    {"ftp", "password", true,
     "text",
     "the FTP password; never shown or logged",
     &Settings::ftpPassword},
    {"ftp", "tls", false,
     "required|try|off",
     "whether the FTP login must, may or must not use TLS",
     nullptr,
     [](Settings &s, const QString &text) -> std::optional<QString> {
         // The comparison ignores case, and an empty value falls back to "try", the same as the
         // default shown.
         const QString word = wordValue(text).toLower();
         if (word == QLatin1String("required"))
             s.ftpTls = Settings::Tls::Required;
         else if (word == QLatin1String("try") || word.isEmpty())
             s.ftpTls = Settings::Tls::Try;
         else if (word == QLatin1String("off"))
             s.ftpTls = Settings::Tls::Off;
         else
             return quotedText(text) + QStringLiteral(" is not required, try or off");
         return std::nullopt;
     },
     [](const Settings &s) {
         // Try breaks out to the shared return, so every enumerator shows one of the three words
         // that `take` accepts.
         switch (s.ftpTls) {
         case Settings::Tls::Required:
             return QStringLiteral("required");
         case Settings::Tls::Off:
             return QStringLiteral("off");
         case Settings::Tls::Try:
             break;
         }
         return QStringLiteral("try");
     }},
    {"hosts", "docs", false,
     "host",
     "the documentation site of the guide and reference pages",
     &Settings::docsHost},
    {"hosts", "sponsor", false,
     "host",
     "the sponsor's site",
     &Settings::sponsorHost},
    {"hosts", "society", false,
     "host",
     "the endorsing society's site",
     &Settings::societyHost},
    {"hosts", "raredisease", false,
     "host",
     "the rare-disease information site",
     &Settings::rareDiseaseHost},
    {"hosts", "literature", false,
     "host",
     "the literature database",
     &Settings::literatureHost},
    {"renal", "equation", false,
     "2009|2021|ekfc",
     "the equation that stages patients in the calculator: CKD-EPI 2009 or the race-free CKD-EPI 2021 "
     "creatinine equation for adults (CKiD U25 under 18), or EKFC creatinine at every age from 2",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // Unlike tls, the words are compared with their case kept, so "EKFC" is refused; an empty
         // value resets the equation to "2009".
         const QString text = wordValue(value);
         if (text.isEmpty())
             s.renalEquation = QStringLiteral("2009");
         else if (text == QLatin1String("2009") || text == QLatin1String("2021") || text == QLatin1String("ekfc"))
             s.renalEquation = text;
         else
             return quotedText(value) + QStringLiteral(" is not 2009, 2021 or ekfc");
         return std::nullopt;
     },
     [](const Settings &s) { return s.renalEquation; }},
    {"renal", "kfre_region", false,
     "north_america|other",
     "the baseline risks of the kidney failure risk equation (KFRE): recalibrated for North America, or "
     "for elsewhere; in the calculator and in batch runs",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // An empty value resets the region to "other"; only the two exact words are accepted.
         const QString text = wordValue(value);
         if (text.isEmpty())
             s.kfreRegion = QStringLiteral("other");
         else if (text == QLatin1String("north_america") || text == QLatin1String("other"))
             s.kfreRegion = text;
         else
             return quotedText(value) + QStringLiteral(" is not north_america or other");
         return std::nullopt;
     },
     [](const Settings &s) { return s.kfreRegion; }},
    {"units", "system", false,
     "conventional|si",
     "the units the calculator's values are entered and shown in: conventional (mg/dL, g/dL, mg/g) or SI "
     "(umol/L, mmol/L, g/L, mg/mmol); batch runs take --units instead",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // An empty value resets the system to "conventional"; "SI" in capitals is refused, since
         // no lowering is done.
         const QString text = wordValue(value);
         if (text.isEmpty())
             s.unitSystem = QStringLiteral("conventional");
         else if (text == QLatin1String("conventional") || text == QLatin1String("si"))
             s.unitSystem = text;
         else
             return quotedText(value) + QStringLiteral(" is not conventional or si");
         return std::nullopt;
     },
     [](const Settings &s) { return s.unitSystem; }},
    {"report", "paper", false,
     "auto|a4|letter",
     "the paper of the patient reports (PDF and print): A4, US Letter, or auto for the one the locale's "
     "country uses; batch runs take --paper first",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // An empty value resets the paper to "auto"; the words are matched case-sensitively.
         const QString text = wordValue(value);
         if (text.isEmpty())
             s.reportPaper = QStringLiteral("auto");
         else if (text == QLatin1String("auto") || text == QLatin1String("a4") || text == QLatin1String("letter"))
             s.reportPaper = text;
         else
             return quotedText(value) + QStringLiteral(" is not auto, a4 or letter");
         return std::nullopt;
     },
     [](const Settings &s) { return s.reportPaper; }},
    {"interface", "language", false,
     "auto|en|es",
     "the language the window starts in: auto for the user's last choice (else the locale's), or English "
     "or Spanish; locked, it wins over the user's choice at every start",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // Lowered first, so "EN" is accepted as "en"; an empty value resets the language to
         // "auto".
         const QString text = wordValue(value).toLower();
         if (text.isEmpty())
             s.interfaceLanguage = QStringLiteral("auto");
         else if (text == QLatin1String("auto") || text == QLatin1String("en") || text == QLatin1String("es"))
             s.interfaceLanguage = text;
         else
             return quotedText(value) + QStringLiteral(" is not auto, en or es");
         return std::nullopt;
     },
     [](const Settings &s) { return s.interfaceLanguage; }},
    {"terms", "accepted_by", false,
     "name, yyyy-mm-dd",
     "in a system-wide file only: who accepted the terms of use for the whole installation, and when; "
     "the terms are then not asked at first start, and their screen names who accepted them",
     nullptr,
     [](Settings &s, const QString &value) -> std::optional<QString> {
         // An empty value clears both the name and the date, undoing an acceptance set by an
         // earlier layer's reading.
         if (value.isEmpty()) {
             s.termsAcceptedBy.clear();
             s.termsAcceptedOn = QDate();
             return std::nullopt;
         }
         // The last comma splits the text, so the name itself may hold commas; when there is no
         // comma, left(-1) and mid(0) both give the whole text and the comma < 0 test then refuses
         // it.
         const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
         const QString name = value.left(comma).trimmed();
         const QDate date = QDate::fromString(value.mid(comma + 1).trimmed(), Qt::ISODate);
         if (comma < 0 || name.isEmpty() || !date.isValid())
             return quotedText(value) + QStringLiteral(" is not a name, a comma and a date as yyyy-mm-dd");
         s.termsAcceptedBy = name;
         s.termsAcceptedOn = date;
         return std::nullopt;
     },
     [](const Settings &s) {
         // Shows "name, yyyy-mm-dd" only when termsPreset() holds, and an empty text otherwise,
         // which is also the form an empty value takes.
         return s.termsPreset() ? s.termsAcceptedBy + QStringLiteral(", ") + s.termsAcceptedOn.toString(Qt::ISODate)
                                : QString();
     },
     true},
};

// In a system-wide file: [locked] keys=ftp, renal/equation
const QLatin1String LockSection("locked");
const QLatin1String LockKey("keys");

QString keyId(const QString &section, const QString &key)
{
    // Lowercasing both halves makes locks and origins match whatever case a file or caller uses.
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

// Writes a line to standard error once per process.
void reportOnce(const QString &line)
{
    // The mutex guards the static set, so concurrent loads print a line only once; the set lives
    // for the whole process, so a repeated load does not repeat a message.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (reported.contains(line))
        return;
    reported.insert(line);
    // The line is prefixed with the program's name and encoded in the local 8-bit encoding, then
    // flushed at once so it is not lost if the process ends.
    const QByteArray bytes = (QStringLiteral("velnora: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void reportValue(const QString &file, const QString &section, const QString &key, const QString &problem)
{
    // Gives lines of the form "file: [section] key: problem; ignored", which reportOnce keeps from
    // repeating.
    reportOnce(QStringLiteral("%1: [%2] %3: %4; ignored").arg(file, section, key, problem));
}

struct Layer
{
    QString path;
    IniDocument document;
};

// Reads one settings file. A link is followed (the file is only read here),
// but only to a regular file of at most FileLimit; what cannot be read is
// said once and left out (`unread` set). `state` says what became of the file.
// A system-wide file that cannot be read may hold locks: the keys stay locked.
std::optional<Layer> readLayer(const QString &path, QString &state, bool systemWide, bool *unread)
{
    *unread = false;
    // A missing file is not a failure: it returns nullopt with `unread` false, so the caller goes
    // on to the next layer as if the file were empty.
    QByteArray bytes;
    QString error;
    QString why;
    switch (safefile::readSmallFile(path, Settings::FileLimit, bytes, &error, safefile::Links::Follow, &why)) {
    case safefile::ReadStatus::Ok:
        state = QStringLiteral("read");
        return Layer{path, IniDocument(bytes)};
    case safefile::ReadStatus::Missing:
        state = QStringLiteral("not found");
        return std::nullopt;
    case safefile::ReadStatus::Damaged:
        state = QStringLiteral("not read: ") + why;
        break;
    case safefile::ReadStatus::Failed:
        state = QStringLiteral("not read: ") + error;
        break;
    }
    *unread = true;
    // The message differs because an unread system-wide file locks every key in loadLayers, while
    // an unread user file simply sets nothing.
    if (systemWide)
        reportOnce(QStringLiteral("%1: %2; until it can be read, every setting stays locked at its default or "
                                  "the value of a system-wide file before it")
                       .arg(path, state));
    else
        reportOnce(QStringLiteral("%1: %2; the settings file is ignored").arg(path, state));
    return std::nullopt;
}

// The keys a system-wide file locks: a section name locks each of its keys.
QSet<QString> lockedKeys(const Layer &layer)
{
    QSet<QString> locked;
    // Every [locked] keys entry in the file counts, not just the first, and the section and key
    // names are compared without regard to case.
    for (const IniDocument::Entry &entry : layer.document.entries()) {
        if (entry.section.compare(LockSection, Qt::CaseInsensitive) != 0
            || entry.key.compare(LockKey, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<QString> text = IniDocument::text(entry.value);
        if (!text) {
            reportValue(layer.path, LockSection, LockKey, QStringLiteral("the value is not UTF-8 text"));
            continue;
        }
        // Names may be separated by commas, blanks or both; empty pieces are skipped, so "ftp,,
        // renal/equation" gives two names.
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        // "ftp, renal/equation" locks ftp/server, ftp/user, ftp/password, ftp/tls and
        // renal/equation: a section name matches each key of that section, and a section/key name
        // matches one key.
        for (const QString &name : text->toLower().split(separators, Qt::SkipEmptyParts)) {
            bool known = false;
            for (const Key &key : Keys) {
                const QString section = QLatin1String(key.section);
                if (name == section || name == keyId(section, QLatin1String(key.key))) {
                    locked.insert(keyId(section, QLatin1String(key.key)));
                    known = true;
                }
            }
            // An unknown name is reported but locks nothing, and the names beside it in the same
            // value still take effect.
            if (!known)
                reportValue(layer.path, LockSection, LockKey,
                            quotedText(name) + QStringLiteral(" is not a section or section/key of the settings"));
        }
    }
    return locked;
}

} // namespace

QString Settings::defaultLiteratureHost()
{
    return QStringLiteral("pubmed.ncbi.nlm.nih.gov");
}

QList<Settings::Declaration> Settings::declarations()
{
    // The defaults are those of a default-constructed Settings, shown through shown(), so a secret
    // default would appear as "***".
    const Settings defaults;
    QList<Declaration> list;
    for (const Key &key : Keys) {
        list.append({QLatin1String(key.section), QLatin1String(key.key), QLatin1String(key.values),
                     key.shown(defaults), QString::fromUtf8(key.description)});
    }
    return list;
}

QString Settings::helpText(const Language &l)
{
    QString text = l.text(TextId::HelpSettings);
    for (const Declaration &d : declarations()) {
        const QString name = QStringLiteral("[%1] %2").arg(d.section, d.key);
        const QString value = d.defaultValue.isEmpty() ? l.text(TextId::HelpSettingNoDefault) : d.defaultValue;
        // The name and the values are padded on the right to 20 and 18 columns; a key with an
        // empty default shows the help text for "no default".
        text += QStringLiteral("  %1 %2 %3\n").arg(name, -20).arg(d.values, -18).arg(value);
    }
    return text;
}

QString Settings::filePath()
{
    return velnoraDataFile(QStringLiteral("Velnora.ini"));
}

QStringList Settings::systemFilePaths()
{
    // Each ':'-separated folder of XDG_CONFIG_DIRS is tried in order, the first winning, with
    // /etc/xdg when the variable is unset or empty.
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    QStringList folders = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString &folder : std::as_const(folders))
        if (QDir::isAbsolutePath(folder)) // a relative folder names no fixed place: ignored
            files << QDir::cleanPath(folder + QStringLiteral("/velnora/Velnora.ini"));
    // A folder named twice, even in different spellings that cleanPath makes equal, is read only
    // once.
    files.removeDuplicates();
    return files;
}

Settings Settings::load()
{
    // The user's file is tried before the system-wide files, except for keys that those files
    // lock.
    return loadLayers(systemFilePaths(), filePath());
}

Settings Settings::loadFrom(const QString &path)
{
    // With no system-wide files nothing can be locked, and the one file given sets every key it
    // holds.
    return loadLayers({}, path);
}

Settings Settings::loadLayers(const QStringList &systemFiles, const QString &userFile)
{
    Settings s;
    s.userFile = userFile;
    s.systemFiles = systemFiles;

    QList<Layer> system;
    QSet<QString> locked;
    // The first system-wide file that is there but cannot be read: what it
    // says is unknown, so every key stays locked, and the files after it
    // (which it would win over) set nothing.
    QString unread;
    // Every system file is read for its locks, even after an unreadable one, but only the files
    // before the first unreadable one supply values.
    for (const QString &path : systemFiles) {
        QString state;
        bool failed = false;
        if (std::optional<Layer> layer = readLayer(path, state, true, &failed)) {
            locked.unite(lockedKeys(*layer));
            if (unread.isEmpty())
                system.append(std::move(*layer));
        } else if (failed && unread.isEmpty()) {
            unread = path;
        }
        // fileStates keeps what became of each file ("read", "not found", "not read: ...") for
        // describe().
        s.fileStates.insert(path, state);
    }
    QString userState;
    bool userUnread = false;
    const std::optional<Layer> user = readLayer(userFile, userState, false, &userUnread);
    s.fileStates.insert(userFile, userState);
    // A user's [locked] section is reported and takes no effect, because locks come only from
    // lockedKeys on system layers.
    if (user && user->document.find(LockSection, LockKey))
        reportOnce(QStringLiteral("%1: [%2]: only a system-wide settings file can lock keys; ignored")
                       .arg(userFile, LockSection));

    for (const Key &key : Keys) {
        const QString section = QLatin1String(key.section);
        const QString name = QLatin1String(key.key);
        Origin origin;
        origin.unreadFile = unread;
        // An unreadable system-wide file locks every key, since it may have locked any of them.
        origin.locked = !unread.isEmpty() || locked.contains(keyId(section, name));
        QList<const Layer *> order;
        // A system-only key never reads the user's file; a value there is only reported, while the
        // system files may still set it.
        if (user && key.systemOnly) {
            if (user->document.find(section, name))
                reportOnce(QStringLiteral("%1: [%2] %3: only a system-wide settings file can set it; ignored")
                               .arg(userFile, section, name));
        } else if (user) {
            // A locked key skips the user's file; if that file sets the key anyway, describe()
            // names it as ignored.
            if (!origin.locked)
                order << &*user;
            else if (user->document.find(section, name))
                origin.ignoredFile = user->path;
        }
        for (const Layer &layer : std::as_const(system))
            order << &layer;
        // The first layer with a usable value wins; a value that is not UTF-8 or fails `take` is
        // reported and the next layer is tried, so a bad user value falls back to the system one
        // or the default.
        for (const Layer *layer : std::as_const(order)) {
            const std::optional<IniDocument::Entry> entry = layer->document.find(section, name);
            if (!entry)
                continue;
            const std::optional<QString> text = IniDocument::text(entry->value);
            if (!text) {
                reportValue(layer->path, section, name, QStringLiteral("the value is not UTF-8 text"));
                continue;
            }
            // For a secret the problem text is replaced, since problems quote the value and would
            // otherwise print the password.
            if (const std::optional<QString> problem = key.read(s, *text)) {
                reportValue(layer->path, section, name,
                            key.secret ? QStringLiteral("the value cannot be used") : *problem);
                continue;
            }
            origin.file = layer->path;
            break;
        }
        // Only keys set by a file or locked are stored; the rest fall back to what origin()
        // returns for a missing entry.
        if (!origin.file.isEmpty() || origin.locked)
            s.origins.insert(keyId(section, name), origin);
    }
    return s;
}

Settings::Origin Settings::origin(const QString &section, const QString &key) const
{
    // A key with no stored origin gets a default-constructed Origin, the same as one that no file
    // set.
    return origins.value(keyId(section, key));
}

bool Settings::isLocked(const QString &section, const QString &key) const
{
    return origin(section, key).locked;
}

QString Settings::describe() const
{
    QString text = QStringLiteral("Settings files, the first that sets a key wins (a locked key is set by the "
                                  "system-wide files alone):\n");
    // Each file line gives its path, whose it is and the state loadLayers recorded for it, which
    // is empty for a path it never read.
    auto fileLine = [this](const QString &path, const char *whose) {
        return QStringLiteral("  %1   (%2: %3)\n").arg(path, QLatin1String(whose), fileStates.value(path));
    };
    text += fileLine(userFile, "yours");
    for (const QString &path : systemFiles)
        text += fileLine(path, "system-wide");
    text += QLatin1Char('\n');
    for (const Key &key : Keys) {
        const Origin from = origin(QLatin1String(key.section), QLatin1String(key.key));
        // "default" means that no file supplied a valid value, even if one held a value that was
        // refused.
        QString source = from.file.isEmpty() ? QStringLiteral("default") : from.file;
        if (!from.unreadFile.isEmpty())
            source += QStringLiteral("; locked: %1 could not be read").arg(from.unreadFile);
        // A key that is both locked by an unread file and set in the user's file gets both notes.
        if (!from.ignoredFile.isEmpty())
            source += QStringLiteral("; locked: the value in %1 is ignored").arg(from.ignoredFile);
        else if (from.locked && from.unreadFile.isEmpty())
            source += QStringLiteral("; locked");
        text += QStringLiteral("[%1] %2=%3   (%4)\n")
                    .arg(QLatin1String(key.section), QLatin1String(key.key), key.shown(*this), source);
    }
    return text;
}

Settings::WriteResult Settings::writeValue(const QString &path, const QString &section, const QString &key,
                                           const QString &value)
{
    QByteArray before;
    QString error;
    QString why;
    // The file is replaced whole, so a link is never followed here: the link
    // would be replaced, and its target left behind.
    switch (safefile::readSmallFile(path, FileLimit, before, &error, safefile::Links::Refuse, &why)) {
    case safefile::ReadStatus::Ok:
    case safefile::ReadStatus::Missing:
        break;
    case safefile::ReadStatus::Damaged: {
        // A regular file that is Damaged can only be too large, since readSmallFile refuses
        // regular files only for their size; anything else is not a regular file.
        const QFileInfo info(path);
        if (info.isSymLink())
            return {WriteProblem::Link, why};
        return {info.isFile() ? WriteProblem::TooLarge : WriteProblem::NotRegularFile, why};
    }
    case safefile::ReadStatus::Failed:
        return {WriteProblem::Unreadable, error};
    }
    // Editing the parsed document and writing its bytes back keeps the rest of the file as it was,
    // so only the one value changes.
    IniDocument document(before);
    // setValue fails when the value would not fit on one line, and the file is then left
    // untouched.
    if (!document.setValue(section, key, value))
        return {WriteProblem::Unwritable, QStringLiteral("the value does not fit on one line")};
    const QByteArray after = document.bytes();
    // An unchanged file is not rewritten, but a missing one is still created even when its new
    // content is empty.
    if (after == before && QFileInfo::exists(path))
        return {};
    // The user's file holds the FTP password: the user's alone.
    if (!safefile::writePrivateFile(path, after, &error))
        return {WriteProblem::Unwritable, error};
    return {};
}

QString Settings::notWrittenNotice(const QString &path, const WriteResult &result, bool spanish)
{
    const Language language{spanish};
    QString why;
    switch (result.problem) {
    case WriteProblem::None:
        return {};
    case WriteProblem::Link:
        why = language.text(TextId::SettingsIsLink);
        break;
    case WriteProblem::NotRegularFile:
        why = language.text(TextId::SettingsNotRegularFile);
        break;
    case WriteProblem::TooLarge:
        // FileLimit is in bytes; the notice gives it in KiB by dividing by 1024.
        why = language.text(TextId::SettingsTooLarge).arg(FileLimit / 1024);
        break;
    case WriteProblem::Unreadable:
        why = language.text(TextId::SettingsUnreadable).arg(result.detail);
        break;
    case WriteProblem::Unwritable:
        why = language.text(TextId::SettingsUnwritable).arg(result.detail);
        break;
    }
    // Wraps the reason in the general "not written" text with the file's path; for None an empty
    // string is returned above, so callers can show the notice only when it is non-empty.
    return language.text(TextId::SettingsNotWritten).arg(path, why);
}
