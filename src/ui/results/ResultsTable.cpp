/*
 * Shows the results grid under its header inside a white rounded card, with a shadow painted from
 * a pre-blurred nine-slice image. It follows the report store, the locale store and the viewport
 * flags. A new result or locale re-runs render(), which passes the current result, contribution
 * header and toggles to the grid, and hides the card when there is no result. The header's toggle
 * and export button drive setShowRealValue() and exportCsv(), and a failed save opens a modal
 * dialog. This widget paints the grid's focus ring, so an event filter on the grid repaints it on
 * focus changes.
 */
#include "ui/results/ResultsTable.h"

#include "localisation/LocaleStore.h"
#include "report/ReportStore.h"
#include "report/ResultsColumns.h"
#include "report/ResultsCsv.h"
#include "report/SaveFile.h"
#include "state/Clock.h"
#include "ui/Metrics.h"
#include "ui/SaveFileDialog.h"
#include "ui/Theme.h"
#include "ui/ViewportFlags.h"
#include "ui/controls/ModalDialog.h"
#include "ui/results/ResultsTableGrid.h"
#include "ui/results/ResultsTableHeader.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <array>
#include <cmath>
#include <vector>

namespace vantorel {

namespace {

constexpr int CardPadding = rem(1.5);
constexpr qreal CardRadius = rem(0.5);
// Room below the card for its shadow, which falls at most this far.
constexpr int ShadowRoom = 9;
// How far the shadow's drawing reaches beyond the card on any side.
constexpr int ShadowReach = 12;

// One shadow layer: moved down by offsetY, grown by spread on each side (a negative spread shrinks
// it) and blurred by blur.
struct Shadow {
    int offsetY;
    qreal blur;
    int spread;
};

// The small shadow of the cards (0 4px 6px -1px and 0 2px 4px -2px, black at 10 %) for a
// card with the corners of this one, as nine slices to stretch over any size. Drawn once:
// a drop-shadow effect would blur the whole card again on every repaint of the table.
QPixmap shadowSlices(int& margin)
{
    const int corner = static_cast<int>(std::ceil(CardRadius));
    // The margin covers the shadow's reach, its blur and the rounded corner. The image is two
    // margins plus one middle pixel, and that single row and column are the plain edge to stretch.
    // If the corner were 4, margin would be 28 and size 57.
    margin = 2 * ShadowReach + corner;
    const int size = 2 * margin + 1;
    // The card fills all but ShadowReach on each side, leaving that border for the blurred shape
    // to spread into.
    const QRectF card(ShadowReach, ShadowReach, size - 2 * ShadowReach, size - 2 * ShadowReach);

    std::vector<float> total(static_cast<std::size_t>(size * size), 0.f);
    for (const Shadow& shadow : {Shadow{4, 6, -1}, Shadow{2, 4, -2}}) {
        QImage shape(size, size, QImage::Format_Alpha8);
        shape.fill(0);
        {
            QPainter painter(&shape);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            const QRectF box =
                card.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                    .translated(0, shadow.offsetY);
            painter.drawRoundedRect(box, CardRadius + shadow.spread, CardRadius + shadow.spread);
        }
        // A blur radius b is a Gaussian of deviation b / 2, applied along each axis in turn.
        const qreal sigma = shadow.blur / 2;
        // For blur 6 the kernel reaches 9 pixels each way, 19 taps.
        const int reach = static_cast<int>(std::ceil(3 * sigma));
        std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
        float sum = 0;
        for (int k = -reach; k <= reach; ++k)
            sum += kernel[static_cast<std::size_t>(k + reach)] =
                static_cast<float>(std::exp(-(k * k) / (2 * sigma * sigma)));
        // Normalised so a fully covered area keeps alpha 1 after blurring.
        for (float& weight : kernel)
            weight /= sum;
        std::vector<float> source(total.size()), across(total.size());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                source[static_cast<std::size_t>(y * size + x)] = shape.constScanLine(y)[x] / 255.f;
        // Reads outside the plane return transparent rather than repeating edge values.
        const auto at = [size](const std::vector<float>& plane, int x, int y) {
            return x < 0 || y < 0 || x >= size || y >= size
                       ? 0.f
                       : plane[static_cast<std::size_t>(y * size + x)];
        };
        // The first pass runs along rows into across; the second, below, runs along columns and
        // composites the layer.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float value = 0;
                for (int k = -reach; k <= reach; ++k)
                    value += kernel[static_cast<std::size_t>(k + reach)] * at(source, x + k, y);
                across[static_cast<std::size_t>(y * size + x)] = value;
            }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float value = 0;
                for (int k = -reach; k <= reach; ++k)
                    value += kernel[static_cast<std::size_t>(k + reach)] * at(across, x, y + k);
                // Layered shadows: each covers what the other leaves.
                float& cell = total[static_cast<std::size_t>(y * size + x)];
                // Compositing at 10 %: where both layers are fully covered, the first gives 0.1
                // and the second adds 0.1 × 0.9, for 0.19, which becomes alpha 48.
                cell = cell + 0.1f * value * (1 - cell);
            }
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = qRgba(0, 0, 0, qRound(255 * total[static_cast<std::size_t>(y * size + x)]));
    }
    return QPixmap::fromImage(image);
}

} // namespace

