#pragma once

#include <QAccessible>
#include <QString>

class QAbstractSlider;
class QWidget;

// Accessible names and roles of the screen kit's controls; installed once.
void installScreenAccessibility();

// What a screen reader learns of a control beyond the name the kit describes
// it with. The owner sets these in the current language whenever what they
// say changes, and again after a language switch.
namespace spoken {

// A toggle: read as a check box, checked or not.
void setChecked(QWidget *widget, bool checked);
// The control's value in words ("male", "61.95 mL/min/1.73 m²"), said after
// its name; for a value label it takes the place of the shown text and unit.
// An empty value goes back to what the control shows.
void setValue(QWidget *widget, const QString &value);
// The value for the value query only, the name left as it is (a button whose
// name already says it).
void setValueOnly(QWidget *widget, const QString &value);
// A name that changes with what the screen shows, in place of the described one.
void setName(QWidget *widget, const QString &name);
// A longer text: what a click will do, or the whole text of a drawn page.
void setDescription(QWidget *widget, const QString &text);
// Read with this role instead of the kit's button, text or picture.
void setRole(QWidget *widget, QAccessible::Role role);
// Tells a screen reader at once that the control has something to say.
void announce(QWidget *widget);
// A slider that moves in 1/divisor steps of its unit: read in the unit
// ("45.50 mg/g"), its range and value too. Set before it is first read.
void setSliderUnit(QAbstractSlider *slider, double divisor, const QString &unit);

} // namespace spoken
