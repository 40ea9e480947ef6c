/*
 * Declares the desktop implementation of Platform, overriding every seam with Qt dialogs, the
 * system clipboard, the default browser, the event loop and the real clock, so that code written
 * against Platform acts on the real desktop.
 */
#pragma once

#include "app/core/platform.h"

class QWidget;

// The platform seams on a real desktop: message boxes, the default browser,
// the system clipboard.
class QtPlatform : public Platform
{
public:
    bool ask(const QString &text) override;
    bool askToDiscard(const QString &text) override;
    void notify(const QString &text) override;
    void processEvents() override;
    void sleep(int ms) override;
    // Unlike sleep, pause keeps the event loop running, so the window repaints and answers while
    // it waits.
    void pause(int ms) override;
    void openUrl(const QUrl &url) override;
    void copyToClipboard(const QString &text) override;
    void copyPictureToClipboard(const QByteArray &png) override;
    bool print(const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint) override;
    std::optional<QDate> askDate(const QString &text, const QDate &initial) override;
    std::optional<QString> askText(const QString &text, const QString &initial, int maxLength) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) override;
    void beep() override;
    QDateTime now() const override;
    void endProcess(int code) override;
};
