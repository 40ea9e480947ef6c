#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Language;
class QPagedPaintDevice;

// Everything that waits, asks, leaves the process or touches the outside world.
// The window receives one at construction; tests hand it a scripted fake.
class Platform
{
public:
    virtual ~Platform() = default;

    // Modal Yes/No question with the information icon, Yes the default.
    virtual bool ask(const QString &text) = 0;
    // A question whose Yes loses data (unsaved changes, a test result): a
    // warning with No the default, so Enter keeps the data and only an
    // explicit Yes discards it.
    virtual bool askToDiscard(const QString &text) = 0;
    // Modal notice with one OK button.
    virtual void notify(const QString &text) = 0;
    // Processes pending window events once.
    virtual void processEvents() = 0;
    // Waits ms milliseconds without processing events (the blink steps say
    // themselves when events are processed).
    virtual void sleep(int ms) = 0;
    // Opens a URL in the default browser; failures are silent.
    virtual void openUrl(const QUrl &url) = 0;
    virtual void copyToClipboard(const QString &text) = 0;
    // A picture, given as PNG bytes, on the clipboard.
    virtual void copyPictureToClipboard(const QByteArray &png) = 0;
    // The language of the words the platform's own dialogs add (a date
    // field's form and refusal); the window hands over its own, which
    // outlives the platform's use of it.
    virtual void useLanguage(const Language *language) { m_language = language; }
    // Modal question for a date, with a field that starts at initial, typed
    // year first (2024-06-10) or chosen on a calendar that the keyboard
    // opens; an impossible date is refused in the dialog; none when the user
    // cancels.
    virtual std::optional<QDate> askDate(const QString &text, const QDate &initial) = 0;
    // Modal question for one line of text, with a field that starts at
    // initial and holds at most maxLength characters; none when the user
    // cancels.
    virtual std::optional<QString> askText(const QString &text, const QString &initial, int maxLength) = 0;
    // The standard dialogs that choose a file to open or a file to save
    // (filter as "Name (*.ext);;Other (*.x)"); empty when the user cancels.
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) = 0;
    // The standard print dialog, then paint on the printer chosen (title names
    // the print job); false when the user cancels or the printing failed.
    virtual bool print(const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint) = 0;
    virtual void beep() = 0;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Ends the process with the given exit code. The caller returns at once.
    virtual void endProcess(int code) = 0;

    // Keeps the window painting and answering for ms milliseconds: the step
    // of every blink, so what was shown or hidden just before is on screen
    // for the whole step. The plain form suits a platform whose waits take
    // no time; a desktop one processes events until the time is up.
    virtual void pause(int ms)
    {
        processEvents();
        sleep(ms);
        processEvents();
    }

protected:
    const Language *m_language = nullptr;
};
