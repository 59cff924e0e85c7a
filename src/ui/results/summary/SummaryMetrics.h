#pragma once

#include "report/SummaryFigures.h"

#include <QFrame>

#include <vector>

class QLabel;

namespace vantorel {

class TextFlowLayout;

// The light-blue strip below the cards: the inputs that frame the figures, then what costs
// and taxes took while the plan has them, in one row that wraps onto further lines when the
// width runs short. Updated in place; an item is created
// or destroyed only when it appears or disappears.
class SummaryMetrics : public QFrame {
    Q_OBJECT

public:
    explicit SummaryMetrics(QWidget* parent = nullptr);

    void setItems(const std::vector<SummaryMetric>& items,
                  const std::vector<CostMetric>& costItems = {});

private:
    struct Item {
        QString purpose;
        QWidget* box;
        QLabel* label;
        QLabel* value;
    };

    Item createItem(const QString& purpose);

    TextFlowLayout* m_layout;
    std::vector<Item> m_items;
};

} // namespace vantorel
