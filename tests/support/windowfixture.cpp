#include "windowfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

DataFolder::DataFolder()
{
    m_hadPrevious = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
}

DataFolder::~DataFolder()
{
    if (m_hadPrevious)
        qputenv("XDG_DATA_HOME", m_previous);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString DataFolder::file(const QString &name) const
{
    return m_dir.filePath(name);
}

void DataFolder::write(const QString &name, const QByteArray &content) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

QByteArray DataFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool DataFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

WindowFixture::WindowFixture(bool accepted, const QByteArray &settingsIni)
{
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
    if (!target)
        target = panel;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(panel, pos));
}

} // namespace

void clickAtUnits(TVELNORA &window, int screen, const QPointF &units)
{
    clickAtPixel(window.screen(screen), window.kit().toPixels(QRectF(units, QSizeF(0, 0))).topLeft());
}

void clickControl(TVELNORA &window, const QString &name)
{
    QWidget *control = window.control(name);
    QVERIFY2(control, qPrintable(QStringLiteral("no control named ") + name));
    QWidget *panel = control->parentWidget();
    while (panel && panel->parentWidget() != &window)
        panel = panel->parentWidget();
    QVERIFY2(panel, qPrintable(name + QStringLiteral(" is not on a screen")));
    clickAtPixel(panel, control->mapTo(panel, control->rect().center()));
}
