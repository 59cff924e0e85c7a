/*
 * Renders a plan's simulation as a paginated PDF report. ReportWriter writes the sections in a
 * fixed order: header, inputs, summary, charts, table and explanations. It measures text with the
 * PDF writer's font metrics and records drawing steps as closures in Layout, which starts a new
 * page whenever a block does not fit. planReportPdf then replays each page's steps, scaled from
 * CSS px to the writer's resolution, and adds a footer with the page count, which is known only
 * once layout has finished. currentReportContent gathers the content from the stores, and
 * exportPlanReport saves the result.
 */
#include "report/PlanReport.h"

#include "localisation/Formatting.h"
#include "localisation/LocaleStore.h"
#include "report/ChartConfig.h"
#include "report/ChartPainting.h"
#include "report/Explanation.h"
#include "report/FileNames.h"
#include "report/FormFacts.h"
#include "report/RangeFacts.h"
#include "report/ReportStore.h"
#include "report/ResultFacts.h"
#include "report/ResultsColumns.h"
#include "report/ResultsTableModel.h"
#include "report/SaveFile.h"
#include "report/SummaryFigures.h"
#include "state/CalculatorStore.h"
#include "state/Clock.h"
#include "state/PlansStore.h"
#include "state/RangeStore.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace vantorel {

namespace {

// Pages are laid out in CSS px (96 to the inch), the unit of the window's measures, and
// written at a resolution fine enough that nothing is rounded visibly.
constexpr int Resolution = 1200;
// With Resolution this gives a scale of 1200 / 96 = 12.5 device units per px.
constexpr double PxPerInch = 96;
constexpr double SideMargin = 56; // about 15 mm: inside every printer's printable area
constexpr double TopMargin = 52;
// The footer is drawn 22 px below the bottom of the content area, in a band 20 px high.
constexpr double BottomMargin = 68; // the footer stands in it
constexpr double SectionGap = 22;
constexpr double ChartHeight = 320; // 20rem, as in the window
// A chart shrinks down to this rather than leave the rest of a page empty.
constexpr double MinChartHeight = 0.6 * ChartHeight;
constexpr double CardPadding = 14;
constexpr double SummaryPadding = 10;

const QColor Ink(0x11, 0x18, 0x27);
const QColor Grey(0x6b, 0x72, 0x80);
const QColor DarkGrey(0x4b, 0x55, 0x63);
const QColor RuleColour(0xe5, 0xe7, 0xeb);
const QColor HeaderFill(0xf9, 0xfa, 0xfb);
const QColor StripFill(0xef, 0xf6, 0xff);
const QColor AmberFill(0xff, 0xfb, 0xeb);
const QColor AmberBorder(0xfd, 0xe6, 0x8a);
const QColor AmberDark(0x92, 0x40, 0x0e);
const QColor Amber(0xb4, 0x53, 0x09);

using Paint = std::function<void(QPainter&)>;

QString text(const LocaleCode& locale, std::string_view key, const TranslationArgs& args = {})
{
    return QString::fromStdString(translate(locale, key, args));
}

QString yearText(double year)
{
    return QString::fromStdString(plainNumber(year));
}

// The report's pages as lists of paint steps: laid out first, painted once the number of
// pages is known.
class Layout {
public:
    // The content area is the page less its margins. An A4 page at 793.7 x 1122.5 px gives content
    // 681.7 px wide and 1002.5 px high, starting at (56, 52).
    Layout(QPaintDevice& device, const QSizeF& page)
        : m_device(device)
        , m_page(page)
        , m_content(SideMargin, TopMargin, page.width() - 2 * SideMargin,
                    page.height() - TopMargin - BottomMargin)
    {
        // Starting with one empty page means add always has a last page to append to.
        newPage();
    }

    const QRectF& content() const { return m_content; }
    const QSizeF& page() const { return m_page; }
    double width() const { return m_content.width(); }
    double left() const { return m_content.left(); }
    double y() const { return m_y; }
    // Room can turn negative once a block taller than the page has been placed on an empty page.
    double room() const { return m_content.bottom() - m_y; }
    // True while nothing has been placed yet on the current page.
    bool atTop() const { return m_y <= m_content.top(); }
    QPaintDevice& device() { return m_device; }

    void newPage()
    {
        m_pages.emplace_back();
        m_y = m_content.top();
    }
    // The top of a block of this height, on a new page when it does not fit on this one.
    double place(double height)
    {
        // A block that does not fit moves to a new page. On a page that is still empty it is
        // placed anyway, because a fresh page would offer no more room.
        if (height > room() && !atTop())
            newPage();
        const double top = m_y;
        m_y += height;
        return top;
    }
    // The gap is clamped at the content bottom and never opens a page itself; the next place call
    // decides whether a break is needed.
    void skip(double height) { m_y = std::min(m_y + height, m_content.bottom()); }
    // Steps go onto the page that place last chose, so a block must be placed before its steps are
    // added.
    void add(Paint paint) { m_pages.back().push_back(std::move(paint)); }
    std::vector<std::vector<Paint>>& pages() { return m_pages; }

    // Measuring against the PDF device makes the widths and heights match what the writer draws.
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &m_device); }
    double wrappedHeight(const QFont& font, double width, const QString& string) const
    {
        // A height of 1e6 leaves the box effectively unbounded, so only the width makes the text
        // wrap.
        return metrics(font)
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, string)
            .height();
    }
    // Wrapped text at (x, y) within width; answers its height.
    double text(const QFont& font, const QColor& colour, double x, double y, double width,
                const QString& string, Qt::Alignment alignment = Qt::AlignLeft)
    {
        // The measured height fixes the drawing rectangle. Everything is captured by value because
        // painting happens later, after the callers' locals are gone.
        const double height = wrappedHeight(font, width, string);
        add([=](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(QRectF(x, y, width, height),
                             static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, string);
        });
        return height;
    }

