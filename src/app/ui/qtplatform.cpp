/*
 * Implements Platform with Qt widgets: modal message boxes, a date dialog and a text dialog, file
 * and print dialogs, the clipboard, the default browser, waits, the clock and ending the process.
 * Each dialog is parented to the active window and run with exec, so the caller is blocked until
 * it is answered. askDate pairs a typed ISO date field with a calendar popup and checks the text
 * with parseTypedDate on OK; a failed parse keeps the dialog open and shows and speaks a refusal.
 * Its wording comes from the platform's language when one is set, else from a default Language.
 */
#include "app/ui/qtplatform.h"

#include "app/core/language.h"
#include "app/core/texts.h"
#include "app/core/typeddate.h"
#include "app/ui/screenaccessibility.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QClipboard>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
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

// Plain text format, so any markup in a message is shown literally rather than rendered.
QMessageBox *messageBox(const QString &text)
{
    auto *box = new QMessageBox(QApplication::activeWindow());
    // Each caller holds the box in a unique_ptr that deletes it, so the box must not also delete
    // itself when it closes.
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
    // Yes is the default, so Enter agrees.
    box->setDefaultButton(QMessageBox::Yes);
    return box->exec() == QMessageBox::Yes;
}

bool QtPlatform::askToDiscard(const QString &text)
{
    std::unique_ptr<QMessageBox> box(messageBox(text));
    box->setIcon(QMessageBox::Warning);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // No is both the default and the escape button, so neither Enter nor Escape discards anything;
    // only an explicit Yes does.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

void QtPlatform::notify(const QString &text)
{
    std::unique_ptr<QMessageBox> box(messageBox(text));
    box->setStandardButtons(QMessageBox::Ok);
    // The answer is ignored; the call only waits until the box is closed.
    box->exec();
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
}

void QtPlatform::sleep(int ms)
{
    // Blocks the calling thread: nothing repaints and no input is handled until it returns.
    QThread::msleep(ulong(ms));
}

void QtPlatform::pause(int ms)
{
    // A local event loop paints every change and answers the window until
    // the time is up; a plain sleep would leave the last change unpainted.
    QCoreApplication::processEvents();
    // With ms at zero or below no loop runs, and the call only handles pending events twice.
    if (ms > 0) {
        QEventLoop loop;
        // The loop is the timer's context, so the quit cannot outlive the loop; PreciseTimer keeps
        // the wait close to ms.
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Handles whatever arrived as the wait ended, so the state after pause is fully painted.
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
    // Bytes that do not decode as PNG leave the clipboard as it was.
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
    // The buddy ties the question to the field, so its text labels the field for keyboard and
    // screen-reader users.
    question->setBuddy(field);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(question);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // Focus is set before exec, so typing goes straight to the field.
    field->setFocus();
    return dialog.exec() == QDialog::Accepted;
}

// Hands the key presses a widget receives to a function first; a press the
// function takes goes no further.
class KeyWatch : public QObject
{
public:
    KeyWatch(QWidget *widget, std::function<bool(const QKeyEvent &)> take) : m_take(std::move(take))
    {
        // The filter sees the widget's events before the widget does.
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only key presses reach the function; returning false lets every other event, and every
        // press it declines, through to the widget.
        return event->type() == QEvent::KeyPress && m_take(static_cast<const QKeyEvent &>(*event));
    }

private:
    std::function<bool(const QKeyEvent &)> m_take;
};

} // namespace

std::optional<QDate> QtPlatform::askDate(const QString &text, const QDate &initial)
{
    // A default Language stands in when the platform has none set.
    const Language english;
    const Language &language = m_language ? *m_language : english;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Velnora"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *question = new QLabel(text, &dialog);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    // A plain text field: what is typed is what is read, year first, in
    // every language; the calendar is a choice beside it.
    auto *field = new QLineEdit(initial.toString(Qt::ISODate), &dialog);
    field->setObjectName(QStringLiteral("VisitDate"));
    field->setPlaceholderText(QStringLiteral("2024-06-10"));
    field->setAccessibleName(text);
    field->setAccessibleDescription(language.text(TextId::DateFieldForm));
    field->selectAll();
    question->setBuddy(field);
    auto *calendarButton = new QPushButton(language.text(TextId::DateFieldCalendar), &dialog);
    calendarButton->setObjectName(QStringLiteral("VisitDateCalendar"));
    // Not auto-default, so Enter in the field reaches OK instead of opening the calendar.
    calendarButton->setAutoDefault(false);
    calendarButton->setToolTip(language.text(TextId::DateFieldCalendarKey));
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(calendarButton);
    auto *form = new QLabel(language.text(TextId::DateFieldForm), &dialog);
    form->setTextFormat(Qt::PlainText);
    auto *refusal = new QLabel(&dialog);
    refusal->setObjectName(QStringLiteral("VisitDateRefusal"));
    refusal->setTextFormat(Qt::PlainText);
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #a0102a; font-weight: bold;"));
    refusal->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(question);
    layout->addLayout(row);
    layout->addWidget(form);
    layout->addWidget(refusal);
    layout->addWidget(buttons);

    // Set only by the OK handler, just before it accepts the dialog.
    std::optional<QDate> chosen;
    auto openCalendar = [&] {
        QDialog popup(&dialog);
        popup.setWindowTitle(language.text(TextId::DateFieldCalendar));
        auto *popupLayout = new QVBoxLayout(&popup);
        auto *calendar = new QCalendarWidget(&popup);
        calendar->setObjectName(QStringLiteral("VisitDateCalendarView"));
        // The calendar opens at the typed date when the field parses, else at initial.
        calendar->setSelectedDate(parseTypedDate(field->text()).value_or(initial));
        auto *popupButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &popup);
        popupLayout->addWidget(calendar);
        popupLayout->addWidget(popupButtons);
        QObject::connect(popupButtons, &QDialogButtonBox::accepted, &popup, &QDialog::accept);
        QObject::connect(popupButtons, &QDialogButtonBox::rejected, &popup, &QDialog::reject);
        // Activating a day (double-click or Enter) chooses it, as OK does.
        QObject::connect(calendar, &QCalendarWidget::activated, &popup, &QDialog::accept);
        calendar->setFocus();
        // Cancel leaves the typed text untouched; focus returns to the field either way.
        if (popup.exec() == QDialog::Accepted)
            field->setText(calendar->selectedDate().toString(Qt::ISODate));
        field->setFocus();
    };
    QObject::connect(calendarButton, &QPushButton::clicked, &dialog, openCalendar);
    // Alt+Down or F4 opens it from the field, as a date field's list opens.
    KeyWatch calendarKeys(field, [&](const QKeyEvent &key) {
        const bool opens = key.key() == Qt::Key_F4 ||
                           (key.key() == Qt::Key_Down && (key.modifiers() & Qt::AltModifier));
        if (opens)
            openCalendar();
        return opens;
    });
    // OK is connected only here, not to accept, so a date that fails to parse keeps the dialog
    // open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        chosen = parseTypedDate(field->text());
        if (chosen) {
            dialog.accept();
            return;
        }
        // The refusal quotes the trimmed text, so "  2024-13-40 " is shown as "2024-13-40".
        refusal->setText(language.text(TextId::DateFieldRefused).arg(field->text().trimmed()));
        refusal->show();
        // The field's description becomes the refusal, so a screen reader reads the reason when it
        // returns to the field.
        field->setAccessibleDescription(refusal->text());
        spoken::announce(refusal);
        field->setFocus();
        field->selectAll();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    field->setFocus();
    // Cancel or Escape returns no date even if an earlier OK had set chosen but been refused.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtPlatform::askText(const QString &text, const QString &initial, int maxLength)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setMinimumWidth(420);
    auto *field = new QLineEdit(initial, &dialog);
    field->setObjectName(QStringLiteral("AnswerText"));
    // Limits typing to maxLength; an initial text longer than that is cut to it.
    field->setMaxLength(maxLength);
    field->setAccessibleName(text);
    field->selectAll();
    if (!askWithField(dialog, text, field))
        return std::nullopt;
    // An empty answer comes back as an empty string, distinct from Cancel's nullopt.
    return field->text();
}

QString QtPlatform::openFileName(const QString &caption, const QString &filter)
{
    // Cancel gives an empty string.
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
    // Cancel and a failed paint both return false, so callers cannot tell them apart.
    return paint(printer);
}

QString QtPlatform::saveFileName(const QString &caption, const QString &filter, const QString &suggested)
{
    // suggested is the dialog's starting name and folder; Cancel gives an empty string.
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
    // _Exit skips destructors and atexit handlers, so the C streams are flushed by hand just
    // before it.
    std::_Exit(code);
}
