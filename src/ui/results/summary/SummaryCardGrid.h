#pragma once

#include "report/SummaryFigures.h"
#include "ui/controls/BoxShadow.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace vantorel {

class EqualColumnsLayout;
class ViewportFlags;

// The headline cards: two equal columns below 768 px, from there one row with a column per
// card. A new set of figures updates the cards in place; a card is created or destroyed
// only when it appears or disappears.
class SummaryCardGrid : public QWidget {
    Q_OBJECT

public:
    explicit SummaryCardGrid(ViewportFlags& viewport, QWidget* parent = nullptr);

    void setCards(const std::vector<SummaryCard>& cards);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Card {
        SummaryCardKind kind;
        bool subduedWhenNarrow;
        QWidget* frame;
        QLabel* value;
        QLabel* label;
        QLabel* note;
        QLabel* returnLine;
    };

    Card createCard(const SummaryCard& content);
    void applyViewport();
    bool dimmed(const Card& card) const;
    static void fillLines(const Card& card, bool fill);

    ViewportFlags& m_viewport;
    EqualColumnsLayout* m_layout;
    std::vector<Card> m_cards;
    BoxShadow m_shadow;
};

} // namespace vantorel
