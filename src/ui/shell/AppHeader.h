#pragma once

#include <QFrame>

class QLabel;

namespace vantorel {

class AppContext;
class CurrencySelect;
class ElidedLabel;
class LanguageSelect;

// The bar at the top of the window: logo and name at the left, the currency and language
// selectors at the right.
class AppHeader : public QFrame {
    Q_OBJECT

public:
    explicit AppHeader(AppContext& context, QWidget* parent = nullptr);

private:
    void retranslate();
    void applyViewport();

    AppContext& m_context;
    QLabel* m_logo;
    ElidedLabel* m_title;
    ElidedLabel* m_tagline;
    QLabel* m_currencyLabel;
    QLabel* m_languageLabel;
    CurrencySelect* m_currencySelect;
    LanguageSelect* m_languageSelect;
};

} // namespace vantorel
