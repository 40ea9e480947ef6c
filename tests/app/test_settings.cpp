// The settings layer: values read exactly as written, one writer that keeps
// every other byte of the file, system-wide files under the user's with
// locked keys, settings files that are not regular files (never waited on,
// read whole or replaced), values that cannot be used reported once on
// standard error, `velnora --settings`, the locked equation switch of M02 and
// the sponsor question that is not asked without a sponsor site.

#include "programrun.h"
#include "windowtest.h"

#include "app/core/inifile.h"
#include "app/ui/languageswitch.h"
#include "app/ui/links.h"
#include "app/core/safefile.h"
#include "app/ui/screenkit.h"
#include "app/core/settings.h"
#include "renal/core/batchcommand.h"
#include "renal/ui/renalcalculator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using renal::AdultEquation;

namespace {

// Written as Velnora.LIC by OwnWindow::open when accepted is true, so the window starts as after
// an earlier acceptance of the terms.
const QByteArray Accepted = "15/12/2026 10:30 - [349-501750] LICENSE ACCEPTED.";
// The exact text the fake platform records for the sponsor question.
// sponsorQuestionNeedsASponsorSite compares the last recorded question with it.
const QString SponsorQuestion = QStringLiteral("Do you want to go to the Dorvane website?");

// The system-wide file of a folder of $XDG_CONFIG_DIRS.
QString systemFile(const QString &folder)
{
    // Creates the velnora subfolder first, because writeBytes opens the file with QFile, which
    // does not create missing folders. The result of mkpath is not checked here; a failure shows
    // when writeBytes cannot open the file.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("velnora")));
    return QDir(folder).filePath(QStringLiteral("velnora/Velnora.ini"));
}

// Truncate makes a shorter content replace a longer earlier one in full. A failed QVERIFY or
// QCOMPARE returns only from this helper; the test is marked failed and goes on to its next step.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array both for a file that cannot be opened and for an empty file. A caller
// comparing with nonempty bytes sees both cases as a mismatch.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What this process writes on standard error while it lives.
class StderrCapture
{
public:
    // Flushes stdio first, so text buffered before the capture does not land in the file. It then
    // saves descriptor 2 with dup and points descriptor 2 at the open temporary file. Output
    // through C stdio and output written straight to descriptor 2 are both captured. The
    // destructor and take undo this.
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    // Restores the real standard error if take was not called, so a failing test still prints its
    // later output.
    ~StderrCapture() { take(); }
    // Restores descriptor 2 only the first time; setting m_saved to -1 makes later calls and the
    // destructor just reread the file. The flush before dup2 pushes buffered output into the file
    // rather than onto the restored stream. The returned bytes are everything written since
    // construction.
    QByteArray take()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
        return readBytes(m_file.fileName());
    }

private:
    // Kept open as long as the object lives. Descriptor 2 writes into it, and take rereads it by
    // name.
    QTemporaryFile m_file;
    // -1 means standard error is not redirected, either before the constructor's dup or after take
    // restored it.
    int m_saved = -1;
};

// A window over a data folder prepared before the window reads its settings
// (the window fixture writes only a plain settings file before).
struct OwnWindow
{
    // Declared before window, so it is destroyed after it: members go in reverse order. The window
    // is gone before its data folder and platform are.
    DataFolder data;
    FakePlatform platform;
    // Empty until open is called. Tests write their files into data first, because the window
    // reads the settings only when it is built in open.
    std::unique_ptr<TVELNORA> window;

    // With accepted true, the acceptance record is written first, so the window starts past the
    // terms. Tests that exercise the first start pass false.
    TVELNORA &open(bool accepted = true)
    {
        if (accepted)
            data.write(QStringLiteral("Velnora.LIC"), Accepted);
        window = std::make_unique<TVELNORA>(platform);
        window->show();
        // Delivers the events posted by show before the test goes on.
        QCoreApplication::sendPostedEvents();
        // Stops timer1 so it cannot fire between the test's own steps and change the window while
        // a check runs.
        window->timer1()->stop();
        return *window;
    }
};

// Runs the built program with no display, its data folder and system-wide
// folders as given.
ProgramRun runProgram(const QStringList &arguments, const QString &dataHome, const QString &configDirs)
{
    // Starts from the helper's environment without a display. The config and cache folders lie
    // under dataHome, so the program's per-user paths stay inside the test folder. XDG_CONFIG_DIRS
    // decides which system-wide files are read.
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dataHome + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), configDirs);
    // Calls the programrun.h overload with the binary path that the build defines as
    // VELNORA_BINARY.
    return runProgram(QStringLiteral(VELNORA_BINARY), arguments, environment);
}

} // namespace

// Each slot gets the WindowTest fixture's data folder and window helpers. init makes any warning a
// failure, so a settings message sent through Qt's logging would fail the test, while messages on
// standard error do not.
class TestSettings : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    // Reading
    void valuesAsWritten_data();
    void valuesAsWritten();
    void commentsSectionsAndRepeats();
    void typedValues_data();
    void typedValues();

    // Writing
    void writerKeepsTheRestOfTheFile_data();
    void writerKeepsTheRestOfTheFile();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();

    // System-wide files and locks
    void systemFilesUnderTheUsersKeyByKey();
    void lockedKeysKeepTheSystemValue();
    void systemFolders();

    // Files that are not plain settings files
    void readingFollowsLinksToRegularFilesOnly();
    void specialSettingsFiles_data();
    void specialSettingsFiles();
    void latin1BytesKeptByTheSwitch();

    // Reports and --settings
    void unusableValuesReportedOnce();
    void settingsCommand();
    void settingsCommandReportsOnce();
    void declarationsMatchWhatIsRead();

    // The screens
    void lockedEquationSwitch();
    void unlockedEquationSwitchHasNoNote();
    void sponsorQuestionNeedsASponsorSite_data();
    void sponsorQuestionNeedsASponsorSite();

    // Settings for a clinic.
    void unreadableSystemFileKeepsEveryKeyLocked_data();
    void unreadableSystemFileKeepsEveryKeyLocked();
    void userFilesAreTheUsersAlone_data();
    void userFilesAreTheUsersAlone();
    void noUsableHomeFolderStops_data();
    void noUsableHomeFolderStops();
    void presetTerms_data();
    void presetTerms();
    void presetLanguage_data();
    void presetLanguage();
};

// ---- Reading ----

void TestSettings::valuesAsWritten_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("password");

    // Each row is one line under [ftp] and the password it must give. The password is taken from
    // the first = to the end of the line, with only the outer blanks trimmed.
    QTest::newRow("comma") << QByteArray("password=abc,def") << QStringLiteral("abc,def");
    QTest::newRow("semicolon") << QByteArray("password=abc;def") << QStringLiteral("abc;def");
    QTest::newRow("equals sign") << QByteArray("password=a=b") << QStringLiteral("a=b");
    // A # inside a value is kept; only a line that starts with ; or # is a comment, as
    // commentsSectionsAndRepeats shows.
    QTest::newRow("hash") << QByteArray("password=#1abc") << QStringLiteral("#1abc");
    // For the password, the text after a semicolon stays in the value. Compare the equation rows
    // of typedValues_data, where a trailing ; or # comment is dropped.
    QTest::newRow("text after the value") << QByteArray("password=abc ; not a comment")
                                          << QStringLiteral("abc ; not a comment");
    // Quotes are removed only when they wrap the value at both ends: "abc,def" gives abc,def and
    // keeps any blanks inside. A lone quote, an opening quote alone and inner quotes stay as
    // written. Two quotes alone give an empty value.
    QTest::newRow("quoted comma") << QByteArray("password=\"abc,def\"") << QStringLiteral("abc,def");
    QTest::newRow("quoted blanks kept") << QByteArray("password=\"  abc  \"") << QStringLiteral("  abc  ");
    QTest::newRow("lone quote") << QByteArray("password=\"") << QStringLiteral("\"");
    QTest::newRow("inner quotes kept") << QByteArray("password=a\"b\"c") << QStringLiteral("a\"b\"c");
    QTest::newRow("wrapped, inner quote kept") << QByteArray("password=\"a\"b\"") << QStringLiteral("a\"b");
    QTest::newRow("two quotes: empty") << QByteArray("password=\"\"") << QString();
    QTest::newRow("opening quote only") << QByteArray("password=\"abc") << QStringLiteral("\"abc");
    // Blanks and tabs around the key and around the value are trimmed; the blank inside "abc def"
    // stays.
    QTest::newRow("blanks around") << QByteArray("  password   =   abc def  \t") << QStringLiteral("abc def");
    // Values are not unescaped: backslashes and percent signs come back exactly as written.
    QTest::newRow("backslashes kept") << QByteArray("password=a\\b\\\\c") << QStringLiteral("a\\b\\\\c");
    QTest::newRow("percent kept") << QByteArray("password=%41%") << QStringLiteral("%41%");
    QTest::newRow("empty") << QByteArray("password=") << QString();
    QTest::newRow("UTF-8") << QByteArray("password=contrase\xc3\xb1" "a") << QString::fromUtf8("contraseña");
    // Keys are matched without regard to case, so PassWord sets password.
    QTest::newRow("key in other case") << QByteArray("PassWord=abc") << QStringLiteral("abc");
}

