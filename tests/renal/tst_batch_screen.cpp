// The batch gives the numbers the calculator screen shows: each patient is
// entered on the data-entry screen as a person enters it (default values,
// octagons and sliders, the sex and Afro-American buttons, calculate), and the
// screen's own labels, alert timers and flowchart overlays are compared with
// the batch row for the same patient.

#include "windowfixture.h"

#include "app/ui/screenkit.h"
#include "renal/core/batch.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray Header =
    "age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro\n";
const char *const Defaults[10] = {"35", "75.00", "1.75", "1.45", "40.00", "0.98", "45.00", "145.00", "4.00", "9.00"};
// The result field (S01..S12) of each number column, in column order.
const int NumberField[12] = {1, 3, 5, 2, 4, 7, 6, 8, 10, 11, 9, 12};

// One patient: the default patient with changes such as "E04=0.00 sex=F afro=1".
struct Patient
{
    QString values[10];
    bool female = false;
    bool afro = false;

    explicit Patient(const QString &changes)
    {
        for (int n = 0; n < 10; ++n)
            values[n] = QString::fromLatin1(Defaults[n]);
        for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (change == QLatin1String("sex=F"))
                female = true;
            else if (change == QLatin1String("afro=1"))
                afro = true;
            else
                values[change.mid(1, 2).toInt() - 1] = change.mid(4);
        }
    }

    QByteArray csv() const
    {
        QStringList cells;
        for (const QString &v : values)
            cells << v;
        cells << (female ? "F" : "M") << (afro ? "1" : "0");
        return Header + cells.join(QLatin1Char(',')).toUtf8() + '\n';
    }
};

// The results of the batch row for a patient, by column name.
QMap<QString, QString> batchRow(const QByteArray &csv)
{
    QBuffer in;
    in.setData(csv);
    in.open(QIODevice::ReadOnly);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    renal::runBatch(in, out);
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> names = lines.value(0).split(',');
    QList<QByteArray> cells = lines.value(1).split(',');
    if (cells.size() > names.size()) { // the error message holds commas: join it back
        const QByteArray tail = cells.mid(names.size() - 1).join(',');
        cells = cells.mid(0, names.size() - 1) << tail;
    }
    QMap<QString, QString> row;
    for (int i = 0; i < names.size(); ++i)
        row[QString::fromUtf8(names[i])] = QString::fromUtf8(cells.value(i));
    return row;
}

} // namespace

class TestBatchScreen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void sameAsTheCalculatorScreen_data();
    void sameAsTheCalculatorScreen();
    void cleanup() { QLocale::setDefault(QLocale::c()); }

private:
    static void drag(QSlider *slider, int position)
    {
        slider->setSliderDown(true);
        slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }
};

void TestBatchScreen::sameAsTheCalculatorScreen_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("changes");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany); // decimal comma, "." groups
    QTest::newRow("default male") << english << "";
    QTest::newRow("default female") << english << "sex=F";
    QTest::newRow("default male, Afro-American") << english << "afro=1";
    QTest::newRow("default female, Afro-American, German settings") << german << "sex=F afro=1";
    QTest::newRow("man of 55, ratio 2000") << english << "E01=55 E07=1000.00 E08=50.00";
    QTest::newRow("creatinine and urine creatinine 0") << english << "E04=0.00 E08=0.00";
    QTest::newRow("height and cystatin C 0") << german << "E03=0.00 E06=0.00";
    QTest::newRow("no alert") << english << "E04=0.70 E07=30.00 E08=100.00";
    QTest::newRow("age 0") << english << "E01=0";
    QTest::newRow("boy of 11, CKiD U25") << english << "E01=11 E03=1.20 E04=0.90 E06=1.30";
    QTest::newRow("girl of 15, Spanish settings, ratio 2000")
        << QLocale(QLocale::Spanish, QLocale::Spain) << "E01=15 E03=1.60 E04=1.90 E06=1.60 E07=1000.00 E08=50.00 sex=F";
}

