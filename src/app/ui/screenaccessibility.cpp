/*
 * Gives the kit's controls and scaled sliders their own screen-reader interfaces and lets owners
 * set what those interfaces say. A factory registered once with QAccessible hands HotSpot,
 * TextLabel, SvgPicture, Shape and ClickableWidget widgets a KitAccessible, and any slider with a
 * positive divisor property a ScaledSliderAccessible. The spoken functions store names, values,
 * roles and checked state as dynamic properties on the widget; the interfaces read these
 * properties on every query, and the functions send an accessibility event only when a stored
 * value actually changes. setSliderUnit drops an interface already made for the slider, so the
 * next query builds a scaled one.
 */
#include "app/ui/screenaccessibility.h"

#include "app/ui/clickablewidget.h"
#include "app/ui/hotspot.h"
#include "app/ui/screenkitdetail.h"
#include "app/ui/textlabel.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>

#include <cmath>

namespace {

// What the owners of the controls tell a screen reader (see spoken::).
constexpr const char *Checkable = "velnoraSpokenCheckable";
constexpr const char *Checked = "velnoraSpokenChecked";
constexpr const char *Value = "velnoraSpokenValue";
constexpr const char *ValueInName = "velnoraSpokenValueInName";
constexpr const char *Name = "velnoraSpokenName";
constexpr const char *Role = "velnoraSpokenRole";
// A slider whose Divisor holds a number above zero is read in its unit; an unset property reads as
// 0 and leaves the slider to Qt.
constexpr const char *Divisor = "velnoraSpokenDivisor";
constexpr const char *Unit = "velnoraSpokenUnit";

// One interface for every control of the kit: a button where it acts (a
// check box where it toggles), a picture or a text where it only shows; its
// name is the described name in the current language, followed by its value
// where it has one (for a value label, the shown value and its unit).
class KitAccessible : public QAccessibleWidget
{
public:
    // Button is only the starting role; role() works out the real one on each query.
    explicit KitAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // A HotSpot always acts, a TextLabel or ClickableWidget only while clickable, and any other
    // kit control never does.
    bool acts() const
    {
        if (qobject_cast<const HotSpot *>(widget()))
            return true;
        if (auto *label = qobject_cast<const TextLabel *>(widget()))
            return label->isClickable();
        if (auto *clickable = qobject_cast<const ClickableWidget *>(widget()))
            return clickable->isClickable();
        return false;
    }

    bool checkable() const { return widget()->property(Checkable).toBool(); }

    QAccessible::Role role() const override
    {
        // A role set by setRole wins over everything below.
        const QVariant chosen = widget()->property(Role);
        if (chosen.isValid())
            return QAccessible::Role(chosen.toInt());
        if (acts())
            return checkable() ? QAccessible::CheckBox : QAccessible::Button;
        if (qobject_cast<const TextLabel *>(widget()))
            return QAccessible::StaticText;
        return QAccessible::Graphic;
    }

    // The value in words: the one its owner gave, or what a value label shows
    // followed by its unit.
    QString value() const
    {
        const QVariant given = widget()->property(Value);
        if (given.isValid())
            return given.toString();
        auto *label = qobject_cast<const TextLabel *>(widget());
        // Only labels marked as value labels produce a value of their own; other controls have
        // none unless an owner gives one.
        if (!label || !widget()->property(screenkit_detail::ValueLabel).toBool())
            return {};
        QStringList parts;
        const QString shown = label->text().simplified();
        // An empty shown text gives an empty value, never a unit on its own.
        if (!shown.isEmpty()) {
            parts << shown;
            const QString unit = widget()->property(screenkit_detail::UnitNow).toString();
            if (!unit.isEmpty())
                parts << unit;
        }
        return parts.join(QLatin1Char(' '));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return value();
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QVariant given = widget()->property(Name);
        const QString name = given.isValid() ? given.toString() : widget()->accessibleName();
        auto *label = qobject_cast<const TextLabel *>(widget());
        // With no name, a label falls back to its text and any other control says nothing.
        if (name.isEmpty())
            return label ? label->text() : name;
        // Given a value by an owner, ValueInName decides; otherwise a value label always adds its
        // value, so a label named "Weight" showing "72" with unit "kg" reads "Weight 72 kg".
        const bool valueInName = widget()->property(Value).isValid()
                                     ? widget()->property(ValueInName).toBool()
                                     : label && widget()->property(screenkit_detail::ValueLabel).toBool();
        const QString said = valueInName ? value() : QString();
        return said.isEmpty() ? name : name + QLatin1Char(' ') + said;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only controls that act take focus, so screen readers skip pictures and plain texts when
        // tabbing.
        s.focusable = acts();
        if (checkable()) {
            s.checkable = true;
            s.checked = widget()->property(Checked).toBool();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!acts())
            return {};
        return checkable() ? QStringList{pressAction(), toggleAction()} : QStringList{pressAction()};
    }

