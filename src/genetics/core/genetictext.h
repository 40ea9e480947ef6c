#pragma once

#include <QString>

// The genetic information page of the genetics screen: its title and its
// four-block text on X-linked inheritance, in either language.
namespace GeneticText {

QString title(bool spanish);
QString body(bool spanish);
// The notice shown when the user tries to mark a male patient's father.
QString fatherOfSonNotice(bool spanish);

} // namespace GeneticText
