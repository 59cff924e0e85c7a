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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void applyViewport();
    // On a bar too short for everything at its usual width, the selectors narrow down to
    // what their texts need, so that the name stays whole; the tagline shows only where it
    // fits whole on one line, which keeps the bar's height.
    void fitToWidth();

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
