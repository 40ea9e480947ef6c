/*
 * Keeps each control's box and font size in panel units as dynamic properties on the widget
 * itself, and recomputes pixels from them with one scale, so setScale() can re-place every control
 * the kit has seen. The list of those controls holds guarded pointers, so a deleted widget is
 * skipped rather than touched. The same list serves the screen-reader names: describe() stores a
 * text id, and setSpanish() rewrites each accessible name and value-label unit from it.
 * orderTabs() works on the panel's live pixel geometry.
 */
#include "app/ui/screenkit.h"

#include "app/core/texts.h"
#include "app/ui/screenkitdetail.h"
#include "app/ui/shape.h"
#include "app/ui/textlabel.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QFont>

void ScreenKit::setScale(double scale)
{
    if (scale == m_scale)
        return; // every control already stands where this scale puts it
    m_scale = scale;
    for (const auto &widget : std::as_const(m_placed))
        if (widget)
            apply(widget);
}

void ScreenKit::place(QWidget *widget, const QRectF &units)
{
    // A widget joins the list only the first time it gets a box or a font size, so placing it
    // again or sizing its font does not add it a second time.
    if (!widget->property(screenkit_detail::UnitRect).isValid() && !widget->property(screenkit_detail::FontUnits).isValid())
        m_placed.append(widget);
    widget->setProperty(screenkit_detail::UnitRect, units);
    apply(widget);
}

QRectF ScreenKit::unitRect(const QWidget *widget) const
{
    return widget->property(screenkit_detail::UnitRect).toRectF();
}

void ScreenKit::setUnitHeight(QWidget *widget, double height)
{
    QRectF r = unitRect(widget);
    r.setHeight(height);
    place(widget, r);
}

void ScreenKit::setFontSize(QWidget *widget, double size)
{
    if (!widget->property(screenkit_detail::UnitRect).isValid() && !widget->property(screenkit_detail::FontUnits).isValid())
        m_placed.append(widget);
    widget->setProperty(screenkit_detail::FontUnits, size);
    apply(widget);
}

double ScreenKit::fontSize(const QWidget *widget) const
{
    return widget->property(screenkit_detail::FontUnits).toDouble();
}

int ScreenKit::toPixels(double units) const
{
    // Rounds half away from zero: at scale 1.5, 41 units give 61.5 and so 62 pixels.
    return int(std::lround(units * m_scale));
}

QRect ScreenKit::toPixels(const QRectF &units) const
{
    const int left = toPixels(units.left());
    const int top = toPixels(units.top());
    // The edges are rounded, not the width, so boxes that share an edge in units also share it in
    // pixels. At scale 1.5, units 1..2 become pixels 2..3 and units 2..3 become pixels 3..5, with
    // no gap or overlap.
    return QRect(left, top, toPixels(units.right()) - left, toPixels(units.bottom()) - top);
}

void ScreenKit::describe(QWidget *widget, TextId name)
{
    widget->setProperty(screenkit_detail::NameText, int(name));
    // describe() may be called on a widget that has no box or font size, so it adds the widget
    // itself and setSpanish() still reaches it.
    if (!m_placed.contains(widget))
        m_placed.append(widget);
    applyLanguage(widget);
}

void ScreenKit::describeValue(QWidget *widget, TextId name)
{
    widget->setProperty(screenkit_detail::ValueLabel, true);
    describe(widget, name);
}

void ScreenKit::describeValue(QWidget *widget, TextId name, TextId unit)
{
    // The unit id must be stored before describe() runs applyLanguage(), which reads it to set the
    // unit string.
    widget->setProperty(screenkit_detail::UnitText, int(unit));
    describeValue(widget, name);
}

void ScreenKit::setSpanish(bool spanish)
{
    m_spanish = spanish;
    for (const auto &widget : std::as_const(m_placed))
        if (widget)
            applyLanguage(widget);
}

void ScreenKit::applyLanguage(QWidget *widget) const
{
    const QVariant name = widget->property(screenkit_detail::NameText);
    if (!name.isValid())
        return;
    const int language = m_spanish ? Language::Spanish : Language::English;
    widget->setAccessibleName(Texts::text(TextId(name.toInt()), language));
    if (widget->property(screenkit_detail::ValueLabel).toBool()) {
        const QVariant unit = widget->property(screenkit_detail::UnitText);
        widget->setProperty(screenkit_detail::UnitNow,
                            unit.isValid() ? Texts::text(TextId(unit.toInt()), language) : QString());
    }
}