void TestSettings::valuesAsWritten()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, password);
    // Each line is tried ending in LF, in CR LF and with no line end at all. A CR must not end up
    // in the value, and the last line of a file needs no newline.
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r\n"), QByteArray()}) {
        DataFolder data;
        data.write(QStringLiteral("Velnora.ini"), "[ftp]\n" + line + end);
        const Settings settings = Settings::load();
        QCOMPARE(settings.ftpPassword, password);
        // origin reports which file gave the value; here it must be the user's Velnora.ini for
        // every row.
        QCOMPARE(settings.origin(QStringLiteral("ftp"), QStringLiteral("password")).file, data.file("Velnora.ini"));
    }
}

void TestSettings::commentsSectionsAndRepeats()
{
    DataFolder data;
    // The file starts with a UTF-8 byte-order mark, which must not become part of the first line.
    // A key before any section belongs to no section. Section names match without case and with
    // blanks trimmed inside the brackets. A line without = is skipped.
    data.write(QStringLiteral("Velnora.ini"), "\xEF\xBB\xBF" "; password=from a comment\n"
                                              "user=outside any section\n"
                                              "[FTP]\n"
                                              "  # server=commented.example\n"
                                              "server=first.example\n"
                                              "not a key line\n"
                                              "Server=second.example\n"
                                              "[hosts]\n"
                                              "user=not the ftp user\n"
                                              "[ ftp ]\n"
                                              "user=me\n");
    const Settings settings = Settings::load();
    QCOMPARE(settings.ftpServer, QStringLiteral("second.example")); // the last line wins
    QCOMPARE(settings.ftpUser, QStringLiteral("me"));               // a section may come back
    // The password appears only in a comment line, so it stays empty.
    QCOMPARE(settings.ftpPassword, QString());
    // [hosts] sets only user, which is not a known key there, so literature keeps its default. The
    // empty origin file on the next line is how a default shows.
    QCOMPARE(settings.literatureHost, Settings::defaultLiteratureHost());
    QVERIFY(settings.origin(QStringLiteral("hosts"), QStringLiteral("literature")).file.isEmpty());
}

void TestSettings::typedValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("tls");
    QTest::addColumn<QString>("equation");

    // The three TLS modes, stored as ints in the data rows and compared as ints below.
    const int required = int(Settings::Tls::Required), tryTls = int(Settings::Tls::Try), off = int(Settings::Tls::Off);
    // With no file at all, the defaults are no server, TLS Try and the 2009 equation.
    QTest::newRow("defaults") << QByteArray() << QString() << tryTls << "2009";
    QTest::newRow("all set") << QByteArray("[ftp]\nserver=ftp.example.org:2121\ntls=required\n[renal]\nequation=2021\n")
                             << "ftp.example.org:2121" << required << "2021";
    QTest::newRow("tls off, any case") << QByteArray("[ftp]\ntls=OFF\n") << QString() << off << "2009";
    QTest::newRow("tls try") << QByteArray("[ftp]\ntls=try\n") << QString() << tryTls << "2009";
    // A bracketed IPv6 address may carry a port. A bare IPv6 address is kept whole; its colons are
    // not read as a port.
    QTest::newRow("v6 address with port") << QByteArray("[ftp]\nserver=[::1]:21\n") << "[::1]:21" << tryTls << "2009";
    QTest::newRow("bare v6 address") << QByteArray("[ftp]\nserver=::1\n") << "::1" << tryTls << "2009";
    QTest::newRow("highest port") << QByteArray("[ftp]\nserver=h:65535\n") << "h:65535" << tryTls << "2009";
    // The port must be a number from 1 to 65535. Port 0, port 65536, a word and an empty port make
    // the whole server unset, not a server without a port.
    QTest::newRow("port 0 ignored") << QByteArray("[ftp]\nserver=h:0\n") << QString() << tryTls << "2009";
    QTest::newRow("port 65536 ignored") << QByteArray("[ftp]\nserver=h:65536\n") << QString() << tryTls << "2009";
    QTest::newRow("port not a number") << QByteArray("[ftp]\nserver=h:ftp\n") << QString() << tryTls << "2009";
    QTest::newRow("empty port") << QByteArray("[ftp]\nserver=h:\n") << QString() << tryTls << "2009";
    QTest::newRow("unclosed v6") << QByteArray("[ftp]\nserver=[::1:21\n") << QString() << tryTls << "2009";
    // A TLS or equation word outside the known ones is ignored, and the default stands.
    QTest::newRow("unknown tls") << QByteArray("[ftp]\ntls=sometimes\n") << QString() << tryTls << "2009";
    QTest::newRow("unknown equation") << QByteArray("[renal]\nequation=2030\n") << QString() << tryTls << "2009";
    // An equation followed by blanks and a ; or # comment is read as the equation. Other text
    // after a blank makes the value unknown, so the default 2009 stands. Quotes around it are
    // removed.
    QTest::newRow("equation with a comment after it")
        << QByteArray("[renal]\nequation=2021 ; race-free\n") << QString() << tryTls << "2021";
    QTest::newRow("equation with a # comment after it")
        << QByteArray("[renal]\nequation=2021\t# race-free\n") << QString() << tryTls << "2021";
    QTest::newRow("equation with text after it") << QByteArray("[renal]\nequation=2021 race-free\n") << QString()
                                                 << tryTls << "2009";
    QTest::newRow("quoted equation") << QByteArray("[renal]\nequation=\"2021\"\n") << QString() << tryTls << "2021";
}

void TestSettings::typedValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, server);
    QFETCH(int, tls);
    QFETCH(QString, equation);
    DataFolder data;
    // The defaults row writes no file, so it also covers a missing settings file.
    if (!ini.isEmpty())
        data.write(QStringLiteral("Velnora.ini"), ini);
    // Rows with unusable values print reports on standard error; capturing them keeps the test
    // output plain.
    StderrCapture quiet; // the reports are checked in unusableValuesReportedOnce
    const Settings settings = Settings::load();
    QCOMPARE(settings.ftpServer, server);
    QCOMPARE(int(settings.ftpTls), tls);
    QCOMPARE(settings.renalEquation, equation);
}

// ---- Writing ----

void TestSettings::writerKeepsTheRestOfTheFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // with [renal] equation set to 2021

    // Comments, a value with a comma and a semicolon, a key the program does not know and a blank
    // line. The writer must copy all of them byte for byte.
    const QByteArray rest = "; site settings\n"
                            "# kept too\n"
                            "[ftp]\n"
                            "server=ftp.example.org\n"
                            "password=abc,def;ghi\n"
                            "future=key the program does not know\n"
                            "\n"
                            "[hosts]\n"
                            "docs=docs.example.org\n";
    // With no [renal] section, a blank line and the new section are appended after the last byte.
    QTest::newRow("section added, comments and unknown keys kept")
        << rest << rest + "\n[renal]\nequation=2021\n";
    QTest::newRow("key rewritten in place")
        << QByteArray("[renal]\n; the equation\nequation=2009\nother=1\n\n[ftp]\nuser=u\n")
        << QByteArray("[renal]\n; the equation\nequation=2021\nother=1\n\n[ftp]\nuser=u\n");
    // Only the value after = is replaced. The blanks before the key, the key's case and the blanks
    // around = stay; the trailing blanks of the old value go with it.
    QTest::newRow("text before the value kept")
        << QByteArray("[Renal]\n  Equation =  2009   \n") << QByteArray("[Renal]\n  Equation =  2021\n");
    // A new key goes right after the last key line of its section. It comes before the blank line
    // and the comment that lead into the next section.
    QTest::newRow("key added after the section's last key")
        << QByteArray("[renal]\nother=1\n\n; about ftp\n[ftp]\nuser=u\n")
        << QByteArray("[renal]\nother=1\nequation=2021\n\n; about ftp\n[ftp]\nuser=u\n");
    QTest::newRow("key added under an empty section")
        << QByteArray("[renal]\n[ftp]\nuser=u\n") << QByteArray("[renal]\nequation=2021\n[ftp]\nuser=u\n");
    // Added lines use the line end the file already uses, here CR LF, both for the blank line and
    // for the new lines.
    QTest::newRow("CR LF kept")
        << QByteArray("; comment\r\n[ftp]\r\nserver=ftp.example.org\r\n")
        << QByteArray("; comment\r\n[ftp]\r\nserver=ftp.example.org\r\n\r\n[renal]\r\nequation=2021\r\n");
    QTest::newRow("CR LF, key rewritten")
        << QByteArray("[renal]\r\nequation=2009\r\n[x]\r\ny=z\r\n")
        << QByteArray("[renal]\r\nequation=2021\r\n[x]\r\ny=z\r\n");
    // Bytes that are not UTF-8 elsewhere in the file are copied through unchanged, so a file in
    // another encoding is not damaged by the write.
    QTest::newRow("Latin-1 bytes kept")
        << QByteArray("; caf\xe9\n[ftp]\npassword=se\xf1or\n[renal]\nequation=2009\n; \xfc\xff\n")
        << QByteArray("; caf\xe9\n[ftp]\npassword=se\xf1or\n[renal]\nequation=2021\n; \xfc\xff\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[renal]\nequation=2009\n") << QByteArray("\xEF\xBB\xBF[renal]\nequation=2021\n");
    // When the last line has no newline, one is added before the blank line and the new section.
    QTest::newRow("no newline at the end")
        << QByteArray("[ftp]\nuser=u") << QByteArray("[ftp]\nuser=u\n\n[renal]\nequation=2021\n");
    // A key rewritten in place keeps the missing final newline as it was.
    QTest::newRow("no newline after the key")
        << QByteArray("[renal]\nequation=2009") << QByteArray("[renal]\nequation=2021");
    // When a key appears twice, the later line is rewritten, because that is the one the reader
    // uses (the last line wins). The earlier line stays as it was.
    QTest::newRow("key set twice: the line in force")
        << QByteArray("[renal]\nequation=2009\n[renal]\nequation=2009\n")
        << QByteArray("[renal]\nequation=2009\n[renal]\nequation=2021\n");
    // A commented-out key is not the key; the new line is added after it, under the same section.
    QTest::newRow("commented key left alone")
        << QByteArray("[renal]\n;equation=2009\n") << QByteArray("[renal]\n;equation=2009\nequation=2021\n");
    // The key goes after the comment that follows the section header, but before the blank line
    // and the comment that belong to [ftp].
    QTest::newRow("key added under the comments of an empty section")
        << QByteArray("[renal]\n; stages adults\n\n; about ftp\n[ftp]\n")
        << QByteArray("[renal]\n; stages adults\nequation=2021\n\n; about ftp\n[ftp]\n");
    // An empty or missing file gets just the section and the key, with no leading blank line.
    QTest::newRow("empty file") << QByteArray() << QByteArray("[renal]\nequation=2021\n");
    // When the value is already there, the bytes stay the same.
    QTest::newRow("already set: unchanged")
        << QByteArray("[renal]\nequation=2021\n; end\n") << QByteArray("[renal]\nequation=2021\n; end\n");
}

void TestSettings::writerKeepsTheRestOfTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    DataFolder data;
    const QString path = data.file(QStringLiteral("Velnora.ini"));
    if (!before.isEmpty())
        data.write(QStringLiteral("Velnora.ini"), before);
    // The test writes the file itself: before is written only when it is not empty, so the
    // empty-file row also covers a file that does not exist yet.
    const Settings::WriteResult result =
        Settings::writeValue(path, QStringLiteral("renal"), QStringLiteral("equation"), QStringLiteral("2021"));
    // written() must be true for every row, including the one where nothing changes.
    QVERIFY(result.written());
    QCOMPARE(readBytes(path), after);
    // The document alone does the same.
    IniDocument document(before);
    QVERIFY(document.setValue(QStringLiteral("renal"), QStringLiteral("equation"), QStringLiteral("2021")));
    QCOMPARE(document.bytes(), after);
    // A document that is parsed and not changed must give back its input bytes exactly.
    QCOMPARE(IniDocument(before).bytes(), before);
}

void TestSettings::writtenValuesReadBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain") << QStringLiteral("abc") << QByteArray("password=abc");
    QTest::newRow("comma and semicolon") << QStringLiteral("a,b;c") << QByteArray("password=a,b;c");
    // A value with blanks at either end, or one wrapped in quotes, is written inside an extra pair
    // of quotes. The reader's quote stripping then returns it unchanged; "a" is written as ""a"".
    // A lone quote needs no quoting, because the reader keeps it.
    QTest::newRow("blanks around") << QStringLiteral(" a ") << QByteArray("password=\" a \"");
    QTest::newRow("wrapped in quotes") << QStringLiteral("\"a\"") << QByteArray("password=\"\"a\"\"");
    QTest::newRow("lone quote") << QStringLiteral("\"") << QByteArray("password=\"");
    QTest::newRow("UTF-8") << QString::fromUtf8("ñ") << QByteArray("password=\xc3\xb1");
}

void TestSettings::writtenValuesReadBack()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    IniDocument document;
    QVERIFY(document.setValue(QStringLiteral("ftp"), QStringLiteral("password"), value));
    QCOMPARE(document.bytes(), "[ftp]\n" + line + "\n");
    const IniDocument again(document.bytes());
    // Reads the written bytes back through a new document, with a different case for the section
    // and the key, and checks that text() gives the original value.
    QCOMPARE(IniDocument::text(again.find(QStringLiteral("FTP"), QStringLiteral("Password"))->value), value);
    // A value that does not fit on a line is not written.
    QVERIFY(!document.setValue(QStringLiteral("ftp"), QStringLiteral("password"), QStringLiteral("a\nb")));
    // The refused value leaves the document's bytes as they were.
    QCOMPARE(document.bytes(), "[ftp]\n" + line + "\n");
}

// ---- System-wide files and locks ----

void TestSettings::systemFilesUnderTheUsersKeyByKey()
{
    DataFolder data;
    const QString first = data.systemConfigPath();
    const QString second = data.path() + QStringLiteral("/xdg-later");
    // The folder order in XDG_CONFIG_DIRS sets the order of the system-wide files, and an earlier
    // file wins over a later one.
    qputenv("XDG_CONFIG_DIRS", (first + QLatin1Char(':') + second).toLocal8Bit());
    writeBytes(systemFile(first), "[ftp]\nserver=first.example\nuser=first-user\n");
    writeBytes(systemFile(second), "[ftp]\nserver=second.example\nuser=second-user\npassword=second-pw\ntls=off\n"
                                   "[hosts]\ndocs=docs.second.example\n");
    data.write(QStringLiteral("Velnora.ini"), "[ftp]\nuser=mine\n[renal]\nequation=2021\n");

    // systemFilePaths lists one Velnora.ini for each folder, in the order of the variable.
    QCOMPARE(Settings::systemFilePaths(), QStringList({systemFile(first), systemFile(second)}));
    const Settings settings = Settings::load();
    QCOMPARE(settings.ftpServer, QStringLiteral("first.example")); // the earlier folder wins
    QCOMPARE(settings.ftpUser, QStringLiteral("mine"));            // the user's file wins
    QCOMPARE(settings.ftpPassword, QStringLiteral("second-pw"));   // key by key
    // TLS is set only in the second system-wide file, so it comes from there.
    QCOMPARE(settings.ftpTls, Settings::Tls::Off);
    QCOMPARE(settings.docsHost, QStringLiteral("docs.second.example"));
    QCOMPARE(settings.renalEquation, QStringLiteral("2021"));
    // The sponsor host is set in no file, so it is empty, and its origin on the next check has no
    // file.
    QCOMPARE(settings.sponsorHost, QString());
    QCOMPARE(settings.origin(QStringLiteral("ftp"), QStringLiteral("server")).file, systemFile(first));
    QCOMPARE(settings.origin(QStringLiteral("ftp"), QStringLiteral("user")).file, data.file("Velnora.ini"));
    QCOMPARE(settings.origin(QStringLiteral("ftp"), QStringLiteral("password")).file, systemFile(second));
    QVERIFY(settings.origin(QStringLiteral("hosts"), QStringLiteral("sponsor")).file.isEmpty());
    // No file here has a [locked] section, so no key is locked.
    QVERIFY(!settings.isLocked(QStringLiteral("ftp"), QStringLiteral("server")));
}

void TestSettings::lockedKeysKeepTheSystemValue()
{
    DataFolder data;
    const QString first = data.systemConfigPath();
    const QString second = data.path() + QStringLiteral("/xdg-later");
    qputenv("XDG_CONFIG_DIRS", (first + QLatin1Char(':') + second).toLocal8Bit());
    writeBytes(systemFile(first), "[ftp]\nserver=ftp.site.example\n");
    // A lock in any system-wide file holds; a section name locks its every key.
    writeBytes(systemFile(second), "[locked]\nkeys = FTP, renal/Equation\n[ftp]\nuser=site-user\n");
    // The user's own [locked] section must have no effect; only a system-wide file can lock.
    data.write(QStringLiteral("Velnora.ini"), "[ftp]\nserver=mine.example\npassword=mine\n"
                                              "[renal]\nequation=2021\n[hosts]\nsponsor=sponsor.example\n"
                                              "[locked]\nkeys=hosts\n");
    StderrCapture quiet;
    const Settings settings = Settings::load();
    // Locked keys take the value of the system-wide layers and ignore the user's file. The server
    // comes from the first folder and the user from the second, while the user's server and
    // password are set aside.
    QCOMPARE(settings.ftpServer, QStringLiteral("ftp.site.example"));
    QCOMPARE(settings.ftpUser, QStringLiteral("site-user"));
    QCOMPARE(settings.ftpPassword, QString()); // locked to its default
    // The equation is locked, and no system-wide file sets it. The user's 2021 is ignored and the
    // default 2009 stands.
    QCOMPARE(settings.renalEquation, QStringLiteral("2009"));
    QCOMPARE(settings.sponsorHost, QStringLiteral("sponsor.example")); // a user's lock means nothing
    // Locking the section ftp locks each of its keys, including tls, which no file sets.
    for (const char *key : {"server", "user", "password", "tls"})
        QVERIFY2(settings.isLocked(QStringLiteral("ftp"), QLatin1String(key)), key);
    QVERIFY(settings.isLocked(QStringLiteral("renal"), QStringLiteral("equation")));
    QVERIFY(!settings.isLocked(QStringLiteral("hosts"), QStringLiteral("sponsor")));
    const Settings::Origin server = settings.origin(QStringLiteral("ftp"), QStringLiteral("server"));
    QCOMPARE(server.file, systemFile(first));
    // ignoredFile names the user's file whose value the lock set aside. The user's file sets no
    // tls, so tls has no ignored file.
    QCOMPARE(server.ignoredFile, data.file("Velnora.ini"));
    QCOMPARE(settings.origin(QStringLiteral("ftp"), QStringLiteral("tls")).ignoredFile, QString());
    // A locked key with no system-wide value has no origin file: it is at its default.
    QVERIFY(settings.origin(QStringLiteral("renal"), QStringLiteral("equation")).file.isEmpty());
    const QString err = QString::fromLocal8Bit(quiet.take());
    // The user's [locked] section is reported on standard error and ignored.
    QVERIFY2(err.contains(data.file("Velnora.ini") + QStringLiteral(": [locked]: only a system-wide settings file can "
                                                                      "lock keys; ignored")),
             qPrintable(err));
}

