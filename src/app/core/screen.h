#pragma once

#include <optional>

// The screens of the window, in the order of their panels M00..M16 (the
// number of a screen is its panel's number).
enum class Screen {
    About,                  // M00 start and about
    PatientData,            // M01 renal calculator: data entry
    Results,                // M02 renal results and KDIGO map
    OrganCheckList,         // M03 organ check list
    MainMenu,               // M04 main menu, the hub
    Formulas,               // M05 references and formulas
    OrganResults,           // M06 organ results
    Flowchart,              // M07 screening flowchart
    Terms,                  // M08 terms of use
    ClinicalManifestations, // M09 clinical manifestations menu
    DetectionSteps,         // M10 steps in the detection
    FeaturesByAge,          // M11 clinical features by age
    TextPage,               // M12 text page
    HighRisk,               // M13 high-risk screening
    Genetics,               // M14 genetics pedigree
    FollowUp,               // M15 follow-up
    RenalFollowUp,          // M16 renal follow-up: visits, eGFR chart and slope
};

constexpr int kScreenCount = 17;

constexpr int screenNumber(Screen screen)
{
    return int(screen);
}

// The screen numbered n; none outside 0..kScreenCount - 1.
constexpr std::optional<Screen> screenFromNumber(int n)
{
    if (n < 0 || n >= kScreenCount)
        return std::nullopt;
    return Screen(n);
}
