/*
 * Builds the collapsible block: a divider, a header row holding the title and a toggle button, and
 * a content widget that hosts panels the form supplies. The button does not open the block itself;
 * it emits showChanged with the opposite state, and only setShown changes m_show, the content's
 * visibility and, through retranslate, the button's text, chevron and expanded state. setPanels
 * replaces the hosted panels, reparenting the new ones into the content widget and deleting the
 * old ones later.
 */
#include "ui/form/AdvancedSettings.h"

#include "localisation/LocaleStore.h"
#include "ui/controls/Icons.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/layout/FlowLayout.h"
#include "ui/services/Accessibility.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorel {

AdvancedSettings::AdvancedSettings(const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_title(new WrappingLabel(this))
    , m_button(new QPushButton(this))
    , m_content(new QWidget(this))
    , m_contentLayout(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("advancedSettings"));
    m_title->setObjectName(QStringLiteral("advancedSettingsTitleLabel"));
    m_title->setProperty("heading", 3);
    // Wraps rather than pushing the card wider than a narrow window.
    m_button->setObjectName(QStringLiteral("advancedSettingsButton"));
    installAccessibility();
    setExpandedState(m_button, m_show);
    styleButton(m_button, ButtonVariant::Secondary, ButtonSize::Small);
    placeIconAfterText(m_button);
    m_content->setObjectName(QStringLiteral("advancedSettingsPanels"));
    // 1.25rem under the header row, part of the panels' box so that it goes with them.
    m_contentLayout->setContentsMargins(0, rem(1.25), 0, 0);
    // Hidden to match m_show starting false.
    m_content->hide();

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("advancedSettingsDivider"));
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    // The button at the title's right, or below it when a narrow card cannot hold both.
    auto* header = new FlowLayout;
    header->setSpacings(rem(1), rem(0.5));
    // The button is the last item, so it stays at the line's end, whether next to the title or
    // wrapped under it.
    header->setLastItemAtEnd(true);
    header->setCentredInLine(true);
    header->addWidget(m_title);
    header->addWidget(m_button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, rem(1.5), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addSpacing(rem(1.5));
    layout->addLayout(header);
    layout->addWidget(m_content);

    // Only a request: m_show stays as it is until setShown is called.
    connect(m_button, &QPushButton::clicked, this, [this] { Q_EMIT showChanged(!m_show); });
    connect(&locale, &LocaleStore::localeChanged, this, &AdvancedSettings::retranslate);
    // Starts with the narrow spacing between panels.
    setWide(false);
    // Fills the title, the button's text and icon for the closed state.
    retranslate();
}

void AdvancedSettings::setShown(bool show)
{
    m_show = show;
    m_content->setVisible(show);
    retranslate();
}

void AdvancedSettings::setPanels(const QList<QWidget*>& panels)
{
    // Old panels leave the layout and are hidden at once, so they take no space or paint before
    // the deferred delete runs.
    for (QWidget* panel : std::as_const(m_panels)) {
        m_contentLayout->removeWidget(panel);
        panel->hide();
        // Discarded after the event that closed the block has been handled.
        panel->deleteLater();
    }
    m_panels = panels;
    for (QWidget* panel : panels) {
        // setParent hides a widget in Qt, so each panel is shown again after joining the layout.
        panel->setParent(m_content);
        m_contentLayout->addWidget(panel);
        panel->show();
    }
}

void AdvancedSettings::setWide(bool wide)
{
    // 2.5rem between panels when wide, 1.5rem otherwise.
    m_contentLayout->setSpacing(wide ? rem(2.5) : rem(1.5));
}

void AdvancedSettings::retranslate()
{
    // Runs on each locale change and each setShown, so the texts, the chevron and the expanded
    // state always follow m_show.
    m_title->setText(m_locale.translate("advanced.title"));
    m_button->setText(
        m_locale.translate(m_show ? "advanced.hideAdvanced" : "advanced.showAdvanced"));
    m_button->setIcon(icon(m_show ? IconName::ChevronUp : IconName::ChevronDown));
    setExpandedState(m_button, m_show);
}

} // namespace vantorel
