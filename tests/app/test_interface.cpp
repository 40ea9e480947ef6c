/*
 * Drives the main window through a WindowFixture and checks the parts a person meets: clicks on
 * drawn shapes, keyboard focus and keys, accessible names and actions, text fitted to its shapes,
 * translated dialogs, and the platform's pause. Most slots build a fresh fixture, show it, move to
 * a screen with Pantalla and find controls by object name. They then judge the outcome from the
 * current screen, from the questions and notices the fixture's platform records, or from widget
 * state. The helpers in the anonymous namespace activate the window, send keys to the focused
 * widget, count focus-ring pixels and switch the language.
 */
#include "windowfixture.h"

#include "app/ui/languageswitch.h"
#include "app/ui/qtplatform.h"
#include "app/ui/textlabel.h"
#include "app/ui/windowbuffer.h"
#include "renal/core/dataentry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBackingStore>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

// The interface as a person meets it: whole drawn buttons answer, values fit
// their shapes, the keyboard reaches and works every button, a screen reader
// reads names in the current language, dialogs speak the interface's language.
class TestInterface : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function and before each data row, so the warning filter covers
    // every case.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void drawnShapeAnswers_data();
    void drawnShapeAnswers();
    void tabFollowsReadingOrderAndEnterActs();
    void focusRingIsDrawnOnlyForTheKeyboard();
    void spaceActsAndEscapeGoesBack_data();
    void spaceActsAndEscapeGoesBack();
    void slidersKeepTheirArrowKeys();
    void accessibleNamesFollowTheLanguage_data();
    void accessibleNamesFollowTheLanguage();
    void valueLabelIsReadWithItsUnit();
    void accessiblePressActs();
    void valuesFitTheirOctagons_data();
    void valuesFitTheirOctagons();
    void preparedBufferTakesTheFirstFrame();
    void wrappedTextBreaksOnlyAtSpaces_data();
    void wrappedTextBreaksOnlyAtSpaces();
    void dialogsSpeakTheInterfaceLanguage();
    void refusalIsReadableAndTranslated();
    void languageButtonShowsTheActiveLanguage();
    void pauseKeepsTheWindowAnswering();
};

namespace {

// Window activation is asynchronous. qWaitForWindowActive runs the event loop until the window is
// reported active or the wait times out, and the result is returned so the caller can QVERIFY it.
// Key tests depend on this, because focus and key events go to the active window.
bool activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void key(TVELNORA &w, Qt::Key k)
{
    // Keys go to whichever widget holds focus, so Tab moves on from the current control. With
    // nothing focused, the window itself takes the key.
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : static_cast<QWidget *>(&w), k);
}

// grab renders the widget as it is now, so the count follows its current focus state. A pixel
// counts when alpha > 200, red > 180, green < 80 and blue < 100: for example (220, 20, 60, 255)
// counts, while white or a half-transparent red does not.
int crimsonPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > 180 && c.green() < 80 && c.blue() < 100)
                ++count;
        }
    return count;
}

// Tests call this twice, to go to Spanish and back, and rely on each call switching the active
// language.
void switchLanguage(TVELNORA &w)
{
    w.languageSwitch().TRADUCE_IMG(false);
}

} // namespace

