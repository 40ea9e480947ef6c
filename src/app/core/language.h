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
    // A count with its noun: one's text for exactly 1, many's otherwise, %1
    // the number ("1 day", "2 days"; "1 día", "0 días": both languages take
    // the singular for 1 alone).
    QString counted(long long n, TextId one, TextId many) const { return text(n == 1 ? one : many).arg(n); }
};
