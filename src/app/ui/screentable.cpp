#include "app/ui/screentable.h"

// Each row: screen, name, documented box, the drawn button's shape, the
// name a screen reader says in English and in Spanish, and whether it is the
// screen's back button (Escape).

namespace {

// The value octagons of the data entry, around their numbers.
const HitShape kValueOctagon = HitShape::octagon(58, 74, 17, 21);

const HotSpotPlace kHotSpots[] = {
    // M00 start and about
    {Screen::About, "Circle50", {6, 2, 51, 55}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::About, "Circle49", {88, -2, 49, 55}, HitShape::circle(), "Terms of use", "Condiciones de uso", false},
    {Screen::About, "Circle107", {176, -1, 49, 55}, HitShape::circle(), "Language: English. Switch to Spanish", "Idioma: español. Cambiar a inglés", false},
    {Screen::About, "Salir", {255, 1, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::About, "Circle116", {15, 492, 129, 51}, HitShape::rounded({15, 492, 129, 51}, 12), "OSKAV website", "Web de OSKAV", false},
    {Screen::About, "Circle111", {152, 492, 145, 51}, HitShape::rounded({152, 492, 145, 51}, 12), "Dorvane website", "Web de Dorvane", false},
    // M01 data entry
    {Screen::PatientData, "Circle1", {6, 2, 51, 55}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::PatientData, "Circle101", {70, 2, 43, 47}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::PatientData, "Circle2", {256, 2, 57, 55}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::PatientData, "Circle102", {12, 98, 41, 39}, HitShape::circle(), "More information", "Más información", false},
    {Screen::PatientData, "Circle4", {264, 98, 41, 39}, HitShape::circle(), "Clear values", "Borrar valores", false},
    {Screen::PatientData, "CA01", {176, 104, 65, 57}, kValueOctagon, "Age", "Edad", false},
    {Screen::PatientData, "CA03", {120, 160, 65, 65}, kValueOctagon, "Height", "Estatura", false},
    {Screen::PatientData, "CA02", {235, 160, 60, 65}, kValueOctagon, "Weight", "Peso", false},
    {Screen::PatientData, "CA05", {176, 224, 65, 57}, kValueOctagon, "Urea", "Urea", false},
    {Screen::PatientData, "CA04", {117, 280, 68, 57}, kValueOctagon, "Serum Creatinine", "Creatinina sérica", false},
    {Screen::PatientData, "CA06", {237, 280, 57, 57}, kValueOctagon, "Serum Cystatin C", "Cistatina C sérica", false},
    {Screen::PatientData, "CA09", {176, 336, 65, 65}, kValueOctagon, "Albumin", "Albúmina", false},
    {Screen::PatientData, "CA07", {120, 400, 57, 57}, kValueOctagon, "Albuminuria", "Albuminuria", false},
    {Screen::PatientData, "CA08", {235, 400, 60, 57}, kValueOctagon, "Urine Creatinine", "Creatinina en orina", false},
    {Screen::PatientData, "CA10", {176, 456, 65, 65}, kValueOctagon, "Calcium", "Calcio", false},
    {Screen::PatientData, "Circle45", {128, 488, 33, 33}, HitShape::circle(), "Afro-American", "Afroamericano", false},
    {Screen::PatientData, "Circle34", {79, 510, 41, 41}, HitShape::circle(), "Sex", "Sexo", false},
    {Screen::PatientData, "Circle18", {8, 504, 49, 49}, HitShape::circle(), "Default values", "Valores por defecto", false},
    {Screen::PatientData, "Circle20", {248, 496, 65, 57}, HitShape::circle(), "Calculate", "Calcular", false},
    // M02 renal results
    {Screen::Results, "Circle22", {6, 2, 51, 55}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::Results, "Circle3", {210, 32, 41, 33}, HitShape::circle(), "References and formulas", "Fórmulas y referencias", false},
    {Screen::Results, "Circle24", {256, 2, 57, 47}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::Results, "Circle27", {33, 64, 44, 38}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::Results, "Circle21", {245, 66, 44, 39}, HitShape::circle(), "Copy the report", "Copiar el informe", false},
    {Screen::Results, "Circle54", {96, 88, 129, 41}, HitShape::rounded({99, 94, 123, 27}, 12), "Screening algorithm", "Algoritmo de cribado", false},
    // the close button of the KDIGO map, in the map's units at its scale of 0.8
    {Screen::Results, "Circle37", {232 * 0.8, 2 * 0.8, 41 * 0.8, 39 * 0.8}, HitShape::circle(), "Close the KDIGO map",
     "Cerrar el mapa KDIGO", false, "GRAFICA"},
    {Screen::Results, "Circle38", {112, 160, 96, 81}, HitShape::octagon(96, 81, 22, 20), "CKD stage, KDIGO map", "Estadio ERC, mapa KDIGO", false},
    // M03 organ check list
    {Screen::OrganCheckList, "Circle32", {3, 2, 54, 55}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::OrganCheckList, "Circle31", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::OrganCheckList, "Circle103", {21, 125, 41, 41}, HitShape::circle(), "More information", "Más información", false},
    {Screen::OrganCheckList, "Circle93", {138, 125, 41, 41}, HitShape::circle(), "Change sex", "Cambiar sexo", false},
    {Screen::OrganCheckList, "Circle94", {264, 125, 41, 39}, HitShape::circle(), "Clear all", "Borrar todo", false},
    {Screen::OrganCheckList, "Circle8", {74, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Eye", "Ojos", false},
    {Screen::OrganCheckList, "Circle19", {178, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Brain", "Cerebro", false},
    {Screen::OrganCheckList, "Circle23", {10, 248, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Heart", "Corazón", false},
    {Screen::OrganCheckList, "Circle25", {234, 256, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Ear", "Oído", false},
    {Screen::OrganCheckList, "Circle26", {10, 344, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Kidney", "Riñón", false},
    {Screen::OrganCheckList, "Circle28", {234, 344, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Pain", "Dolor", false},
    {Screen::OrganCheckList, "Circle29", {66, 416, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Skin", "Piel", false},
    {Screen::OrganCheckList, "Circle30", {178, 416, 49, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Digestive", "Digestivo", false},
    {Screen::OrganCheckList, "Circle35", {40, 496, 233, 55}, HitShape::rounded({40, 501, 233, 45}, 20), "Selection of results", "Selección de resultados", false},
    // M04 main menu
    {Screen::MainMenu, "Circle7", {192, 8, 46, 44}, HitShape::circle(), "About Velnora", "Acerca de Velnora", false},
    {Screen::MainMenu, "Circle6", {262, 8, 43, 49}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::MainMenu, "Circle52", {24, 215, 89, 86}, HitShape::octagon(90, 90, 22.5, 22.5), "Fabry check list", "Afectación orgánica en la enfermedad de Fabry", false},
    {Screen::MainMenu, "Circle53", {208, 215, 81, 86}, HitShape::octagon(90, 90, 22.5, 22.5), "Clinical manifestations", "Manifestaciones clínicas", false},
    {Screen::MainMenu, "Circle104", {119, 298, 81, 87}, HitShape::octagon(90, 90, 22.5, 22.5), "Follow up", "Seguimiento", false},
    {Screen::MainMenu, "Circle77", {32, 383, 72, 91}, HitShape::octagon(90, 90, 22.5, 22.5), "Genetics", "Genética", false},
    {Screen::MainMenu, "Circle55", {200, 385, 88, 87}, HitShape::octagon(90, 90, 22.5, 22.5), "References", "Referencias", false},
    {Screen::MainMenu, "Circle97", {16, 507, 129, 44}, HitShape::rounded({16, 507, 129, 44}, 12), "OSKAV website", "Web de OSKAV", false},
    {Screen::MainMenu, "Circle99", {168, 507, 137, 44}, HitShape::rounded({168, 507, 134, 44}, 12), "Dorvane website", "Web de Dorvane", false},
    // M05 references and formulas
    {Screen::Formulas, "Circle10", {8, 1, 45, 41}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::Formulas, "Circle9", {262, 1, 45, 40}, HitShape::circle(), "Exit", "Salir", false},
    // M06 organ results
    {Screen::OrganResults, "Circle14", {4, 2, 53, 55}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::OrganResults, "Circle5", {66, 6, 37, 41}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::OrganResults, "Circle70", {14, 63, 33, 32}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::OrganResults, "Circle11", {210, 6, 41, 41}, HitShape::circle(), "Copy the list", "Copiar la lista", false},
    {Screen::OrganResults, "Circle12", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    // M07 screening flowchart
    {Screen::Flowchart, "Circle33", {8, 8, 49, 49}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::Flowchart, "Circle67", {64, 6, 41, 41}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::Flowchart, "Circle105", {210, 6, 41, 39}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::Flowchart, "Circle16", {256, 8, 57, 49}, HitShape::circle(), "Exit", "Salir", false},
    // M08 terms of use
    {Screen::Terms, "Circle48", {266, 8, 39, 41}, HitShape::circle(), "Close the terms of use", "Cerrar las condiciones de uso", false},
    {Screen::Terms, "Circle47", {146, 492, 47, 47}, HitShape::circle(), "Accept", "Aceptar", false},
    // M09 clinical manifestations
    {Screen::ClinicalManifestations, "Circle15", {192, 0, 51, 58}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::ClinicalManifestations, "Circle13", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::ClinicalManifestations, "Circle39", {32, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), "Steps in the detection", "Pasos en la detección", false},
    {Screen::ClinicalManifestations, "Circle40", {176, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), "Clinical features according to age", "Características clínicas según edad", false},
    {Screen::ClinicalManifestations, "Circle71", {32, 371, 103, 91}, HitShape::octagon(98, 98, 24.5, 24.5), "Clinical situations suitable for screening", "Situaciones clínicas susceptibles de cribado", false},
    {Screen::ClinicalManifestations, "Circle51", {176, 371, 97, 98}, HitShape::octagon(98, 98, 24.5, 24.5), "Renal calculator and screening algorithm in CKD", "Calculadora renal y algoritmo de cribado en ERC", false},
    // M10 steps in the detection
    {Screen::DetectionSteps, "Circle46", {194, 12, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::DetectionSteps, "Circle17", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::DetectionSteps, "Circle41", {218, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::DetectionSteps, "Circle108", {264, 82, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::DetectionSteps, "Circle43", {40, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 1: diagnostic suspicion", "Paso 1: sospecha diagnóstica", false},
    {Screen::DetectionSteps, "Circle42", {168, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 2: demonstration of enzymatic defect", "Paso 2: demostración del defecto enzimático", false},
    {Screen::DetectionSteps, "Circle44", {168, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 3: genetic defect demonstration", "Paso 3: demostración del defecto genético", false},
    {Screen::DetectionSteps, "Circle57", {168, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 4: assessment of disease burden", "Paso 4: evaluación de la carga de la enfermedad", false},
    {Screen::DetectionSteps, "Circle58", {40, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 5: confirmation of signs and symptoms", "Paso 5: confirmación de signos y síntomas", false},
    {Screen::DetectionSteps, "Circle56", {40, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 6: family study", "Paso 6: estudio familiar", false},
    // M11 clinical features by age
    {Screen::FeaturesByAge, "Circle62", {194, 12, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::FeaturesByAge, "Circle59", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::FeaturesByAge, "Circle60", {218, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::FeaturesByAge, "Circle109", {264, 82, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::FeaturesByAge, "Circle61", {104, 232, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Childhood and adolescence", "Infancia y adolescencia", false},
    {Screen::FeaturesByAge, "Circle63", {176, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Early adulthood", "Edad adulta temprana", false},
    {Screen::FeaturesByAge, "Circle64", {32, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Later adulthood", "Edad adulta tardía", false},
    // M12 text page
    {Screen::TextPage, "Circle66", {8, 4, 49, 53}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::TextPage, "Circle68", {64, 4, 44, 42}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::TextPage, "Circle69", {208, 4, 44, 42}, HitShape::circle(), "Copy the page", "Copiar la página", false},
    {Screen::TextPage, "Circle65", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    // the references button under the memo, placed by the text page among its own controls
    {Screen::TextPage, "BOTREF", {56, 460, 225, 52}, HitShape::circle(), "References on the web",
     "Referencias en la web", false, "M12"},
    // M13 high-risk screening (the screen names the row buttons with their rows' own words)
    {Screen::HighRisk, "Circle75", {202, 4, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {Screen::HighRisk, "Circle72", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::HighRisk, "Circle73", {215, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::HighRisk, "Circle106", {262, 74, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::HighRisk, "Circle80", {4, 176, 70, 49}, HitShape::circle(), "Mark row 1", "Marcar fila 1", false},
    {Screen::HighRisk, "Circle79", {4, 232, 70, 49}, HitShape::circle(), "Mark row 2", "Marcar fila 2", false},
    {Screen::HighRisk, "Circle76", {4, 288, 70, 49}, HitShape::circle(), "Mark row 3", "Marcar fila 3", false},
    {Screen::HighRisk, "Circle74", {4, 336, 70, 57}, HitShape::circle(), "Mark row 4", "Marcar fila 4", false},
    {Screen::HighRisk, "Circle81", {4, 400, 70, 49}, HitShape::circle(), "Mark row 5", "Marcar fila 5", false},
    // M14 genetics
    {Screen::Genetics, "Circle82", {136, 2, 34, 42}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::Genetics, "Circle92", {176, 0, 33, 41}, HitShape::circle(), "Change sex", "Cambiar sexo", false},
    {Screen::Genetics, "Circle91", {216, 2, 33, 39}, HitShape::circle(), "Clear all", "Borrar todo", false},
    {Screen::Genetics, "Circle78", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::Genetics, "Circle110", {264, 74, 41, 30}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::Genetics, "Circle118", {264, 112, 41, 38}, HitShape::circle(), "Genetic information", "Información genética", false},
    {Screen::Genetics, "Circle117", {8, 160, 49, 48}, HitShape::circle(), "Patient", "Paciente", false},
    {Screen::Genetics, "Circle89", {108, 128, 33, 73}, HitShape::circle(), "Father", "Padre", false},
    {Screen::Genetics, "Circle90", {174, 128, 37, 73}, HitShape::circle(), "Mother", "Madre", false},
    {Screen::Genetics, "Circle83", {164, 332, 33, 43}, HitShape::circle(), "Add a brother", "Añadir un hermano", false},
    {Screen::Genetics, "Circle85", {215, 332, 33, 43}, HitShape::circle(), "Add a sister", "Añadir una hermana", false},
    {Screen::Genetics, "Circle87", {268, 332, 33, 43}, HitShape::circle(), "Remove a sibling", "Quitar un hermano", false},
    {Screen::Genetics, "Circle84", {164, 492, 33, 33}, HitShape::circle(), "Add a son", "Añadir un hijo", false},
    {Screen::Genetics, "Circle86", {215, 492, 33, 33}, HitShape::circle(), "Add a daughter", "Añadir una hija", false},
    {Screen::Genetics, "Circle88", {268, 492, 33, 33}, HitShape::circle(), "Remove a child", "Quitar un hijo", false},
    // M15 follow-up
    {Screen::FollowUp, "Circle96", {199, 8, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {Screen::FollowUp, "Circle95", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {Screen::FollowUp, "Circle98", {265, 74, 40, 38}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {Screen::FollowUp, "CLK1", {47, 304, 82, 79}, HitShape::octagon(84, 84, 21, 21), "Renal", "Renal", false},
    {Screen::FollowUp, "CLK2", {192, 304, 90, 74}, HitShape::octagon(84, 84, 21, 21), "Cardiac", "Cardíaco", false},
    {Screen::FollowUp, "CLK3", {120, 370, 73, 85}, HitShape::octagon(84, 84, 21, 21), "Others", "Otros", false},
    {Screen::FollowUp, "CLK4", {48, 444, 81, 93}, HitShape::octagon(84, 84, 21, 21), "Bio markers", "Biomarcadores", false},
    {Screen::FollowUp, "CLK5", {192, 440, 81, 90}, HitShape::octagon(84, 84, 21, 21), "Immunogenicity", "Inmunogenicidad", false},
};

// Each row: screen, picture control, Spanish twin of the picture, title in
// English and Spanish, owner, exit button, then home, back and forward
// buttons with their targets.
const ScreenRow kScreens[kScreenCount] = {
    {Screen::About, "Image1", false, "About Velnora", "Acerca de Velnora", Subsystem::Shell, "Salir", {},
     {"Circle50", Screen::MainMenu, Nav::Show},
     {{"Circle49", Screen::Terms, Nav::Handler}}},
    {Screen::PatientData, "Image2", true, "Renal function: patient data", "Función renal: datos del paciente",
     Subsystem::Renal, "Circle2", {"Circle1", Screen::MainMenu, Nav::Show},
     {"Circle101", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle20", Screen::Results, Nav::Handler}}},
    {Screen::Results, "Image3", true, "Renal function: results", "Función renal: resultados", Subsystem::Renal,
     "Circle24", {"Circle22", Screen::MainMenu, Nav::Show},
     {"Circle27", Screen::PatientData, Nav::Show}, // the results screen hides its map itself
     {{"Circle3", Screen::Formulas, Nav::Show}, {"Circle54", Screen::Flowchart, Nav::Show}}},
    {Screen::OrganCheckList, "Image4", true, "Fabry check list", "Lista de comprobación de Fabry", Subsystem::Organs,
     "Circle31", {"Circle32", Screen::MainMenu, Nav::Handler}, {},
     {{"Circle35", Screen::OrganResults, Nav::Handler}}},
    {Screen::MainMenu, "Image5", true, "Main menu", "Menú principal", Subsystem::Shell, "Circle6", {}, {},
     {{"Circle52", Screen::OrganCheckList, Nav::Handler},
      {"Circle53", Screen::ClinicalManifestations, Nav::Show},
      {"Circle104", Screen::FollowUp, Nav::Show},
      {"Circle77", Screen::Genetics, Nav::Handler},
      {"Circle7", Screen::About, Nav::Handler}}},
    {Screen::Formulas, "Image6", false, "References and formulas", "Fórmulas y referencias", Subsystem::Renal,
     "Circle9", {}, {"Circle10", Screen::Results, Nav::Handler}, {}},
    {Screen::OrganResults, "Image7", true, "Organ results", "Resultados por órganos", Subsystem::Organs, "Circle12",
     {"Circle14", Screen::MainMenu, Nav::Show}, {"Circle5", Screen::OrganCheckList, Nav::Show}, {}},
    {Screen::Flowchart, "Image8", true, "Screening algorithm in CKD", "Algoritmo de cribado en ERC",
     Subsystem::Renal, "Circle16", {"Circle33", Screen::MainMenu, Nav::Show},
     {"Circle67", Screen::Results, Nav::Show}, {}},
    {Screen::Terms, "Image11", false, "Terms of use", "Condiciones de uso", Subsystem::Shell, nullptr, {}, {}, {}},
    {Screen::ClinicalManifestations, "Image12", true, "Clinical manifestations", "Manifestaciones clínicas",
     Subsystem::Guides, "Circle13", {"Circle15", Screen::MainMenu, Nav::GuideHome}, {},
     {{"Circle39", Screen::DetectionSteps, Nav::Show},
      {"Circle40", Screen::FeaturesByAge, Nav::Show},
      {"Circle71", Screen::HighRisk, Nav::Show},
      {"Circle51", Screen::PatientData, Nav::Show}}},
    {Screen::DetectionSteps, "Image13", true, "Steps in the detection", "Pasos en la detección", Subsystem::Guides,
     "Circle17", {"Circle41", Screen::MainMenu, Nav::GuideHome},
     {"Circle46", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle43", Screen::TextPage, Nav::Handler},
      {"Circle42", Screen::TextPage, Nav::Handler},
      {"Circle44", Screen::TextPage, Nav::Handler},
      {"Circle57", Screen::TextPage, Nav::Handler},
      {"Circle58", Screen::TextPage, Nav::Handler},
      {"Circle56", Screen::TextPage, Nav::Handler}}},
    {Screen::FeaturesByAge, "Image14", true, "Clinical features according to age",
     "Características clínicas según edad", Subsystem::Guides, "Circle59",
     {"Circle60", Screen::MainMenu, Nav::GuideHome}, {"Circle62", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle61", Screen::TextPage, Nav::Handler},
      {"Circle63", Screen::TextPage, Nav::Handler},
      {"Circle64", Screen::TextPage, Nav::Handler}}},
    // back returns to the screen that opened the page (the steps before any has)
    {Screen::TextPage, "Image15", false, "Guide page", "Página de la guía", Subsystem::Guides, "Circle65",
     {"Circle66", Screen::MainMenu, Nav::GuideHome}, {"Circle68", Screen::DetectionSteps, Nav::Handler}, {}},
    {Screen::HighRisk, "Image16", false, "Clinical situations suitable for screening",
     "Situaciones clínicas susceptibles de cribado", Subsystem::Guides, "Circle72",
     {"Circle73", Screen::MainMenu, Nav::GuideHome}, {"Circle75", Screen::ClinicalManifestations, Nav::Show}, {}},
    {Screen::Genetics, "Image17", true, "Genetics: family tree", "Genética: árbol familiar", Subsystem::Genetics,
     "Circle78", {"Circle82", Screen::MainMenu, Nav::GuideHome}, {},
     {{"Circle118", Screen::TextPage, Nav::Handler}}},
    {Screen::FollowUp, "Image18", true, "Follow up", "Seguimiento", Subsystem::Guides, "Circle95",
     {"Circle96", Screen::MainMenu, Nav::GuideHome}, {},
     {{"CLK1", Screen::TextPage, Nav::Handler},
      {"CLK2", Screen::TextPage, Nav::Handler},
      {"CLK3", Screen::TextPage, Nav::Handler},
      {"CLK4", Screen::TextPage, Nav::Handler},
      {"CLK5", Screen::TextPage, Nav::Handler}}},
};

} // namespace

const HotSpotPlace *hotSpotTable(int *count)
{
    *count = int(sizeof(kHotSpots) / sizeof(kHotSpots[0]));
    return kHotSpots;
}

const HotSpotPlace *findHotSpotPlace(const QString &name)
{
    for (const HotSpotPlace &row : kHotSpots)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

const ScreenRow &screenRow(Screen screen)
{
    const ScreenRow &row = kScreens[screenNumber(screen)];
    Q_ASSERT(row.screen == screen);
    return row;
}