void TestInterface::drawnShapeAnswers_data()
{
    // Each row names a screen, a point in the units clickAtUnits takes, and whether a click there
    // must act.
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("acts");

    // Points on the drawn buttons but outside the circle of min(w, h): the
    // icon and the words of the wide buttons, the tips of tall octagons.
    QTest::newRow("M03 results button, its icon") << Screen::OrganCheckList << QPointF(64, 523) << true;
    QTest::newRow("M03 results button, its words") << Screen::OrganCheckList << QPointF(240, 523) << true;
    QTest::newRow("M02 screening algorithm, left end") << Screen::Results << QPointF(106, 107) << true;
    QTest::newRow("M02 screening algorithm, right end") << Screen::Results << QPointF(216, 107) << true;
    QTest::newRow("M00 society logo, its seal") << Screen::About << QPointF(40, 517) << true;
    QTest::newRow("M04 sponsor logo, its name") << Screen::MainMenu << QPointF(285, 529) << true;
    QTest::newRow("M04 menu octagon, flat left side") << Screen::MainMenu << QPointF(26, 258) << true;
    QTest::newRow("M01 Age octagon, its top") << Screen::PatientData << QPointF(208.5, 99) << true;
    // Outside the drawn shapes: nothing happens.
    QTest::newRow("M03 beside the results button") << Screen::OrganCheckList << QPointF(41, 497) << false;
    QTest::newRow("M02 above the screening button") << Screen::Results << QPointF(100, 90) << false;
    QTest::newRow("M04 cut corner of an octagon") << Screen::MainMenu << QPointF(26, 216) << false;
    QTest::newRow("M01 cut corner of the Age octagon") << Screen::PatientData << QPointF(181, 98) << false;
}

void TestInterface::drawnShapeAnswers()
{
    QFETCH(Screen, screen);
    QFETCH(QPointF, point);
    QFETCH(bool, acts);
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(screen);
    // OP01 is found before the click, so its visibility afterwards reflects the click alone.
    auto *ageMarker = w.control(QStringLiteral("OP01"));
    clickAtUnits(w, screen, point);
    // A click counts as acting when it changes the screen, makes the platform record a question or
    // notice, or shows OP01. The last sign covers controls such as the Age octagon that act
    // without leaving the screen.
    const bool acted = w.currentScreen() != screen || !fixture.platform.questions.isEmpty()
                    || !fixture.platform.notices.isEmpty() || ageMarker->isVisible();
    QCOMPARE(acted, acts);
}

void TestInterface::tabFollowsReadingOrderAndEnterActs()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    QVERIFY(activate(w));
    w.Pantalla(Screen::MainMenu);
    // Row by row, left to right: info, exit, then the menu, then the logos.
    const QStringList expected = {"Circle7",  "Circle6",  "Circle52", "Circle53", "Circle104",
                                  "Circle77", "Circle55", "Circle97", "Circle99"};
    // The first button gets focus with TabFocusReason, as the keyboard would give it. The loop
    // then presses Tab eight times and records each focus holder; the whole list must match, order
    // included.
    w.control(expected.first())->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        key(w, Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Back to FOLLOW UP with Shift+Tab, then Enter opens it.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // From Circle99, the ninth entry, four Backtab presses land on the fifth entry, Circle104.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Circle104"));
    key(w, Qt::Key_Return);
    QCOMPARE(w.currentScreen(), Screen::FollowUp);
    // The keyboard goes on on the new screen.
    QVERIFY(QApplication::focusWidget());
    // Focus must move into the FollowUp screen, so a keyboard user is not left on a control of the
    // menu that is no longer shown.
    QCOMPARE(QApplication::focusWidget()->parentWidget(), w.screen(Screen::FollowUp));
}

void TestInterface::focusRingIsDrawnOnlyForTheKeyboard()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    QVERIFY(activate(w));
    w.Pantalla(Screen::MainMenu);
    QWidget *genetics = w.control(QStringLiteral("Circle77"));
    QCOMPARE(crimsonPixels(genetics), 0); // invisible while nobody is on it
    // The button before Circle77 gets focus with TabFocusReason, so the Tab that follows reaches
    // Circle77 through keyboard navigation.
    w.control(QStringLiteral("Circle104"))->setFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), genetics);
    // More than 100 matching pixels are required, so a few stray crimson pixels cannot pass for a
    // ring.
    QVERIFY2(crimsonPixels(genetics) > 100, "no focus ring drawn on the focused button");
    // A mouse user sees no ring.
    QTest::mousePress(genetics, Qt::LeftButton, {}, QPoint(1, 1)); // outside the shape: nothing acts
    QTest::mouseRelease(genetics, Qt::LeftButton, {}, QPoint(1, 1));
    // After the mouse press and release, the count must fall back to 0.
    QCOMPARE(crimsonPixels(genetics), 0);
}

