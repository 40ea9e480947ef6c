#include "windowtest.h"

#include "app/ui/languageswitch.h"
#include "app/ui/svgpicture.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSaveFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Switching between English and Spanish, and the stored choice.
class TestLanguage : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void cleanup();
    void buttonTwiceRestoresEverything();
    void storedLanguage_data();
    void storedLanguage();
    void localeDecidesWithoutAFile_data();
    void localeDecidesWithoutAFile();
    void statusTextWhileSwitching();
    void windowTitleNamesTheScreen_data();
    void windowTitleNamesTheScreen();
    void formulasAndAboutWordsFollowTheLanguage_data();
    void formulasAndAboutWordsFollowTheLanguage();
    void labelSizesFollowTheLanguage();
    void unwritableFolderStillSwitches();
    void otherLanguagePictureIsStoredThenShown_data();
    void otherLanguagePictureIsStoredThenShown();
    void firstScreenPictureReadBackOpaque();
};

namespace {

struct Snapshot
{
    QStringList pictures;
    QStringList labels;
    QList<double> sizes;
    bool operator==(const Snapshot &o) const { return pictures == o.pictures && labels == o.labels && sizes == o.sizes; }
};

Snapshot snapshot(TVELNORA &w)
{
    Snapshot s;
    for (int n = 0; n < kScreenCount; ++n)
        s.pictures << w.screenPicture(Screen(n))->source();
    for (TextLabel *label : w.complete().findChildren<TextLabel *>()) {
        s.labels << label->objectName() + QLatin1Char('=') + label->text();
        s.sizes << w.kit().fontSize(label);
    }
    return s;
}

} // namespace

void TestLanguage::cleanup()
{
    QLocale::setDefault(QLocale::c());
    releaseWindow(); // the test's window goes now, not at the next start
}

void TestLanguage::buttonTwiceRestoresEverything()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::About);
    const Snapshot english = snapshot(w);

    clickControl(w, QStringLiteral("Circle107"));
    QVERIFY(w.language().EnEspanol);
    QCOMPARE(data().read(QStringLiteral("Velnora.CNF")), QByteArray("ESP"));
    const Snapshot spanish = snapshot(w);
    QVERIFY(!(spanish == english));
    // Thirteen pictures have a Spanish twin; the other four stay.
    int exchanged = 0;
    for (int n = 0; n < kScreenCount; ++n)
        exchanged += spanish.pictures[n] != english.pictures[n];
    QCOMPARE(exchanged, 13);
    for (int n : {0, 8, 12, 13})
        QCOMPARE(spanish.pictures[n], english.pictures[n]);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("SubTitol2"))->text(),
             QStringLiteral("Herramienta para la detección de pacientes con Enfermedad de Fabry"));
    QVERIFY(w.control(QStringLiteral("RemarcaIdiom"))->isHidden());

    clickControl(w, QStringLiteral("Circle107"));
    QVERIFY(!w.language().EnEspanol);
    QCOMPARE(data().read(QStringLiteral("Velnora.CNF")), QByteArray("ENG"));
    QVERIFY(snapshot(w) == english);
    QVERIFY(platform().notices.isEmpty());
}

void TestLanguage::storedLanguage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("spanish");
    QTest::newRow("ESP") << QByteArray("ESP") << true;
    QTest::newRow("ESP and one break") << QByteArray("ESP\r\n") << true;
    QTest::newRow("ESP and one LF") << QByteArray("ESP\n") << true;
    QTest::newRow("lower case") << QByteArray("esp") << false;
    QTest::newRow("ESP and two breaks") << QByteArray("ESP\r\n\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("ENG") << QByteArray("ENG") << false;
}

void TestLanguage::storedLanguage()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, spanish);
    // The file wins over the locale, whatever it says.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    WindowFixture fixture;
    fixture.data.write(QStringLiteral("Velnora.CNF"), content);
    fixture.show();
    QCOMPARE(fixture.window().language().EnEspanol, spanish);
    // Applying a stored choice never rewrites it.
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.CNF")), content);
}

