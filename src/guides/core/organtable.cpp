#include "guides/core/organtable.h"

namespace {

struct Organ
{
    const char *overlay;
    const char *headingEs;
    const char *headingEn;
    const char *findingsEs;
    const char *findingsEn;
};

const Organ kOrgans[OrganTable::Count] = {
    {"CEREBRO", "1.SISTEMA NERVIOSO CENTRAL: ", "1.CENTRAL NERVOUS SYSTEM: ",
     "Accidente cerebrovascular en adultos jóvenes, accidente cerebrovascular criptogénico y "
     "leucoencefalopatía vascular.",
     "Stroke in young adults, cryptogenic stroke and vascular leukoencephalopathy."},
    {"OJO", "2.OJOS: ", "2.EYE: ",
     "Córnea verticillata y tortuosidad de vasos retinianos. Estos hallazgos suelen ser "
     "asintomáticos.",
     "Cornea verticillata and retinal vessels tortuosity. These findings are usually "
     "asymptomatic."},
    {"OIDO", "3.OÍDOS: ", "3.HEARING: ", "Pérdida de audición, tinnitus, vértigo.",
     "Hearing impairment, tinnitus, vertigo."},
    {"CORAZON", "4.CARDIOVASCULAR: ", "4.CARDIOVASCULAR: ",
     "Anomalías de conducción, arritmia, hipertrofia ventricular izquierda e isquemia "
     "microvascular.",
     "Conduction abnormalities, arrhythmia, left ventricular hypertrophy and microvascular "
     "ischaemia."},
    {"RENAL", "5.RENAL: ", "5.RENAL: ",
     "Quistes parapiélicos, albuminuria, proteinuria e insuficiencia renal progresiva.",
     "Cysts, albuminuria, proteinuria and progressive renal failure."},
    {"DERMA", "6.DERMATOLÓGICO: ", "6.DERMATOLOGICAL: ", "Angioqueratomas.",
     "Angiokeratomas."},
    {"DOLOR", "7.SISTEMA NERVIOSO PERIFÉRICO: ", "7.PERIPHERAL NERVOUS SYSTEM: ",
     "Dolor quemante episódico y crónico en las extremidades, intolerancia al calor, "
     "acroparestesias, hipo o anhidrosis y sensibilidad a la temperatura.",
     "Episodic and chronic burning pain in limbs, intolerance to heat and Acroparesthesia, "
     "hypohidrosis, temperature sensitivity."},
    {"DIGESTIVO", "8.GASTROINTESTINAL: ", "8.GASTROINTESTINAL: ",
     "Dolor abdominal, náuseas, vómitos, estreñimiento y diarrea.",
     "Abdominal pain, nausea, vomiting, constipation and diarrhoea."},
};

const Organ &organ(int n)
{
    return kOrgans[n - 1];
}

QString pick(bool spanish, const char *es, const char *en)
{
    return QString::fromUtf8(spanish ? es : en);
}

} // namespace

namespace OrganTable {

QString overlayName(int n)
{
    return QString::fromLatin1(organ(n).overlay);
}

QString frameName(int n)
{
    return QStringLiteral("FR%1").arg(n);
}

const std::array<int, Count> &sweepOrder()
{
    // OJO, CORAZON, RENAL, DERMA, DIGESTIVO, DOLOR, OIDO, CEREBRO
    static const std::array<int, Count> order = {2, 4, 5, 6, 8, 7, 3, 1};
    return order;
}

QString heading(int n, bool spanish)
{
    return pick(spanish, organ(n).headingEs, organ(n).headingEn);
}

QString findings(int n, bool spanish)
{
    return pick(spanish, organ(n).findingsEs, organ(n).findingsEn);
}

QString noSelectionMessage(bool spanish)
{
    return pick(spanish, "Seleccione al menos una opción.", "Select at least one option.");
}

QString copyTitle(bool spanish)
{
    return pick(spanish, "Afectación orgánica en la Enfermedad de Fabry:",
                "Fabry Repercussions Checkpoints:");
}

QString copiedMessage(bool spanish)
{
    return pick(spanish, "Datos exportados al portapapeles.", "Data Exported to Clipboard.");
}

QString infoMessage(bool spanish)
{
    return pick(spanish,
                "Marque los órganos afectados de su paciente y compruebe en \"Selección de "
                "Resultados\" si los síntomas y signos presentes son compatible con Enfermedad "
                "de Fabry",
                "Mark the affected organs on your patient and check in \"Selection of Results\" "
                "if the symptoms and signs that are present are compatible with Fabry Disease.");
}

} // namespace OrganTable

void OrganList::ListadoEnfermedades(bool spanish)
{
    OrganHeading.clear();
    OrganFindings.clear();
    for (int n = 1; n <= OrganTable::Count; ++n) {
        OrganHeading.append(OrganTable::heading(n, spanish));
        OrganFindings.append(OrganTable::findings(n, spanish));
    }
}

QStringList OrganList::items(const std::array<bool, OrganTable::Count> &marked) const
{
    QStringList result;
    for (int n = 1; n <= OrganTable::Count; ++n) {
        if (!marked[std::size_t(n - 1)] || n > OrganHeading.size() || n > OrganFindings.size())
            continue;
        QString item = OrganHeading.at(n - 1) + QLatin1Char('\n') + OrganFindings.at(n - 1);
        if (n != OrganTable::Count)
            item += QLatin1Char('\n');
        result.append(item);
    }
    return result;
}

QString OrganList::text(const std::array<bool, OrganTable::Count> &marked) const
{
    return items(marked).join(QLatin1Char('\n'));
}

QString OrganList::copyText(bool spanish, const QString &listText)
{
    return OrganTable::copyTitle(spanish) + QLatin1String("\n\n") + listText;
}