private:
    QPaintDevice& m_device;
    QSizeF m_page;
    QRectF m_content;
    double m_y = 0;
    std::vector<std::vector<Paint>> m_pages;
};

// Outlines as designed, and no ligatures: a word set with an "fl" ligature is not found
// when the reader searches the document for it.
QFont printable(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Whole pixels: fonts take no fractional pixel size.
QFont baseFont(double px, QFont::Weight weight = QFont::Normal)
{
    QFont font = QGuiApplication::font();
    // lround rounds halves away from zero and the size is at least 1: 12.5 gives 13, and 0.4 gives
    // 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setWeight(weight);
    return printable(font);
}

// A paragraph whose first words (lead) are bold, wrapped to width, laid out for device.
std::shared_ptr<QTextLayout> boldLead(const QString& lead, const QString& rest, const QFont& font,
                                      const QFont& bold, double width, QPaintDevice& device)
{
    // Lead and rest are joined with one space, and the bold format covers the lead's length in
    // UTF-16 units.
    auto layout = std::make_shared<QTextLayout>(lead + u' ' + rest, font, &device);
    QTextCharFormat format;
    format.setFont(bold);
    layout->setFormats({{0, static_cast<int>(lead.size()), format}});
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    // Every line gets the full width and is stacked under the one before it. The paragraph's total
    // height is read later from boundingRect.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

class ReportWriter {
public:
    ReportWriter(const PlanReportContent& content, Layout& layout)
        : m_content(content)
        , m_result(content.result)
        , m_locale(content.locale)
        , m_facts(resultFacts(content.result))
        , m_layout(layout)
    {}

    // An empty plan name falls back to the localised "current simulation" title.
    QString title() const
    {
        return m_content.planName.isEmpty() ? text(m_locale, "report.currentSimulation")
                                            : m_content.planName;
    }

    // The order matters. Each section is placed below the one before it, so page breaks fall where
    // this sequence puts them.
    void write()
    {
        header();
        inputs();
        summary();
        charts();
        table();
        explanations();
    }

private:
    void heading(const QString& string, double keepWithNext)
    {
        const QFont font = baseFont(17, QFont::DemiBold);
        const double height = m_layout.wrappedHeight(font, m_layout.width(), string);
        // The heading moves to a new page unless it fits together with its 10 px gap and
        // keepWithNext px of what follows, so it is not left alone at the foot of a page. The
        // charts section asks for 28 + 40 + 192 = 260.
        if (height + 10 + keepWithNext > m_layout.room() && !m_layout.atTop())
            m_layout.newPage();
        const double top = m_layout.place(height);
        m_layout.text(font, Ink, m_layout.left(), top, m_layout.width(), string);
        m_layout.skip(10);
    }

    void subheading(const QString& string, double keepWithNext)
    {
        const QFont font = baseFont(13, QFont::DemiBold);
        const double height = m_layout.wrappedHeight(font, m_layout.width(), string);
        if (height + 6 + keepWithNext > m_layout.room() && !m_layout.atTop())
            m_layout.newPage();
        const double top = m_layout.place(height);
        m_layout.text(font, DarkGrey, m_layout.left(), top, m_layout.width(), string);
        m_layout.skip(6);
    }

    // A note has no keep-with-next and simply follows the block before it.
    void note(const QString& string)
    {
        const QFont font = baseFont(12);
        const double height = m_layout.wrappedHeight(font, m_layout.width(), string);
        const double top = m_layout.place(height);
        m_layout.text(font, Grey, m_layout.left(), top, m_layout.width(), string);
    }

    void header()
    {
        const QFont titleFont = baseFont(26, QFont::Bold);
        const double titleHeight = m_layout.wrappedHeight(titleFont, m_layout.width(), title());
        m_layout.text(titleFont, Ink, m_layout.left(), m_layout.place(titleHeight),
                      m_layout.width(), title());
        m_layout.skip(4);
        // createdAt passes through timestampText and is then formatted for the UI language.
        const QString date = formatPlanDate(timestampText(m_content.createdAt), m_locale);
        const QString subtitle = text(m_locale, "report.subtitle") + QStringLiteral(" · ") +
                                 text(m_locale, "report.createdOn", {{"date", date.toStdString()}});
        const QFont subtitleFont = baseFont(13);
        const double height = m_layout.wrappedHeight(subtitleFont, m_layout.width(), subtitle);
        m_layout.text(subtitleFont, Grey, m_layout.left(), m_layout.place(height), m_layout.width(),
                      subtitle);
        m_layout.skip(10);
        // A block 1 px high reserves the place for the rule.
        const double y = m_layout.place(1);
        const double left = m_layout.left();
        const double right = left + m_layout.width();
        m_layout.add([=](QPainter& painter) {
            painter.setPen(QPen(RuleColour, 1));
            painter.drawLine(QPointF(left, y), QPointF(right, y));
        });
        // Together with the 4 px skipped after the subtitle this makes a full section gap.
        m_layout.skip(SectionGap - 4);
    }

    struct Item {
        QString label;
        QString value;
    };

    // Label and value pairs in columns, row by row, each row ruled below.
    void grid(const std::vector<Item>& items, int columns)
    {
        const QFont labelFont = baseFont(12);
        const QFont valueFont = baseFont(12, QFont::Medium);
        constexpr double Gap = 24;
        constexpr double Padding = 5;
        // The columns share the width less the gaps between them: 681.7 px over 2 columns gives
        // (681.7 - 24) / 2 = 328.85 each.
        const double cell = (m_layout.width() - Gap * (columns - 1)) / columns;
        for (std::size_t first = 0; first < items.size(); first += columns) {
            const std::size_t last = std::min(items.size(), first + columns);
            double height = 0;
            for (std::size_t index = first; index < last; ++index) {
                const QString& value = items[index].value;
                // The value takes its natural width plus 1 px, capped at 60 % of the cell. The
                // label gets what is left of the cell, less 8 px.
                const double valueWidth =
                    std::min(cell * 0.6, m_layout.metrics(valueFont).horizontalAdvance(value) + 1);
                // The row is as tall as its tallest label or value, measured before anything is
                // placed.
                height = std::max(
                    {height,
                     m_layout.wrappedHeight(labelFont, cell - valueWidth - 8, items[index].label),
                     m_layout.wrappedHeight(valueFont, valueWidth, value)});
            }
            // Each row is placed as one block, so a grid breaks across pages only between rows.
            const double top = m_layout.place(height + 2 * Padding);
            for (std::size_t index = first; index < last; ++index) {
                const double x = m_layout.left() + (index - first) * (cell + Gap);
                const QString& value = items[index].value;
                // This recomputes the same width as the measuring pass, so text sits where it was
                // measured.
                const double valueWidth =
                    std::min(cell * 0.6, m_layout.metrics(valueFont).horizontalAdvance(value) + 1);
                m_layout.text(labelFont, Grey, x, top + Padding, cell - valueWidth - 8,
                              items[index].label);
                m_layout.text(valueFont, Ink, x + cell - valueWidth, top + Padding, valueWidth,
                              value, Qt::AlignRight);
                // Each cell gets its own rule, so the rules leave the gaps between columns open.
                const double bottom = top + height + 2 * Padding;
                m_layout.add([=](QPainter& painter) {
                    painter.setPen(QPen(RuleColour, 0.75));
                    painter.drawLine(QPointF(x, bottom), QPointF(x + cell, bottom));
                });
            }
        }
    }

    void inputs()
    {
        const SimulationParams& params = m_result.params;
        const QString& currency = m_content.currency;
        heading(text(m_locale, "report.inputsTitle"), 80);
        grid(
            {
                {text(m_locale, "simulation.initialInvestment"),
                 formatCurrency(params.initialDeposit, currency)},
                {text(m_locale, "simulation.recurringContribution"),
                 formatCurrency(params.recurringContribution, currency)},
                {text(m_locale, "simulation.contributionFrequency"),
                 text(m_locale, params.contributionFrequency == Frequency::Monthly
                                    ? "common.monthly"
                                    : "common.yearly")},
                {contributionIncreaseLabel(params.contributionFrequency, m_locale),
                 formatCurrency(params.contributionIncrease, currency)},
                {text(m_locale, "simulation.numberOfYears"), yearText(params.years)},
                {text(m_locale, "simulation.annualProfitMargin"),
                 formatPercent(params.profitMargin)},
                {text(m_locale, "simulation.estimatedInflationRate"),
                 formatPercent(params.inflationRate)},
                {text(m_locale, "common.currency"), currency},
            },
            2);
        m_layout.skip(14);

        subheading(
            text(m_locale, "advanced.contributionOverridesTitle",
                 {{"frequency",
                   overrideTitleSuffix(params.contributionFrequency, m_locale).toStdString()}}),
            30);
        if (params.contributionOverrides.empty()) {
            note(text(m_locale, "advanced.noContributionOverrides"));
        } else {
            std::vector<Item> items;
            for (const ContributionOverride& entry : params.contributionOverrides)
                items.push_back({text(m_locale, "common.yearNumber", {{"year", entry.year}}),
                                 entry.contribution ? formatCurrency(*entry.contribution, currency)
                                                    : QStringLiteral("–")});
            grid(items, 3);
        }
        m_layout.skip(14);

        subheading(text(m_locale, "advanced.inflationOverridesTitle"), 30);
        if (params.inflationOverrides.empty()) {
            note(text(m_locale, "advanced.noInflationOverrides"));
        } else {
            std::vector<Item> items;
            for (const InflationOverride& entry : params.inflationOverrides)
                items.push_back({text(m_locale, "common.yearNumber", {{"year", entry.year}}),
                                 entry.inflationRate ? formatPercent(*entry.inflationRate)
                                                     : QStringLiteral("–")});
            grid(items, 3);
        }
        m_layout.skip(14);

        subheading(text(m_locale, "advanced.withdrawalPhaseTitle"), 30);
        if (!params.withdrawal) {
            note(text(m_locale, "report.noWithdrawalPhase"));
        } else {
            const WithdrawalConfig& phase = *params.withdrawal;
            grid(
                {
                    {text(m_locale, "advanced.startYear"), yearText(phase.startYear)},
                    {text(m_locale, "report.stopYear"), phase.stopYear
                                                            ? yearText(*phase.stopYear)
                                                            : text(m_locale, "report.untilEnd")},
                    {text(m_locale, "advanced.frequency"),
                     text(m_locale, phase.frequency == Frequency::Monthly ? "common.monthly"
                                                                          : "common.yearly")},
                    {text(m_locale, "advanced.amount"), formatCurrency(phase.amount, currency)},
                },
                2);
        }
        costInputs();
        oneOffInputs();
        rangeInputs();
        m_layout.skip(SectionGap);
    }

    // Costs, taxes, one-offs and the range settings are listed only while the plan uses
    // them, so that a plain plan's report reads as before.
    void costInputs()
    {
        const SimulationParams& params = m_result.params;
        // The section is skipped only when there is no fee and the tax mode is None. A damaged
        // Unknown mode still lists the section, under the none label from taxModeKey.
        if (params.annualFee == 0 && params.taxMode == TaxMode::None)
            return;
        m_layout.skip(14);
        subheading(text(m_locale, "costs.sectionTitle"), 30);
        std::vector<Item> items{
            {text(m_locale, "costs.annualFee"), formatPercent(params.annualFee)},
            {text(m_locale, "costs.taxMode"), text(m_locale, taxModeKey(params.taxMode))},
        };
        // The tax rate row appears only when a tax mode other than None is set.
        if (params.taxMode != TaxMode::None)
            items.push_back({text(m_locale, "costs.taxRate"), formatPercent(params.taxRate)});
        grid(items, 2);
    }

    void oneOffInputs()
    {
        const SimulationParams& params = m_result.params;
        if (params.oneOffs.empty())
            return;
        m_layout.skip(14);
        subheading(text(m_locale, "costs.oneOffsTitle"), 30);
        std::vector<Item> items;
        items.reserve(params.oneOffs.size());
        for (const OneOff& entry : params.oneOffs) {
            // The sign of the amount chooses the label and the absolute value is shown: -500 reads
            // as a withdrawal of 500.
            const QString kind =
                text(m_locale, entry.amount < 0 ? "costs.oneOffWithdrawal" : "costs.oneOffDeposit");
            items.push_back(
                {text(m_locale, "planReport.oneOffLabel",
                      {{"year", yearText(entry.year).toStdString()}, {"kind", kind.toStdString()}}),
                 formatCurrency(std::abs(entry.amount), m_content.currency)});
        }
        grid(items, 2);
    }

    void rangeInputs()
    {
        const SimulationParams& params = m_result.params;
        if (!params.showRange)
            return;
        m_layout.skip(14);
        subheading(text(m_locale, "range.blockTitle"), 30);
        grid(
            {
                {text(m_locale, "planReport.volatility"), formatPercent(params.volatility)},
                {text(m_locale, "range.seed"), yearText(params.seed)},
            },
            2);
    }

    void summary()
    {
        const std::vector<SummaryCard> cards =
            summaryCards(m_result.summary, m_content.currency, m_facts.hasInflation,
                         m_facts.hasWithdrawals, m_locale);
        const std::vector<SummaryMetric> metrics = summaryMetrics(
            m_result.summary.totalInvested, simulationPeriodLabel(m_result, m_locale),
            m_result.params.profitMargin, m_result.params.inflationRate, m_content.currency,
            m_facts.hasInflation, m_locale);

        constexpr double Gap = 12;
        const int count = static_cast<int>(cards.size());
        // All cards get the same width, with a 12 px gap between neighbours.
        const double cardWidth = (m_layout.width() - Gap * (count - 1)) / count;
        const double inner = cardWidth - 2 * SummaryPadding;
        // The values are single words: the largest size at which every one fits its card.
        double valueSize = 20;
        for (const SummaryCard& card : cards) {
            const double width =
                m_layout.metrics(baseFont(20, QFont::Bold)).horizontalAdvance(card.value);
            if (width > inner)
                valueSize = std::min(valueSize, std::floor(20 * inner / width));
        }
        const QFont valueFont = baseFont(valueSize, QFont::Bold);
        const QFont labelFont = baseFont(12);
        const QFont lineFont = baseFont(11);
        const QFont noteFont = baseFont(10, QFont::Medium);
        double cardHeight = 0;
        // Every card is drawn at the height of the tallest one.
        for (const SummaryCard& card : cards) {
            double height = m_layout.wrappedHeight(valueFont, inner, card.value) + 4 +
                            m_layout.wrappedHeight(labelFont, inner, card.label);
            if (!card.note.isEmpty())
                height += 4 + m_layout.wrappedHeight(noteFont, inner, card.note);
            if (!card.returnLine.isEmpty())
                height += 4 + m_layout.wrappedHeight(lineFont, inner, card.returnLine);
            cardHeight = std::max(cardHeight, height);
        }
        cardHeight += 2 * SummaryPadding;

        // The strip's items flow in rows.
        const QFont stripFont = baseFont(12);
        const QFont stripValueFont = baseFont(12, QFont::Medium);
        constexpr double StripPadding = 12;
        constexpr double ItemGap = 24;
        struct Placed {
            QPointF at;
            double labelWidth;
            SummaryMetric metric;
        };
        // The cost items follow, captioned as the others are.
        std::vector<SummaryMetric> items = metrics;
        for (const CostMetric& item : costMetrics(m_result, m_content.currency, m_locale))
            items.push_back(
                {SummaryMetricKind::TotalInvested,
                 text(m_locale, "costs.metricCaption", {{"label", item.label.toStdString()}}),
                 item.value});
        std::vector<Placed> placed;
        const double stripInner = m_layout.width() - 2 * StripPadding;
        const double lineHeight = m_layout.metrics(stripValueFont).height();
        double x = 0;
        double y = 0;
        // Items flow left to right. An item that would pass the inner width starts a new row
        // (lineHeight + 6 lower) unless it is first in its row, where it stays even if too wide.
        for (const SummaryMetric& metric : items) {
            const double labelWidth = m_layout.metrics(stripFont).horizontalAdvance(metric.label);
            const double width =
                labelWidth + 4 + m_layout.metrics(stripValueFont).horizontalAdvance(metric.value);
            if (x > 0 && x + width > stripInner) {
                x = 0;
                y += lineHeight + 6;
            }
            placed.push_back({QPointF(x, y), labelWidth, metric});
            x += width + ItemGap;
        }
        // The strip reaches from its first row down to the last row's line height, with padding
        // above and below.
        const double stripHeight = y + lineHeight + 2 * StripPadding;

        // keepWithNext covers the cards, the 12 px gap and the strip, so the heading stays with
        // the whole summary when that fits.
        heading(text(m_locale, "summary.title"), cardHeight + 12 + stripHeight);
        const double top = m_layout.place(cardHeight);
        for (int index = 0; index < count; ++index) {
            const SummaryCard& card = cards[static_cast<std::size_t>(index)];
            const double left = m_layout.left() + index * (cardWidth + Gap);
            roundedCard(QRectF(left, top, cardWidth, cardHeight), QPen(RuleColour, 1), Qt::white);
            double y = top + SummaryPadding;
            const double x = left + SummaryPadding;
            y += m_layout.text(valueFont, card.valueColour, x, y, inner, card.value,
                               Qt::AlignHCenter) +
                 4;
            y += m_layout.text(labelFont, Grey, x, y, inner, card.label, Qt::AlignHCenter);
            if (!card.note.isEmpty()) {
                QColor colour = Amber;
                // The note is drawn in amber at 80 % opacity.
                colour.setAlphaF(0.8f);
                y += 4 +
                     m_layout.text(noteFont, colour, x, y + 4, inner, card.note, Qt::AlignHCenter);
            }
            // The return line comes last, so y is not advanced after it.
            if (!card.returnLine.isEmpty())
                m_layout.text(lineFont, DarkGrey, x, y + 4, inner, card.returnLine,
                              Qt::AlignHCenter);
        }
        m_layout.skip(12);
        const double stripTop = m_layout.place(stripHeight);
        const double stripLeft = m_layout.left();
        const double stripWidth = m_layout.width();
        roundedCard(QRectF(stripLeft, stripTop, stripWidth, stripHeight), Qt::NoPen, StripFill);
        for (const Placed& item : placed) {
            const QPointF at(stripLeft + StripPadding + item.at.x(),
                             stripTop + StripPadding + item.at.y());
            const SummaryMetric metric = item.metric;
            const double labelWidth = item.labelWidth;
            // Label and value share one baseline, the value font's ascent below the item's top, so
            // the two fonts line up on the same line.
            m_layout.add([=](QPainter& painter) {
                const QFontMetricsF valueMetrics(stripValueFont, painter.device());
                painter.setFont(stripFont);
                painter.setPen(Grey);
                painter.drawText(at + QPointF(0, valueMetrics.ascent()), metric.label);
                painter.setFont(stripValueFont);
                painter.setPen(Ink);
                painter.drawText(at + QPointF(labelWidth + 4, valueMetrics.ascent()), metric.value);
            });
        }
        summaryLines();
        m_layout.skip(SectionGap);
    }

    // Below the strip, as in the window: what the fee costs, then the range's figures.
    void summaryLines()
    {
        // The fee line appears only when it has text, inset by 12 px on each side.
        const QString feesCost = feesCostLine(m_facts, m_content.currency, m_locale);
        if (!feesCost.isEmpty()) {
            m_layout.skip(8);
            const QFont font = baseFont(12);
            const double inset = 12;
            const double width = m_layout.width() - 2 * inset;
            const double top = m_layout.place(m_layout.wrappedHeight(font, width, feesCost));
            m_layout.text(font, Grey, m_layout.left() + inset, top, width, feesCost);
        }
        // Range figures appear only when a range for these parameters exists and the plan shows
        // the range.
        if (!m_content.range || !m_result.params.showRange)
            return;
        const std::vector<QString> lines =
            rangeSummaryLines(*m_content.range, m_content.currency, m_locale);
        if (lines.empty())
            return;
        const QFont font = baseFont(12, QFont::Medium);
        constexpr double Padding = 12;
        constexpr double LineGap = 4;
        const double inner = m_layout.width() - 2 * Padding;
        double height = 2 * Padding - LineGap;
        for (const QString& line : lines)
            height += m_layout.wrappedHeight(font, inner, line) + LineGap;
        m_layout.skip(12);
        const double top = m_layout.place(height);
        const double left = m_layout.left();
        const double width = m_layout.width();
        roundedCard(QRectF(left, top, width, height), QPen(RuleColour, 1), Qt::white);
        double y = top + Padding;
        for (const QString& line : lines)
            y += m_layout.text(font, Ink, left + Padding, y, inner, line) + LineGap;
    }

    // A card with rounded corners, outlined in outline (or not, with Qt::NoPen) and filled.
    void roundedCard(const QRectF& rect, const QPen& outline, const QColor& fill)
    {
        m_layout.add([=](QPainter& painter) {
            // Antialiasing is set inside the step; planReportPdf saves and restores the painter
            // around every step, so the hint does not carry over.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(outline);
            painter.setBrush(fill);
            painter.drawRoundedRect(rect, 8, 8);
        });
    }

    void chart(const QString& title, ChartConfig config)
    {
        const QFont titleFont = baseFont(18, QFont::DemiBold);
        const double titleHeight = m_layout.wrappedHeight(titleFont, m_layout.width(), title);
        // The frame is the padding above and below, the title and the 12 px gap under it.
        const double frame = 2 * CardPadding + titleHeight + 12;
        // A chart that just misses the room left takes that room, down to its smallest
        // height, instead of leaving the page's end empty.
        double chartHeight = ChartHeight;
        // Example with 300 px of room and a 60 px frame: 60 + 320 does not fit but 60 + 192 does,
        // so the chart takes 240. With 200 px of room even 252 does not fit, and the full-size
        // chart goes to the next page.
        if (!m_layout.atTop() && frame + ChartHeight > m_layout.room() &&
            frame + MinChartHeight <= m_layout.room())
            chartHeight = m_layout.room() - frame;
        const double height = frame + chartHeight;
        const double top = m_layout.place(height);
        const double left = m_layout.left();
        const double width = m_layout.width();
        roundedCard(QRectF(left, top, width, height), QPen(RuleColour, 1), Qt::white);
        m_layout.text(titleFont, Ink, left + CardPadding, top + CardPadding,
                      width - 2 * CardPadding, title);
        const QRectF box(left + CardPadding, top + CardPadding + titleHeight + 12,
                         width - 2 * CardPadding, chartHeight);
        const QFont labelFont = baseFont(12);
        // The config moves into the step and is painted only when the pages are replayed.
        m_layout.add([config = std::move(config), box, labelFont](QPainter& painter) {
            paintLineChart(painter, config, box, labelFont);
        });
        m_layout.skip(16);
    }

    void charts()
    {
        // The 40 px stands in for the chart title's height when deciding whether the heading keeps
        // its first chart.
        heading(text(m_locale, "chart.sectionTitle"), 2 * CardPadding + 40 + MinChartHeight);
        ChartConfig growth =
            growthChartConfig(m_result, m_facts.hasInflation, m_locale, m_content.currency);
        // Range bands are added only when a range exists and the plan shows it.
        if (m_content.range && m_result.params.showRange)
            growth = withOutcomeRange(std::move(growth), m_result, *m_content.range,
                                      m_facts.hasInflation, false, m_locale);
        chart(text(m_locale, "chart.growthOverTime"), std::move(growth));
        chart(text(m_locale, "chart.profitAnalysis"),
              profitChartConfig(m_result, m_facts.hasInflation, m_locale));
        // Each chart already skipped 16 px, so this brings the gap after the section to
        // SectionGap.
        m_layout.skip(SectionGap - 16);
    }

    void table()
    {
        const std::vector<ResultsColumn> columns =
            tableColumns(m_facts.hasWithdrawals, m_facts.hasInflation, true, m_facts.costs);
        ResultsTableModel model;
        model.setContent(m_result.yearlyResults, columns);
        model.setHeaderTexts(m_locale, contributionHeader(m_result, m_locale));
        const int columnCount = model.columnCount();
        const int rowCount = model.rowCount();
        // Without columns there is neither a table nor its heading.
        if (columnCount == 0)
            return;

        // The largest whole-pixel size at which every column holds its widest figure and
        // the longest word of its heading; the columns share what is left over.
        constexpr double LargestSize = 11;
        static constexpr double SmallestSize = 5;
        constexpr double Padding = 6;
        // The font comes from the model's FontRole for the first row of that column, resized to
        // the size being tried.
        const auto cellFont = [&model](int column, double size) {
            QFont font = model.data(model.index(0, column), Qt::FontRole).value<QFont>();
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
            return printable(font);
        };
        const auto headerFont = [](double size) {
            // Headings use 80 % of the cell size, rounded, and never less than 5: size 11 gives
            // 8.8, which rounds to 9.
            return baseFont(std::max(SmallestSize, std::round(size * 0.8)), QFont::Medium);
        };
        std::vector<QString> headers;
        std::vector<QString> widest;
        for (int column = 0; column < columnCount; ++column) {
            // Headings are uppercased here, and that uppercase form is both measured and painted.
            headers.push_back(model.headerData(column, Qt::Horizontal).toString().toUpper());
            widest.push_back(model.widestText(column));
        }
        double size = LargestSize;
        std::vector<double> widths;
        // Sizes are tried 1 px at a time downward. The loop stops at the first size whose total
        // width fits, or at 5 even if the table still does not fit. The remainder, which may be
        // negative, is shared equally: 600 px used out of 681.7 adds 10.2 to each of 8 columns.
        for (;; --size) {
            widths.clear();
            double used = 0;
            const QFontMetricsF headerMetrics = m_layout.metrics(headerFont(size));
            for (int column = 0; column < columnCount; ++column) {
                double width =
                    m_layout.metrics(cellFont(column, size)).horizontalAdvance(widest[column]);
                for (const QString& word : headers[column].split(u' ', Qt::SkipEmptyParts))
                    width = std::max(width, headerMetrics.horizontalAdvance(word));
                // Widths are rounded up and get the padding on both sides.
                widths.push_back(std::ceil(width) + 2 * Padding);
                used += widths.back();
            }
            if (used <= m_layout.width() || size <= SmallestSize) {
                for (double& width : widths)
                    width += (m_layout.width() - used) / columnCount;
                break;
            }
        }
        std::vector<double> lefts;
        double x = m_layout.left();
        for (double width : widths) {
            lefts.push_back(x);
            x += width;
        }

        // Header: every heading spans the header's height; the real values stand under
        // their group heading.
        const QFont hFont = headerFont(size);
        // The group heading is read from the last column's GroupHeaderRole.
        const QString group =
            model.headerData(columnCount - 1, Qt::Horizontal, ResultsTableModel::GroupHeaderRole)
                .toString()
                .toUpper();
        // The group heading spans its columns and may wrap within them.
        double groupWidth = 0;
        for (int column = 0; column < columnCount; ++column) {
            if (inPurchasingPowerGroup(model.columnAt(column)))
                groupWidth += widths[column];
        }
        // The group band has no height when there is no group text or no column in the group.
        const double groupHeight =
            group.isEmpty() || groupWidth <= 0
                ? 0
                : m_layout.wrappedHeight(hFont, groupWidth - 2 * Padding, group) + 2 * Padding;
        double headerHeight = 0;
        double subHeight = 0;
        for (int column = 0; column < columnCount; ++column) {
            const double height =
                m_layout.wrappedHeight(hFont, widths[column] - 2 * Padding, headers[column]) +
                2 * Padding;
            if (inPurchasingPowerGroup(model.columnAt(column)))
                subHeight = std::max(subHeight, height);
            else
                headerHeight = std::max(headerHeight, height);
        }
        // The header is as tall as the taller of the ungrouped headings and the group band stacked
        // on its subheadings.
        headerHeight = std::max(headerHeight, groupHeight + subHeight);

        std::vector<QFont> fonts;
        std::vector<Qt::Alignment> alignments;
        std::vector<QColor> colours;
        for (int column = 0; column < columnCount; ++column) {
            // Fonts, alignments and colours come from row 0 and are used for every row of the
            // column.
            const QModelIndex index = model.index(0, column);
            fonts.push_back(cellFont(column, size));
            alignments.push_back(Qt::Alignment(model.data(index, Qt::TextAlignmentRole).toInt()));
            colours.push_back(model.data(index, Qt::ForegroundRole).value<QColor>());
        }
        // The row height is the first column's line height plus 4 px above and below.
        const double rowHeight = m_layout.metrics(fonts.front()).height() + 2 * 4;

        // The header is painted once under the heading and again on each continuation page.
        const auto paintHeader = [&](double top) {
            const double left = m_layout.left();
            const double width = m_layout.width();
            m_layout.add([=](QPainter& painter) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(HeaderFill);
                painter.drawRect(QRectF(left, top, width, headerHeight));
                painter.setPen(QPen(RuleColour, 0.75));
                painter.drawLine(QPointF(left, top + headerHeight),
                                 QPointF(left + width, top + headerHeight));
            });
            double groupLeft = -1;
            double groupRight = 0;
            for (int column = 0; column < columnCount; ++column) {
                const bool grouped = inPurchasingPowerGroup(model.columnAt(column));
                // Grouped headings sit below the group band and are centred vertically in the
                // height left beneath it.
                const double cellTop = grouped ? top + groupHeight : top;
                const double cellHeight = grouped ? headerHeight - groupHeight : headerHeight;
                const double textHeight =
                    m_layout.wrappedHeight(hFont, widths[column] - 2 * Padding, headers[column]);
                m_layout.text(hFont, Grey, lefts[column] + Padding,
                              cellTop + (cellHeight - textHeight) / 2, widths[column] - 2 * Padding,
                              headers[column], alignments[column] & Qt::AlignHorizontal_Mask);
                if (grouped) {
                    if (groupLeft < 0)
                        groupLeft = lefts[column];
                    groupRight = lefts[column] + widths[column];
                }
            }
            // The group heading is centred over the grouped columns' span, with a rule beneath it
            // inset by the padding.
            if (!group.isEmpty() && groupLeft >= 0) {
                m_layout.text(hFont, Grey, groupLeft + Padding, top + Padding,
                              groupRight - groupLeft - 2 * Padding, group, Qt::AlignHCenter);
                const double ruleY = top + groupHeight;
                m_layout.add([=](QPainter& painter) {
                    painter.setPen(QPen(RuleColour, 0.75));
                    painter.drawLine(QPointF(groupLeft + Padding, ruleY),
                                     QPointF(groupRight - Padding, ruleY));
                });
            }
        };

        const QString title = text(m_locale, "table.title");
        // The heading keeps the table header and three rows with it.
        heading(title, headerHeight + 3 * rowHeight);
        paintHeader(m_layout.place(headerHeight));
        for (int row = 0; row < rowCount; ++row) {
            // A row that no longer fits opens a new page with a "continued" title and a repeated
            // header.
            if (rowHeight > m_layout.room()) {
                m_layout.newPage();
                const QFont continuedFont = baseFont(13, QFont::DemiBold);
                const QString continued =
                    text(m_locale, "report.tableContinued", {{"title", title.toStdString()}});
                const double height =
                    m_layout.wrappedHeight(continuedFont, m_layout.width(), continued);
                m_layout.text(continuedFont, DarkGrey, m_layout.left(), m_layout.place(height),
                              m_layout.width(), continued);
                m_layout.skip(6);
                paintHeader(m_layout.place(headerHeight));
            }
            const double top = m_layout.place(rowHeight);
            std::vector<QString> cells;
            cells.reserve(static_cast<std::size_t>(columnCount));
            for (int column = 0; column < columnCount; ++column)
                cells.push_back(model.data(model.index(row, column)).toString());
            const double left = m_layout.left();
            const double width = m_layout.width();
            m_layout.add([=, cells = std::move(cells)](QPainter& painter) {
                for (int column = 0; column < columnCount; ++column) {
                    painter.setFont(fonts[column]);
                    painter.setPen(colours[column]);
                    painter.drawText(QRectF(lefts[column] + Padding, top,
                                            widths[column] - 2 * Padding, rowHeight),
                                     static_cast<int>(alignments[column]), cells[column]);
                }
                painter.setPen(QPen(RuleColour, 0.5));
                painter.drawLine(QPointF(left, top + rowHeight),
                                 QPointF(left + width, top + rowHeight));
            });
        }
        m_layout.skip(SectionGap);
    }

    void explanations()
    {
        constexpr double Padding = 18;
        const QFont titleFont = baseFont(14, QFont::DemiBold);
        const QFont bodyFont = baseFont(12);
        const QFont boldFont = baseFont(12, QFont::Bold);
        const double inner = m_layout.width() - 2 * Padding;

        struct Line {
            QFont font;
            QColor colour;
            QString string;
            double gapBefore;
        };
        std::vector<Line> lines;
        lines.push_back({titleFont, AmberDark, text(m_locale, "explanations.title"), 0});
        lines.push_back({bodyFont, Amber, text(m_locale, "explanations.realValueColumn"), 8});
        lines.push_back({boldFont, Amber, text(m_locale, "explanations.howCalculatedTitle"), 12});
        for (const char* key : {"explanations.step1", "explanations.step2", "explanations.step3",
                                "explanations.step4", "explanations.step5", "explanations.step6",
                                "explanations.step7"})
            lines.push_back({bodyFont, Amber, text(m_locale, key), 0});
        // Every part of the card is measured first, so the card can be placed as one block that
        // never splits across pages.
        double height = 2 * Padding;
        for (const Line& line : lines)
            height += line.gapBefore + m_layout.wrappedHeight(line.font, inner, line.string);
        // The example: its title in bold, then the sentence, as one paragraph.
        const QString exampleTitle = text(m_locale, "explanations.exampleTitle");
        const QString example = explanationExample(m_result, m_content.currency, m_locale);
        std::shared_ptr<QTextLayout> paragraph =
            boldLead(exampleTitle, example, bodyFont, boldFont, inner, m_layout.device());
        // A 12 px gap comes before the example, whose height is the bounding box of its laid-out
        // lines.
        height += 12 + paragraph->boundingRect().height();
        // What the costs and the range add, after the example as in the window; the range's
        // paragraph only with the bands it explains.
        std::vector<Line> after;
        for (const QString& cost : costExplanations(m_result, m_content.currency, m_locale))
            after.push_back({bodyFont, Amber, cost, after.empty() ? 12.0 : 8.0});
        if (m_content.range)
            after.push_back({bodyFont, Amber, rangeExplanation(m_result.params, m_locale), 12});
        // Empty paragraphs, an empty range explanation for instance, are dropped before they are
        // measured.
        std::erase_if(after, [](const Line& line) { return line.string.isEmpty(); });
        for (const Line& line : after)
            height += line.gapBefore + m_layout.wrappedHeight(line.font, inner, line.string);

        // One place call takes the whole card; a card taller than a page starts on a fresh page
        // and runs past its bottom margin.
        const double top = m_layout.place(height);
        const double left = m_layout.left();
        const double width = m_layout.width();
        roundedCard(QRectF(left, top, width, height), QPen(AmberBorder, 1), AmberFill);
        double y = top + Padding;
        for (const Line& line : lines) {
            y += line.gapBefore;
            y += m_layout.text(line.font, line.colour, left + Padding, y, inner, line.string);
        }
        y += 12;
        const double paragraphHeight = paragraph->boundingRect().height();
        // Moving the shared layout into the step keeps it alive until the page is painted.
        m_layout.add([=, paragraph = std::move(paragraph)](QPainter& painter) {
            painter.setPen(Amber);
            paragraph->draw(&painter, QPointF(left + Padding, y));
        });
        y += paragraphHeight;
        for (const Line& line : after) {
            y += line.gapBefore;
            y += m_layout.text(line.font, line.colour, left + Padding, y, inner, line.string);
        }
    }

    const PlanReportContent& m_content;
    const SimulationResult& m_result;
    const LocaleCode& m_locale;
    ResultFacts m_facts;
    Layout& m_layout;
};

} // namespace