void TestLanguage::localeDecidesWithoutAFile_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("spanish");
    QTest::newRow("es_ES, accepted") << QLocale(QLocale::Spanish, QLocale::Spain) << true << true;
    QTest::newRow("de_DE, first start") << QLocale(QLocale::German, QLocale::Germany) << false << true;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << true << false;
    QTest::newRow("C") << QLocale::c() << true << false;
}

void TestLanguage::localeDecidesWithoutAFile()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, accepted);
    QFETCH(bool, spanish);
    QLocale::setDefault(locale);
    WindowFixture fixture(accepted);
    fixture.platform.answers = {true}; // a health professional, on a first start
    fixture.show();
    QCOMPARE(fixture.window().language().EnEspanol, spanish);
    if (spanish)
        QCOMPARE(fixture.data.read(QStringLiteral("Velnora.CNF")), QByteArray("ESP"));
    else
        QVERIFY(!fixture.data.exists(QStringLiteral("Velnora.CNF")));
    QCOMPARE(fixture.window().currentScreen(), accepted ? Screen::MainMenu : Screen::Terms);
}

void TestLanguage::statusTextWhileSwitching()
{
    TVELNORA &w = start();
    auto *version = w.control<TextLabel>(QStringLiteral("Label3"));
    QStringList seen;
    // The fake platform's event passes are where the window paints.
    platform().processRealEvents = true;
    QObject probe;
    auto record = [&] { seen << version->text(); };
    // Record the label at every event pass by hooking a zero timer.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &probe, record);
    timer.start(0);
    clickControl(w, QStringLiteral("Circle107"));
    QVERIFY(seen.contains(QStringLiteral("Traduciendo ...")));
    QCOMPARE(version->text(), QStringLiteral("VERSIÓN 2026.R3"));
    seen.clear();
    clickControl(w, QStringLiteral("Circle107"));
    QVERIFY(seen.contains(QStringLiteral("Translating ...")));
    QVERIFY(!seen.contains(QStringLiteral("Traduciendo ...")));
    QCOMPARE(version->text(), QStringLiteral("VERSION 2026.R3"));
}

void TestLanguage::windowTitleNamesTheScreen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");
    QTest::newRow("main menu") << Screen::MainMenu << "Velnora: Main menu" << "Velnora: Menú principal";
    QTest::newRow("patient data") << Screen::PatientData << "Velnora: Renal function: patient data"
                                  << "Velnora: Función renal: datos del paciente";
    QTest::newRow("formulas") << Screen::Formulas << "Velnora: References and formulas"
                              << "Velnora: Fórmulas y referencias";
    QTest::newRow("genetics") << Screen::Genetics << "Velnora: Genetics: family tree"
                              << "Velnora: Genética: árbol familiar";
    QTest::newRow("terms") << Screen::Terms << "Velnora: Terms of use" << "Velnora: Condiciones de uso";
}