void TestSettings::systemFolders()
{
    DataFolder data;
    // An empty and an unset XDG_CONFIG_DIRS both fall back to /etc/xdg.
    qputenv("XDG_CONFIG_DIRS", "");
    QCOMPARE(Settings::systemFilePaths(), QStringList{QStringLiteral("/etc/xdg/velnora/Velnora.ini")});
    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(Settings::systemFilePaths(), QStringList{QStringLiteral("/etc/xdg/velnora/Velnora.ini")});
    // A trailing slash is dropped, relative and empty entries are skipped, and a repeated folder
    // is listed once, at its first place. "/a/:relative::/b:/a" therefore gives /a and /b.
    qputenv("XDG_CONFIG_DIRS", "/a/:relative::/b:/a");
    QCOMPARE(Settings::systemFilePaths(),
             QStringList({QStringLiteral("/a/velnora/Velnora.ini"), QStringLiteral("/b/velnora/Velnora.ini")}));
}

// ---- Files that are not plain settings files ----

void TestSettings::readingFollowsLinksToRegularFilesOnly()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    writeBytes(file, "bytes");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big"));
    writeBytes(big, QByteArray(100, 'x'));
    // Uses qFatal on failure because the lambda returns a path, and QVERIFY can only return from a
    // function that returns void.
    auto link = [&](const QString &name, const QString &target) {
        const QString path = dir.filePath(name);
        if (!QFile::link(target, path))
            qFatal("cannot make a link");
        return path;
    };
    const QString toFile = link(QStringLiteral("to-file"), file);
    const QString toFifo = link(QStringLiteral("to-fifo"), fifo);
    const QString toBig = link(QStringLiteral("to-big"), big);
    const QString toLink = link(QStringLiteral("to-link"), toFile);
    const QString dangling = link(QStringLiteral("dangling"), dir.filePath(QStringLiteral("none")));
    // A link that points at itself, so following it can never end.
    const QString loop = link(QStringLiteral("loop"), dir.filePath(QStringLiteral("loop")));

    using safefile::ReadStatus;
    // Reads with a cap of 50 bytes. why, when given, receives the reason a read was refused.
    auto read = [](const QString &path, safefile::Links links, QString *why = nullptr) {
        QByteArray bytes;
        return safefile::readSmallFile(path, 50, bytes, nullptr, links, why);
    };
    QCOMPARE(read(toFile, safefile::Links::Follow), ReadStatus::Ok);
    // A link to a link to a regular file is followed to the end when links are followed.
    QCOMPARE(read(toLink, safefile::Links::Follow), ReadStatus::Ok);
    QString why;
    QCOMPARE(read(toFifo, safefile::Links::Follow, &why), ReadStatus::Damaged);
    QCOMPARE(why, QStringLiteral("it is a FIFO"));
    // big holds 100 bytes, which is over the 50-byte cap, so it is refused with the size in the
    // reason.
    QCOMPARE(read(toBig, safefile::Links::Follow, &why), ReadStatus::Damaged);
    QCOMPARE(why, QStringLiteral("it is larger than 50 bytes"));
    // A dangling link counts as a missing file, while a loop counts as damaged.
    QCOMPARE(read(dangling, safefile::Links::Follow), ReadStatus::Missing);
    QCOMPARE(read(loop, safefile::Links::Follow), ReadStatus::Damaged);
    // With Refuse, even a link to a regular file is damaged, and the reason says so.
    QCOMPARE(read(toFile, safefile::Links::Refuse, &why), ReadStatus::Damaged);
    QCOMPARE(why, QStringLiteral("it is a symbolic link"));
    // The reading every other file uses is unchanged: links are refused.
    QByteArray bytes;
    // Called without a links argument, the reading refuses the link but reads the regular file
    // itself.
    QCOMPARE(safefile::readSmallFile(toFile, 50, bytes), ReadStatus::Damaged);
    QCOMPARE(safefile::readSmallFile(file, 50, bytes), ReadStatus::Ok);
    QCOMPARE(bytes, QByteArray("bytes"));
}

void TestSettings::specialSettingsFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("equationAtStart"); // what the file gives
    QTest::addColumn<QString>("reason");         // in the notice

    // equationAtStart is what loading gives. Only the link to a regular file is read, and its
    // target sets 2021. Every other kind leaves the default 2009, including the large file, whose
    // first line sets 2021 but which is not read at all.
    QTest::newRow("FIFO") << "fifo" << "2009" << "it is not a regular file";
    QTest::newRow("link to a settings file") << "link" << "2021" << "it is a symbolic link";
    QTest::newRow("link to a FIFO") << "link to fifo" << "2009" << "it is a symbolic link";
    QTest::newRow("dangling link") << "dangling link" << "2009" << "it is a symbolic link";
    // 100 MB is far over the 256 KB cap for the settings file.
    QTest::newRow("100 MB file") << "large" << "2009" << "it is larger than 256 KB";
    QTest::newRow("folder") << "folder" << "2009" << "it is not a regular file";
}

