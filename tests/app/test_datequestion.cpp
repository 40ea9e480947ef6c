// A date typed by a person: read as typed, year first, in either language
// of the program; refused in the dialog when the calendar has no such day;
// chosen on a calendar opened from the keyboard.

#include "app/core/language.h"
#include "app/core/typeddate.h"
#include "app/ui/qtplatform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QtTest>

#include <functional>

// Checks how the program reads a date a person types, and how the platform's date dialog uses that
// reading. The typedDates rows call parseTypedDate directly. Every other slot schedules keyboard
// steps with whenShown and then calls askDate, which blocks in the modal dialog until those steps
// accept or reject it. The steps find their widgets by the object names VisitDate,
// VisitDateRefusal and VisitDateCalendarView, so a renamed widget fails the test. The metatype
// declaration lets std::optional<QDate> serve as a QTest column type and as a QFETCH type.
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

// Runs `step` on the dialog the platform shows once it is up.
void whenShown(const std::function<void(QDialog &)> &step)
{
    // A zero timer fires only when the event loop next runs, and that loop is the dialog's own
    // loop started by askDate. So whenShown must be called before askDate, because askDate does
    // not return until the dialog closes.
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // QVERIFY inside the lambda returns only from the lambda: the failure is recorded, but
        // nothing then closes the dialog.
        QVERIFY(dialog);
        step(*dialog);
    });
}

} // namespace