void TestLanguage::windowTitleNamesTheScreen()
{
    QFETCH(Screen, screen);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    TVELNORA &w = start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora: Main menu")); // where it starts
    w.Pantalla(screen);
    QCOMPARE(w.windowTitle(), english);
    QCOMPARE(QStringLiteral("Velnora: ") + w.screen(screen)->accessibleName(), english);

    // The switch is on the about screen, whose title changes with it.
    w.Pantalla(Screen::About);
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora: About Velnora"));
    clickControl(w, QStringLiteral("Circle107"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora: Acerca de Velnora"));
    w.Pantalla(screen);
    QCOMPARE(w.windowTitle(), spanish);
    QCOMPARE(QStringLiteral("Velnora: ") + w.screen(screen)->accessibleName(), spanish);

    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle107"));
    w.Pantalla(screen);
    QCOMPARE(w.windowTitle(), english);
    // No screen shown: the program's name alone.
    w.Pantalla(99);
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora"));
}

void TestLanguage::formulasAndAboutWordsFollowTheLanguage_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<QString>("secondPage");
    QTest::addColumn<QString>("thirdPage");
    QTest::addColumn<QString>("nextPage");
    QTest::addColumn<QString>("firstPageButton");
    QTest::addColumn<QString>("sheetTitle"); // drawn in the picture
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("edition");
    QTest::newRow("English") << false << ":/en/m05.svg" << ":/en/m05b.svg" << ":/en/m05c.svg" << "Next page"
                             << "First page" << "Renal function equations" << "VERSION 2026.R3"
                             << "Linux Desktop Edition";
    QTest::newRow("Spanish") << true << ":/es/m05.svg" << ":/es/m05b.svg" << ":/es/m05c.svg"
                             << "Página siguiente" << "Primera página" << "Ecuaciones de función renal"
                             << "VERSIÓN 2026.R3" << "Edición de escritorio para Linux";
}

void TestLanguage::formulasAndAboutWordsFollowTheLanguage()
{
    QFETCH(bool, spanish);
    QFETCH(QString, firstPage);
    QFETCH(QString, secondPage);
    QFETCH(QString, thirdPage);
    QFETCH(QString, nextPage);
    QFETCH(QString, firstPageButton);
    QFETCH(QString, sheetTitle);
    QFETCH(QString, version);
    QFETCH(QString, edition);
    TVELNORA &w = start();
    w.Pantalla(Screen::About);
    if (spanish)
        clickControl(w, QStringLiteral("Circle107"));
    QCOMPARE(w.control<TextLabel>(QStringLiteral("Label3"))->text(), version);
#if defined(Q_OS_LINUX)
    QCOMPARE(w.control<TextLabel>(QStringLiteral("SOVer"))->text(), edition);
#endif

    w.Pantalla(Screen::Results);
    clickControl(w, QStringLiteral("Circle3"));
    QCOMPARE(w.currentScreen(), Screen::Formulas);
    QCOMPARE(w.screenPicture(Screen::Formulas)->source(), firstPage);
    auto *button = w.control(QStringLiteral("PaginaFormulas"));
    auto *second = w.control<SvgPicture>(QStringLiteral("PaginaFormulas2"));
    auto *third = w.control<SvgPicture>(QStringLiteral("PaginaFormulas3"));
    QCOMPARE(button->accessibleName(), nextPage);
    clickControl(w, QStringLiteral("PaginaFormulas"));
    QVERIFY(second->isVisible());
    QCOMPARE(second->source(), secondPage);
    QCOMPARE(button->accessibleName(), nextPage);
    clickControl(w, QStringLiteral("PaginaFormulas"));
    QVERIFY(third->isVisible());
    QCOMPARE(third->source(), thirdPage);
    QCOMPARE(button->accessibleName(), firstPageButton);
    clickControl(w, QStringLiteral("PaginaFormulas"));
    QVERIFY(!second->isVisible());
    QVERIFY(!third->isVisible());
    QCOMPARE(button->accessibleName(), nextPage);

    // The words drawn on both pages: the title and the page button's, in
    // the language and not in the other.
    const QString otherTitle = spanish ? QStringLiteral("Renal function equations") : QStringLiteral("Ecuaciones de función renal");
    for (const QString &page : {firstPage, secondPage, thirdPage}) {
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY2(svg.contains(QLatin1Char('>') + sheetTitle + QLatin1Char('<')), qPrintable(page));
        QVERIFY2(!svg.contains(otherTitle), qPrintable(page));
        QVERIFY2(svg.contains(page == thirdPage ? firstPageButton : nextPage), qPrintable(page));
    }
}

void TestLanguage::labelSizesFollowTheLanguage()
{
    TVELNORA &w = start();
    auto size = [&w](const char *name) {
        QWidget *label = w.control(QLatin1String(name));
        return label ? w.kit().fontSize(label) : -1.0;
    };
    auto text = [&w](const char *name) { return w.control<TextLabel>(QLatin1String(name))->text(); };
    QCOMPARE(size("SubTitol2"), 16.0);
    QCOMPARE(text("SubTitol2"), text("SubTitol1"));

    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle107"));
    QCOMPARE(size("SubTitol2"), 13.0);
    QCOMPARE(text("SubTitol2"), text("SubTitol1"));
    if (w.control(QStringLiteral("M13T01"))) {
        QCOMPARE(size("M13T01"), 16.0);
        QCOMPARE(size("M13T07"), 11.0);
        QCOMPARE(text("M13T03"), QStringLiteral("Pacientes con hipertensión + HVI 0,9%"));
    }
    QCOMPARE(text("RefyFor"), QStringLiteral("Fórmulas y Referencias"));

    clickControl(w, QStringLiteral("Circle107"));
    QCOMPARE(size("SubTitol2"), 16.0);
    QCOMPARE(text("SubTitol2"), text("SubTitol1"));
    if (w.control(QStringLiteral("M13T01"))) {
        QCOMPARE(size("M13T01"), 18.0);
        QCOMPARE(size("M13T07"), 12.0);
    }
}

void TestLanguage::unwritableFolderStillSwitches()
{
    TVELNORA &w = start();
    // A folder in place of the language file: it cannot be written.
    QVERIFY(QDir(data().programPath()).mkdir(QStringLiteral("Velnora.CNF")));
    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle107"));
    QVERIFY(w.language().EnEspanol);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("SubTitol1"))->text(),
             QStringLiteral("Herramienta para la detección de pacientes con Enfermedad de Fabry"));
    QCOMPARE(w.control<TextLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("VERSIÓN 2026.R3"));
    QVERIFY(w.control(QStringLiteral("RemarcaIdiom"))->isHidden());
    QCOMPARE(platform().notices.size(), 1);
    QVERIFY(QFileInfo(data().file(QStringLiteral("Velnora.CNF"))).isDir());
}

