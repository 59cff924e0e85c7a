/*
 * Builds the heading row above the results table: a title, a toggle switch and two export buttons.
 * An outer box layout holds the title and a controls layout, which in turn holds the switch and a
 * layout for the buttons. arrange() compares the widget's width with the measured width of these
 * parts and switches each of the two outer layouts between a row and a column. It runs on every
 * resize and after each change of text, visibility or button look. The switch never changes its
 * own state; it emits a request, and setShowRealValue shows the outcome.
 */
#include "ui/results/table/ResultsTableHeader.h"

#include "ui/controls/Icons.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace vantorel {

// m_controls and m_buttons start without a parent; adding them to m_layout makes that layout own
// them.
ResultsTableHeader::ResultsTableHeader(QWidget* parent)
    : QWidget(parent)
    , m_title(new WrappingLabel(this))
    , m_switch(new ToggleSwitch(this))
    , m_export(new QPushButton(this))
    , m_exportReport(new QPushButton(this))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_controls(new QHBoxLayout)
    , m_buttons(new QHBoxLayout)
{
    setObjectName(QStringLiteral("resultsTableHeader"));

    m_title->setObjectName(QStringLiteral("resultsTableTitleLabel"));
    // The "heading" property is what makes the accessibility factory give this label the Heading
    // role.
    m_title->setProperty("heading", 2);

    m_switch->setObjectName(QStringLiteral("showRealValueSwitch"));
    QFont small = m_switch->font();
    small.setPixelSize(rem(0.875));
    m_switch->setFont(small);
    QPalette muted = m_switch->palette();
    muted.setColor(QPalette::WindowText, gray(600));
    m_switch->setPalette(muted);

    m_export->setObjectName(QStringLiteral("exportCsvButton"));
    m_export->setIcon(icon(IconName::Download, slate(600)));
    m_export->setCursor(Qt::PointingHandCursor);
    m_exportReport->setObjectName(QStringLiteral("exportReportButton"));
    m_exportReport->setIcon(icon(IconName::FileText, slate(600)));
    m_exportReport->setCursor(Qt::PointingHandCursor);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(rem(1));
    m_layout->addWidget(m_title, 1, Qt::AlignVCenter);
    m_controls->setSpacing(rem(1));
    m_controls->addWidget(m_switch, 0, Qt::AlignVCenter);
    // The two exports stay side by side, also when the switch moves above them.
    m_buttons->setSpacing(rem(0.5));
    m_buttons->addWidget(m_export, 0, Qt::AlignVCenter);
    m_buttons->addWidget(m_exportReport, 0, Qt::AlignVCenter);
    m_controls->addLayout(m_buttons);
    m_layout->addLayout(m_controls);
    m_layout->setAlignment(m_controls, Qt::AlignRight | Qt::AlignVCenter);

    connect(m_switch, &ToggleSwitch::toggledByUser, this, [this](bool on) {
        // The owner of the flag decides; until then the switch keeps showing the flag.
        m_switch->setChecked(!on);
        Q_EMIT showRealValueChanged(on);
    });
    connect(m_export, &QPushButton::clicked, this, &ResultsTableHeader::exportRequested);
    connect(m_exportReport, &QPushButton::clicked, this,
            &ResultsTableHeader::exportReportRequested);
    // The first look uses the default wide mode and still-empty captions; setTexts supplies them
    // later.
    applyExportLook();
}

void ResultsTableHeader::setShowRealValue(bool on)
{
    m_switch->setChecked(on);
}

void ResultsTableHeader::setHasInflation(bool hasInflation)
{
    // arrange counts a hidden switch as zero width, so hiding it can bring the controls back onto
    // one row.
    m_switch->setVisible(hasInflation);
    arrange();
}

void ResultsTableHeader::setLargerThanSm(bool larger)
{
    // Skipped when unchanged, since every call restyles both buttons and rearranges.
    if (larger == m_largerThanSm)
        return;
    m_largerThanSm = larger;
    applyExportLook();
}

void ResultsTableHeader::setTexts(const QString& title, const QString& showRealValue,
                                  const QString& exportCsv, const QString& exportReport)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
    m_switch->setText(showRealValue);
    // New text changes the switch's size hint, which arrange reads through applyExportLook.
    m_switch->updateGeometry();
    m_exportText = exportCsv;
    m_export->setAccessibleName(exportCsv);
    m_exportReportText = exportReport;
    m_exportReport->setAccessibleName(exportReport);
    // Puts the new captions or tooltips on the buttons and rearranges for their new widths.
    applyExportLook();
}

void ResultsTableHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ResultsTableHeader::arrange()
{
    // The switch's text never wraps: when the row cannot hold the title beside the controls,
    // the controls move below it. Only the controls limit how narrow the row may get.
    const int spacing = m_layout->spacing();
    const int exportWidth =
        m_export->sizeHint().width() + m_buttons->spacing() + m_exportReport->sizeHint().width();
    const int switchWidth = m_switch->isHidden() ? 0 : m_switch->sizeHint().width();
    const int controls = switchWidth > 0 ? switchWidth + spacing + exportWidth : exportWidth;
    // Narrower still, the switch and the button stand one above the other.
    setMinimumWidth(std::max(switchWidth, exportWidth));
    // The controls stack when they cannot sit side by side. For example, a 150 px switch, 16 px
    // spacing and 200 px of buttons need 366 px, so a 300 px row stacks them and its minimum width
    // is 200 px.
    const bool stacked = width() < controls;
    const auto controlsDirection = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_controls->direction() != controlsDirection) {
        m_controls->setDirection(controlsDirection);
        const Qt::Alignment alignment =
            stacked ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignVCenter);
        m_controls->setAlignment(m_switch, alignment);
        m_controls->setAlignment(m_buttons, alignment);
    }
    // The title's unwrapped text width plus the controls side by side; any narrower row puts the
    // controls below the title.
    const int needed =
        m_title->fontMetrics().horizontalAdvance(m_title->text()) + spacing + controls;
    const auto direction = width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
}

void ResultsTableHeader::applyExportLook()
{
    // Wide windows show the caption on a small button, narrow ones the icon alone at the
    // normal size; the name stays for tooltips and assistive technology.
    for (auto [button, text] :
         {std::pair(m_export, m_exportText), std::pair(m_exportReport, m_exportReportText)}) {
        // Exactly one of caption and tooltip carries the text, depending on the mode.
        button->setText(m_largerThanSm ? text : QString());
        button->setToolTip(m_largerThanSm ? QString() : text);
        button->setIconSize(QSize(rem(1), rem(1)));
        styleButton(button, ButtonVariant::Secondary,
                    m_largerThanSm ? ButtonSize::Small : ButtonSize::Normal);
    }
    // Captions and button sizes change the size hints, so the row is arranged again.
    arrange();
}

} // namespace vantorel
