/*
 * Holds the fixed table of hot spots for every screen, from 0 to 15, and hands it out through
 * hotSpotTable(). Each row ties one control's objectName and its box in panel units to the outline
 * that takes clicks, the names a screen reader says in English and Spanish, and a back-button
 * mark. These fields match what the screen kit takes: a box for ScreenKit::place, a HitShape, the
 * two names of ScreenKit::describe and the flag of HotSpot::setBackButton. No screen has more than
 * one row marked as its back button, and screens 3, 4, 8, 9, 14 and 15 have none. Boxes may cross
 * the panel's 305 x 559 edges; Salir on screen 0 starts at x 255 and is 57 wide, and Circle49
 * starts at y -2.
 */
#include "app/screentable.h"

// Each row: screen, name, documented box, the drawn button's shape, the
// name a screen reader says in English and in Spanish, and whether it is the
// screen's back button (Escape).

namespace {

// The value octagons of the data entry, around their numbers.
const HitShape kValueOctagon = HitShape::octagon(58, 74, 17, 21);

// A row's shape is laid on its row's box, not on the drawn button's own rectangle. A circle row
// answers in the circle of diameter min(w, h) centred in the box: Circle80 at {4, 176, 70, 49}
// answers only within x 14.5 to 63.5, so a press in the 10.5 units at either side falls through.
// The shared kValueOctagon is centred on each value box whatever its size: on CA01 at {176, 104,
// 65, 57} it spans x 179.5 to 237.5 and y 95.5 to 169.5. A rounded row gives its rectangle in
// panel units, which may sit inside the box, as Circle54's does by 3 units at each side and 6 at
// the top.
const HotSpotPlace kHotSpots[] = {
    // M00 start and about
    {0, "Circle50", {6, 2, 51, 55}, HitShape::circle(), "Back", "Atrás", true},
    {0, "Circle49", {88, -2, 49, 55}, HitShape::circle(), "Terms of use", "Condiciones de uso", false},
    {0, "Circle107", {176, -1, 49, 55}, HitShape::circle(), "Language: English. Switch to Spanish", "Idioma: español. Cambiar a inglés", false},
    {0, "Salir", {255, 1, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {0, "Circle116", {15, 492, 129, 51}, HitShape::rounded({15, 492, 129, 51}, 12), "OSKAV website", "Web de OSKAV", false},
    {0, "Circle111", {152, 492, 145, 51}, HitShape::rounded({152, 492, 145, 51}, 12), "Dorvane website", "Web de Dorvane", false},
    // M01 data entry
    {1, "Circle1", {6, 2, 51, 55}, HitShape::circle(), "Home", "Inicio", false},
    {1, "Circle101", {70, 2, 43, 47}, HitShape::circle(), "Back", "Atrás", true},
    {1, "Circle2", {256, 2, 57, 55}, HitShape::circle(), "Exit", "Salir", false},
    {1, "Circle102", {12, 98, 41, 39}, HitShape::circle(), "More information", "Más información", false},
    {1, "Circle4", {264, 98, 41, 39}, HitShape::circle(), "Clear values", "Borrar valores", false},
    {1, "CA01", {176, 104, 65, 57}, kValueOctagon, "Age", "Edad", false},
    {1, "CA03", {120, 160, 65, 65}, kValueOctagon, "Height", "Estatura", false},
    {1, "CA02", {235, 160, 60, 65}, kValueOctagon, "Weight", "Peso", false},
    {1, "CA05", {176, 224, 65, 57}, kValueOctagon, "Urea", "Urea", false},
    {1, "CA04", {117, 280, 68, 57}, kValueOctagon, "Serum Creatinine", "Creatinina sérica", false},
    {1, "CA06", {237, 280, 57, 57}, kValueOctagon, "Serum Cystatin C", "Cistatina C sérica", false},
    {1, "CA09", {176, 336, 65, 65}, kValueOctagon, "Albumin", "Albúmina", false},
    {1, "CA07", {120, 400, 57, 57}, kValueOctagon, "Albuminuria", "Albuminuria", false},
    {1, "CA08", {235, 400, 60, 57}, kValueOctagon, "Urine Creatinine", "Creatinina en orina", false},
    {1, "CA10", {176, 456, 65, 65}, kValueOctagon, "Calcium", "Calcio", false},
    {1, "Circle45", {128, 488, 33, 33}, HitShape::circle(), "Afro-American", "Afroamericano", false},
    {1, "Circle34", {79, 510, 41, 41}, HitShape::circle(), "Sex", "Sexo", false},
    {1, "Circle18", {8, 504, 49, 49}, HitShape::circle(), "Default values", "Valores por defecto", false},
    {1, "Circle20", {248, 496, 65, 57}, HitShape::circle(), "Calculate", "Calcular", false},
    // M02 renal results
    {2, "Circle22", {6, 2, 51, 55}, HitShape::circle(), "Home", "Inicio", false},
    {2, "Circle3", {210, 32, 41, 33}, HitShape::circle(), "References and formulas", "Fórmulas y referencias", false},
    {2, "Circle24", {256, 2, 57, 47}, HitShape::circle(), "Exit", "Salir", false},
    {2, "Circle27", {33, 64, 44, 38}, HitShape::circle(), "Back", "Atrás", true},
    {2, "Circle21", {245, 66, 44, 39}, HitShape::circle(), "Copy the report", "Copiar el informe", false},
    {2, "Circle54", {96, 88, 129, 41}, HitShape::rounded({99, 94, 123, 27}, 12), "Screening algorithm", "Algoritmo de cribado", false},
    {2, "Circle38", {112, 160, 96, 81}, HitShape::octagon(96, 81, 22, 20), "CKD stage, KDIGO map", "Estadio ERC, mapa KDIGO", false},
    // M03 organ check list
    {3, "Circle32", {3, 2, 54, 55}, HitShape::circle(), "Home", "Inicio", false},
    {3, "Circle31", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {3, "Circle103", {21, 125, 41, 41}, HitShape::circle(), "More information", "Más información", false},
    {3, "Circle93", {138, 125, 41, 41}, HitShape::circle(), "Change sex", "Cambiar sexo", false},
    {3, "Circle94", {264, 125, 41, 39}, HitShape::circle(), "Clear all", "Borrar todo", false},
    {3, "Circle8", {74, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Eye", "Ojos", false},
    {3, "Circle19", {178, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Brain", "Cerebro", false},
    {3, "Circle23", {10, 248, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Heart", "Corazón", false},
    {3, "Circle25", {234, 256, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Ear", "Oído", false},
    {3, "Circle26", {10, 344, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), "Kidney", "Riñón", false},
    {3, "Circle28", {234, 344, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Pain", "Dolor", false},
    {3, "Circle29", {66, 416, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Skin", "Piel", false},
    {3, "Circle30", {178, 416, 49, 57}, HitShape::octagon(64, 64, 18.56, 18.56), "Digestive", "Digestivo", false},
    {3, "Circle35", {40, 496, 233, 55}, HitShape::rounded({40, 501, 233, 45}, 20), "Selection of results", "Selección de resultados", false},
    // M04 main menu
    {4, "Circle7", {192, 8, 46, 44}, HitShape::circle(), "About Velnora", "Acerca de Velnora", false},
    {4, "Circle6", {262, 8, 43, 49}, HitShape::circle(), "Exit", "Salir", false},
    {4, "Circle52", {24, 215, 89, 86}, HitShape::octagon(90, 90, 22.5, 22.5), "Fabry check list", "Afectación orgánica en la enfermedad de Fabry", false},
    {4, "Circle53", {208, 215, 81, 86}, HitShape::octagon(90, 90, 22.5, 22.5), "Clinical manifestations", "Manifestaciones clínicas", false},
    {4, "Circle104", {119, 298, 81, 87}, HitShape::octagon(90, 90, 22.5, 22.5), "Follow up", "Seguimiento", false},
    {4, "Circle77", {32, 383, 72, 91}, HitShape::octagon(90, 90, 22.5, 22.5), "Genetics", "Genética", false},
    {4, "Circle55", {200, 385, 88, 87}, HitShape::octagon(90, 90, 22.5, 22.5), "References", "Referencias", false},
    {4, "Circle97", {16, 507, 129, 44}, HitShape::rounded({16, 507, 129, 44}, 12), "OSKAV website", "Web de OSKAV", false},
    {4, "Circle99", {168, 507, 137, 44}, HitShape::rounded({168, 507, 134, 44}, 12), "Dorvane website", "Web de Dorvane", false},
    // M05 references and formulas
    {5, "Circle10", {8, 1, 45, 41}, HitShape::circle(), "Back", "Atrás", true},
    {5, "Circle9", {262, 1, 45, 40}, HitShape::circle(), "Exit", "Salir", false},
    // M06 organ results
    {6, "Circle14", {4, 2, 53, 55}, HitShape::circle(), "Home", "Inicio", false},
    {6, "Circle5", {66, 6, 37, 41}, HitShape::circle(), "Back", "Atrás", true},
    {6, "Circle70", {14, 63, 33, 32}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {6, "Circle11", {210, 6, 41, 41}, HitShape::circle(), "Copy the list", "Copiar la lista", false},
    {6, "Circle12", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    // M07 screening flowchart
    {7, "Circle33", {8, 8, 49, 49}, HitShape::circle(), "Home", "Inicio", false},
    {7, "Circle67", {64, 6, 41, 41}, HitShape::circle(), "Back", "Atrás", true},
    {7, "Circle105", {210, 6, 41, 39}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {7, "Circle16", {256, 8, 57, 49}, HitShape::circle(), "Exit", "Salir", false},
    // M08 terms of use
    {8, "Circle48", {266, 8, 39, 41}, HitShape::circle(), "Close the terms of use", "Cerrar las condiciones de uso", false},
    {8, "Circle47", {146, 492, 47, 47}, HitShape::circle(), "Accept", "Aceptar", false},
    // M09 clinical manifestations
    {9, "Circle15", {192, 0, 51, 58}, HitShape::circle(), "Home", "Inicio", false},
    {9, "Circle13", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {9, "Circle39", {32, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), "Steps in the detection", "Pasos en la detección", false},
    {9, "Circle40", {176, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), "Clinical features according to age", "Características clínicas según edad", false},
    {9, "Circle71", {32, 371, 103, 91}, HitShape::octagon(98, 98, 24.5, 24.5), "Clinical situations suitable for screening", "Situaciones clínicas susceptibles de cribado", false},
    {9, "Circle51", {176, 371, 97, 98}, HitShape::octagon(98, 98, 24.5, 24.5), "Renal calculator and screening algorithm in CKD", "Calculadora renal y algoritmo de cribado en ERC", false},
    // M10 steps in the detection
    {10, "Circle46", {194, 12, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {10, "Circle17", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {10, "Circle41", {218, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {10, "Circle108", {264, 82, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {10, "Circle43", {40, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 1: diagnostic suspicion", "Paso 1: sospecha diagnóstica", false},
    {10, "Circle42", {168, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 2: demonstration of enzymatic defect", "Paso 2: demostración del defecto enzimático", false},
    {10, "Circle44", {168, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 3: genetic defect demonstration", "Paso 3: demostración del defecto genético", false},
    {10, "Circle57", {168, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 4: assessment of disease burden", "Paso 4: evaluación de la carga de la enfermedad", false},
    {10, "Circle58", {40, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 5: confirmation of signs and symptoms", "Paso 5: confirmación de signos y síntomas", false},
    {10, "Circle56", {40, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Step 6: family study", "Paso 6: estudio familiar", false},
    // M11 clinical features by age
    {11, "Circle62", {194, 12, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {11, "Circle59", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {11, "Circle60", {218, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {11, "Circle109", {264, 82, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {11, "Circle61", {104, 232, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Childhood and adolescence", "Infancia y adolescencia", false},
    {11, "Circle63", {176, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Early adulthood", "Edad adulta temprana", false},
    {11, "Circle64", {32, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), "Later adulthood", "Edad adulta tardía", false},
    // M12 text page
    {12, "Circle66", {8, 4, 49, 53}, HitShape::circle(), "Home", "Inicio", false},
    {12, "Circle68", {64, 4, 44, 42}, HitShape::circle(), "Back", "Atrás", true},
    {12, "Circle69", {208, 4, 44, 42}, HitShape::circle(), "Copy the page", "Copiar la página", false},
    {12, "Circle65", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    // M13 high-risk screening (the screen names the row buttons with their rows' own words)
    {13, "Circle75", {202, 4, 42, 42}, HitShape::circle(), "Back", "Atrás", true},
    {13, "Circle72", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {13, "Circle73", {215, 60, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {13, "Circle106", {262, 74, 41, 41}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {13, "Circle80", {4, 176, 70, 49}, HitShape::circle(), "Mark row 1", "Marcar fila 1", false},
    {13, "Circle79", {4, 232, 70, 49}, HitShape::circle(), "Mark row 2", "Marcar fila 2", false},
    {13, "Circle76", {4, 288, 70, 49}, HitShape::circle(), "Mark row 3", "Marcar fila 3", false},
    {13, "Circle74", {4, 336, 70, 57}, HitShape::circle(), "Mark row 4", "Marcar fila 4", false},
    {13, "Circle81", {4, 400, 70, 49}, HitShape::circle(), "Mark row 5", "Marcar fila 5", false},
    // M14 genetics
    {14, "Circle82", {136, 2, 34, 42}, HitShape::circle(), "Home", "Inicio", false},
    {14, "Circle92", {176, 0, 33, 41}, HitShape::circle(), "Change sex", "Cambiar sexo", false},
    {14, "Circle91", {216, 2, 33, 39}, HitShape::circle(), "Clear all", "Borrar todo", false},
    {14, "Circle78", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {14, "Circle110", {264, 74, 41, 30}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {14, "Circle118", {264, 112, 41, 38}, HitShape::circle(), "Genetic information", "Información genética", false},
    {14, "Circle117", {8, 160, 49, 48}, HitShape::circle(), "Patient", "Paciente", false},
    {14, "Circle89", {108, 128, 33, 73}, HitShape::circle(), "Father", "Padre", false},
    {14, "Circle90", {174, 128, 37, 73}, HitShape::circle(), "Mother", "Madre", false},
    {14, "Circle83", {164, 332, 33, 43}, HitShape::circle(), "Add a brother", "Añadir un hermano", false},
    {14, "Circle85", {215, 332, 33, 43}, HitShape::circle(), "Add a sister", "Añadir una hermana", false},
    {14, "Circle87", {268, 332, 33, 43}, HitShape::circle(), "Remove a sibling", "Quitar un hermano", false},
    {14, "Circle84", {164, 492, 33, 33}, HitShape::circle(), "Add a son", "Añadir un hijo", false},
    {14, "Circle86", {215, 492, 33, 33}, HitShape::circle(), "Add a daughter", "Añadir una hija", false},
    {14, "Circle88", {268, 492, 33, 33}, HitShape::circle(), "Remove a child", "Quitar un hijo", false},
    // M15 follow-up
    {15, "Circle96", {199, 8, 42, 42}, HitShape::circle(), "Home", "Inicio", false},
    {15, "Circle95", {256, 0, 57, 57}, HitShape::circle(), "Exit", "Salir", false},
    {15, "Circle98", {265, 74, 40, 38}, HitShape::circle(), "References on the web", "Referencias en la web", false},
    {15, "CLK1", {47, 304, 82, 79}, HitShape::octagon(84, 84, 21, 21), "Renal", "Renal", false},
    {15, "CLK2", {192, 304, 90, 74}, HitShape::octagon(84, 84, 21, 21), "Cardiac", "Cardíaco", false},
    {15, "CLK3", {120, 370, 73, 85}, HitShape::octagon(84, 84, 21, 21), "Others", "Otros", false},
    {15, "CLK4", {48, 444, 81, 93}, HitShape::octagon(84, 84, 21, 21), "Bio markers", "Biomarcadores", false},
    {15, "CLK5", {192, 440, 81, 90}, HitShape::octagon(84, 84, 21, 21), "Immunogenicity", "Inmunogenicidad", false},
};

} // namespace

// Hands out the whole table and writes its row count to *count, which is written without a check
// and so must point to a writable int. The count is the array's size divided by one row's size,
// fixed at compile time, so adding or removing a row needs no change here.
const HotSpotPlace *hotSpotTable(int *count)
{
    *count = int(sizeof(kHotSpots) / sizeof(kHotSpots[0]));
    // kHotSpots has static storage and internal linkage, so the pointer stays valid for the whole
    // run and other files reach the rows only through it. The rows come out grouped by screen in
    // rising order, as written above.
    return kHotSpots;
}