namespace {

QSize devicePixels(const QWidget *w)
{
    const qreal dpr = w->devicePixelRatioF();
    return QSize(int(std::ceil(w->width() * dpr)), int(std::ceil(w->height() * dpr)));
}

// The picture file drawn straight onto a transparent image of that size.
QImage reference(const QString &source, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSvgRenderer(source).render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// The largest difference of one colour channel between two pictures of the
// same size; 255 where their sizes differ.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
    }
    return largest;
}

} // namespace

void TestLanguage::otherLanguagePictureIsStoredThenShown_data()
{
    // What an earlier start left in the cache folder for the Spanish main
    // menu; "none" is a first start.
    QTest::addColumn<QString>("earlier");
    QTest::newRow("none") << "none";
    QTest::newRow("intact") << "intact";
    QTest::newRow("damaged header") << "damaged";
    QTest::newRow("cut short") << "short";
}

void TestLanguage::otherLanguagePictureIsStoredThenShown()
{
    QFETCH(QString, earlier);
    const QString spanish = QStringLiteral(":/es/m04.svg");
    // Each start is a new process: no picture drawn by an earlier window of
    // this test is at hand.
    QPixmapCache::clear();
    TVELNORA *w = &start();
    SvgPicture *menu = w->screenPicture(Screen::MainMenu);
    const QSize pixels = devicePixels(menu);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // In idle time after the main menu is shown, its Spanish twin is drawn
    // and stored, not shown.
    QTRY_VERIFY(QFileInfo(SvgPicture::storedPath(spanish, pixels)).size() > 0);
    QCOMPARE(menu->source(), QStringLiteral(":/en/m04.svg"));

    if (earlier != QLatin1String("none")) {
        QFile file(SvgPicture::storedPath(spanish, pixels));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray stored = file.readAll();
        file.close();
        if (earlier == QLatin1String("damaged"))
            stored = QByteArray("NOTAPIC!") + stored.mid(8, 12) + QByteArray(stored.size() - 20, '\x7f');
        else if (earlier == QLatin1String("short"))
            stored.chop(4096);
        // A later start over a cache folder holding that file.
        QPixmapCache::clear();
        w = &start();
        QFile later(SvgPicture::storedPath(spanish, pixels));
        QVERIFY(QDir().mkpath(QFileInfo(later).absolutePath()));
        QVERIFY(later.open(QIODevice::WriteOnly));
        QCOMPARE(later.write(stored), stored.size());
        later.close();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A file cut short or with a damaged header is drawn and stored
        // again in idle time; an intact one is left as it is and read back.
        if (earlier == QLatin1String("short"))
            QTRY_COMPARE(QFileInfo(later).size(), stored.size() + 4096);
        if (earlier == QLatin1String("damaged")) {
            auto firstBytes = [&later] {
                QFile file(later.fileName());
                return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
            };
            QTRY_VERIFY(firstBytes() != QByteArray("NOTAPIC!") && firstBytes().size() == 8);
            QCOMPARE(QFileInfo(later).size(), stored.size());
        }
    }

    // The switch shows the Spanish picture as the file draws it. It is
    // stored a band of rows at a time, where a gradient may round one level
    // apart from a drawing in one go.
    clickControl(*w, QStringLiteral("Circle107"));
    QCOMPARE(w->screenPicture(Screen::MainMenu)->source(), spanish);
    const QImage shown = SvgPicture::drawn(spanish, pixels, w->screenPicture(Screen::MainMenu)->devicePixelRatioF()).toImage();
    QVERIFY(largestDifference(shown, reference(spanish, pixels)) <= 1);
}

