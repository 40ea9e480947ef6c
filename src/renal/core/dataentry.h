#pragma once

#include "renal/core/renalformat.h"

#include <QLocale>
#include <QString>

// The rules of the data-entry screen that do not need a widget: the field
// table and the conversion between a field's text and its two sliders.
namespace renal {

struct InputField
{
    int number;          // 1..10: E01..E10
    int wholeMaximum;    // maximum of the whole-part slider
    double defaultValue; // the example patient
    Pattern pattern;     // "0" for the age, "0.00" for the others
};

// Field n (1..10); field(1) for anything out of range.
const InputField &inputField(int n);
constexpr int InputFieldCount = 10;

// The slider values that show a field's text.
struct SliderValues
{
    int whole = 0;      // Entero
    int hundredths = 0; // Decimal, 0..99
};

// extraer: the sliders for a field's text. The whole part is the value
// truncated toward zero and the hundredths are its two decimals. A text that
// cannot be read gives 0 and 0.
SliderValues slidersFor(const QString &text, const QLocale &locale = QLocale());

// introducir: the text for the whole-part and hundredths slider values, in
// "0.00" (the whole part is truncated first).
QString textFor(double whole, double hundredths, const QLocale &locale = QLocale());

// The text of field n for a value, in the field's pattern.
QString fieldText(int n, double value, const QLocale &locale = QLocale());

} // namespace renal
