/*
 * Holds two constant tables and the lookups over them. The hot-spot table has one row per
 * clickable area; the screen table has one row per screen, with its picture, title, owner and the
 * buttons that lead away from it. The tables agree by name: each back button in the screen table
 * is the single spot row of its screen flagged as back. No other row is flagged, and screens with
 * no back slot have no flagged row. Rows are found by objectName alone or by screen number, so
 * names must stay unique and screen rows must follow screenNumber().
 */
#include "app/ui/screentable.h"

// Each row: screen, name, documented box, the drawn button's shape, the
// name a screen reader says (a row of the table of texts), and whether it is the
// screen's back button (Escape).

namespace {

// The value octagons of the data entry, around their numbers.
const HitShape kValueOctagon = HitShape::octagon(58, 74, 17, 21);

// Rows of one screen need not be together: the results screen's last three buttons come after the
// follow-up rows, so code that gathers one screen's spots must read the whole table. The box is
// where the control is placed, and hotSpot() widens the widget to cover its outline too. A rounded
// outline has its own rectangle, which may sit inside the box: Circle54 is placed at 96, 88, 129 x
// 41, but its outline spans 99, 94, 123 x 27. The map's close box is given pre-scaled: 185.6, 1.6,
// 32.8 x 31.2.
const HotSpotPlace kHotSpots[] = {
    // M00 start and about
    {Screen::About, "Circle50", {6, 2, 51, 55}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::About, "Circle49", {88, -2, 49, 55}, HitShape::circle(), TextId::SpotTermsOfUse, false},
    {Screen::About, "Circle107", {176, -1, 49, 55}, HitShape::circle(), TextId::SpotLanguageEnglishSwitchToSpanish, false},
    {Screen::About, "Salir", {255, 1, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::About, "Circle116", {15, 492, 129, 51}, HitShape::rounded({15, 492, 129, 51}, 12), TextId::SpotOSKAVWebsite, false},
    {Screen::About, "Circle111", {152, 492, 145, 51}, HitShape::rounded({152, 492, 145, 51}, 12), TextId::SpotDorvaneWebsite, false},
    // M01 data entry
    {Screen::PatientData, "Circle1", {6, 2, 51, 55}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::PatientData, "Circle101", {70, 2, 43, 47}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::PatientData, "Circle2", {256, 2, 57, 55}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::PatientData, "Circle102", {12, 98, 41, 39}, HitShape::circle(), TextId::SpotMoreInformation, false},
    {Screen::PatientData, "Circle4", {264, 98, 41, 39}, HitShape::circle(), TextId::SpotClearValues, false},
    {Screen::PatientData, "CA01", {176, 104, 65, 57}, kValueOctagon, TextId::SpotAge, false},
    {Screen::PatientData, "CA03", {120, 160, 65, 65}, kValueOctagon, TextId::SpotHeight, false},
    {Screen::PatientData, "CA02", {235, 160, 60, 65}, kValueOctagon, TextId::SpotWeight, false},
    {Screen::PatientData, "CA05", {176, 224, 65, 57}, kValueOctagon, TextId::SpotUrea, false},
    {Screen::PatientData, "CA04", {117, 280, 68, 57}, kValueOctagon, TextId::SpotSerumCreatinine, false},
    {Screen::PatientData, "CA06", {237, 280, 57, 57}, kValueOctagon, TextId::SpotSerumCystatinC, false},
    {Screen::PatientData, "CA09", {176, 336, 65, 65}, kValueOctagon, TextId::SpotAlbumin, false},
    {Screen::PatientData, "CA07", {120, 400, 57, 57}, kValueOctagon, TextId::SpotAlbuminuria, false},
    {Screen::PatientData, "CA08", {235, 400, 60, 57}, kValueOctagon, TextId::SpotUrineCreatinine, false},
    {Screen::PatientData, "CA10", {176, 456, 65, 65}, kValueOctagon, TextId::SpotCalcium, false},
    {Screen::PatientData, "Circle45", {128, 488, 33, 33}, HitShape::circle(), TextId::SpotAfroAmerican, false},
    {Screen::PatientData, "Circle34", {79, 510, 41, 41}, HitShape::circle(), TextId::SpotSex, false},
    {Screen::PatientData, "Circle18", {8, 504, 49, 49}, HitShape::circle(), TextId::SpotDefaultValues, false},
    {Screen::PatientData, "Circle20", {248, 496, 65, 57}, HitShape::circle(), TextId::SpotCalculate, false},
    // M02 renal results
    {Screen::Results, "Circle22", {6, 2, 51, 55}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::Results, "Circle3", {210, 32, 41, 33}, HitShape::circle(), TextId::SpotReferencesAndFormulas, false},
    {Screen::Results, "Circle24", {256, 2, 57, 47}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::Results, "Circle27", {33, 64, 44, 38}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::Results, "Circle21", {245, 66, 44, 39}, HitShape::circle(), TextId::SpotCopyTheReport, false},
    {Screen::Results, "Circle54", {96, 88, 129, 41}, HitShape::rounded({99, 94, 123, 27}, 12), TextId::SpotScreeningAlgorithm, false},
    // the close button of the KDIGO map, in the map's units at its scale of 0.8
    {Screen::Results, "Circle37", {232 * 0.8, 2 * 0.8, 41 * 0.8, 39 * 0.8}, HitShape::circle(), TextId::SpotCloseTheKDIGOMap, false, "GRAFICA"},
    {Screen::Results, "Circle38", {112, 160, 96, 81}, HitShape::octagon(96, 81, 22, 20), TextId::SpotCKDStageKDIGOMap, false},
    // M03 organ check list
    {Screen::OrganCheckList, "Circle32", {3, 2, 54, 55}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::OrganCheckList, "Circle31", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::OrganCheckList, "Circle103", {21, 125, 41, 41}, HitShape::circle(), TextId::SpotMoreInformation, false},
    {Screen::OrganCheckList, "Circle93", {138, 125, 41, 41}, HitShape::circle(), TextId::SpotChangeSex, false},
    {Screen::OrganCheckList, "Circle94", {264, 125, 41, 39}, HitShape::circle(), TextId::SpotClearAll, false},
    {Screen::OrganCheckList, "Circle8", {74, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotEye, false},
    {Screen::OrganCheckList, "Circle19", {178, 184, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotBrain, false},
    {Screen::OrganCheckList, "Circle23", {10, 248, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotHeart, false},
    {Screen::OrganCheckList, "Circle25", {234, 256, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotEar, false},
    {Screen::OrganCheckList, "Circle26", {10, 344, 57, 65}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotKidney, false},
    {Screen::OrganCheckList, "Circle28", {234, 344, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotPain, false},
    {Screen::OrganCheckList, "Circle29", {66, 416, 65, 57}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotSkin, false},
    {Screen::OrganCheckList, "Circle30", {178, 416, 49, 57}, HitShape::octagon(64, 64, 18.56, 18.56), TextId::SpotDigestive, false},
    {Screen::OrganCheckList, "Circle35", {40, 496, 233, 55}, HitShape::rounded({40, 501, 233, 45}, 20), TextId::SpotSelectionOfResults, false},
    // M04 main menu
    {Screen::MainMenu, "Circle7", {192, 8, 46, 44}, HitShape::circle(), TextId::SpotAboutVelnora, false},
    {Screen::MainMenu, "Circle6", {262, 8, 43, 49}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::MainMenu, "Circle52", {24, 215, 89, 86}, HitShape::octagon(90, 90, 22.5, 22.5), TextId::SpotFabryCheckList, false},
    {Screen::MainMenu, "Circle53", {208, 215, 81, 86}, HitShape::octagon(90, 90, 22.5, 22.5), TextId::SpotClinicalManifestations, false},
    {Screen::MainMenu, "Circle104", {119, 298, 81, 87}, HitShape::octagon(90, 90, 22.5, 22.5), TextId::SpotFollowUp, false},
    {Screen::MainMenu, "Circle77", {32, 383, 72, 91}, HitShape::octagon(90, 90, 22.5, 22.5), TextId::SpotGenetics, false},
    {Screen::MainMenu, "Circle55", {200, 385, 88, 87}, HitShape::octagon(90, 90, 22.5, 22.5), TextId::SpotReferences, false},
    {Screen::MainMenu, "Circle97", {16, 507, 129, 44}, HitShape::rounded({16, 507, 129, 44}, 12), TextId::SpotOSKAVWebsite, false},
    {Screen::MainMenu, "Circle99", {168, 507, 137, 44}, HitShape::rounded({168, 507, 134, 44}, 12), TextId::SpotDorvaneWebsite, false},
    // M05 references and formulas
    {Screen::Formulas, "Circle10", {8, 1, 45, 41}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::Formulas, "Circle9", {262, 1, 45, 40}, HitShape::circle(), TextId::SpotExit, false},
    // M06 organ results
    {Screen::OrganResults, "Circle14", {4, 2, 53, 55}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::OrganResults, "Circle5", {66, 6, 37, 41}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::OrganResults, "Circle70", {14, 63, 33, 32}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::OrganResults, "Circle11", {210, 6, 41, 41}, HitShape::circle(), TextId::SpotCopyTheList, false},
    {Screen::OrganResults, "Circle12", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    // M07 screening flowchart
    {Screen::Flowchart, "Circle33", {8, 8, 49, 49}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::Flowchart, "Circle67", {64, 6, 41, 41}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::Flowchart, "Circle105", {210, 6, 41, 39}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::Flowchart, "Circle16", {256, 8, 57, 49}, HitShape::circle(), TextId::SpotExit, false},
    // M08 terms of use
    {Screen::Terms, "Circle48", {266, 8, 39, 41}, HitShape::circle(), TextId::SpotCloseTheTermsOfUse, false},
    {Screen::Terms, "Circle47", {146, 492, 47, 47}, HitShape::circle(), TextId::SpotAccept, false},
    // M09 clinical manifestations
    {Screen::ClinicalManifestations, "Circle15", {192, 0, 51, 58}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::ClinicalManifestations, "Circle13", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::ClinicalManifestations, "Circle39", {32, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), TextId::SpotStepsInTheDetection, false},
    {Screen::ClinicalManifestations, "Circle40", {176, 224, 97, 99}, HitShape::octagon(98, 98, 24.5, 24.5), TextId::SpotClinicalFeaturesAccordingToAge, false},
    {Screen::ClinicalManifestations, "Circle71", {32, 371, 103, 91}, HitShape::octagon(98, 98, 24.5, 24.5), TextId::SpotClinicalSituationsSuitableForScreening, false},
    {Screen::ClinicalManifestations, "Circle51", {176, 371, 97, 98}, HitShape::octagon(98, 98, 24.5, 24.5), TextId::SpotRenalCalculatorAndScreeningAlgorithmInCKD, false},
    // M10 steps in the detection
    {Screen::DetectionSteps, "Circle46", {194, 12, 42, 42}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::DetectionSteps, "Circle17", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::DetectionSteps, "Circle41", {218, 60, 42, 42}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::DetectionSteps, "Circle108", {264, 82, 41, 41}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::DetectionSteps, "Circle43", {40, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep1DiagnosticSuspicion, false},
    {Screen::DetectionSteps, "Circle42", {168, 184, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep2DemonstrationOfEnzymaticDefect, false},
    {Screen::DetectionSteps, "Circle44", {168, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep3GeneticDefectDemonstration, false},
    {Screen::DetectionSteps, "Circle57", {168, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep4AssessmentOfDiseaseBurden, false},
    {Screen::DetectionSteps, "Circle58", {40, 440, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep5ConfirmationOfSignsAndSymptoms, false},
    {Screen::DetectionSteps, "Circle56", {40, 312, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotStep6FamilyStudy, false},
    // M11 clinical features by age
    {Screen::FeaturesByAge, "Circle62", {194, 12, 42, 42}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::FeaturesByAge, "Circle59", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::FeaturesByAge, "Circle60", {218, 60, 42, 42}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::FeaturesByAge, "Circle109", {264, 82, 41, 41}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::FeaturesByAge, "Circle61", {104, 232, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotChildhoodAndAdolescence, false},
    {Screen::FeaturesByAge, "Circle63", {176, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotEarlyAdulthood, false},
    {Screen::FeaturesByAge, "Circle64", {32, 344, 105, 105}, HitShape::octagon(100, 100, 29, 29), TextId::SpotLaterAdulthood, false},
    // M12 text page
    {Screen::TextPage, "Circle66", {8, 4, 49, 53}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::TextPage, "Circle68", {64, 4, 44, 42}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::TextPage, "Circle69", {208, 4, 44, 42}, HitShape::circle(), TextId::SpotCopyThePage, false},
    {Screen::TextPage, "Circle65", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    // the references button under the memo, placed by the text page among its own controls
    {Screen::TextPage, "BOTREF", {56, 460, 225, 52}, HitShape::rounded({62, 464, 213, 44}, 22), TextId::SpotReferencesOnTheWeb, false, "M12"},
    // M13 high-risk screening (the screen names the row buttons with their rows' own words)
    {Screen::HighRisk, "Circle75", {202, 4, 42, 42}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::HighRisk, "Circle72", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::HighRisk, "Circle73", {215, 60, 42, 42}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::HighRisk, "Circle106", {262, 74, 41, 41}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::HighRisk, "Circle80", {4, 176, 70, 49}, HitShape::circle(), TextId::SpotMarkRow1, false},
    {Screen::HighRisk, "Circle79", {4, 232, 70, 49}, HitShape::circle(), TextId::SpotMarkRow2, false},
    {Screen::HighRisk, "Circle76", {4, 288, 70, 49}, HitShape::circle(), TextId::SpotMarkRow3, false},
    {Screen::HighRisk, "Circle74", {4, 336, 70, 57}, HitShape::circle(), TextId::SpotMarkRow4, false},
    {Screen::HighRisk, "Circle81", {4, 400, 70, 49}, HitShape::circle(), TextId::SpotMarkRow5, false},
    // M14 genetics
    {Screen::Genetics, "Circle82", {136, 2, 34, 42}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::Genetics, "Circle92", {176, 0, 33, 41}, HitShape::circle(), TextId::SpotChangeSex, false},
    {Screen::Genetics, "Circle91", {216, 2, 33, 39}, HitShape::circle(), TextId::SpotClearAll, false},
    {Screen::Genetics, "Circle78", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::Genetics, "Circle110", {264, 74, 41, 30}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::Genetics, "Circle118", {264, 112, 41, 38}, HitShape::circle(), TextId::SpotGeneticInformation, false},
    {Screen::Genetics, "Circle117", {8, 160, 49, 48}, HitShape::circle(), TextId::SpotPatient, false},
    {Screen::Genetics, "Circle89", {108, 128, 33, 73}, HitShape::circle(), TextId::SpotFather, false},
    {Screen::Genetics, "Circle90", {174, 128, 37, 73}, HitShape::circle(), TextId::SpotMother, false},
    {Screen::Genetics, "Circle83", {164, 332, 33, 43}, HitShape::circle(), TextId::SpotAddABrother, false},
    {Screen::Genetics, "Circle85", {215, 332, 33, 43}, HitShape::circle(), TextId::SpotAddASister, false},
    {Screen::Genetics, "Circle87", {268, 332, 33, 43}, HitShape::circle(), TextId::SpotRemoveASibling, false},
    {Screen::Genetics, "Circle84", {164, 492, 33, 33}, HitShape::circle(), TextId::SpotAddASon, false},
    {Screen::Genetics, "Circle86", {215, 492, 33, 33}, HitShape::circle(), TextId::SpotAddADaughter, false},
    {Screen::Genetics, "Circle88", {268, 492, 33, 33}, HitShape::circle(), TextId::SpotRemoveAChild, false},
    // M15 follow-up
    {Screen::FollowUp, "Circle96", {199, 8, 42, 42}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::FollowUp, "Circle95", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::FollowUp, "Circle98", {265, 74, 40, 38}, HitShape::circle(), TextId::SpotReferencesOnTheWeb, false},
    {Screen::FollowUp, "CLK1", {47, 304, 82, 79}, HitShape::octagon(84, 84, 21, 21), TextId::SpotRenal, false},
    {Screen::FollowUp, "CLK2", {192, 304, 90, 74}, HitShape::octagon(84, 84, 21, 21), TextId::SpotCardiac, false},
    {Screen::FollowUp, "CLK3", {120, 370, 73, 85}, HitShape::octagon(84, 84, 21, 21), TextId::SpotOthers, false},
    {Screen::FollowUp, "CLK4", {48, 444, 81, 93}, HitShape::octagon(84, 84, 21, 21), TextId::SpotBioMarkers, false},
    {Screen::FollowUp, "CLK5", {192, 440, 81, 90}, HitShape::octagon(84, 84, 21, 21), TextId::SpotImmunogenicity, false},
    {Screen::FollowUp, "Circle120", {265, 112, 40, 36}, HitShape::circle(), TextId::SpotRenalFollowUp, false},
    // M02: the round add-to-follow-up button in the corner left of the ratio slider
    {Screen::Results, "Circle119", {56, 525, 34, 34}, HitShape::circle(), TextId::SpotAddToFollowUp, false},
    {Screen::Results, "Circle131", {235, 525, 34, 34}, HitShape::circle(), TextId::SpotSaveReportPdf, false},
    {Screen::Results, "Circle132", {270, 525, 34, 34}, HitShape::circle(), TextId::SpotPrintReport, false},
    // M16 renal follow-up
    {Screen::RenalFollowUp, "Circle121", {6, 2, 51, 55}, HitShape::circle(), TextId::SpotHome, false},
    {Screen::RenalFollowUp, "Circle122", {64, 6, 44, 42}, HitShape::circle(), TextId::SpotBack, true},
    {Screen::RenalFollowUp, "Circle123", {256, 0, 57, 57}, HitShape::circle(), TextId::SpotExit, false},
    {Screen::RenalFollowUp, "Circle124", {11, 480, 42, 42}, HitShape::circle(), TextId::SpotOpenFollowUp, false},
    {Screen::RenalFollowUp, "Circle125", {71, 480, 42, 42}, HitShape::circle(), TextId::SpotSaveFollowUp, false},
    {Screen::RenalFollowUp, "Circle126", {131, 480, 42, 42}, HitShape::circle(), TextId::SpotDeleteVisit, false},
    {Screen::RenalFollowUp, "Circle127", {191, 480, 42, 42}, HitShape::circle(), TextId::SpotCopyChart, false},
    {Screen::RenalFollowUp, "Circle128", {251, 480, 42, 42}, HitShape::circle(), TextId::SpotSaveChart, false},
};

// Each row: screen, picture control, Spanish twin of the picture, title (a
// row of the table of texts), owner, exit button, then home, back and forward
// buttons with their targets.
const ScreenRow kScreens[kScreenCount] = {
    {Screen::About, "Image1", false, TextId::ScreenAboutTitle, Subsystem::Shell, "Salir", {},
     {"Circle50", Screen::MainMenu, Nav::Show},
     {{"Circle49", Screen::Terms, Nav::Handler}}},
    {Screen::PatientData, "Image2", true, TextId::ScreenPatientDataTitle,
     Subsystem::Renal, "Circle2", {"Circle1", Screen::MainMenu, Nav::Show},
     {"Circle101", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle20", Screen::Results, Nav::Handler}}},
    {Screen::Results, "Image3", true, TextId::ScreenResultsTitle, Subsystem::Renal,
     "Circle24", {"Circle22", Screen::MainMenu, Nav::Show},
     {"Circle27", Screen::PatientData, Nav::Show}, // the results screen hides its map itself
     {{"Circle3", Screen::Formulas, Nav::Show}, {"Circle54", Screen::Flowchart, Nav::Show},
      {"Circle119", Screen::RenalFollowUp, Nav::Handler}}},
    {Screen::OrganCheckList, "Image4", true, TextId::ScreenOrganCheckListTitle, Subsystem::Organs,
     "Circle31", {"Circle32", Screen::MainMenu, Nav::Handler}, {},
     {{"Circle35", Screen::OrganResults, Nav::Handler}}},
    {Screen::MainMenu, "Image5", true, TextId::ScreenMainMenuTitle, Subsystem::Shell, "Circle6", {}, {},
     {{"Circle52", Screen::OrganCheckList, Nav::Handler},
      {"Circle53", Screen::ClinicalManifestations, Nav::Show},
      {"Circle104", Screen::FollowUp, Nav::Show},
      {"Circle77", Screen::Genetics, Nav::Handler},
      {"Circle7", Screen::About, Nav::Handler}}},
    {Screen::Formulas, "Image6", true, TextId::ScreenFormulasTitle, Subsystem::Renal,
     "Circle9", {}, {"Circle10", Screen::Results, Nav::Handler}, {}},
    {Screen::OrganResults, "Image7", true, TextId::ScreenOrganResultsTitle, Subsystem::Organs, "Circle12",
     {"Circle14", Screen::MainMenu, Nav::Show}, {"Circle5", Screen::OrganCheckList, Nav::Show}, {}},
    {Screen::Flowchart, "Image8", true, TextId::ScreenFlowchartTitle,
     Subsystem::Renal, "Circle16", {"Circle33", Screen::MainMenu, Nav::Show},
     {"Circle67", Screen::Results, Nav::Show}, {}},
    {Screen::Terms, "Image11", false, TextId::ScreenTermsTitle, Subsystem::Shell, nullptr, {}, {}, {}},
    {Screen::ClinicalManifestations, "Image12", true, TextId::ScreenClinicalManifestationsTitle,
     Subsystem::Guides, "Circle13", {"Circle15", Screen::MainMenu, Nav::GuideHome}, {},
     {{"Circle39", Screen::DetectionSteps, Nav::Show},
      {"Circle40", Screen::FeaturesByAge, Nav::Show},
      {"Circle71", Screen::HighRisk, Nav::Show},
      {"Circle51", Screen::PatientData, Nav::Show}}},
    {Screen::DetectionSteps, "Image13", true, TextId::ScreenDetectionStepsTitle, Subsystem::Guides,
     "Circle17", {"Circle41", Screen::MainMenu, Nav::GuideHome},
     {"Circle46", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle43", Screen::TextPage, Nav::Handler},
      {"Circle42", Screen::TextPage, Nav::Handler},
      {"Circle44", Screen::TextPage, Nav::Handler},
      {"Circle57", Screen::TextPage, Nav::Handler},
      {"Circle58", Screen::TextPage, Nav::Handler},
      {"Circle56", Screen::TextPage, Nav::Handler}}},
    {Screen::FeaturesByAge, "Image14", true, TextId::ScreenFeaturesByAgeTitle, Subsystem::Guides, "Circle59",
     {"Circle60", Screen::MainMenu, Nav::GuideHome}, {"Circle62", Screen::ClinicalManifestations, Nav::Show},
     {{"Circle61", Screen::TextPage, Nav::Handler},
      {"Circle63", Screen::TextPage, Nav::Handler},
      {"Circle64", Screen::TextPage, Nav::Handler}}},
    // back returns to the screen that opened the page (the steps before any has)
    {Screen::TextPage, "Image15", false, TextId::ScreenTextPageTitle, Subsystem::Guides, "Circle65",
     {"Circle66", Screen::MainMenu, Nav::GuideHome}, {"Circle68", Screen::DetectionSteps, Nav::Handler}, {}},
    {Screen::HighRisk, "Image16", false, TextId::ScreenHighRiskTitle, Subsystem::Guides, "Circle72",
     {"Circle73", Screen::MainMenu, Nav::GuideHome}, {"Circle75", Screen::ClinicalManifestations, Nav::Show}, {}},
    {Screen::Genetics, "Image17", true, TextId::ScreenGeneticsTitle, Subsystem::Genetics,
     "Circle78", {"Circle82", Screen::MainMenu, Nav::GuideHome}, {},
     {{"Circle118", Screen::TextPage, Nav::Handler}}},
    {Screen::FollowUp, "Image18", true, TextId::ScreenFollowUpTitle, Subsystem::Guides, "Circle95",
     {"Circle96", Screen::MainMenu, Nav::GuideHome}, {},
     {{"CLK1", Screen::TextPage, Nav::Handler},
      {"CLK2", Screen::TextPage, Nav::Handler},
      {"CLK3", Screen::TextPage, Nav::Handler},
      {"CLK4", Screen::TextPage, Nav::Handler},
      {"CLK5", Screen::TextPage, Nav::Handler},
      {"Circle120", Screen::RenalFollowUp, Nav::Handler}}},
    // home and back ask first when visits are not saved; back returns to the screen that opened it
    {Screen::RenalFollowUp, "Image19", true, TextId::ScreenRenalFollowUpTitle, Subsystem::Renal, "Circle123",
     {"Circle121", Screen::MainMenu, Nav::Handler}, {"Circle122", Screen::Results, Nav::Handler}, {}},
};

} // namespace

// Hands out the whole spot table and its row count. The count comes from the array's size, so
// adding a row needs no other change. The count is written through the pointer, which must not be
// null. Callers filter rows by their screen field themselves. Two rows carry an eighth value after
// the back flag, "GRAFICA" and "M12", and every other row leaves it out.
const HotSpotPlace *hotSpotTable(int *count)
{
    *count = int(sizeof(kHotSpots) / sizeof(kHotSpots[0]));
    // The array lives in an unnamed namespace with static storage, so the pointer stays valid for
    // the whole program. Its rows are const and must not be changed through it.
    return kHotSpots;
}

// Searches every row in table order, ignoring the screen, and returns the first row whose name
// matches exactly, case included. A name used on two screens would always give the earlier row,
// which is why each objectName appears only once in the table.
const HotSpotPlace *findHotSpotPlace(const QString &name)
{
    // QLatin1String wraps the row's const char* as a view, and QString compares with it directly,
    // so no QString is built for each row.
    for (const HotSpotPlace &row : kHotSpots)
        if (name == QLatin1String(row.name))
            return &row;
    // Returns nullptr when no row has the name, so callers must check the result before reading
    // the row.
    return nullptr;
}

// Returns the screen's row by indexing, not by searching. kScreens is sized by kScreenCount, so it
// needs one row per screen, placed at the index screenNumber() gives. A row with no exit holds
// nullptr, which only the terms screen does. An unused home or back slot is {}, and a forward list
// may be empty. The Spanish-twin flag is false for the about, terms, text page and high-risk
// screens.
const ScreenRow &screenRow(Screen screen)
{
    // screenNumber() gives the index, and the row is read straight from that position in the
    // array.
    const ScreenRow &row = kScreens[screenNumber(screen)];
    // Checks, in debug builds only, that the table follows screenNumber() order: for example, the
    // row at the Results index must hold Screen::Results. Release builds skip the check, so the
    // row at that index is returned as it stands.
    Q_ASSERT(row.screen == screen);
    // The reference points to a const row inside the static array and stays valid for the whole
    // program, so callers can keep it rather than copy the row's nav entries.
    return row;
}
