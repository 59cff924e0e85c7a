#include "ui/services/Accessibility.h"

#include "ui/controls/SegmentedButton.h"
#include "ui/services/DropDownAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>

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
            return name.isEmpty() ? comboBox()->currentText() : name;
        }
        case QAccessible::Value:
            return comboBox()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return comboBox()->view() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !comboBox()->view())
            return nullptr;
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return comboBox()->view() && child && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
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
    bool isOpen() const override { return comboBox()->view() && comboBox()->view()->isVisible(); }

private:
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
        if (kind == QAccessible::Value)
            return static_cast<SegmentedButton*>(widget())->currentLabel();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        // An editable one keeps Qt's own, which reaches its line edit.
        if (combo && !combo->isEditable())
            return new ComboBoxAccessible(combo);
    }
    if (className == QLatin1String("vantorel::SegmentedButton"))
        return new SegmentedButtonAccessible(static_cast<SegmentedButton*>(object));
    if (className == QLatin1String("QLabel") && object->property("heading").isValid()) {
        if (auto* label = qobject_cast<QLabel*>(object))
            return new HeadingAccessible(label);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        // Asked before Qt's own factories, most derived class first.
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vantorel
