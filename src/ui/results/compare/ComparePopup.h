#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace vantorel {

class ComparisonStore;
class LocaleStore;
class PlansStore;

// The open list of the Compare button: the saved plans other than the active one, each with
// its name and "Updated …", where up to two can be ticked. Keyboard: the arrows move, Space
// ticks or unticks, Esc closes.
class ComparePopup : public QFrame {
    Q_OBJECT

public:
    ComparePopup(PlansStore& plans, ComparisonStore& comparison, const LocaleStore& locale,
                 QWidget* parent);

    // Opens below the anchor (above it when the screen ends too soon), the first plan current.
    void open(QWidget* anchor);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill();
    // Below the anchor, right-aligned with it, within the window.
    void place();
    void toggled(QListWidgetItem* item);
    void showLimit();

    PlansStore& m_plans;
    ComparisonStore& m_comparison;
    const LocaleStore& m_locale;
    QLabel* m_title;
    QLabel* m_note;
    QListWidget* m_list;
    bool m_filling = false;
    QPointer<QWidget> m_anchor;
};

} // namespace vantorel
