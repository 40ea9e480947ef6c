/*
 * Converts the input form's values between text, slider positions (a whole part plus a count of
 * fraction steps) and typed entries, for fields numbered from 1. The first set of functions uses
 * the fixed table below, with two-decimal fields. The second set takes decimals and maxima from
 * fieldUnits for a system of units. readTyped with Conventional units hands back to the table
 * version. slidersFor reads text into slider positions, textFor turns positions back into text,
 * readTyped checks a typed entry and gives a refusal reason, and steppedSliders moves positions by
 * steps, clamped to the field.
 */
#include "renal/core/dataentry.h"

#include <algorithm>
#include <cmath>

namespace renal {

namespace {

// Indexed by field number minus one; the second member caps the whole part for fieldMaximum,
// readTyped and steppedSliders, and the pattern decides whether decimals are allowed.
const InputField Fields[InputFieldCount] = {
    {1, 120, 35.0, Pattern::Whole},      // Age, years
    {2, 200, 75.0, Pattern::TwoDecimals}, // Weight, kg
    {3, 3, 1.75, Pattern::TwoDecimals},   // Height, m
    {4, 20, 1.45, Pattern::TwoDecimals},  // Serum creatinine, mg/dL
    {5, 500, 40.0, Pattern::TwoDecimals}, // Urea, mg/dL
    {6, 10, 0.98, Pattern::TwoDecimals},  // Serum cystatin C, mg/L
    {7, 1000, 45.0, Pattern::TwoDecimals}, // Albuminuria, mg/L
    {8, 500, 145.0, Pattern::TwoDecimals}, // Urine creatinine, mg/dL
    {9, 10, 4.0, Pattern::TwoDecimals},   // Albumin, g/dL
    {10, 50, 9.0, Pattern::TwoDecimals},  // Calcium, mg/dL
};

} // namespace

const InputField &inputField(int n)
{
    // A number outside 1..InputFieldCount gives field 1 instead of reading past the table.
    if (n < 1 || n > InputFieldCount)
        return Fields[0];
    return Fields[n - 1];
}

SliderValues slidersFor(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = readNumber(text, locale, &ok);
    SliderValues sliders;
    // Unreadable text or a magnitude above 1e9 gives default positions; the bound also keeps the
    // truncated value within int.
    if (!ok || std::fabs(value) > 1e9)
        return sliders;
    const double whole = std::trunc(value);
    sliders.whole = static_cast<int>(whole);
    // The fields hold exactly two decimals; round away the binary noise.
    const long long cents = std::llround(std::fabs(value) * 100.0) - std::llround(std::fabs(whole) * 100.0);
    sliders.hundredths = static_cast<int>(qBound(0LL, cents, 99LL));
    return sliders;
}

QString textFor(double whole, double hundredths, const QLocale &locale)
{
    // For example, whole 1 and hundredths 45 give 1.45; any fraction in whole is dropped first.
    return formatNumber(std::trunc(whole) + hundredths * 0.01, Pattern::TwoDecimals, locale);
}

QString fieldText(int n, double value, const QLocale &locale)
{
    return formatNumber(value, inputField(n).pattern, locale);
}

double fieldMaximum(int n)
{
    const InputField &field = inputField(n);
    // A whole-number field tops out at its maximum (age 120); the others add 0.99 (weight 200.99).
    return field.pattern == Pattern::Whole ? field.wholeMaximum : field.wholeMaximum + 0.99;
}

namespace {

// The digits typed before and after the decimal mark (the locale's or a
// point, at most one); false for anything else or no digit at all.
bool splitTyped(const QString &typed, const QLocale &locale, QString &whole, QString &decimals, bool &marked)
{
    // The locale's mark may be more than one character; a point is accepted in every locale as
    // well.
    const QString mark = locale.decimalPoint();
    for (qsizetype i = 0; i < typed.size();) {
        // Only ASCII digits are taken.
        if (typed.at(i).isDigit() && typed.at(i).unicode() < 128) {
            (marked ? decimals : whole).append(typed.at(i));
            ++i;
        } else if (!marked && (typed.at(i) == QLatin1Char('.') || typed.mid(i).startsWith(mark))) {
            marked = true;
            i += typed.at(i) == QLatin1Char('.') ? 1 : mark.size();
        } else {
            return false;
        }
    }
    // A lone mark, with no digit on either side, is not a number.
    return !(whole.isEmpty() && decimals.isEmpty());
}

} // namespace

TypedValue readTyped(int n, const QString &typed, const QLocale &locale)
{
    const InputField &field = inputField(n);
    TypedValue result;
    QString whole;
    QString decimals;
    bool marked = false;
    if (!splitTyped(typed, locale, whole, decimals, marked))
        return result; // not a number
    if (marked && field.pattern == Pattern::Whole) {
        result.refusal = TypedRefusal::WholeYearsOnly;
        return result;
    }
    if (decimals.size() > 2) {
        result.refusal = TypedRefusal::TooManyDecimals;
        return result;
    }
    // Leading zeros do not count; more digits than the largest field has are out of range.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // More than six digits exceed every field's maximum, so they are refused without converting.
    const int wholeValue = whole.size() > 6 ? field.wholeMaximum + 1 : whole.toInt();
    if (wholeValue > field.wholeMaximum) {
        result.refusal = TypedRefusal::OutOfRange;
        return result;
    }
    result.refusal = TypedRefusal::None;
    result.sliders.whole = wholeValue;
    // The padding makes one decimal mean tenths: "5" becomes "50", so 0.5 is 50 hundredths, while
    // "05" stays 5.
    result.sliders.hundredths = decimals.isEmpty() ? 0 : (decimals + QLatin1Char('0')).left(2).toInt();
    return result;
}

SliderValues steppedSliders(int n, const SliderValues &from, int steps)
{
    const InputField &field = inputField(n);
    SliderValues moved;
    if (field.pattern == Pattern::Whole) {
        moved.whole = std::clamp(from.whole + steps, 0, field.wholeMaximum);
        return moved;
    }
    const long long top = field.wholeMaximum * 100LL + 99;
    // Counts the position in hundredths, so steps carry across the whole part: 1 with 99
    // hundredths plus one step is 200, which is 2 and 0.
    const long long at = std::clamp(from.whole * 100LL + from.hundredths + steps, 0LL, top);
    moved.whole = int(at / 100);
    moved.hundredths = int(at % 100);
    return moved;
}

// ---- In a system of units ----

Pattern fieldPattern(int n, UnitSystem units)
{
    // Any count of decimals above one is shown with two.
    switch (fieldUnits(n, units).decimals) {
    case 0: return Pattern::Whole;
    case 1: return Pattern::OneDecimal;
    default: return Pattern::TwoDecimals;
    }
}

int fractionSteps(int n, UnitSystem units)
{
    switch (fieldUnits(n, units).decimals) {
    case 0: return 1;
    case 1: return 10;
    default: return 100;
    }
}

SliderValues slidersFor(int n, const QString &text, UnitSystem units, const QLocale &locale)
{
    bool ok = false;
    const double value = readNumber(text, locale, &ok);
    SliderValues sliders;
    if (!ok || std::fabs(value) > 1e9)
        return sliders;
    const double whole = std::trunc(value);
    sliders.whole = static_cast<int>(whole);
    const int steps = fractionSteps(n, units);
    if (steps == 1)
        return sliders;
    // The fields hold exactly their decimals; round away the binary noise.
    const long long fraction = std::llround(std::fabs(value) * steps) - std::llround(std::fabs(whole) * steps);
    sliders.hundredths = static_cast<int>(qBound(0LL, fraction, (long long)(steps - 1)));
    return sliders;
}

QString textFor(int n, int whole, int fraction, UnitSystem units, const QLocale &locale)
{
    const int steps = fractionSteps(n, units);
    // fraction counts 1/steps units: with 10 steps, whole 4 and fraction 3 give 4.3.
    const double value = steps == 1 ? double(whole) : double(whole) + double(fraction) / steps;
    return formatNumber(value, fieldPattern(n, units), locale);
}

QString fieldText(int n, double value, UnitSystem units, const QLocale &locale)
{
    return formatNumber(value, fieldPattern(n, units), locale);
}

double fieldMaximum(int n, UnitSystem units)
{
    return unitsMaximum(n, units);
}

TypedValue readTyped(int n, const QString &typed, UnitSystem units, const QLocale &locale)
{
    // Conventional units use the fixed table and its two-decimal rules.
    if (units == UnitSystem::Conventional)
        return readTyped(n, typed, locale);
    const FieldUnits &field = fieldUnits(n, units);
    TypedValue result;
    QString whole;
    QString decimals;
    bool marked = false;
    if (!splitTyped(typed, locale, whole, decimals, marked))
        return result; // not a number
    if (marked && field.decimals == 0) {
        // Field 1 gets the years wording; other whole-number fields get the general one.
        result.refusal = n == 1 ? TypedRefusal::WholeYearsOnly : TypedRefusal::WholeNumbersOnly;
        return result;
    }
    if (decimals.size() > field.decimals) {
        result.refusal = field.decimals == 1 ? TypedRefusal::OneDecimalAtMost : TypedRefusal::TooManyDecimals;
        return result;
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const int wholeValue = whole.size() > 6 ? field.wholeMaximum + 1 : whole.toInt();
    if (wholeValue > field.wholeMaximum) {
        result.refusal = TypedRefusal::OutOfRange;
        return result;
    }
    result.refusal = TypedRefusal::None;
    result.sliders.whole = wholeValue;
    if (field.decimals > 0)
        result.sliders.hundredths =
            decimals.isEmpty() ? 0 : (decimals + QStringLiteral("00")).left(field.decimals).toInt();
    return result;
}

SliderValues steppedSliders(int n, const SliderValues &from, int steps, UnitSystem units)
{
    const FieldUnits &field = fieldUnits(n, units);
    const int scale = fractionSteps(n, units);
    SliderValues moved;
    if (scale == 1) {
        moved.whole = std::clamp(from.whole + steps, 0, field.wholeMaximum);
        return moved;
    }
    // For example, scale 10 and maximum 50 give a top position of 509, which is 50.9.
    const long long top = field.wholeMaximum * (long long)scale + scale - 1;
    const long long at = std::clamp(from.whole * (long long)scale + from.hundredths + steps, 0LL, top);
    moved.whole = int(at / scale);
    moved.hundredths = int(at % scale);
    return moved;
}

} // namespace renal
