#pragma once

#include "report/SummaryFigures.h"

#include <QFrame>

#include <vector>

class QLabel;

namespace vantorel {

class TextFlowLayout;

// The light-blue strip below the cards: the inputs that frame the figures, in one row that
// wraps onto further lines when the width runs short. Updated in place; an item is created
// or destroyed only when it appears or disappears.
class SummaryMetrics : public QFrame {
    Q_OBJECT

public:
    explicit SummaryMetrics(QWidget* parent = nullptr);

    void setItems(const std::vector<SummaryMetric>& items);

private:
    struct Item {
        SummaryMetricKind kind;
        QWidget* box;
        QLabel* label;
        QLabel* value;
    };

    Item createItem(SummaryMetricKind kind);

    TextFlowLayout* m_layout;
    std::vector<Item> m_items;
};

} // namespace vantorel
