#pragma once

#include "ui/PageHead.h"
#include "ui/ViewportFlags.h"

#include <memory>

namespace vantorel {

class CalculatorStore;
class LocaleStore;
class PreferenceStore;

// What the views share: the UI language, the page services and the state objects. The
// calculator state is created by the first view that asks for it.
class AppContext {
public:
    AppContext(PreferenceStore& preferences, LocaleStore& locale);
    ~AppContext();

    PreferenceStore& preferences() { return m_preferences; }
    LocaleStore& locale() { return m_locale; }
    ViewportFlags& viewport() { return m_viewport; }
    PageHead& pageHead() { return m_pageHead; }
    CalculatorStore& calculator();

private:
    PreferenceStore& m_preferences;
    LocaleStore& m_locale;
    ViewportFlags m_viewport;
    PageHead m_pageHead;
    std::unique_ptr<CalculatorStore> m_calculator;
};

} // namespace vantorel
