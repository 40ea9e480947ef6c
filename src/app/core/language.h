#pragma once

#include <QString>

// The one language flag of the program: true = Spanish, false = English.
// Every text with two wordings is picked through it when it is shown or built.
class Language
{
public:
    bool EnEspanol = false;

    QString pick(const QString &spanish, const QString &english) const
    {
        return EnEspanol ? spanish : english;
    }
};