#ifdef Q_OS_LINUX
// The file the memory at this address is mapped from, as the system lists
// the process's mappings; empty for memory of its own.
static QString mappedFrom(const void *address)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const auto at = quintptr(address);
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        if (range.size() != 2)
            continue;
        if (at >= range[0].toULongLong(nullptr, 16) && at < range[1].toULongLong(nullptr, 16))
            return fields.size() >= 6 ? QString::fromLocal8Bit(fields[5]) : QString();
    }
    return {};
}
#endif

void TestLanguage::firstScreenPictureReadBackOpaque()
{
    // A cache folder of its own, as a user's first start finds it.
    QTemporaryDir cache;
    const QByteArray was = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const auto restore = qScopeGuard([&was] { qputenv("XDG_CACHE_HOME", was); });
    const QString english = QStringLiteral(":/en/m04.svg");
    const QSize pixels(315, 559);
    const QString stored = SvgPicture::storedPath(english, pixels);
    auto prepared = [&english, &pixels] {
        QPixmapCache::clear();
        SvgPicture picture(english);
        picture.setSources(english, QString());
        picture.resize(pixels);
        picture.prepareInBackground(false);
        return SvgPicture::drawn(english, pixels, 1.0); // waits for the drawing
    };

    // A file left by an older version, whose header is four bytes shorter,
    // is not read: the picture is drawn and the file replaced.
    const qint64 size = 24 + qint64(pixels.width()) * pixels.height() * 4;
    QVERIFY(QDir().mkpath(QFileInfo(stored).absolutePath()));
    {
        QFile old(stored);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QByteArray header("VELPIC1", 8);
        QDataStream fields(&header, QIODevice::Append);
        fields << qint32(pixels.width()) << qint32(pixels.height()) << qint32(pixels.width() * 4);
        QCOMPARE(old.write(header), qint64(20));
        QCOMPARE(old.write(QByteArray(size - 24, '\x40')), size - 24);
    }
    const QPixmap drawnFirst = prepared();
    QCOMPARE(QFileInfo(stored).size(), size);
    QVERIFY(largestDifference(drawnFirst.toImage(), reference(english, pixels)) <= 1);

    // A later start reads it back as it was drawn, and as an opaque picture,
    // which the window shows without converting it.
    QFile file(stored);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(8).startsWith("VELPIC2"));
    file.close();
    const QPixmap readBack = prepared();
    QVERIFY(!readBack.hasAlphaChannel());
    QVERIFY(largestDifference(readBack.toImage(), reference(english, pixels)) <= 1);
#ifdef Q_OS_LINUX
    // Its pixels are the file's own, mapped in, not a copy of them.
    QVERIFY(mappedFrom(readBack.toImage().constBits()).endsWith(QFileInfo(stored).fileName()));
#endif

    // The picture shown keeps its pixels when the file is stored again
    // (replaced whole) or removed while the window runs.
    {
        QSaveFile again(stored);
        QVERIFY(again.open(QIODevice::WriteOnly));
        QCOMPARE(again.write(QByteArray(size, '\x11')), size);
        QVERIFY(again.commit());
    }
    QVERIFY(largestDifference(readBack.toImage(), reference(english, pixels)) <= 1);
    QVERIFY(QFile::remove(stored));
    QVERIFY(largestDifference(readBack.toImage(), reference(english, pixels)) <= 1);
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
