/*
 * Base of the advanced-settings panels: it stacks a one-pixel divider, a heading, its note and a
 * flowing container of fields, and keeps both texts in the current language. A subclass fills
 * fields() and sets column widths in setColumns. setWide calls setColumns first and then changes
 * the gaps and the note's style.
 */
#include "ui/form/FormPanel.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QFrame>
#include <QVBoxLayout>

namespace vantorel {

// Only the pointers to the two keys are stored, so the strings they point to must outlive the
// panel.
FormPanel::FormPanel(const LocaleStore& locale, const QString& purpose, const char* titleKey,
                     const char* descriptionKey, int wideGap, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_titleKey(titleKey)
    , m_descriptionKey(descriptionKey)
    , m_wideGap(wideGap)
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
    , m_fields(new QWidget(this))
    , m_fieldsLayout(new FlowLayout(m_fields))
{
    setObjectName(purpose + QStringLiteral("Panel"));
    m_title->setObjectName(purpose + QStringLiteral("TitleLabel"));
    m_title->setProperty("heading", 3);
    m_description->setObjectName(purpose + QStringLiteral("DescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));
    m_fields->setObjectName(purpose + QStringLiteral("Fields"));
    // The 1rem top margin separates the fields from the note above them.
    m_fieldsLayout->setContentsMargins(0, rem(1), 0, 0);

    auto* line = new QFrame(this);
    line->setObjectName(purpose + QStringLiteral("Divider"));
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addSpacing(rem(1.5));
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addWidget(m_fields);

    // Connected and then called once, so the texts are right at construction and after every
    // language change.
    connect(&locale, &LocaleStore::localeChanged, this, &FormPanel::retranslateHeading);
    retranslateHeading();
}

void FormPanel::setWide(bool wide)
{
    setColumns(wide);
    // The first spacing is wideGap when wide and 1rem otherwise. The second stays 1rem in both
    // cases.
    m_fieldsLayout->setSpacings(wide ? m_wideGap : rem(1), rem(1));
    // Sets the "wide" property and restyles the note, whose larger size depends on that property.
    restyle(m_description, "wide", wide);
}

void FormPanel::retranslateHeading()
{
    m_title->setText(m_locale.translate(m_titleKey));
    m_description->setText(m_locale.translate(m_descriptionKey));
}

} // namespace vantorel
