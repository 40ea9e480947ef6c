#pragma once

#include <QString>

enum class TextId : int;

// The one language flag of the program: true = Spanish, false = English.
// Every text with two wordings is looked up through it, by its identifier in
// the table of texts (app/core/texts.h), when it is shown or built.
class Language
{
public:
    // The columns of the table of texts.
    enum Index { English, Spanish, Count };

    bool EnEspanol = false;

    int index() const { return EnEspanol ? Spanish : English; }
    // The text in this language.
    QString text(TextId id) const;
};
