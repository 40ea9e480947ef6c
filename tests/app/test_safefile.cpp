// Files written whole or not at all, and files of the data folder read only
// when they are small regular files.

#include "childprocess.h"

#include "app/core/memoria.h"
#include "app/core/safefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using safefile::ReadStatus;

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void linkOrSpecialFileIsReplaced_data();
    void linkOrSpecialFileIsReplaced();
    void folderIsNotReplaced();
    void privateFilesAreTheOwnersAlone_data();
    void privateFilesAreTheOwnersAlone();
    void readOnlySmallRegularFiles_data();
    void readOnlySmallRegularFiles();
    void decoding_data();
    void decoding();

private:
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSafeFile::init()
{
    // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");

    // The last part of a write that is cut short, a write of which nothing
    // fits, one far beyond the limit, and the lines of the scratch buffer.
    QTest::newRow("last bytes over the limit") << 8192 << 8200;
    QTest::newRow("counter-sized") << 10 << 30;
    QTest::newRow("much larger") << 4096 << 300000;
}

// Under a file-size limit (a full disk), the write fails and the old file
// is still there, whole; no temporary file is left behind.
void TestSafeFile::failedWriteKeepsOldFile()
{
    QFETCH(int, limit);
    QFETCH(int, size);

    const QByteArray old = "41\r\nLINUX\r\nENGLISH";
    put(QStringLiteral("file.txt"), old);
    const QString target = path(QStringLiteral("file.txt"));
    // Not all alike, so that pieces out of order would show.
    QByteArray bytes(size, 'x');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i / 7) % 26);

    // The same content given in pieces of at most 1000 bytes.
    const int pieces = (size + 999) / 1000;
    auto piece = [&bytes](int i) {
        return QByteArrayView(bytes).sliced(i * 1000, std::min<qsizetype>(1000, bytes.size() - i * 1000));
    };

    QVERIFY(!runWithFileSizeLimit(rlim_t(limit), [&] { return safefile::writeFile(target, bytes); }));
    QCOMPARE(contents(QStringLiteral("file.txt")), old);
    QVERIFY(!runWithFileSizeLimit(rlim_t(limit), [&] { return safefile::writeFile(target, pieces, piece); }));
    QCOMPARE(contents(QStringLiteral("file.txt")), old);
    QVERIFY(!runWithFileSizeLimit(rlim_t(limit), [&] {
        Memoria memoria;
        memoria.setText(QString(size, QLatin1Char('y')));
        return memoria.save(target);
    }));
    QCOMPARE(contents(QStringLiteral("file.txt")), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("file.txt")});

    // Without the limit the same writes succeed.
    QVERIFY(runWithFileSizeLimit(RLIM_INFINITY, [&] { return safefile::writeFile(target, pieces, piece); }));
    QCOMPARE(contents(QStringLiteral("file.txt")), bytes);
    put(QStringLiteral("file.txt"), old);
    QVERIFY(runWithFileSizeLimit(RLIM_INFINITY, [&] { return safefile::writeFile(target, bytes); }));
    QCOMPARE(contents(QStringLiteral("file.txt")), bytes);
}

void TestSafeFile::linkOrSpecialFileIsReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file outside") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("FIFO") << "fifo";
}

// What stands where the program's file belongs is replaced by a regular
// file; a link's target is never written.
void TestSafeFile::linkOrSpecialFileIsReplaced()
{
    QFETCH(QString, kind);

    QTemporaryDir outside;
    const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim"));
    const QString name = path(QStringLiteral("Velnora.CNF"));
    if (kind == QLatin1String("link")) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
        file.close();
        QVERIFY(QFile::link(victim, name));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(victim, name));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    }

    QVERIFY(safefile::writeFile(name, "ESP"));
    const QFileInfo info(name);
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isFile());
    QCOMPARE(contents(QStringLiteral("Velnora.CNF")), QByteArray("ESP"));
    if (kind == QLatin1String("link")) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious"));
    } else {
        QVERIFY(!QFileInfo::exists(victim));
    }
}

void TestSafeFile::folderIsNotReplaced()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Velnora.CNF/inside")));
    QString error;
    QVERIFY(!safefile::writeFile(path(QStringLiteral("Velnora.CNF")), "ESP", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(path(QStringLiteral("Velnora.CNF/inside"))).isDir());
}

void TestSafeFile::privateFilesAreTheOwnersAlone_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no file there before
    QTest::newRow("new file") << -1;
    QTest::newRow("over a 0644 file") << 0644;
    QTest::newRow("over a 0666 file") << 0666;
}

