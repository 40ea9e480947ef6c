#pragma once

#include "app/core/language.h"
#include "genetics/core/family.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The letter for relatives: one A4 page a patient hands to their relatives,
// in plain words, in the current language. It says that a Fabry disease
// variant was found in the family (with its name when known), how an X-linked
// variant is passed on, that the reader may carry it, which test to ask for
// (the targeted test for the family's variant), that children can be tested
// too, and to see a genetics service.
//
// It holds no name and no id of anyone in the family and no risk figure: it
// may go to any relative. It is made only when relatives may be offered a
// predictive test (a pathogenic or likely pathogenic variant that is known).
namespace genetics {

// One block of the letter, top to bottom.
struct LetterBlock
{
    enum Kind {
        Title,     // the band at the top
        Paragraph, // running text
        Heading,   // a section's heading
        Bullet,    // one point of a list
        Variant,   // the family's variant, boxed: the caption in text, the name in detail
        Contact,   // a caption with room to write by hand
        Footer,    // the line at the foot of the page
    };
    Kind kind = Paragraph;
    QString text;
    QString detail;
};

// What the letter says for this family, in this language. Empty, with error
// set, when no letter is made: a variant of uncertain significance or a
// benign one (no predictive testing of relatives), or no variant found.
std::vector<LetterBlock> relativesLetterContent(const Family &family, const Language &language,
                                                QString *error = nullptr);

// The letter as the bytes of a one-page A4 PDF; empty, with error set, when
// no letter is made or it could not be drawn.
QByteArray relativesLetterPdf(const Family &family, const Language &language, QString *error = nullptr);

// Writes the letter's PDF to path, whole or not at all, with mode 0600.
// False with error set (in the language given).
bool writeRelativesLetter(const QString &path, const Family &family, const Language &language,
                          QString *error = nullptr);

} // namespace genetics
