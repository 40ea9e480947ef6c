#include "genetics/core/genetictext.h"

#include "app/core/texts.h"

namespace GeneticText {

QString title(bool spanish)
{
    return Language{spanish}.text(TextId::GeneticsTitle);
}

QString body(bool spanish)
{
    // Four blocks separated by one empty line: the disease, an affected
    // father, an affected mother, de novo forms and the unknown source of a
    // woman's variant (what the chart shows for a confirmed woman).
    return Language{spanish}.text(TextId::GeneticsBody);
}

QString fatherOfSonNotice(bool spanish)
{
    return Language{spanish}.text(TextId::GeneticsFatherOfSon);
}

} // namespace GeneticText