void TestSafeFile::privateFilesAreTheOwnersAlone()
{
    QFETCH(int, oldMode);
    const QString file = path(QStringLiteral("family.json"));
    if (oldMode >= 0) {
        QVERIFY(safefile::writeFile(file, "old"));
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(oldMode)), 0);
    }
    // A process umask that would allow others to read changes nothing.
    const mode_t umask = ::umask(0);
    QString error;
    const bool written = safefile::writePrivateFile(file, "{\"members\": []}", &error);
    ::umask(umask);
    QVERIFY2(written, qPrintable(error));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0600);
    QFile back(file);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("{\"members\": []}"));
    // A folder where the file belongs is refused, and left as it is.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("letter.pdf/inside")));
    QVERIFY(!safefile::writePrivateFile(path(QStringLiteral("letter.pdf")), "pdf", &error));
    QVERIFY(QFileInfo(path(QStringLiteral("letter.pdf/inside"))).isDir());
}

void TestSafeFile::readOnlySmallRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");

    QTest::newRow("small file") << "file" << int(ReadStatus::Ok);
    QTest::newRow("empty file") << "empty" << int(ReadStatus::Ok);
    QTest::newRow("missing") << "missing" << int(ReadStatus::Missing);
    QTest::newRow("one byte over the limit") << "over" << int(ReadStatus::Damaged);
    QTest::newRow("100 MB") << "huge" << int(ReadStatus::Damaged);
    QTest::newRow("link to /dev/zero") << "zero" << int(ReadStatus::Damaged);
    QTest::newRow("link to a small file") << "link" << int(ReadStatus::Damaged);
    QTest::newRow("FIFO without a writer") << "fifo" << int(ReadStatus::Damaged);
    QTest::newRow("folder") << "folder" << int(ReadStatus::Damaged);
}

// Nothing but a small regular file is read: a FIFO cannot block, a device
// or a huge file cannot fill the memory.
void TestSafeFile::readOnlySmallRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, status);

    const QString name = path(QStringLiteral("file"));
    const QByteArray small = "12/1/26\r\nNews\r\nhttps://example.org/";
    if (kind == QLatin1String("file")) {
        put(QStringLiteral("file"), small);
    } else if (kind == QLatin1String("empty")) {
        put(QStringLiteral("file"), {});
    } else if (kind == QLatin1String("over")) {
        put(QStringLiteral("file"), QByteArray(int(safefile::SmallFileLimit) + 1, 'x'));
    } else if (kind == QLatin1String("huge")) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(100 * 1024 * 1024)); // sparse: no disk space used
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
    } else if (kind == QLatin1String("link")) {
        put(QStringLiteral("real"), small);
        QVERIFY(QFile::link(path(QStringLiteral("real")), name));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("file")));
    }

    QByteArray bytes = "left over";
    QCOMPARE(int(safefile::readSmallFile(name, safefile::SmallFileLimit, bytes)), status);
    QCOMPARE(bytes, kind == QLatin1String("file") ? small : QByteArray());

    Memoria memoria;
    memoria.setText(QStringLiteral("old"));
    QCOMPARE(memoria.load(name), status == int(ReadStatus::Ok));
    if (status != int(ReadStatus::Ok))
        QVERIFY(memoria.lines().isEmpty());
}

void TestSafeFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("ENG") << QStringLiteral("ENG");
    QTest::newRow("UTF-8") << QByteArray("A\xC3\xB1o nuevo: informaci\xC3\xB3n")
                           << QStringLiteral("Año nuevo: información");
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF" "A\xC3\xB1o")
                                                << QStringLiteral("Año");
    // Written on Windows without a byte-order mark: Windows-1252.
    QTest::newRow("Windows-1252") << QByteArray("A\xF1o nuevo: informaci\xF3n")
                                  << QStringLiteral("Año nuevo: información");
    QTest::newRow("Windows-1252 quotes, euro and dash")
        << QByteArray("\x93" "Fabry\x94 \x80 5 \x96 \x85") << QStringLiteral("“Fabry” € 5 – …");
    QTest::newRow("UTF-16 with byte-order mark") << QByteArray("\xFF\xFEN\0o\0", 6) << QStringLiteral("No");
    QTest::newRow("cut UTF-8 sequence") << QByteArray("caf\xC3") << QStringLiteral("cafÃ");
}

void TestSafeFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Memoria::decode(bytes), text);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "test_safefile.moc"