void TestInterface::spaceActsAndEscapeGoesBack_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Screen>("back");

    QTest::newRow("M05 formulas") << Screen::Formulas << Screen::Results;
    QTest::newRow("M07 flowchart") << Screen::Flowchart << Screen::Results;
    QTest::newRow("M06 organ results") << Screen::OrganResults << Screen::OrganCheckList;
    QTest::newRow("M13 high-risk") << Screen::HighRisk << Screen::ClinicalManifestations;
    QTest::newRow("M01 data entry") << Screen::PatientData << Screen::ClinicalManifestations;
    // Where a row's two screens are the same, Escape must leave the screen unchanged.
    QTest::newRow("M04 main menu has no back") << Screen::MainMenu << Screen::MainMenu;
    QTest::newRow("M14 genetics has no back") << Screen::Genetics << Screen::Genetics;
}

void TestInterface::spaceActsAndEscapeGoesBack()
{
    QFETCH(Screen, screen);
    QFETCH(Screen, back);
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    QVERIFY(activate(w));
    w.Pantalla(screen);
    // Escape goes to the window itself, not to a focused control. Going back must not ask
    // anything, which the empty question list confirms.
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.currentScreen(), back);
    QVERIFY(fixture.platform.questions.isEmpty());

    // Space on the exit button asks the exit question.
    w.Pantalla(Screen::MainMenu);
    // Circle6 is the MainMenu button whose accessible name is Exit.
    w.control(QStringLiteral("Circle6"))->setFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Space);
    // The fixture's platform collects each question asked as text, so exactly one question, this
    // one, is expected.
    QCOMPARE(fixture.platform.questions, QStringList{QStringLiteral("Exit the program?")});
}

void TestInterface::slidersKeepTheirArrowKeys()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    QVERIFY(activate(w));
    w.Pantalla(Screen::PatientData);
    // Selecting Age with CA01 ties the Entero slider to the value shown in E01, which the check
    // after the key press reads.
    clickControl(w, QStringLiteral("CA01")); // Age
    auto *whole = w.control<QSlider>(QStringLiteral("Entero"));
    whole->setFocus(Qt::TabFocusReason);
    const int before = whole->value();
    // Up on a focused slider must step it by one and not be taken for navigation, so the screen
    // stays PatientData.
    QTest::keyClick(whole, Qt::Key_Up);
    QCOMPARE(whole->value(), before + 1);
    QCOMPARE(w.control<QLabel>(QStringLiteral("E01"))->text(), QString::number(before + 1));
    QCOMPARE(w.currentScreen(), Screen::PatientData);
}

void TestInterface::accessibleNamesFollowTheLanguage_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");

    QTest::newRow("calculate") << Screen::PatientData << "Circle20" << "Calculate" << "Calcular";
    QTest::newRow("exit") << Screen::MainMenu << "Circle6" << "Exit" << "Salir";
    QTest::newRow("home") << Screen::TextPage << "Circle66" << "Home" << "Inicio";
    QTest::newRow("back") << Screen::Formulas << "Circle10" << "Back" << QString::fromUtf8("Atrás");
    QTest::newRow("genetics") << Screen::MainMenu << "Circle77" << "Genetics" << QString::fromUtf8("Genética");
    QTest::newRow("organ") << Screen::OrganCheckList << "Circle26" << "Kidney" << QString::fromUtf8("Riñón");
    QTest::newRow("whole part slider") << Screen::PatientData << "Entero" << "Whole part" << "Parte entera";
}

void TestInterface::accessibleNamesFollowTheLanguage()
{
    QFETCH(Screen, screen);
    QFETCH(QString, control);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(screen);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.control(control));
    QVERIFY(face);
    // The interface is queried once and reused after each switch, so the name must follow the
    // language live rather than be fixed when the interface is created.
    QCOMPARE(face->text(QAccessible::Name), english);
    // An organ button marks and unmarks: a toggle, read as a check box.
    if (!qobject_cast<QSlider *>(w.control(control)))
        QCOMPARE(face->role(), screen == Screen::OrganCheckList ? QAccessible::CheckBox : QAccessible::Button);
    switchLanguage(w);
    QCOMPARE(face->text(QAccessible::Name), spanish);
    switchLanguage(w);
    QCOMPARE(face->text(QAccessible::Name), english);
}

