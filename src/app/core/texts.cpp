/*
 * Holds the program's English and Spanish texts in one static table of rows keyed by TextId, and
 * looks a text up by identifier and language column. On the first lookup, an array is built once
 * that maps each TextId to its row, so later lookups find a row without searching. utf8 returns
 * the bytes of the chosen column, text wraps them in a QString, and Language::text forwards its
 * own column index. table hands over the whole array with its row count, in table order. A TextId
 * that no row names stops the program instead of yielding a text.
 */
#include "app/core/texts.h"

#include <array>
#include <cstdlib>

// One row per text: identifier, then English and Spanish. Some texts keep
// leading blanks or empty lines on purpose (how they sit on their screen).

namespace {

// Each row holds an identifier and an array of two strings, indexed by language column. Some rows
// also carry Texts::SameInEveryLanguage, and every flagged row here has the same text in both
// columns. The texts are string literals with static storage, so the pointers that utf8 hands out
// stay valid for the whole run. Callers fill %1, %2 and so on with QString::arg, which replaces
// the lowest-numbered placeholder, at every place it occurs. A column may therefore put its
// placeholders in a different order, and a %1 written twice (CsvUnclosedQuote) gets the same value
// both times.
const Texts::Row kTexts[] = {
    // ---- The window, the language and the terms ----
    {TextId::LanguageName, {"English", "Español"}},
    // shown in the language being switched to
    {TextId::LanguageSwitching, {"Translating ...", "Traduciendo ..."}},
    {TextId::LanguageNotSaved,
     {"The language setting could not be saved to %1.",
      "No se ha podido guardar el idioma en %1."}},
    {TextId::ShellCheckingUpdates, {"Checking Updates ...", "Comprobando actualizaciones ..."}},
    {TextId::ShellAcceptanceNotSaved,
     {"Your acceptance of the terms of use could not be saved to %1 (%2). "
      "You will be asked again at the next start.",
      "No se ha podido guardar la aceptación de los términos de uso en %1 (%2). "
      "Se le volverán a pedir en el próximo inicio."}},
    {TextId::ShellSubtitle,
     {"Tool for the detection of patients with Fabry Disease",
      "Herramienta para la detección de pacientes con Enfermedad de Fabry"}},
    {TextId::ShellFormulasTitle, {"References and Formulas", "Fórmulas y Referencias"}},
    {TextId::ShellNotAccepted, {"NOT ACCEPTED", "NO ACEPTADO"}},
    {TextId::ShellRefusal,
     {"The application will not work without your approval.",
      "La aplicación no funcionará sin su aprobación."}},
    {TextId::ShellExitQuestion, {"Exit the program?", "¿Salir de la aplicación?"}},
    // the window's title: the program and the screen shown
    {TextId::ShellWindowTitle, {"Velnora: %1", "Velnora: %1"}, Texts::SameInEveryLanguage},
    {TextId::ShellVersion, {"VERSION %1", "VERSIÓN %1"}},
    // %1 names the operating system
    {TextId::ShellEdition, {"%1 Desktop Edition", "Edición de escritorio para %1"}},
    // the page button of the formulas, named by the page it turns to
    {TextId::FormulasNextPage, {"Next page", "Página siguiente"}},
    {TextId::FormulasFirstPage, {"First page", "Primera página"}},
    // the terms of use the picture of their screen draws, for a screen reader
    {TextId::ShellTermsOfUseText,
     {"Terms of use. Velnora is a clinical decision-support tool for physicians and other qualified health "
      "professionals. It supports, and does not replace, clinical judgement: every diagnosis and treatment "
      "decision remains with the professional caring for the patient, who checks each result against the "
      "patient's situation.\n"
      "It stores no patient data: the values entered live in memory only and are discarded when the program "
      "closes. At each start it counts the launch anonymously on the maker's server, sending a random "
      "installation number, the platform and the system language, and nothing else.\n"
      "It is provided as is, without warranty. ACCEPT confirms that you are a health professional and agree "
      "to these terms.",
      "Términos de uso. Velnora es una herramienta de apoyo a la decisión clínica para médicos y otros "
      "profesionales sanitarios cualificados. Apoya el juicio clínico y no lo sustituye: toda decisión "
      "diagnóstica y terapéutica corresponde al profesional que atiende al paciente, quien contrasta cada "
      "resultado con la situación del paciente.\n"
      "No guarda datos de pacientes: los valores introducidos solo están en memoria y se descartan al cerrar "
      "el programa. En cada inicio cuenta el arranque de forma anónima en el servidor del fabricante, "
      "enviando un número de instalación aleatorio, la plataforma y el idioma del sistema, y nada más.\n"
      "Se ofrece tal cual, sin garantía. ACEPTAR confirma que es usted profesional sanitario y que acepta "
      "estos términos."}},

    // ---- Shared by several screens ----
    {TextId::ClearAllQuestion, {"Clear all?", "¿Borrar todo?"}},
    {TextId::ChangeSexQuestion, {"Change Sex?", "¿Cambiar Sexo?"}},
    {TextId::DataCopiedNotice, {"Data Exported to Clipboard.", "Datos exportados al portapapeles."}},

    // ---- Screen titles (each panel's accessible name) ----
    {TextId::ScreenAboutTitle, {"About Velnora", "Acerca de Velnora"}},
    {TextId::ScreenPatientDataTitle, {"Renal function: patient data", "Función renal: datos del paciente"}},
    {TextId::ScreenResultsTitle, {"Renal function: results", "Función renal: resultados"}},
    {TextId::ScreenOrganCheckListTitle, {"Fabry check list", "Lista de comprobación de Fabry"}},
    {TextId::ScreenMainMenuTitle, {"Main menu", "Menú principal"}},
    {TextId::ScreenFormulasTitle, {"References and formulas", "Fórmulas y referencias"}},
    {TextId::ScreenOrganResultsTitle, {"Organ results", "Resultados por órganos"}},
    {TextId::ScreenFlowchartTitle, {"Screening algorithm in CKD", "Algoritmo de cribado en ERC"}},
    {TextId::ScreenTermsTitle, {"Terms of use", "Condiciones de uso"}},
    {TextId::ScreenClinicalManifestationsTitle, {"Clinical manifestations", "Manifestaciones clínicas"}},
    {TextId::ScreenDetectionStepsTitle, {"Steps in the detection", "Pasos en la detección"}},
    {TextId::ScreenFeaturesByAgeTitle, {"Clinical features according to age", "Características clínicas según edad"}},
    {TextId::ScreenTextPageTitle, {"Guide page", "Página de la guía"}},
    {TextId::ScreenHighRiskTitle, {"Clinical situations suitable for screening", "Situaciones clínicas susceptibles de cribado"}},
    {TextId::ScreenGeneticsTitle, {"Genetics: family tree", "Genética: árbol familiar"}},
    {TextId::ScreenFollowUpTitle, {"Follow up", "Seguimiento"}},

    // ---- Hot spots: what a screen reader says of each button ----
    {TextId::SpotBack, {"Back", "Atrás"}},
    {TextId::SpotTermsOfUse, {"Terms of use", "Condiciones de uso"}},
    {TextId::SpotLanguageEnglishSwitchToSpanish, {"Language: English. Switch to Spanish", "Idioma: español. Cambiar a inglés"}},
    {TextId::SpotExit, {"Exit", "Salir"}},
    {TextId::SpotOSKAVWebsite, {"OSKAV website", "Web de OSKAV"}},
    {TextId::SpotDorvaneWebsite, {"Dorvane website", "Web de Dorvane"}},
    {TextId::SpotHome, {"Home", "Inicio"}},
    {TextId::SpotMoreInformation, {"More information", "Más información"}},
    {TextId::SpotClearValues, {"Clear values", "Borrar valores"}},
    {TextId::SpotAge, {"Age", "Edad"}},
    {TextId::SpotHeight, {"Height", "Estatura"}},
    {TextId::SpotWeight, {"Weight", "Peso"}},
    {TextId::SpotUrea, {"Urea", "Urea"}, Texts::SameInEveryLanguage},
    {TextId::SpotSerumCreatinine, {"Serum Creatinine", "Creatinina sérica"}},
    {TextId::SpotSerumCystatinC, {"Serum Cystatin C", "Cistatina C sérica"}},
    {TextId::SpotAlbumin, {"Albumin", "Albúmina"}},
    {TextId::SpotAlbuminuria, {"Albuminuria", "Albuminuria"}, Texts::SameInEveryLanguage},
    {TextId::SpotUrineCreatinine, {"Urine Creatinine", "Creatinina en orina"}},
    {TextId::SpotCalcium, {"Calcium", "Calcio"}},
    {TextId::SpotAfroAmerican, {"Afro-American", "Afroamericano"}},
    {TextId::SpotSex, {"Sex", "Sexo"}},
    {TextId::SpotDefaultValues, {"Default values", "Valores por defecto"}},
    {TextId::SpotCalculate, {"Calculate", "Calcular"}},
    {TextId::SpotReferencesAndFormulas, {"References and formulas", "Fórmulas y referencias"}},
    {TextId::SpotCopyTheReport, {"Copy the report", "Copiar el informe"}},
    {TextId::SpotScreeningAlgorithm, {"Screening algorithm", "Algoritmo de cribado"}},
    {TextId::SpotCloseTheKDIGOMap, {"Close the KDIGO map", "Cerrar el mapa KDIGO"}},
    {TextId::SpotCKDStageKDIGOMap, {"CKD stage, KDIGO map", "Estadio ERC, mapa KDIGO"}},
    {TextId::SpotChangeSex, {"Change sex", "Cambiar sexo"}},
    {TextId::SpotClearAll, {"Clear all", "Borrar todo"}},
    {TextId::SpotEye, {"Eye", "Ojos"}},
    {TextId::SpotBrain, {"Brain", "Cerebro"}},
    {TextId::SpotHeart, {"Heart", "Corazón"}},
    {TextId::SpotEar, {"Ear", "Oído"}},
    {TextId::SpotKidney, {"Kidney", "Riñón"}},
    {TextId::SpotPain, {"Pain", "Dolor"}},
    {TextId::SpotSkin, {"Skin", "Piel"}},
    {TextId::SpotDigestive, {"Digestive", "Digestivo"}},
    {TextId::SpotSelectionOfResults, {"Selection of results", "Selección de resultados"}},
    {TextId::SpotAboutVelnora, {"About Velnora", "Acerca de Velnora"}},
    {TextId::SpotFabryCheckList, {"Fabry check list", "Afectación orgánica en la enfermedad de Fabry"}},
    {TextId::SpotClinicalManifestations, {"Clinical manifestations", "Manifestaciones clínicas"}},
    {TextId::SpotFollowUp, {"Follow up", "Seguimiento"}},
    {TextId::SpotGenetics, {"Genetics", "Genética"}},
    {TextId::SpotReferences, {"References", "Referencias"}},
    {TextId::SpotReferencesOnTheWeb, {"References on the web", "Referencias en la web"}},
    {TextId::SpotCopyTheList, {"Copy the list", "Copiar la lista"}},
    {TextId::SpotCloseTheTermsOfUse, {"Close the terms of use", "Cerrar las condiciones de uso"}},
    {TextId::SpotAccept, {"Accept", "Aceptar"}},
    {TextId::SpotStepsInTheDetection, {"Steps in the detection", "Pasos en la detección"}},
    {TextId::SpotClinicalFeaturesAccordingToAge, {"Clinical features according to age", "Características clínicas según edad"}},
    {TextId::SpotClinicalSituationsSuitableForScreening, {"Clinical situations suitable for screening", "Situaciones clínicas susceptibles de cribado"}},
    {TextId::SpotRenalCalculatorAndScreeningAlgorithmInCKD, {"Renal calculator and screening algorithm in CKD", "Calculadora renal y algoritmo de cribado en ERC"}},
    {TextId::SpotStep1DiagnosticSuspicion, {"Step 1: diagnostic suspicion", "Paso 1: sospecha diagnóstica"}},
    {TextId::SpotStep2DemonstrationOfEnzymaticDefect, {"Step 2: demonstration of enzymatic defect", "Paso 2: demostración del defecto enzimático"}},
    {TextId::SpotStep3GeneticDefectDemonstration, {"Step 3: genetic defect demonstration", "Paso 3: demostración del defecto genético"}},
    {TextId::SpotStep4AssessmentOfDiseaseBurden, {"Step 4: assessment of disease burden", "Paso 4: evaluación de la carga de la enfermedad"}},
    {TextId::SpotStep5ConfirmationOfSignsAndSymptoms, {"Step 5: confirmation of signs and symptoms", "Paso 5: confirmación de signos y síntomas"}},
    {TextId::SpotStep6FamilyStudy, {"Step 6: family study", "Paso 6: estudio familiar"}},
    {TextId::SpotChildhoodAndAdolescence, {"Childhood and adolescence", "Infancia y adolescencia"}},
    {TextId::SpotEarlyAdulthood, {"Early adulthood", "Edad adulta temprana"}},
    {TextId::SpotLaterAdulthood, {"Later adulthood", "Edad adulta tardía"}},
    {TextId::SpotCopyThePage, {"Copy the page", "Copiar la página"}},
    {TextId::SpotMarkRow1, {"Mark row 1", "Marcar fila 1"}},
    {TextId::SpotMarkRow2, {"Mark row 2", "Marcar fila 2"}},
    {TextId::SpotMarkRow3, {"Mark row 3", "Marcar fila 3"}},
    {TextId::SpotMarkRow4, {"Mark row 4", "Marcar fila 4"}},
    {TextId::SpotMarkRow5, {"Mark row 5", "Marcar fila 5"}},
    {TextId::SpotGeneticInformation, {"Genetic information", "Información genética"}},
    {TextId::SpotPatient, {"Patient", "Paciente"}},
    {TextId::SpotFather, {"Father", "Padre"}},
    {TextId::SpotMother, {"Mother", "Madre"}},
    {TextId::SpotAddABrother, {"Add a brother", "Añadir un hermano"}},
    {TextId::SpotAddASister, {"Add a sister", "Añadir una hermana"}},
    {TextId::SpotRemoveASibling, {"Remove a sibling", "Quitar un hermano"}},
    {TextId::SpotAddASon, {"Add a son", "Añadir un hijo"}},
    {TextId::SpotAddADaughter, {"Add a daughter", "Añadir una hija"}},
    {TextId::SpotRemoveAChild, {"Remove a child", "Quitar un hijo"}},
    {TextId::SpotRenal, {"Renal", "Renal"}, Texts::SameInEveryLanguage},
    {TextId::SpotCardiac, {"Cardiac", "Cardíaco"}},
    {TextId::SpotOthers, {"Others", "Otros"}},
    {TextId::SpotBioMarkers, {"Bio markers", "Biomarcadores"}},
    {TextId::SpotImmunogenicity, {"Immunogenicity", "Inmunogenicidad"}},
    {TextId::SpotGuideSource, {"Source of this guide", "Fuente de esta guía"}},
    // the equation that stages adults, and the other one
    {TextId::SpotStagingEquation, {"Staging equation: %1. Switch to %2", "Ecuación de estadiaje: %1. Cambiar a %2"}},
    {TextId::SpotStagingEquationLocked,
     {"Staging equation: %1, set by your administrator", "Ecuación de estadiaje: %1, fijada por el administrador"}},
    {TextId::SpotRenalDetails, {"Details of the calculation", "Detalles del cálculo"}},
    {TextId::SpotKdigoMap, {"KDIGO 2012 risk map", "Mapa de riesgo KDIGO 2012"}},


    // ---- Web links ----
    {TextId::LinkDorvaneQuestion, {"Do you want to go to the Dorvane website?", "¿Desea ir a la web Dorvane?"}},
    {TextId::LinkOskavQuestion, {"Do you want to go to the OSKAV website?", "¿Desea ir a la web OSKAV?"}},
    {TextId::LinkWebGuidesQuestion, {"Do you want to open the web guides?", "¿Desea abrir las guías web?"}},
    {TextId::LinkWebReferencesQuestion,
     {"Do you want to open the web references?", "¿Desea abrir las referencias web?"}},
    // followed by the citation
    {TextId::LinkCitationQuestion, {"Would you like to see the reference?\n", "¿Desea ver la Referencia? \n"}},

    // ---- Renal calculator ----
    {TextId::RenalDefaultValuesQuestion, {"Default values?", "¿Valores por defecto?"}},
    {TextId::RenalInfo,
     {"Allows the calculation of renal function, proteinuria, CKD classification according to "
      "KDIGO 2012 guidelines and its graphic representation, as wel as anthropometric "
      "measurements and other useful values in the assesstment of renal patients with suspected "
      "Fabry Disease.",
      "Permite el cálculo de función renal, proteinuria, clasifica la ERC según directrices de "
      "KDIGO 2012 y su representación gráfica, así como mediciones antropométricas y otros "
      "valores útiles en la evaluación de pacientes renales con sospecha de Enfermedad de "
      "Fabry."}},
    {TextId::RenalEquationSetByAdministrator, {"Set by your administrator", "Fijada por el administrador"}},
    // Over the narrow equation switch when it is locked; its tooltip says why.
    {TextId::RenalEquationLocked, {"Locked", "Bloqueada"}},
    {TextId::RenalRaceFreeNote,
     {"CKD-EPI 2021, race-free:\nAfro-American not applied",
      "CKD-EPI 2021, sin raza:\nafroamericano no se aplica"}},
    {TextId::RenalCheckInputValues, {"Check the input values", "Compruebe los valores de entrada"}},
    {TextId::RenalU25Note, {"Under 18 years: CKiD U25\nadults: %1", "Menores de 18 años: CKiD U25\nadultos: %1"}},
    {TextId::RenalDetailsTitle, {"DETAILS OF THE CALCULATION", "DETALLES DEL CÁLCULO"}},
    // The note over the stage, two short lines. %1: why there is no stage
    {TextId::RenalNoteNoStage, {"No stage: %1", "Sin estadio: %1"}},
    // %1: the CKiD U25 cystatin C value, %2: its G category
    {TextId::RenalNoteHeightNeeded,
     {"Height needed for CKiD U25\nCKiD U25 cystatin C: %1 (%2)", "Falta la talla para CKiD U25\nCKiD U25 cistatina C: %1 (%2)"}},
    {TextId::RenalNoteUnderTwo,
     {"No stage under 2 years:\nKDIGO grades the GFR from 2", "Sin estadio antes de 2 años:\nKDIGO gradúa el FG desde los 2"}},
    // %1: the G category with cystatin C, %2: the staging one
    {TextId::RenalNoteConfirmationDiffers,
     {"Cystatin C confirmation: %1,\nnot %2: see Details", "Confirmación con cistatina C: %1,\nno %2: ver Detalles"}},
    // %1: the CKiD U25 G category, %2: the staging one
    {TextId::RenalNoteU25Differs,
     {"CKiD U25 (18 to 25 years): %1,\nnot %2: see Details", "CKiD U25 (18 a 25 años): %1,\nno %2: ver Detalles"}},
    // %1 and %2: percent at 2 and 5 years
    {TextId::RenalNoteKfre,
     {"Kidney failure risk (KFRE):\n2 years %1 %, 5 years %2 %", "Riesgo de fallo renal (KFRE):\n2 años %1 %, 5 años %2 %"}},
    // The captions of S10 and S11; %1: the equation with its year
    {TextId::ResultCreatCysCaption, {"%1\nCreat. Cystatin", "%1\nCreat. Cistatina"}},
    {TextId::ResultCysCaption, {"%1\nCystatin C", "%1\nCistatina C"}},
    // A value typed into a field and refused; %1 is the largest value, %2 its unit
    {TextId::RenalTypedNotANumber, {"Not a number", "No es un número"}},
    {TextId::RenalTypedWholeYears, {"Whole years only", "Solo años enteros"}},
    {TextId::RenalTypedTwoDecimals, {"Two decimals at most", "Dos decimales como máximo"}},
    {TextId::RenalTypedOutOfRange, {"Out of range: 0 to %1 %2", "Fuera de rango: 0 a %1 %2"}},
    // What a screen reader says of the values, and their units
    {TextId::ValueAge, {"Age", "Edad"}},
    {TextId::ValueWeight, {"Weight", "Peso"}},
    {TextId::ValueHeight, {"Height", "Estatura"}},
    {TextId::ValueSerumCreatinine, {"Serum Creatinine", "Creatinina sérica"}},
    {TextId::ValueUrea, {"Urea", "Urea"}, Texts::SameInEveryLanguage},
    {TextId::ValueSerumCystatin, {"Serum Cystatin C", "Cistatina C sérica"}},
    {TextId::ValueAlbuminuria, {"Albuminuria", "Albuminuria"}, Texts::SameInEveryLanguage},
    {TextId::ValueUrineCreatinine, {"Urine Creatinine", "Creatinina en orina"}},
    {TextId::ValueAlbumin, {"Albumin", "Albúmina"}},
    {TextId::ValueCalcium, {"Calcium", "Calcio"}},
    // each result with its equation and the year of its publication
    {TextId::ValueBmi, {"Body mass index", "Índice de masa corporal"}},
    {TextId::ValueCockcroftGaultBsa,
     {"Cockcroft-Gault 1976 clearance corrected for body surface",
      "Aclaramiento Cockcroft-Gault 1976 corregido por superficie corporal"}},
    {TextId::ValueBodySurface, {"Body surface, Du Bois 1916", "Superficie corporal, Du Bois 1916"}},
    {TextId::ValueMdrd4, {"MDRD-4 1999 eGFR", "FGe MDRD-4 1999"}},
    {TextId::ValueCockcroftGault,
     {"Cockcroft-Gault 1976 creatinine clearance", "Aclaramiento de creatinina Cockcroft-Gault 1976"}},
    {TextId::ValueMdrd6, {"MDRD-6 1999 eGFR", "FGe MDRD-6 1999"}},
    {TextId::ValueMdrd4Idms, {"MDRD-4 IDMS 2006 eGFR", "FGe MDRD-4 IDMS 2006"}},
    // %1: the staging equation with its year, "CKD-EPI 2009"
    {TextId::ValueCkdEpi, {"%1 eGFR", "FGe %1"}},
    {TextId::ValueRatioUrine, {"Urine albumin/creatinine ratio", "Cociente albúmina/creatinina en orina"}},
    {TextId::ValueCkdEpiCreatCys,
     {"CKD-EPI 2012 creatinine and cystatin C eGFR", "FGe CKD-EPI 2012 creatinina y cistatina C"}},
    {TextId::ValueCkdEpiCys, {"CKD-EPI 2012 cystatin C eGFR", "FGe CKD-EPI 2012 cistatina C"}},
    // %1: the equation with its year
    {TextId::ValueCreatCysOf, {"%1 creatinine and cystatin C eGFR", "FGe %1 creatinina y cistatina C"}},
    {TextId::ValueCysOf, {"%1 cystatin C eGFR", "FGe %1 cistatina C"}},
    {TextId::ValueCorrectedCalcium,
     {"Calcium corrected for albumin, Payne 1973", "Calcio corregido por albúmina, Payne 1973"}},
    {TextId::ValueRatio, {"Albumin/creatinine ratio", "Cociente albúmina/creatinina"}},
    {TextId::ValueWholePart, {"Whole part", "Parte entera"}},
    {TextId::ValueDecimals, {"Decimals", "Decimales"}},
    {TextId::ValueSex, {"Sex", "Sexo"}},
    {TextId::ValueAfroAmerican, {"Afro-American", "Afroamericano"}},
    {TextId::ValueStage, {"CKD stage", "Estadio ERC"}},
    {TextId::ValueRatioByHand, {"Albumin/creatinine ratio by hand", "Cociente albúmina/creatinina a mano"}},
    {TextId::UnitYears, {"years", "años"}},
    {TextId::UnitKg, {"kg", "kg"}, Texts::SameInEveryLanguage},
    {TextId::UnitMetres, {"metres", "metros"}},
    {TextId::UnitMgDl, {"mg/dL", "mg/dL"}, Texts::SameInEveryLanguage},
    {TextId::UnitMgL, {"mg/L", "mg/L"}, Texts::SameInEveryLanguage},
    {TextId::UnitGDl, {"g/dL", "g/dL"}, Texts::SameInEveryLanguage},
    {TextId::UnitKgM2, {"kg/m²", "kg/m²"}, Texts::SameInEveryLanguage},
    {TextId::UnitPerBodySurface, {"mL/min/1.73 m²", "mL/min/1,73 m²"}},
    {TextId::UnitM2, {"m²", "m²"}, Texts::SameInEveryLanguage},
    {TextId::UnitMlMin, {"mL/min", "mL/min"}, Texts::SameInEveryLanguage},
    {TextId::UnitMgG, {"mg/g", "mg/g"}, Texts::SameInEveryLanguage},
    {TextId::ValueMale, {"male", "hombre"}},
    {TextId::ValueFemale, {"female", "mujer"}},
    {TextId::ValueNotCalculated, {"not calculated", "sin calcular"}},
    {TextId::ValueNoStage, {"no stage: eGFR or ratio not above 0", "sin estadio: FGe o cociente no mayor que 0"}},
    // %1: the stage "3a A2", %2: its risk
    {TextId::ValueStageRisk, {"G%1: %2", "G%1: %2"}, Texts::SameInEveryLanguage},
    // over the stage octagon when it takes the colour of the patient's cell
    {TextId::StageCaption, {"CKD STAGE", "ESTADIO ERC"}},
    // the prognosis of a CKD stage, KDIGO 2012: spoken, and short on the stage octagon
    {TextId::RiskLow, {"low risk", "riesgo bajo"}},
    {TextId::RiskModeratelyIncreased, {"moderately increased risk", "riesgo moderadamente aumentado"}},
    {TextId::RiskHigh, {"high risk", "riesgo alto"}},
    {TextId::RiskVeryHigh, {"very high risk", "riesgo muy alto"}},
    {TextId::RiskLowShort, {"LOW RISK", "RIESGO BAJO"}},
    {TextId::RiskModeratelyIncreasedShort, {"MODERATE RISK", "RIESGO MODERADO"}},
    {TextId::RiskHighShort, {"HIGH RISK", "RIESGO ALTO"}},
    {TextId::RiskVeryHighShort, {"VERY HIGH RISK", "RIESGO MUY ALTO"}},
    // the colours of the KDIGO map's cells
    {TextId::ColourGreen, {"green", "verde"}},
    {TextId::ColourYellow, {"yellow", "amarillo"}},
    {TextId::ColourOrange, {"orange", "naranja"}},
    {TextId::ColourRed, {"red", "rojo"}},
    {TextId::ColourDarkRed, {"dark red", "rojo oscuro"}},
    // %1: the stage "G2 A2", %2: its colour, %3: its risk
    {TextId::KdigoMapCell, {"The patient's cell: %1, %2, %3", "Casilla del paciente: %1, %2, %3"}},
    {TextId::KdigoMapNoCell, {"No cell marked", "Ninguna casilla marcada"}},
    // the screening alert of the results: read by a screen reader, and its line on the screen
    {TextId::AlertScreeningBoth,
     {"Screening indicated: eGFR below 90, albumin/creatinine ratio above 30",
      "Cribado indicado: FGe menor de 90, cociente albúmina/creatinina mayor de 30"}},
    {TextId::AlertScreeningLowGfr, {"Screening indicated: eGFR below 90", "Cribado indicado: FGe menor de 90"}},
    {TextId::AlertScreeningAlbuminuria,
     {"Screening indicated: albumin/creatinine ratio above 30",
      "Cribado indicado: cociente albúmina/creatinina mayor de 30"}},
    {TextId::AlertLineBoth,
     {"Screening indicated: eGFR < 90, ACR > 30", "Cribado indicado: FGe < 90, CAC > 30"}},
    {TextId::AlertLineLowGfr, {"Screening indicated: eGFR < 90", "Cribado indicado: FGe < 90"}},
    {TextId::AlertLineAlbuminuria, {"Screening indicated: ACR > 30 mg/g", "Cribado indicado: CAC > 30 mg/g"}},

    // ---- Renal report (copied to the clipboard) ----
    {TextId::ReportEntryData, {"ENTRY DATA:", "ENTRADA DE DATOS:"}},
    {TextId::ReportAge, {"Age: ", "Edad: "}},
    {TextId::ReportYears, {" Years.", " años."}},
    {TextId::ReportWeight, {"Weight: ", "Peso: "}},
    {TextId::ReportHeight, {"Height: ", "Estatura: "}},
    {TextId::ReportMetres, {" m.", " metros"}},
    {TextId::ReportSerumCreatinine, {"Serum Creatinine: ", "Creatinina en Sangre: "}},
    {TextId::ReportUrineCreatinine, {"Urine Creatinine: ", "Creatinina en Orina: "}},
    {TextId::ReportSerumCystatin, {"Serum Cystatin C: ", "Cistatina C en Sangre: "}},
    {TextId::ReportAlbuminuriaUnit, {" mg/L or ug/mL.", " mg/L o ug/mL."}},
    {TextId::ReportAlbumin, {"Albumin: ", "Albúmina: "}},
    {TextId::ReportCalcium, {"Calcium (Ca): ", "Calcio (Ca): "}},
    {TextId::ReportSexMale, {"Sex: MALE.", "Sexo: MASCULINO."}},
    {TextId::ReportSexFemale, {"Sex: FEMALE.", "Sexo: FEMENINO."}},
    {TextId::ReportAfroAmerican, {"AFROAMERICAN RACE.", "RAZA AFROAMERICANA."}},
    {TextId::ReportOutputData, {"OUTPUT DATA:", "SALIDA DE DATOS:"}},
    {TextId::ReportStage, {"CKD STAGE: ", "ESTADIO ERC: "}},
    {TextId::ReportBmi, {"B.M.I: ", "I.M.C: "}},
    {TextId::ReportBodySurface, {"Body Surface: ", "Superficie Corporal: "}},
    {TextId::ReportCockcroftGaultBsa, {"Cockcroft-Gault (Body Surface): ", "Cockcroft-Gault (Sup.Corporal): "}},
    {TextId::ReportCkdEpi2009, {"CKD-EPI 2009: ", "CKD-EPI 2009: "}, Texts::SameInEveryLanguage},
    {TextId::ReportCkdEpiCreatCys,
     {"CKD-EPI 2012 (Creatinine Cystatin): ", "CKD-EPI 2012 (Creatinina Cistatina): "}},
    {TextId::ReportCkdEpiCys, {"CKD-EPI 2012 (Cystatin C): ", "CKD-EPI 2012 (Cistatina C): "}},
    {TextId::ReportRatio, {"Album./Creatinine in Urine: ", "Albúmina/Creatinina en Orina: "}},
    {TextId::ReportRatioSetByHand, {" mg/g (set by hand).", " mg/g (fijado a mano)."}},
    {TextId::ReportCorrectedCalcium, {"Corrected Ca by Albumin: ", "Ca corregido por Albúmina: "}},
    {TextId::ReportCkdEpi2021CreatCys,
     {"CKD-EPI 2021 (Creatinine Cystatin): ",
      "CKD-EPI 2021 (Creatinina Cistatina): "}},
    {TextId::ReportCkidU25Creatinine, {"CKiD U25 (Creatinine): ", "CKiD U25 (Creatinina): "}},
    {TextId::ReportCkidU25Cystatin, {"CKiD U25 (Cystatin C): ", "CKiD U25 (Cistatina C): "}},
    {TextId::ReportStagingEquation, {"Staging equation: ", "Ecuación de estadificación: "}},
    // The report's header: when, and in which units
    {TextId::ReportCalculatedAt, {"Calculated: ", "Calculado: "}},
    {TextId::ReportCalculatedAtUnknown, {"Calculated: time not recorded.", "Calculado: hora no registrada."}},
    {TextId::ReportNotCalculated, {"Not calculated yet.", "Sin calcular todavía."}},
    {TextId::ReportUnitsConventional,
     {"Units: conventional (creatinine, urea and calcium in mg/dL, albumin in g/dL, cystatin C and "
      "albuminuria in mg/L, ratio in mg/g).",
      "Unidades: convencionales (creatinina, urea y calcio en mg/dL, albúmina en g/dL, cistatina C y "
      "albuminuria en mg/L, cociente en mg/g)."}},
    // The further eGFRs, each line's label naming its equation and year
    {TextId::ReportCkdEpi2021, {"CKD-EPI 2021: ", "CKD-EPI 2021: "}, Texts::SameInEveryLanguage},
    {TextId::ReportEkfcCreatinine, {"EKFC (Creatinine): ", "EKFC (Creatinina): "}},
    {TextId::ReportEkfcCystatin, {"EKFC (Cystatin C): ", "EKFC (Cistatina C): "}},
    {TextId::ReportEkfcCreatCys, {"EKFC (Creatinine Cystatin C): ", "EKFC (Creatinina Cistatina C): "}},
    // %1: why (a Gap text)
    {TextId::ReportNoStage, {"No CKD stage: %1.", "Sin estadio ERC: %1."}},
    // %1: the equation, %2: its value
    {TextId::ReportConfirmation,
     {"Cystatin C confirmation, %1: %2 (mL/min)/1.73 m2", "Confirmación con cistatina C, %1: %2 (mL/min)/1.73 m2"}},
    // %1: a G category ("G2")
    {TextId::ReportSameCategory,
     {"%1, the same G category as the staging eGFR", "%1, la misma categoría G que el FGe de estadificación"}},
    // %1: the G category of another eGFR, %2: that of the staging eGFR (report
    // and batch notes, hence no comma)
    {TextId::CategoryDiffers,
     {"%1 while the staging eGFR is %2", "%1 mientras que el FGe de estadificación es %2"}},
    // %1: "CKiD U25 (Creatinine)", %2: the staging equation, %3: the value
    {TextId::ReportCkidU25Beside,
     {"%1 beside %2, 18 to 25 years: %3 (mL/min)/1.73 m2", "%1 junto a %2, de 18 a 25 años: %3 (mL/min)/1.73 m2"}},
    // %1: the region of the baseline risks, %2 and %3: percent
    {TextId::ReportKfre,
     {"Kidney failure risk (KFRE, 4 variables, Tangri 2011, recalibrated 2016, %1): 2 years %2 %, 5 years %3 %.",
      "Riesgo de insuficiencia renal (KFRE, 4 variables, Tangri 2011, recalibrada 2016, %1): a 2 años %2 %, "
      "a 5 años %3 %."}},
    {TextId::ReportKfreNorthAmerica, {"North America", "Norteamérica"}},
    {TextId::ReportKfreOther, {"outside North America", "fuera de Norteamérica"}},
    {TextId::ReportKfreBelowValidatedRange,
     {"KFRE: eGFR under 10, outside the range the equation was validated in.",
      "KFRE: FGe menor que 10, fuera del intervalo en el que se validó la ecuación."}},
    // Why a value or a stage is missing (screens, report, batch notes)
    {TextId::GapHeightNeededForCkidU25, {"height needed for CKiD U25", "se necesita la talla para CKiD U25"}},
    {TextId::GapNotGradedUnderTwo,
     {"no G category and no screening alert under 2 years (KDIGO does not grade the GFR before 2 years)",
      "sin categoría G ni alerta de cribado antes de los 2 años (KDIGO no gradúa el FG antes de los 2 años)"}},
    {TextId::GapNoStagingValue,
     {"the staging equation gives no eGFR", "la ecuación de estadificación no da FGe"}},
    {TextId::GapNoRatio, {"no albumin/creatinine ratio", "sin cociente albúmina/creatinina"}},

    // ---- Command line and batch screening (messages to standard error) ----
    {TextId::CommandNeedsValue, {"%1 needs a value", "%1 necesita un valor"}},
    {TextId::CommandUnknownArgument, {"unknown argument \"%1\"", "argumento desconocido \"%1\""}},
    {TextId::BatchCommas, {"commas", "comas"}},
    {TextId::BatchSemicolons, {"semicolons", "puntos y coma"}},
    {TextId::BatchTabs, {"tabs", "tabuladores"}},
    {TextId::BatchOr, {" or ", " o "}},
    {TextId::BatchHeaderTooLong, {"the header row is too long", "la fila de cabecera es demasiado larga"}},
    {TextId::BatchHeaderQuote,
     {"the header row has a misplaced or unclosed quote",
      "la fila de cabecera tiene una comilla mal colocada o sin cerrar"}},
    {TextId::BatchHeaderTooManyColumns,
     {"the header has %1 columns; at most %2 are allowed",
      "la cabecera tiene %1 columnas; se admiten %2 como máximo"}},
    {TextId::BatchHeaderColumnTwice,
     {"the header names the column \"%1\" twice",
      "la cabecera nombra dos veces la columna \"%1\""}},
    {TextId::BatchHeaderNoColumns,
     {"the header names none of the required columns (%1) with %2 between "
      "its fields",
      "la cabecera no nombra ninguna de las columnas necesarias (%1) con %2 "
      "entre sus campos"}},
    {TextId::BatchHeaderLacksColumn, {"the header lacks the column %1", "a la cabecera le falta la columna %1"}},
    {TextId::BatchHeaderLacksColumns, {"the header lacks the columns %1", "a la cabecera le faltan las columnas %1"}},
    {TextId::BatchHeaderResultName,
     {"the input has a column %1, the name of a results column; rename or "
      "remove it",
      "la entrada tiene una columna %1, nombre de una columna de los "
      "resultados; cámbiele el nombre o quítela"}},
    {TextId::BatchRowProblem, {"row %1 (line %2): %3", "fila %1 (línea %2): %3"}},
    {TextId::BatchWideEncoding,
     {"the file is encoded as %1, which is not supported; save it as UTF-8 "
      "(\"CSV UTF-8\")",
      "el archivo está codificado en %1, que no se admite; guárdelo como UTF-8 "
      "(\"CSV UTF-8\")"}},
    {TextId::BatchCannotReadInput, {"cannot read the input: %1", "no se puede leer la entrada: %1"}},
    {TextId::BatchCannotWriteResults, {"cannot write the results: %1", "no se pueden escribir los resultados: %1"}},
    {TextId::BatchEmptyFile,
     {"the file is empty: there is no header row",
      "el archivo está vacío: no hay fila de cabecera"}},
    {TextId::BatchGivenTwice, {"%1 is given twice", "%1 aparece dos veces"}},
    {TextId::BatchNeedsFileName,
     {"%1 needs a file name (or - for the standard stream)",
      "%1 necesita un nombre de archivo (o - para el flujo estándar)"}},
    {TextId::BatchEquationNeeds,
     {"--equation needs 2009, 2021 or ekfc", "--equation necesita 2009, 2021 o ekfc"}},
    {TextId::BatchDelimiterNeeds,
     {"--delimiter needs auto, comma, semicolon or tab",
      "--delimiter necesita auto, comma, semicolon o tab"}},
    {TextId::BatchNeedsBatch, {"%1 needs --batch FILE", "%1 necesita --batch ARCHIVO"}},
    {TextId::BatchIsFolder, {"it is a folder", "es una carpeta"}},
    {TextId::BatchProgress, {"velnora: %1 %2, %3 rows/s", "velnora: %1 %2, %3 filas/s"}},
    {TextId::BatchRow, {"row", "fila"}},
    {TextId::BatchRows, {"rows", "filas"}},
    {TextId::BatchProgressPercent, {", %1%", ", %1 %"}},
    {TextId::BatchProgressLeft, {", %1 left", ", quedan %1"}},
    {TextId::BatchOutputClosed, {"standard output is closed", "la salida estándar está cerrada"}},
    {TextId::BatchSeeHelp, {" (see velnora --help)", " (véase velnora --help)"}},
    {TextId::BatchCannotWriteHelp, {"cannot write the help: %1", "no se puede escribir la ayuda: %1"}},
    {TextId::BatchStandardInput, {"standard input", "entrada estándar"}},
    {TextId::BatchCannotReadFile, {"cannot read %1: %2", "no se puede leer %1: %2"}},
    {TextId::BatchInputClosed,
     {"cannot read standard input: it is closed",
      "no se puede leer la entrada estándar: está cerrada"}},
    {TextId::BatchWouldOverwriteInput,
     {"%1 is the input file; the results are never written over it",
      "%1 es el archivo de entrada; los resultados nunca se escriben encima de él"}},
    {TextId::BatchStandardOutput, {"standard output", "la salida estándar"}},
    {TextId::BatchNameNotUtf8,
     {"cannot write %1: the name is not valid UTF-8; write to standard output "
      "(--out -) and redirect it",
      "no se puede escribir %1: el nombre no es UTF-8 válido; escriba en la salida "
      "estándar (--out -) y rediríjala"}},
    {TextId::BatchCannotWriteFile, {"cannot write %1: %2", "no se puede escribir %1: %2"}},
    {TextId::BatchLeftAsItWas, {"%1 was left as it was", "%1 se ha dejado como estaba"}},
    {TextId::BatchCannotWriteStandardOutput,
     {"cannot write standard output: %1",
      "no se puede escribir en la salida estándar: %1"}},
    {TextId::BatchRowsHadErrors,
     {"%1: %2 of %3 rows had errors; see the error column",
      "%1: %2 de %3 filas tenían errores; véase la columna error"}},
    // The problems of a row: the English column goes into the error column
    {TextId::BatchMissingValue, {"missing value", "falta el valor"}},
    {TextId::BatchAmbiguousNumber,
     {"ambiguous number (the point may separate thousands; write the decimals after a comma): %1",
      "número ambiguo (el punto puede separar los miles; escriba los decimales tras una coma): %1"}},
    {TextId::BatchGroupedNumber,
     {"not a number (write it without a thousands separator): %1",
      "no es un número (escríbalo sin separador de miles): %1"}},
    {TextId::BatchDecimalPoint,
     {"not a number (the decimal separator is a point): %1",
      "no es un número (el separador decimal es el punto): %1"}},
    {TextId::BatchNotANumber, {"not a number: %1", "no es un número: %1"}},
    {TextId::BatchTooSmall,
     {"%1 is too small a number to represent", "%1 es un número demasiado pequeño para representarlo"}},
    {TextId::BatchBelowMinimum, {"%1 is below the minimum 0", "%1 es menor que el mínimo 0"}},
    {TextId::BatchAboveMaximum, {"%1 is above the maximum %2", "%1 supera el máximo %2"}},
    {TextId::BatchSexValue, {"must be M or F: %1", "debe ser M o F: %1"}},
    {TextId::BatchAfroValue,
     {"must be 0 or 1, yes or no, true or false: %1", "debe ser 0 o 1, yes o no, true o false: %1"}},
    {TextId::BatchStrayQuote,
     {"a quote inside a field that does not start with one",
      "una comilla dentro de un campo que no empieza por comilla"}},
    {TextId::BatchTextAfterQuote, {"text after the closing quote", "texto tras la comilla de cierre"}},
    {TextId::BatchUnterminated,
     {"a quoted field is not closed before the end of the file",
      "un campo entre comillas no se cierra antes del final del archivo"}},
    {TextId::BatchRowTooLong, {"the row is longer than %1 KiB", "la fila ocupa más de %1 KiB"}},
    {TextId::BatchRowField, {"the row has %1 field, the header %2", "la fila tiene %1 campo y la cabecera %2"}},
    {TextId::BatchRowFields, {"the row has %1 fields, the header %2", "la fila tiene %1 campos y la cabecera %2"}},
    {TextId::BatchAgeForScreening,
     {"must be above 0 for the screening check", "debe ser mayor que 0 para la comprobación del cribado"}},
    {TextId::BatchNoteKfreBelowValidatedRange,
     {"eGFR under 10 (outside the validated range)", "FGe menor que 10 (fuera del intervalo validado)"}},
    // The units of the input columns in the help
    {TextId::HelpUnitYears, {"years", "años"}},
    {TextId::HelpUnitKg, {"kg", "kg"}, Texts::SameInEveryLanguage},
    {TextId::HelpUnitM, {"m", "m"}, Texts::SameInEveryLanguage},
    {TextId::HelpUnitSerumMgDl, {"mg/dL (serum)", "mg/dL (suero)"}},
    {TextId::HelpUnitMgDl, {"mg/dL", "mg/dL"}, Texts::SameInEveryLanguage},
    {TextId::HelpUnitSerumMgL, {"mg/L (serum)", "mg/L (suero)"}},
    {TextId::HelpUnitAlbuminuria, {"mg/L (= ug/mL)", "mg/L (= ug/mL)"}, Texts::SameInEveryLanguage},
    {TextId::HelpUnitUrineMgDl, {"mg/dL (urine)", "mg/dL (orina)"}},
    {TextId::HelpUnitSerumGDl, {"g/dL (serum)", "g/dL (suero)"}},

    // ---- Command line help ----
    {TextId::HelpRange, {"0 to %1", "0 a %1"}},
    {TextId::HelpRangeDecimals, {".99", ",99"}},
    {TextId::HelpUsage,
     {"Usage: velnora                                start the window\n"
      "       velnora --batch FILE [--out FILE] [--equation 2009|2021|ekfc]\n"
      "               [--delimiter auto|comma|semicolon|tab] [--units conventional|si]\n"
      "               [--reports DIR [--reports-all] [--paper a4|letter]]\n"
      "                                              batch renal screening\n"
      "       velnora --follow-up FILE [--out FILE] [--equation 2009|2021|ekfc]\n"
      "               [--delimiter auto|comma|semicolon|tab] [--units conventional|si]\n"
      "                                              renal follow-up of a cohort\n"
      "       velnora --family FILE.ped [--proband ID] [--out FILE]\n"
      "                                              a family's risks and relatives to test\n"
      "       velnora --help                         this text\n"
      "       velnora --version                      the program's name and version\n"
      "       velnora --settings                     the settings in force, by file\n"
      "\n"
      "Batch renal screening reads one patient per row of a CSV file (FILE, or - for\n"
      "standard input) and writes the same rows with the renal calculator's twelve\n"
      "results, the CKD stage and the Fabry disease screening decision to the --out\n"
      "file (or standard output when --out is absent or -). The numbers come from the\n"
      "same code as the calculator screen. No display is needed. The results are\n"
      "never written over the input file. A run longer than a second shows its\n"
      "progress on standard error when that is a terminal.\n"
      "\n"
      "Staging: the equation is --equation when given, else [renal] equation of the\n"
      "settings in force (see the settings below; the window uses the same), else\n"
      "2009. An equation an administrator has locked cannot be changed: --equation\n"
      "naming another is refused (exit status 2), for --batch, --reports and\n"
      "--follow-up alike. Earlier versions staged the batch with 2009 whatever the\n"
      "settings said. A run whose equation came from the settings names it on\n"
      "standard error. With 2009 or 2021, patients under 18 are\n"
      "staged with CKiD U25 creatinine and adults with CKD-EPI 2009 or the race-free\n"
      "CKD-EPI 2021 (where afro has no effect on the stage); with --equation ekfc,\n"
      "every patient from 2 years is staged with EKFC creatinine. The stage and\n"
      "egfr_alert use that equation's value rounded to two decimals. Under 2 years\n"
      "there is no G category and no screening alert (KDIGO does not grade the GFR\n"
      "before 2 years): the stage is \"-\" and the alert cells are empty.\n"
      "\n"
      "Input: values separated by commas, semicolons or tabs, with RFC 4180 quoting,\n"
      "LF or CR LF line ends, UTF-8 with or without a byte-order mark. The first row\n"
      "names the columns, in any order and any letter case, at most 1000 of them;\n"
      "other columns (an identifier, say) are carried through unchanged, but none\n"
      "may have the name of a result column. The delimiter is the first of comma,\n"
      "semicolon and tab under which the header row names every required column\n"
      "(--delimiter auto, the default); --delimiter comma, semicolon or tab sets it.\n"
      "With a comma, numbers use a decimal point; with a semicolon or a tab (as\n"
      "spreadsheets write in languages with a decimal comma), a decimal comma or\n"
      "point. Numbers have no thousands separator: 1.234,5 is refused, and so is a\n"
      "point followed by three digits in a semicolon or tab file (1.234 may mean\n"
      "1234). The age is taken as given, decimals and all: every age rule compares\n"
      "the exact age (under 1, 2, 18 and 50 years; 1 to 25 for CKiD U25; 2 to 25\n"
      "for the EKFC creatinine Q), whereas the calculator's window holds whole\n"
      "years. The other values are rounded to two decimals, as the calculator's\n"
      "fields hold them. A value outside its range is an error.\n"
      "\n"
      "Units: conventional (the default) or, with --units si, SI: creatinine in\n"
      "umol/L (whole), urea in mmol/L (one decimal), urine creatinine and calcium in\n"
      "mmol/L and albumin in g/L (two decimals), in the same columns; acr is then\n"
      "written in mg/mmol and corrected_calcium in mmol/L. The equations work on the\n"
      "values converted to conventional units, unrounded. The A category of the stage\n"
      "and albuminuria_alert follow each system's own KDIGO limits: A1 up to 29 mg/g,\n"
      "A2 30 to 299, A3 from 300, an alert above 30 mg/g; in SI, A1 below 3 mg/mmol,\n"
      "A2 3 to 30, A3 above 30, an alert above 3 mg/mmol. Near a limit the two can\n"
      "differ (28 mg/g is A1; its 3.17 mg/mmol is A2).\n"
      "\n"
      "  column             unit                          range\n",
      "Uso: velnora                                  abre la ventana\n"
      "     velnora --batch ARCHIVO [--out ARCHIVO] [--equation 2009|2021|ekfc]\n"
      "             [--delimiter auto|comma|semicolon|tab] [--units conventional|si]\n"
      "             [--reports CARPETA [--reports-all] [--paper a4|letter]]\n"
      "                                              cribado renal por lotes\n"
      "     velnora --follow-up ARCHIVO [--out ARCHIVO] [--equation 2009|2021|ekfc]\n"
      "             [--delimiter auto|comma|semicolon|tab] [--units conventional|si]\n"
      "                                              seguimiento renal de una cohorte\n"
      "     velnora --family ARCHIVO.ped [--proband ID] [--out ARCHIVO]\n"
      "                                              riesgos y familiares a estudiar\n"
      "     velnora --help                           este texto\n"
      "     velnora --version                        nombre y versión del programa\n"
      "     velnora --settings                       los ajustes en vigor y su origen\n"
      "\n"
      "El cribado renal por lotes lee un paciente por fila de un archivo CSV (ARCHIVO,\n"
      "o - para la entrada estándar) y escribe las mismas filas con los doce\n"
      "resultados de la calculadora renal, el estadio de ERC y la decisión del\n"
      "cribado de la enfermedad de Fabry en el archivo de --out (o en la salida\n"
      "estándar cuando falta --out o es -). Los números salen del mismo código que la\n"
      "pantalla de la calculadora. No hace falta pantalla gráfica. Los resultados\n"
      "nunca se escriben encima del archivo de entrada. Una ejecución de más de un\n"
      "segundo muestra su avance en la salida de error cuando esta es un terminal.\n"
      "\n"
      "Estadificación: la ecuación es la de --equation si se da; si no, [renal]\n"
      "equation de los ajustes en vigor (véanse los ajustes más abajo; la ventana\n"
      "usa la misma); si no, 2009. Una ecuación fijada por el administrador no se\n"
      "puede cambiar: --equation con otra se rechaza (estado de salida 2), en\n"
      "--batch, --reports y --follow-up por igual. Las versiones anteriores\n"
      "estadificaban el lote con 2009 dijeran lo que dijeran los ajustes. Una\n"
      "ejecución cuya ecuación viene de los ajustes la nombra en la salida de\n"
      "error. Con 2009 o 2021, los pacientes\n"
      "menores de 18 años se estadifican con CKiD U25 creatinina y los adultos con\n"
      "CKD-EPI 2009 o con CKD-EPI 2021 sin raza (con la que afro no cambia el\n"
      "estadio); con --equation ekfc, todo paciente desde los 2 años se estadifica\n"
      "con EKFC creatinina. El estadio y egfr_alert usan el valor de esa ecuación\n"
      "redondeado a dos decimales. Antes de los 2 años no hay categoría G ni alerta\n"
      "de cribado (KDIGO no gradúa el FG antes de los 2 años): el estadio es \"-\" y\n"
      "las celdas de alerta quedan vacías.\n"
      "\n"
      "Entrada: valores separados por comas, puntos y coma o tabuladores, con las\n"
      "comillas de RFC 4180, finales de línea LF o CR LF, en UTF-8 con o sin marca\n"
      "de orden de bytes. La primera fila nombra las columnas, en cualquier orden y\n"
      "con mayúsculas o minúsculas, 1000 columnas como máximo; las demás columnas\n"
      "(un identificador, por ejemplo) pasan sin cambios, pero ninguna puede llevar\n"
      "el nombre de una columna de resultados. El separador es el primero de coma,\n"
      "punto y coma y tabulador con el que la fila de cabecera nombra todas las\n"
      "columnas necesarias (--delimiter auto, por defecto); --delimiter comma,\n"
      "semicolon o tab lo fija. Con coma, los números llevan punto decimal; con\n"
      "punto y coma o tabulador (como escriben las hojas de cálculo en idiomas con\n"
      "coma decimal), coma o punto decimal. Los números no llevan separador de\n"
      "miles: 1.234,5 se rechaza, y también un punto seguido de tres cifras en un\n"
      "archivo con punto y coma o tabulador (1.234 podría ser 1234). La edad se toma\n"
      "tal como viene, con sus decimales: toda regla de edad compara la edad exacta\n"
      "(menos de 1, 2, 18 y 50 años; de 1 a 25 para CKiD U25; de 2 a 25 para la Q de\n"
      "EKFC creatinina), mientras que la ventana de la calculadora guarda años\n"
      "enteros. Los demás valores se redondean a dos decimales, como los guardan los\n"
      "campos de la calculadora. Un valor fuera de su intervalo es un error.\n"
      "\n"
      "Unidades: convencionales (por defecto) o, con --units si, SI: creatinina en\n"
      "umol/L (entera), urea en mmol/L (un decimal), creatinina en orina y calcio en\n"
      "mmol/L y albúmina en g/L (dos decimales), en las mismas columnas; acr se\n"
      "escribe entonces en mg/mmol y corrected_calcium en mmol/L. Las ecuaciones\n"
      "calculan con los valores convertidos a unidades convencionales, sin redondear.\n"
      "La categoría A del estadio y albuminuria_alert siguen los límites KDIGO de cada\n"
      "sistema: A1 hasta 29 mg/g, A2 de 30 a 299, A3 desde 300, alerta por encima de\n"
      "30 mg/g; en SI, A1 por debajo de 3 mg/mmol, A2 de 3 a 30, A3 por encima de 30,\n"
      "alerta por encima de 3 mg/mmol. Cerca de un límite pueden diferir (28 mg/g es\n"
      "A1; sus 3,17 mg/mmol son A2).\n"
      "\n"
      "  columna            unidad                        intervalo\n"}},
    {TextId::HelpOutput,
     {"  sex                M or F\n"
      "  afro               Afro-American origin: 0 or 1, yes or no, true or false\n"
      "Required values: age, creatinine, sex, afro. Optional values: weight, height,\n"
      "urea, cystatin_c, albuminuria (up to 10000.99 mg/L), urine_creatinine,\n"
      "albumin, calcium: an empty one is not measured; an unreadable or\n"
      "out-of-range one is left out with a note in calculation_notes. Either way\n"
      "only the results that need it are empty (no height: no body surface, but\n"
      "Cockcroft-Gault). Such rows were errors in earlier versions: they now get\n"
      "results, and the exit status counts them no more.\n"
      "\n"
      "Output: the input columns, then\n"
      "  bmi                 body-mass index, kg/m2\n"
      "  body_surface        body surface (Du Bois), m2\n"
      "  cockcroft_gault     Cockcroft-Gault clearance, mL/min\n"
      "  cockcroft_gault_bsa Cockcroft-Gault corrected for body surface, mL/min/1.73 m2\n"
      "  mdrd4               MDRD-4 (186), mL/min/1.73 m2\n"
      "  mdrd4_idms          MDRD-4 IDMS (175), mL/min/1.73 m2\n"
      "  mdrd6               MDRD-6, mL/min/1.73 m2\n"
      "  ckd_epi             CKD-EPI 2009 creatinine, mL/min/1.73 m2 (whatever stages)\n"
      "  ckd_epi_cr_cys      CKD-EPI 2012 creatinine-cystatin C, mL/min/1.73 m2\n"
      "  ckd_epi_cys         CKD-EPI 2012 cystatin C, mL/min/1.73 m2\n"
      "  acr                 urine albumin/creatinine ratio, mg/g (mg/mmol in SI)\n"
      "  corrected_calcium   calcium corrected by albumin, mg/dL (mmol/L in SI)\n"
      "  stage               CKD stage in KDIGO 2012 notation as the calculator shows it\n"
      "                      (\"2 A2\"; \"-\" when the eGFR or the ratio is not above 0,\n"
      "                      and under 2 years; an eGFR above 0 and below 15 is G5)\n"
      "  egfr_alert          1 when the staging equation's eGFR is below 90, else 0;\n"
      "                      empty when that equation gives no value or under 2 years\n"
      "  albuminuria_alert   1 when the albumin/creatinine ratio is above 30 (3 in SI);\n"
      "                      else 0;\n"
      "                      empty under 2 years\n"
      "  flowchart_path      the screening flowchart's path when either alert is 1:\n"
      "                      male_under_50, male_50_or_over or female; else empty\n"
      "  ckd_epi_2021        CKD-EPI 2021 creatinine (race-free), mL/min/1.73 m2\n"
      "  ckd_epi_2021_cr_cys CKD-EPI 2021 creatinine-cystatin C (race-free)\n"
      "  ckid_u25_cr         CKiD U25 creatinine (K x height / creatinine), ages 1-25\n"
      "  ckid_u25_cys        CKiD U25 cystatin C (K / cystatin C), ages 1-25\n"
      "  staging_equation    CKD-EPI 2009, CKD-EPI 2021, CKiD U25 or EKFC\n"
      "  ekfc_cr             EKFC creatinine, mL/min/1.73 m2, from 2 years\n"
      "  ekfc_cys            EKFC cystatin C, mL/min/1.73 m2, from 2 years\n"
      "  ekfc_cr_cys         EKFC creatinine-cystatin C (the mean of the two)\n"
      "  kfre_2y             kidney failure risk at 2 years, percent (KFRE, 4\n"
      "                      variables), from 18 years with a staging eGFR under 60\n"
      "                      and a ratio above 0; baseline risks outside North America\n"
      "                      unless the settings say [renal] kfre_region=north_america\n"
      "  kfre_5y             the same at 5 years\n"
      "  calculation_notes   why the stage is \"-\" or CKiD U25 creatinine has no value\n"
      "                      (\"height needed for CKiD U25\"); a cystatin C eGFR of the\n"
      "                      staging family, or from 18 to 25 years CKiD U25, in\n"
      "                      another G category than the stage; a KFRE with an eGFR\n"
      "                      under 10 (outside its validated range); separated by \"; \"\n"
      "  error               why the row has no results; empty when it has them\n"
      "The results keep the input's delimiter. Numbers have two decimals and no\n"
      "grouping, with a decimal point when the delimiter is a comma and a decimal\n"
      "comma when it is a semicolon or a tab. A cell is empty where the calculator\n"
      "shows \"-.--\" (an eGFR with a creatinine of 0, say), and the CKiD U25 cells\n"
      "outside ages 1 to 25 or when an input is 0; without an eGFR the stage is \"-\"\n"
      "and egfr_alert empty. The words in the results (the error column among them) are\n"
      "English whatever the language of the messages, so that the same input gives\n"
      "the same file everywhere.\n"
      "\n"
      "References: CKD-EPI 2009, Levey AS et al. Ann Intern Med 2009;150:604-12.\n"
      "CKD-EPI 2012 (cystatin C), Inker LA et al. N Engl J Med 2012;367:20-9.\n"
      "CKD-EPI 2021 (race-free), Inker LA et al. N Engl J Med 2021;385:1737-49.\n"
      "EKFC creatinine, Pottel H et al. Ann Intern Med 2021;174:183-91; EKFC\n"
      "cystatin C, Pottel H et al. N Engl J Med 2023;388:333-43. KFRE, Tangri N et\n"
      "al. JAMA 2011;305:1553-9, recalibrated in JAMA 2016;315:164-74.\n"
      "CKiD U25, Pierce CB et al. Kidney Int 2021;99:948-56: K (creatinine) boys\n"
      "39.0 x 1.008^(age-12) under 12, 39.0 x 1.045^(age-12) 12 to under 18, 50.8 from\n"
      "18; girls 36.1 x 1.008^(age-12), 36.1 x 1.023^(age-12), 41.4. K (cystatin C)\n"
      "boys 87.2 x 1.011^(age-15) under 15, 87.2 x 0.960^(age-15) 15 to under 18, 77.1\n"
      "from 18; girls 79.9 x 1.004^(age-12) under 12, 79.9 x 0.974^(age-12) 12 to\n"
      "under 18, 68.3 from 18. MDRD: Levey AS et al. Ann Intern Med 1999;130:461-70\n"
      "and 2006;145:247-54. Cockcroft DW, Gault MH. Nephron 1976;16:31-41. Stages:\n"
      "KDIGO 2012, Kidney Int Suppl 2013;3:1-150.\n"
      "\n"
      "A row that cannot be read (a missing or non-numeric value, an unknown sex, a\n"
      "value out of range, a wrong number of fields) is written with empty results and\n"
      "a message naming the column in error, and a line on standard error gives its\n"
      "row number; the other rows are processed. An age of 0 gives the results but no\n"
      "screening decision (the calculator asks to check the input values), with a\n"
      "message in error.\n"
      "\n"
      "Messages on standard error and this help follow the language of LC_ALL,\n"
      "LC_MESSAGES or LANG (the first that is set): Spanish when it starts with \"es\",\n"
      "English otherwise.\n"
      "\n"
      "Exit status: 0 every row was computed; 1 some rows had errors; 2 the input could\n"
      "not be read, its header is unusable (a required column missing, more than 1000\n"
      "columns, or one named as a result column), the results could not be\n"
      "written, or --equation named another equation than a locked one.\n",
      "  sex                M o F\n"
      "  afro               origen afroamericano: 0 o 1, yes o no, true o false\n"
      "Valores necesarios: age, creatinine, sex, afro. Valores opcionales: weight,\n"
      "height, urea, cystatin_c, albuminuria (hasta 10000,99 mg/L),\n"
      "urine_creatinine, albumin, calcium: uno vacío no se midió; uno ilegible o\n"
      "fuera de intervalo queda sin usar con una nota en calculation_notes. En\n"
      "ambos casos solo quedan vacíos los resultados que lo necesitan (sin talla:\n"
      "sin superficie corporal, pero con Cockcroft-Gault). Esas filas eran errores\n"
      "en versiones anteriores: ahora tienen resultados y ya no cuentan para el\n"
      "estado de salida.\n"
      "\n"
      "Salida: las columnas de entrada y después\n"
      "  bmi                 índice de masa corporal, kg/m2\n"
      "  body_surface        superficie corporal (Du Bois), m2\n"
      "  cockcroft_gault     aclaramiento de Cockcroft-Gault, mL/min\n"
      "  cockcroft_gault_bsa Cockcroft-Gault corregido por superficie corporal,\n"
      "                      mL/min/1,73 m2\n"
      "  mdrd4               MDRD-4 (186), mL/min/1,73 m2\n"
      "  mdrd4_idms          MDRD-4 IDMS (175), mL/min/1,73 m2\n"
      "  mdrd6               MDRD-6, mL/min/1,73 m2\n"
      "  ckd_epi             CKD-EPI 2009 creatinina, mL/min/1,73 m2 (sea cual sea la\n"
      "                      ecuación que estadifica)\n"
      "  ckd_epi_cr_cys      CKD-EPI 2012 creatinina-cistatina C, mL/min/1,73 m2\n"
      "  ckd_epi_cys         CKD-EPI 2012 cistatina C, mL/min/1,73 m2\n"
      "  acr                 cociente albúmina/creatinina en orina, mg/g (SI: mg/mmol)\n"
      "  corrected_calcium   calcio corregido por la albúmina, mg/dL (mmol/L en SI)\n"
      "  stage               estadio de ERC en notación KDIGO 2012 tal como lo muestra\n"
      "                      la calculadora (\"2 A2\"; \"-\" cuando el FGe o el cociente\n"
      "                      no es mayor que 0, y antes de los 2 años; un FGe mayor\n"
      "                      que 0 y menor que 15 es G5)\n"
      "  egfr_alert          1 cuando el FGe de la ecuación que estadifica es menor\n"
      "                      que 90; si no, 0; vacía cuando esa ecuación no da valor\n"
      "                      y antes de los 2 años\n"
      "  albuminuria_alert   1 cuando el cociente albúmina/creatinina es mayor que 30\n"
      "                      (3 en SI); si no, 0; vacía antes de los 2 años\n"
      "  flowchart_path      la rama del diagrama de cribado cuando alguna alerta es 1:\n"
      "                      male_under_50, male_50_or_over o female; si no, vacía\n"
      "  ckd_epi_2021        CKD-EPI 2021 creatinina (sin raza), mL/min/1,73 m2\n"
      "  ckd_epi_2021_cr_cys CKD-EPI 2021 creatinina-cistatina C (sin raza)\n"
      "  ckid_u25_cr         CKiD U25 creatinina (K x talla / creatinina), de 1 a 25\n"
      "                      años\n"
      "  ckid_u25_cys        CKiD U25 cistatina C (K / cistatina C), de 1 a 25 años\n"
      "  staging_equation    CKD-EPI 2009, CKD-EPI 2021, CKiD U25 o EKFC\n"
      "  ekfc_cr             EKFC creatinina, mL/min/1,73 m2, desde los 2 años\n"
      "  ekfc_cys            EKFC cistatina C, mL/min/1,73 m2, desde los 2 años\n"
      "  ekfc_cr_cys         EKFC creatinina-cistatina C (la media de las dos)\n"
      "  kfre_2y             riesgo de insuficiencia renal a 2 años, en porcentaje\n"
      "                      (KFRE, 4 variables), desde los 18 años con un FGe de\n"
      "                      estadificación menor que 60 y un cociente mayor que 0;\n"
      "                      riesgos basales de fuera de Norteamérica salvo que los\n"
      "                      ajustes digan [renal] kfre_region=north_america\n"
      "  kfre_5y             lo mismo a 5 años\n"
      "  calculation_notes   por qué el estadio es \"-\" o CKiD U25 creatinina no tiene\n"
      "                      valor (\"height needed for CKiD U25\"); un FGe con\n"
      "                      cistatina C de la misma familia, o de 18 a 25 años CKiD\n"
      "                      U25, en otra categoría G que el estadio; un KFRE con un\n"
      "                      FGe menor que 10 (fuera de su intervalo validado);\n"
      "                      separadas por \"; \"\n"
      "  error               por qué la fila no tiene resultados; vacía si los tiene\n"
      "Los resultados llevan el separador de la entrada. Los números llevan dos\n"
      "decimales y no llevan separador de miles; la marca decimal es un punto cuando\n"
      "el separador es la coma, y una coma cuando es el punto y coma o el tabulador.\n"
      "Una celda queda vacía donde la calculadora muestra \"-.--\" (un FGe con una\n"
      "creatinina de 0, por ejemplo), y las celdas de CKiD U25 fuera de las edades\n"
      "de 1 a 25 o cuando un dato es 0; sin FGe el estadio es \"-\" y egfr_alert\n"
      "queda vacía.\n"
      "Las palabras de los resultados (también las de la columna error) están en\n"
      "inglés sea cual sea el idioma de los mensajes, para que la misma entrada dé\n"
      "el mismo archivo en todas partes.\n"
      "\n"
      "Referencias: CKD-EPI 2009, Levey AS et al. Ann Intern Med 2009;150:604-12.\n"
      "CKD-EPI 2012 (cistatina C), Inker LA et al. N Engl J Med 2012;367:20-9.\n"
      "CKD-EPI 2021 (sin raza), Inker LA et al. N Engl J Med 2021;385:1737-49.\n"
      "EKFC creatinina, Pottel H et al. Ann Intern Med 2021;174:183-91; EKFC\n"
      "cistatina C, Pottel H et al. N Engl J Med 2023;388:333-43. KFRE, Tangri N et\n"
      "al. JAMA 2011;305:1553-9, recalibrada en JAMA 2016;315:164-74.\n"
      "CKiD U25, Pierce CB et al. Kidney Int 2021;99:948-56: K (creatinina) niños\n"
      "39,0 x 1,008^(edad-12) antes de los 12, 39,0 x 1,045^(edad-12) de 12 a menos\n"
      "de 18, 50,8 desde los 18; niñas 36,1 x 1,008^(edad-12), 36,1 x\n"
      "1,023^(edad-12), 41,4. K (cistatina C) niños 87,2 x 1,011^(edad-15) antes de\n"
      "los 15, 87,2 x 0,960^(edad-15) de 15 a menos de 18, 77,1 desde los 18; niñas\n"
      "79,9 x 1,004^(edad-12) antes de los 12, 79,9 x 0,974^(edad-12) de 12 a menos\n"
      "de 18, 68,3 desde los 18. MDRD: Levey AS et al. Ann Intern Med\n"
      "1999;130:461-70 y 2006;145:247-54. Cockcroft DW, Gault MH.\n"
      "Nephron 1976;16:31-41. Estadios: KDIGO 2012, Kidney Int Suppl 2013;3:1-150.\n"
      "\n"
      "Una fila que no se puede leer (un valor que falta o no es un número, un sexo\n"
      "desconocido, un valor fuera de su intervalo, un número de campos distinto del\n"
      "de la cabecera) se escribe con los resultados vacíos y un mensaje que nombra\n"
      "la columna errónea, y una línea en la salida de error da su número de fila;\n"
      "las demás filas se procesan. Una edad de 0 da los resultados pero no la\n"
      "decisión del cribado (la calculadora pide revisar los datos), con un mensaje\n"
      "en error.\n"
      "\n"
      "Los mensajes de la salida de error y esta ayuda siguen el idioma de LC_ALL,\n"
      "LC_MESSAGES o LANG (el primero que tenga valor): español si empieza por \"es\",\n"
      "inglés en otro caso.\n"
      "\n"
      "Estado de salida: 0 se calcularon todas las filas; 1 algunas filas tenían\n"
      "errores; 2 no se pudo leer la entrada, su cabecera no sirve (le falta una\n"
      "columna necesaria, tiene más de 1000 columnas o una con el nombre de una\n"
      "columna de resultados), no se pudieron escribir los resultados o --equation\n"
      "nombró otra ecuación que la fijada por el administrador.\n"}},
    {TextId::HelpSettings,
     {"Settings: Velnora.ini in the program's data folder, over velnora/Velnora.ini\n"
      "in each folder of XDG_CONFIG_DIRS (see the manual); velnora --settings shows\n"
      "those in force.\n"
      "\n"
      "  setting              values             default\n",
      "Ajustes: Velnora.ini en la carpeta de datos del programa, sobre\n"
      "velnora/Velnora.ini en cada carpeta de XDG_CONFIG_DIRS (véase el manual);\n"
      "velnora --settings muestra los que están en vigor.\n"
      "\n"
      "  ajuste               valores            por defecto\n"}},
    {TextId::HelpSettingNoDefault, {"none", "ninguno"}},

    // ---- Guide pages: title and body of each ----
    {TextId::GuideSuspicionTitle, {"Diagnostic suspicion", "Sospecha diagnóstica"}},
    {TextId::GuideSuspicionBody,
     {"An index patient presents any of the following:\n"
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
      "Screen patients on dialysis, with a kidney transplant or with chronic kidney disease of unknown cause (European Renal Best Practice), and those with unexplained left ventricular hypertrophy.",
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
      "El cribado se aconseja en pacientes en diálisis, con trasplante renal o con enfermedad renal crónica de causa no filiada (recomendación de la European Renal Best Practice), y en la hipertrofia ventricular izquierda no explicada."}},
    {TextId::GuideEnzymeTitle, {"Demonstration of enzymatic defect", "Demostración del defecto enzimático"}},
    {TextId::GuideEnzymeBody,
     {"\n"
      "The current standard test is the measurement of alpha-galactosidase A activity in dried blood spots on filter paper, a simple and inexpensive technique.\n"
      "\n"
      "Alternatively, the activity can be measured in peripheral blood leukocytes or in plasma.\n"
      "\n"
      "Women always need the genetic study, because their enzyme activity may be normal; men in whom no enzyme deficit is found do not.\n"
      "\n"
      "Interpretation of enzyme activity: in males, an alpha-galactosidase A activity above 35 % of normal rules out the diagnosis; in females the activity is not reliable and the genetic study is recommended.",
      "\n"
      "La prueba de referencia actual es la determinación de la actividad de alfa-galactosidasa A en gota de sangre seca sobre papel de filtro, una técnica sencilla y económica.\n"
      "\n"
      "Como alternativa, la actividad puede medirse en leucocitos de sangre periférica o en plasma.\n"
      "\n"
      "Las mujeres siempre necesitan el estudio genético, porque su actividad enzimática puede ser normal; los varones sin déficit enzimático no lo precisan.\n"
      "\n"
      "Interpretación de la actividad enzimática: en los varones, una actividad de alfa-galactosidasa A superior al 35 % de la normal descarta el diagnóstico; en las mujeres la actividad no es fiable y se recomienda el estudio genético."}},
    {TextId::GuideGeneTitle, {"Genetic defect demonstration", "Demostración del defecto genético"}},
    {TextId::GuideGeneBody,
     {"\n"
      "\n"
      "- Sequencing of the exons and intron/exon boundaries of the GLA gene.\n"
      "\n"
      "- Further genetic tests when needed (large deletions).\n"
      "\n"
      "- The genetic report should state the potential pathogenicity of the mutation.",
      "\n"
      "\n"
      "- Secuenciación de los exones y de las regiones intrón/exón del gen GLA.\n"
      "\n"
      "- Otras pruebas genéticas según necesidad (grandes deleciones).\n"
      "\n"
      "- El informe genético debe indicar la patogenicidad potencial de la mutación."}},
    {TextId::GuideBurdenTitle, {"Assessment of disease burden. (At the time of diagnosis and follow-up)", "Evaluación de la carga de la enfermedad (en el momento del diagnóstico y seguimiento)"}},
    {TextId::GuideBurdenBody,
     {"\n"
      "\n"
      "- Kidney: urine albumin/creatinine ratio and estimated glomerular filtration rate.\n"
      "\n"
      "- Heart: echocardiography, cardiac MR, rhythm study, Holter.\n"
      "\n"
      "- Central nervous system: brain MRI.\n"
      "\n"
      "- Other tests by clinical indication: pain scales, audiometry.",
      "\n"
      "\n"
      "- Riñón: cociente albúmina/creatinina en orina y filtrado glomerular estimado.\n"
      "\n"
      "- Corazón: ecocardiografía, RM cardíaca, estudio del ritmo, Holter.\n"
      "\n"
      "- Sistema nervioso central: RM cerebral.\n"
      "\n"
      "- Otras pruebas según indicación clínica: escalas de dolor, audiometría."}},
    {TextId::GuideConfirmationTitle, {"Confirmation that the signs and symptoms are the result of Fabry's Disease", "Confirmación de que los signos y síntomas son resultado de la Enfermedad de Fabry."}},
    {TextId::GuideConfirmationBody,
     {"\n"
      "\n"
      "Biopsy of an affected organ (for example, renal biopsy) to detect large glycosphingolipid deposits by electron microscopy.\n"
      "\n"
      "Raised Lyso-Gb3 in plasma.",
      "\n"
      "\n"
      "Biopsia (por ejemplo, renal) para detectar grandes depósitos de glucoesfingolípidos por microscopía electrónica.\n"
      "\n"
      "Lyso-Gb3 elevado en plasma."}},
    {TextId::GuideFamilyTitle, {"Family Study", "Estudio Familiar"}},
    {TextId::GuideFamilyBody,
     {"\n"
      "\n"
      "- Siblings.\n"
      "\n"
      "- Male patients: maternal line and daughters.\n"
      "\n"
      "- Female patients: both parental lines, sons and daughters.",
      "\n"
      "\n"
      "- Hermanos y hermanas.\n"
      "\n"
      "- Varones: línea materna e hijas.\n"
      "\n"
      "- Mujeres: líneas materna y paterna, hijos e hijas."}},
    {TextId::GuideChildhoodTitle, {"Childhood and adolescence (<=16 years)", "Infancia y adolescencia (<= 16 años)"}},
    {TextId::GuideChildhoodBody,
     {"- Acroparesthesia and pain crises: burning pain in the palms and soles, brought on by changes in temperature, fever, stress, exercise and alcohol.\n"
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
      "- History of lethargy and fatigue, often with poor school performance.",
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
      "- Antecedentes de letargo y cansancio, a menudo con bajo rendimiento escolar."}},
    {TextId::GuideEarlyAdulthoodTitle, {"Early adulthood (17\u201330 years)", "Edad adulta temprana (17-30 años)"}},
    {TextId::GuideEarlyAdulthoodBody,
     {"- More extensive angiokeratomas.\n"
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
      "- Bradycardia, short PR interval, left ventricular hypertrophy, conduction defects.",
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
      "- Bradicardia, PR corto, hipertrofia ventricular izquierda, trastornos de la conducción."}},
    {TextId::GuideLaterAdulthoodTitle, {"Later adulthood (age>30 years)", "Edad adulta tardía (edad> 30 años)"}},
    {TextId::GuideLaterAdulthoodBody,
     {"- Heart disease: left and right ventricular hypertrophy, valve abnormalities, arrhythmias, sudden cardiac death, angina, diastolic heart failure, heart transplantation.\n"
      "\n"
      "- Chronic kidney disease, up to end-stage kidney disease treated by dialysis or kidney transplantation.\n"
      "\n"
      "- Stroke or transient ischaemic attacks, often at a young age and in the posterior circulation.\n"
      "\n"
      "- Deafness of acute or chronic onset.",
      "- Cardiopatía: hipertrofia ventricular izquierda y derecha, alteraciones valvulares, arritmias, muerte súbita cardíaca, angina, insuficiencia cardíaca diastólica, trasplante cardíaco.\n"
      "\n"
      "- Enfermedad renal crónica, hasta la enfermedad renal terminal tratada con diálisis o trasplante renal.\n"
      "\n"
      "- Ictus o accidentes isquémicos transitorios, a menudo en edad joven y en el territorio vertebrobasilar.\n"
      "\n"
      "- Sordera de inicio agudo o crónico."}},
    {TextId::GuideRenalTitle, {"RENAL", "RENAL"}, Texts::SameInEveryLanguage},
    {TextId::GuideRenalBody,
     {"Estimated glomerular filtration rate:\n"
      "CKD-EPI equation in adults and the modified Schwartz equation in children, at every visit; measured GFR when the estimate is unreliable.\n"
      "\n"
      "Proteinuria and albuminuria:\n"
      "Albuminuria above 30 mg/g or proteinuria above 300 mg/24 h are early signs of podocyte damage; proteinuria above 1 g/24 h is a poor prognostic factor for kidney survival.\n"
      "\n"
      "Renal biopsy:\n"
      "Not always needed; useful to confirm the diagnosis in variants of uncertain significance, to grade fibrosis or to rule out associated kidney diseases, which are present in up to 10 % of cases.",
      "Filtrado glomerular estimado:\n"
      "Ecuación CKD-EPI en adultos y ecuación de Schwartz modificada en niños, en cada revisión; filtrado medido si la estimación no es fiable.\n"
      "\n"
      "Proteinuria y albuminuria:\n"
      "Una albuminuria mayor de 30 mg/g o una proteinuria mayor de 300 mg/24 h son signos precoces de daño del podocito; la proteinuria mayor de 1 g/24 h es un factor de mal pronóstico renal.\n"
      "\n"
      "Biopsia renal:\n"
      "No siempre necesaria; útil para confirmar el diagnóstico en variantes de significado incierto, graduar la fibrosis o descartar nefropatías asociadas, presentes hasta en el 10 % de los casos."}},
    {TextId::GuideCardiacTitle, {"CARDIAC", "CARDÍACO"}},
    {TextId::GuideCardiacBody,
     {"Blood pressure and heart rate at every check-up.\n"
      "\n"
      "Echocardiography and ECG, once a year:\n"
      "Left ventricular hypertrophy and its progression, diastolic dysfunction and conduction disorders.\n"
      "\n"
      "Cardiac magnetic resonance imaging:\n"
      "Fibrosis of the basal lateral wall; T1 mapping shows glycosphingolipid deposits even before hypertrophy develops.",
      "Presión arterial y frecuencia cardíaca en cada revisión.\n"
      "\n"
      "Ecocardiograma y ECG, una vez al año:\n"
      "Hipertrofia ventricular izquierda y su evolución, disfunción diastólica y trastornos de la conducción.\n"
      "\n"
      "Resonancia magnética cardíaca:\n"
      "Fibrosis de la pared lateral basal; el mapeo T1 muestra depósitos de glucoesfingolípidos incluso antes de que aparezca la hipertrofia."}},
    {TextId::GuideOthersTitle, {"OTHERS", "OTROS"}},
    {TextId::GuideOthersBody,
     {"Ear, nose and throat, once a year: course of hearing loss, tinnitus and vertigo.\n"
      "\n"
      "Ophthalmology, once a year: cornea verticillata, tortuosity of the retinal vessels and visual acuity.\n"
      "\n"
      "Dermatology, gastrointestinal tract and nervous system: as required by the clinical manifestations of each patient.",
      "Otorrinolaringología, una vez al año: evolución de la hipoacusia, acúfenos y vértigo.\n"
      "\n"
      "Oftalmología, una vez al año: córnea verticilata, tortuosidad de los vasos retinianos y agudeza visual.\n"
      "\n"
      "Dermatología, aparato digestivo y sistema nervioso: según lo requieran las manifestaciones clínicas de cada paciente."}},
    {TextId::GuideBiomarkersTitle, {"BIOMARKERS", "BIOMARCADORES"}},
    {TextId::GuideBiomarkersBody,
     {"Lyso-GL-3 in blood is a marker of disease progression and of the response to treatment; cardiac involvement can also be followed closely by NT-proBNP",
      "El Lyso-GL-3 en sangre es un marcador de la progresión de la enfermedad y de la respuesta al tratamiento; la afectación cardíaca puede seguirse además de cerca con el NT-proBNP"}},
    {TextId::GuideImmunogenicityTitle, {"IMMUNOGENICITY", "INMUNOGENICIDAD"}},
    {TextId::GuideImmunogenicityBody,
     {"Anti-drug antibodies (ADAs) against enzyme replacement therapy are increasingly relevant in the follow-up of treated patients.\n"
      "The indicated references give more information on them.",
      "Los anticuerpos antifármaco (ADAs) frente al tratamiento enzimático sustitutivo son cada vez más relevantes en el seguimiento de los pacientes tratados.\n"
      "Las referencias indicadas ofrecen más información."}},

    // ---- Guide pages: the text page and the follow-up ----
    {TextId::GuideWebReferences, {"Web references", "Referencias web"}},
    // the first line of a copied guide page, by the screen it was opened from
    {TextId::GuideCopyGenetics, {"GENETICS", "GENÉTICA"}},
    {TextId::GuideCopySteps,
     {"Steps in the detection Fabry Disease's patients", "Pasos en la detección de pacientes con Enfermedad de Fabry"}},
    {TextId::GuideCopyFollowUp,
     {"Follow-up of patients with Fabry disease", "Seguimiento de pacientes con Enfermedad de Fabry"}},
    {TextId::GuideCopyFeatures, {"Clinical feature according to age", "Características clínicas según edad"}},
    {TextId::GuideCopyRenal, {"Renal function", "Función renal"}},
    {TextId::FollowUpReferencesCaption, {"       REFERENCES", "        REFERENCIAS"}},

    // ---- Organ involvement ----
    {TextId::OrganBrainHeading, {"1.CENTRAL NERVOUS SYSTEM: ", "1.SISTEMA NERVIOSO CENTRAL: "}},
    {TextId::OrganBrainFindings,
     {"Stroke in young adults, cryptogenic stroke and vascular leukoencephalopathy.",
      "Accidente cerebrovascular en adultos jóvenes, accidente cerebrovascular criptogénico y "
      "leucoencefalopatía vascular."}},
    {TextId::OrganEyeHeading, {"2.EYE: ", "2.OJOS: "}},
    {TextId::OrganEyeFindings,
     {"Cornea verticillata and retinal vessels tortuosity. These findings are usually "
      "asymptomatic.",
      "Córnea verticillata y tortuosidad de vasos retinianos. Estos hallazgos suelen ser "
      "asintomáticos."}},
    {TextId::OrganEarHeading, {"3.HEARING: ", "3.OÍDOS: "}},
    {TextId::OrganEarFindings,
     {"Hearing impairment, tinnitus, vertigo.",
      "Pérdida de audición, tinnitus, vértigo."}},
    {TextId::OrganHeartHeading, {"4.CARDIOVASCULAR: ", "4.CARDIOVASCULAR: "}, Texts::SameInEveryLanguage},
    {TextId::OrganHeartFindings,
     {"Conduction abnormalities, arrhythmia, left ventricular hypertrophy and microvascular "
      "ischaemia.",
      "Anomalías de conducción, arritmia, hipertrofia ventricular izquierda e isquemia "
      "microvascular."}},
    {TextId::OrganKidneyHeading, {"5.RENAL: ", "5.RENAL: "}, Texts::SameInEveryLanguage},
    {TextId::OrganKidneyFindings,
     {"Cysts, albuminuria, proteinuria and progressive renal failure.",
      "Quistes parapiélicos, albuminuria, proteinuria e insuficiencia renal progresiva."}},
    {TextId::OrganSkinHeading, {"6.DERMATOLOGICAL: ", "6.DERMATOLÓGICO: "}},
    {TextId::OrganSkinFindings,
     {"Angiokeratomas.",
      "Angioqueratomas."}},
    {TextId::OrganPainHeading, {"7.PERIPHERAL NERVOUS SYSTEM: ", "7.SISTEMA NERVIOSO PERIFÉRICO: "}},
    {TextId::OrganPainFindings,
     {"Episodic and chronic burning pain in limbs, intolerance to heat and Acroparesthesia, "
      "hypohidrosis, temperature sensitivity.",
      "Dolor quemante episódico y crónico en las extremidades, intolerancia al calor, "
      "acroparestesias, hipo o anhidrosis y sensibilidad a la temperatura."}},
    {TextId::OrganDigestiveHeading, {"8.GASTROINTESTINAL: ", "8.GASTROINTESTINAL: "}, Texts::SameInEveryLanguage},
    {TextId::OrganDigestiveFindings,
     {"Abdominal pain, nausea, vomiting, constipation and diarrhoea.",
      "Dolor abdominal, náuseas, vómitos, estreñimiento y diarrea."}},
    {TextId::OrganNoSelection, {"Select at least one option.", "Seleccione al menos una opción."}},
    {TextId::OrganCopyTitle, {"Fabry Repercussions Checkpoints:", "Afectación orgánica en la Enfermedad de Fabry:"}},
    {TextId::OrganInfo,
     {"Mark the affected organs on your patient and check in \"Selection of Results\" "
      "if the symptoms and signs that are present are compatible with Fabry Disease.",
      "Marque los órganos afectados de su paciente y compruebe en \"Selección de "
      "Resultados\" si los síntomas y signos presentes son compatible con Enfermedad "
      "de Fabry"}},

    // ---- High-risk screening ----
    // High-risk screening (only the Spanish label of situation 2 writes its
    // decimal with a comma)
    {TextId::HighRiskTitle, {"High-Risk Screening", "Evaluación de Alto Riesgo"}},
    {TextId::HighRiskInstruction,
     {"Select if your patient has any of these high-risk pathologies for the "
      "diagnosis of Fabry Disease",
      "Seleccione si su paciente tiene alguna de estas patologías de alto riesgo "
      "para el diagnóstico de la Enfermedad de Fabry"}},
    {TextId::HighRiskCaption, {"Detection of Fabry disease.", "Detección de la Enfermedad de Fabry."}},
    {TextId::HighRiskScaleNote, {"(Pie expressed on 10%)", "(Tarta expresada en 10%)"}},
    {TextId::HighRiskStroke,
     {"Stroke in young <= 55 years - 0.5%", "Accidente cerebrovascular en jóvenes <= 55 años - 0.5%"}},
    {TextId::HighRiskHypertension, {"Patients with hypertension + LVH 0.9%", "Pacientes con hipertensión + HVI 0,9%"}},
    {TextId::HighRiskCardiomyopathy,
     {"Idiopathic hypertrophic cardiomyopathy 0.5-1%", "Miocardiopatía hipertrófica idiopática 0.5-1%"}},
    {TextId::HighRiskLvh, {"Males with LVH of unknown origin 4%", "Varones con HVI de origen desconocido 4%"}},
    {TextId::HighRiskDialysis, {"Patients in dialysis 0.11-0.17%", "Pacientes en diálisis 0.11-0.17%"}},

    // ---- Genetics ----
    {TextId::GeneticsTitle, {"GENETIC INFORMATION", "INFORMACIÓN GENÉTICA"}},
    {TextId::GeneticsFatherOfSon,
     {"A father does not pass his X chromosome to his sons: he cannot be the "
      "source of a male patient's variant.",
      "Un padre no transmite su cromosoma X a sus hijos varones: no puede ser "
      "el origen de la variante de un paciente varón."}},
    {TextId::GeneticsBody,
     {"Fabry disease is a lysosomal storage disorder with X-linked inheritance. Pathogenic "
      "variants of the GLA gene, located on the X chromosome, cause a deficiency of the "
      "enzyme alpha-galactosidase A, so that glycosphingolipids, mainly "
      "globotriaosylceramide (Gb3), accumulate progressively in the cells of several organs "
      "and impair their function.\n\n"
      "A father with the variant (XY) passes his only X chromosome, and with it the variant, "
      "to all of his daughters and to none of his sons, who receive his Y chromosome. Men "
      "with the variant are affected; those with classic variants commonly show more severe "
      "forms, with an earlier onset.\n\n"
      "A mother with the variant (XX, heterozygous) has one altered X chromosome out of two, "
      "so each child has a 50% chance of inheriting it. Through the Lyon phenomenon (random "
      "inactivation of one X chromosome in each cell), heterozygous women show a wide range "
      "of severity, usually later than men, and a woman with a normal enzyme activity may "
      "still have the variant and be affected.\n\n"
      "Many patients have no known family history because their relatives have mild or "
      "late-onset disease; true new (de novo) variants are rare. A man's variant comes from "
      "his mother; a woman's may come from either parent. Both parents should be tested, and "
      "then every relative at risk, with the test for the family's variant.",
      "La enfermedad de Fabry es un trastorno de depósito lisosomal de herencia ligada al "
      "cromosoma X. Las variantes patogénicas del gen GLA, situado en el cromosoma X, "
      "causan un déficit de la enzima alfa-galactosidasa A, de modo que los "
      "glucoesfingolípidos, sobre todo la globotriaosilceramida (Gb3), se acumulan de forma "
      "progresiva en las células de varios órganos y alteran su función.\n\n"
      "Un padre con la variante (XY) transmite su único cromosoma X, y con él la variante, "
      "a todas sus hijas y a ninguno de sus hijos varones, que reciben su cromosoma Y. Los "
      "varones con la variante están afectos; con variantes clásicas suelen presentar las "
      "formas más graves, con un comienzo más precoz.\n\n"
      "Una madre con la variante (XX, heterocigota) tiene un cromosoma X alterado de los "
      "dos, de modo que cada hijo o hija tiene un 50% de probabilidad de heredarlo. Por el "
      "fenómeno de Lyon (inactivación al azar de uno de los cromosomas X en cada célula), "
      "las mujeres heterocigotas presentan una gravedad muy variable, por lo general más "
      "tardía que en el varón, y una mujer con actividad enzimática normal puede tener la "
      "variante y estar afecta.\n\n"
      "Muchos pacientes no tienen antecedentes familiares conocidos porque sus familiares "
      "tienen formas leves o de comienzo tardío; las variantes nuevas (de novo) verdaderas "
      "son raras. La variante de un varón procede de su madre; la de una mujer puede "
      "proceder de cualquiera de sus padres. Hay que estudiar a ambos padres y después a "
      "cada familiar en riesgo, con el estudio de la variante familiar."}},
    {TextId::GeneticsNotIndicated, {"NOT INDICATED FOR GENETIC COUNSELING", "NO INDICADO PARA EL CONSEJO GENÉTICO"}},
    {TextId::GeneticsChangeSexAndClearQuestion,
     {"Change Sex and clear Genealogy Map?",
      "¿Cambiar Sexo y borrar Mapa Genealógico?"}},
    // what a screen reader says of a member of the family chart: %1 the member, %2 the mark
    {TextId::MemberState, {"%1: %2", "%1: %2"}, Texts::SameInEveryLanguage},
    {TextId::MemberPartner, {"Partner", "Pareja"}},
    {TextId::MemberBrother, {"Brother %1", "Hermano %1"}},
    {TextId::MemberSister, {"Sister %1", "Hermana %1"}},
    {TextId::MemberSon, {"Son %1", "Hijo %1"}},
    {TextId::MemberDaughter, {"Daughter %1", "Hija %1"}},
    {TextId::MarkCarrierMale, {"carrier", "portador"}},
    {TextId::MarkCarrierFemale, {"carrier", "portadora"}},
    {TextId::MarkPossibleCarrierMale, {"possible carrier", "posible portador"}},
    {TextId::MarkPossibleCarrierFemale, {"possible carrier", "posible portadora"}},
    {TextId::MarkNone, {"not marked", "sin marcar"}},
    {TextId::ClickMarksHim, {"A click marks him as a carrier.", "Un clic lo marca como portador."}},
    {TextId::ClickMarksHer, {"A click marks her as a carrier.", "Un clic la marca como portadora."}},
    {TextId::ClickUnmarksHim, {"A click removes his carrier mark.", "Un clic le quita la marca de portador."}},
    {TextId::ClickUnmarksHer, {"A click removes her carrier mark.", "Un clic le quita la marca de portadora."}},
    {TextId::ClickFatherOfSon,
     {"A father does not pass his X chromosome to his son: a click explains why he cannot be marked.",
      "Un padre no transmite su cromosoma X a su hijo: un clic explica por qué no se puede marcar."}},
    {TextId::ClickDerived,
     {"The mark follows from the marks of the parents; a click changes nothing.",
      "La marca se deduce de las de los padres; un clic no cambia nada."}},

    // ---- News ----
    {TextId::NewsPrefix, {"NEWS:", "NOVEDAD:"}},
    {TextId::NewsQuestion, {"GO TO THE LINK?", "¿DESEA IR AL ENLACE?"}},
    {TextId::NewsLinkHost, {"Link: ", "Enlace: "}},

    // ---- Settings ----
    {TextId::SettingsNotWritten,
     {"The choice holds until the program closes: the settings file %1 was left "
      "unchanged because %2.",
      "La elección vale hasta cerrar el programa: el archivo de ajustes %1 no se ha "
      "modificado porque %2."}},
    {TextId::SettingsIsLink, {"it is a symbolic link", "es un enlace simbólico"}},
    {TextId::SettingsNotRegularFile, {"it is not a regular file", "no es un archivo normal"}},
    {TextId::SettingsTooLarge, {"it is larger than %1 KB", "ocupa más de %1 KB"}},
    {TextId::SettingsUnreadable, {"it could not be read whole (%1)", "no se ha podido leer entero (%1)"}},
    {TextId::SettingsUnwritable, {"it could not be written (%1)", "no se ha podido escribir (%1)"}},
    // ---- Units: conventional or SI ----
    {TextId::UnitUmolL, {"µmol/L", "µmol/L"}, Texts::SameInEveryLanguage},
    {TextId::UnitMmolL, {"mmol/L", "mmol/L"}, Texts::SameInEveryLanguage},
    {TextId::UnitGL, {"g/L", "g/L"}, Texts::SameInEveryLanguage},
    {TextId::UnitMgMmol, {"mg/mmol", "mg/mmol"}, Texts::SameInEveryLanguage},
    // The units choice on the data entry: the system in force
    {TextId::UnitsConventional, {"Conventional units", "Unidades convencionales"}},
    {TextId::UnitsSi, {"SI units", "Unidades SI"}},
    // %1: the units in force, %2: the units a click switches to
    {TextId::SpotUnits, {"Units: %1. Switch to %2", "Unidades: %1. Cambiar a %2"}},
    {TextId::SpotUnitsLocked, {"Units: %1, set by your administrator", "Unidades: %1, fijadas por el administrador"}},
    {TextId::UnitsSetByAdministrator, {"Units set by your administrator", "Unidades fijadas por el administrador"}},
    {TextId::RenalTypedWholeNumbers, {"Whole numbers only", "Solo números enteros"}},
    {TextId::RenalTypedOneDecimal, {"One decimal at most", "Un decimal como máximo"}},
    // %1: the ratio's unit
    {TextId::RatioSliderCaption, {"Set the ratio by hand (%1)", "Ajuste manual del cociente\n(%1)"}},
    // The albuminuria categories' limits over the KDIGO map's columns
    {TextId::KdigoA1Conventional, {"<30 mg/g", "<30 mg/g"}, Texts::SameInEveryLanguage},
    {TextId::KdigoA2Conventional, {"30-300", "30-300"}, Texts::SameInEveryLanguage},
    {TextId::KdigoA3Conventional, {">300", ">300"}, Texts::SameInEveryLanguage},
    {TextId::KdigoA1Si, {"<3 mg/mmol", "<3 mg/mmol"}, Texts::SameInEveryLanguage},
    {TextId::KdigoA2Si, {"3-30", "3-30"}, Texts::SameInEveryLanguage},
    {TextId::KdigoA3Si, {">30", ">30"}, Texts::SameInEveryLanguage},
    {TextId::ReportUnitsSi,
     {"Units: SI (creatinine in µmol/L, urea, calcium and urine creatinine in mmol/L, albumin in g/L, "
      "cystatin C and albuminuria in mg/L, ratio in mg/mmol).",
      "Unidades: SI (creatinina en µmol/L, urea, calcio y creatinina en orina en mmol/L, albúmina en g/L, "
      "cistatina C y albuminuria en mg/L, cociente en mg/mmol)."}},
    // Near a limit the two systems' rounded KDIGO limits part: %1 the category
    // in the units in force, %2 in the other units, %3 the other units' name
    {TextId::ReportUnitsBoundary,
     {"The ratio lies near a category limit: %1 with the limits of these units, %2 with those of %3.",
      "El cociente está cerca de un límite de categoría: %1 con los límites de estas unidades, %2 con "
      "los de %3."}},
    {TextId::ReportRatioSetByHandSi, {" mg/mmol (set by hand).", " mg/mmol (fijado a mano)."}},
    {TextId::HelpUnitSerumUmolL, {"umol/L (serum)", "umol/L (suero)"}},
    {TextId::HelpUnitMmolL, {"mmol/L", "mmol/L"}, Texts::SameInEveryLanguage},
    {TextId::HelpUnitUrineMmolL, {"mmol/L (urine)", "mmol/L (orina)"}},
    {TextId::HelpUnitSerumGL, {"g/L (serum)", "g/L (suero)"}},
    // A column's unit with --units si, under its conventional unit in the help
    // The screening alert with the SI limit of the ratio
    {TextId::AlertScreeningBothSi,
     {"Screening indicated: eGFR below 90, albumin/creatinine ratio above 3 mg/mmol",
      "Cribado indicado: FGe menor de 90, cociente albúmina/creatinina mayor de 3 mg/mmol"}},
    {TextId::AlertScreeningAlbuminuriaSi,
     {"Screening indicated: albumin/creatinine ratio above 3 mg/mmol",
      "Cribado indicado: cociente albúmina/creatinina mayor de 3 mg/mmol"}},
    {TextId::AlertLineBothSi, {"Screening indicated: eGFR < 90, ACR > 3", "Cribado indicado: FGe < 90, CAC > 3"}},
    {TextId::AlertLineAlbuminuriaSi,
     {"Screening indicated: ACR > 3 mg/mmol", "Cribado indicado: CAC > 3 mg/mmol"}},
    {TextId::HelpSiUnit, {"SI: %1", "SI: %1"}, Texts::SameInEveryLanguage},
    {TextId::BatchUnitsNeeds, {"--units needs conventional or si", "--units necesita conventional o si"}},

    // ---- Renal follow-up ----
    {TextId::FollowUpStable, {"stable", "estable"}},
    {TextId::FollowUpFasterThanAgeing, {"faster than normal ageing", "más rápida que el envejecimiento normal"}},
    {TextId::FollowUpFast, {"fast", "rápida"}},
    {TextId::FollowUpRapid, {"rapid", "muy rápida"}},
    {TextId::FollowUpReasonStable,
     {"a slope of %1 per year is -1 or above", "una pendiente de %1 al año es -1 o mayor"}},
    {TextId::FollowUpReasonFasterThanAgeing,
     {"a slope of %1 per year is from -3 to below -1", "una pendiente de %1 al año va de -3 a menos de -1"}},
    {TextId::FollowUpReasonFast,
     {"a slope of %1 per year is from -5 to below -3", "una pendiente de %1 al año va de -5 a menos de -3"}},
    {TextId::FollowUpReasonRapid,
     {"a slope of %1 per year is below -5 (rapid progression, KDIGO)",
      "una pendiente de %1 al año es menor que -5 (progresión rápida, KDIGO)"}},
    {TextId::FollowUpNoVisits, {"no slope: no visit", "sin pendiente: no hay visitas"}},
    {TextId::FollowUpNoSingleEquation,
     {"no slope: no single equation is valid for every visit",
      "sin pendiente: ninguna ecuación sirve para todas las visitas"}},
    {TextId::FollowUpAges, {" (ages %1 to %2 years)", " (edades de %1 a %2 años)"}},
    {TextId::FollowUpNoEgfr, {"no slope: no visit has an eGFR", "sin pendiente: ninguna visita tiene FGe"}},
    {TextId::FollowUpTooFewVisits,
     {"no slope: too few visits (%1 with an eGFR, at least %2 needed)",
      "sin pendiente: muy pocas visitas (%1 con FGe, se necesitan al menos %2)"}},
    {TextId::FollowUpTooShort,
     {"no slope: too short (the visits span less than %1 days)",
      "sin pendiente: demasiado corto (las visitas abarcan menos de %1 días)"}},
    {TextId::FollowUpCertainDrift,
     {"certain drift: from %1 to %2 with a fall of %3 %", "deriva cierta: de %1 a %2 con una caída del %3 %"}},
    {TextId::FollowUpVisitsWithoutAge,
     {"%1 without an age or a birth date", "%1 sin edad ni fecha de nacimiento"}},
    {TextId::FollowUpVisitsWithoutHeight,
     {"%1 without an eGFR: height needed for CKiD U25",
      "%1 sin FGe: se necesita la talla para CKiD U25"}},
    {TextId::FollowUpVisitsWithoutValue,
     {"%1 without an eGFR: the equation gives no value",
      "%1 sin FGe: la ecuación no da valor"}},
    {TextId::FollowUpAfroDiffers,
     {"afro differs between visits; taken as 1", "afro difiere entre visitas; se toma 1"}},
    {TextId::FollowUpDateValue,
     {"not a date (YYYY-MM-DD): %1", "no es una fecha (AAAA-MM-DD): %1"}},
    {TextId::FollowUpNeedsAge,
     {"needs an age or a birth date", "necesita una edad o una fecha de nacimiento"}},
    {TextId::FollowUpBirthAfterVisit,
     {"the birth date %1 is after the visit", "la fecha de nacimiento %1 es posterior a la visita"}},
    {TextId::FollowUpAboveZero, {"must be above 0: %1", "debe ser mayor que 0: %1"}},
    {TextId::FollowUpUrinePair,
     {"albuminuria and urine_creatinine are given together or not at all",
      "albuminuria y urine_creatinine van juntas o ninguna"}},
    {TextId::FollowUpHeaderNeedsAge,
     {"the header needs the column \"age\" or \"birth_date\"",
      "la cabecera necesita la columna \"age\" o \"birth_date\""}},
    {TextId::FollowUpSeveralPatients,
     {"the file holds more than one patient (%1 and %2)", "el archivo contiene más de un paciente (%1 y %2)"}},
    {TextId::FollowUpFileTooLarge,
     {"the file is larger than %1 MB or not a regular file", "el archivo ocupa más de %1 MB o no es un archivo normal"}},
    {TextId::FollowUpNeedsFollowUp, {"%1 needs --follow-up FILE", "%1 necesita --follow-up ARCHIVO"}},
    {TextId::FollowUpVisitsHadErrors,
     {"%1: %2 of %3 visits had errors and were left out of their series",
      "%1: %2 de %3 visitas tenían errores y se han dejado fuera de su serie"}},
    {TextId::FollowUpCannotSpool,
     {"cannot keep the visits of an unsorted input: %1",
      "no se pueden guardar las visitas de una entrada sin ordenar: %1"}},
    {TextId::HelpFollowUp,
     {"Renal follow-up (--follow-up FILE) reads visits in long form, one row per\n"
      "visit: id, date (YYYY-MM-DD), age or birth_date (YYYY-MM-DD; the exact age\n"
      "is worked out from it), sex, creatinine, and optionally cystatin_c,\n"
      "albuminuria with urine_creatinine, height (m, for CKiD U25) and afro; rows\n"
      "and columns in any order, the same delimiters, numbers and units as the\n"
      "batch (--delimiter, --units si: creatinine in umol/L, urine_creatinine in\n"
      "mmol/L). It writes one row per patient, sorted by id: id, visits,\n"
      "first_date,\n"
      "last_date, span_years, equation, first_egfr, last_egfr, change_percent,\n"
      "slope, slope_ci_low, slope_ci_high, progression, certain_drift, g_first,\n"
      "g_last, a_first, a_last, note. One equation serves the whole series: EKFC\n"
      "creatinine with --equation ekfc (every visit from 2 years); else CKiD U25\n"
      "creatinine when every visit is at most 25 years and one is under 18; else\n"
      "CKD-EPI 2009 or 2021 when every visit is 18 or over. A series with visits\n"
      "under 18 and over 25 years (children followed into adult care) gets EKFC\n"
      "creatinine when neither --equation nor a setting chose the equation, with a\n"
      "note; with 2009 or 2021 chosen, its slope uses the visits at 18 or over and\n"
      "the note counts those left out. Visits under 2 years are left out of the\n"
      "slope (KDIGO grades the GFR from 2 years), with a note.\n"
      "Without --equation it follows [renal] equation; --equation cannot\n"
      "override one an administrator locked (exit status 2). Visits on one day\n"
      "count as one (the mean eGFR). The slope is the least-squares eGFR change\n"
      "per year of 365.25 days with its 95 % interval (Student's t), given with\n"
      "at least 3 visit days spanning at least 365 days. progression, from the\n"
      "slope rounded to two decimals: stable (-1 or above: the decline of healthy\n"
      "ageing, about 1 a year, Delanaye P et al. J Am Soc Nephrol 2019;30:1785-805),\n"
      "faster than normal ageing (-3 to below -1), fast (-5 to below -3; -1 and -3\n"
      "as in Tsai CW et al. PLoS One 2017;12:e0173843), rapid (below -5: a decline\n"
      "of more than 5 mL/min/1.73 m2 a year is rapid progression, KDIGO 2012,\n"
      "Kidney Int Suppl 2013;3:1-150, 2.1.3). The class is given only when the\n"
      "whole 95 % interval, rounded to two decimals, lies within that class's\n"
      "range; otherwise progression is \"uncertain\" (the note gives the interval).\n"
      "certain_drift is 1 when the G category worsened and the eGFR fell by 25 %\n"
      "or more (KDIGO). A bad visit is reported with its line on standard error\n"
      "and left out of its patient's series; the exit status is then 1. An\n"
      "optional value that cannot be used (0, unreadable, out of range, or\n"
      "albuminuria without urine_creatinine or the reverse) never drops the visit:\n"
      "it keeps its eGFR, what needs the value stays empty and the note says so.\n"
      "Albuminuria is read up to 10000.99 mg/L. The notes count visit days, as the\n"
      "visits column does. Visits of one id with both sexes, different birth\n"
      "dates, an age lower than at an earlier visit, an age more than a year away\n"
      "from the birth date, a birth date over 120 years before a visit, or a visit\n"
      "in the future or before 1900 give that patient no slope and a note; their\n"
      "lines are named on standard error and the exit status is 1. A quote never\n"
      "closed is reported with the lines it took; a byte-order mark inside a row\n"
      "is an error.\n",
      "El seguimiento renal (--follow-up ARCHIVO) lee visitas en formato largo,\n"
      "una fila por visita: id, date (AAAA-MM-DD), age o birth_date (AAAA-MM-DD;\n"
      "de ella sale la edad exacta), sex, creatinine y, si se tienen, cystatin_c,\n"
      "albuminuria con urine_creatinine, height (m, para CKiD U25) y afro; filas\n"
      "y columnas en cualquier orden, con los separadores, números y unidades del\n"
      "lote (--delimiter, --units si: creatinine en umol/L, urine_creatinine en\n"
      "mmol/L). Escribe una fila por paciente, ordenadas por id: id, visits,\n"
      "first_date,\n"
      "last_date, span_years, equation, first_egfr, last_egfr, change_percent,\n"
      "slope, slope_ci_low, slope_ci_high, progression, certain_drift, g_first,\n"
      "g_last, a_first, a_last, note. Una sola ecuación sirve a toda la serie:\n"
      "EKFC creatinina con --equation ekfc (toda visita desde los 2 años); si no,\n"
      "CKiD U25 creatinina cuando toda visita tiene 25 años como mucho y una menos\n"
      "de 18; si no, CKD-EPI 2009 o 2021 cuando toda visita tiene 18 o más. Una\n"
      "serie con visitas de menos de 18 y de más de 25 años (niños seguidos hasta\n"
      "la edad adulta) recibe EKFC creatinina cuando ni --equation ni un ajuste\n"
      "eligieron la ecuación, con una nota; con 2009 o 2021 elegidas, su pendiente\n"
      "usa las visitas de 18 años o más y la nota cuenta las que quedan fuera. Las\n"
      "visitas de menos de 2 años quedan fuera de la pendiente (KDIGO gradúa el FG\n"
      "desde los 2 años), con una nota.\n"
      "Sin --equation sigue [renal] equation;\n"
      "--equation no puede cambiar la que fijó el administrador (estado de salida\n"
      "2). Las\n"
      "visitas de un mismo día cuentan como una (la media del FGe). La pendiente\n"
      "es el cambio del FGe por año de 365,25 días por mínimos cuadrados, con su\n"
      "intervalo del 95 % (t de Student), con al menos 3 días de visita que\n"
      "abarquen al menos 365 días. progression, por la pendiente redondeada a dos\n"
      "decimales: stable (-1 o más: el descenso del envejecimiento sano, en torno\n"
      "a 1 al año, Delanaye P et al. J Am Soc Nephrol 2019;30:1785-805), faster\n"
      "than normal ageing (de -3 a menos de -1), fast (de -5 a menos de -3; -1 y\n"
      "-3 como en Tsai CW et al. PLoS One 2017;12:e0173843), rapid (menos de -5:\n"
      "un descenso de más de 5 mL/min/1,73 m2 al año es progresión rápida, KDIGO\n"
      "2012, Kidney Int Suppl 2013;3:1-150, 2.1.3). La clase solo se da cuando\n"
      "todo el intervalo del 95 %, redondeado a dos decimales, cae dentro de su\n"
      "intervalo; si no, progression es \"uncertain\" (la nota da el intervalo).\n"
      "certain_drift es 1 cuando la categoría G empeoró y el FGe cayó un 25 % o\n"
      "más (KDIGO). Una visita errónea se indica con su línea en la salida de\n"
      "error y queda fuera de la serie de su paciente; el estado de salida es\n"
      "entonces 1. Un valor opcional que no se puede usar (0, ilegible, fuera de\n"
      "intervalo, o albuminuria sin urine_creatinine o al revés) nunca deja fuera\n"
      "la visita: conserva su FGe, lo que necesita el valor queda vacío y la nota\n"
      "lo dice. La albuminuria se lee hasta 10000,99 mg/L. Las notas cuentan días\n"
      "de visita, como la columna visits. Las visitas de un id con los dos sexos,\n"
      "fechas de nacimiento distintas, una edad menor que en una visita anterior,\n"
      "una edad a más de un año de la fecha de nacimiento, una fecha de\n"
      "nacimiento más de 120 años anterior a una visita, o una visita futura o\n"
      "anterior a 1900 dejan a ese paciente sin pendiente y con una nota; sus\n"
      "líneas se indican en la salida de error y el estado de salida es 1. Unas\n"
      "comillas que no se cierran se indican con las líneas que se llevaron; una\n"
      "marca de orden de bytes dentro de una fila es un error.\n"}},

    // ---- The patient report (PDF and print) ----
    {TextId::PdfTitle, {"Renal function report", "Informe de función renal"}},
    {TextId::PdfFooter, {"This report supports clinical judgement and does not replace it.", "Este informe apoya el juicio clínico y no lo sustituye."}},
    {TextId::PdfPageNumber, {"Page %1 of %2", "Página %1 de %2"}},
    {TextId::PdfLanguage, {"Language: English.", "Idioma: español."}},
    {TextId::PdfPatient, {"Patient identifier: %1", "Identificador del paciente: %1"}},
    {TextId::PdfEnteredValues, {"Entered values", "Valores introducidos"}},
    {TextId::PdfResults, {"Results", "Resultados"}},
    {TextId::PdfKdigoHeading, {"CKD stage on the KDIGO 2012 map", "Estadio ERC en el mapa KDIGO 2012"}},
    {TextId::PdfKdigoCell, {"%1: %2.", "%1: %2."}, Texts::SameInEveryLanguage},
    {TextId::PdfKdigoLimitsConventional, {"Albuminuria columns: A1 below 30 mg/g, A2 30 to 300, A3 above 300.", "Columnas de albuminuria: A1 menos de 30 mg/g, A2 de 30 a 300, A3 más de 300."}},
    {TextId::PdfKdigoMapTitle, {"KDIGO 2012", "KDIGO 2012"}, Texts::SameInEveryLanguage},
    {TextId::PdfKdigoMapAlbuminuria, {"Albuminuria", "Albuminuria"}, Texts::SameInEveryLanguage},
    {TextId::PdfKdigoMapAxis, {"GFR (mL/min/1.73m²)", "FG (mL/min/1,73m²)"}},
    {TextId::PdfKdigoLimitsSi, {"Albuminuria columns: A1 below 3 mg/mmol, A2 3 to 30, A3 above 30.", "Columnas de albuminuria: A1 menos de 3 mg/mmol, A2 de 3 a 30, A3 más de 30."}},
    {TextId::PdfNoStage, {"No CKD stage.", "Sin estadio ERC."}},
    {TextId::PdfRiskLow, {"low risk", "riesgo bajo"}},
    {TextId::PdfRiskModerate, {"moderately increased risk", "riesgo moderadamente aumentado"}},
    {TextId::PdfRiskHigh, {"high risk", "riesgo alto"}},
    {TextId::PdfRiskVeryHigh, {"very high risk", "riesgo muy alto"}},
    {TextId::PdfScreeningHeading, {"Screening for Fabry disease", "Cribado de la enfermedad de Fabry"}},
    {TextId::PdfScreeningNotDecided, {"No screening decision: the age is under 2 years or not given.", "Sin decisión de cribado: la edad es menor de 2 años o no consta."}},
    {TextId::PdfScreeningNoAlert, {"No screening alert: the eGFR is 90 or above and the albumin/creatinine ratio is within its limit.", "Sin alerta de cribado: el FGe es 90 o más y el cociente albúmina/creatinina está dentro de su límite."}},
    {TextId::PdfScreeningNoAlertNoGfr, {"No screening alert from the albumin/creatinine ratio; the staging eGFR could not be computed.", "Sin alerta de cribado por el cociente albúmina/creatinina; el FGe de estadificación no pudo calcularse."}},
    {TextId::PdfPathMen, {"The screening flowchart's path for a man under 50 years:", "Camino del algoritmo de cribado para un varón menor de 50 años:"}},
    {TextId::PdfPathNoMen, {"The screening flowchart's path for a man of 50 years or more:", "Camino del algoritmo de cribado para un varón de 50 años o más:"}},
    {TextId::PdfPathWomen, {"The screening flowchart's path for a woman of any age:", "Camino del algoritmo de cribado para una mujer de cualquier edad:"}},
    {TextId::PdfStepUnexplainedCkd, {"Unexplained CKD (albuminuria/proteinuria or eGFR < 90 mL/min/1.73 m²).", "ERC no filiada (albuminuria/proteinuria o FGe < 90 mL/min/1,73 m²)."}},
    {TextId::PdfStepAnamnesis, {"Thorough anamnesis: hypohidrosis, heat/cold intolerance, acroparesthesia, family history; clinical examination for angiokeratoma.", "Anamnesis exhaustiva: hipohidrosis, intolerancia al calor/frío, acroparestesias, antecedentes familiares; exploración física en busca de angioqueratomas."}},
    {TextId::PdfStepConsent, {"Patient information and informed consent.", "Información al paciente y consentimiento informado."}},
    {TextId::PdfStepAgala, {"Alpha-galactosidase A (αGalA) activity measurement.", "Determinación de la actividad de alfa-galactosidasa A (αGalA)."}},
    {TextId::PdfStepLowAgalaGla, {"If αGalA is low: GLA gene sequencing.", "Si la αGalA es baja: secuenciación del gen GLA."}},
    {TextId::PdfStepFemaleGla, {"A woman of any age with clinical symptoms: GLA gene sequencing (enzyme activity can be normal in women).", "Mujer de cualquier edad con síntomas clínicos: secuenciación del gen GLA (la actividad enzimática puede ser normal en mujeres)."}},
    {TextId::PdfStepMenFromFifty, {"The flowchart's testing steps are drawn for men under 50; for a man of 50 or more testing is a clinical decision.", "Los pasos de estudio del algoritmo están trazados para varones menores de 50; en un varón de 50 o más, el estudio es una decisión clínica."}},
    {TextId::PdfOrgansHeading, {"Organ involvement marked on the check list", "Afectación orgánica marcada en la lista"}},
    {TextId::PdfOrgansNote, {"The marked organs fit Fabry disease; they do not confirm it: confirm with a genetic test.", "Los órganos marcados son compatibles con la enfermedad de Fabry; no la confirman: confírmela con un estudio genético."}},
    {TextId::HelpReports,
     {"Reports: with --reports DIR the batch also writes a PDF patient report into\n"
      "DIR for every row whose screening alert is raised (--reports-all: for every\n"
      "row computed without an error), on A4 or US Letter paper (--paper; by default\n"
      "[report] paper, else the locale's). A report is named after the row's id\n"
      "column made safe for a file name (letters, digits, '.', '-' and '_'; anything\n"
      "else becomes '_'), or row-N without an id; a name used twice in a run gets -2,\n"
      "-3, ... Each file is written whole or not at all; a report that cannot be\n"
      "written is said on standard error and the exit status is 2. No display is\n"
      "needed.\n",
      "Informes: con --reports CARPETA el lote escribe además un informe PDF del\n"
      "paciente en CARPETA por cada fila con alerta de cribado (--reports-all: por\n"
      "cada fila calculada sin error), en papel A4 o carta (--paper; por defecto\n"
      "[report] paper y, si no, el del idioma y país). Cada informe lleva el nombre\n"
      "de la columna id de la fila, con todo lo que no sea letra, cifra, '.', '-' o\n"
      "'_' cambiado por '_', o row-N si no hay id; un nombre repetido en la misma\n"
      "ejecución recibe -2, -3... Cada archivo se escribe entero o no se escribe; un\n"
      "informe que no puede escribirse se indica en la salida de error y el estado\n"
      "de salida es 2. No hace falta pantalla.\n"}},
    {TextId::BatchPaperNeeds, {"--paper needs a4 or letter", "--paper necesita a4 o letter"}},
    {TextId::BatchReportsNeedDir, {"--reports needs a folder", "--reports necesita una carpeta"}},
    // %1: the file, %2: why
    {TextId::BatchCannotWriteReport,
     {"cannot write the report %1: %2", "no se puede escribir el informe %1: %2"}},
    {TextId::BatchCannotMakeReports,
     {"cannot make the reports folder %1", "no se puede crear la carpeta de informes %1"}},
    {TextId::BatchReportsNeedRenderer,
     {"reports cannot be drawn in this build", "esta versión no puede dibujar informes"}},
    // ---- Renal follow-up screen ----
    {TextId::ScreenRenalFollowUpTitle, {"Renal follow-up", "Seguimiento renal"}},
    {TextId::SpotAddToFollowUp, {"Add to follow-up", "Añadir al seguimiento"}},
    {TextId::SpotRenalFollowUp, {"Renal follow-up", "Seguimiento renal"}},
    {TextId::SpotOpenFollowUp, {"Open a follow-up file", "Abrir un archivo de seguimiento"}},
    {TextId::SpotSaveFollowUp, {"Save the follow-up", "Guardar el seguimiento"}},
    {TextId::SpotDeleteVisit, {"Delete the selected visit", "Borrar la visita seleccionada"}},
    {TextId::SpotCopyChart, {"Copy the chart", "Copiar el gráfico"}},
    {TextId::SpotSaveChart, {"Save the chart as a picture", "Guardar el gráfico como imagen"}},
    {TextId::RenalFollowUpPatientId, {"Patient identifier", "Identificador del paciente"}},
    {TextId::RenalFollowUpVisits, {"Visits", "Visitas"}},
    {TextId::RenalFollowUpChart, {"eGFR over time", "FGe en el tiempo"}},
    {TextId::RenalFollowUpDate, {"Date", "Fecha"}},
    {TextId::RenalFollowUpAge, {"Age", "Edad"}},
    {TextId::RenalFollowUpEgfr, {"eGFR", "FGe"}},
    {TextId::RenalFollowUpRatio, {"ACR", "CAC"}},
    {TextId::RenalFollowUpVisitDate, {"Date of the visit:", "Fecha de la visita:"}},
    {TextId::RenalFollowUpNoCalculation,
     {"Calculate first: there is no result to add to the follow-up.",
      "Calcule primero: no hay resultado que añadir al seguimiento."}},
    {TextId::RenalFollowUpDeleteQuestion, {"Delete the visit of %1?", "¿Borrar la visita del %1?"}},
    {TextId::RenalFollowUpSelectVisit,
     {"Select a visit in the list first.",
      "Seleccione antes una visita en la lista."}},
    {TextId::RenalFollowUpLeaveUnsaved,
     {"The follow-up has visits that are not saved. Leave it and discard them?",
      "El seguimiento tiene visitas sin guardar. ¿Salir y descartarlas?"}},
    {TextId::RenalFollowUpQuitUnsaved,
     {"The follow-up has visits that are not saved. Exit the program without saving them?",
      "El seguimiento tiene visitas sin guardar. ¿Salir de la aplicación sin guardarlas?"}},
    {TextId::RenalFollowUpOpenUnsaved,
     {"The follow-up has visits that are not saved. Open another file and discard them?",
      "El seguimiento tiene visitas sin guardar. ¿Abrir otro archivo y descartarlas?"}},
    {TextId::RenalFollowUpOpenCaption, {"Open a follow-up file", "Abrir un archivo de seguimiento"}},
    {TextId::RenalFollowUpSaveCaption,
     {"Save the follow-up: the file holds health data, keep it safe",
      "Guardar el seguimiento: el archivo contiene datos de salud, guárdelo en lugar seguro"}},
    {TextId::RenalFollowUpFileFilter, {"Follow-up files (*.csv)", "Archivos de seguimiento (*.csv)"}},
    {TextId::RenalFollowUpCannotOpen,
     {"The follow-up file could not be opened: %1",
      "No se pudo abrir el archivo de seguimiento: %1"}},
    {TextId::RenalFollowUpCannotSave,
     {"The follow-up could not be saved: %1",
      "No se pudo guardar el seguimiento: %1"}},
    {TextId::RenalFollowUpRowsLeftOut,
     {"Rows left out of the follow-up:\n%1",
      "Filas que quedan fuera del seguimiento:\n%1"}},
    {TextId::RenalFollowUpPictureCaption, {"Save the chart", "Guardar el gráfico"}},
    {TextId::RenalFollowUpPictureFilter,
     {"PNG picture (*.png);;SVG drawing (*.svg)",
      "Imagen PNG (*.png);;Dibujo SVG (*.svg)"}},
    {TextId::RenalFollowUpCannotSavePicture,
     {"The picture could not be saved: %1",
      "No se pudo guardar la imagen: %1"}},
    {TextId::RenalFollowUpSlope,
     {"Slope %1 mL/min/1.73 m² per year (95 % CI %2 to %3): %4",
      "Pendiente %1 mL/min/1,73 m² al año (IC 95 % %2 a %3): %4"}},
    {TextId::RenalFollowUpSlopeNoInterval,
     {"Slope %1 mL/min/1.73 m² per year: %2",
      "Pendiente %1 mL/min/1,73 m² al año: %2"}},
    {TextId::RenalFollowUpEgfrAxis, {"eGFR (mL/min/1.73 m²)", "FGe (mL/min/1,73 m²)"}},
    {TextId::RenalFollowUpRatioAxis, {"ACR (mg/g)", "CAC (mg/g)"}},
    {TextId::RenalFollowUpNoVisitsYet,
     {"No visits yet: add a result from the calculator or open a file.",
      "Aún no hay visitas: añada un resultado de la calculadora o abra un archivo."}},
    {TextId::RenalFollowUpEquation, {"Equation: %1", "Ecuación: %1"}},
    {TextId::RenalFollowUpVisitRow,
     {"%1, age %2, eGFR %3 %4, ratio %5 %6",
      "%1, edad %2, FGe %3 %4, cociente %5 %6"}},
    {TextId::RenalFollowUpPatientCaption, {"Patient", "Paciente"}},
    // ---- The patient report from the results screen ----
    {TextId::SpotSaveReportPdf, {"Save the patient report (PDF)", "Guardar el informe del paciente (PDF)"}},
    {TextId::SpotPrintReport, {"Print the patient report", "Imprimir el informe del paciente"}},
    {TextId::RenalReportSaveCaption, {"Save the patient report: the file holds health data, keep it safe", "Guardar el informe del paciente: el archivo contiene datos de salud, guárdelo en lugar seguro"}},
    {TextId::RenalReportFileFilter, {"PDF report (*.pdf)", "Informe PDF (*.pdf)"}},
    {TextId::RenalReportFileName, {"velnora-report-%1.pdf", "velnora-informe-%1.pdf"}},
    {TextId::RenalReportNotCalculated, {"Calculate first: the report holds the results of a calculation.", "Calcule primero: el informe recoge los resultados de un cálculo."}},
    {TextId::RenalReportCannotSave, {"The report could not be saved: %1", "No se pudo guardar el informe: %1"}},
    {TextId::RenalReportCannotPrint, {"The report could not be printed.", "No se pudo imprimir el informe."}},
    {TextId::RenalReportPrintTitle, {"Velnora patient report", "Informe del paciente de Velnora"}},
    {TextId::RenalReportPatientQuestion, {"Patient identifier for the report header (optional: a record number or code; leave it empty for none). The report holds health data: file it where your patients' records are kept.", "Identificador del paciente para la cabecera del informe (opcional: un número de historia o un código; déjelo vacío si no quiere ninguno). El informe contiene datos de salud: archívelo donde se guardan las historias de sus pacientes."}},
    // ---- Genetics: test results, risks and their reasons on the family chart ----
    {TextId::GenStateAffectedMan, {"affected (has the variant)", "afecto (tiene la variante)"}},
    {TextId::GenStateHeterozygousWoman, {"has the variant (heterozygous)", "tiene la variante (heterocigota)"}},
    {TextId::GenStateNoVariant, {"no variant (tested)", "sin la variante (estudio negativo)"}},
    {TextId::GenStateUntested, {"untested", "sin estudiar"}},
    {TextId::GenStateSuspected, {"suspected: confirm with a genetic test", "sospecha: confirmar con un estudio genético"}},
    {TextId::GenStateLikelySourceHer, {"100 %, the source unless the variant is new: test her", "100 %, la fuente salvo que la variante sea nueva: estudiarla"}},
    {TextId::GenStateLikelySourceHim, {"100 %, the source unless the variant is new: test him", "100 %, la fuente salvo que la variante sea nueva: estudiarlo"}},
    {TextId::GenStatePossibleSource, {"possible source: test both parents", "posible fuente: estudiar a ambos padres"}},
    {TextId::GenStateNoKnownRisk, {"no known risk", "sin riesgo conocido"}},
    {TextId::GenRiskPercent, {"%1 %", "%1 %"}, Texts::SameInEveryLanguage},
    {TextId::GenRiskUpTo, {"up to %1 %", "hasta %1 %"}},
    {TextId::GenRiskRange, {"%1-%2 %", "%1-%2 %"}, Texts::SameInEveryLanguage},
    {TextId::GenRiskLow, {"low: germline mosaicism", "bajo: mosaicismo germinal"}},
    {TextId::GenShortLikely, {"likely source", "fuente probable"}},
    {TextId::GenShortPossible, {"source?", "¿fuente?"}},
    {TextId::GenShortLow, {"low", "bajo"}},
    {TextId::GenShortSuspected, {"test", "estudiar"}},
    {TextId::GenReasonSuspected, {"Organ signs fit Fabry disease; no relative's risk is derived from a suspicion.", "Los signos de órganos son compatibles con la enfermedad de Fabry; de una sospecha no se deduce el riesgo de ningún familiar."}},
    {TextId::GenReasonOtherParentIsSource, {"Another member explains the family's variant: not its source unless a test says otherwise.", "Otro familiar explica la variante familiar: no es su fuente salvo que un estudio diga lo contrario."}},
    {TextId::GenReasonFatherOfSon, {"A father does not pass his X chromosome to a son: he is not the source of his son's variant.", "Un padre no transmite su cromosoma X a un hijo: no es la fuente de la variante de su hijo."}},
    {TextId::GenReasonMotherHasVariant, {"The mother has the variant: 50 % for each child.", "La madre tiene la variante: 50 % para cada hijo."}},
    {TextId::GenReasonFatherHasVariant, {"The father has the variant: every daughter inherits it.", "El padre tiene la variante: la heredan todas sus hijas."}},
    {TextId::GenReasonFatherGivesNoSon, {"0 % from the father: a father passes his Y chromosome, not his X, to a son.", "0 % por el padre: un padre transmite a un hijo su cromosoma Y, no su X."}},
    {TextId::GenReasonMosaicism, {"The parent it would come from tested negative: a new variant or germline mosaicism, low but not zero.", "El progenitor del que procedería tiene un estudio negativo: variante nueva o mosaicismo germinal, riesgo bajo pero no nulo."}},
    {TextId::GenReasonNoPath, {"No known path to the family's variant.", "Sin vía conocida hacia la variante familiar."}},
    {TextId::GenReasonPartnerUnrelated, {"Not a blood relative: no known risk unless tested.", "No es familiar de sangre: sin riesgo conocido salvo estudio."}},
    {TextId::GenNoteNewVariant, {"New (de novo) variant or germline mosaicism: siblings low, not zero.", "Variante nueva (de novo) o mosaicismo germinal: hermanos con riesgo bajo, no nulo."}},
    {TextId::GenNoteConfirm, {"Suspected: confirm with a genetic test.", "Sospecha: confirmar con un estudio genético."}},
    {TextId::GenSpokenMember, {"%1: %2. %3", "%1: %2. %3"}, Texts::SameInEveryLanguage},
    {TextId::GenStateWithRisk, {"%1, %2", "%1, %2"}, Texts::SameInEveryLanguage},
    {TextId::GenTestFound, {"variant found", "variante encontrada"}},
    {TextId::GenTestNotFound, {"variant not found", "variante no encontrada"}},
    {TextId::GenClickCycle, {"A click sets the test result: %1.", "Un clic pone el resultado del estudio: %1."}},
    {TextId::GenRelativesButton, {"Relatives to test", "Familiares a estudiar"}},
    {TextId::GenCopyButton, {"Copy summary", "Copiar resumen"}},
    {TextId::GenRelativesTitle, {"RELATIVES TO TEST", "FAMILIARES A ESTUDIAR"}},
    {TextId::GenRelativesNone, {"No untested relative is at a known risk.", "Ningún familiar sin estudiar tiene un riesgo conocido."}},
    {TextId::GenRelativeLine, {"%1: %2. %3 Test: %4.", "%1: %2. %3 Estudio: %4."}},
    {TextId::GenTestTargetedMan, {"targeted test for the family's variant, and alpha-galactosidase A activity", "estudio dirigido de la variante familiar y actividad de alfa-galactosidasa A"}},
    {TextId::GenTestTargetedWoman, {"targeted test for the family's variant", "estudio dirigido de la variante familiar"}},
    {TextId::GenTestUnknownMan, {"alpha-galactosidase A activity and GLA gene sequencing", "actividad de alfa-galactosidasa A y secuenciación del gen GLA"}},
    {TextId::GenTestUnknownWoman, {"GLA gene sequencing", "secuenciación del gen GLA"}},
    {TextId::GenTestsFootnote, {"Enzyme activity can be normal in women and in later-onset variants; plasma lyso-Gb3 supports the diagnosis.", "La actividad enzimática puede ser normal en mujeres y en variantes de comienzo tardío; el lyso-Gb3 plasmático apoya el diagnóstico."}},
    {TextId::GenSummaryTitle, {"Family chart (Fabry disease, X-linked)", "Árbol familiar (enfermedad de Fabry, ligada al X)"}},
    {TextId::GenCopied, {"Family summary and relatives to test copied to the clipboard.", "Resumen familiar y familiares a estudiar copiados al portapapeles."}},
    {TextId::GenClearChartNote, {"The family chart holds test results: they will be cleared.", "El árbol familiar tiene resultados de estudios genéticos: se borrarán."}},
    {TextId::GenRemovePartnerQuestion, {"Removing the last child also removes the partner and the partner's test result. Remove?", "Quitar el último hijo quita también a la pareja y el resultado de su estudio. ¿Quitar?"}},
    {TextId::GenQuestionWithNote, {"%1\n%2", "%1\n%2"}, Texts::SameInEveryLanguage},
    {TextId::GenFatherOwnLine, {"His own result applies to his own line: every daughter has the variant, no son.", "Su propio resultado vale para su propia línea: todas sus hijas tienen la variante, ningún hijo."}},
    {TextId::GenReasonObligate, {"A relative's variant must have passed through this member: an obligate carrier, unless the variant is new.", "La variante de un familiar tiene que haber pasado por esta persona: portadora obligada, salvo que la variante sea nueva."}},
    {TextId::GenReasonDependsOnSource, {"Depends on which parent is the source: testing a parent narrows the range.", "Depende de cuál de los padres sea la fuente: estudiar a uno de ellos acota el rango."}},
    {TextId::GenReasonInherited, {"Inherited through a parent at risk.", "Heredado a través de un progenitor con riesgo."}},
    {TextId::GenReasonLowered, {"%1 by descent, lowered by relatives' negative results.", "%1 por herencia, rebajado por los estudios negativos de familiares."}},
    {TextId::GenReasonRaised, {"%1 by descent, raised by relatives' results.", "%1 por herencia, elevado por los resultados de familiares."}},
    {TextId::GenReasonExcluded, {"Ruled out by relatives' results.", "Descartado por los resultados de familiares."}},
    {TextId::GenReasonRetestParent, {"Children with the variant: germline mosaicism or a false-negative result is possible. Retest in another tissue or with a more sensitive method.", "Hijos con la variante: es posible un mosaicismo germinal o un falso negativo. Repetir el estudio en otro tejido o con un método más sensible."}},
    {TextId::GenReasonNoVariantInFamily, {"No variant found in the family.", "No se ha encontrado ninguna variante en la familia."}},
    {TextId::GenReasonMosaicParent, {"A parent who tested negative may be a germline mosaic: a substantial recurrence risk, up to 50 %.", "Un progenitor con estudio negativo puede ser un mosaico germinal: riesgo de recurrencia considerable, hasta el 50 %."}},
    {TextId::GenTestRetest, {"repeat the test for the family's variant in another tissue or with a more sensitive method", "repetir el estudio de la variante familiar en otro tejido o con un método más sensible"}},
    {TextId::GenNoteImpossible, {"Results impossible under X-linked inheritance: %1. Check for a sample mix-up, non-paternity or mosaicism; every result is kept as entered.", "Resultados imposibles en una herencia ligada al X: %1. Descartar un intercambio de muestras, una falsa paternidad o un mosaicismo; se conservan todos los resultados tal como se introdujeron."}},
    {TextId::GenNoteMosaicParent, {"%1 have the variant although %2 tested negative: germline (or low-level somatic) mosaicism or a false-negative result in %2, not two new variants. Recurrence risk up to 50 % for further children; retest %2.", "%1 tienen la variante aunque %2 tiene un estudio negativo: mosaicismo germinal (o somático de bajo nivel) o un falso negativo en %2, no dos variantes nuevas. Riesgo de recurrencia de hasta el 50 % para otros hijos; repetir el estudio de %2."}},
    {TextId::GenShortRetest, {"retest", "repetir"}},
    {TextId::FamEdTitle, {"Whole family", "Familia completa"}},
    {TextId::FamEdOpenButton, {"Whole family", "Familia completa"}},
    {TextId::GenRemoveMemberQuestion, {"This relative holds a test result: it will be lost. Remove?", "Este familiar tiene un resultado de estudio: se perderá. ¿Quitar?"}},
    {TextId::GenClearFamilyNote, {"The family has relatives or changes that are not saved: they will be cleared.", "La familia tiene familiares o cambios sin guardar: se borrarán."}},
    {TextId::RenalFollowUpChangedOnDisk, {"The file was changed on disk since it was opened here (another window or program saved it). Reload it and lose the changes made here? No saves this series under another name.", "El archivo ha cambiado en el disco desde que se abrió aquí (otra ventana u otro programa lo guardó). ¿Volver a cargarlo y perder los cambios hechos aquí? No guarda esta serie con otro nombre."}},
    {TextId::RenalFollowUpBrokenLink, {"%1 is a link to no file.", "%1 es un enlace que no lleva a ningún archivo."}},
    {TextId::DateFieldForm, {"Year-month-day, for example 2024-06-10.", "Año-mes-día, por ejemplo 2024-06-10."}},
    {TextId::DateFieldCalendar, {"Calendar…", "Calendario…"}},
    {TextId::DateFieldCalendarKey, {"Opens a calendar (Alt+Down or F4 in the field)", "Abre un calendario (Alt+Abajo o F4 en el campo)"}},
    {TextId::DateFieldRefused, {"\"%1\" is not a date: type the year, month and day, for example 2024-06-10.", "\"%1\" no es una fecha: escriba el año, el mes y el día, por ejemplo 2024-06-10."}},
    {TextId::FamEdMember, {"Member", "Miembro"}},
    {TextId::FamEdNoMember, {"Select a member in the drawing.", "Seleccione un miembro en el dibujo."}},
    {TextId::FamEdLabel, {"Label or initials", "Etiqueta o iniciales"}},
    {TextId::FamEdSex, {"Sex", "Sexo"}},
    {TextId::FamEdMan, {"man", "hombre"}},
    {TextId::FamEdWoman, {"woman", "mujer"}},
    {TextId::FamEdBirthYear, {"Year of birth", "Año de nacimiento"}},
    {TextId::FamEdUnknown, {"unknown", "desconocido"}},
    {TextId::FamEdDeceased, {"Deceased", "Fallecido"}},
    {TextId::FamEdAgeAtDeath, {"Age at death", "Edad al fallecer"}},
    {TextId::FamEdTest, {"GLA test", "Estudio del gen GLA"}},
    {TextId::FamEdOrgans, {"Organ involvement recorded", "Afectación de órganos registrada"}},
    {TextId::FamEdVariant, {"Family's variant (as the laboratory writes it)", "Variante familiar (como la escribe el laboratorio)"}},
    {TextId::FamEdVariantClass, {"Class of the variant", "Clase de la variante"}},
    {TextId::FamEdClassPathogenic, {"pathogenic", "patogénica"}},
    {TextId::FamEdClassLikelyPathogenic, {"likely pathogenic", "probablemente patogénica"}},
    {TextId::FamEdClassUncertain, {"uncertain significance", "de significado incierto"}},
    {TextId::FamEdClassLikelyBenign, {"likely benign", "probablemente benigna"}},
    {TextId::FamEdClassBenign, {"benign", "benigna"}},
    {TextId::FamEdAddParents, {"Add parents", "Añadir padres"}},
    {TextId::FamEdAddPartner, {"Add partner", "Añadir pareja"}},
    {TextId::FamEdAddSon, {"Add son", "Añadir hijo"}},
    {TextId::FamEdAddDaughter, {"Add daughter", "Añadir hija"}},
    {TextId::FamEdAddBrother, {"Add brother", "Añadir hermano"}},
    {TextId::FamEdAddSister, {"Add sister", "Añadir hermana"}},
    {TextId::FamEdRemove, {"Remove", "Quitar"}},
    {TextId::FamEdOpen, {"Open…", "Abrir…"}},
    {TextId::FamEdSave, {"Save", "Guardar"}},
    {TextId::FamEdSaveAs, {"Save as…", "Guardar como…"}},
    {TextId::FamEdImportPed, {"Import PED…", "Importar PED…"}},
    {TextId::FamEdExportPed, {"Export PED…", "Exportar PED…"}},
    {TextId::FamEdExportDrawing, {"Export drawing…", "Exportar dibujo…"}},
    {TextId::FamEdLetter, {"Letter for relatives…", "Carta para familiares…"}},
    {TextId::FamEdClose, {"Close", "Cerrar"}},
    {TextId::FamEdZoomIn, {"Zoom in", "Ampliar"}},
    {TextId::FamEdZoomOut, {"Zoom out", "Reducir"}},
    {TextId::FamEdDrawing, {"Family drawing", "Dibujo de la familia"}},
    {TextId::FamEdRelatives, {"Relatives to test and notes", "Familiares a estudiar y notas"}},
    {TextId::FamEdFileFilter, {"Velnora family (*.json)", "Familia de Velnora (*.json)"}},
    {TextId::FamEdPedFilter, {"PED file (*.ped)", "Archivo PED (*.ped)"}},
    {TextId::FamEdDrawingFilter, {"SVG drawing (*.svg);;PNG picture (*.png)", "Dibujo SVG (*.svg);;Imagen PNG (*.png)"}},
    {TextId::FamEdPdfFilter, {"PDF document (*.pdf)", "Documento PDF (*.pdf)"}},
    {TextId::FamEdOpenCaption, {"Open a family", "Abrir una familia"}},
    {TextId::FamEdSaveCaption, {"Save the family (health data)", "Guardar la familia (datos de salud)"}},
    {TextId::FamEdPedCaption, {"PED file", "Archivo PED"}},
    {TextId::FamEdDrawingCaption, {"Export the family drawing (health data)", "Exportar el dibujo de la familia (datos de salud)"}},
    {TextId::FamEdLetterCaption, {"Save the letter for relatives", "Guardar la carta para familiares"}},
    {TextId::FamEdSaved, {"Saved: %1", "Guardado: %1"}},
    {TextId::FamEdCannotOpen, {"The family could not be opened.\n%1", "No se pudo abrir la familia.\n%1"}},
    {TextId::FamEdCannotSave, {"The file could not be saved.\n%1", "No se pudo guardar el archivo.\n%1"}},
    {TextId::FamEdPedLoses, {"A PED file keeps only identifiers, parents, sex and test results: labels, years of birth, deaths, organ involvement and the variant stay in the family's own file. Export?", "Un archivo PED guarda solo identificadores, padres, sexo y resultados de estudios: las etiquetas, los años de nacimiento, los fallecimientos, la afectación de órganos y la variante quedan en el archivo propio de la familia. ¿Exportar?"}},
    {TextId::FamEdPedProband, {"The PED file does not say who the proband is: %1 is taken as the patient.", "El archivo PED no indica quién es el caso índice: se toma a %1 como paciente."}},
    {TextId::FamEdDiscardUnsaved, {"The family has changes that are not saved. Discard them?", "La familia tiene cambios sin guardar. ¿Descartarlos?"}},
    {TextId::FamEdQuitUnsaved, {"The family has changes that are not saved. Exit and lose them?", "La familia tiene cambios sin guardar. ¿Salir y perderlos?"}},
    {TextId::FamEdRemoveQuestion, {"Remove %1 from the family?", "¿Quitar a %1 de la familia?"}},
    {TextId::FamEdRemoveResult, {"Their test result is lost.", "Se pierde el resultado de su estudio."}},
    {TextId::FamEdRemoveChildren, {"Their children stay in the family without this parent.", "Sus hijos quedan en la familia sin este progenitor."}},
    {TextId::FamEdCannotRemove, {"The patient and the patient's parents stay in the family.", "El paciente y sus padres permanecen en la familia."}},
    {TextId::FamEdHasParents, {"This member already has parents in the family.", "Este miembro ya tiene padres en la familia."}},
    {TextId::FamEdNeedsParents, {"Add this member's parents first.", "Añada primero los padres de este miembro."}},
    {TextId::FamEdChanges, {"Now %1.", "Ahora %1."}},
    {TextId::FamEdChangeItem, {"%1 %2", "%1 %2"}, Texts::SameInEveryLanguage},
    {TextId::FamEdMemberButton, {"%1, %2: %3", "%1, %2: %3"}, Texts::SameInEveryLanguage},
    {TextId::FamEdCounselling, {"Children at risk can be tested: treatment may start in childhood. Genetic counselling is advised for the family.", "Los niños con riesgo pueden estudiarse: el tratamiento puede empezar en la infancia. Se aconseja consejo genético para la familia."}},
    {TextId::FamEdNoCascade, {"The family's variant is of uncertain significance or benign: predictive testing of relatives is not advised.", "La variante familiar es de significado incierto o benigna: no se aconseja el estudio predictivo de los familiares."}},
    {TextId::FamEdLetterSaved, {"Letter saved: %1", "Carta guardada: %1"}},
    {TextId::FamEdDrawingSaved, {"Drawing saved: %1", "Dibujo guardado: %1"}},
    {TextId::PdfFollowUpHeading, {"Renal follow-up", "Seguimiento renal"}},
    {TextId::PdfFamilyHeading, {"Family chart and relatives to test", "Árbol familiar y familiares a estudiar"}},
    // PED files and the --family command line
    {TextId::PedNotUtf8, {"line %1: the text is not UTF-8", "línea %1: el texto no es UTF-8"}},
    {TextId::PedColumnCount,
     {"line %1: %2 columns; a PED line has 6 (family, individual, father, mother, sex, phenotype)",
      "línea %1: %2 columnas; una línea PED tiene 6 (familia, individuo, padre, madre, sexo, fenotipo)"}},
    {TextId::PedTwoFamilies,
     {"line %1: a second family \"%2\"; the file holds one family (\"%3\" from line %4)",
      "línea %1: una segunda familia \"%2\"; el archivo contiene una sola familia (\"%3\" desde la línea %4)"}},
    {TextId::PedZeroId,
     {"line %1: the individual id 0 stands for a parent not in the file",
      "línea %1: el identificador de individuo 0 indica un progenitor que no está en el archivo"}},
    {TextId::PedDuplicateId,
     {"line %1: \"%2\" is listed twice (first on line %3)",
      "línea %1: \"%2\" aparece dos veces (la primera en la línea %3)"}},
    {TextId::PedTooManyMembers,
     {"line %1: the family has 500 members or more; a file holds at most %2",
      "línea %1: la familia tiene 500 miembros o más; un archivo admite como máximo %2"}},
    {TextId::PedBadSex,
     {"line %1: sex \"%2\" of \"%3\": 1 (male) or 2 (female) expected",
      "línea %1: sexo \"%2\" de \"%3\": se espera 1 (varón) o 2 (mujer)"}},
    {TextId::PedBadPhenotype,
     {"line %1: phenotype \"%2\" of \"%3\": the GLA test result is 2 (variant found), 1 (no variant), 0 or -9 (untested)",
      "línea %1: fenotipo \"%2\" de \"%3\": el resultado del estudio de GLA es 2 (variante hallada), 1 (sin variante), 0 o -9 (no estudiado)"}},
    {TextId::PedUnknownFather,
     {"line %1: the father \"%2\" of \"%3\" is not in the file",
      "línea %1: el padre \"%2\" de \"%3\" no está en el archivo"}},
    {TextId::PedUnknownMother,
     {"line %1: the mother \"%2\" of \"%3\" is not in the file",
      "línea %1: la madre \"%2\" de \"%3\" no está en el archivo"}},
    {TextId::PedFatherNotMale,
     {"line %1: the father \"%2\" of \"%3\" is not a man (his sex on line %4 is not 1)",
      "línea %1: el padre \"%2\" de \"%3\" no es un varón (su sexo en la línea %4 no es 1)"}},
    {TextId::PedMotherNotFemale,
     {"line %1: the mother \"%2\" of \"%3\" is not a woman (her sex on line %4 is not 2)",
      "línea %1: la madre \"%2\" de \"%3\" no es una mujer (su sexo en la línea %4 no es 2)"}},
    {TextId::PedOwnAncestor,
     {"line %1: \"%2\" is their own ancestor", "línea %1: \"%2\" es su propio antepasado"}},
    {TextId::PedNoMembers, {"the file lists no individual", "el archivo no contiene ningún individuo"}},
    {TextId::FamilyNoSuchFile, {"there is no such file", "no existe ese archivo"}},
    {TextId::FamilyUnknownProband,
     {"--proband: no individual \"%1\" in %2", "--proband: no hay ningún individuo \"%1\" en %2"}},
    {TextId::FamilyTooComplex,
     {"the family is too large to weigh exactly; no risks were computed",
      "la familia es demasiado grande para calcularla con exactitud; no se calculó ningún riesgo"}},
    {TextId::HelpFamily,
     {"Family risks (--family FILE.ped [--proband ID] [--out FILE]) read one family\n"
      "in PED form: six columns separated by blanks or tabs (family, individual,\n"
      "father, mother, sex, phenotype), '#' starting a comment, 0 for a parent not\n"
      "in the file, parents before or after their children. Sex is 1 (male) or 2\n"
      "(female). Velnora reads the phenotype column as the GLA test result: 2 the\n"
      "variant was found, 1 no variant, 0 or -9 untested (other programs write 2\n"
      "for clinically affected: such a file must be changed first). The command\n"
      "line takes the family's variant as pathogenic or likely pathogenic. The\n"
      "proband is --proband, else the first individual. It writes (to --out, else\n"
      "standard output) one row per member in the file's order: id, sex (1 or 2),\n"
      "test (variant, no_variant or untested), risk_min and risk_max (percent, one\n"
      "decimal; empty for a tested member), to_test (yes or no), reason,\n"
      "test_advised (targeted, sequencing or enzyme_and_sequencing; empty when\n"
      "to_test is no). Exit status: 0 computed; 1 computed, but some results are\n"
      "impossible under X-linked inheritance (named on standard error and in those\n"
      "members' reason); 2 the file, the arguments or the output could not be used\n"
      "(nothing is written). A PED export keeps only what the format holds: the\n"
      "family's own file keeps names, birth years, deaths, the variant and its\n"
      "class.\n",
      "Riesgos familiares (--family ARCHIVO.ped [--proband ID] [--out ARCHIVO]) lee\n"
      "una familia en formato PED: seis columnas separadas por espacios o\n"
      "tabuladores (familia, individuo, padre, madre, sexo, fenotipo), '#' inicia un\n"
      "comentario, 0 indica un progenitor que no está en el archivo, los padres antes\n"
      "o después de sus hijos. El sexo es 1 (varón) o 2 (mujer). Velnora lee la\n"
      "columna de fenotipo como el resultado del estudio de GLA: 2 se halló la\n"
      "variante, 1 sin variante, 0 o -9 no estudiado (otros programas escriben 2\n"
      "para afectado clínicamente: ese archivo debe cambiarse antes). La línea de\n"
      "órdenes toma la variante de la familia como patogénica o probablemente\n"
      "patogénica. El probando es --proband, o el primer individuo. Escribe (en\n"
      "--out, o en la salida estándar) una fila por miembro en el orden del archivo:\n"
      "id, sex (1 o 2), test (variant, no_variant o untested), risk_min y risk_max\n"
      "(porcentaje, un decimal; vacíos para un miembro estudiado), to_test (yes o\n"
      "no), reason, test_advised (targeted, sequencing o enzyme_and_sequencing; vacío\n"
      "cuando to_test es no). Estado de salida: 0 calculado; 1 calculado, pero\n"
      "algunos resultados son imposibles en la herencia ligada al X (nombrados en la\n"
      "salida de error y en el motivo de esos miembros); 2 no se pudo usar el\n"
      "archivo, los argumentos o la salida (no se escribe nada). Una exportación PED\n"
      "guarda solo lo que el formato admite: el archivo propio de la familia guarda\n"
      "los nombres, los años de nacimiento, los fallecimientos, la variante y su\n"
      "clase.\n"}},
    // ---- The family file and the letter for relatives (genetics) ----
    // why a family file was refused; the screen puts the file's name before it
    {TextId::FamFileMissing, {"there is no such file", "el archivo no existe"}},
    {TextId::FamFileNotRegular, {"it is not a regular file of at most %1 MiB", "no es un archivo normal de %1 MiB como máximo"}},
    {TextId::FamFileNotRead, {"it could not be read: %1", "no se ha podido leer: %1"}},
    {TextId::FamFileNotJson, {"it is damaged: it is not valid JSON (at byte %1)", "está dañado: no es JSON válido (en el byte %1)"}},
    {TextId::FamFileNotFamily, {"it is not a Velnora family file", "no es un archivo familiar de Velnora"}},
    {TextId::FamFileNewer, {"it was written by a newer version of Velnora (format %1); this version reads format %2", "lo ha escrito una versión más reciente de Velnora (formato %1); esta versión lee el formato %2"}},
    {TextId::FamFileDamaged, {"it is damaged: %1", "está dañado: %1"}},
    {TextId::FamFileCannotSave, {"the family cannot be saved: %1", "no se puede guardar la familia: %1"}},
    {TextId::FamFileNotWritten, {"it could not be written: %1", "no se ha podido escribir: %1"}},
    // %1 is a key of the file, as docs/family-file.md names it: members[2].sex
    {TextId::FamProblemBadValue, {"%1 is missing or not valid", "%1 falta o no es válido"}},
    {TextId::FamProblemNoMembers, {"the family has no member", "la familia no tiene ningún miembro"}},
    {TextId::FamProblemNoId, {"member %1 has no id", "el miembro %1 no tiene identificador"}},
    {TextId::FamProblemDuplicateId, {"the id %1 is used twice", "el identificador %1 está repetido"}},
    {TextId::FamProblemFatherUnknown, {"the father of %1, %2, is not in the family", "el padre de %1, %2, no está en la familia"}},
    {TextId::FamProblemMotherUnknown, {"the mother of %1, %2, is not in the family", "la madre de %1, %2, no está en la familia"}},
    {TextId::FamProblemParentOutside, {"%1 has a parent who is not in the family", "%1 tiene un progenitor que no está en la familia"}},
    {TextId::FamProblemFatherNotMan, {"the father of %1, %2, is not a man", "el padre de %1, %2, no es un varón"}},
    {TextId::FamProblemMotherNotWoman, {"the mother of %1, %2, is not a woman", "la madre de %1, %2, no es una mujer"}},
    {TextId::FamProblemProbandUnknown, {"the proband, %1, is not in the family", "el caso índice, %1, no está en la familia"}},
    {TextId::FamProblemNoProband, {"the proband is not in the family", "el caso índice no está en la familia"}},
    {TextId::FamProblemLoop, {"%1 is their own ancestor", "%1 es su propio antepasado"}},
    {TextId::FamProblemAgeAtDeathLiving, {"%1 has an age at death but is not marked deceased", "%1 tiene edad de fallecimiento pero no consta como fallecido"}},
    // the one-page letter a patient hands to relatives: plain words, no name, no figure
    {TextId::LetterTitle, {"Fabry disease in your family: information for relatives", "Enfermedad de Fabry en su familia: información para familiares"}},
    {TextId::LetterIntroNamed, {"A change (variant) in the GLA gene, the gene of Fabry disease, has been found in your family: %1.", "En su familia se ha encontrado un cambio (variante) en el gen GLA, el gen de la enfermedad de Fabry: %1."}},
    {TextId::LetterIntroUnnamed, {"A change (variant) in the GLA gene, the gene of Fabry disease, has been found in your family.", "En su familia se ha encontrado un cambio (variante) en el gen GLA, el gen de la enfermedad de Fabry."}},
    {TextId::LetterAboutFabry, {"Fabry disease is inherited. Over the years it can harm the kidneys, the heart and the brain and cause pain, and it can be present long before it shows. It can be treated, and treatment helps most when it starts early.", "La enfermedad de Fabry es hereditaria. Con los años puede dañar los riñones, el corazón y el cerebro y causar dolor, y puede estar presente mucho antes de dar síntomas. Tiene tratamiento, y el tratamiento ayuda más cuanto antes empieza."}},
    {TextId::LetterInheritanceHeading, {"How it is passed on", "Cómo se transmite"}},
    {TextId::LetterInheritX, {"The gene lies on the X chromosome.", "El gen está en el cromosoma X."}},
    {TextId::LetterInheritFather, {"A father who carries the variant passes it to all his daughters and to none of his sons.", "Un padre portador de la variante la transmite a todas sus hijas y a ninguno de sus hijos varones."}},
    {TextId::LetterInheritMother, {"A mother who carries it passes it to each of her children, sons and daughters alike, with a one-in-two chance.", "Una madre portadora la transmite a cada uno de sus hijos, sean hijos o hijas, con una probabilidad de una entre dos."}},
    {TextId::LetterInheritWomen, {"Women who carry it can have symptoms too.", "Las mujeres portadoras también pueden tener síntomas."}},
    {TextId::LetterYouHeading, {"What this means for you", "Qué significa para usted"}},
    {TextId::LetterYou, {"As a relative, you may carry the variant yourself, even if you feel well. A genetic test, usually on a blood sample, can tell.", "Como familiar, usted puede ser portador o portadora de la variante, aunque se encuentre bien. Un estudio genético, normalmente en una muestra de sangre, puede aclararlo."}},
    {TextId::LetterTestHeading, {"Which test to ask for", "Qué estudio pedir"}},
    {TextId::LetterTestNamed, {"Ask for a targeted genetic test for your family's known variant: it looks for this variant alone. Show this letter to your doctor; the variant's name is:", "Pida un estudio genético dirigido a la variante conocida de su familia: busca solo esta variante. Enseñe esta carta a su médico; el nombre de la variante es:"}},
    {TextId::LetterTestUnnamed, {"Ask for a targeted genetic test for your family's known variant: it looks for this variant alone. Show this letter to your doctor; the doctor who follows your family or a genetics service can give the variant's exact name.", "Pida un estudio genético dirigido a la variante conocida de su familia: busca solo esta variante. Enseñe esta carta a su médico; el médico que sigue a su familia o un servicio de genética pueden darle el nombre exacto de la variante."}},
    {TextId::LetterVariantCaption, {"Your family's variant", "La variante de su familia"}},
    {TextId::LetterChildrenHeading, {"Children", "Niños y niñas"}},
    {TextId::LetterChildren, {"Children can be tested too: treatment may start in childhood. Ask a genetics service or the doctor who follows your family when and how to test them.", "Los niños y las niñas también pueden estudiarse: el tratamiento puede empezar en la infancia. Pregunte a un servicio de genética o al médico que sigue a su familia cuándo y cómo estudiarlos."}},
    {TextId::LetterCounsellingHeading, {"Genetic counselling", "Consejo genético"}},
    {TextId::LetterCounselling, {"We advise you to see a genetics service. They will explain what a result means for you and for your children, and help you decide about testing.", "Le recomendamos acudir a un servicio de genética. Le explicarán qué significa un resultado para usted y para sus hijos, y le ayudarán a decidir sobre el estudio."}},
    {TextId::LetterContact, {"Genetics service or doctor to contact:", "Servicio de genética o médico de contacto:"}},
    {TextId::LetterFooter, {"This letter holds no name and no personal data: it may be passed on to any relative.", "Esta carta no contiene ningún nombre ni dato personal: puede entregarse a cualquier familiar."}},
    {TextId::LetterRefusedUncertain, {"The family's variant is of uncertain significance or benign: predictive testing of relatives is not advised, so no letter for relatives is made.", "La variante de la familia es de significado incierto o benigna: no se aconseja el estudio predictivo de los familiares, por lo que no se prepara la carta para familiares."}},
    {TextId::LetterRefusedNoVariant, {"No variant has been found in the family: there is no known variant for relatives to be tested for yet.", "No se ha encontrado ninguna variante en la familia: todavía no hay una variante conocida que estudiar en los familiares."}},
    {TextId::LetterNotDrawn, {"the letter could not be drawn", "no se ha podido dibujar la carta"}},
    {TextId::LetterNotWritten, {"The letter could not be written: %1", "No se ha podido escribir la carta: %1"}},
    // ---- Pedigree drawing: the words under the symbols, the legend, the exports ----
    // under a symbol: the year of birth, the age at death in years
    {TextId::PedigreeBorn, {"b. %1", "n. %1"}},
    {TextId::PedigreeDied, {"d. %1 y", "f. %1 a"}},
    // under a tested member: evaluated, variant found / no variant
    {TextId::PedigreeVariantFound, {"E+", "E+"}, Texts::SameInEveryLanguage},
    {TextId::PedigreeNoVariant, {"E-", "E-"}, Texts::SameInEveryLanguage},
    // beside the proband's arrow
    {TextId::PedigreeProband, {"P", "P"}, Texts::SameInEveryLanguage},
    {TextId::PedigreeRiskPercent, {"%1 %", "%1 %"}, Texts::SameInEveryLanguage},
    {TextId::PedigreeRiskRange, {"%1-%2 %", "%1-%2 %"}, Texts::SameInEveryLanguage},
    // a risk that is low but not zero (a parent may be a germline mosaic)
    {TextId::PedigreeRiskLow, {"low", "bajo"}},
    {TextId::PedigreeLegendFilled,
     {"Filled: a man with the variant, or a woman with the variant and recorded organ involvement",
      "Relleno: un hombre con la variante, o una mujer con la variante y afectación de órganos registrada"}},
    {TextId::PedigreeLegendDot,
     {"Central dot: a woman with the variant and no recorded organ involvement (women with Fabry variants "
      "often do have disease: follow her up)",
      "Punto central: una mujer con la variante sin afectación de órganos registrada (las mujeres con variantes "
      "de Fabry a menudo sí tienen enfermedad: hay que seguirla)"}},
    {TextId::PedigreeLegendOpen,
     {"Open: no variant found, or not tested", "Vacío: sin la variante, o sin estudiar"}},
    {TextId::PedigreeLegendTested,
     {"E+: tested, variant found; E-: tested, no variant", "E+: estudiado, variante encontrada; E-: estudiado, sin la variante"}},
    {TextId::PedigreeLegendDeceased, {"Slash: deceased", "Barra: fallecido"}},
    {TextId::PedigreeLegendProband, {"P: proband (the patient the family was studied for)",
                                     "P: probando (el paciente por quien se estudió a la familia)"}},
    {TextId::PedigreeLegendRisk,
     {"Untested members: chance of carrying the family's variant",
      "Familiares sin estudiar: probabilidad de portar la variante familiar"}},
    {TextId::PedigreeLegendYears,
     {"b.: year of birth; d.: age at death; I, II, III: generations; 1, 2, 3: members",
      "n.: año de nacimiento; f.: edad al fallecer; I, II, III: generaciones; 1, 2, 3: miembros"}},
    // the title of an exported pedigree picture
    {TextId::PedigreeTitle, {"Pedigree", "Árbol genealógico"}},
    // %1 the file, %2 why
    {TextId::PedigreeCannotSave, {"The pedigree could not be saved to %1: %2", "No se ha podido guardar el árbol genealógico en %1: %2"}},
    // ---- Settings files, the home folder and the preset terms ----
    {TextId::HomeUnusable,
     {"velnora: no usable home folder (%1): the program would keep its files at the root of the file "
      "system, so it stops. Set HOME to your own folder (or XDG_DATA_HOME and XDG_CACHE_HOME to folders "
      "of your own).",
      "velnora: no hay una carpeta personal utilizable (%1): el programa guardaría sus archivos en la raíz "
      "del sistema de archivos, así que se detiene. Dé a HOME el valor de su propia carpeta (o a "
      "XDG_DATA_HOME y XDG_CACHE_HOME el de carpetas propias)."}},
    {TextId::HomeNotSet, {"HOME is not set", "HOME no tiene valor"}},
    {TextId::HomeNotAbsolute, {"HOME is not an absolute path: %1", "HOME no es una ruta absoluta: %1"}},
    {TextId::HomeIsRoot, {"HOME is /, the root of the file system", "HOME es /, la raíz del sistema de archivos"}},
    {TextId::TermsAcceptedBy,
     {"Accepted for this installation by %1 on %2.", "Aceptados para esta instalación por %1 el %2."}},
    // ---- Follow-up command line: uncertain classes, conflicts, crossing series, optional values ----
    // the progression class when the 95 % interval reaches past the slope's class
    {TextId::FollowUpUncertain, {"uncertain", "incierta"}},
    // %1 the slope, %2 and %3 the ends of its 95 % interval
    {TextId::FollowUpReasonUncertain,
     {"a slope of %1 per year whose 95 % interval (%2 to %3) reaches past its class",
      "una pendiente de %1 al año cuyo intervalo del 95 % (%2 a %3) sale de su clase"}},
    {TextId::FollowUpNoSlopeConflict,
     {"no slope: the visits are not one person's", "sin pendiente: las visitas no son de una sola persona"}},
    {TextId::FollowUpConflictSex, {"both sexes given", "se dan los dos sexos"}},
    {TextId::FollowUpConflictBirthDate, {"different birth dates given", "se dan fechas de nacimiento distintas"}},
    {TextId::FollowUpConflictAgeDown,
     {"a later visit with a lower age", "una visita posterior con una edad menor"}},
    {TextId::FollowUpConflictAgeBirth,
     {"an age more than a year away from the birth date",
      "una edad a más de un año de la fecha de nacimiento"}},
    // %1 the years (120)
    {TextId::FollowUpConflictTooOld,
     {"a birth date over %1 years before a visit", "una fecha de nacimiento más de %1 años anterior a una visita"}},
    {TextId::FollowUpConflictFuture, {"a visit dated in the future", "una visita con fecha futura"}},
    {TextId::FollowUpConflictBefore1900, {"a visit dated before 1900", "una visita con fecha anterior a 1900"}},
    // on standard error: %1 the patient, %2 the conflict, %3 the lines
    {TextId::FollowUpConflictLines,
     {"patient %1: %2 (%3); no slope", "paciente %1: %2 (%3); sin pendiente"}},
    // %1 how many
    {TextId::FollowUpConflictsSummary,
     {"patients whose visits are not one person's, left without a slope: %1",
      "pacientes cuyas visitas no son de una sola persona, sin pendiente: %1"}},
    // %1 and %2 the youngest and oldest ages
    {TextId::FollowUpCrossingEkfc,
     {"EKFC creatinine for the whole series: visits from %1 to %2 years (no equation chosen)",
      "EKFC creatinina para toda la serie: visitas de %1 a %2 años (sin ecuación elegida)"}},
    // %1 a count of visit days
    {TextId::FollowUpUnderAdultLeftOut,
     {"%1 under 18 years left out of the slope (adult equation chosen)",
      "%1 con menos de 18 años fuera de la pendiente (ecuación de adultos elegida)"}},
    {TextId::FollowUpUnderTwoLeftOut,
     {"%1 under 2 years left out of the slope", "%1 con menos de 2 años fuera de la pendiente"}},
    {TextId::FollowUpRatioSetAside,
     {"%1 without a ratio: albuminuria or urine_creatinine 0, unpaired, unreadable or out of range",
      "%1 sin cociente: albuminuria o urine_creatinine 0, sin su pareja, ilegible o fuera de intervalo"}},
    {TextId::FollowUpCystatinSetAside,
     {"%1 with cystatin_c unreadable or out of range, left out",
      "%1 con cystatin_c ilegible o fuera de intervalo, sin usar"}},
    {TextId::FollowUpHeightSetAside,
     {"%1 with height unreadable or out of range, left out", "%1 con height ilegible o fuera de intervalo, sin usar"}},
    {TextId::FollowUpDay, {"%1 day", "%1 día"}},
    {TextId::FollowUpDays, {"%1 days", "%1 días"}},
    {TextId::FollowUpVisitDay, {"%1 visit day", "%1 día de visita"}},
    {TextId::FollowUpVisitDays, {"%1 visit days", "%1 días de visita"}},
    {TextId::FollowUpLine, {"line %1", "línea %1"}},
    {TextId::FollowUpLines, {"lines %1", "líneas %1"}},
    // %1 the first line, %2 the last, %3 how many
    {TextId::CsvUnclosedQuote,
     {"a quote opened on line %1 is never closed: lines %1 to %2 (%3 lines) were read as this one row and are lost",
      "unas comillas abiertas en la línea %1 no se cierran: las líneas %1 a %2 (%3 líneas) se leyeron como esta "
      "sola fila y se pierden"}},
    // %1 how many lines, %2 the first
    {TextId::CsvLinesLost,
     {"%1 lines from line %2 on were lost to a quote that is never closed",
      "%1 líneas desde la línea %2 se perdieron por unas comillas que no se cierran"}},
    {TextId::CsvByteOrderMarkInRow,
     {"a byte-order mark inside the row (files joined together?)",
      "una marca de orden de bytes dentro de la fila (¿archivos unidos?)"}},
    // a batch note: %1 why the value was not used
    {TextId::BatchValueLeftOut,
     {"%1 (left out: the results that need it are empty)",
      "%1 (sin usar: los resultados que lo necesitan quedan vacíos)"}},
    // ---- The equation in force on every surface ----
    {TextId::RenalEquationOptionLocked,
     {"--equation %1 is refused: the administrator has locked [renal] equation at %2 (%3); run without "
      "--equation",
      "--equation %1 no se admite: el administrador ha fijado [renal] equation en %2 (%3); ejecútelo sin "
      "--equation"}},
    {TextId::RenalEquationFromSettings,
     {"eGFR with %1 ([renal] equation=%2 in %3; --equation chooses another)",
      "FGe con %1 ([renal] equation=%2 en %3; --equation elige otra)"}},
    {TextId::RenalEquationFromLockedSettings,
     {"eGFR with %1 ([renal] equation=%2, locked by the administrator in %3)",
      "FGe con %1 ([renal] equation=%2, fijada por el administrador en %3)"}},
    {TextId::RenalEquationDefaultValue, {"the default", "el valor por defecto"}},
};

// Computed at compile time from the array's size, so adding or removing a row needs no other
// change here. table() reports this number to its callers.
constexpr int kRowCount = int(sizeof(kTexts) / sizeof(kTexts[0]));

// The row of each identifier; the table is in any order.
const std::array<const Texts::Row *, size_t(TextId::Count)> &rowIndex()
{
    // This is a function-local static: the lambda runs on the first call only. The language
    // guarantees this initialisation happens once, even when several threads call at the same
    // moment. Later calls return the same array without walking kTexts again.
    static const std::array<const Texts::Row *, size_t(TextId::Count)> index = [] {
        // Value-initialised, so every slot starts as a null pointer. A TextId that no row names
        // keeps its null slot, and utf8 checks for that before reading.
        std::array<const Texts::Row *, size_t(TextId::Count)> rows{};
        // The enumerator's value is the slot index, so each row's id must lie below TextId::Count.
        // If two rows carried the same identifier, the later row in the table would overwrite the
        // earlier one's slot and win.
        for (const Texts::Row &row : kTexts)
            rows[size_t(row.id)] = &row;
        // The filled array is copied into the static once, and this local is then discarded.
        return rows;
    }();
    // Returns a reference to the static array, which stays valid until the program ends.
    return index;
}

} // namespace

