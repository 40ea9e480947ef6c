#include "app/ui/qtplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QMessageBox *messageBox(const QString &text)
{
    auto *box = new QMessageBox(QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(QStringLiteral("Velnora"));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

} // namespace

bool QtPlatform::ask(const QString &text)
{
    std::unique_ptr<QMessageBox> box(messageBox(text));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    return box->exec() == QMessageBox::Yes;
}

void QtPlatform::notify(const QString &text)
{
    std::unique_ptr<QMessageBox> box(messageBox(text));
    box->setStandardButtons(QMessageBox::Ok);
    box->exec();
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
}

void QtPlatform::sleep(int ms)
{
    QThread::msleep(ulong(ms));
}

void QtPlatform::pause(int ms)
{
    // A local event loop paints every change and answers the window until
    // the time is up; a plain sleep would leave the last change unpainted.
    QCoreApplication::processEvents();
    if (ms > 0) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
}

void QtPlatform::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void QtPlatform::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QDateTime QtPlatform::now() const
{
    return QDateTime::currentDateTime();
}

void QtPlatform::endProcess(int code)
{
    // Ends at once: nothing is left to save (the record and the language are on disk).
    std::fflush(nullptr);
    std::_Exit(code);
}