void TestInterface::valueLabelIsReadWithItsUnit()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(Screen::PatientData);
    clickControl(w, QStringLiteral("CA01"));
    // setValue alone must update E01's accessible name, with no click or keystroke. With 35, the
    // name joins the field, the number and the unit.
    w.control<QSlider>(QStringLiteral("Entero"))->setValue(35);
    QAccessibleInterface *age = QAccessible::queryAccessibleInterface(w.control(QStringLiteral("E01")));
    QVERIFY(age);
    // The label's role is StaticText and its name includes the unit, so a screen reader reads the
    // value as a whole phrase rather than a bare number.
    QCOMPARE(age->role(), QAccessible::StaticText);
    QCOMPARE(age->text(QAccessible::Name), QStringLiteral("Age 35 years"));
    switchLanguage(w);
    QCOMPARE(age->text(QAccessible::Name), QString::fromUtf8("Edad 35 años"));
}

void TestInterface::accessiblePressActs()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(Screen::MainMenu);
    // The press goes through the accessibility action interface, as assistive software would send
    // it, and Circle53 must lead to ClinicalManifestations.
    QAccessibleInterface *genetics = QAccessible::queryAccessibleInterface(w.control(QStringLiteral("Circle53")));
    QVERIFY(genetics && genetics->actionInterface());
    QVERIFY(genetics->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    genetics->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_COMPARE polls while running the event loop, so the screen may change some time after
    // doAction returns.
    QTRY_COMPARE(w.currentScreen(), Screen::ClinicalManifestations);
    // A picture that is not a button offers nothing to press.
    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(w.screenPicture(Screen::ClinicalManifestations));
    QVERIFY(map);
    QCOMPARE(map->role(), QAccessible::Graphic);
    QVERIFY(map->actionInterface()->actionNames().isEmpty());
}

void TestInterface::valuesFitTheirOctagons_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("octagonWidth");

    // The largest value each data field allows, in the widest digits; the
    // value octagons of the data entry are 58 units wide.
    for (int n = 1; n <= 10; ++n) {
        const renal::InputField &field = renal::inputField(n);
        // Field 1 is written whole. Fields 2 to 10 add .99 to their whole maximum, their longest
        // decimal form: a maximum of 250 gives "250.99".
        const QString widest = n == 1 ? QString::number(field.wholeMaximum)
                                      : QStringLiteral("%1.99").arg(field.wholeMaximum);
        // The label name is zero-padded to two digits, so n = 3 gives E03, matching the object
        // names.
        QTest::addRow("E%02d %s", n, qPrintable(widest))
            << QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0')) << widest << 58.0;
    }
    // Results: columns of 74 units, the two centre octagons of 86, the
    // flowchart's octagons of 44.
    QTest::newRow("S05 clearance") << "S05" << "1,527.18" << 74.0;
    // 20,000.00 carries a thousands separator and two decimals, the longest text among these rows.
    QTest::newRow("S01 BMI") << "S01" << "20,000.00" << 74.0;
    QTest::newRow("S09 ratio") << "S09" << "1,527.18" << 86.0;
    QTest::newRow("S08 eGFR") << "S08" << "200.99" << 86.0;
    QTest::newRow("SS9b ratio") << "SS9b" << "1,527.18" << 44.0;
}

