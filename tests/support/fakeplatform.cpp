/*
 * Answers the program's platform requests from scripted lists held in public fields, and records
 * each request so a test can check what was asked, shown or printed. Each question method first
 * appends what it was asked, then takes the head of its answer list. Once that list is empty it
 * falls back to a default: defaultAnswer, the offered date or text, or an empty file name. A test
 * fills the lists before the clicks that ask.
 */
#include "fakeplatform.h"

#include <QCoreApplication>

bool FakePlatform::ask(const QString &text)
{
    questions.append(text);
    // takeFirst uses the answers in order, each once; a test that scripts too few gets
    // defaultAnswer for the rest.
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

bool FakePlatform::askToDiscard(const QString &text)
{
    discardQuestions.append(text);
    // Going through ask records the text in questions as well and shares the same answer list.
    return ask(text);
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
    // The first code is kept and later calls leave it as it is; a first code of 0 also counts,
    // since the optional then holds a value.
    if (!exitCode)
        exitCode = code;
}

std::optional<QDate> FakePlatform::askDate(const QString &text, const QDate &initial)
{
    dateQuestions.append(text);
    offeredDates.append(initial);
    return dateAnswers.isEmpty() ? std::optional<QDate>(initial) : dateAnswers.takeFirst();
}

std::optional<QString> FakePlatform::askText(const QString &text, const QString &initial, int maxLength)
{
    textQuestions.append(text);
    offeredTexts.append(initial);
    std::optional<QString> answer = textAnswers.isEmpty() ? std::optional<QString>(initial) : textAnswers.takeFirst();
    // For example, an answer of "abcdef" with maxLength 4 comes back as "abcd".
    if (answer)
        answer->truncate(maxLength); // the field holds no more
    return answer;
}

QString FakePlatform::openFileName(const QString &caption, const QString &filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return openNames.isEmpty() ? QString() : openNames.takeFirst();
}

QString FakePlatform::saveFileName(const QString &caption, const QString &filter, const QString &suggested)
{
    offeredSaveNames.append(suggested);
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
}

bool FakePlatform::print(const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint)
{
    printTitles.append(title);
    // A scripted false cancels without painting; a true, or an empty list, goes on to paint.
    if (!printAnswers.isEmpty() && !printAnswers.takeFirst())
        return false;
    // Without a printDevice the job counts as printed but nothing is painted.
    return printDevice ? paint(*printDevice) : true;
}
