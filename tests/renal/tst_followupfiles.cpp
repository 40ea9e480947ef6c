// The follow-up series' file as a person saves it: a name from the patient
// and the day, the extension the open dialog lists, a file only its owner
// reads, another window's save never undone in silence, and a link saved
// through to its file.

#include "windowtest.h"

#include "renal/core/followup.h"
#include "renal/core/followupcsv.h"
#include "renal/ui/followupscreen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a visit with only date, fixed age 50 and creatinine set; every other field keeps its
// default.
renal::FollowUpVisit visit(const QDate &date, double creatinine)
{
    renal::FollowUpVisit v;
    v.date = date;
    v.age = 50;
    v.creatinine = creatinine;
    return v;
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFollowUpFiles : public WindowTest
{
    Q_OBJECT

private:
    RenalFollowUpScreen &screen() { return window().renalFollowUp(); }
    // m_dir is a member of the one test object, so its files outlive each test function and data
    // row.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A window whose follow-up holds two visits of patient "Ñu 07/A".
    void startWithSeries()
    {
        start();
        screen().series().setPatientId(QStringLiteral("Ñu 07/A"));
        screen().series().setVisits({visit(QDate(2025, 1, 10), 1.0), visit(QDate(2026, 1, 10), 1.2)});
        screen().open(Screen::Results);
    }

    QTemporaryDir m_dir;

private slots:
    // Any warning logged from here to the end of each test function fails that test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void saveProposesANameAndAddsTheExtension()
    {
        startWithSeries();
        // The dialog answers with a name lacking ".csv"; the save is expected to append it, giving
        // series.csv.
        platform().saveNames = {path(QStringLiteral("series"))};
        clickControl(window(), QStringLiteral("Circle125"));
        // The patient's identifier made safe, and the day.
        QCOMPARE(platform().fileFilters.value(0), QStringLiteral("Follow-up files (*.csv)"));
        QVERIFY2(platform().notices.isEmpty(), qPrintable(platform().notices.join(QLatin1Char('\n'))));
        const QString saved = path(QStringLiteral("series.csv"));
        QVERIFY(QFile::exists(saved));
        QCOMPARE(screen().filePath(), saved);
        // Only the owner bits may be set; no group or other bits are allowed.
        QCOMPARE(QFileInfo(saved).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(!screen().hasUnsavedChanges());
        renal::FollowUpFileContent back;
        QString error;
        // Reading the file back proves the two visits and the unsanitised identifier survive the
        // round trip.
        QVERIFY2(renal::loadFollowUpFile(saved, back, &error, Language{}), qPrintable(error));
        QCOMPARE(int(back.visits.size()), 2);
        QCOMPARE(back.patientId, QStringLiteral("Ñu 07/A"));
    }

    void theProposedNameHoldsThePatientAndTheDay()
    {
        startWithSeries();
        // An empty name stands for a cancelled dialog, after which the screen must still have no
        // file path.
        platform().saveNames = {QString()}; // the dialog cancelled
        clickControl(window(), QStringLiteral("Circle125"));
        // Space and slash in "Ñu 07/A" become underscores while Ñ stays. The date part matches
        // neither visit date, so it does not come from the visits.
        QCOMPARE(platform().offeredSaveNames.value(0), QStringLiteral("Ñu_07_A-2026-12-15.csv"));
        QVERIFY(screen().filePath().isEmpty());
    }

    void anotherSaveOnDiskIsNeverUndoneInSilence_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("keep both: save under another name") << false;
        QTest::newRow("reload the file") << true;
    }

    void anotherSaveOnDiskIsNeverUndoneInSilence()
    {
        QFETCH(bool, reload);
        startWithSeries();
        // Each row needs its own file names, because both rows share one temporary directory.
        const QString file = path(reload ? QStringLiteral("shared-r.csv") : QStringLiteral("shared-k.csv"));
        const QString mine = path(reload ? QStringLiteral("mine-r.csv") : QStringLiteral("mine-k.csv"));
        platform().saveNames = {file};
        clickControl(window(), QStringLiteral("Circle125"));
        // Another window saves three visits into the same file.
        QString error;
        QVERIFY(renal::saveFollowUpFile(file, QStringLiteral("Ñu 07/A"), false,
                                        {visit(QDate(2024, 1, 10), 0.9), visit(QDate(2025, 1, 10), 1.0),
                                         visit(QDate(2026, 1, 10), 1.2)},
                                        &error));
        // These bytes are kept so the check below can prove the shared file was never overwritten.
        const QByteArray theirs = contentOf(file);
        // The window now holds one visit while the disk holds three, so saving again would
        // overwrite the other save.
        screen().series().setVisits({visit(QDate(2025, 1, 10), 1.0)});
        // The single answer is true to reload. False declines, and the queued name mine then
        // becomes the save-as target.
        platform().answers = {reload};
        platform().saveNames = {mine};
        clickControl(window(), QStringLiteral("Circle125"));
        // The question keeps the other save by default (No).
        QCOMPARE(platform().discardQuestions.size(), 1);
        QVERIFY(platform().discardQuestions.at(0).startsWith(QStringLiteral("The file was changed on disk")));
        // The other window's bytes survive whichever answer was given.
        QCOMPARE(contentOf(file), theirs);
        if (reload) {
            // Reloading takes all three visits from disk and never writes to the queued name.
            QCOMPARE(screen().series().visitCount(), 3);
            QVERIFY(!QFile::exists(mine));
        } else {
            QCOMPARE(screen().series().visitCount(), 1);
            QVERIFY(QFile::exists(mine));
            QCOMPARE(screen().filePath(), mine);
            // The name offered was a new one, not the changed file's.
            QVERIFY(platform().offeredSaveNames.last() != file);
        }
    }

    void aLinkIsSavedThroughToItsFile()
    {
        startWithSeries();
        const QString target = path(QStringLiteral("target.csv"));
        QFile old(target);
        // The eight bytes of "id,date\n" must be written in full before the link is pointed at
        // this file.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("id,date\n") == 8);
        old.close();
        const QString link = path(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(target, link));
        platform().saveNames = {link};
        clickControl(window(), QStringLiteral("Circle125"));
        QVERIFY2(platform().notices.isEmpty(), qPrintable(platform().notices.join(QLatin1Char('\n'))));
        // The path is still a link after saving, so the data went into the target and did not
        // replace the link.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(contentOf(target).contains("2026-01-10"));
        // A link to nothing is refused with a message; nothing is made.
        const QString dangling = path(QStringLiteral("dangling.csv"));
        // The target lies in a directory that does not exist, which leaves the link dangling.
        QVERIFY(QFile::link(path(QStringLiteral("missing/nowhere.csv")), dangling));
        platform().saveNames = {dangling};
        clickControl(window(), QStringLiteral("Circle125"));
        // The first save added no notice, as checked above, so this one notice comes from the
        // dangling link.
        QCOMPARE(platform().notices.size(), 1);
        QVERIFY(platform().notices.at(0).contains(QStringLiteral("is a link to no file")));
        QVERIFY(QFileInfo(dangling).isSymLink());
    }
};

// The moc include below is required because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestFollowUpFiles)
#include "tst_followupfiles.moc"
