#pragma once

#include <QFrame>

class QListView;
class QModelIndex;
class QPushButton;

namespace vantorel {

class PlanItemDelegate;
class PlanListModel;

// The open list of the plan selector: the plans, and under a line the footer with "Add new
// plan". Keyboard: the arrows, Home, End and the page keys move through the plans, typing
// jumps to a plan by name, Enter chooses, Esc closes; Tab, or Down past the last plan, reach
// the footer button, and Up or Tab go back.
class PlanListPopup : public QFrame {
    Q_OBJECT

public:
    PlanListPopup(PlanListModel& model, QWidget* parent);

    void setTexts(const QString& listName, const QString& addLabel, const QString& badge);

    // Opens as wide as the field, below it (above it when the screen ends too soon), with
    // the active plan's row current and in view.
    void open(QWidget* field, int activeRow);
    // Type-ahead that began on the closed field.
    void search(const QString& text);

    // Plans shown at once; the list scrolls for the rest.
    static constexpr int VisibleRows = 6;

Q_SIGNALS:
    void planChosen(const QString& id);
    void addRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void choose(const QModelIndex& index);

    PlanListModel& m_model;
    QListView* m_list;
    PlanItemDelegate* m_delegate;
    QWidget* m_footer;
    QPushButton* m_add;
};

} // namespace vantorel
