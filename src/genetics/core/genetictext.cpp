#include "genetics/core/genetictext.h"

namespace GeneticText {

QString title(bool spanish)
{
    return spanish ? QString::fromUtf8("INFORMACIÓN GENÉTICA") : QStringLiteral("GENETIC INFORMATION");
}

QString body(bool spanish)
{
    // Four blocks separated by one empty line: the disease, an affected
    // father, an affected mother, de novo forms and the unknown source of a
    // woman's variant (what the chart shows for a confirmed woman).
    static const char spanishText[] =
        "La enfermedad de Fabry es un trastorno de depósito lisosomal de herencia ligada al "
        "cromosoma X. Las variantes patogénicas del gen GLA, situado en el cromosoma X, "
        "causan un déficit de la enzima alfa-galactosidasa A, de modo que los "
        "glucoesfingolípidos, sobre todo la globotriaosilceramida (Gb3), se acumulan de forma "
        "progresiva en las células de varios órganos y alteran su función.\n\n"
        "Un padre afecto (XY) transmite su único cromosoma X, y con él la enfermedad, a todas "
        "sus hijas y a ninguno de sus hijos varones, que reciben su cromosoma Y. Los varones "
        "afectos con mutaciones clásicas suelen presentar las formas más graves de la "
        "enfermedad, con un comienzo más precoz.\n\n"
        "Una madre afecta (XX) porta un cromosoma X alterado de los dos, de modo que en cada "
        "embarazo hay un 50% de probabilidad de transmitirlo: por término medio heredan la "
        "enfermedad la mitad de sus hijos y la mitad de sus hijas. En la mujer el cromosoma X "
        "sano compensa en parte el defecto, lo que da lugar a una gravedad y a formas "
        "clínicas muy variables y a un comienzo más tardío que en el varón. Por el fenómeno "
        "de Lyon (inactivación al azar de uno de los cromosomas X en cada célula), las "
        "mujeres heterocigotas presentan un grado de afectación variable en los distintos "
        "órganos, y una mujer con actividad enzimática normal puede estar igualmente afecta.\n\n"
        "En raras ocasiones pueden estar afectos pacientes sin antecedentes familiares de la "
        "enfermedad (formas de novo). La variante de una mujer puede proceder de cualquiera de "
        "sus padres: mientras no se sepa cuál la porta, ambos padres y todos sus hermanos son "
        "posibles portadores.";
    static const char englishText[] =
        "Fabry disease is a lysosomal storage disorder with X-linked inheritance. Pathogenic "
        "variants of the GLA gene, located on the X chromosome, cause a deficiency of the "
        "enzyme alpha-galactosidase A, so that glycosphingolipids, mainly "
        "globotriaosylceramide (Gb3), accumulate progressively in the cells of several organs "
        "and impair their function.\n\n"
        "An affected father (XY) passes his only X chromosome, and with it the disease, to "
        "all of his daughters and to none of his sons, who receive his Y chromosome. Affected "
        "men with classic mutations commonly show more severe forms of the disease, with an "
        "earlier onset.\n\n"
        "An affected mother (XX) carries one altered X chromosome out of two, so each "
        "pregnancy has a 50% chance of passing it on: on average half of her sons and half of "
        "her daughters inherit the disease. In women the healthy X chromosome partly "
        "compensates, which gives a wide range of severity and clinical forms and a later "
        "onset than in men. Through the Lyon phenomenon (random inactivation of one X "
        "chromosome in each cell), heterozygous women show varying involvement of the "
        "different organs, and a woman with a normal enzyme activity may still be affected.\n\n"
        "Rarely, patients with no family history of the disease may be affected (de novo "
        "forms). A woman's variant may come from either parent: until one of them is known to "
        "carry it, both parents and all her siblings are possible carriers.";
    return QString::fromUtf8(spanish ? spanishText : englishText);
}

QString fatherOfSonNotice(bool spanish)
{
    return spanish ? QString::fromUtf8("Un padre no transmite su cromosoma X a sus hijos varones: no puede ser "
                                       "el origen de la variante de un paciente varón.")
                   : QStringLiteral("A father does not pass his X chromosome to his sons: he cannot be the "
                                    "source of a male patient's variant.");
}

} // namespace GeneticText
