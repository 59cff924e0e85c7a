/*
 * Builds the header row of logo, app name, wrapping tagline and labelled currency and language
 * selectors, inside a page column that applies the shared width limit and side spacing.
 * retranslate sets the texts, and applyViewport sets sizes and visibility. Both run once at the
 * end of construction and again on each locale change or breakpoint crossing, so every widget must
 * exist before the connections are made. Building the currency selector asks the context for the
 * calculator store, which may create it.
 */
#include "ui/AppHeader.h"

#include "localisation/LocaleStore.h"
#include "ui/AppContext.h"
#include "ui/CurrencySelect.h"
#include "ui/LanguageSelect.h"
#include "ui/Metrics.h"
#include "ui/PageColumn.h"
#include "ui/Restyle.h"
#include "ui/controls/Icons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vantorel {

namespace {

QLabel* smallLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The muted property and object name let the style sheet pick these labels out.
    label->setProperty("muted", true);
    return label;
}

} // namespace

AppHeader::AppHeader(AppContext& context, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("appHeader"));

    auto* row = new QWidget(this);
    m_logo = new QLabel(row);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    m_title = new QLabel(row);
    m_title->setObjectName(QStringLiteral("appTitleLabel"));
    m_title->setAccessibleDescription(QStringLiteral("heading level 1"));
    m_tagline = smallLabel("compoundCalculatorLabel", row);
    m_tagline->setWordWrap(true);
    m_tagline->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Minimum policy: the title never shrinks below its text, so the tagline gives way first.
    m_title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_currencyLabel = smallLabel("currencyLabel", row);
    m_languageLabel = smallLabel("languageLabel", row);
    m_currencySelect = new CurrencySelect(context.calculator(), row);
    m_languageSelect = new LanguageSelect(context.locale(), row);
    m_currencyLabel->setBuddy(m_currencySelect);
    m_languageLabel->setBuddy(m_languageSelect);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_logo);
    layout->addSpacing(rem(0.75));
    layout->addWidget(m_title);
    layout->addSpacing(rem(1.25));
    // The tagline takes the free middle of the row, right-aligned, so it wraps only when
    // the row runs short.
    layout->addWidget(m_tagline, 1);
    // Takes the free middle of the row instead while the tagline is hidden.
    layout->addStretch(0);
    // 1.25rem between the groups, and 1.5rem more after the tagline.
    layout->addSpacing(rem(1.5) + rem(1.25));
    layout->addWidget(m_currencyLabel);
    layout->addSpacing(rem(0.5));
    layout->addWidget(m_currencySelect);
    layout->addSpacing(rem(1.25));
    layout->addWidget(m_languageLabel);
    layout->addSpacing(rem(0.5));
    layout->addWidget(m_languageSelect);

    // The row sits in a page column so the header lines up with the main area: 0.5rem above and
    // below under 640 px, 0.75rem from 640 px.
    auto* column = new PageColumn(context.viewport(), row, this);
    column->setVerticalSpacing(rem(0.5), rem(0.75));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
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
    // The selectors get the label words as accessible names, which still apply on narrow widths
    // where the labels are hidden.
    m_currencySelect->setAccessibleName(locale.translate("common.currency"));
    m_languageSelect->setAccessibleName(locale.translate("common.language"));
}

void AppHeader::applyViewport()
{
    const bool wide = m_context.viewport().fromSm();
    // Example: at 640 px or more the logo is 1.75rem square, below that 1.5rem.
    const int logoSize = wide ? rem(1.75) : rem(1.5);
    m_logo->setFixedSize(logoSize, logoSize);
    // Rendered at the widget's device pixel ratio so the logo stays sharp on high-density screens.
    m_logo->setPixmap(logoIcon().pixmap(QSize(logoSize, logoSize), devicePixelRatioF()));
    // Marks the title wide or not through restyle, for width-dependent styling.
    restyle(m_title, "wide", wide);
    // Below 640 px only the logo, the name and the two selectors remain.
    m_tagline->setVisible(wide);
    m_currencyLabel->setVisible(wide);
    m_languageLabel->setVisible(wide);
}

} // namespace vantorel