class TestDateQuestion : public QObject
{
    Q_OBJECT

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QDate>>("date");
        // Each row pairs typed text with the date expected back, or with an empty optional when
        // the text must be refused. Accepted forms are year first, with dashes, slashes or no
        // separator; surrounding blanks are ignored and one-digit months and days are allowed.
        QTest::newRow("the shown form") << "2024-06-10" << std::optional<QDate>(QDate(2024, 6, 10));
        QTest::newRow("blanks around") << " 2024-06-10 " << std::optional<QDate>(QDate(2024, 6, 10));
        QTest::newRow("slashes") << "2024/06/10" << std::optional<QDate>(QDate(2024, 6, 10));
        QTest::newRow("one digit") << "2024-6-1" << std::optional<QDate>(QDate(2024, 6, 1));
        QTest::newRow("digits only") << "20240610" << std::optional<QDate>(QDate(2024, 6, 10));
        QTest::newRow("29 February, leap year") << "2024-02-29" << std::optional<QDate>(QDate(2024, 2, 29));
        // 2023 is not a leap year, so this day does not exist. It must give no date even though
        // the year, month and day are each in range.
        QTest::newRow("29 February, common year") << "2023-02-29" << std::optional<QDate>();
        QTest::newRow("month 13") << "2024-13-01" << std::optional<QDate>();
        // Day-first text is refused, not guessed: 10/06/2024 could mean 10 June or 6 October.
        QTest::newRow("day first: not guessed") << "10/06/2024" << std::optional<QDate>();
        // Both separators must be the same character, so one dash and one slash are refused.
        QTest::newRow("mixed separators") << "2024-06/10" << std::optional<QDate>();
        QTest::newRow("words") << "tomorrow" << std::optional<QDate>();
        QTest::newRow("empty") << "" << std::optional<QDate>();
    }

    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QDate>, date);
        // Comparing optionals compares presence and value together, so an empty result matches
        // only an empty expected date.
        QCOMPARE(parseTypedDate(typed), date);
    }

    void theDialogReadsWhatIsTyped_data()
    {
        QTest::addColumn<bool>("spanish");
        QTest::addColumn<QString>("locale");
        // The locale varies apart from the program's language, including a Spanish interface on a
        // German locale. Every row still expects the field to show the year-first form.
        QTest::newRow("English, English locale") << false << "en_US";
        QTest::newRow("Spanish, Spanish locale") << true << "es_ES";
        QTest::newRow("Spanish, German locale") << true << "de_DE";
    }

    void theDialogReadsWhatIsTyped()
    {
        QFETCH(bool, spanish);
        QFETCH(QString, locale);
        // The default locale is changed for the whole process and set back to C at the end, so
        // later slots do not format dates with it.
        QLocale::setDefault(QLocale(locale));
        Language language{spanish};
        QtPlatform platform;
        platform.useLanguage(&language);
        // Typed over the offered date, as a person selects it all and types.
        whenShown([](QDialog &dialog) {
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("VisitDate"));
            QVERIFY(field);
            // Every locale shows the offered date year first, and the date starts selected so that
            // the typed keys replace it instead of adding to it.
            QCOMPARE(field->text(), QStringLiteral("2026-12-15"));
            QVERIFY(field->hasSelectedText());
            QTest::keyClicks(field, QStringLiteral("2024-06-10"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        // The offered date 2026-12-15 is the text the scheduled step expects to find in the field.
        // askDate returns only after the step presses Return.
        QCOMPARE(platform.askDate(QStringLiteral("Date of the visit:"), QDate(2026, 12, 15)),
                 std::optional<QDate>(QDate(2024, 6, 10)));
        QLocale::setDefault(QLocale::c());
    }

    void anImpossibleDateIsRefusedInTheDialog_data()
    {
        QTest::addColumn<bool>("spanish");
        QTest::addColumn<QString>("refusal");
        // The refusal quotes the typed text and gives an example in the same year-first form, in
        // the language chosen by the row.
        QTest::newRow("English") << false
                                 << "\"2023-02-29\" is not a date: type the year, month and day, for example "
                                    "2024-06-10.";
        QTest::newRow("Spanish") << true
                                 << "\"2023-02-29\" no es una fecha: escriba el año, el mes y el día, por "
                                    "ejemplo 2024-06-10.";
    }

    void anImpossibleDateIsRefusedInTheDialog()
    {
        QFETCH(bool, spanish);
        QFETCH(QString, refusal);
        Language language{spanish};
        QtPlatform platform;
        platform.useLanguage(&language);
        whenShown([refusal](QDialog &dialog) {
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("VisitDate"));
            auto *said = dialog.findChild<QLabel *>(QStringLiteral("VisitDateRefusal"));
            QVERIFY(field && said);
            // Selecting everything makes the typed text replace whatever the field holds, whether
            // the offered date or the earlier refused attempt.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("2023-02-29"));
            QTest::keyClick(field, Qt::Key_Return);
            // Still open, the refusal shown and given to a screen reader.
            QVERIFY(dialog.isVisible());
            QVERIFY(!said->isHidden());
            QCOMPARE(said->text(), refusal);
            // The field's accessible description holds the same text, so a screen reader can
            // announce why the date was refused.
            QCOMPARE(field->accessibleDescription(), refusal);
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("2023-02-28"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        QCOMPARE(platform.askDate(QStringLiteral("Date of the visit:"), QDate(2026, 12, 15)),
                 std::optional<QDate>(QDate(2023, 2, 28)));
    }

    void theCalendarOpensFromTheKeyboard()
    {
        Language language;
        QtPlatform platform;
        platform.useLanguage(&language);
        whenShown([](QDialog &dialog) {
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("VisitDate"));
            QVERIFY(field);
            // The field needs focus so that the F4 key click reaches it.
            field->setFocus();
            // F4 opens the calendar on the field's date; a day is chosen
            // with the arrows and Enter.
            QTimer::singleShot(0, [] {
                auto *popup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(popup);
                auto *calendar = popup->findChild<QCalendarWidget *>(QStringLiteral("VisitDateCalendarView"));
                QVERIFY(calendar);
                // The calendar opens on the date the field holds.
                QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 15));
                calendar->setSelectedDate(QDate(2026, 12, 8));
                popup->accept();
            });
            QTest::keyClick(field, Qt::Key_F4);
            // Once the popup is accepted, its date is written back into the field in year-first
            // form.
            QCOMPARE(field->text(), QStringLiteral("2026-12-08"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        QCOMPARE(platform.askDate(QStringLiteral("Date of the visit:"), QDate(2026, 12, 15)),
                 std::optional<QDate>(QDate(2026, 12, 8)));
    }

    void cancelGivesNone()
    {
        QtPlatform platform;
        // Rejecting the dialog, here with no language set, must make askDate return an empty
        // optional rather than the offered date.
        whenShown([](QDialog &dialog) { dialog.reject(); });
        QCOMPARE(platform.askDate(QStringLiteral("Date of the visit:"), QDate(2026, 12, 15)), std::nullopt);
    }
};

QTEST_MAIN(TestDateQuestion)
#include "test_datequestion.moc"
