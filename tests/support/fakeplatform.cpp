#include "fakeplatform.h"

#include <QCoreApplication>

bool FakePlatform::ask(const QString &text)
{
    questions.append(text);
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

void FakePlatform::notify(const QString &text)
{
    notices.append(text);
}

void FakePlatform::processEvents()
{
    ++eventPasses;
    if (processRealEvents)
        QCoreApplication::processEvents();
}

void FakePlatform::sleep(int ms)
{
    sleptMs += ms;
}

void FakePlatform::endProcess(int code)
{
    if (!exitCode)
        exitCode = code;
}