    void doAction(const QString &action) override
    {
        // Emits clicked through the event queue, so the handler runs from the event loop after the
        // accessibility call returns; a disabled widget does nothing.
        if (acts() && actionNames().contains(action) && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // Space is listed for each action the control offers.
        return acts() && actionNames().contains(action) ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

// A slider that moves in fractions of its unit, read in the unit.
class ScaledSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ScaledSliderAccessible(QAbstractSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(widget()); }
    double divisor() const { return widget()->property(Divisor).toDouble(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            const QString unit = widget()->property(Unit).toString();
            // Two decimals in the user's locale: value 725 with divisor 10 and unit "mg" reads
            // "72.50 mg", or "72,50 mg" where the locale writes a decimal comma.
            const QString number = QLocale().toString(slider()->value() / divisor(), 'f', 2);
            return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->value() / divisor(); }
    void setCurrentValue(const QVariant &value) override
    {
        // Rounds to the nearest step: 7.26 with divisor 10 becomes 72.6 and sets 73.
        slider()->setValue(int(std::lround(value.toDouble() * divisor())));
    }
    QVariant maximumValue() const override { return slider()->maximum() / divisor(); }
    QVariant minimumValue() const override { return slider()->minimum() / divisor(); }
    QVariant minimumStepSize() const override { return slider()->singleStep() / divisor(); }
};

QAccessibleInterface *kitAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Tested before the class names, so a slider with a positive divisor is scaled whatever its
    // class.
    if (auto *slider = qobject_cast<QAbstractSlider *>(object); slider && slider->property(Divisor).toDouble() > 0)
        return new ScaledSliderAccessible(slider);
    // Returning nullptr for any other class leaves the widget to Qt's own interfaces.
    if (className == QLatin1String("HotSpot") || className == QLatin1String("TextLabel")
        || className == QLatin1String("SvgPicture") || className == QLatin1String("Shape")
        || className == QLatin1String("ClickableWidget"))
        return new KitAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installScreenAccessibility()
{
    // Guarded, so the factory is registered once however often this is called.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(kitAccessibleFactory);
}

namespace spoken {

namespace {

// The owner changed what is said: a screen reader that shows the control
// reads it again.
void tell(QWidget *widget, QAccessible::Event kind)
{
    // With no assistive client active, no event is built.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, kind);
    QAccessible::updateAccessibility(&event);
}

bool change(QWidget *widget, const char *property, const QVariant &value)
{
    // Equal to what is stored: no write and no event.
    if (widget->property(property) == value)
        return false;
    widget->setProperty(property, value);
    return true;
}

} // namespace

void setChecked(QWidget *widget, bool checked)
{
    // The first call marks the control checkable and notifies even when checked is unchanged.
    const bool becameCheckable = change(widget, Checkable, true);
    if (!change(widget, Checked, checked) && !becameCheckable)
        return;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void setValue(QWidget *widget, const QString &value)
{
    const bool moved = change(widget, ValueInName, true);
    // An empty value clears the property, so the name falls back to the label's own value;
    // switching between setValue and setValueOnly notifies even when the value is unchanged.
    if (change(widget, Value, value.isEmpty() ? QVariant() : QVariant(value)) || moved)
        tell(widget, QAccessible::NameChanged);
}

void setValueOnly(QWidget *widget, const QString &value)
{
    const bool moved = change(widget, ValueInName, false);
    if (change(widget, Value, value.isEmpty() ? QVariant() : QVariant(value)) || moved)
        tell(widget, QAccessible::NameChanged);
}

void setName(QWidget *widget, const QString &name)
{
    if (change(widget, Name, name))
        tell(widget, QAccessible::NameChanged);
}

void setDescription(QWidget *widget, const QString &text)
{
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text); // which tells a screen reader itself
}

void setRole(QWidget *widget, QAccessible::Role role)
{
    // No event is sent; the role is read at the next query.
    widget->setProperty(Role, int(role));
}

void announce(QWidget *widget)
{
    tell(widget, QAccessible::Alert);
}

void setSliderUnit(QAbstractSlider *slider, double divisor, const QString &unit)
{
    slider->setProperty(Divisor, divisor);
    slider->setProperty(Unit, unit);
    // A reading made before (the slider's creation may have made one) goes,
    // so that the next one is in the unit.
    if (QAccessibleInterface *earlier = QAccessible::queryAccessibleInterface(slider);
        earlier && !dynamic_cast<ScaledSliderAccessible *>(earlier))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

} // namespace spoken
