/*
 * Decides which adult equation family stages a patient and words the messages about that choice.
 * equationInForce weighs an optional command-line word against the [renal] equation key of the
 * settings, including where it was set and whether it is locked. settingsEquation is that same
 * decision with no word. The two text functions only read the EquationChoice it returns and fill
 * language texts with the family's name, its word and the settings file.
 */
#include "renal/core/equationchoice.h"

#include "app/core/settings.h"
#include "app/core/texts.h"

namespace renal {

namespace {

const QString Section = QStringLiteral("renal");
const QString Key = QStringLiteral("equation");

// The adult equation of a family: "CKD-EPI 2021", "EKFC".
QString adultName(AdultEquation equation)
{
    return stagingEquationName(stagingEquationFor(AdultAge, equation));
}

QString fileOrDefault(const EquationChoice &choice, const Language &language)
{
    // A choice with no settings file names the language's default-value text in place of a file.
    return choice.file.isEmpty() ? language.text(TextId::RenalEquationDefaultValue) : choice.file;
}

} // namespace

EquationChoice equationInForce(const QString &option, const Settings &settings)
{
    EquationChoice choice;
    const Settings::Origin origin = settings.origin(Section, Key);
    // A settings word that adultEquationFromWord does not know, or no word at all, falls back to
    // CKD-EPI 2009.
    const AdultEquation set = adultEquationFromWord(settings.renalEquation).value_or(AdultEquation::CkdEpi2009);
    choice.file = origin.file;
    choice.locked = origin.locked;
    choice.optionWord = option;
    // An unknown option word gives no equation, so it is neither taken nor refused: the settings
    // decide and refused stays false.
    const std::optional<AdultEquation> given = option.isEmpty() ? std::nullopt : adultEquationFromWord(option);
    // Under a lock the option wins only when it names the locked equation itself. Without a lock
    // any known option wins.
    if (given && (!origin.locked || *given == set)) {
        choice.equation = *given;
        choice.source = EquationSource::Option;
        return choice;
    }
    choice.equation = set;
    choice.refused = given.has_value();
    // A lock counts as Settings even with no file, because the lock keeps the equation in force.
    choice.source = origin.locked || !origin.file.isEmpty() ? EquationSource::Settings : EquationSource::Default;
    return choice;
}

AdultEquation settingsEquation(const Settings &settings)
{
    return equationInForce(QString(), settings).equation;
}

QString equationRefusedText(const EquationChoice &choice, const Language &language)
{
    return language.text(TextId::RenalEquationOptionLocked)
        .arg(choice.optionWord, adultEquationWord(choice.equation), fileOrDefault(choice, language));
}

QString equationFromSettingsText(const EquationChoice &choice, const Language &language)
{
    if (choice.source != EquationSource::Settings)
        return {};
    return language.text(choice.locked ? TextId::RenalEquationFromLockedSettings : TextId::RenalEquationFromSettings)
        .arg(adultName(choice.equation), adultEquationWord(choice.equation), fileOrDefault(choice, language));
}

} // namespace renal
