/*
 * Holds one patient's calculator state: the inputs, the units shown, the staging and KFRE choices,
 * the ratio set by hand and the last result. Each setter changes one part and emits changed().
 * Inputs are always stored in conventional units, so setShownField converts from the units on
 * screen. calculate snapshots the inputs and runs the renal core. The hand-ratio path restages the
 * current result in place, without recalculating the eGFRs.
 */
#include "renal/core/renalmodel.h"

#include "renal/core/dataentry.h"
#include "renal/core/renalformat.h"

namespace renal {

RenalModel::RenalModel(QObject *parent) : QObject(parent)
{
}

void RenalModel::setField(int n, double value)
{
    // An out-of-range field number is ignored without emitting changed().
    if (n < 1 || n > InputFieldCount)
        return;
    // Field 1, the age, is rounded as the whole-number pattern shows it and the others to two
    // decimals, for example 1.234 becomes 1.23, so the value held equals the value on screen.
    m_input.setField(n, n == 1 ? shownWhole(value) : shownTwoDecimals(value));
    emit changed();
}

void RenalModel::setUnits(UnitSystem units)
{
    m_units = units;
    emit changed();
}

void RenalModel::setShownField(int n, double value)
{
    if (n < 1 || n > InputFieldCount)
        return;
    // In conventional units, the rounding happens in those units through setField.
    if (m_units == UnitSystem::Conventional) {
        setField(n, value);
        return;
    }
    // The value is rounded as the field shows it in the current units, then converted back to
    // conventional without a second rounding.
    const double typed = shownInUnits(n, value, m_units);
    m_input.setField(n, toConventional(n, typed, m_units));
    // The SI ratio is taken from the urine creatinine as typed.
    if (n == 8)
        m_input.urineCreatinineSi = typed;
    emit changed();
}

void RenalModel::setSex(Sex sex)
{
    m_input.sex = sex;
    emit changed();
}

void RenalModel::setAfroAmerican(bool on)
{
    m_input.afroAmerican = on;
    emit changed();
}

void RenalModel::reset(bool defaults)
{
    // Starting from a fresh RenalInput also clears the origin flag and the typed SI urine
    // creatinine. m_result, m_computedRatio and m_calculated are left as they were.
    m_input = RenalInput();
    for (int n = 1; n <= InputFieldCount; ++n)
        m_input.setField(n, defaults ? inputField(n).defaultValue : 0.0);
    m_input.sex = Sex::Male;
    m_handRatio = 0;
    m_handRatioSi = 0;
    m_ratioSetByHand = false;
    emit changed();
}

void RenalModel::setAdultEquation(AdultEquation equation)
{
    m_adult = equation;
    emit changed();
}

void RenalModel::setKfreRegion(KfreRegion region)
{
    m_kfreRegion = region;
    emit changed();
}

void RenalModel::calculate(const QDateTime &at)
{
    // The inputs used are kept apart, so the report still names them if the fields are edited
    // afterwards.
    m_calculationInput = m_input;
    m_calculatedAt = at;
    m_result = renal::calculate(m_input, m_handRatio, CalculationChoices{m_adult, m_kfreRegion, m_units});
    // When the hand ratio was typed in mg/mmol, the core's SI ratio is replaced by the typed
    // number and the patient is restaged. The A category then follows the SI limits on the value
    // as typed, not on a converted one.
    if (m_result.ratioFromManual && m_units == UnitSystem::Si && typedHandRatio()) {
        m_result.siRatio = m_handRatioSi;
        restage(m_result, m_input);
    }
    m_computedRatio = m_result.ratio;
    m_ratioSetByHand = m_result.ratioFromManual;
    m_calculated = true;
    emit changed();
}

void RenalModel::clearComputedRatio()
{
    m_computedRatio = 0;
    m_handRatio = 0;
    m_handRatioSi = 0;
    m_ratioSetByHand = false;
    emit changed();
}

void RenalModel::setHandRatio(double ratio)
{
    // Only holds the ratio in mg/g and drops any SI copy. No restaging and no signal.
    m_handRatio = ratio;
    m_handRatioSi = 0;
}

void RenalModel::applyHandRatio(double ratio)
{
    m_handRatio = ratio;
    m_handRatioSi = 0;
    applyHeldHandRatio();
}

void RenalModel::setShownHandRatio(double ratio)
{
    m_handRatio = ratioToConventional(ratio, m_units);
    // The mg/mmol value is kept only in SI, so typedHandRatio() can tell which unit the ratio was
    // set in.
    m_handRatioSi = m_units == UnitSystem::Si ? ratio : 0.0;
}

void RenalModel::applyShownHandRatio(double ratio)
{
    setShownHandRatio(ratio);
    applyHeldHandRatio();
}

bool RenalModel::typedHandRatio() const
{
    // True only while the SI copy is positive and converting it still gives exactly the held
    // conventional ratio.
    return m_handRatioSi > 0 && ratioToConventional(m_handRatioSi, UnitSystem::Si) == m_handRatio;
}

void RenalModel::applyHeldHandRatio()
{
    m_ratioSetByHand = true;
    // Zeroing both urine inputs makes the next calculate() take the hand ratio instead of a
    // measured one.
    m_input.albuminuria = 0;
    m_input.urineCreatinine = 0;
    m_input.urineCreatinineSi = 0;
    // Only the ratio in the current result changes. restage recomputes the stage and screening
    // from it, keeping the eGFRs already calculated.
    m_result.albuminCreatinine = m_handRatio;
    m_result.units = m_units;
    // A ratio set in mg/mmol is compared with the SI limits as set.
    if (m_units == UnitSystem::Si && typedHandRatio())
        m_result.siRatio = m_handRatioSi;
    else
        m_result.siRatio.reset();
    restage(m_result, m_input);
    emit changed();
}

} // namespace renal
