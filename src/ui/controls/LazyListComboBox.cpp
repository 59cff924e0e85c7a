#include "ui/controls/LazyListComboBox.h"

#include <QEvent>

namespace vantorel {

LazyListComboBox::LazyListComboBox(QWidget* parent)
    : ComboBox(parent)
{}

void LazyListComboBox::polishNow()
{
    m_polishing = true;
    ensurePolished();
    m_polishing = false;
}

void LazyListComboBox::changeEvent(QEvent* event)
{
    // While polishing, the field has no size hint worked out yet and no list to pass the
    // font on to.
    if (m_polishing && event->type() == QEvent::FontChange) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace vantorel
