/*
 * Gives several of the program's widgets their own accessible interfaces through one factory that
 * Qt asks before its built-in ones. Numeric inputs become spin buttons with a value interface.
 * Push buttons carrying an "expanded" property become expandable buttons, non-editable combo boxes
 * expose their list as a child, segmented buttons report their chosen label, and labels carrying a
 * "heading" property take the Heading role. installAccessibility registers the factory at most
 * once per process. setExpandedState keeps the "expanded" property up to date and tells assistive
 * technology when it flips.
 */
#include "ui/services/Accessibility.h"

#include "ui/controls/NumericInput.h"
#include "ui/controls/SegmentedButton.h"
#include "ui/services/DropDownAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vantorel {

namespace {

// A drop-down: its name is the accessible name it was given, its value the current option;
// its one child is the list of options.
class ComboBoxAccessible final : public DropDownAccessible {
public:
    explicit ComboBoxAccessible(QComboBox* combo)
        : DropDownAccessible(combo)
    {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = comboBox()->accessibleName();
            // With no accessible name set, the current option stands in as the name.
            return name.isEmpty() ? comboBox()->currentText() : name;
        }
        case QAccessible::Value:
            return comboBox()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // The list view is the only child, and only while the combo has one.
    int childCount() const override { return comboBox()->view() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !comboBox()->view())
            return nullptr;
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Anything other than the combo's own list view gets -1.
        return comboBox()->view() && child && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        // Both actions open the list; they come first, ahead of the widget's own.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            comboBox()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

protected:
    // Open means the list view exists and is visible.
    bool isOpen() const override { return comboBox()->view() && comboBox()->view()->isVisible(); }

private:
    // The cast is valid because the factory builds this interface only for QComboBox objects.
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

// A label that titles what follows it.
class HeadingAccessible final : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Heading)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // Without an accessible name the label's own text names the heading.
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(kind);
    }
};

// Two options under one name; the focus stays on the group, so its value says which option
// is chosen.
class SegmentedButtonAccessible final : public QAccessibleWidget {
public:
    explicit SegmentedButtonAccessible(SegmentedButton* segmented)
        : QAccessibleWidget(segmented, QAccessible::Grouping)
    {}

    QString text(QAccessible::Text kind) const override
    {
        // The group keeps the focus, so its value names the chosen option.
        if (kind == QAccessible::Value)
            return static_cast<SegmentedButton*>(widget())->currentLabel();
        return QAccessibleWidget::text(kind);
    }
};

// A numeric field: a spin button whose value and bounds are numbers, as screen readers expect
// of one; its value text is what the field shows.
class NumericInputAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit NumericInputAccessible(NumericInput* input)
        : QAccessibleWidget(input, QAccessible::SpinBox)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Returning this interface lets screen readers read the value and bounds as numbers.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return input()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Editable unless the field is read-only.
        state.editable = !input()->isReadOnly();
        return state;
    }

    // An empty value or bound becomes an invalid QVariant, so nothing is reported instead of a
    // number.
    QVariant currentValue() const override { return orNothing(input()->value()); }
    void setCurrentValue(const QVariant& value) override
    {
        bool readable = false;
        const double number = value.toDouble(&readable);
        // Values that are not numbers, and any value while the field is disabled or read-only, are
        // ignored; others go through the field's own commit.
        if (readable && input()->isEnabled() && !input()->isReadOnly())
            input()->commitValue(number);
    }
    QVariant maximumValue() const override { return orNothing(input()->maximum()); }
    QVariant minimumValue() const override { return orNothing(input()->minimum()); }
    QVariant minimumStepSize() const override { return input()->step(); }

private:
    static QVariant orNothing(std::optional<double> value)
    {
        return value ? QVariant(*value) : QVariant();
    }

    NumericInput* input() const { return static_cast<NumericInput*>(widget()); }
};

// A button that shows or hides a part of the page.
class DisclosureButtonAccessible final : public QAccessibleWidget {
public:
    explicit DisclosureButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // Without an accessible name the caption is used, with its '&' mnemonic markers
            // removed.
            return name.isEmpty() ? button()->text().remove(u'&') : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // The state comes from the "expanded" property that setExpandedState maintains; a button
        // without it reads as collapsed.
        const bool expanded = button()->property("expanded").toBool();
        state.expandable = true;
        state.expanded = expanded;
        state.collapsed = !expanded;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // The class name comes with its namespace for the program's own widgets and bare for Qt's.
    if (className == QLatin1String("vantorel::NumericInput"))
        return new NumericInputAccessible(static_cast<NumericInput*>(object));
    // Only a plain QPushButton carrying the "expanded" property counts as a disclosure button;
    // others keep Qt's interface.
    if (className == QLatin1String("QPushButton") && object->property("expanded").isValid()) {
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new DisclosureButtonAccessible(button);
    }
    if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        // An editable one keeps Qt's own, which reaches its line edit.
        if (combo && !combo->isEditable())
            return new ComboBoxAccessible(combo);
    }
    if (className == QLatin1String("vantorel::SegmentedButton"))
        return new SegmentedButtonAccessible(static_cast<SegmentedButton*>(object));
    // Labels are marked as headings by the "heading" property, as the results table header does
    // for its title.
    if (className == QLatin1String("QLabel") && object->property("heading").isValid()) {
        if (auto* label = qobject_cast<QLabel*>(object))
            return new HeadingAccessible(label);
    }
    // Returning null lets Qt's own factories handle the object.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // A function-local static is initialised once, even with concurrent calls, so the factory is
    // never installed twice.
    static const bool installed = [] {
        // Asked before Qt's own factories, most derived class first.
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setExpandedState(QAbstractButton* button, bool expanded)
{
    // The first call on a button only records its state and sends no event, since there is no
    // earlier state to change from; later calls send one only when the value flips.
    const bool known = button->property("expanded").isValid();
    if (known && button->property("expanded").toBool() == expanded)
        return;
    button->setProperty("expanded", expanded);
    // No event is built while no assistive technology is active.
    if (!known || !QAccessible::isActive())
        return;
    // The flags mark which state bits changed; expanded and collapsed always flip together.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace vantorel