ResultsTable::ResultsTable(ReportStore& report, LocaleStore& locale, ViewportFlags& viewport,
                           const Clock& clock, SaveFileDialog& saveDialog, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_locale(locale)
    , m_viewport(viewport)
    , m_clock(clock)
    , m_saveDialog(saveDialog)
    , m_header(new ResultsTableHeader(this))
    , m_grid(new ResultsTableGrid(this))
{
    setObjectName(QStringLiteral("resultsTable"));
    auto* layout = new QVBoxLayout(this);
    // The extra bottom margin keeps the header and grid off the strip where the shadow is painted.
    layout->setContentsMargins(CardPadding, CardPadding, CardPadding, CardPadding + ShadowRoom);
    layout->setSpacing(rem(1));
    layout->addWidget(m_header);
    layout->addWidget(m_grid);
    // This widget draws the grid's focus ring, so the grid's focus changes must repaint it.
    m_grid->installEventFilter(this);

    connect(m_header, &ResultsTableHeader::showRealValueChanged, this,
            &ResultsTable::setShowRealValue);
    connect(m_header, &ResultsTableHeader::exportRequested, this, &ResultsTable::exportCsv);
    connect(&report, &ReportStore::resultChanged, this, &ResultsTable::render);
    connect(&locale, &LocaleStore::localeChanged, this, &ResultsTable::retranslate);
    connect(&viewport, &ViewportFlags::changed, this, &ResultsTable::applyViewport);

    // Brings the header's toggle in line with the initial state; retranslate() then runs the first
    // render().
    m_header->setShowRealValue(m_showRealValue);
    applyViewport();
    retranslate();
}

QString ResultsTable::contributionHeader() const
{
    const SimulationResult* result = m_report.result();
    // Without a result the header is empty.
    return result ? vantorel::contributionHeader(*result, m_locale.currentLocale()) : QString();
}

void ResultsTable::render()
{
    const SimulationResult* result = m_report.result();
    // The whole card hides while there is no result.
    setVisible(result != nullptr);
    const ResultFacts& facts = m_report.facts();
    m_header->setHasInflation(facts.hasInflation);
    // Real values need both inflation and the toggle, so a toggle left on has no effect for a
    // result without inflation.
    m_grid->setContent({result, contributionHeader(), facts.hasWithdrawals, facts.hasInflation,
                        facts.hasInflation && m_showRealValue, m_locale.currentLocale()});
}

void ResultsTable::retranslate()
{
    m_header->setTexts(m_locale.translate("table.title"), m_locale.translate("table.showRealValue"),
                       m_locale.translate("table.exportCsv"));
    // The title also serves as the grid's accessible name.
    m_grid->setAccessibleName(m_locale.translate("table.title"));
    // Re-renders because the contribution header and grid content depend on the locale.
    render();
}

void ResultsTable::applyViewport()
{
    m_header->setLargerThanSm(m_viewport.largerThanSm());
}

void ResultsTable::setShowRealValue(bool on)
{
    // An unchanged value returns before the header is touched or the grid re-rendered.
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
    // The CSV bytes are built in the current locale before the save dialog opens.
    const QByteArray bytes =
        exportResultsCsv(*result, contributionHeader(), m_report.facts().hasInflation, locale);
    // The suggested file name comes from the locale and the clock's current UTC time.
    const QString path = m_saveDialog.chooseSavePath(
        window(), m_locale.translate("table.exportCsv"), exportFileName(locale, m_clock.nowUtc()),
        QStringLiteral("CSV (*.csv)"));
    // An empty path ends the export without writing anything.
    if (path.isEmpty())
        return;
    // saveFile returns a reason only on failure; a successful save ends here silently.
    if (const std::optional<QString> reason = saveFile(path, bytes))
        reportSaveFailure(path, *reason);
}

void ResultsTable::reportSaveFailure(const QString& path, const QString& reason)
{
    // Replaces any earlier failure dialog before building a new one.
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
    auto* message =
        new QLabel(m_locale.translate("table.exportFailedMessage",
                                      {{"file", QDir::toNativeSeparators(path).toStdString()},
                                       {"reason", reason.toStdString()}}),
                   content);
    message->setObjectName(QStringLiteral("exportFailedMessageLabel"));
    message->setWordWrap(true);
    // Plain text, so any markup-like characters in a path or reason show as written.
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);
    auto* close = new QPushButton(m_locale.translate("table.exportFailedClose"), content);
    close->setObjectName(QStringLiteral("exportFailedCloseButton"));
    styleButton(close, ButtonVariant::Primary);
    connect(close, &QPushButton::clicked, dialog, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->setContent(content);
    // Once closed, the dialog is deleted on a later pass of the event loop.
    connect(dialog, &ModalDialog::closed, dialog, &QObject::deleteLater);
    dialog->open();
}

void ResultsTable::paintEvent(QPaintEvent*)
{
    // Built on the first paint and shared by every ResultsTable. shadowSlices fills margin while
    // slices is initialised, which is why margin is declared first.
    static int margin = 0;
    static const QPixmap slices = shadowSlices(margin);

    QPainter painter(this);
    const QRect card = rect().adjusted(0, 0, 0, -ShadowRoom);
    // Nine-slice drawing: margin pixels at each side of the image are copied unscaled as corners,
    // and the single middle row and column stretch over the sides and centre.
    qDrawBorderPixmap(&painter, card.adjusted(-ShadowReach, -ShadowReach, ShadowReach, ShadowReach),
                      QMargins(margin, margin, margin, margin), slices);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The white card covers the shadow's stretched middle.
    painter.drawRoundedRect(QRectF(card), CardRadius, CardRadius);
    if (m_grid->hasFocus()) {
        // The focus ring of every control: 1 px, 2 px outside.
        painter.setPen(QPen(accent(500), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel offsets centre the 1 px pen on a whole pixel row, so the antialiased ring
        // stays sharp.
        painter.drawRoundedRect(QRectF(m_grid->geometry()).adjusted(-2.5, -2.5, 2.5, 2.5), 3, 3);
    }
}

bool ResultsTable::eventFilter(QObject* watched, QEvent* event)
{
    // The base result is returned, so focus events still reach the grid.
    if (watched == m_grid &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

} // namespace vantorel
