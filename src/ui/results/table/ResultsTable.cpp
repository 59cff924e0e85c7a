/*
 * Builds the results card with a heading row, holding the real-value switch and the export
 * buttons, above the table grid, painted as a white rounded card with a shadow and a focus ring
 * around the grid. render passes the current result, the contribution heading and the real-value
 * choice to the grid and hides the widget while there is no result. It runs on each new result, at
 * the end of each retranslation and when the switch changes. Both exports ask the save dialog for
 * a path, stop on an empty one and write the file. A failed write opens one modal dialog naming
 * the file and the reason, replacing any earlier one.
 */
#include "ui/results/table/ResultsTable.h"

#include "localisation/LocaleStore.h"
#include "report/PlanReport.h"
#include "report/ReportStore.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "report/SaveFile.h"
#include "state/Clock.h"
#include "ui/controls/ModalDialog.h"
#include "ui/results/table/ResultsTableGrid.h"
#include "ui/results/table/ResultsTableHeader.h"
#include "ui/services/SaveFileDialog.h"
#include "ui/services/ViewportFlags.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorel {

namespace {

constexpr int CardPadding = rem(1.5);
constexpr qreal CardRadius = rem(0.5);
// Room below the card for its shadow: what falls further is too faint to see.
constexpr int ShadowRoom = 9;

} // namespace