void TestSettings::specialSettingsFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, equationAtStart);
    QFETCH(QString, reason);

    OwnWindow own;
    const QString path = own.data.file(QStringLiteral("Velnora.ini"));
    const QByteArray path8 = QFile::encodeName(path);
    // The link target lies outside the program's folder. A write through the link must leave it
    // untouched.
    const QString target = own.data.path() + QStringLiteral("/dotfiles/velnora.ini");
    const QByteArray targetBytes = "; kept by a dotfile manager\n[ftp]\nserver=ftp.example.org\n"
                                   "[renal]\nequation=2021\n";
    const QByteArray largeStart = "[renal]\nequation=2021\n";
    // The size is made with resize, so the file is sparse and takes no real disk space.
    constexpr qint64 Large = 100LL * 1024 * 1024;
    QDir().mkpath(QFileInfo(target).path());
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path8.constData(), 0600), 0);
    } else if (kind == QLatin1String("link")) {
        writeBytes(target, targetBytes);
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("link to fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("large")) {
        writeBytes(path, largeStart);
        QVERIFY(QFile::resize(path, Large)); // sparse: no 100 MB on the disk
    } else {
        QVERIFY(QDir().mkpath(path));
    }
    // lstat describes the entry itself, not a link's target. The later comparison shows that the
    // entry at the path was neither replaced nor written.
    struct stat before {};
    QCOMPARE(::lstat(path8.constData(), &before), 0);

    // Loading waits on nothing and reads no more than the cap.
    StderrCapture err;
    QElapsedTimer clock;
    clock.start();
    const Settings settings = Settings::load();
    // A five-second bound: a load that waited on the FIFO for a writer, or read 100 MB, would
    // exceed it.
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(settings.renalEquation, equationAtStart);

    TVELNORA &w = own.open();
    // The window starts with the equation the file gave: 2021 for the readable link, 2009 for the
    // rest.
    QCOMPARE(w.renal().adultEquation(),
             equationAtStart == QLatin1String("2021") ? AdultEquation::CkdEpi2021 : AdultEquation::CkdEpi2009);
    w.Pantalla(Screen::Results);
    // The click changes the equation and tries to save it to Velnora.ini. For every kind here, the
    // save is refused and nothing is written.
    clickControl(w, QStringLiteral("CambioEcuacion"));
    // The choice holds for the session ...
    // The switch goes round 2009, 2021 and EKFC.
    const AdultEquation switched =
        equationAtStart == QLatin1String("2021") ? AdultEquation::Ekfc : AdultEquation::CkdEpi2021;
    // The equation goes from 2009 to 2021, and from 2021 to EKFC.
    QCOMPARE(w.renal().adultEquation(), switched);
    // ... the person is told once that the file was left as it was, and why ...
    QCOMPARE(own.platform.notices.size(), 1);
    // The single notice names the file and ends its sentence with the reason from the data row.
    QVERIFY2(own.platform.notices.first().contains(path), qPrintable(own.platform.notices.first()));
    QVERIFY2(own.platform.notices.first().contains(QStringLiteral("left unchanged because ") + reason),
             qPrintable(own.platform.notices.first()));
    // Two more clicks pass through the other two equations, and a fourth click comes back to
    // switched. The cycle has three states, and no second notice is shown for the refused saves.
    for (int round = 0; round < 2; ++round) {
        clickControl(w, QStringLiteral("CambioEcuacion"));
        QVERIFY(w.renal().adultEquation() != switched);
    }
    clickControl(w, QStringLiteral("CambioEcuacion"));
    QCOMPARE(w.renal().adultEquation(), switched);
    QCOMPARE(own.platform.notices.size(), 1);

    // ... and the file is what it was.
    struct stat after {};
    QCOMPARE(::lstat(path8.constData(), &after), 0);
    // The same inode, mode, size and modification time show that the entry was neither replaced by
    // a new file nor written in place.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // For the link, the link still points at the same target and the target's bytes are as
    // written.
    if (kind == QLatin1String("link")) {
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(readBytes(target), targetBytes);
    }
    // The large file still starts with the bytes it was made with.
    if (kind == QLatin1String("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(largeStart.size()), largeStart);
    }
    // Only Velnora.ini itself matches the pattern, so no temporary or extra file was left beside
    // it. AllEntries with System makes a FIFO or a broken link show up in the listing too.
    QVERIFY(QDir(own.data.programPath()).entryList({QStringLiteral("Velnora.ini*")}, QDir::AllEntries | QDir::System)
                == QStringList{QStringLiteral("Velnora.ini")});
}

void TestSettings::latin1BytesKeptByTheSwitch()
{
    OwnWindow own;
    // The comment and the user name hold bytes that are not UTF-8. The writer must copy them
    // unchanged, and the reader must refuse the user name.
    const QByteArray before = "; r\xe9glages du site\n[ftp]\nuser=se\xf1or\n\n[hosts]\ndocs=docs.example.org\n";
    own.data.write(QStringLiteral("Velnora.ini"), before);
    StderrCapture err;
    TVELNORA &w = own.open();
    w.Pantalla(Screen::Results);
    // The first click appends a blank line and a new [renal] section with 2021. The next clicks
    // rewrite that same line with ekfc and then 2009, keeping every byte of before.
    clickControl(w, QStringLiteral("CambioEcuacion"));
    QCOMPARE(w.renal().adultEquation(), AdultEquation::CkdEpi2021);
    QCOMPARE(own.data.read(QStringLiteral("Velnora.ini")), before + "\n[renal]\nequation=2021\n");
    clickControl(w, QStringLiteral("CambioEcuacion"));
    QCOMPARE(own.data.read(QStringLiteral("Velnora.ini")), before + "\n[renal]\nequation=ekfc\n");
    clickControl(w, QStringLiteral("CambioEcuacion"));
    QCOMPARE(own.data.read(QStringLiteral("Velnora.ini")), before + "\n[renal]\nequation=2009\n");
    // All three saves succeeded, so no notice was shown.
    QVERIFY(own.platform.notices.isEmpty());
    // The user name that is not UTF-8 was not used, and was said.
    QCOMPARE(w.settings().ftpUser, QString());
    // The docs host, which is valid UTF-8, is still read from the same file.
    QCOMPARE(w.settings().docsHost, QStringLiteral("docs.example.org"));
    const QString text = QString::fromLocal8Bit(err.take());
    QVERIFY2(text.contains(own.data.file("Velnora.ini") + QStringLiteral(": [ftp] user: the value is not UTF-8 text; "
                                                                           "ignored")),
             qPrintable(text));
}

// ---- Reports and --settings ----

void TestSettings::unusableValuesReportedOnce()
{
    DataFolder data;
    const QString system = systemFile(data.systemConfigPath());
    const QString user = data.file(QStringLiteral("Velnora.ini"));
    // The system-wide file has an unknown equation, a port above 65535, and a lock list with one
    // entry that names no known key and one that names a section.
    writeBytes(system, "[renal]\nequation=2030\n[ftp]\nserver=ftp.site.example:70000\n"
                       "[locked]\nkeys=ftp/nothing, hosts\n");
    // The user's file has an unknown TLS word, port 0, a password that is not UTF-8, an unknown
    // equation and an unknown region.
    data.write(QStringLiteral("Velnora.ini"), "[ftp]\ntls=sometimes-maybe\nserver=h:0\npassword=p\xe4ss\n"
                                              "[renal]\nequation=1999\nkfre_region=europe\n");
    StderrCapture capture;
    // Loading twice in the same process must not repeat any report.
    Settings first = Settings::load();
    Settings second = Settings::load();
    const QString err = QString::fromLocal8Bit(capture.take());

    const QStringList expected = {
        system + QStringLiteral(": [renal] equation: \"2030\" is not 2009, 2021 or ekfc; ignored"),
        system + QStringLiteral(": [ftp] server: \"ftp.site.example:70000\" has a port outside 1 to 65535; ignored"),
        system + QStringLiteral(": [locked] keys: \"ftp/nothing\" is not a section or section/key of the settings; "
                                "ignored"),
        user + QStringLiteral(": [ftp] tls: \"sometimes-maybe\" is not required, try or off; ignored"),
        user + QStringLiteral(": [ftp] server: \"h:0\" has a port outside 1 to 65535; ignored"),
        user + QStringLiteral(": [ftp] password: the value is not UTF-8 text; ignored"),
        user + QStringLiteral(": [renal] equation: \"1999\" is not 2009, 2021 or ekfc; ignored"),
        user + QStringLiteral(": [renal] kfre_region: \"europe\" is not north_america or other; ignored"),
    };
    // Each expected report appears exactly once. With the count on the next line, no other line
    // starting with "velnora: " is allowed either.
    for (const QString &line : expected)
        QVERIFY2(err.count(QStringLiteral("velnora: ") + line + QLatin1Char('\n')) == 1, qPrintable(err));
    QCOMPARE(err.count(QStringLiteral("velnora: ")), expected.size());
    // Each unusable value is ignored: a lower layer or the default stands.
    QCOMPARE(first.ftpServer, QString()); // the server then counts as not set
    // The unusable equation, region, TLS and password fall back to their defaults, because no
    // other layer gives a usable value.
    QCOMPARE(first.renalEquation, QStringLiteral("2009"));
    QCOMPARE(first.kfreRegion, QStringLiteral("other"));
    QCOMPARE(first.ftpTls, Settings::Tls::Try);
    QCOMPARE(first.ftpPassword, QString());
    // The unknown lock entry is dropped, while the valid hosts entry still locks every key of
    // [hosts].
    QVERIFY(first.isLocked(QStringLiteral("hosts"), QStringLiteral("docs")));
    // The second load gives the same result as the first.
    QCOMPARE(second.ftpServer, first.ftpServer);
}

void TestSettings::settingsCommand()
{
    QTemporaryDir dir;
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString first = dir.filePath(QStringLiteral("xdg1"));
    const QString second = dir.filePath(QStringLiteral("xdg2"));
    const QString user = dataHome + QStringLiteral("/velnora/Velnora.ini");
    QDir().mkpath(dataHome + QStringLiteral("/velnora"));
    // The first system-wide file sets the server and locks [renal]. The second sets a server that
    // loses to the first, a password with a comma, and an empty sponsor.
    writeBytes(systemFile(first), "[ftp]\nserver=ftp.example.org\n[locked]\nkeys=renal\n");
    writeBytes(systemFile(second), "[ftp]\nserver=ignored.example\npassword=s3cret,pw\n[hosts]\nsponsor=\n");
    writeBytes(user, "[ftp]\nuser=velnora\n[renal]\nequation=2021\n");

    // Runs the program with the first folder before the second, so the first one's server wins.
    const ProgramRun run = runProgram({QStringLiteral("--settings")}, dataHome, first + QLatin1Char(':') + second);
    QCOMPARE(run.code, 0);
    // Every value here is usable, so nothing is reported.
    QCOMPARE(run.err, QByteArray());
    const QString out = QString::fromLocal8Bit(run.out);
    const QStringList lines = out.split(QLatin1Char('\n'));
    // Each setting line has the form "[section] key=value   (origin)". The password is shown as
    // *** and never in clear, as the check for its text shows. A sponsor set to empty still names
    // its file. A locked key says so and names the user file whose value was ignored.
    const QStringList expected = {
        QStringLiteral("  %1   (yours: read)").arg(user),
        QStringLiteral("  %1   (system-wide: read)").arg(systemFile(first)),
        QStringLiteral("  %1   (system-wide: read)").arg(systemFile(second)),
        QStringLiteral("[ftp] server=ftp.example.org   (%1)").arg(systemFile(first)),
        QStringLiteral("[ftp] user=velnora   (%1)").arg(user),
        QStringLiteral("[ftp] password=***   (%1)").arg(systemFile(second)),
        QStringLiteral("[ftp] tls=try   (default)"),
        QStringLiteral("[hosts] docs=   (default)"),
        QStringLiteral("[hosts] sponsor=   (%1)").arg(systemFile(second)),
        QStringLiteral("[hosts] literature=pubmed.ncbi.nlm.nih.gov   (default)"),
        QStringLiteral("[renal] equation=2009   (default; locked: the value in %1 is ignored)").arg(user),
        QStringLiteral("[renal] kfre_region=other   (default; locked)"),
    };
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, out)));
    QVERIFY(!out.contains(QLatin1String("s3cret")));
    // Exactly 15 setting lines, one for each declaration that declarationsMatchWhatIsRead counts.
    // The lines for the files start with two blanks and do not match.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\[\\w+\\] \\w+="))).size(), 15);

    // No files at all: every setting has its default.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    // An empty data home and a system folder that does not exist: every key has its default, and
    // the user's file is reported as not found.
    const ProgramRun bare = runProgram({QStringLiteral("--settings")}, empty, dir.filePath(QStringLiteral("none")));
    QCOMPARE(bare.code, 0);
    QVERIFY(QString::fromLocal8Bit(bare.out).contains(QStringLiteral("[renal] equation=2009   (default)\n")));
    // An empty default password is shown empty, not as ***.
    QVERIFY(QString::fromLocal8Bit(bare.out).contains(QStringLiteral("[ftp] password=   (default)\n")));
    QVERIFY(QString::fromLocal8Bit(bare.out).contains(QStringLiteral("(yours: not found)")));
}

