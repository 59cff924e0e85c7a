/*
 * Holds the shared services by reference and creates the calculator store from the preferences on
 * the first call to calculator().
 */
#include "ui/AppContext.h"

#include "localisation/LocaleStore.h"
#include "state/CalculatorStore.h"

namespace vantorel {

AppContext::AppContext(PreferenceStore& preferences, LocaleStore& locale)
    : m_preferences(preferences)
    , m_locale(locale)
{}

AppContext::~AppContext() = default;

CalculatorStore& AppContext::calculator()
{
    if (!m_calculator)
        m_calculator = std::make_unique<CalculatorStore>(m_preferences);
    return *m_calculator;
}

} // namespace vantorel