ResultsTable::ResultsTable(ReportStore& report, const CalculatorStore& calculator,
                           const PlansStore* plans, const RangeStore* range, LocaleStore& locale,
                           ViewportFlags& viewport, const Clock& clock, SaveFileDialog& saveDialog,
                           QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_calculator(calculator)
    , m_plans(plans)
    , m_range(range)
    , m_locale(locale)
    , m_viewport(viewport)
    , m_clock(clock)
    , m_saveDialog(saveDialog)
    , m_header(new ResultsTableHeader(this))
    , m_grid(new ResultsTableGrid(this))
    , m_shadow(CardRadius)
{
    setObjectName(QStringLiteral("resultsTable"));
    auto* layout = new QVBoxLayout(this);
    // The extra ShadowRoom at the bottom keeps the grid inside the card that paintEvent draws
    // above that strip.
    layout->setContentsMargins(CardPadding, CardPadding, CardPadding, CardPadding + ShadowRoom);
    layout->setSpacing(rem(1));
    layout->addWidget(m_header);
    layout->addWidget(m_grid);
    // Lets this widget see the grid's focus changes, since it paints the grid's focus ring itself.
    m_grid->installEventFilter(this);

    connect(m_header, &ResultsTableHeader::showRealValueChanged, this,
            &ResultsTable::setShowRealValue);
    connect(m_header, &ResultsTableHeader::exportRequested, this, &ResultsTable::exportCsv);
    connect(m_header, &ResultsTableHeader::exportReportRequested, this,
            &ResultsTable::exportReport);
    connect(&report, &ReportStore::resultChanged, this, &ResultsTable::render);
    connect(&locale, &LocaleStore::localeChanged, this, &ResultsTable::retranslate);
    connect(&viewport, &ViewportFlags::changed, this, &ResultsTable::applyViewport);

    // The switch shows the starting value, on, before the first render.
    m_header->setShowRealValue(m_showRealValue);
    applyViewport();
    // retranslate ends in render, so texts and table content are both set once at construction.
    retranslate();
}

QString ResultsTable::contributionHeader() const
{
    const SimulationResult* result = m_report.result();
    // Empty without a result, the same heading render and exportCsv pass on.
    return result ? vantorel::contributionHeader(*result, m_locale.currentLocale()) : QString();
}

void ResultsTable::render()
{
    const SimulationResult* result = m_report.result();
    // The grid is given content even with a null result, so it is kept in step with the store
    // while the card is hidden.
    setVisible(result != nullptr);
    const ResultFacts& facts = m_report.facts();
    m_header->setHasInflation(facts.hasInflation);
    // Real-value columns need both inflation and the switch; the switch can stay on for a result
    // without inflation and takes effect again once inflation returns.
    m_grid->setContent({result, contributionHeader(), facts.hasWithdrawals, facts.hasInflation,
                        facts.hasInflation && m_showRealValue, m_locale.currentLocale()});
}

void ResultsTable::retranslate()
{
    m_header->setTexts(m_locale.translate("table.title"), m_locale.translate("table.showRealValue"),
                       m_locale.translate("table.exportCsv"),
                       m_locale.translate("report.exportReport"));
    // The grid's accessible name follows the translated title.
    m_grid->setAccessibleName(m_locale.translate("table.title"));
    render();
}

void ResultsTable::applyViewport()
{
    m_header->setLargerThanSm(m_viewport.largerThanSm());
}

void ResultsTable::setShowRealValue(bool on)
{
    // An unchanged value returns before the header is told again and before render runs.
    if (on == m_showRealValue)
        return;
    m_showRealValue = on;
    m_header->setShowRealValue(on);
    render();
}

void ResultsTable::exportCsv()
{
    const SimulationResult* result = m_report.result();
    if (!result)
        return;
    const LocaleCode& locale = m_locale.currentLocale();
    const QByteArray bytes =
        exportResultsCsv(*result, contributionHeader(), m_report.facts().hasInflation, locale);
    // The suggested file name comes from the locale and the Clock's current UTC time.
    const QString path = m_saveDialog.chooseSavePath(
        window(), m_locale.translate("table.exportCsv"), exportFileName(locale, m_clock.nowUtc()),
        QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // saveFile yields a failure only when the write fails; its reason is put into words in the
    // current language.
    if (const std::optional<SaveFailure> failure = saveFile(path, bytes))
        reportSaveFailure(path, saveFailureReason(*failure, locale));
}

void ResultsTable::exportReport()
{
    // One instant serves both the report content and the file name, so they agree.
    const QDateTime now = m_clock.nowUtc();
    const std::optional<PlanReportContent> content =
        currentReportContent(m_report, m_calculator, m_plans, m_range, m_locale, now);
    // When currentReportContent yields nothing, no save dialog opens.
    if (!content)
        return;
    const QString path = m_saveDialog.chooseSavePath(
        window(), m_locale.translate("report.exportReport"), reportFileName(content->planName, now),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Drawn after the dialog: a long plan's report takes a moment, a cancel none.
    if (const std::optional<SaveFailure> failure = exportPlanReport(path, *content))
        reportSaveFailure(path, saveFailureReason(*failure, m_locale.currentLocale()));
}

void ResultsTable::reportSaveFailure(const QString& path, const QString& reason)
{
    // m_failure is a QPointer, null once an earlier dialog has deleted itself, so this deletes
    // only a dialog that is still open, and deleting null does nothing.
    delete m_failure;
    auto* dialog = new ModalDialog(this);
    m_failure = dialog;
    dialog->setObjectName(QStringLiteral("exportFailedDialog"));
    dialog->setTitle(m_locale.translate("table.exportFailedTitle"));
    dialog->setCloseAccessibleName(m_locale.translate("table.exportFailedClose"));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(1.25));
    // The path is shown with the platform's separators; the message names the file and the reason
    // through its parameters.
    auto* message =
        new QLabel(m_locale.translate("table.exportFailedMessage",
                                      {{"file", QDir::toNativeSeparators(path).toStdString()},
                                       {"reason", reason.toStdString()}}),
                   content);
    message->setObjectName(QStringLiteral("exportFailedMessageLabel"));
    message->setWordWrap(true);
    // Plain text, so a path or reason with markup characters shows as written and can be selected
    // to copy.
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);
    auto* close = new QPushButton(m_locale.translate("table.exportFailedClose"), content);
    close->setObjectName(QStringLiteral("exportFailedCloseButton"));
    styleButton(close, ButtonVariant::Primary);
    connect(close, &QPushButton::clicked, dialog, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->setContent(content);
    // The dialog deletes itself after closing, which also clears m_failure.
    connect(dialog, &ModalDialog::closed, dialog, &QObject::deleteLater);
    dialog->open();
}

void ResultsTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The card leaves ShadowRoom free at the bottom for the shadow painted just below it.
    const QRect card = rect().adjusted(0, 0, 0, -ShadowRoom);
    m_shadow.paint(painter, card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(card), CardRadius, CardRadius);
    if (m_grid->hasFocus()) {
        // The focus ring of every control: 1 px, 2 px outside.
        painter.setPen(QPen(accent(500), 1));
        painter.setBrush(Qt::NoBrush);
        // The grid's geometry is in this widget's coordinates; the half-pixel offsets centre the 1
        // px pen on a whole pixel row, so the ring lands 2 px clear of the grid.
        painter.drawRoundedRect(QRectF(m_grid->geometry()).adjusted(-2.5, -2.5, 2.5, 2.5), 3, 3);
    }
}

bool ResultsTable::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering or leaving the grid repaints this widget to add or drop the ring; the event
    // still goes on through the base class.
    if (watched == m_grid &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

} // namespace vantorel
