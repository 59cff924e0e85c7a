#pragma once

#include <QAccessibleWidget>

namespace vantorel {

// A drop-down to assistive technology: expandable, and expanded while its list is open.
class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QWidget* widget);

    QAccessible::State state() const override;

protected:
    virtual bool isOpen() const = 0;
};

} // namespace vantorel
