/*
 * Shows one list of per-year overrides. Its purpose string names the widgets and its translation
 * keys supply the wording. showEntries is how entries come in: it sets the horizon and the entry
 * count, shows up to RowsAtOnce new rows at once, and leaves the rest to buildMoreRows, which adds
 * RowsPerBatch rows per turn of the event loop until m_count is reached. Rows that go are hidden
 * and kept in m_spare for reuse. Each row reports edits and removal through lambdas that look up
 * its position when they fire. showParts chooses the visible buttons, notes and rows box from
 * m_count, the duplicate years and the width flags.
 */
#include "ui/form/OverridesPanel.h"

#include "localisation/LocaleStore.h"
#include "report/FormFacts.h"
#include "ui/controls/Icons.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/FormInputs.h"
#include "ui/form/OverrideRow.h"
#include "ui/layout/StackColumn.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"
#include "ui/style/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vantorel {

namespace {

// Rows shown at once when a list grows, as many as the top of a window holds; the rest
// follow this many per turn of the event loop, about 2 ms each in a release build, so that
// input and painting go on meanwhile.
constexpr int RowsAtOnce = 8;
constexpr int RowsPerBatch = 6;

// Upper-cases only the first character: "rate" gives "Rate", and an empty purpose gives an empty
// string.
QString capitalised(const QString& purpose)
{
    return purpose.left(1).toUpper() + purpose.mid(1);
}

} // namespace

