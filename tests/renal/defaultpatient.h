#pragma once

// The renal calculator's default patient (35 years, 75 kg, 1.75 m, serum
// creatinine 1.45, urea 40, cystatin C 0.98, albuminuria 45, urine creatinine
// 145, albumin 4, calcium 9) as the calculator shows it, for the tests of the
// core and of the screens alike.

#include "app/core/version.h"

#include <QString>
#include <QStringList>

namespace defaultpatient {

// The results S01..S12 in English settings (python3
// tests/renal/reference_values.py).
inline QStringList shownResults(bool female, bool afro)
{
    static const char *const results[2][2][12] = {
        {{"24.49", "68.57", "1.90", "58.86", "75.43", "59.27", "55.38", "61.95", " 31.03", "73.62", "88.28", " 9.00"},
         {"24.49", "68.57", "1.90", "71.23", "75.43", "69.93", "67.01", "71.80", " 31.03", "79.51", "88.28", " 9.00"}},
        {{"24.49", "58.28", "1.90", "43.68", "64.12", "45.16", "41.09", "46.54", " 31.03", "61.34", "82.28", " 9.00"},
         {"24.49", "58.28", "1.90", "52.85", "64.12", "53.29", "49.72", "53.94", " 31.03", "66.24", "82.28", " 9.00"}},
    };
    QStringList list;
    for (const char *text : results[female][afro])
        list << QString::fromLatin1(text);
    return list;
}

// The clipboard report of the male patient staged with CKD-EPI 2009, line by
// line up to the corrected calcium: written out by hand from the report
// table, with the results that the afro-American factors change taken from
// shownResults(). when is the time of the calculation as the report writes
// it ("2026-12-15 10:30"); empty: not recorded.
inline QStringList report(bool spanish, bool afro, const QString &when = QString())
{
    const QString version = app::programName() + QLatin1Char(' ') + app::programVersion();
    const QString header =
        !spanish ? version + QStringLiteral("\n")
                       + (when.isEmpty() ? QStringLiteral("Calculated: time not recorded.")
                                         : QStringLiteral("Calculated: ") + when + QLatin1Char('.'))
                       + QStringLiteral("\nStaging equation: CKD-EPI 2009.\n"
                                        "Units: conventional (creatinine, urea and calcium in mg/dL, albumin in "
                                        "g/dL, cystatin C and albuminuria in mg/L, ratio in mg/g).\n")
                 : version + QStringLiteral("\n")
                       + (when.isEmpty() ? QString::fromUtf8("Calculado: hora no registrada.")
                                         : QStringLiteral("Calculado: ") + when + QLatin1Char('.'))
                       + QString::fromUtf8("\nEcuación de estadificación: CKD-EPI 2009.\n"
                                           "Unidades: convencionales (creatinina, urea y calcio en mg/dL, albúmina "
                                           "en g/dL, cistatina C y albuminuria en mg/L, cociente en mg/g).\n");
    const QString en = QStringLiteral(
        "\nENTRY DATA:\nAge: 35 Years.\nWeight: 75.00 Kg.\nHeight: 1.75 m.\n"
        "Urea: 40.00 mg/dL.\nSerum Creatinine: 1.45 mg/dL.\nUrine Creatinine: 145.00 mg/dL.\n"
        "Serum Cystatin C: 0.98 mg/L.\nAlbuminuria: 45.00 mg/L or ug/mL.\nAlbumin: 4.00 g/dL.\n"
        "Calcium (Ca): 9.00 mg/dL.\nSex: MALE.\n%1\nOUTPUT DATA:\nCKD STAGE: 2 A2\n"
        "B.M.I: 24.49 Kg/m2.\nBody Surface: 1.90 m2.\nCockcroft-Gault: 75.43 mL/min.\n"
        "Cockcroft-Gault (Body Surface): 68.57 (mL/min)/1.73 m2.\n"
        "MRD-4: %2 (mL/min)/1.73 m2.\nMRD-4 IDMS: %3 (mL/min)/1.73 m2.\n"
        "MRD-6: %4 (mL/min)/1.73 m2.\nCKD-EPI 2009: %5 (mL/min)/1.73 m2.\n"
        "CKD-EPI 2012 (Creatinine Cystatin): %6 (mL/min)/1.73 m2.\n"
        "CKD-EPI 2012 (Cystatin C): 88.28 (mL/min)/1.73 m2.\n"
        "Album./Creatinine in Urine:  31.03 mg/g.\nCorrected Ca by Albumin:  9.00 mg/dL.");
    const QString es = QString::fromUtf8(
        "\nENTRADA DE DATOS:\nEdad: 35 años.\nPeso: 75.00 Kg.\nEstatura: 1.75 metros\n"
        "Urea: 40.00 mg/dL.\nCreatinina en Sangre: 1.45 mg/dL.\nCreatinina en Orina: 145.00 mg/dL.\n"
        "Cistatina C en Sangre: 0.98 mg/L.\nAlbuminuria: 45.00 mg/L o ug/mL.\nAlbúmina: 4.00 g/dL.\n"
        "Calcio (Ca): 9.00 mg/dL.\nSexo: MASCULINO.\n%1\nSALIDA DE DATOS:\nESTADIO ERC: 2 A2\n"
        "I.M.C: 24.49 Kg/m2.\nSuperficie Corporal: 1.90 m2.\nCockcroft-Gault: 75.43 mL/min.\n"
        "Cockcroft-Gault (Sup.Corporal): 68.57 (mL/min)/1.73 m2.\n"
        "MRD-4: %2 (mL/min)/1.73 m2.\nMRD-4 IDMS: %3 (mL/min)/1.73 m2.\n"
        "MRD-6: %4 (mL/min)/1.73 m2.\nCKD-EPI 2009: %5 (mL/min)/1.73 m2.\n"
        "CKD-EPI 2012 (Creatinina Cistatina): %6 (mL/min)/1.73 m2.\n"
        "CKD-EPI 2012 (Cistatina C): 88.28 (mL/min)/1.73 m2.\n"
        "Albúmina/Creatinina en Orina:  31.03 mg/g.\nCa corregido por Albúmina:  9.00 mg/dL.");
    const QString afroLine = !afro ? QString()
                             : spanish ? QStringLiteral("RAZA AFROAMERICANA.\n")
                                       : QStringLiteral("AFROAMERICAN RACE.\n");
    // MDRD-4, MDRD-4 IDMS, MDRD-6, CKD-EPI, CKD-EPI creatinine-cystatin
    const QStringList s = shownResults(false, afro);
    return (header + (spanish ? es : en).arg(afroLine, s[3], s[6], s[5], s[7], s[9])).split(QLatin1Char('\n'));
}

} // namespace defaultpatient
