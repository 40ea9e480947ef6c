#include "windowtest.h"

#include "app/core/startup.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/textpage.h"

#include <QPlainTextEdit>
#include <QTest>

// Moving between the screens with the round buttons drawn on them.
class TestNavigation : public WindowTest
{
    Q_OBJECT

private slots:
    void navigationButtons_data();
    void navigationButtons();
    void clickOutsideTheCircleDoesNothing();
    void switchingToTheShownScreenChangesNothing();
    void guideHomeRestoresTheTextPage();
    void exitAsksAndEndsOnYes_data();
    void exitAsksAndEndsOnYes();
    void scaleSearch_data();
    void scaleSearch();
    void windowUsesTheScaleOfItsClientArea();
    void infoButtonBlinksTheTermsRing();
};

void TestNavigation::navigationButtons_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");

    const struct { int from; const char *button; int to; } rows[] = {
        {0, "Circle50", 4},  {1, "Circle1", 4},    {1, "Circle101", 9}, {2, "Circle22", 4},
        {2, "Circle3", 5},   {2, "Circle27", 1},   {2, "Circle54", 7},  {3, "Circle32", 4},
        {4, "Circle7", 0},   {4, "Circle53", 9},   {4, "Circle104", 15}, {5, "Circle10", 2},
        {6, "Circle14", 4},  {6, "Circle5", 3},    {7, "Circle33", 4},  {7, "Circle67", 2},
        {9, "Circle15", 4},  {9, "Circle39", 10},  {9, "Circle40", 11}, {9, "Circle71", 13},
        {9, "Circle51", 1},  {10, "Circle46", 9},  {10, "Circle41", 4}, {11, "Circle62", 9},
        {11, "Circle60", 4}, {12, "Circle66", 4},  {13, "Circle75", 9}, {13, "Circle73", 4},
        {14, "Circle82", 4}, {15, "Circle96", 4},  {0, "Circle49", 8},
    };
    for (const auto &row : rows)
        QTest::addRow("M%02d %s", row.from, row.button) << row.from << QString::fromLatin1(row.button) << row.to;
}

void TestNavigation::navigationButtons()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);

    TVELNORA &w = start();
    w.Pantalla(from);
    clickControl(w, button);
    QCOMPARE(w.shownScreen(), to);
    for (int n = 0; n < kScreenCount; ++n)
        QCOMPARE(w.screen(n)->isVisible(), n == to);
    QVERIFY(platform().questions.isEmpty());
}

void TestNavigation::clickOutsideTheCircleDoesNothing()
{
    TVELNORA &w = start();
    w.Pantalla(9);
    // Circle71 is 103 by 91 at (32, 371): its circle has a diameter of 91, so
    // the top-left corner of the box is outside it.
    clickAtUnits(w, 9, QPointF(34, 373));
    QCOMPARE(w.shownScreen(), 9);
    // The centre of the same box is inside.
    clickAtUnits(w, 9, QPointF(32 + 51.5, 371 + 45.5));
    QCOMPARE(w.shownScreen(), 13);
}

void TestNavigation::switchingToTheShownScreenChangesNothing()
{
    TVELNORA &w = start();
    w.Pantalla(11);
    const QRect before = w.screen(11)->geometry();
    w.Pantalla(11);
    QCOMPARE(w.shownScreen(), 11);
    QCOMPARE(w.screen(11)->geometry(), before);
    QVERIFY(w.screen(11)->isVisible());
}

void TestNavigation::guideHomeRestoresTheTextPage()
{
    TVELNORA &w = start();
    auto *memo = w.control<QPlainTextEdit>(QStringLiteral("P12Txt"));
    w.Pantalla(15);
    clickControl(w, QStringLiteral("CLK3"));
    QCOMPARE(w.shownScreen(), 12);
    QCOMPARE(w.kit().unitRect(memo).height(), 333.0);
    QCOMPARE(w.guides().textPage().followUpPage(), 3);
    clickControl(w, QStringLiteral("Circle66"));
    QCOMPARE(w.shownScreen(), 4);
    QCOMPARE(w.kit().unitRect(memo).height(), 427.0);
    QCOMPARE(memo->height(), w.kit().toPixels(427));
    QCOMPARE(w.guides().textPage().followUpPage(), 0);
}

