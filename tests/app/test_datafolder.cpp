// The program's own folder in the user's data folder, and the move of the
// files that earlier versions kept directly in the user's data folder.
#include "app/core/datafolder.h"
#include "app/core/language.h"

#include "datafolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void filesLiveInTheProgramsFolder();
    void migration_data();
    void migration();
    void datedNames_data();
    void datedNames();
    void homeFolder_data();
    void homeFolder();
    void programFolderIsTheUsersAlone();
    void otherFilesAndSpecialEntriesAreLeftAlone();
    void migratesOnFirstUse();
};

namespace {

const QString Id = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

QByteArray contentOf(const QString &name, const char *where)
{
    // The install-ID file must hold an ID for the counter to be found.
    if (name == QLatin1String("ID_VELNORA.CNT"))
        return Id.toLatin1() + (qstrcmp(where, "old") == 0 ? QByteArray() : QByteArray("\r\n"));
    return QByteArray(where) + ' ' + name.toLatin1();
}

void writeFile(const QString &path, const QByteArray &content, const QDateTime &modified)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
    QVERIFY(f.flush()); // before the time is set, or the write would set it again
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

void TestDataFolder::filesLiveInTheProgramsFolder()
{
    DataFolder data;
    QCOMPARE(velnoraDataFolder(), QDir(data.path()).filePath(QStringLiteral("velnora")));
    QCOMPARE(velnoraDataFile(QStringLiteral("Velnora.LIC")), data.file(QStringLiteral("Velnora.LIC")));
    QVERIFY(QFileInfo(velnoraDataFolder()).isDir());
}

void TestDataFolder::migration_data()
{
    QTest::addColumn<QStringList>("old");        // in the user's data folder, changed on 2025-03-10
    QTest::addColumn<QStringList>("newerThere"); // a different copy in the program's folder, changed on 2025-03-15
    QTest::addColumn<QStringList>("olderThere"); // a different copy in the program's folder, changed on 2025-03-05
    QTest::addColumn<QStringList>("sameThere");  // the same bytes in the program's folder, changed on 2025-03-15
    QTest::addColumn<QStringList>("taken");      // other files of the program's folder
    QTest::addColumn<QStringList>("moved");
    // "dated name:owned name:old|new": the older copy kept under its date,
    // and which of the two it is.
    QTest::addColumn<QStringList>("dated");

    const QString counter = Id + QStringLiteral(".TXT");
    const QStringList all{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF"),   QStringLiteral("Velnora.ini"),
                          QStringLiteral("ID_VELNORA.CNT"), QStringLiteral("VELNORA_novedades.txt"), counter};
    const QStringList none;
    QTest::newRow("none") << none << none << none << none << none << none << none;
    QTest::newRow("some") << QStringList{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF")} << none << none
                          << none << none << QStringList{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF")}
                          << none;
    QTest::newRow("all") << all << none << none << none << none << all << none;
    // Both copies are kept: the newer under the name, the older under its date.
    QTest::newRow("a newer, different language file already moved")
        << all << QStringList{QStringLiteral("Velnora.CNF")} << none << none << none << all
        << QStringList{QStringLiteral("Velnora.2025-03-10.CNF:Velnora.CNF:old")};
    QTest::newRow("an older counter in the new folder")
        << QStringList{QStringLiteral("ID_VELNORA.CNT"), counter} << QStringList{QStringLiteral("ID_VELNORA.CNT")}
        << QStringList{counter} << none << none << QStringList{QStringLiteral("ID_VELNORA.CNT"), counter}
        << QStringList{QStringLiteral("ID_VELNORA.2025-03-10.CNT:ID_VELNORA.CNT:old"),
                       Id + QStringLiteral(".2025-03-05.TXT:") + counter + QStringLiteral(":new")};
    QTest::newRow("an older settings file in the new folder")
        << QStringList{QStringLiteral("Velnora.ini")} << none << QStringList{QStringLiteral("Velnora.ini")} << none
        << none << QStringList{QStringLiteral("Velnora.ini")}
        << QStringList{QStringLiteral("Velnora.2025-03-05.ini:Velnora.ini:new")};
    // The same bytes twice: one copy is enough, whatever the dates.
    QTest::newRow("the same settings already there")
        << QStringList{QStringLiteral("Velnora.ini")} << none << none << QStringList{QStringLiteral("Velnora.ini")}
        << none << QStringList{QStringLiteral("Velnora.ini")} << none;
    QTest::newRow("the dated name taken")
        << QStringList{QStringLiteral("Velnora.ini")} << QStringList{QStringLiteral("Velnora.ini")} << none << none
        << QStringList{QStringLiteral("Velnora.2025-03-10.ini")} << QStringList{QStringLiteral("Velnora.ini")}
        << QStringList{QStringLiteral("Velnora.2025-03-10-2.ini:Velnora.ini:old")};
}

void TestDataFolder::migration()
{
    QFETCH(QStringList, old);
    QFETCH(QStringList, newerThere);
    QFETCH(QStringList, olderThere);
    QFETCH(QStringList, sameThere);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, dated);

    DataFolder data;
    const QDateTime then(QDate(2025, 3, 10), QTime(12, 0));
    for (const QString &name : old)
        writeFile(data.legacyFile(name), contentOf(name, "old"), then);
    for (const QString &name : newerThere)
        writeFile(data.file(name), contentOf(name, "new"), then.addDays(5));
    for (const QString &name : olderThere)
        writeFile(data.file(name), contentOf(name, "new"), then.addDays(-5));
    for (const QString &name : sameThere)
        writeFile(data.file(name), contentOf(name, "old"), then.addDays(5));
    for (const QString &name : taken)
        writeFile(data.file(name), "taken", then);

    const datafolder::Migration result = datafolder::migrateLegacyFiles(data.path(), data.programPath());
    QCOMPARE(QSet<QString>(result.moved.begin(), result.moved.end()), QSet<QString>(moved.begin(), moved.end()));
    QVERIFY(result.failed.isEmpty());

    QSet<QString> datedNames;
    for (const QString &entry : dated) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        datedNames.insert(parts.at(0));
        QCOMPARE(readFile(data.file(parts.at(0))), contentOf(parts.at(1), qPrintable(parts.at(2))));
    }
    QCOMPARE(QSet<QString>(result.dated.begin(), result.dated.end()), datedNames);
    for (const QString &name : taken)
        QCOMPARE(readFile(data.file(name)), QByteArray("taken"));

    for (const QString &name : old) {
        QVERIFY2(moved.contains(name), qPrintable(name));
        QVERIFY2(!QFileInfo::exists(data.legacyFile(name)), qPrintable(name));
        // The newer copy has the name.
        QCOMPARE(readFile(data.file(name)), contentOf(name, newerThere.contains(name) ? "new" : "old"));
    }
    // Nothing else appeared in the program's folder.
    const QStringList there = QDir(data.programPath()).entryList(QDir::Files);
    QCOMPARE(there.size(), QSet<QString>(old.begin(), old.end()).unite(datedNames).size() + taken.size());
    // A second run finds nothing more to do.
    const datafolder::Migration again = datafolder::migrateLegacyFiles(data.path(), data.programPath());
    QVERIFY(again.moved.isEmpty() && again.dated.isEmpty());
}

void TestDataFolder::datedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("dated");

