#include "app/languageswitch.h"

#include "app/platform.h"
#include "app/screenkit.h"
#include "app/tvelnora.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace {

struct LabelText
{
    const char *name;
    const char *spanish;
    const char *english;
    double spanishSize; // 0: the size stays as it is
    double englishSize;
};

// Labels that carry words, in the order they are rewritten. SubTitol2 takes
// the text just set on SubTitol1.
const LabelText kLabels[] = {
    {"SubTitol1", "Herramienta para la detección de pacientes con Enfermedad de Fabry",
     "Tool for the detection of patients with Fabry Disease", 0, 0},
    {"SubTitol2", nullptr, nullptr, 13, 16},
    {"RefyFor", "Fórmulas y Referencias", "References and Formulas", 0, 0},
    {"M13T01", "Evaluación de Alto Riesgo", "High-Risk Screening", 16, 18},
    {"TextHS",
     "Seleccione si su paciente tiene alguna de estas patologías de alto riesgo para el diagnóstico de la "
     "Enfermedad de Fabry",
     "Select if your patient has any of these high-risk pathologies for the diagnosis of Fabry Disease", 0, 0},
    {"M13T02", "Accidente cerebrovascular en jóvenes <= 55 años - 0.5%", "Stroke in young <= 55 years - 0.5%", 0, 0},
    {"M13T03", "Pacientes con hipertensión + HVI 0,9%", "Patients with hypertension + LVH 0.9%", 0, 0},
    {"M13T04", "Miocardiopatía hipertrófica idiopática 0.5-1%", "Idiopathic hypertrophic cardiomyopathy 0.5-1%", 0,
     0},
    {"M13T05", "Varones con HVI de origen desconocido 4%", "Males with LVH of unknown origin 4%", 0, 0},
    {"M13T06", "Pacientes en diálisis 0.11-0.17%", "Patients in dialysis 0.11-0.17%", 0, 0},
    {"M13T07", "Detección de la Enfermedad de Fabry.", "Detection of Fabry disease.", 11, 12},
    {"M13T08", "(Tarta expresada en 10%)", "(Pie expressed on 10%)", 0, 0},
    {"AlertGen", "NO INDICADO PARA EL CONSEJO GENÉTICO", "NOT INDICATED FOR GENETIC COUNSELING", 0, 0},
    {"LabelUpdates", "Comprobando actualizaciones ...", "Checking Updates ...", 0, 0},
};

} // namespace

LanguageSwitch::LanguageSwitch(TVELNORA &window) : QObject(&window), m_window(window)
{
    window.links().TRADUCE_IMG = [this](bool save) { TRADUCE_IMG(save); };
    window.links().startupLanguage = [this] { startupLanguage(); };
    if (auto *button = window.control<HotSpot>(QStringLiteral("Circle107")))
        connect(button, &HotSpot::clicked, this, &LanguageSwitch::Circle107Click);
}

bool LanguageSwitch::TRADUCE_IMG(bool modo)
{
    Platform &platform = m_window.platform();
    Language &language = m_window.language();
    auto *version = m_window.control<TextLabel>(QStringLiteral("Label3"));
    const QString versionText = version->text();
    version->setText(language.EnEspanol ? QStringLiteral("Translating ...") : QStringLiteral("Traduciendo ..."));
    platform.processEvents();

    language.EnEspanol = !language.EnEspanol;
    CrossLinks::call(m_window.links().ListadoEnfermedades);
    for (int n = 0; n < TVELNORA::ScreenCount; ++n)
        m_window.screenPicture(n)->setSpanish(language.EnEspanol);
    applyLabels();

    const bool saved = !modo || save();
    version->setText(versionText);
    platform.processEvents();
    return saved;
}

void LanguageSwitch::applyLabels()
{
    const bool spanish = m_window.language().EnEspanol;
    QString subtitle;
    for (const LabelText &row : kLabels) {
        auto *label = m_window.control<TextLabel>(QLatin1String(row.name));
        if (!label)
            continue;
        const QString text = row.spanish ? QString::fromUtf8(spanish ? row.spanish : row.english) : subtitle;
        label->setText(text);
        if (subtitle.isEmpty())
            subtitle = text;
        const double size = spanish ? row.spanishSize : row.englishSize;
        if (size > 0)
            m_window.kit().setFontSize(label, size);
    }
}

bool LanguageSwitch::save() const
{
    QSaveFile file(m_window.languagePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(m_window.language().EnEspanol ? "ESP" : "ENG");
    return file.commit();
}

void LanguageSwitch::Circle107Click()
{
    QWidget *ring = m_window.control(QStringLiteral("RemarcaIdiom"));
    ring->show();
    m_window.platform().processEvents();
    const bool saved = TRADUCE_IMG(true);
    ring->hide();
    if (!saved) {
        const QString path = m_window.languagePath();
        m_window.platform().notify(m_window.language().pick(
            QStringLiteral("No se ha podido guardar el idioma en %1.").arg(path),
            QStringLiteral("The language setting could not be saved to %1.").arg(path)));
    }
}

bool LanguageSwitch::localeUsesDecimalComma()
{
    bool ok = false;
    QLocale().toDouble(QStringLiteral("1,11"), &ok);
    return ok;
}

void LanguageSwitch::startupLanguage()
{
    const QString path = m_window.languagePath();
    if (QFile::exists(path)) {
        Memoria &memoria = m_window.memoria();
        memoria.clear();
        if (memoria.load(path) && memoria.text() == QLatin1String("ESP"))
            TRADUCE_IMG(false);
        return;
    }
    if (localeUsesDecimalComma())
        TRADUCE_IMG(true); // a failure to save is ignored at start-up
}
