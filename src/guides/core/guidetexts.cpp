#include "guides/core/guidetexts.h"

// The guide pages are written for physicians. Paragraphs and list items are
// separated by empty lines and list items start with "- "; a few pages start
// with one or two empty lines so that their text sits lower under the title.

namespace GuideTexts {

const std::array<GuidePage, 6> &detectionSteps()
{
    static const std::array<GuidePage, 6> pages{{
        // Step 1: who should be suspected
        GuidePage{
            QStringLiteral("Sospecha diagnóstica"),
            QStringLiteral("Diagnostic suspicion"),
            18, 16,
            QStringLiteral(
            "Un paciente índice presenta alguno de los siguientes datos:\n"
            "\n"
            "- Antecedentes familiares de dolor neuropático, cardiopatía, enfermedad renal o ictus (en los varones, por la rama materna).\n"
            "\n"
            "- Antecedentes personales de dolor neuropático, enfermedad renal proteinúrica a edad temprana (antes de los 50 años en los varones), arritmias, insuficiencia cardíaca, ictus o intolerancia al frío, al calor o al ejercicio.\n"
            "\n"
            "- Exploración física: facies característica, angioqueratomas con distribución en traje de baño, córnea verticilata en la exploración con lámpara de hendidura, tortuosidad de los vasos conjuntivales, presión arterial normal-baja a pesar de la enfermedad renal crónica.\n"
            "\n"
            "- Hallazgos de las pruebas diagnósticas: lesiones de sustancia blanca o signo del pulvinar en la RM cerebral; onda P, intervalo PQ y duración del QRS acortados en el ECG; realce tardío de gadolinio (fibrosis) en la RM cardíaca.\n"
            "\n"
            "- Cribado de poblaciones de alto riesgo.\n"
            "\n"
            "El cribado se aconseja en pacientes en diálisis, con trasplante renal o con enfermedad renal crónica de causa no filiada (recomendación de la European Renal Best Practice), y en la hipertrofia ventricular izquierda no explicada."),
            QStringLiteral(
            "An index patient presents any of the following:\n"
            "\n"
            "- Family history of neuropathic pain, heart disease, kidney disease or stroke (in male patients, on the maternal side).\n"
            "\n"
            "- Personal history of neuropathic pain, proteinuric kidney disease at an early age (under 50 years in males), arrhythmia, heart failure, stroke, or intolerance to cold, heat or exercise.\n"
            "\n"
            "- Physical examination: characteristic facies, angiokeratomas in a bathing-suit distribution, cornea verticillata on slit-lamp examination, tortuous conjunctival vessels, low-normal blood pressure despite chronic kidney disease.\n"
            "\n"
            "- Findings of diagnostic tests: white-matter lesions or pulvinar sign on brain MRI; short P wave, PQ interval and QRS duration on the ECG; late gadolinium enhancement (fibrosis) on cardiac MRI.\n"
            "\n"
            "- Screening of high-risk populations.\n"
            "\n"
            "Screen patients on dialysis, with a kidney transplant or with chronic kidney disease of unknown cause (European Renal Best Practice), and those with unexplained left ventricular hypertrophy.")},
        // Step 2: enzyme activity
        GuidePage{
            QStringLiteral("Demostración del defecto enzimático"),
            QStringLiteral("Demonstration of enzymatic defect"),
            16, 16,
            QStringLiteral(
            "\n"
            "La prueba de referencia actual es la determinación de la actividad de alfa-galactosidasa A en gota de sangre seca sobre papel de filtro, una técnica sencilla y económica.\n"
            "\n"
            "Como alternativa, la actividad puede medirse en leucocitos de sangre periférica o en plasma.\n"
            "\n"
            "Las mujeres siempre necesitan el estudio genético, porque su actividad enzimática puede ser normal; los varones sin déficit enzimático no lo precisan.\n"
            "\n"
            "Interpretación de la actividad enzimática: en los varones, una actividad de alfa-galactosidasa A superior al 35 % de la normal descarta el diagnóstico; en las mujeres la actividad no es fiable y se recomienda el estudio genético."),
            QStringLiteral(
            "\n"
            "The current standard test is the measurement of alpha-galactosidase A activity in dried blood spots on filter paper, a simple and inexpensive technique.\n"
            "\n"
            "Alternatively, the activity can be measured in peripheral blood leukocytes or in plasma.\n"
            "\n"
            "Women always need the genetic study, because their enzyme activity may be normal; men in whom no enzyme deficit is found do not.\n"
            "\n"
            "Interpretation of enzyme activity: in males, an alpha-galactosidase A activity above 35 % of normal rules out the diagnosis; in females the activity is not reliable and the genetic study is recommended.")},
        // Step 3: the GLA gene
        GuidePage{
            QStringLiteral("Demostración del defecto genético"),
            QStringLiteral("Genetic defect demonstration"),
            18, 16,
            QStringLiteral(
            "\n"
            "\n"
            "- Secuenciación de los exones y de las regiones intrón/exón del gen GLA.\n"
            "\n"
            "- Otras pruebas genéticas según necesidad (grandes deleciones).\n"
            "\n"
            "- El informe genético debe indicar la patogenicidad potencial de la mutación."),
            QStringLiteral(
            "\n"
            "\n"
            "- Sequencing of the exons and intron/exon boundaries of the GLA gene.\n"
            "\n"
            "- Further genetic tests when needed (large deletions).\n"
            "\n"
            "- The genetic report should state the potential pathogenicity of the mutation.")},
        // Step 4: organ involvement
        GuidePage{
            QStringLiteral("Evaluación de la carga de la enfermedad (en el momento del diagnóstico y seguimiento)"),
            QStringLiteral("Assessment of disease burden. (At the time of diagnosis and follow-up)"),
            12, 16,
            QStringLiteral(
            "\n"
            "\n"
            "- Riñón: cociente albúmina/creatinina en orina y filtrado glomerular estimado.\n"
            "\n"
            "- Corazón: ecocardiografía, RM cardíaca, estudio del ritmo, Holter.\n"
            "\n"
            "- Sistema nervioso central: RM cerebral.\n"
            "\n"
            "- Otras pruebas según indicación clínica: escalas de dolor, audiometría."),
            QStringLiteral(
            "\n"
            "\n"
            "- Kidney: urine albumin/creatinine ratio and estimated glomerular filtration rate.\n"
            "\n"
            "- Heart: echocardiography, cardiac MR, rhythm study, Holter.\n"
            "\n"
            "- Central nervous system: brain MRI.\n"
            "\n"
            "- Other tests by clinical indication: pain scales, audiometry.")},
        // Step 5: attributing the findings to the disease
        GuidePage{
            QStringLiteral("Confirmación de que los signos y síntomas son resultado de la Enfermedad de Fabry."),
            QStringLiteral("Confirmation that the signs and symptoms are the result of Fabry's Disease"),
            12, 16,
            QStringLiteral(
            "\n"
            "\n"
            "Biopsia (por ejemplo, renal) para detectar grandes depósitos de glucoesfingolípidos por microscopía electrónica.\n"
            "\n"
            "Lyso-Gb3 elevado en plasma."),
            QStringLiteral(
            "\n"
            "\n"
            "Biopsy of an affected organ (for example, renal biopsy) to detect large glycosphingolipid deposits by electron microscopy.\n"
            "\n"
            "Raised Lyso-Gb3 in plasma.")},
        // Step 6: relatives to test
        GuidePage{
            QStringLiteral("Estudio Familiar"),
            QStringLiteral("Family Study"),
            18, 16,
            QStringLiteral(
            "\n"
            "\n"
            "- Hermanos y hermanas.\n"
            "\n"
            "- Varones: línea materna e hijas.\n"
            "\n"
            "- Mujeres: líneas materna y paterna, hijos e hijas."),
            QStringLiteral(
            "\n"
            "\n"
            "- Siblings.\n"
            "\n"
            "- Male patients: maternal line and daughters.\n"
            "\n"
            "- Female patients: both parental lines, sons and daughters.")},
    }};
    return pages;
}

const std::array<GuidePage, 3> &ageBands()
{
    static const std::array<GuidePage, 3> pages{{
        // up to 16 years
        GuidePage{
            QStringLiteral("Infancia y adolescencia (<= 16 años)"),
            QStringLiteral("Childhood and adolescence (<=16 years)"),
            14, 16,
            QStringLiteral(
            "- Acroparestesias y crisis de dolor: dolor urente en palmas y plantas, desencadenado por cambios de temperatura, fiebre, estrés, ejercicio y alcohol.\n"
            "- Angioqueratomas: pequeñas lesiones sobreelevadas de color rojo oscuro en nalgas, genitales, cara interna de los muslos, espalda y boca.\n"
            "\n"
            "- Hallazgos oculares: córnea verticilata, catarata subcapsular posterior, tortuosidad de los vasos retinianos y conjuntivales, vasos dilatados en el borde del párpado superior.\n"
            "\n"
            "- Hipoacusia neurosensorial y acúfenos.\n"
            "\n"
            "- Hipohidrosis o anhidrosis, con mala tolerancia al calor y al ejercicio.\n"
            "\n"
            "- Albuminuria aumentada.\n"
            "\n"
            "- Antecedentes de trastornos intestinales inespecíficos: dolor abdominal, diarrea, náuseas.\n"
            "\n"
            "- Antecedentes de letargo y cansancio, a menudo con bajo rendimiento escolar."),
            QStringLiteral(
            "- Acroparesthesia and pain crises: burning pain in the palms and soles, brought on by changes in temperature, fever, stress, exercise and alcohol.\n"
            "- Angiokeratomas: small, raised, dark red spots on the buttocks, genitals, inner thighs, back and mouth.\n"
            "\n"
            "- Eye findings: cornea verticillata, posterior subcapsular cataract, tortuous retinal and conjunctival vessels, dilated vessels at the upper lid margin.\n"
            "\n"
            "- Sensorineural hearing loss and tinnitus.\n"
            "\n"
            "- Hypohidrosis or anhidrosis, with poor tolerance of heat and exercise.\n"
            "\n"
            "- Increased albuminuria.\n"
            "\n"
            "- History of non-specific bowel disturbances: abdominal pain, diarrhoea, nausea.\n"
            "\n"
            "- History of lethargy and fatigue, often with poor school performance.")},
        // 17 to 30 years (the English title has an en dash)
        GuidePage{
            QStringLiteral("Edad adulta temprana (17-30 años)"),
            QStringLiteral("Early adulthood (17\u201330 years)"),
            14, 16,
            QStringLiteral(
            "- Angioqueratomas más extensos.\n"
            "\n"
            "- Albuminuria elevada (superior a 1 g/24 h).\n"
            "\n"
            "- Edema o linfedema.\n"
            "\n"
            "- Fiebre.\n"
            "\n"
            "- Hipohidrosis o anhidrosis.\n"
            "\n"
            "- Linfadenopatías.\n"
            "\n"
            "- Intolerancia al calor.\n"
            "\n"
            "- Diarrea y dolor abdominal.\n"
            "\n"
            "- Bradicardia, PR corto, hipertrofia ventricular izquierda, trastornos de la conducción."),
            QStringLiteral(
            "- More extensive angiokeratomas.\n"
            "\n"
            "- High albuminuria (above 1 g/24 h).\n"
            "\n"
            "- Oedema or lymphoedema.\n"
            "\n"
            "- Fever.\n"
            "\n"
            "- Hypohidrosis or anhidrosis.\n"
            "\n"
            "- Lymphadenopathy.\n"
            "\n"
            "- Heat sensitivity.\n"
            "\n"
            "- Diarrhoea and abdominal pain.\n"
            "\n"
            "- Bradycardia, short PR interval, left ventricular hypertrophy, conduction defects.")},
        // over 30 years
        GuidePage{
            QStringLiteral("Edad adulta tardía (edad> 30 años)"),
            QStringLiteral("Later adulthood (age>30 years)"),
            16, 16,
            QStringLiteral(
            "- Cardiopatía: hipertrofia ventricular izquierda y derecha, alteraciones valvulares, arritmias, muerte súbita cardíaca, angina, insuficiencia cardíaca diastólica, trasplante cardíaco.\n"
            "\n"
            "- Enfermedad renal crónica, hasta la enfermedad renal terminal tratada con diálisis o trasplante renal.\n"
            "\n"
            "- Ictus o accidentes isquémicos transitorios, a menudo en edad joven y en el territorio vertebrobasilar.\n"
            "\n"
            "- Sordera de inicio agudo o crónico."),
            QStringLiteral(
            "- Heart disease: left and right ventricular hypertrophy, valve abnormalities, arrhythmias, sudden cardiac death, angina, diastolic heart failure, heart transplantation.\n"
            "\n"
            "- Chronic kidney disease, up to end-stage kidney disease treated by dialysis or kidney transplantation.\n"
            "\n"
            "- Stroke or transient ischaemic attacks, often at a young age and in the posterior circulation.\n"
            "\n"
            "- Deafness of acute or chronic onset.")},
    }};
    return pages;
}

const std::array<GuidePage, 5> &followUpTopics()
{
    static const std::array<GuidePage, 5> pages{{
        // Topic 1: renal
        GuidePage{
            QStringLiteral("RENAL"),
            QStringLiteral("RENAL"),
            18, 12,
            QStringLiteral(
            "Filtrado glomerular estimado:\n"
            "Ecuación CKD-EPI en adultos y ecuación de Schwartz modificada en niños, en cada revisión; filtrado medido si la estimación no es fiable.\n"
            "\n"
            "Proteinuria y albuminuria:\n"
            "Una albuminuria mayor de 30 mg/g o una proteinuria mayor de 300 mg/24 h son signos precoces de daño del podocito; la proteinuria mayor de 1 g/24 h es un factor de mal pronóstico renal.\n"
            "\n"
            "Biopsia renal:\n"
            "No siempre necesaria; útil para confirmar el diagnóstico en variantes de significado incierto, graduar la fibrosis o descartar nefropatías asociadas, presentes hasta en el 10 % de los casos."),
            QStringLiteral(
            "Estimated glomerular filtration rate:\n"
            "CKD-EPI equation in adults and the modified Schwartz equation in children, at every visit; measured GFR when the estimate is unreliable.\n"
            "\n"
            "Proteinuria and albuminuria:\n"
            "Albuminuria above 30 mg/g or proteinuria above 300 mg/24 h are early signs of podocyte damage; proteinuria above 1 g/24 h is a poor prognostic factor for kidney survival.\n"
            "\n"
            "Renal biopsy:\n"
            "Not always needed; useful to confirm the diagnosis in variants of uncertain significance, to grade fibrosis or to rule out associated kidney diseases, which are present in up to 10 % of cases.")},
        // Topic 2: cardiac
        GuidePage{
            QStringLiteral("CARDÍACO"),
            QStringLiteral("CARDIAC"),
            18, 14,
            QStringLiteral(
            "Presión arterial y frecuencia cardíaca en cada revisión.\n"
            "\n"
            "Ecocardiograma y ECG, una vez al año:\n"
            "Hipertrofia ventricular izquierda y su evolución, disfunción diastólica y trastornos de la conducción.\n"
            "\n"
            "Resonancia magnética cardíaca:\n"
            "Fibrosis de la pared lateral basal; el mapeo T1 muestra depósitos de glucoesfingolípidos incluso antes de que aparezca la hipertrofia."),
            QStringLiteral(
            "Blood pressure and heart rate at every check-up.\n"
            "\n"
            "Echocardiography and ECG, once a year:\n"
            "Left ventricular hypertrophy and its progression, diastolic dysfunction and conduction disorders.\n"
            "\n"
            "Cardiac magnetic resonance imaging:\n"
            "Fibrosis of the basal lateral wall; T1 mapping shows glycosphingolipid deposits even before hypertrophy develops.")},
        // Topic 3: other specialists
        GuidePage{
            QStringLiteral("OTROS"),
            QStringLiteral("OTHERS"),
            18, 14,
            QStringLiteral(
            "Otorrinolaringología, una vez al año: evolución de la hipoacusia, acúfenos y vértigo.\n"
            "\n"
            "Oftalmología, una vez al año: córnea verticilata, tortuosidad de los vasos retinianos y agudeza visual.\n"
            "\n"
            "Dermatología, aparato digestivo y sistema nervioso: según lo requieran las manifestaciones clínicas de cada paciente."),
            QStringLiteral(
            "Ear, nose and throat, once a year: course of hearing loss, tinnitus and vertigo.\n"
            "\n"
            "Ophthalmology, once a year: cornea verticillata, tortuosity of the retinal vessels and visual acuity.\n"
            "\n"
            "Dermatology, gastrointestinal tract and nervous system: as required by the clinical manifestations of each patient.")},
        // Topic 4: biomarkers (the body ends without a full stop)
        GuidePage{
            QStringLiteral("BIOMARCADORES"),
            QStringLiteral("BIOMARKERS"),
            18, 15,
            QStringLiteral(
            "El Lyso-GL-3 en sangre es un marcador de la progresión de la enfermedad y de la respuesta al tratamiento; la afectación cardíaca puede seguirse además de cerca con el NT-proBNP"),
            QStringLiteral(
            "Lyso-GL-3 in blood is a marker of disease progression and of the response to treatment; cardiac involvement can also be followed closely by NT-proBNP")},
        // Topic 5: immunogenicity (the Spanish title is spelt as on the screen)
        GuidePage{
            QStringLiteral("INMUNOGENICIDAD"),
            QStringLiteral("IMMUNOGENICITY"),
            18, 15,
            QStringLiteral(
            "Los anticuerpos antifármaco (ADAs) frente al tratamiento enzimático sustitutivo son cada vez más relevantes en el seguimiento de los pacientes tratados.\n"
            "Las referencias indicadas ofrecen más información."),
            QStringLiteral(
            "Anti-drug antibodies (ADAs) against enzyme replacement therapy are increasingly relevant in the follow-up of treated patients.\n"
            "The indicated references give more information on them.")},
    }};
    return pages;
}

QString copyHeading(Screen returnScreen, bool spanish)
{
    switch (returnScreen) {
    case Screen::Genetics:
        return spanish ? QStringLiteral("GENÉTICA") : QStringLiteral("GENETICS");
    case Screen::DetectionSteps:
        return spanish ? QStringLiteral("Pasos en la detección de pacientes con Enfermedad de Fabry")
                       : QStringLiteral("Steps in the detection Fabry Disease's patients");
    case Screen::FollowUp:
        return spanish ? QStringLiteral("Seguimiento de pacientes con Enfermedad de Fabry")
                       : QStringLiteral("Follow-up of patients with Fabry disease");
    default:
        return spanish ? QStringLiteral("Características clínicas según edad")
                       : QStringLiteral("Clinical feature according to age");
    }
}

QString copyText(const QString &heading, const QString &title, const QString &body)
{
    return heading + QLatin1Char('\n') + title + QLatin1String("\n\n") + body;
}

} // namespace GuideTexts
