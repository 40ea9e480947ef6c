#pragma once

#include <QString>

// The genetic information page of the genetics screen: its title and its
// four-block text on X-linked inheritance, in either language.
namespace GeneticText {

QString title(bool spanish);
QString body(bool spanish);

} // namespace GeneticText
