#include "guides/core/highrisk.h"

namespace HighRisk {

const std::array<ScreeningSituation, 5> &situations()
{
    // Only the Spanish label of situation 2 writes its decimal with a comma.
    static const std::array<ScreeningSituation, 5> table{{
        {1, "Circle74", "M13T02", QStringLiteral("Accidente cerebrovascular en jóvenes <= 55 años - 0.5%"),
         QStringLiteral("Stroke in young <= 55 years - 0.5%"), 16},
        {2, "Circle76", "M13T03", QStringLiteral("Pacientes con hipertensión + HVI 0,9%"),
         QStringLiteral("Patients with hypertension + LVH 0.9%"), 33},
        {3, "Circle79", "M13T04", QStringLiteral("Miocardiopatía hipertrófica idiopática 0.5-1%"),
         QStringLiteral("Idiopathic hypertrophic cardiomyopathy 0.5-1%"), 36},
        {4, "Circle80", "M13T05", QStringLiteral("Varones con HVI de origen desconocido 4%"),
         QStringLiteral("Males with LVH of unknown origin 4%"), 144},
        {5, "Circle81", "M13T06", QStringLiteral("Pacientes en diálisis 0.11-0.17%"),
         QStringLiteral("Patients in dialysis 0.11-0.17%"), 8},
    }};
    return table;
}

const std::array<int, 5> &dialStack()
{
    static const std::array<int, 5> stack{{4, 2, 1, 3, 5}};
    return stack;
}

QString title(bool spanish)
{
    return spanish ? QStringLiteral("Evaluación de Alto Riesgo") : QStringLiteral("High-Risk Screening");
}

double titleFontSize(bool spanish)
{
    return spanish ? 16 : 18;
}

QString instruction(bool spanish)
{
    return spanish ? QStringLiteral("Seleccione si su paciente tiene alguna de estas patologías de alto riesgo "
                                    "para el diagnóstico de la Enfermedad de Fabry")
                   : QStringLiteral("Select if your patient has any of these high-risk pathologies for the "
                                    "diagnosis of Fabry Disease");
}

QString caption(bool spanish)
{
    return spanish ? QStringLiteral("Detección de la Enfermedad de Fabry.") : QStringLiteral("Detection of Fabry disease.");
}

double captionFontSize(bool spanish)
{
    return spanish ? 11 : 12;
}

QString scaleNote(bool spanish)
{
    return spanish ? QStringLiteral("(Tarta expresada en 10%)") : QStringLiteral("(Pie expressed on 10%)");
}

} // namespace HighRisk
