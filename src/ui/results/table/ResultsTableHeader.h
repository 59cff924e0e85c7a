#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vantorel {

class ToggleSwitch;

// The results table's heading row: the title at the left; at the right the "Show Real Value"
// switch (only with inflation) and the export button, captioned while the window is wider
// than 640 px and an icon alone otherwise; in a row too short for all of them the controls
// move below the title. The switch shows the flag it is given: flipping it only asks for the
// change.
class ResultsTableHeader : public QWidget {
    Q_OBJECT

public:
    explicit ResultsTableHeader(QWidget* parent = nullptr);

    void setShowRealValue(bool on);
    void setHasInflation(bool hasInflation);
    void setLargerThanSm(bool larger);
    void setTexts(const QString& title, const QString& showRealValue, const QString& exportCsv);

Q_SIGNALS:
    void showRealValueChanged(bool on);
    void exportRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyExportLook();
    void arrange();

    QLabel* m_title;
    ToggleSwitch* m_switch;
    QPushButton* m_export;
    QBoxLayout* m_layout;
    QHBoxLayout* m_controls;
    QString m_exportText;
    bool m_largerThanSm = true;
};

} // namespace vantorel