// Each declared setting: the default --help and the manual state is what a
// file without the key gives, every value a word setting lists is taken as
// written, and --help lists the key with its values and default.
void TestSettings::declarationsMatchWhatIsRead()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.ini"));
    // A file with only an unrelated section, so every declared key falls to its default.
    writeBytes(empty, "[other]\nkey=1\n");
    // loadFrom reads just this one file, and describe gives one line for each setting.
    const QString withoutKeys = Settings::loadFrom(empty).describe();
    const QString help = renal::commandLineHelp();

    const QList<Settings::Declaration> declared = Settings::declarations();
    // There must be exactly 15 declarations, the same count the --settings output is checked
    // against.
    QCOMPARE(declared.size(), 15);
    for (const Settings::Declaration &d : declared) {
        const QString id = QStringLiteral("[%1] %2").arg(d.section, d.key);
        QVERIFY2(!d.description.isEmpty() && !d.values.isEmpty(), qPrintable(id));
        QVERIFY2(withoutKeys.contains(QStringLiteral("%1=%2   (default)\n").arg(id, d.defaultValue)), qPrintable(id));
        // The help line is two blanks, the id, blanks, the values, blanks and the default, or
        // "none" when the default is empty. Ids hold brackets and values hold "|", so both are
        // escaped for the pattern.
        const QRegularExpression listed(QStringLiteral("^  %1 +%2 +%3$")
                                            .arg(QRegularExpression::escape(id), QRegularExpression::escape(d.values),
                                                 d.defaultValue.isEmpty() ? QStringLiteral("none")
                                                                          : QRegularExpression::escape(d.defaultValue)),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(listed.match(help).hasMatch(), qPrintable(id));

        // Only word settings, whose values list choices separated by "|", are tried value by
        // value.
        if (!d.values.contains(QLatin1Char('|')))
            continue;
        for (const QString &word : d.values.split(QLatin1Char('|'))) {
            const QString path = dir.filePath(QStringLiteral("%1-%2-%3.ini").arg(d.section, d.key, word));
            // Each listed word goes into a file of its own. Loading it must print no report, and
            // describe must show the word with that file as its origin.
            writeBytes(path, QStringLiteral("[%1]\n%2=%3\n").arg(d.section, d.key, word).toUtf8());
            StderrCapture err;
            const Settings read = Settings::loadFrom(path);
            QCOMPARE(err.take(), QByteArray());
            QVERIFY2(read.describe().contains(QStringLiteral("%1=%2   (%3)\n").arg(id, word, path)),
                     qPrintable(id + QLatin1Char('=') + word));
        }
    }
    // The help lists as many setting lines as there are declarations, so none is missing from the
    // help and none is extra.
    QCOMPARE(Settings::declarations().size(), help.count(QRegularExpression(QStringLiteral("(?m)^  \\[\\w+\\] "))));
}

void TestSettings::settingsCommandReportsOnce()
{
    QTemporaryDir dir;
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString system = dir.filePath(QStringLiteral("xdg"));
    writeBytes(systemFile(system), "[renal]\nequation=2030\n[ftp]\ntls=maybe\n");
    QDir().mkpath(dataHome + QStringLiteral("/velnora"));
    // The user's file is a FIFO: neither waited on nor read.
    const QString user = dataHome + QStringLiteral("/velnora/Velnora.ini");
    // The user's file is a FIFO with no writer, so a load that opened it for reading would wait.
    QCOMPARE(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);

    const ProgramRun run = runProgram({QStringLiteral("--settings")}, dataHome, system);
    QCOMPARE(run.code, 0);
    const QString err = QString::fromLocal8Bit(run.err);
    const QString equation = QStringLiteral("velnora: %1: [renal] equation: \"2030\" is not 2009, 2021 or ekfc; ignored\n")
                                 .arg(systemFile(system));
    const QString tls = QStringLiteral("velnora: %1: [ftp] tls: \"maybe\" is not required, try or off; ignored\n")
                            .arg(systemFile(system));
    const QString fifo = QStringLiteral("velnora: %1: not read: it is a FIFO; the settings file is ignored\n").arg(user);
    QCOMPARE(err.count(equation), 1);
    QCOMPARE(err.count(tls), 1);
    QCOMPARE(err.count(fifo), 1);
    // The total length equals the three lines together, so nothing on standard error is repeated
    // or added.
    QCOMPARE(err.size(), equation.size() + tls.size() + fifo.size());
    const QString out = QString::fromLocal8Bit(run.out);
    QVERIFY(out.contains(QStringLiteral("[renal] equation=2009   (default)\n")));
    // The file list in the output gives the same reason, "not read: it is a FIFO", for the user's
    // file.
    QVERIFY(out.contains(QStringLiteral("  %1   (yours: not read: it is a FIFO)\n").arg(user)));
}

// ---- The screens ----

void TestSettings::lockedEquationSwitch()
{
    OwnWindow own;
    // The system-wide file locks [renal] and sets 2021, while the user's file asks for 2009.
    writeBytes(systemFile(own.data.systemConfigPath()), "[locked]\nkeys=renal\n\n[renal]\nequation=2021\n");
    const QByteArray user = "[renal]\nequation=2009\n";
    own.data.write(QStringLiteral("Velnora.ini"), user);
    TVELNORA &w = own.open();
    QCOMPARE(w.renal().adultEquation(), AdultEquation::CkdEpi2021); // the administrator's
    w.Pantalla(Screen::Results);

    auto *button = w.control<TextLabel>(QStringLiteral("CambioEcuacion"));
    auto *note = w.control<TextLabel>(QStringLiteral("EcuacionFijada"));
    QVERIFY(note);
    // The locked switch is both disabled and not clickable, and the note is shown with its text
    // and tooltip.
    QVERIFY(!button->isEnabled());
    QVERIFY(!button->isClickable());
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Locked"));
    QCOMPARE(note->toolTip(), QStringLiteral("Set by your administrator"));
    // Over the switch, inside the screen, and legible.
    const QRectF place = w.kit().unitRect(note);
    // The note lies within the switch's rectangle and within the 305 by 559 unit screen. Its
    // fitted text is no wider than its space, with half a pixel of slack for rounding, and its
    // pixel size is at least 6.5 units at the kit's scale.
    QVERIFY(w.kit().unitRect(button).contains(place));
    QVERIFY(QRectF(0, 0, 305, 559).contains(place));
    QVERIFY(note->fittedTextWidth() <= note->fitWidthPixels() + 0.5);
    QVERIFY(note->fittedPixelSize() >= std::lround(6.5 * w.kit().scale()));

    // A click and a direct call of the slot must both leave the equation locked, write nothing to
    // the user's file and show no notice.
    clickControl(w, QStringLiteral("CambioEcuacion"));
    w.renal().CambioEcuacionClick();
    QCOMPARE(w.renal().adultEquation(), AdultEquation::CkdEpi2021);
    QCOMPARE(own.data.read(QStringLiteral("Velnora.ini")), user);
    QVERIFY(own.platform.notices.isEmpty());

    // After the switch to Spanish, the note's text and tooltip follow, and the text must still fit
    // at a legible size.
    w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(note->text(), QStringLiteral("Bloqueada"));
    QCOMPARE(note->toolTip(), QStringLiteral("Fijada por el administrador"));
    QVERIFY(note->fittedTextWidth() <= note->fitWidthPixels() + 0.5);
    QVERIFY(note->fittedPixelSize() >= std::lround(6.5 * w.kit().scale()));
}

void TestSettings::unlockedEquationSwitchHasNoNote()
{
    TVELNORA &w = start("[renal]\nequation=2021\n");
    // Without a lock, the note control is never made, and the switch stays enabled.
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("EcuacionFijada")));
    QVERIFY(w.control(QStringLiteral("CambioEcuacion"))->isEnabled());
}

void TestSettings::sponsorQuestionNeedsASponsorSite_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("asked");

    QTest::newRow("no settings") << QByteArray() << false;
    QTest::newRow("empty sponsor") << QByteArray("[hosts]\nsponsor=\n") << false;
    // A sponsor value that is not a bare host name, here one with a path and a query, counts as
    // unset, so the question is not asked.
    QTest::newRow("sponsor that is not a host") << QByteArray("[hosts]\nsponsor=evil.example/path?x=\n") << false;
    QTest::newRow("sponsor set") << QByteArray("[hosts]\nsponsor=sponsor.example.com\n") << true;
}