void TestInterface::valuesFitTheirOctagons()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(double, octagonWidth);
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    auto *value = w.control<TextLabel>(label);
    QVERIFY(value);
    value->setText(text);
    // scale turns units into pixels at the window's current size, and both checks compare in
    // pixels.
    const double scale = w.kit().scale();
    // Inside the octagon, and never below 7 units (about 10 pixels here).
    QVERIFY2(value->fittedTextWidth() <= octagonWidth * scale - 4,
             qPrintable(QStringLiteral("%1 px wide in an octagon of %2 px").arg(value->fittedTextWidth()).arg(octagonWidth * scale)));
    // For example, a 58-unit octagon at scale 1.5 allows at most 58 × 1.5 − 4 = 83 pixels of text,
    // and a pixel size of at least int(7 × 1.5) = 10.
    QVERIFY(value->fittedPixelSize() >= int(7 * scale));
    // A short value keeps the designed size.
    value->setText(QStringLiteral("5"));
    // A short value needs no shrinking, so the fitted size must equal the font's own pixel size.
    // This also checks that each setText fits from the designed size again instead of keeping the
    // earlier shrink.
    QCOMPARE(value->fittedPixelSize(), value->font().pixelSize());
}

void TestInterface::preparedBufferTakesTheFirstFrame()
{
    // A window whose buffer is made before its first frame, and which is
    // then made larger before that frame: the frame on the display is the
    // window's whole colour, at its new size.
    struct Painted : QWidget
    {
        // The buffer is prepared in showEvent, before the first frame is painted, which is the
        // moment this test is about.
        void showEvent(QShowEvent *) override { prepareWindowBuffer(this); }
    } window;
    window.setAutoFillBackground(true);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0x24, 0x2e, 0x45));
    window.setPalette(colours);
    window.resize(200, 300);
    window.show();
    // Right after show, the buffer exists at the first size. The resize that follows, before
    // exposure, must carry it to 260 by 340.
    QVERIFY(window.backingStore());
    QCOMPARE(window.backingStore()->size(), QSize(200, 300));
    window.resize(260, 340);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_COMPARE waits, because the buffer may follow the resize only after events are
    // processed.
    QTRY_COMPARE(window.backingStore()->size(), QSize(260, 340));
    const QImage frame = window.screen()->grabWindow(window.winId()).toImage();
    // The grab is in device pixels, so the expected size is scaled by the device pixel ratio: a
    // ratio of 2 gives 520 by 680.
    QCOMPARE(frame.size(), QSize(260, 340) * window.devicePixelRatio());
    // Both extreme corners and a middle point must all show the palette colour across the whole
    // new size.
    for (const QPoint corner : {QPoint(0, 0), QPoint(frame.width() - 1, frame.height() - 1), QPoint(130, 170)})
        QCOMPARE(frame.pixelColor(corner), QColor(0x24, 0x2e, 0x45));
}

void TestInterface::wrappedTextBreaksOnlyAtSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsItsSize");
    // Each word alone fits the width; the two together do not.
    QTest::newRow("space") << QStringLiteral("Fabry disease") << true;
    QTest::newRow("tab") << QStringLiteral("Fabry\tdisease") << true;
    QTest::newRow("line break") << QStringLiteral("Fabry\ndisease") << true;
    QTest::newRow("spaces around") << QStringLiteral("  Fabry   disease  ") << true;
    // A no-break space holds the words on one line, so the text shrinks.
    QTest::newRow("no-break space") << QStringLiteral("Fabry\u00a0disease") << false;
}

void TestInterface::wrappedTextBreaksOnlyAtSpaces()
{
    QFETCH(QString, text);
    QFETCH(bool, keepsItsSize);
    TextLabel label;
    QFont font = label.font();
    font.setPixelSize(20);
    label.setFont(font);
    label.setWordWrap(true);
    label.resize(400, 400);
    const QFontMetricsF metrics(font);
    const double widestWord = std::max(metrics.horizontalAdvance(QStringLiteral("Fabry")),
                                       metrics.horizontalAdvance(QStringLiteral("disease")));
    // With a no-break space, the measured width is that of both words on one line.
    const double both = metrics.horizontalAdvance(QStringLiteral("Fabry\u00a0disease"));
    // A clear gap is required so that the fit width can lie strictly between one word and both
    // words.
    QVERIFY(both > widestWord + 4);
    // The fit width is the midpoint. For example, with 70 and 150 pixels it is 110: breaking at a
    // space lets each line fit at size 20, while a no-break space forces 150 pixels onto one line
    // and the text must shrink.
    label.setFitWidth((widestWord + both) / 2, 5, 2);
    label.setText(text);
    if (keepsItsSize)
        QCOMPARE(label.fittedPixelSize(), 20);
    else
        QVERIFY(label.fittedPixelSize() < 20);
}

