#include "app/ui/screenaccessibility.h"

#include "app/ui/clickablewidget.h"
#include "app/ui/hotspot.h"
#include "app/ui/screenkitdetail.h"
#include "app/ui/textlabel.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// One interface for every control of the kit: a button where it acts, a
// picture or a text where it only shows; its name is the described name in
// the current language, followed by the value and unit for a value label.
class KitAccessible : public QAccessibleWidget
{
public:
    explicit KitAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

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

    QAccessible::Role role() const override
    {
        if (acts())
            return QAccessible::Button;
        if (qobject_cast<const TextLabel *>(widget()))
            return QAccessible::StaticText;
        return QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        auto *label = qobject_cast<const TextLabel *>(widget());
        if (!label)
            return name;
        if (name.isEmpty())
            return label->text();
        if (!widget()->property(screenkit_detail::ValueLabel).toBool())
            return name;
        QStringList parts{name};
        const QString value = label->text().simplified();
        if (!value.isEmpty()) {
            parts << value;
            const QString unit = widget()->property(screenkit_detail::UnitNow).toString();
            if (!unit.isEmpty())
                parts << unit;
        }
        return parts.join(QLatin1Char(' '));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = acts();
        return s;
    }

    QStringList actionNames() const override
    {
        return acts() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        if (acts() && action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return acts() && action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

QAccessibleInterface *kitAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("HotSpot") || className == QLatin1String("TextLabel")
        || className == QLatin1String("SvgPicture") || className == QLatin1String("Shape")
        || className == QLatin1String("ClickableWidget"))
        return new KitAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installScreenAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(kitAccessibleFactory);
}