void TestSettings::sponsorQuestionNeedsASponsorSite()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, asked);

    // After the first acceptance, once the usage exchange has reported.
    WindowFixture fixture(false, ini);
    fixture.platform.answers = {true}; // a health professional
    fixture.show(true);
    TVELNORA &w = fixture.window();
    // Replaces the usage exchange with one that reports success at once, so the sponsor question
    // is not held back waiting for it.
    w.setUsageExchange([](const QString &, std::function<void(bool)> whenDone) { whenDone(true); });
    // Answers no to the sponsor question, so clicking the accept button opens nothing.
    fixture.platform.answers = {false};
    const qsizetype before = fixture.platform.questions.size();
    // Clicking Circle47 accepts the terms and leads to the main menu. Only with a sponsor host is
    // one more question recorded.
    clickControl(w, QStringLiteral("Circle47"));
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QCOMPARE(fixture.platform.questions.size(), before + (asked ? 1 : 0));
    if (asked)
        QCOMPARE(fixture.platform.questions.last(), SponsorQuestion);

    // The sponsor's button on the about screen.
    fixture.platform.defaultAnswer = true;
    // The platform now answers yes by default. Circle111 asks the question again and, on yes,
    // opens one URL; without a sponsor host it neither asks nor opens.
    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle111"));
    QCOMPARE(fixture.platform.questions.size(), before + (asked ? 2 : 0));
    QCOMPARE(fixture.platform.openedUrls.size(), asked ? 1 : 0);
}

// ---- Settings for a clinic ----

void TestSettings::unreadableSystemFileKeepsEveryKeyLocked_data()
{
    QTest::addColumn<QString>("kind");       // what stands where a system-wide file belongs
    QTest::addColumn<bool>("unreadableFirst"); // it comes before the readable system-wide file
    QTest::addColumn<QString>("why");

    // why is the reason given for a system-wide file that cannot be read. A link to a FIFO is
    // reported as a FIFO, because the link is followed.
    QTest::newRow("FIFO first") << "fifo" << true << "it is a FIFO";
    QTest::newRow("folder first") << "folder" << true << "it is a folder";
    QTest::newRow("link to a FIFO first") << "link to fifo" << true << "it is a FIFO";
    // 300 KB is over the 262144-byte (256 KB) cap.
    QTest::newRow("300 KB file first") << "large" << true << "it is larger than 262144 bytes";
    QTest::newRow("FIFO second") << "fifo" << false << "it is a FIFO";
    QTest::newRow("folder second") << "folder" << false << "it is a folder";
}

// A system-wide file that is there but cannot be read may lock any key: every
// key stays locked, at its default or the value of a system-wide file read
// before it; the user's file changes none, and standard error says so once.
void TestSettings::unreadableSystemFileKeepsEveryKeyLocked()
{
    QFETCH(QString, kind);
    QFETCH(bool, unreadableFirst);
    QFETCH(QString, why);

    DataFolder data;
    const QString readable = data.path() + QStringLiteral("/xdg-readable");
    const QString broken = data.path() + QStringLiteral("/xdg-broken");
    // Puts the broken folder before or after the readable one, as the row says.
    qputenv("XDG_CONFIG_DIRS", (unreadableFirst ? broken + QLatin1Char(':') + readable
                                                : readable + QLatin1Char(':') + broken)
                                   .toLocal8Bit());
    writeBytes(systemFile(readable), "[ftp]\nserver=site.example\n[hosts]\nsponsor=sponsor.example\n");
    const QString path = systemFile(broken);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link to fifo")) {
        const QString fifo = data.path() + QStringLiteral("/fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
    } else {
        // A valid first line followed by 300 KB of ';'. The valid line is never used, because the
        // file is not read.
        writeBytes(path, "[renal]\nequation=2021\n" + QByteArray(300 * 1024, ';'));
    }
    // The user's file sets keys of every section it can. Because of the unreadable system-wide
    // file, each of them must be set aside.
    data.write(QStringLiteral("Velnora.ini"), "[ftp]\nserver=mine.example\nuser=me\n[renal]\nequation=ekfc\n"
                                              "[units]\nsystem=si\n[interface]\nlanguage=es\n");

    StderrCapture err;
    const Settings settings = Settings::load();
    // A second load must give the same values and print no second report.
    const Settings again = Settings::load();
    const QString said = QString::fromLocal8Bit(err.take());

    // The user's values are set aside, every key is locked.
    QCOMPARE(settings.ftpUser, QString());
    // Equation, unit system and interface language take their defaults rather than the user's
    // ekfc, si and es.
    QCOMPARE(settings.renalEquation, QStringLiteral("2009"));
    QCOMPARE(settings.unitSystem, QStringLiteral("conventional"));
    QCOMPARE(settings.interfaceLanguage, QStringLiteral("auto"));
    // The user's file sets no terms, and the readable system-wide file sets none either, so there
    // is no preset.
    QVERIFY(!settings.termsPreset());
    // Every declared key is locked, not only the keys the readable system-wide file sets.
    for (const Settings::Declaration &d : Settings::declarations())
        QVERIFY2(settings.isLocked(d.section, d.key), qPrintable(d.section + QLatin1Char('/') + d.key));
    // A readable file before the unreadable one still sets its keys; one
    // after it sets none (the unreadable one would win over it).
    QCOMPARE(settings.ftpServer, unreadableFirst ? QString() : QStringLiteral("site.example"));
    // Like the server, the sponsor host comes from the readable file only when that file comes
    // before the broken one.
    QCOMPARE(settings.sponsorHost, unreadableFirst ? QString() : QStringLiteral("sponsor.example"));
    const Settings::Origin equation = settings.origin(QStringLiteral("renal"), QStringLiteral("equation"));
    // unreadFile names the system-wide file that could not be read, and ignoredFile names the
    // user's file.
    QCOMPARE(equation.unreadFile, path);
    QCOMPARE(equation.ignoredFile, data.file("Velnora.ini"));
    // describe gives both reasons for the lock on the same line, in this order.
    QVERIFY(settings.describe().contains(
        QStringLiteral("[renal] equation=2009   (default; locked: %1 could not be read; locked: the value in %2 is "
                       "ignored)\n")
            .arg(path, data.file("Velnora.ini"))));
    QCOMPARE(again.renalEquation, QStringLiteral("2009"));

    const QString line = QStringLiteral("velnora: %1: not read: %2; until it can be read, every setting stays locked "
                                        "at its default or the value of a system-wide file before it\n")
                             .arg(path, why);
    // The report appears once, although the settings were loaded twice.
    QVERIFY2(said.count(line) == 1, qPrintable(said));
}

void TestSettings::userFilesAreTheUsersAlone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("before"); // a file readable by all is there before

    QTest::newRow("settings, new") << "Velnora.ini" << false;
    QTest::newRow("settings over one readable by all") << "Velnora.ini" << true;
    QTest::newRow("language, new") << "Velnora.CNF" << false;
    QTest::newRow("language over one readable by all") << "Velnora.CNF" << true;
    QTest::newRow("acceptance record") << "Velnora.LIC" << false;
}

