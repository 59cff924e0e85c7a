#pragma once

#include <QWidget>

namespace vantorel {

class PlanListModel;
class PlanListPopup;

// The plan selector's closed field: the chosen plan's name, cut with an ellipsis, the default
// badge at its right end while wide, and the arrow. A click, Space, Enter, F4, Alt+Down or an
// arrow key opens the list; typing a letter opens it at the first plan so named. The field
// itself never changes the plan: only a choice in the open list does.
class PlanSelect : public QWidget {
    Q_OBJECT

public:
    PlanSelect(PlanListModel& model, QWidget* parent = nullptr);

    void setTexts(const QString& name, const QString& addLabel, const QString& badge);
    // The plan shown, or none (an empty id): the field is then blank.
    void setCurrentId(const QString& id);
    QString currentId() const { return m_currentId; }
    void setBadgeVisible(bool visible);
    bool isBadgeVisible() const { return m_badgeVisible; }
    // The name the field shows, before it is cut to fit.
    const QString& shownName() const { return m_name; }
    bool showsBadge() const { return m_badgeVisible && m_isDefault && !m_name.isEmpty(); }

    void openPopup();
    bool isPopupOpen() const;
    // The list of plans, built on first use.
    PlanListPopup* popup();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void planChosen(const QString& id);
    void addRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showName();
    // The size hint counts the badge only while it is shown.
    void followBadge(bool shown);

    PlanListModel& m_model;
    PlanListPopup* m_popup = nullptr;
    QString m_currentId;
    QString m_name;
    bool m_isDefault = false;
    bool m_badgeVisible = true;
    QString m_badgeText;
    QString m_addLabel;
};

} // namespace vantorel
