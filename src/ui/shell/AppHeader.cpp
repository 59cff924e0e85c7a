#include "ui/shell/AppHeader.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/Icons.h"
#include "ui/services/Accessibility.h"
#include "ui/services/AppContext.h"
#include "ui/shell/CurrencySelect.h"
#include "ui/shell/LanguageSelect.h"
#include "ui/shell/PageColumn.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace vantorel {

namespace {

constexpr int CurrencyWidth = rem(5.8);
constexpr int LanguageWidth = rem(6.1);

QLabel* smallLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("muted", true);
    return label;
}

// A row whose spacing falls away with a hidden member: a layout puts its spacing only
// between the items it shows.
QHBoxLayout* group(QWidget* owner, int spacing)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

AppHeader::AppHeader(AppContext& context, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("appHeader"));
    installAccessibility();

    auto* column = new PageColumn(context.viewport(), this);
    auto* row = new QWidget(column);
    row->setObjectName(QStringLiteral("headerRowWidget"));
    // The groups first, and each member created in its own: a widget moved to another parent
    // has its style sheet worked out again.
    auto* start = new QWidget(row);
    start->setObjectName(QStringLiteral("headerStartWidget"));
    auto* end = new QWidget(row);
    end->setObjectName(QStringLiteral("headerEndWidget"));
    auto* currency = new QWidget(end);
    currency->setObjectName(QStringLiteral("currencyGroupWidget"));
    auto* language = new QWidget(end);
    language->setObjectName(QStringLiteral("languageGroupWidget"));

    m_logo = new QLabel(start);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    // The name is never shortened: on the narrowest bars the selectors give way instead.
    m_title = new ElidedLabel(1, start);
    m_title->setObjectName(QStringLiteral("appTitleLabel"));
    m_title->setProperty("heading", 1);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The tagline stands on one line while there is room, then on two, then shortened.
    m_tagline = new ElidedLabel(2, end);
    m_tagline->setObjectName(QStringLiteral("compoundCalculatorLabel"));
    m_tagline->setProperty("muted", true);
    m_tagline->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 1.5rem of extra space after it, which goes with it when it is hidden.
    m_tagline->setContentsMargins(0, 0, rem(1.5), 0);
    m_currencyLabel = smallLabel("currencyLabel", currency);
    m_languageLabel = smallLabel("languageLabel", language);
    m_currencySelect = new CurrencySelect(context.calculator(), currency);
    m_languageSelect = new LanguageSelect(context.locale(), language);
    m_currencyLabel->setBuddy(m_currencySelect);
    m_languageLabel->setBuddy(m_languageSelect);

    // Left group, 0.75rem apart: the logo and the name.
    QHBoxLayout* startLayout = group(start, rem(0.75));
    startLayout->addWidget(m_logo);
    startLayout->addWidget(m_title, 1);

    // Right group, 1.25rem apart: the tagline, then each label with its selector 0.5rem
    // after it.
    QHBoxLayout* currencyLayout = group(currency, rem(0.5));
    currencyLayout->addWidget(m_currencyLabel);
    currencyLayout->addWidget(m_currencySelect);
    QHBoxLayout* languageLayout = group(language, rem(0.5));
    languageLayout->addWidget(m_languageLabel);
    languageLayout->addWidget(m_languageSelect);
    QHBoxLayout* endLayout = group(end, rem(1.25));
    endLayout->addWidget(m_tagline, 1);
    endLayout->addWidget(currency);
    endLayout->addWidget(language);

    // The groups stand at the two ends of the row; what they do not need lies between.
    auto* layout = group(row, 0);
    layout->addWidget(start, 0);
    // However short the row, the tagline keeps clear of the name.
    layout->addSpacing(rem(0.75));
    layout->addStretch(1);
    layout->addWidget(end, 0);
    start->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    end->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    column->setContent(row);
    column->setVerticalSpacing(rem(0.5), rem(0.75));
    auto* outer = new QHBoxLayout(this);
    // The 1-px bottom border lies below the row's spacing, not over it.
    outer->setContentsMargins(0, 0, 0, 1);
    outer->addWidget(column);

    connect(&context.locale(), &LocaleStore::localeChanged, this, &AppHeader::retranslate);
    connect(&context.viewport(), &ViewportFlags::changed, this, &AppHeader::applyViewport);
    retranslate();
    applyViewport();
}

