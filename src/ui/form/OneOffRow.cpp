#include "ui/form/OneOffRow.h"

#include "ui/form/FormField.h"
#include "ui/form/FormInputs.h"
#include "ui/form/RemoveButton.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace vantorel {

OneOffRow::OneOffRow(QWidget* parent)
    : QWidget(parent)
    , m_remove(new RemoveButton(QStringLiteral("removeOneOffButton"), this))
{
    setObjectName(QStringLiteral("oneOffRow"));
    auto* fields = new QWidget(this);
    m_fieldsLayout = new FlowLayout(fields);
    m_year = makeNumericInput(QStringLiteral("oneOffYear"), NumericInput::Mode::WholeNumber,
                              {1, std::nullopt, 1, false}, fields);
    m_kind = makeCombo(QStringLiteral("oneOffKind"), fields);
    m_kind->addItem(QString());
    m_kind->addItem(QString());
    // The size only: the kind gives the sign.
    m_amount = makeNumericInput(QStringLiteral("oneOffAmount"), NumericInput::Mode::Money,
                                {0, std::nullopt, 100, false}, fields);
    m_yearField = new FormField(QStringLiteral("oneOffYear"), m_year, fields);
    m_yearHint = m_yearField->addNote(QStringLiteral("oneOffYearHint"), "warning");
    m_yearHint->hide();
    m_kindField = new FormField(QStringLiteral("oneOffKind"), m_kind, fields);
    m_amountField = new FormField(QStringLiteral("oneOffAmount"), m_amount, fields);
    for (FormField* field : {m_yearField, m_kindField, m_amountField})
        m_fieldsLayout->addWidget(field);

    // The fields wrap on a narrow card; the remove button stays at the right of their last
    // line, 0.25rem above the row's lower edge.
    auto* removeColumn = new QVBoxLayout;
    removeColumn->setContentsMargins(0, 0, 0, rem(0.25));
    removeColumn->addStretch(1);
    removeColumn->addWidget(m_remove);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(1));
    layout->addWidget(fields);
    layout->addLayout(removeColumn);
    layout->addStretch(1);

    connect(m_year, &NumericInput::committed, this, &OneOffRow::yearCommitted);
    connect(m_amount, &NumericInput::committed, this, &OneOffRow::amountCommitted);
    connect(m_kind, &QComboBox::activated, this,
            [this](int index) { Q_EMIT kindChosen(index == 1); });
    connect(m_remove, &QPushButton::clicked, this, &OneOffRow::removeClicked);
    setWide(false);
}

void OneOffRow::setLabels(const Labels& labels)
{
    m_yearField->setLabelText(labels.year);
    m_kindField->setLabelText(labels.kind);
    m_amountField->setLabelText(labels.amount);
    m_kind->setItemText(0, labels.deposit);
    m_kind->setItemText(1, labels.withdrawal);
    m_yearHint->setText(labels.yearHint);
    m_remove->setLabel(labels.remove);
}

void OneOffRow::setEntry(double year, double amount, double lastYear)
{
    showValue(m_year, shownNumber(year));
    // A damaged limit sets none.
    m_year->setMaximum(shownNumber(lastYear));
    // A withdrawal of 0 keeps its kind through the sign of zero.
    const int kind = std::signbit(amount) ? 1 : 0;
    if (m_kind->currentIndex() != kind)
        m_kind->setCurrentIndex(kind);
    showValue(m_amount, shownNumber(std::fabs(amount)));
    // NaN fails both tests, so a damaged year shows the hint too.
    m_yearHint->setVisible(!(year >= 1 && year <= lastYear));
}

void OneOffRow::setCurrency(const QString& currency)
{
    m_amount->setCurrency(currency);
}

void OneOffRow::setWide(bool wide)
{
    // From 640 px the three fields and the trash can fit one line of the card.
    m_yearField->setColumnWidth(wide ? rem(6) : rem(5), true);
    m_kindField->setColumnWidth(wide ? rem(9) : rem(8), true);
    m_amountField->setColumnWidth(wide ? rem(11) : rem(10), true);
    m_fieldsLayout->setSpacings(wide ? rem(1.5) : rem(1), rem(0.75));
    restyle(m_yearHint, "wide", wide);
}

void OneOffRow::setRemoveText(bool withText)
{
    m_remove->setWithText(withText);
}

bool OneOffRow::withdrawal() const
{
    return m_kind->currentIndex() == 1;
}

} // namespace vantorel
