/*
 * Builds the main window against the fixture's fake platform and private data folder, and delivers
 * clicks by pixel position. The settings file and the terms-of-use record are written before the
 * window is made, so the window finds them when it starts. A click goes to whatever widget lies at
 * the point, so a control covered by another does not get it.
 */
#include "windowfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

WindowFixture::WindowFixture(bool accepted, const QByteArray &settingsIni)
{
    // With an empty settingsIni no settings file is written.
    if (!settingsIni.isEmpty())
        data.write(QStringLiteral("Velnora.ini"), settingsIni);
    if (accepted)
        data.write(QStringLiteral("Velnora.LIC"), "15/12/2026 10:30 - [349-501750] LICENSE ACCEPTED.");
    m_window = std::make_unique<TVELNORA>(platform);
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::show(bool keepTimer)
{
    m_window->show();
    // A first start asks its question once the window is on the display.
    QCoreApplication::sendPostedEvents();
    if (!keepTimer)
        m_window->timer1()->stop();
}

namespace {

void clickAtPixel(QWidget *panel, const QPoint &pos)
{
    QWidget *target = panel->childAt(pos);
    // With no child at that point the panel itself takes the click, at the same point mapped into
    // its own coordinates.
    if (!target)
        target = panel;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, pos));
}

} // namespace

void clickAtUnits(TVELNORA &window, Screen screen, const QPointF &units)
{
    // A rectangle of zero size turns the point into pixels; its top-left corner is that pixel
    // point.
    clickAtPixel(window.screen(screen), window.kit().toPixels(QRectF(units, QSizeF(0, 0))).topLeft());
}

void clickControl(TVELNORA &window, const QString &name)
{
    QWidget *control = window.control(name);
    QVERIFY2(control, qPrintable(QStringLiteral("no control named ") + name));
    // The screen panel the control lies on: a child of the stage that holds
    // the panels.
    QWidget *stage = window.scroller()->widget();
    QWidget *panel = control->parentWidget();
    // Walks up until the parent is the stage; a control on no panel leaves panel null, and
    // QVERIFY2 then fails the test.
    while (panel && panel->parentWidget() != stage)
        panel = panel->parentWidget();
    QVERIFY2(panel, qPrintable(name + QStringLiteral(" is not on a screen")));
    clickAtPixel(panel, control->mapTo(panel, control->rect().center()));
}
