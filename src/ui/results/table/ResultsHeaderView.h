#pragma once

#include <QFont>
#include <QHeaderView>

namespace vantorel {

// The results table's column headings, drawn in one row or, while some columns stand under
// a group heading (ResultsTableModel::GroupHeaderRole), in two: every other heading spans
// both rows and the group heading spans its columns above their own headings.
class ResultsHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit ResultsHeaderView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

    bool twoRows() const { return m_twoRows; }
    // The width a heading needs, its side spacing included.
    int headingWidth(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateRows();
    QString groupOf(int logical) const;

    QFont m_font;
    bool m_twoRows = false;
};

} // namespace vantorel