void TestNavigation::exitAsksAndEndsOnYes_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("button");
    const struct { int screen; const char *button; } rows[] = {
        {0, "Salir"},     {1, "Circle2"},   {2, "Circle24"},  {3, "Circle31"},  {4, "Circle6"},
        {5, "Circle9"},   {6, "Circle12"},  {7, "Circle16"},  {9, "Circle13"},  {10, "Circle17"},
        {11, "Circle59"}, {12, "Circle65"}, {13, "Circle72"}, {14, "Circle78"}, {15, "Circle95"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s", row.button) << row.screen << QString::fromLatin1(row.button);
}

void TestNavigation::exitAsksAndEndsOnYes()
{
    QFETCH(int, screen);
    QFETCH(QString, button);
    TVELNORA &w = start();
    w.Pantalla(screen);

    platform().answers = {false};
    clickControl(w, button);
    QCOMPARE(platform().questions, QStringList{QStringLiteral("Exit the program?")});
    QVERIFY(!platform().exitCode);
    QCOMPARE(w.shownScreen(), screen);

    w.language().EnEspanol = true;
    platform().answers = {true};
    clickControl(w, button);
    QCOMPARE(platform().questions.last(), QStringLiteral("¿Salir de la aplicación?"));
    QCOMPARE(platform().exitCode, std::optional<int>(0));
}

void TestNavigation::scaleSearch_data()
{
    QTest::addColumn<QSizeF>("client");
    QTest::addColumn<float>("scale");
    // Worked out by stepping a 32-bit float by 0.05 until the centred
    // 305 x 559 panel is within 4 units of an edge, then two steps back.
    // 500 x 860: the top edge reaches the margin first, at 1.55 (k = 11).
    QTest::newRow("standard window") << QSizeF(500, 860) << (1.0f + 0.05f * 11 - 0.1f);
    // Width-bound: 400 x 2000 reaches the left margin at 1.30 (k = 6).
    QTest::newRow("narrow window") << QSizeF(400, 2000) << (1.0f + 0.05f * 6 - 0.1f);
    // The first step already reaches the margin.
    QTest::newRow("tiny client area") << QSizeF(300, 500) << 0.95f;
    QTest::newRow("exactly at the margin") << QSizeF(305 * 1.05 + 8, 2000) << 0.95f;
}

void TestNavigation::scaleSearch()
{
    QFETCH(QSizeF, client);
    QFETCH(float, scale);
    QVERIFY2(qAbs(commonScreenScale(client) - scale) < 1e-5f,
             qPrintable(QString::number(commonScreenScale(client), 'g', 9)));
}

void TestNavigation::windowUsesTheScaleOfItsClientArea()
{
    TVELNORA &w = start();
    QCOMPARE(w.size(), QSize(500, 860));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora"));
    QCOMPARE(w.kit().scale(), double(commonScreenScale(QSizeF(500, 860))));
    // Every screen has the same size and is centred.
    for (int n = 0; n < kScreenCount; ++n) {
        const QRect g = w.screen(n)->geometry();
        QCOMPARE(g.size(), QSize(w.kit().toPixels(305), w.kit().toPixels(559)));
        QVERIFY(qAbs(g.center().x() - w.width() / 2) <= 1);
        QVERIFY(qAbs(g.center().y() - w.height() / 2) <= 1);
    }
}

void TestNavigation::infoButtonBlinksTheTermsRing()
{
    TVELNORA &w = start();
    w.Pantalla(4);
    clickControl(w, QStringLiteral("Circle7"));
    QCOMPARE(w.shownScreen(), 0);
    QCOMPARE(platform().sleptMs, 3 * 250);
    QVERIFY(w.control(QStringLiteral("RemarcaCOL"))->isHidden());
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