OverridesPanel::OverridesPanel(const QString& purpose, const LocaleStore& locale, Keys keys,
                               bool withYearHint, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_purpose(purpose)
    , m_keys(keys)
    , m_withYearHint(withYearHint)
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
    , m_headerAdd(new QPushButton(this))
    , m_duplicates(new WrappingLabel(this))
    , m_empty(new WrappingLabel(this))
    , m_rowsBox(new StackColumn(this))
    , m_bottomAdd(new QPushButton(this))
    , m_layout(new QVBoxLayout(this))
{
    // The "s" makes the plural: purpose "rate" gives "ratesPanel", while the add buttons use the
    // capitalised form, as in "addRateHeaderButton".
    setObjectName(purpose + QStringLiteral("sPanel"));
    m_title->setObjectName(purpose + QStringLiteral("sTitleLabel"));
    m_title->setProperty("heading", 4);
    m_description->setObjectName(purpose + QStringLiteral("sDescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));
    m_headerAdd->setObjectName(QStringLiteral("add") + capitalised(purpose) +
                               QStringLiteral("HeaderButton"));
    styleButton(m_headerAdd, ButtonVariant::Outlined, ButtonSize::Small);
    m_headerAdd->setIcon(icon(IconName::Plus));
    m_duplicates->setObjectName(purpose + QStringLiteral("DuplicateYearsLabel"));
    m_duplicates->setProperty("note", QStringLiteral("warning"));
    m_empty->setObjectName(purpose + QStringLiteral("sEmptyLabel"));
    m_empty->setProperty("note", QStringLiteral("empty"));
    m_rowsBox->setObjectName(purpose + QStringLiteral("Rows"));
    m_rowsBox->setContentsMargins(0, 0, 0, rem(0.75));
    m_rowsBox->setSpacing(rem(0.75));
    m_bottomAdd->setObjectName(QStringLiteral("add") + capitalised(purpose) +
                               QStringLiteral("Button"));
    styleButton(m_bottomAdd, ButtonVariant::Outlined, ButtonSize::Small);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(m_title);
    heading->addWidget(m_description);
    auto* header = new QHBoxLayout;
    header->setSpacing(rem(1));
    header->addLayout(heading, 1);
    header->addWidget(m_headerAdd, 0, Qt::AlignTop);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(header);
    m_layout->addWidget(m_duplicates);
    m_layout->addWidget(m_empty);
    m_layout->addWidget(m_rowsBox);
    m_layout->addWidget(m_bottomAdd, 0, Qt::AlignLeft);

    // Both add buttons emit the same add signal; showParts decides which of them is visible.
    connect(m_headerAdd, &QPushButton::clicked, this, &OverridesPanel::add);
    connect(m_bottomAdd, &QPushButton::clicked, this, &OverridesPanel::add);
    connect(&locale, &LocaleStore::localeChanged, this, &OverridesPanel::retranslate);
    setWide(false);
}

void OverridesPanel::setWide(bool wide)
{
    m_wide = wide;
    m_layout->setSpacing(wide ? rem(0.75) : rem(0.5));
    for (QLabel* label : {m_description, m_duplicates, m_empty})
        restyle(label, "wide", wide);
    for (OverrideRow* row : std::as_const(m_rows))
        row->setWide(wide);
}

void OverridesPanel::setLargerThanSm(bool largerThanSm)
{
    m_largerThanSm = largerThanSm;
    for (OverrideRow* row : std::as_const(m_rows))
        row->setRemoveText(largerThanSm);
    showParts();
}

void OverridesPanel::setSmOrSmaller(bool smOrSmaller)
{
    m_smOrSmaller = smOrSmaller;
    showParts();
}

void OverridesPanel::setDuplicateYears(const std::vector<double>& years)
{
    // The empty-text check makes the first call set the wording even when the list equals the
    // empty default.
    if (years == m_duplicateYears && !m_duplicates->text().isEmpty())
        return;
    m_duplicateYears = years;
    m_duplicates->setText(locale().translate("advanced.duplicateYears",
                                             {{"years", joinedYears(years).toStdString()}}));
    showParts();
}

void OverridesPanel::setTitle(const QString& title)
{
    m_title->setText(title);
}

// position must name a shown row; the year maximum and the hint use the horizon that setHorizon
// stored.
void OverridesPanel::showEntry(int position, double year, std::optional<double> value)
{
    OverrideRow* row = m_rows[position];
    row->setYear(year, m_years);
    showValue(row->valueInput(), value);
}

void OverridesPanel::setHorizon(double years)
{
    // Relabelling is skipped for an unchanged horizon; otherwise each row's year-range hint must
    // name the new last year.
    if (years == m_years)
        return;
    m_years = years;
    for (OverrideRow* row : std::as_const(m_rows))
        retranslateRow(row);
}

void OverridesPanel::showEntries(double years, int count)
{
    // Set for the whole fill: showParts does nothing until the end, and rows report no edits or
    // removals meanwhile.
    m_updating = true;
    setHorizon(years);
    m_count = count;
    // A few rows more at once, for the entry just added or the top of a long list; the
    // rows already shown only take their new values.
    const auto shownNow = std::min<qsizetype>(count, m_rows.size() + RowsAtOnce);
    setRowCount(static_cast<int>(shownNow));
    for (int position = 0; position < shownNow; ++position)
        showEntryAt(position);
    m_updating = false;
    showParts();
    // m_buildScheduled stops a second timer from being queued; the pending call reads m_count when
    // it fires, so it follows any later count.
    if (m_rows.size() < m_count && !m_buildScheduled) {
        m_buildScheduled = true;
        // With the panel as context, the call is dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, &OverridesPanel::buildMoreRows);
    }
}

void OverridesPanel::buildMoreRows()
{
    m_buildScheduled = false;
    const auto from = m_rows.size();
    // The list may have shrunk since the timer was queued; then there is nothing to add.
    if (from >= m_count)
        return;
    const auto to = std::min<qsizetype>(m_count, from + RowsPerBatch);
    m_updating = true;
    // Threaded into the Tab order right after the row before them: ordering the whole form
    // again walks every widget of the card, too much for each batch.
    setRowCount(static_cast<int>(to), from == 0);
    // Row 0 has no row before it; from position 1 on, each row's year input follows the remove
    // button of the row above.
    for (auto position = std::max<qsizetype>(from, 1); position < to; ++position) {
        const OverrideRow* before = m_rows[position - 1];
        const OverrideRow* row = m_rows[position];
        QWidget::setTabOrder(before->removeButton(), row->yearInput());
        QWidget::setTabOrder(row->yearInput(), row->valueInput());
        QWidget::setTabOrder(row->valueInput(), row->removeButton());
    }
    for (auto position = from; position < to; ++position)
        showEntryAt(static_cast<int>(position));
    m_updating = false;
    // Reschedules itself until all m_count rows exist; 30 entries take four turns after the first
    // 8 rows.
    if (to < m_count) {
        m_buildScheduled = true;
        QTimer::singleShot(0, this, &OverridesPanel::buildMoreRows);
    }
}

void OverridesPanel::setRowCount(int count, bool announce)
{
    if (count == m_rows.size())
        return;
    while (m_rows.size() > count) {
        // Hidden, not deleted: its own button may be the one whose click is still being
        // handled, and the next plan may need the row again.
        OverrideRow* row = m_rows.takeLast();
        m_rowsBox->removeWidget(row);
        row->hide();
        m_spare.append(row);
    }
    while (m_rows.size() < count) {
        // A hidden row is reused before a new one is made.
        OverrideRow* row = takeRow();
        m_rowsBox->addWidget(row);
        m_rows.append(row);
        row->show();
    }
    if (announce)
        Q_EMIT rowsChanged();
}

OverrideRow* OverridesPanel::takeRow()
{
    OverrideRow* row = nullptr;
    if (!m_spare.isEmpty()) {
        row = m_spare.takeLast();
    } else {
        // Connections are made only here, once per row. A spare row keeps them, and because the
        // lambdas look up the position when they fire, a reused row reports its new place.
        row = new OverrideRow(m_purpose, createValueInput(), m_withYearHint, m_rowsBox);
        connect(row, &OverrideRow::yearCommitted, this, [this, row](std::optional<double> year) {
            // An emptied year is sent as 1; storedValue turns the input's optional value into the
            // number sent for the value.
            emitFromRow(row, OverridePart::Year, year.value_or(1));
        });
        connect(row, &OverrideRow::valueCommitted, this, [this, row](std::optional<double> value) {
            emitFromRow(row, OverridePart::Value, storedValue(value));
        });
        connect(row, &OverrideRow::removeClicked, this, [this, row] {
            // A row in m_spare is not in m_rows and gives -1, so a click reaching it after it was
            // hidden is dropped.
            const auto position = m_rows.indexOf(row);
            if (position >= 0 && !m_updating)
                Q_EMIT remove(static_cast<int>(position));
        });
    }
    // A spare row missed what changed while it was hidden.
    row->setWide(m_wide);
    row->setRemoveText(m_largerThanSm);
    retranslateRow(row);
    return row;
}

void OverridesPanel::retranslate()
{
    m_description->setText(locale().translate(m_keys.description));
    m_empty->setText(locale().translate(m_keys.empty));
    m_headerAdd->setText(locale().translate("advanced.addOverride"));
    m_bottomAdd->setText(locale().translate("advanced.addOverrideShort"));
    m_duplicates->setText(locale().translate(
        "advanced.duplicateYears", {{"years", joinedYears(m_duplicateYears).toStdString()}}));
    for (OverrideRow* row : std::as_const(m_rows))
        retranslateRow(row);
}

void OverridesPanel::retranslateRow(OverrideRow* row) const
{
    row->setLabels(locale().translate("advanced.overrideYearLabel"),
                   locale().translate(m_keys.valueLabel), locale().translate("advanced.remove"));
    // The hint names m_years, which is why setHorizon relabels every row.
    row->setYearHint(locale().translate("advanced.yearRange", {{"max", m_years}}));
}

void OverridesPanel::showParts()
{
    if (m_updating)
        return;
    // Uses m_count rather than the number of rows, so the parts match the full list while later
    // batches are still being built.
    const bool empty = m_count == 0;
    // With no entries, m_largerThanSm shows the header button and m_smOrSmaller shows the bottom
    // one. With any entry, the bottom button and the rows box show and the header button hides.
    // The empty-list text gives way to the duplicate-years warning.
    const std::pair<QWidget*, bool> parts[] = {
        {m_headerAdd, m_largerThanSm && empty},       {m_duplicates, !m_duplicateYears.empty()},
        {m_empty, empty && m_duplicateYears.empty()}, {m_rowsBox, !empty},
        {m_bottomAdd, m_smOrSmaller || !empty},
    };
    // What appears first, then what goes: a focused button that goes hands the focus on
    // to the next part that is already there, such as the row it has just added.
    for (const auto& [part, visible] : parts) {
        if (visible)
            part->show();
    }
    for (const auto& [part, visible] : parts) {
        if (!visible)
            part->hide();
    }
}

void OverridesPanel::emitFromRow(OverrideRow* row, OverridePart part, double value)
{
    const auto position = m_rows.indexOf(row);
    // Dropped for rows not in m_rows, and while showEntries or buildMoreRows are filling rows.
    if (position >= 0 && !m_updating)
        Q_EMIT updateEntry(static_cast<int>(position), part, value);
}

} // namespace vantorel
