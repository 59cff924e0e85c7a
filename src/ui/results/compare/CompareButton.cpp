/*
 * Shows how many plans are compared and opens the ComparePopup it owns on a click. The text is
 * rebuilt whenever the comparison or the locale changes. When the popup closes, keyboard focus
 * returns here.
 */
#include "ui/results/compare/CompareButton.h"

#include "localisation/LocaleStore.h"
#include "state/ComparisonStore.h"
#include "ui/results/compare/ComparePopup.h"
#include "ui/style/Theme.h"

namespace vantorel {

CompareButton::CompareButton(PlansStore& plans, ComparisonStore& comparison,
                             const LocaleStore& locale, QWidget* parent)
    : QPushButton(parent)
    , m_comparison(comparison)
    , m_locale(locale)
    , m_popup(new ComparePopup(plans, comparison, locale, this))
{
    setObjectName(QStringLiteral("comparePlansButton"));
    styleButton(this, ButtonVariant::Secondary, ButtonSize::Small);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The popup is anchored to this button, so it places itself under the button's right edge.
    connect(this, &QPushButton::clicked, this, [this] { m_popup->open(this); });
    connect(m_popup, &ComparePopup::closed, this, [this] {
        // Focus is only taken back while the button is shown and enabled.
        if (isVisible() && isEnabled())
            setFocus(Qt::PopupFocusReason);
    });
    connect(&comparison, &ComparisonStore::comparisonChanged, this, &CompareButton::retranslate);
    connect(&locale, &LocaleStore::localeChanged, this, &CompareButton::retranslate);
    retranslate();
}

void CompareButton::retranslate()
{
    // With no compared plans the plain label is used; with two, "compare.buttonCount" gets count
    // 2.
    const qsizetype count = m_comparison.compared().size();
    setText(count == 0 ? m_locale.translate("compare.button")
                       : m_locale.translate("compare.buttonCount", {{"count", count}}));
    // The name stays the control's; how many plans are compared is its description.
    setAccessibleName(m_locale.translate("compare.button"));
    // The description stays empty until something is compared, then repeats the counted text.
    setAccessibleDescription(count == 0 ? QString() : text());
}

} // namespace vantorel
