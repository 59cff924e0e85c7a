#pragma once

#include "ui/controls/ComboBox.h"

namespace vantorel {

// A combo box whose list is built when first opened. Qt builds the list as soon as the field
// takes a font from the style sheet, only to hand the list that font; a list built later
// takes the field's font then. A subclass calls polishNow() at the end of its constructor.
class LazyListComboBox : public ComboBox {
    Q_OBJECT

protected:
    explicit LazyListComboBox(QWidget* parent = nullptr);

    // Applies the style sheet now, before the list exists.
    void polishNow();
    void changeEvent(QEvent* event) override;

private:
    bool m_polishing = false;
};

} // namespace vantorel
