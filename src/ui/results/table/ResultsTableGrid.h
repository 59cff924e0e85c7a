#pragma once

#include "engine/SimulationResult.h"
#include "localisation/Translate.h"

#include <QPointer>
#include <QTableView>

#include <vector>

namespace vantorel {

class ResultsHeaderView;
class ResultsTableModel;

// Every year of a result in one table, no paging: the Year column stays at the left edge,
// headings included, while the others scroll sideways; the table is at most as tall as the
// window minus 260 px and scrolls inside, its headings always in view. The row under the
// pointer is highlighted; nothing is ever selected. From the keyboard it scrolls with the
// arrow keys, Page Up, Page Down, Home and End.
class ResultsTableGrid : public QTableView {
    Q_OBJECT

public:
    struct Content {
        // Null shows an empty table.
        const SimulationResult* results = nullptr;
        QString contributionHeader;
        bool showWithdrawalColumn = false;
        bool hasInflation = false;
        bool showRealValueColumns = false;
        // The language of the other headings.
        LocaleCode locale = "en";
    };

    // Space the rest of the page keeps beside the table in the window's height.
    static constexpr int WindowReserve = 260;
    static constexpr int RowHeight = 45;

    // model: the table's model, for a caller that needs its own; by default the grid's own.
    explicit ResultsTableGrid(QWidget* parent = nullptr, ResultsTableModel* model = nullptr);

    void setContent(const Content& content);

    ResultsTableModel& resultsModel() { return *m_model; }
    // The view that keeps the Year column in place over the scrolling one.
    QTableView* frozenView() const { return m_frozen; }
    int hoveredRow() const { return m_hoveredRow; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void measureColumns();
    void relayout();
    void placeFrozenView();
    void setHoveredRow(int row);
    void hoverAtCursor();
    void updateRow(int row);
    void watchWindow();

    ResultsTableModel* m_model;
    ResultsHeaderView* m_header;
    QTableView* m_frozen;
    QWidget* m_frozenEdge;
    QPointer<QWidget> m_window;
    // The widths the columns need; extra room is shared out on top.
    std::vector<int> m_naturalWidths;
    int m_hoveredRow = -1;
    bool m_relayingOut = false;
};

} // namespace vantorel
