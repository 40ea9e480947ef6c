#pragma once

#include "renal/core/renalformat.h"
#include "renal/core/units.h"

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

// The largest value field n takes: its whole-part maximum and .99, or the
// whole-part maximum for the age (whole years).
double fieldMaximum(int n);

// Why a value typed into a field is refused.
enum class TypedRefusal {
    None,
    NotANumber,      // empty, a mark alone, two marks, or anything but digits and the mark
    WholeYearsOnly,  // a decimal mark in the age
    TooManyDecimals, // more than two decimals
    OutOfRange,      // above fieldMaximum()
    WholeNumbersOnly, // a decimal mark in a field held whole (creatinine in umol/L)
    OneDecimalAtMost, // more than one decimal in a field with one (urea in mmol/L)
};

// A value typed into a field, as the slider positions that give it.
struct TypedValue
{
    TypedRefusal refusal = TypedRefusal::NotANumber;
    SliderValues sliders; // when accepted
    bool accepted() const { return refusal == TypedRefusal::None; }
};

// Reads what was typed into field n: digits with at most one decimal mark,
// the locale's or a point, and at most two digits after it (none in the age);
// no sign, no grouping, no blanks. "7." and ".5" read as 7 and 0.5. The value
// is taken as the sliders would show it, so that a typed value and a value
// set with the sliders are the same.
TypedValue readTyped(int n, const QString &typed, const QLocale &locale = QLocale());

// Field n's slider values moved by steps of its finest unit (a hundredth, a
// year in the age) and kept between 0 and fieldMaximum().
SliderValues steppedSliders(int n, const SliderValues &from, int steps);

// ---- The same in a system of units ----
// A field written in SI has its own decimals and range (creatinine whole
// umol/L, urea one decimal); the fraction slider counts the field's finest
// unit: tenths or hundredths (SliderValues::hundredths holds it), nothing in
// a whole field. The values are the field's in that system.

// The field's digit pattern in a system.
Pattern fieldPattern(int n, UnitSystem units);
// The steps of the fraction slider that make one whole: 1, 10 or 100.
int fractionSteps(int n, UnitSystem units);
SliderValues slidersFor(int n, const QString &text, UnitSystem units, const QLocale &locale = QLocale());
QString textFor(int n, int whole, int fraction, UnitSystem units, const QLocale &locale = QLocale());
QString fieldText(int n, double value, UnitSystem units, const QLocale &locale = QLocale());
double fieldMaximum(int n, UnitSystem units);
TypedValue readTyped(int n, const QString &typed, UnitSystem units, const QLocale &locale = QLocale());
SliderValues steppedSliders(int n, const SliderValues &from, int steps, UnitSystem units);

} // namespace renal
