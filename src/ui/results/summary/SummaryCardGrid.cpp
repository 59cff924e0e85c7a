#include "ui/results/summary/SummaryCardGrid.h"

#include "ui/controls/WrappingLabel.h"
#include "ui/layout/EqualColumnsLayout.h"
#include "ui/services/ViewportFlags.h"
#include "ui/style/Metrics.h"
#include "ui/style/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vantorel {

namespace {

// Monthly profit and real value on narrow windows.
constexpr qreal DimmedOpacity = 0.7;

// The purpose part of the object names of a card and its lines.
QString purpose(SummaryCardKind kind)
{
    switch (kind) {
    case SummaryCardKind::PortfolioValue:
        return QStringLiteral("portfolioValue");
    case SummaryCardKind::TotalProfit:
        return QStringLiteral("totalProfit");
    case SummaryCardKind::TotalWithdrawn:
        return QStringLiteral("totalWithdrawn");
    case SummaryCardKind::MonthlyProfit:
        return QStringLiteral("monthlyProfit");
    case SummaryCardKind::RealValue:
        return QStringLiteral("realValue");
    }
    Q_UNREACHABLE();
}

QLabel* cardLine(QWidget* card, const QString& name, const char* role)
{
    auto* label = new WrappingLabel(card);
    label->setObjectName(name);
    label->setProperty("summaryRole", QString::fromLatin1(role));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Five cards to a row, long currencies and long words: the styled sizes are the largest.
    label->setShrinkToFit(true);
    // The card's white, laid under the text while the card does not fade (fillLines).
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

void setText(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

} // namespace

SummaryCardGrid::SummaryCardGrid(ViewportFlags& viewport, QWidget* parent)
    : QWidget(parent)
    , m_viewport(viewport)
    , m_layout(new EqualColumnsLayout(this))
    , m_shadow(rem(0.5))
{
    setObjectName(QStringLiteral("summaryCardGrid"));
    // Room for the shadows of the last row; rows are further apart than the shadows reach.
    m_layout->setContentsMargins(0, 0, 0, BoxShadow::ReachBelow);
    m_layout->setSpacing(rem(1));
    connect(&viewport, &ViewportFlags::changed, this, &SummaryCardGrid::applyViewport);
    applyViewport();
}

SummaryCardGrid::Card SummaryCardGrid::createCard(const SummaryCard& content)
{
    const QString name = purpose(content.kind);
    auto* frame = new QWidget(this);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setObjectName(name + QLatin1String("Card"));
    frame->setProperty("summaryCard", true);
    // The grid draws the card's shadow, so it follows the card's place and size.
    BoxShadow::repaintParentWith(frame);

    Card card{content.kind, content.subduedWhenNarrow, frame, nullptr, nullptr, nullptr, nullptr};
    card.value = cardLine(frame, name + QLatin1String("ValueLabel"), "value");
    card.value->setWordWrap(false);
    // The value's colour is the card's own; the style sheet leaves it to the palette.
    QPalette palette = card.value->palette();
    palette.setColor(QPalette::WindowText, content.valueColour);
    card.value->setPalette(palette);
    card.label = cardLine(frame, name + QLatin1String("CaptionLabel"), "caption");
    if (!content.note.isEmpty()) {
        card.note = cardLine(frame, name + QLatin1String("NoteLabel"), "note");
        // Amber at 80 %, which a style sheet colour cannot say.
        QPalette notePalette = card.note->palette();
        QColor amberNote = amber(700);
        amberNote.setAlphaF(0.8f);
        notePalette.setColor(QPalette::WindowText, amberNote);
        card.note->setPalette(notePalette);
    }
    if (!content.returnLine.isEmpty())
        card.returnLine = cardLine(frame, name + QLatin1String("ReturnLabel"), "return");

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(rem(1), rem(1), rem(1), rem(1));
    layout->setSpacing(0);
    layout->addWidget(card.value);
    for (QLabel* line : {card.label, card.note, card.returnLine}) {
        if (line) {
            layout->addSpacing(rem(0.25));
            layout->addWidget(line);
        }
    }
    // A card stretched to its row's height keeps its lines at the top.
    layout->addStretch(1);
    return card;
}

void SummaryCardGrid::setCards(const std::vector<SummaryCard>& cards)
{
    const auto wanted = [&](SummaryCardKind kind) {
        return std::any_of(cards.begin(), cards.end(),
                           [kind](const SummaryCard& card) { return card.kind == kind; });
    };
    bool changed = false;
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (wanted(it->kind)) {
            ++it;
            continue;
        }
        m_layout->removeWidget(it->frame);
        delete it->frame;
        it = m_cards.erase(it);
        changed = true;
    }
    // The kinds keep one fixed order, so a new card goes before the first later one.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i < m_cards.size() && m_cards[i].kind == cards[i].kind)
            continue;
        Card card = createCard(cards[i]);
        m_layout->insertWidget(static_cast<int>(i), card.frame);
        m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(i), card);
        changed = true;
    }

    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& card = m_cards[i];
        card.value->setText(cards[i].value);
        card.label->setText(cards[i].label);
        setText(card.note, cards[i].note);
        setText(card.returnLine, cards[i].returnLine);
    }
    if (changed) {
        applyViewport();
        for (const Card& card : m_cards)
            card.frame->show();
    }
}

void SummaryCardGrid::applyViewport()
{
    const int columns = m_viewport.fromMd() ? static_cast<int>(m_cards.size()) : 2;
    if (columns != m_layout->columnCount()) {
        m_layout->setColumnCount(columns);
        updateGeometry();
    }
    for (const Card& card : m_cards) {
        const bool dim = dimmed(card);
        fillLines(card, !dim);
        if ((card.frame->graphicsEffect() != nullptr) == dim)
            continue;
        // The card fades as a whole, its text over its own white; the grid fades its shadow.
        if (dim) {
            auto* fade = new QGraphicsOpacityEffect(card.frame);
            fade->setOpacity(DimmedOpacity);
            card.frame->setGraphicsEffect(fade);
        } else {
            card.frame->setGraphicsEffect(nullptr);
        }
    }
    update();
}

// The lines lay the card's white under their text themselves: a new figure repaints its line
// alone, not the card, its shadow and the page beneath. Not while the card fades: Qt draws
// such lines past the card's fade.
void SummaryCardGrid::fillLines(const Card& card, bool fill)
{
    for (QLabel* line : {card.value, card.label, card.note, card.returnLine}) {
        if (line)
            line->setAutoFillBackground(fill);
    }
}

bool SummaryCardGrid::dimmed(const Card& card) const
{
    return card.subduedWhenNarrow && !m_viewport.fromSm();
}

void SummaryCardGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Card& card : m_cards) {
        if (card.frame->isVisible())
            m_shadow.paint(painter, card.frame->geometry(), dimmed(card) ? DimmedOpacity : 1.0);
    }
}

} // namespace vantorel