void TestBatchScreen::sameAsTheCalculatorScreen()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, changes);
    const Patient patient(changes);
    QLocale::setDefault(locale);

    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(Screen::PatientData);

    // Enter the patient: default values, then each changed field with the sliders.
    QLocale withoutGrouping = locale; // the fields' "0.00"
    withoutGrouping.setNumberOptions(QLocale::OmitGroupSeparator);
    fixture.platform.answers.append(true);
    clickControl(w, QStringLiteral("Circle18"));
    for (int n = 1; n <= 10; ++n) {
        if (patient.values[n - 1] == QLatin1String(Defaults[n - 1]))
            continue;
        const QStringList parts = patient.values[n - 1].split(QLatin1Char('.'));
        clickControl(w, QStringLiteral("CA%1").arg(n, 2, 10, QLatin1Char('0')));
        if (n != 1)
            drag(w.control<QSlider>(QStringLiteral("Decimal")), parts.value(1).toInt());
        drag(w.control<QSlider>(QStringLiteral("Entero")), parts.value(0).toInt());
        QCOMPARE(w.control<QLabel>(QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0')))->text(),
                 withoutGrouping.toString(patient.values[n - 1].toDouble(), 'f', n == 1 ? 0 : 2));
    }
    if (patient.female)
        clickControl(w, QStringLiteral("Circle34"));
    if (patient.afro)
        clickControl(w, QStringLiteral("Circle45"));
    QCOMPARE(w.control<QLabel>(QStringLiteral("SEX"))->text(), patient.female ? "F" : "M");
    clickControl(w, QStringLiteral("Circle20"));
    QCOMPARE(w.currentScreen(), Screen::Results);

    const QMap<QString, QString> row = batchRow(patient.csv());
    const QStringList numbers = renal::batchResultColumns().mid(0, 12);

    // What the screen shows, without the locale's grouping and with a point.
    auto plain = [&locale](QString text) {
        text = text.trimmed();
        if (text == QLatin1String("-.--"))
            return QString();
        text.remove(locale.groupSeparator());
        text.replace(locale.decimalPoint(), QLatin1String("."));
        return text;
    };
    for (int i = 0; i < 12; ++i) {
        const QString label = QStringLiteral("S%1").arg(NumberField[i], 2, 10, QLatin1Char('0'));
        const QString shown = w.control<QLabel>(label)->text();
        // The central eGFR is the staging equation's; ckd_epi is always CKD-EPI 2009.
        QString column = numbers[i];
        if (NumberField[i] == 8) {
            const QString staging = row.value("staging_equation");
            column = staging == QLatin1String("CKiD U25")       ? QStringLiteral("ckid_u25_cr")
                     : staging == QLatin1String("CKD-EPI 2021") ? QStringLiteral("ckd_epi_2021")
                                                                : column;
        }
        // Without a height a file's row leaves the body size empty where the
        // screen shows 0.00, and gives the plain Cockcroft-Gault, which needs none.
        const bool noHeight = !(row.value("height").replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0);
        if (noHeight && (column == QLatin1String("bmi") || column == QLatin1String("body_surface")
                         || column == QLatin1String("cockcroft_gault_bsa"))) {
            QCOMPARE(row.value(column), QString());
            continue;
        }
        if (noHeight && column == QLatin1String("cockcroft_gault"))
            continue;
        QVERIFY2(row.value(column) == plain(shown),
                 qPrintable(QStringLiteral("%1 (%2): batch \"%3\", screen \"%4\"")
                                .arg(column, label, row.value(column), shown)));
    }
    QCOMPARE(row.value("stage"), w.control<QLabel>(QStringLiteral("SCKP"))->text());

    // The screening: the two blinking conditions and the flowchart overlay.
    auto running = [&w](const char *name) { return w.control<QTimer>(QLatin1String(name))->isActive(); };
    auto overlay = [&w](const char *name) { return !w.control(QLatin1String(name))->isHidden(); };
    QString path;
    if (overlay("TotMen"))
        path = QStringLiteral("male_under_50");
    else if (overlay("TotNoMen"))
        path = QStringLiteral("male_50_or_over");
    else if (overlay("TotWomen"))
        path = QStringLiteral("female");
    QCOMPARE(row.value("flowchart_path"), path);
    if (fixture.platform.notices.contains(QStringLiteral("Check the input values"))) {
        // The screen refused the age and decided nothing; so does the batch.
        QCOMPARE(row.value("egfr_alert"), QString());
        QCOMPARE(row.value("albuminuria_alert"), QString());
        QCOMPARE(row.value("error"), QStringLiteral("age: must be above 0 for the screening check"));
        QVERIFY(!running("SST8") && !running("SST9"));
    } else {
        // Without a staging eGFR ("-.--") the batch leaves the alert undecided.
        const bool noEgfr = w.control<QLabel>(QStringLiteral("S08"))->text() == QLatin1String("-.--");
        QCOMPARE(row.value("egfr_alert"), noEgfr ? "" : running("SST8") ? "1" : "0");
        QCOMPARE(row.value("albuminuria_alert"), running("SST9") ? "1" : "0");
        QCOMPARE(row.value("error"), QString());
    }
}

QTEST_MAIN(TestBatchScreen)
#include "tst_batch_screen.moc"
