#pragma once

#include "app/core/language.h"
#include "renal/core/renalcore.h"

#include <QString>

struct Settings;

// The equation family in force, one rule for every place that stages a
// patient (the calculator window, its follow-up screen, --batch with its
// reports, --follow-up): the command line's --equation when given, else the
// [renal] equation of the settings in force (system-wide files, the user's,
// an administrator's lock), else CKD-EPI 2009. A locked setting is the
// administrator's: --equation may repeat it but never choose another.
namespace renal {

// Where the equation in force came from.
enum class EquationSource {
    Option,   // --equation
    Settings, // a settings file, or a lock that keeps the default
    Default,  // nothing chose it
};

struct EquationChoice
{
    AdultEquation equation = AdultEquation::CkdEpi2009;
    EquationSource source = EquationSource::Default;
    QString file;          // the settings file that set it; empty for the default
    bool locked = false;   // an administrator locked [renal] equation
    bool refused = false;  // --equation asked for another equation than the locked one
    QString optionWord;    // the word given to --equation; empty when not given
};

// The equation in force with option (the word given to --equation, which
// adultEquationFromWord() knows; empty when not given) over settings.
EquationChoice equationInForce(const QString &option, const Settings &settings);
// The same without a command line: the window's.
AdultEquation settingsEquation(const Settings &settings);

// The message that --equation was refused under a lock (refused choices only).
QString equationRefusedText(const EquationChoice &choice, const Language &language);
// The line that names the equation a command line run staged with when the
// settings chose it; empty when --equation or nothing chose it.
QString equationFromSettingsText(const EquationChoice &choice, const Language &language);

} // namespace renal