QList<QWidget *> ScreenKit::orderTabs(QWidget *panel)
{
    QList<QWidget *> stops;
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A direct child that takes Tab counts as one stop, even if it has focusable children of
        // its own.
        if (child->focusPolicy() & Qt::TabFocus) {
            stops.append(child);
            continue;
        }
        // The buttons on a panel laid over the screen (the KDIGO map) are
        // read where they lie.
        for (QWidget *inner : child->findChildren<QWidget *>()) {
            bool insideStop = false;
            // Walks from inner's parent up to, but not including, child. A control nested inside
            // another focusable descendant is left to that one.
            for (QWidget *up = inner->parentWidget(); up != child; up = up->parentWidget())
                insideStop = insideStop || (up->focusPolicy() & Qt::TabFocus);
            if ((inner->focusPolicy() & Qt::TabFocus) && !insideStop)
                stops.append(inner);
        }
    }
    auto centre = [panel](const QWidget *w) { return w->mapTo(panel, QRectF(w->rect()).center()); };
    // Centres are in panel coordinates, so controls nested in an overlay sort together with the
    // panel's own.
    std::stable_sort(stops.begin(), stops.end(), [&](QWidget *a, QWidget *b) { return centre(a).y() < centre(b).y(); });
    // Controls whose centres lie within a third of the smaller one's height
    // form a row, read left to right.
    QList<QWidget *> ordered;
    int i = 0;
    while (i < stops.size()) {
        int j = i + 1;
        const double top = centre(stops[i]).y();
        // The band is measured from the row's first control and is not chained. Example: a first
        // stop 42 high, centred at y = 30, gives a band of 14. A stop at y = 40 joins the row, and
        // one at y = 50 starts the next. Small controls still get a band of at least 8.
        const double band = std::max(8.0, stops[i]->height() / 3.0);
        while (j < stops.size() && centre(stops[j]).y() - top <= band)
            ++j;
        QList<QWidget *> row = stops.mid(i, j - i);
        std::stable_sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) { return centre(a).x() < centre(b).x(); });
        ordered += row;
        i = j;
    }
    // The names a screen gives come first, in its order.
    const QStringList named = panel->property(screenkit_detail::KeyboardOrder).toStringList();
    QList<QWidget *> given;
    for (const QString &name : named) {
        QWidget *stop = nullptr;
        // With no break, the last stop with the name wins. An unknown name asserts in debug builds
        // and is skipped otherwise, and a repeated name adds its stop only once.
        for (QWidget *candidate : std::as_const(ordered))
            if (candidate->objectName() == name)
                stop = candidate;
        Q_ASSERT_X(stop, "ScreenKit::orderTabs", qPrintable(QStringLiteral("no stop named ") + name));
        if (stop && !given.contains(stop))
            given.append(stop);
    }
    for (QWidget *stop : std::as_const(ordered))
        if (!given.contains(stop))
            given.append(stop);
    ordered = given;
    // Chaining neighbours sets the whole order. With zero stops or one stop, nothing is chained.
    for (int k = 1; k < ordered.size(); ++k)
        QWidget::setTabOrder(ordered[k - 1], ordered[k]);
    return ordered;
}

void ScreenKit::setKeyboardOrder(QWidget *panel, const QStringList &names)
{
    panel->setProperty(screenkit_detail::KeyboardOrder, names);
}

void ScreenKit::apply(QWidget *widget) const
{
    const QVariant rect = widget->property(screenkit_detail::UnitRect);
    if (rect.isValid())
        widget->setGeometry(toPixels(rect.toRectF()));
    const QVariant size = widget->property(screenkit_detail::FontUnits);
    if (size.isValid()) {
        QFont font = widget->font();
        // A size that rounds to 0 pixels, such as 0.3 units at scale 1, is raised to 1, because a
        // QFont pixel size must be positive.
        font.setPixelSize(std::max(1, toPixels(size.toDouble())));
        widget->setFont(font);
    }
    widget->update();
}
