/*
 * Lays out one override entry as a year field, a value field and a remove button, and forwards
 * their commits and the click as its own signals. The panel pushes values in through setYear and
 * the value input. setYear remembers the last year and horizon, so the optional out-of-range hint
 * is worked out again only when one of them changes.
 */
#include "ui/form/OverrideRow.h"

#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/form/RemoveButton.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace vantorel {

// purpose starts every object name: "rate" gives "rateYear", "rateRow" and "removeRateButton".
OverrideRow::OverrideRow(const QString& purpose, NumericInput* value, bool withYearHint,
                         QWidget* parent)
    : QWidget(parent)
    , m_year(makeNumericInput(purpose + QStringLiteral("Year"), NumericInput::Mode::WholeNumber,
                              {1, std::nullopt, 1, false}, this))
    , m_value(value)
    , m_remove(new RemoveButton(QStringLiteral("remove") + purpose.at(0).toUpper() +
                                    purpose.mid(1) + QStringLiteral("Button"),
                                this))
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(purpose + QStringLiteral("Row"));
    m_yearField = new FormField(purpose + QStringLiteral("Year"), m_year, this);
    m_valueField = new FormField(purpose, m_value, this);
    if (withYearHint) {
        m_yearHint = m_yearField->addNote(purpose + QStringLiteral("YearHint"), "warning");
        m_yearHint->hide();
    }

    // Items in order: year field, spacer, value field, spacer, remove column, stretch. setWide
    // reaches the spacers as items 1 and 3, so nothing may be inserted before them.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_yearField, 0, Qt::AlignTop);
    m_layout->addSpacing(rem(1));
    m_layout->addWidget(m_valueField, 0, Qt::AlignTop);
    m_layout->addSpacing(rem(1) + rem(0.5));
    // At the bottom of the row, 0.25rem above its lower edge.
    auto* removeColumn = new QVBoxLayout;
    removeColumn->setContentsMargins(0, 0, 0, rem(0.25));
    removeColumn->addStretch(1);
    removeColumn->addWidget(m_remove);
    m_layout->addLayout(removeColumn);
    m_layout->addStretch(1);
    setMaximumWidth(rem(48));

    connect(m_year, &NumericInput::committed, this, &OverrideRow::yearCommitted);
    connect(m_value, &NumericInput::committed, this, &OverrideRow::valueCommitted);
    connect(m_remove, &QPushButton::clicked, this, &OverrideRow::removeClicked);
    setWide(false);
}

void OverrideRow::setLabels(const QString& year, const QString& value, const QString& remove)
{
    m_yearField->setLabelText(year);
    m_valueField->setLabelText(value);
    m_remove->setLabel(remove);
}

void OverrideRow::setYear(double year, double years)
{
    showValue(m_year, shownNumber(year));
    // The horizon is the most a year can be; a damaged horizon sets no limit.
    m_year->setMaximum(shownNumber(years));
    // The value and the maximum are applied on every call; only the hint waits for a change. A
    // first call with year 1 and horizon 1 matches the defaults and leaves the hint hidden, which
    // is right for that pair.
    if (year == m_shownYear && years == m_years)
        return;
    m_shownYear = year;
    m_years = years;
    showYearHint();
}

void OverrideRow::setYearHint(const QString& text)
{
    if (m_yearHint)
        m_yearHint->setText(text);
    showYearHint();
}

void OverrideRow::setWide(bool wide)
{
    m_wide = wide;
    m_yearField->setColumnWidth(wide ? rem(10) : rem(5), true);
    m_valueField->setColumnWidth(wide ? rem(15) : rem(10), true);
    // Wide: 6rem and 6.5rem between the columns; narrow: 1rem and 1.5rem, as at construction.
    const int gap = wide ? rem(6) : rem(1);
    m_layout->itemAt(1)->spacerItem()->changeSize(gap, 0);
    m_layout->itemAt(3)->spacerItem()->changeSize(gap + rem(0.5), 0);
    // changeSize alone does not make the layout recompute its geometry.
    m_layout->invalidate();
    if (m_yearHint)
        restyle(m_yearHint, "wide", wide);
}

void OverrideRow::setRemoveText(bool withText)
{
    m_remove->setWithText(withText);
}

void OverrideRow::showYearHint()
{
    if (!m_yearHint)
        return;
    // NaN fails both tests, so a damaged year shows the hint too.
    const bool within = m_shownYear >= 1 && m_shownYear <= m_years;
    // Example: year 12 with a 10-year horizon shows the hint, and year 10 hides it.
    m_yearHint->setVisible(!within);
}

} // namespace vantorel