std::optional<PlanReportContent>
currentReportContent(const ReportStore& report, const CalculatorStore& calculator,
                     const PlansStore* plans, const RangeStore* range, const LocaleStore& locale,
                     const QDateTime& now)
{
    // Without a result there is nothing to report.
    const SimulationResult* result = report.result();
    if (!result)
        return std::nullopt;
    PlanReportContent content;
    // The plan store is optional. Without it, or without an active plan, the name stays empty and
    // the title falls back to the current simulation.
    if (plans) {
        if (const std::optional<InvestmentPlan> active = plans->activePlan())
            content.planName = active->name;
    }
    content.result = *result;
    content.currency = calculator.currency();
    content.locale = locale.currentLocale();
    content.createdAt = now;
    // Only figures of exactly this result's parameters: a stale range belongs to an older edit.
    if (const OutcomeRange* current = range ? range->currentFor(result->params) : nullptr)
        content.range = *current;
    return content;
}

QPageSize::PageSizeId reportPageSize()
{
    // The system locale's measurement system decides, not the UI language: US customary units give
    // Letter, everything else A4.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

QByteArray planReportPdf(const PlanReportContent& content, QPageSize::PageSizeId pageSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer streams the PDF into bytes through this buffer.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(pageSize), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(Resolution);
    writer.setCreator(QStringLiteral("Vantorel"));

    // The page size in px: A4 gives 793.7 x 1122.5.
    const QSizeF page = QPageSize(pageSize).size(QPageSize::Inch) * PxPerInch;
    Layout layout(writer, page);
    ReportWriter report(content, layout);
    // The title is set before anything is painted, so it goes into the PDF's metadata.
    writer.setTitle(report.title());
    report.write();

    // The painter opens only after layout, because the footers need the page count. Opening it
    // starts the first page, and newPage adds each one after.
    QPainter painter(&writer);
    // 1200 / 96 = 12.5.
    const double scale = Resolution / PxPerInch;
    const QFont footerFont = baseFont(10);
    const QString title = report.title();
    std::vector<std::vector<Paint>>& pages = layout.pages();
    const int count = static_cast<int>(pages.size());
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            writer.newPage();
        // Each page starts from a clean transform, so the scale is not applied twice.
        painter.resetTransform();
        painter.scale(scale, scale);
        for (const Paint& paint : pages[static_cast<std::size_t>(index)]) {
            // save and restore keep one step's pen, font, brush and hints from reaching the next.
            painter.save();
            paint(painter);
            painter.restore();
        }
        // Footer: the plan on the left, the page on the right, below a rule.
        const QRectF area(SideMargin, page.height() - BottomMargin + 22,
                          page.width() - 2 * SideMargin, 20);
        painter.setPen(QPen(RuleColour, 0.75));
        painter.drawLine(area.topLeft() - QPointF(0, 6), area.topRight() - QPointF(0, 6));
        painter.setFont(footerFont);
        painter.setPen(Grey);
        const QString pageText = QString::fromStdString(translate(
            content.locale, "report.pageFooter", {{"page", index + 1}, {"pages", count}}));
        const QFontMetricsF metrics(footerFont, &writer);
        // The page text is measured first. The brand and title are then cut with an ellipsis so
        // that they stop 16 px short of it.
        const double pageWidth = metrics.horizontalAdvance(pageText) + 2;
        painter.drawText(area.adjusted(0, 0, -pageWidth - 16, 0), Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(QStringLiteral("Vantorel · ") + title, Qt::ElideRight,
                                            area.width() - pageWidth - 16));
        painter.drawText(area, Qt::AlignRight | Qt::AlignTop, pageText);
    }
    // Ending the painter finishes the PDF, so the bytes are complete before they are returned.
    painter.end();
    return bytes;
}

std::optional<SaveFailure> exportPlanReport(const QString& path, const PlanReportContent& content)
{
    // The PDF is built in memory and passed whole to saveFile, which reports any failure.
    return saveFile(path, planReportPdf(content));
}

QString reportFileName(const QString& planName, const QDateTime& now)
{
    // The date is the local calendar day, as in the plan-file name.
    return namedFileName(planName, now.toLocalTime().date(), u"pdf");
}

} // namespace vantorel