    QTest::newRow("settings") << "Velnora.ini" << 1 << "Velnora.2024-12-31.ini";
    QTest::newRow("counter") << Id + QStringLiteral(".TXT") << 1 << Id + QStringLiteral(".2024-12-31.TXT");
    QTest::newRow("second of the day") << "Velnora.LIC" << 2 << "Velnora.2024-12-31-2.LIC";
    QTest::newRow("no extension") << "ftp-tls-hosts" << 1 << "ftp-tls-hosts.2024-12-31";
}

void TestDataFolder::datedNames()
{
    QFETCH(QString, name);
    QFETCH(int, attempt);
    QFETCH(QString, dated);
    QCOMPARE(datafolder::datedName(name, QDate(2024, 12, 31), attempt), dated);
}

void TestDataFolder::otherFilesAndSpecialEntriesAreLeftAlone()
{
    DataFolder data;
    const QDateTime then = QDateTime::currentDateTime().addDays(-1);
    // Files of other programs that happen to share a folder, and a name.
    writeFile(data.legacyFile(QStringLiteral("news.txt")), "another program's news", then);
    writeFile(data.legacyFile(QStringLiteral("notes.txt")), "notes", then);
    writeFile(data.legacyFile(QStringLiteral("target.txt")), "pointed at", then);
    QVERIFY(QFile::link(data.legacyFile(QStringLiteral("target.txt")), data.legacyFile(QStringLiteral("Velnora.LIC"))));
    QVERIFY(QDir(data.path()).mkdir(QStringLiteral("Velnora.CNF")));

    const datafolder::Migration result = datafolder::migrateLegacyFiles(data.path(), data.programPath());
    QVERIFY(result.moved.isEmpty());
    QCOMPARE(readFile(data.legacyFile(QStringLiteral("news.txt"))), QByteArray("another program's news"));
    QCOMPARE(readFile(data.legacyFile(QStringLiteral("notes.txt"))), QByteArray("notes"));
    QVERIFY(QFileInfo(data.legacyFile(QStringLiteral("Velnora.LIC"))).isSymLink());
    QVERIFY(QFileInfo(data.legacyFile(QStringLiteral("Velnora.CNF"))).isDir());
    QVERIFY(!QFileInfo::exists(data.file(QStringLiteral("Velnora.LIC"))));
    QVERIFY(!QFileInfo::exists(data.file(QStringLiteral("news.txt"))));
}