void AppHeader::retranslate()
{
    const LocaleStore& locale = m_context.locale();
    m_title->setText(locale.translate("common.appName"));
    m_tagline->setText(locale.translate("common.compoundCalculator"));
    m_currencyLabel->setText(locale.translate("common.currency"));
    m_languageLabel->setText(locale.translate("common.language"));
    m_currencySelect->setAccessibleName(locale.translate("common.currency"));
    m_languageSelect->setAccessibleName(locale.translate("common.language"));
    fitToWidth();
}

void AppHeader::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitToWidth();
}

void AppHeader::fitToWidth()
{
    int currency = CurrencyWidth;
    int language = LanguageWidth;
    if (!m_context.viewport().fromSm()) {
        // Below 640 px the bar holds the logo, the name and the two selectors, with the
        // page's 1rem at each side.
        const QMargins titleMargins = m_title->contentsMargins();
        const int title = m_title->fontMetrics().horizontalAdvance(m_title->text()) + 1 +
                          titleMargins.left() + titleMargins.right();
        const int needed =
            m_logo->width() + rem(0.75) + title + rem(0.75) + currency + rem(1.25) + language;
        const int excess = needed - (width() - 2 * rem(1));
        const int currencyRoom =
            std::max(0, currency - m_currencySelect->QComboBox::minimumSizeHint().width());
        int languageRoom =
            std::max(0, language - m_languageSelect->QComboBox::minimumSizeHint().width());
        // The flag alone, when even the narrowest selectors leave too little for the name.
        const bool flagOnly = excess > currencyRoom + languageRoom;
        if (flagOnly)
            languageRoom = std::max(0, language - m_languageSelect->flagOnlyWidth());
        m_languageSelect->setFlagOnly(flagOnly);
        if (excess > 0) {
            // Shared out evenly, as far as each can give.
            int fromCurrency = std::min(currencyRoom, (excess + 1) / 2);
            const int fromLanguage = std::min(languageRoom, excess - fromCurrency);
            fromCurrency = std::min(currencyRoom, excess - fromLanguage);
            currency -= fromCurrency;
            language -= fromLanguage;
        }
        m_tagline->hide();
        setToolTip(QString());
    } else {
        // Whole words on one line or not at all: shortened or on two lines it read as
        // "Com… / Gro…" or made the bar taller. Hidden, it stays the bar's tooltip.
        const int side = m_context.viewport().fromLg() ? rem(2) : rem(1.5);
        const int others = m_logo->width() + rem(0.75) + m_title->sizeHint().width() + rem(0.75) +
                           m_currencyLabel->sizeHint().width() + rem(0.5) + currency + rem(1.25) +
                           m_languageLabel->sizeHint().width() + rem(0.5) + language;
        const QMargins margins = m_tagline->contentsMargins();
        const int tagline = m_tagline->fontMetrics().horizontalAdvance(m_tagline->text()) + 1 +
                            margins.left() + margins.right() + rem(1.25);
        const bool fits = others + tagline <= width() - 2 * side;
        m_tagline->setVisible(fits);
        m_languageSelect->setFlagOnly(false);
        setToolTip(fits ? QString() : m_tagline->text());
    }
    if (m_currencySelect->minimumWidth() != currency)
        m_currencySelect->setFixedWidth(currency);
    if (m_languageSelect->minimumWidth() != language)
        m_languageSelect->setFixedWidth(language);
}

void AppHeader::applyViewport()
{
    const bool wide = m_context.viewport().fromSm();
    const int logoSize = wide ? rem(1.75) : rem(1.5);
    m_logo->setFixedSize(logoSize, logoSize);
    m_logo->setPixmap(logoIcon().pixmap(QSize(logoSize, logoSize), devicePixelRatioF()));
    restyle(m_title, "wide", wide);
    // From 640 px the tagline gives way first; below, the name is all that can.
    m_title->setSizePolicy(wide ? QSizePolicy::Minimum : QSizePolicy::Preferred,
                           QSizePolicy::Preferred);
    // Below 640 px only the logo, the name and the two selectors remain.
    m_currencyLabel->setVisible(wide);
    m_languageLabel->setVisible(wide);
    fitToWidth();
}

} // namespace vantorel
