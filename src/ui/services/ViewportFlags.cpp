/*
 * Stores the width and signals only when a breakpoint test flips, so moving within one band stays
 * silent.
 */
#include "ui/services/ViewportFlags.h"

#include <tuple>

namespace vantorel {

void ViewportFlags::setWidth(int width)
{
    const auto classes = [this] {
        return std::tuple(largerThanSm(), fromSm(), fromMd(), fromLg());
    };
    const auto before = classes();
    m_width = width;
    if (classes() != before)
        Q_EMIT changed();
}

} // namespace vantorel
