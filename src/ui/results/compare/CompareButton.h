#pragma once

#include <QPushButton>

namespace vantorel {

class ComparePopup;
class ComparisonStore;
class LocaleStore;
class PlansStore;

// "Compare", or "Compare (2)" while plans are compared: opens the list of the other saved
// plans. Once the list closes, the keyboard goes on from here.
class CompareButton : public QPushButton {
    Q_OBJECT

public:
    CompareButton(PlansStore& plans, ComparisonStore& comparison, const LocaleStore& locale,
                  QWidget* parent = nullptr);

    ComparePopup* popup() const { return m_popup; }

private:
    void retranslate();

    ComparisonStore& m_comparison;
    const LocaleStore& m_locale;
    ComparePopup* m_popup;
};

} // namespace vantorel