// The user's own files (settings with the FTP password, language, acceptance
// record) are created, or rewritten, readable and writable by the user alone.
void TestSettings::userFilesAreTheUsersAlone()
{
    QFETCH(QString, file);
    QFETCH(bool, before);

    OwnWindow own;
    const QString path = own.data.file(file);
    if (before) {
        own.data.write(file, file == QLatin1String("Velnora.CNF") ? QByteArray("ENG") : QByteArray("[ftp]\n"));
        // The earlier file is made readable by its group and by others, so the test shows that
        // rewriting it takes those permissions away.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    }
    if (file == QLatin1String("Velnora.ini")) {
        // The settings file is written through writeValue, as the equation switch does.
        QVERIFY(Settings::writeValue(path, QStringLiteral("renal"), QStringLiteral("equation"), QStringLiteral("2021"))
                    .written());
    } else if (file == QLatin1String("Velnora.CNF")) {
        TVELNORA &w = own.open();
        // The language button writes Velnora.CNF, with ESP in it, in full.
        w.languageSwitch().Circle107Click();
        QCOMPARE(own.data.read(file), QByteArray("ESP"));
    } else {
        own.platform.answers = {true}; // a health professional
        TVELNORA &w = own.open(false);
        QTRY_COMPARE(w.currentScreen(), Screen::Terms);
        // The usage exchange reports failure at once. The acceptance record is still written.
        w.setUsageExchange([](const QString &, std::function<void(bool)> whenDone) { whenDone(false); });
        clickControl(w, QStringLiteral("Circle47"));
        QVERIFY(own.data.exists(file));
    }
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Whatever was there before, the file ends with mode 0600: readable and writable by the owner
    // alone.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

void TestSettings::noUsableHomeFolderStops_data()
{
    QTest::addColumn<QByteArray>("home"); // "<unset>": none
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("problem"); // in the message; empty: none

    const QString unset = QStringLiteral("HOME is not set");
    const QString root = QStringLiteral("HOME is /, the root of the file system");
    QTest::newRow("unset, settings") << QByteArray("<unset>") << QStringList{QStringLiteral("--settings")} << 2 << unset;
    QTest::newRow("unset, window") << QByteArray("<unset>") << QStringList() << 2 << unset;
    QTest::newRow("unset, version") << QByteArray("<unset>") << QStringList{QStringLiteral("--version")} << 0
                                    << QString();
    QTest::newRow("unset, help") << QByteArray("<unset>") << QStringList{QStringLiteral("--help")} << 0 << QString();
    QTest::newRow("root, settings") << QByteArray("/") << QStringList{QStringLiteral("--settings")} << 2 << root;
    QTest::newRow("root, batch") << QByteArray("/") << QStringList{QStringLiteral("--batch"), QStringLiteral("-")} << 2
                                 << root;
    QTest::newRow("root, window") << QByteArray("/") << QStringList() << 2 << root;
}

// With no usable home folder (and no XDG folders of its own) the program
// says so and stops, before it reads or makes anything; --version and
// --help still answer.
void TestSettings::noUsableHomeFolderStops()
{
    QFETCH(QByteArray, home);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QProcessEnvironment environment = environmentWithoutDisplay();
    // Removes every per-user XDG variable and HOME, so only the HOME of each row decides where the
    // program's files would go.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), dir.filePath(QStringLiteral("xdg")));
    // A fixed locale for the run, so the output does not depend on the test machine's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (home != "<unset>")
        environment.insert(QStringLiteral("HOME"), QString::fromLocal8Bit(home));
    // Records whether these folders already exist at the root, so the test can tell whether the
    // run created them.
    const bool rootFolderBefore = QFileInfo::exists(QStringLiteral("/.local/share/velnora"));
    const bool rootCacheBefore = QFileInfo::exists(QStringLiteral("/.cache/velnora"));

    const ProgramRun run = runProgram(QStringLiteral(VELNORA_BINARY), arguments, environment);
    QCOMPARE(run.code, code);
    const QString err = QString::fromLocal8Bit(run.err);
    if (problem.isEmpty()) {
        // For --version and --help, nothing about the home folder may be said.
        QVERIFY2(!err.contains(QLatin1String("home folder")), qPrintable(err));
    } else {
        // The message starts standard error and names the problem from the row. Standard output
        // stays empty because the program stops first.
        QVERIFY2(err.startsWith(QStringLiteral("velnora: no usable home folder (%1): the program would keep its files "
                                               "at the root of the file system, so it stops.")
                                    .arg(problem)),
                 qPrintable(err));
        QCOMPARE(run.out, QByteArray());
    }
    // The folders at the root are as they were before the run.
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.local/share/velnora")), rootFolderBefore);
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.cache/velnora")), rootCacheBefore);
}

void TestSettings::presetTerms_data()
{
    QTest::addColumn<QByteArray>("system"); // the system-wide file
    QTest::addColumn<QByteArray>("user");   // the user's file
    QTest::addColumn<QString>("acceptedBy"); // the terms screen's line, in English; empty: asked as usual
    QTest::addColumn<QString>("spanish");

    // accepted_by is a name, a comma and a date. The text after the last comma is the date, and
    // everything before it, commas included, is the name shown in the line.
    QTest::newRow("accepted by the administrator")
        << QByteArray("[terms]\naccepted_by = Dr. Ana Ruiz, Hospital del Sur, 2026-01-15\n") << QByteArray()
        << "Accepted for this installation by Dr. Ana Ruiz, Hospital del Sur on 2026-01-15."
        << "Aceptados para esta instalación por Dr. Ana Ruiz, Hospital del Sur el 2026-01-15.";
    QTest::newRow("accepted and locked")
        << QByteArray("[terms]\naccepted_by=IT department, 2025-12-01\n[locked]\nkeys=terms\n") << QByteArray()
        << "Accepted for this installation by IT department on 2025-12-01."
        << "Aceptados para esta instalación por IT department el 2025-12-01.";
    // A missing date, an impossible date, an empty name, or a preset in the user's own file each
    // give no preset. The terms are asked as usual, and a report naming [terms] accepted_by goes
    // to standard error.
    QTest::newRow("no date") << QByteArray("[terms]\naccepted_by=Dr. Ana Ruiz\n") << QByteArray() << QString()
                             << QString();
    QTest::newRow("not a date") << QByteArray("[terms]\naccepted_by=Dr. Ana Ruiz, 2026-02-30\n") << QByteArray()
                                << QString() << QString();
    QTest::newRow("no name") << QByteArray("[terms]\naccepted_by=, 2026-01-15\n") << QByteArray() << QString()
                             << QString();
    QTest::newRow("in the user's own file") << QByteArray()
                                            << QByteArray("[terms]\naccepted_by=Me, 2026-01-15\n") << QString()
                                            << QString();
}

// Terms accepted for the whole installation: no question at the first start,
// straight to the main menu, no record of the user's own; the terms, read
// from the about screen, say who accepted them and when.
void TestSettings::presetTerms()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, user);
    QFETCH(QString, acceptedBy);
    QFETCH(QString, spanish);

    OwnWindow own;
    if (!system.isEmpty())
        writeBytes(systemFile(own.data.systemConfigPath()), system);
    if (!user.isEmpty())
        own.data.write(QStringLiteral("Velnora.ini"), user);
    own.platform.defaultAnswer = false; // any question would end the start
    StderrCapture err;
    TVELNORA &w = own.open(false);
    // Lets the start sequence run to its first screen or question before the checks.
    QCoreApplication::processEvents();
    const QString said = QString::fromLocal8Bit(err.take());

    if (acceptedBy.isEmpty()) {
        QCOMPARE(w.currentScreen(), Screen::Terms);
        QCOMPARE(own.platform.questions.size(), 1); // are you a health professional?
        // Without a preset, the accepted-by line is hidden on the terms screen.
        QVERIFY(!w.control(QStringLiteral("TermsAcceptedBy"))->isVisibleTo(w.screen(Screen::Terms)));
        QVERIFY2(said.contains(QLatin1String("[terms] accepted_by")), qPrintable(said));
        return;
    }
    // A valid preset prints nothing on standard error.
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QVERIFY(own.platform.questions.isEmpty());
    QVERIFY(!own.platform.exitCode);
    // No acceptance record of the user's own is written when the installation's preset is used.
    QVERIFY(!own.data.exists(QStringLiteral("Velnora.LIC")));

    // The terms from the about screen.
    w.Pantalla(Screen::About);
    // Circle49 on the about screen opens the terms.
    clickControl(w, QStringLiteral("Circle49"));
    QCOMPARE(w.currentScreen(), Screen::Terms);
    auto *line = w.control<TextLabel>(QStringLiteral("TermsAcceptedBy"));
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), acceptedBy);
    const QRectF place = w.kit().unitRect(line);
    QVERIFY(QRectF(0, 0, 305, 559).contains(place));
    // The line lies inside the screen and does not overlap Circle47, the accept button.
    QVERIFY(!place.intersects(w.kit().unitRect(w.control(QStringLiteral("Circle47")))));
    w.languageSwitch().TRADUCE_IMG(false);
    // After the switch to Spanish, the line uses the Spanish wording with the same name and date.
    QCOMPARE(line->text(), spanish);
}

void TestSettings::presetLanguage_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QByteArray>("languageFile"); // Velnora.CNF; empty: none
    QTest::addColumn<bool>("spanish");

    // An unlocked preset applies only when the user has no Velnora.CNF. A locked preset wins over
    // the user's file. A locked auto leaves the user's own choice in force.
    QTest::newRow("no preset: the locale's") << QByteArray() << QByteArray() << false;
    QTest::newRow("preset Spanish") << QByteArray("[interface]\nlanguage=es\n") << QByteArray() << true;
    QTest::newRow("preset English") << QByteArray("[interface]\nlanguage=EN\n") << QByteArray() << false;
    QTest::newRow("preset Spanish, the user chose English")
        << QByteArray("[interface]\nlanguage=es\n") << QByteArray("ENG") << false;
    QTest::newRow("locked Spanish, the user chose English")
        << QByteArray("[interface]\nlanguage=es\n[locked]\nkeys=interface/language\n") << QByteArray("ENG") << true;
    QTest::newRow("locked English, the user chose Spanish")
        << QByteArray("[interface]\nlanguage=en\n[locked]\nkeys=interface\n") << QByteArray("ESP") << false;
    QTest::newRow("locked auto: the user's choice")
        << QByteArray("[interface]\nlanguage=auto\n[locked]\nkeys=interface\n") << QByteArray("ESP") << true;
}

// The language an administrator presets: the start language where the user
// has not chosen one; locked, at every start. A preset is not written into
// the user's language file.
void TestSettings::presetLanguage()
{
    QFETCH(QByteArray, system);
    QFETCH(QByteArray, languageFile);
    QFETCH(bool, spanish);

    OwnWindow own;
    if (!system.isEmpty())
        writeBytes(systemFile(own.data.systemConfigPath()), system);
    if (!languageFile.isEmpty())
        own.data.write(QStringLiteral("Velnora.CNF"), languageFile);
    TVELNORA &w = own.open();
    // QTRY_COMPARE retries while events are processed, so a language applied after the start is
    // still seen.
    QTRY_COMPARE(w.language().EnEspanol, spanish);
    // The user's language file is left exactly as the test wrote it; when there was none, it is
    // still empty or missing. A preset is never written into it.
    QCOMPARE(own.data.read(QStringLiteral("Velnora.CNF")), languageFile);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