void TestDataFolder::migratesOnFirstUse()
{
    // A user data folder that this process has not used yet.
    DataFolder data;
    QVERIFY(QDir(data.programPath()).removeRecursively());
    writeFile(data.legacyFile(QStringLiteral("Velnora.LIC")), "LICENSE ACCEPTED", QDateTime::currentDateTime());
    QCOMPARE(readFile(velnoraDataFile(QStringLiteral("Velnora.LIC"))), QByteArray("LICENSE ACCEPTED"));
    QVERIFY(!QFileInfo::exists(data.legacyFile(QStringLiteral("Velnora.LIC"))));
}

// The user's folders come from XDG_DATA_HOME and XDG_CACHE_HOME, else from
// HOME: with HOME unset or the root, nothing is made at the root of the file
// system.
void TestDataFolder::homeFolder_data()
{
    QTest::addColumn<QByteArray>("home");    // "<unset>" for none, "<temporary>" for a folder of the test
    QTest::addColumn<bool>("xdg");           // XDG_DATA_HOME and XDG_CACHE_HOME set
    QTest::addColumn<QString>("problem");    // in English; empty: usable

    QTest::newRow("own folder") << QByteArray("<temporary>") << false << QString();
    QTest::newRow("unset, XDG folders set") << QByteArray("<unset>") << true << QString();
    QTest::newRow("root, XDG folders set") << QByteArray("/") << true << QString();
    QTest::newRow("unset") << QByteArray("<unset>") << false << "HOME is not set";
    QTest::newRow("empty") << QByteArray("") << false << "HOME is not set";
    QTest::newRow("root") << QByteArray("/") << false << "HOME is /, the root of the file system";
    QTest::newRow("root, written twice") << QByteArray("//") << false << "HOME is /, the root of the file system";
    QTest::newRow("relative") << QByteArray("home") << false << "HOME is not an absolute path: home";
}

void TestDataFolder::homeFolder()
{
    QFETCH(QByteArray, home);
    QFETCH(bool, xdg);
    QFETCH(QString, problem);

    DataFolder data; // puts the XDG variables back when it goes
    const QByteArray savedHome = qgetenv("HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    if (home == "<temporary>")
        home = QFile::encodeName(data.path() + QStringLiteral("/home"));
    if (home == "<unset>")
        qunsetenv("HOME");
    else
        qputenv("HOME", home);
    if (!xdg) {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CACHE_HOME");
    }
    const bool rootFolderBefore = QFileInfo::exists(QStringLiteral("/.local/share/velnora"));
    const QString found = datafolder::homeProblem(Language{});
    const QString message = datafolder::homeProblemMessage(Language{});
    const QString spanish = datafolder::homeProblemMessage(Language{true});
    const QString folder = velnoraDataFolder();
    const bool rootFolderAfter = QFileInfo::exists(QStringLiteral("/.local/share/velnora"));
    if (hadHome)
        qputenv("HOME", savedHome);
    else
        qunsetenv("HOME");

    QCOMPARE(found, problem);
    if (!problem.isEmpty()) {
        QCOMPARE(message,
                 QStringLiteral("velnora: no usable home folder (%1): the program would keep its files at the root "
                                "of the file system, so it stops. Set HOME to your own folder (or XDG_DATA_HOME "
                                "and XDG_CACHE_HOME to folders of your own).")
                     .arg(problem));
        QVERIFY(spanish.startsWith(QStringLiteral("velnora: no hay una carpeta personal utilizable (")));
        // Nothing made where the folder would have been.
        QVERIFY2(rootFolderAfter == rootFolderBefore, qPrintable(folder));
    } else {
        QVERIFY(message.isEmpty());
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    }
}

void TestDataFolder::programFolderIsTheUsersAlone()
{
    DataFolder data;
    QVERIFY(QDir(data.programPath()).removeRecursively());
    const QString folder = velnoraDataFolder();
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_datafolder.moc"
