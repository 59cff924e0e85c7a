/*
 * Shows the one-off deposits and withdrawals and turns edits in their rows into signals that carry
 * a row position. setParams is how data comes in: it compares the entries and the last allowed
 * year with what it last drew, grows or shrinks the row list at its end, and pushes each entry
 * into its row while m_updating is set. Each row reports its year, kind, amount or removal through
 * lambdas that look up its position when they fire, and edited() applies such a report to a stored
 * entry. Width, button text, currency and labels are kept on the panel, so rows created later
 * start with them.
 */
#include "ui/form/OneOffsPanel.h"

#include "engine/Validation.h"
#include "localisation/LocaleStore.h"
#include "ui/controls/Icons.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/form/OneOffRow.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"
#include "ui/style/Theme.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vantorel {

OneOffsPanel::OneOffsPanel(const LocaleStore& locale, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_title(new WrappingLabel(this))
    , m_description(new WrappingLabel(this))
    , m_empty(new WrappingLabel(this))
    , m_rowsBox(new QWidget(this))
    , m_rowsLayout(new QVBoxLayout(m_rowsBox))
    , m_add(new QPushButton(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("oneOffsPanel"));
    m_title->setObjectName(QStringLiteral("oneOffsTitleLabel"));
    m_title->setProperty("heading", 4);
    m_description->setObjectName(QStringLiteral("oneOffsDescriptionLabel"));
    m_description->setProperty("note", QStringLiteral("hint"));
    m_empty->setObjectName(QStringLiteral("oneOffsEmptyLabel"));
    m_empty->setProperty("note", QStringLiteral("empty"));
    m_rowsBox->setObjectName(QStringLiteral("oneOffRows"));
    m_rowsLayout->setContentsMargins(0, 0, 0, rem(0.75));
    m_rowsLayout->setSpacing(rem(0.75));
    m_add->setObjectName(QStringLiteral("addOneOffButton"));
    styleButton(m_add, ButtonVariant::Outlined, ButtonSize::Small);
    m_add->setIcon(icon(IconName::Plus));

    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(m_title);
    heading->addWidget(m_description);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(heading);
    m_layout->addWidget(m_empty);
    m_layout->addWidget(m_rowsBox);
    m_layout->addWidget(m_add, 0, Qt::AlignLeft);
    // The rows box stays hidden until setParams finds an entry, so the empty-list text stands
    // alone at first.
    m_rowsBox->hide();

    connect(m_add, &QPushButton::clicked, this, &OneOffsPanel::add);
    connect(&locale, &LocaleStore::localeChanged, this, &OneOffsPanel::retranslate);
    // Fills the texts now, because localeChanged only covers later changes of language.
    retranslate();
    setWide(false);
}

void OneOffsPanel::setParams(const SimulationParams& params)
{
    // lastOneOffYear gives the last year an entry may name; it sets each row's year maximum and
    // the number in the year-range hint.
    const double lastYear = lastOneOffYear(params);
    // A commit elsewhere in the form leaves the rows exactly as they are.
    if (m_drawn && params.oneOffs == m_shown && lastYear == m_lastYear)
        return;
    m_drawn = true;
    const bool limitChanged = lastYear != m_lastYear;
    m_shown = params.oneOffs;
    m_lastYear = lastYear;
    // While this is set, emitFromRow and the remove handler drop any signal, so filling the rows
    // is never reported back as an edit.
    m_updating = true;
    // The year-range hint names m_lastYear, so existing rows need new labels; m_lastYear must
    // already hold the new value here. New rows get their labels in setRowCount.
    if (limitChanged) {
        for (OneOffRow* row : std::as_const(m_rows))
            retranslateRow(row);
    }
    setRowCount(static_cast<int>(m_shown.size()));
    // Rows and entries match by index; after setRowCount, m_rows holds exactly m_shown.size()
    // rows.
    for (int position = 0; position < m_rows.size(); ++position) {
        const OneOff& entry = m_shown[position];
        m_rows[position]->setEntry(entry.year, entry.amount, lastYear);
    }
    m_updating = false;
    const bool empty = m_rows.isEmpty();
    // What appears first, then what goes, so that a focused part that goes hands the focus
    // on to one that is already there.
    if (empty)
        m_empty->show();
    else
        m_rowsBox->show();
    // Settles both parts for the final state once the part that stays has been shown.
    m_empty->setVisible(empty);
    m_rowsBox->setVisible(!empty);
}

void OneOffsPanel::setCurrency(const QString& currency)
{
    // An unchanged currency touches no row; the stored value is what setRowCount gives new rows.
    if (currency == m_currency)
        return;
    m_currency = currency;
    for (OneOffRow* row : std::as_const(m_rows))
        row->setCurrency(currency);
}

void OneOffsPanel::setWide(bool wide)
{
    m_wide = wide;
    m_layout->setSpacing(wide ? rem(0.75) : rem(0.5));
    for (QLabel* label : {m_description, m_empty})
        restyle(label, "wide", wide);
    for (OneOffRow* row : std::as_const(m_rows))
        row->setWide(wide);
}

void OneOffsPanel::setLargerThanSm(bool largerThanSm)
{
    m_largerThanSm = largerThanSm;
    for (OneOffRow* row : std::as_const(m_rows))
        row->setRemoveText(largerThanSm);
}

OneOff OneOffsPanel::edited(OneOff entry, OneOffPart part, double value)
{
    // value is what the row reported: the year, 1 or 0 for the kind, or the size. The sign of the
    // amount carries the kind, so each case keeps the other part.
    switch (part) {
    case OneOffPart::Year:
        entry.year = value;
        break;
    // Example: 500 with value 1 becomes -500, and -500 with value 0 becomes 500.
    case OneOffPart::Kind:
        // A damaged amount becomes 0 of the chosen kind; the error list then asks for one.
        entry.amount = std::copysign(std::isfinite(entry.amount) ? entry.amount : 0.0,
                                     value != 0 ? -1.0 : 1.0);
        break;
    // The size drops any sign of its own and takes the entry's: an amount of -500 with a new value
    // of 300 becomes -300, and a stored -0.0 also keeps the withdrawal sign.
    case OneOffPart::Amount:
        entry.amount = std::copysign(std::fabs(value), std::signbit(entry.amount) ? -1.0 : 1.0);
        break;
    }
    return entry;
}

void OneOffsPanel::retranslate()
{
    m_title->setText(m_locale.translate("costs.oneOffsTitle"));
    m_description->setText(m_locale.translate("costs.oneOffsDescription"));
    m_empty->setText(m_locale.translate("costs.noOneOffs"));
    m_add->setText(m_locale.translate("costs.addOneOff"));
    for (OneOffRow* row : std::as_const(m_rows))
        retranslateRow(row);
}

void OneOffsPanel::retranslateRow(OneOffRow* row) const
{
    row->setLabels(
        {m_locale.translate("costs.oneOffYear"), m_locale.translate("costs.oneOffKind"),
         m_locale.translate("costs.oneOffDeposit"), m_locale.translate("costs.oneOffWithdrawal"),
         m_locale.translate("costs.oneOffAmount"), m_locale.translate("costs.removeOneOff"),
         m_locale.translate("advanced.yearRange", {{"max", m_lastYear}})});
}

void OneOffsPanel::setRowCount(int count)
{
    if (count == m_rows.size())
        return;
    // Rows go from the end: with 4 rows and a count of 2, rows 3 and 2 go whichever entry was
    // deleted, and setParams then moves the values up.
    while (m_rows.size() > count) {
        OneOffRow* row = m_rows.takeLast();
        m_rowsLayout->removeWidget(row);
        row->hide();
        // Its own button may be the one whose click is still being handled.
        row->deleteLater();
    }
    while (m_rows.size() < count) {
        // A new row takes the panel's current width, button text, currency and labels, because the
        // setters above only reach rows that already exist.
        auto* row = new OneOffRow(m_rowsBox);
        row->setWide(m_wide);
        row->setRemoveText(m_largerThanSm);
        row->setCurrency(m_currency);
        retranslateRow(row);
        // The lambda captures the row, not its index, so emitFromRow finds its current position
        // after earlier rows have gone. An emptied year is sent as 1.
        connect(row, &OneOffRow::yearCommitted, this, [this, row](std::optional<double> year) {
            emitFromRow(row, OneOffPart::Year, year.value_or(1));
        });
        connect(row, &OneOffRow::kindChosen, this, [this, row](bool withdrawal) {
            emitFromRow(row, OneOffPart::Kind, withdrawal ? 1 : 0);
        });
        connect(row, &OneOffRow::amountCommitted, this, [this, row](std::optional<double> amount) {
            // An emptied amount is sent as a size of 0, and edited() keeps its kind.
            emitFromRow(row, OneOffPart::Amount, amount.value_or(0));
        });
        connect(row, &OneOffRow::removeClicked, this, [this, row] {
            // A row taken out but not yet deleted is no longer in m_rows and gives -1, so its
            // click is ignored.
            const auto position = m_rows.indexOf(row);
            if (position >= 0 && !m_updating)
                Q_EMIT remove(static_cast<int>(position));
        });
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
        row->show();
    }
    Q_EMIT rowsChanged();
}

void OneOffsPanel::emitFromRow(OneOffRow* row, OneOffPart part, double value)
{
    const auto position = m_rows.indexOf(row);
    if (position >= 0 && !m_updating)
        Q_EMIT updateEntry(static_cast<int>(position), part, value);
}

} // namespace vantorel
