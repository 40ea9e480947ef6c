#pragma once

#include "app/core/screen.h"

#include <QByteArray>

#include <cstring>
#include <optional>

// QCOMPARE prints a screen by its name and number, "MainMenu (4)", and no
// screen as "none": found by argument-dependent lookup, these overloads take
// the place of QTest's, which prints an enum as a bare number.
inline char *toString(Screen screen)
{
    static const char *const names[] = {
        "About", "PatientData", "Results", "OrganCheckList", "MainMenu", "Formulas", "OrganResults", "Flowchart",
        "Terms", "ClinicalManifestations", "DetectionSteps", "FeaturesByAge", "TextPage", "HighRisk", "Genetics",
        "FollowUp", "RenalFollowUp",
    };
    static_assert(sizeof names / sizeof *names == kScreenCount);
    const int n = screenNumber(screen);
    const QByteArray text = (n >= 0 && n < kScreenCount ? QByteArray(names[n]) : QByteArray("Screen"))
        + " (" + QByteArray::number(n) + ")";
    return qstrdup(text.constData());
}

inline char *toString(const std::optional<Screen> &screen)
{
    return screen ? toString(*screen) : qstrdup("none");
}
