#pragma once

#include "app/core/platform.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

// A platform for tests: questions are answered from a script (then by the
// default answer), everything the program shows or opens is recorded, and
// waits take no time.
class FakePlatform : public Platform
{
public:
    QList<bool> answers;         // next answers, first first
    bool defaultAnswer = false;  // once the script is used up
    QStringList questions;
    // The questions whose Yes loses data (No the default): also in questions.
    QStringList discardQuestions;
    QStringList notices;
    QList<QUrl> openedUrls;
    QString clipboard;
    QByteArray clipboardPicture; // PNG bytes
    QStringList printTitles;     // the print jobs asked for
    QList<bool> printAnswers;    // false: the print dialog is cancelled; empty: printed
    QPagedPaintDevice *printDevice = nullptr; // where a job is painted; none: not painted
    // Date questions: asked texts and the dates offered, and the answers
    // (none for a cancel), first first; once used up the offered date is taken.
    QStringList dateQuestions;
    QList<QDate> offeredDates;
    QList<std::optional<QDate>> dateAnswers;
    // Text questions: asked texts and the texts offered, and the answers
    // (none for a cancel), first first; once used up the offered text is taken.
    QStringList textQuestions;
    QStringList offeredTexts;
    QList<std::optional<QString>> textAnswers;
    // File dialogs: their captions and filters, and the names chosen, first
    // first (an empty name cancels); once used up every dialog is cancelled.
    QStringList fileCaptions;
    QStringList fileFilters;
    QStringList openNames;
    QStringList saveNames;
    QStringList offeredSaveNames; // the names the save dialogs started with
    std::optional<int> exitCode;
    int beeps = 0;
    int sleptMs = 0;
    int eventPasses = 0;
    bool processRealEvents = false;
    QDateTime clock = QDateTime(QDate(2026, 12, 15), QTime(10, 30));

    bool ask(const QString &text) override;
    bool askToDiscard(const QString &text) override;
    void notify(const QString &text) override;
    void processEvents() override;
    void sleep(int ms) override;
    void openUrl(const QUrl &url) override { openedUrls.append(url); }
    void copyToClipboard(const QString &text) override { clipboard = text; }
    void copyPictureToClipboard(const QByteArray &png) override { clipboardPicture = png; }
    // Paints on printDevice (a PDF writer a test sets) instead of a printer.
    bool print(const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint) override;
    std::optional<QDate> askDate(const QString &text, const QDate &initial) override;
    std::optional<QString> askText(const QString &text, const QString &initial, int maxLength) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) override;
    void beep() override { ++beeps; }
    QDateTime now() const override { return clock; }
    void endProcess(int code) override;
};
