#include "renal/core/dataentry.h"

#include <cmath>

namespace renal {

namespace {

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
    if (n < 1 || n > InputFieldCount)
        return Fields[0];
    return Fields[n - 1];
}

SliderValues slidersFor(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = readNumber(text, locale, &ok);
    SliderValues sliders;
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
    return formatNumber(std::trunc(whole) + hundredths * 0.01, Pattern::TwoDecimals, locale);
}

QString fieldText(int n, double value, const QLocale &locale)
{
    return formatNumber(value, inputField(n).pattern, locale);
}

} // namespace renal
