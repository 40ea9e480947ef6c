#include "app/ui/qtplatform.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QClipboard>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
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

bool QtPlatform::askToDiscard(const QString &text)
{
    std::unique_ptr<QMessageBox> box(messageBox(text));
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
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

void QtPlatform::copyPictureToClipboard(const QByteArray &png)
{
    const QImage picture = QImage::fromData(png, "PNG");
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

namespace {

// A modal question with one field under it, and OK and Cancel; true when
// the user answers OK.
bool askWithField(QDialog &dialog, const QString &text, QWidget *field)
{
    dialog.setWindowTitle(QStringLiteral("Velnora"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *question = new QLabel(text, &dialog);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setBuddy(field);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(question);
    layout->addWidget(field);
    layout->addWidget(buttons);
    field->setFocus();
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<QDate> QtPlatform::askDate(const QString &text, const QDate &initial)
{
    QDialog dialog(QApplication::activeWindow());
    auto *field = new QDateEdit(initial, &dialog);
    field->setObjectName(QStringLiteral("VisitDate"));
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    if (!askWithField(dialog, text, field))
        return std::nullopt;
    return field->date();
}

std::optional<QString> QtPlatform::askText(const QString &text, const QString &initial, int maxLength)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setMinimumWidth(420);
    auto *field = new QLineEdit(initial, &dialog);
    field->setObjectName(QStringLiteral("AnswerText"));
    field->setMaxLength(maxLength);
    field->setAccessibleName(text);
    field->selectAll();
    if (!askWithField(dialog, text, field))
        return std::nullopt;
    return field->text();
}

QString QtPlatform::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

bool QtPlatform::print(const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return paint(printer);
}

QString QtPlatform::saveFileName(const QString &caption, const QString &filter, const QString &suggested)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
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
