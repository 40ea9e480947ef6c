#pragma once

#include "app/core/platform.h"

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
    QStringList notices;
    QList<QUrl> openedUrls;
    QString clipboard;
    std::optional<int> exitCode;
    int beeps = 0;
    int sleptMs = 0;
    int eventPasses = 0;
    bool processRealEvents = false;
    QDateTime clock = QDateTime(QDate(2026, 12, 15), QTime(10, 30));

    bool ask(const QString &text) override;
    void notify(const QString &text) override;
    void processEvents() override;
    void sleep(int ms) override;
    void openUrl(const QUrl &url) override { openedUrls.append(url); }
    void copyToClipboard(const QString &text) override { clipboard = text; }
    void beep() override { ++beeps; }
    QDateTime now() const override { return clock; }
    void endProcess(int code) override;
};
