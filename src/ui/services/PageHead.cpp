/*
 * Stores the page's title and description and signals only when either one actually changes.
 */
#include "ui/services/PageHead.h"

namespace vantorel {

void PageHead::set(const QString& title, const QString& description)
{
    if (title == m_title && description == m_description)
        return;
    m_title = title;
    m_description = description;
    Q_EMIT changed();
}

} // namespace vantorel