namespace Texts {

// Returns the rows in their table order, not in TextId order, and writes their number into *count
// for callers that walk the whole table. count must point to an int.
const Row *table(int *count)
{
    *count = kRowCount;
    // The array decays to a pointer to its first row, and the rows stay valid for the whole run.
    return kTexts;
}

// Returns the text of one identifier in the column that language names. The index gives the row in
// one step, with no search, and the column picks the text in the order the table lists them:
// English, then Spanish. The pointer points into the table itself; nothing is copied.
const char *utf8(TextId id, int language)
{
    const Row *row = rowIndex()[size_t(id)];
    // In debug builds this stops on a missing row or on a language outside 0 to Language::Count -
    // 1. With Q_ASSERT compiled out, only the null row is checked below, so callers must pass a
    // language within that range.
    Q_ASSERT(row && language >= 0 && language < Language::Count);
    // Ends the program at once rather than dereferencing a null row or showing an empty or wrong
    // text on screen.
    if (!row)
        std::abort(); // an identifier without a row: test_texts names it
    // language is used as a plain array subscript here. The returned bytes live as long as the
    // program does.
    return row->text[language];
}

// Builds a new QString from the row's bytes on each call, reading them as UTF-8. For example,
// ShellEdition in the Spanish column gives "Edición de escritorio para %1", which editionText then
// fills with the platform name through arg.
QString text(TextId id, int language)
{
    return QString::fromUtf8(utf8(id, language));
}

} // namespace Texts

// Looks up the text in this Language's own column by passing index() to Texts::text: the Language
// value picks the column, and the TextId picks the row.
QString Language::text(TextId id) const
{
    return Texts::text(id, index());
}