void TestInterface::dialogsSpeakTheInterfaceLanguage()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    // A new message box is built on each call, so its button text comes from the translations
    // installed at that moment. The & mnemonic is removed before comparing.
    auto yesText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
    };
    QCOMPARE(yesText(), QStringLiteral("Yes"));
    switchLanguage(w);
    // If Yes stays untranslated after the switch, Qt's own Spanish translations are missing on
    // this system, and the test is skipped rather than failed.
    if (yesText() == QLatin1String("Yes"))
        QSKIP("Qt's Spanish translations (qt6-translations-l10n) are not installed");
    QCOMPARE(yesText(), QString::fromUtf8("Sí"));
    switchLanguage(w);
    QCOMPARE(yesText(), QStringLiteral("Yes"));
}

void TestInterface::refusalIsReadableAndTranslated()
{
    WindowFixture fixture(false);
    fixture.platform.answers = {true, false}; // a professional who refuses the terms
    fixture.show();
    QCoreApplication::processEvents();
    TVELNORA &w = fixture.window();
    switchLanguage(w);
    clickControl(w, QStringLiteral("Circle48"));
    auto *refused = w.control<QLabel>(QStringLiteral("NOTACCEPTED"));
    QVERIFY(refused->isVisible());
    QCOMPARE(refused->text(), QStringLiteral("NO ACEPTADO"));
    // Away from the red ACCEPT button, and on the backdrop of the refusal.
    QVERIFY(!refused->geometry().intersects(w.control(QStringLiteral("Circle47"))->geometry()));
    QVERIFY(w.control(QStringLiteral("NOAPP2"))->geometry().contains(refused->geometry()));
    QCOMPARE(w.control<QLabel>(QStringLiteral("NOAPP1"))->text(),
             QString::fromUtf8("La aplicación no funcionará sin su aprobación."));
    // Red words on white.
    const QImage shot = refused->grab().toImage();
    // A pixel in the horizontal middle, two rows from the top, lies on the label's background
    // rather than its letters, so white there shows the white backdrop.
    const QColor corner = shot.pixelColor(shot.width() / 2, 2);
    QCOMPARE(corner, QColor(Qt::white));
}

void TestInterface::languageButtonShowsTheActiveLanguage()
{
    WindowFixture fixture;
    fixture.show();
    TVELNORA &w = fixture.window();
    auto *active = w.control<QLabel>(QStringLiteral("IdiomaActivo"));
    QVERIFY(active);
    QCOMPARE(active->text(), QStringLiteral("English"));
    w.Pantalla(Screen::About);
    // Clicking Circle107 on About switches to Spanish. The label must then name the active
    // language, and the button's accessible name must state both that language and the one a press
    // would switch to.
    clickControl(w, QStringLiteral("Circle107"));
    QCOMPARE(active->text(), QString::fromUtf8("Español"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.control(QStringLiteral("Circle107")))->text(QAccessible::Name),
             QString::fromUtf8("Idioma: español. Cambiar a inglés"));
}

void TestInterface::pauseKeepsTheWindowAnswering()
{
    // The desktop pause keeps handling events for its whole length, so a
    // blink step is painted: a timer due in the middle of it fires within it.
    QtPlatform platform;
    bool fired = false;
    // The timer is due at 30 ms, well inside the 300 ms pause. Nothing else runs the event loop
    // before the check, so fired can become true only if pause processes events.
    QTimer::singleShot(30, [&] { fired = true; });
    platform.pause(300);
    QVERIFY(fired);
}

QTEST_MAIN(TestInterface)
#include "test_interface.moc"
