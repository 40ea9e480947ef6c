// The program's own folder in the user's data folder, and the move of the
// files that earlier versions kept directly in the user's data folder.
#include "app/core/datafolder.h"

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
    QTest::addColumn<QStringList>("old");          // in the user's data folder
    QTest::addColumn<QStringList>("newerThere");   // already in the program's folder, newer
    QTest::addColumn<QStringList>("olderThere");   // already in the program's folder, older
    QTest::addColumn<QStringList>("moved");

    const QString counter = Id + QStringLiteral(".TXT");
    const QStringList all{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF"),   QStringLiteral("Velnora.ini"),
                          QStringLiteral("ID_VELNORA.CNT"), QStringLiteral("VELNORA_novedades.txt"), counter};
    QTest::newRow("none") << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::newRow("some") << QStringList{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF")} << QStringList()
                          << QStringList() << QStringList{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF")};
    QTest::newRow("all") << all << QStringList() << QStringList() << all;
    QTest::newRow("a newer language file already moved")
        << all << QStringList{QStringLiteral("Velnora.CNF")} << QStringList()
        << QStringList{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.ini"), QStringLiteral("ID_VELNORA.CNT"),
                       QStringLiteral("VELNORA_novedades.txt"), counter};
    QTest::newRow("an older counter in the new folder")
        << QStringList{QStringLiteral("ID_VELNORA.CNT"), counter} << QStringList{QStringLiteral("ID_VELNORA.CNT")}
        << QStringList{counter} << QStringList{counter};
}

void TestDataFolder::migration()
{
    QFETCH(QStringList, old);
    QFETCH(QStringList, newerThere);
    QFETCH(QStringList, olderThere);
    QFETCH(QStringList, moved);

    DataFolder data;
    const QDateTime then = QDateTime::currentDateTime().addDays(-10);
    for (const QString &name : old)
        writeFile(data.legacyFile(name), contentOf(name, "old"), then);
    for (const QString &name : newerThere)
        writeFile(data.file(name), contentOf(name, "new"), then.addDays(5));
    for (const QString &name : olderThere)
        writeFile(data.file(name), contentOf(name, "new"), then.addDays(-5));

    const datafolder::Migration result = datafolder::migrateLegacyFiles(data.path(), data.programPath());
    QCOMPARE(QSet<QString>(result.moved.begin(), result.moved.end()), QSet<QString>(moved.begin(), moved.end()));
    QVERIFY(result.failed.isEmpty());

    for (const QString &name : old) {
        if (moved.contains(name)) {
            QCOMPARE(readFile(data.file(name)), contentOf(name, "old"));
            QVERIFY2(!QFileInfo::exists(data.legacyFile(name)), qPrintable(name));
        } else {
            // Nothing newer is overwritten, and the old copy stays where it was.
            QCOMPARE(readFile(data.file(name)), contentOf(name, "new"));
            QCOMPARE(readFile(data.legacyFile(name)), contentOf(name, "old"));
        }
    }
    // A second run finds nothing more to do.
    QVERIFY(datafolder::migrateLegacyFiles(data.path(), data.programPath()).moved.isEmpty());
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

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_datafolder.moc"
