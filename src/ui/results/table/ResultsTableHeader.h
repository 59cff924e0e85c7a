#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vantorel {

class ToggleSwitch;

// The results table's heading row: the title at the left; at the right the "Show Real Value"
// switch (only with inflation) and the two export buttons (CSV and the PDF report),
// captioned while the window is wider than 640 px and icons alone otherwise; in a row too
// short for all of them the controls move below the title. The switch shows the flag it is given:
// flipping it only asks for the change.
class ResultsTableHeader : public QWidget {
    Q_OBJECT

public:
    explicit ResultsTableHeader(QWidget* parent = nullptr);

    void setShowRealValue(bool on);
    void setHasInflation(bool hasInflation);
    void setLargerThanSm(bool larger);
    void setTexts(const QString& title, const QString& showRealValue, const QString& exportCsv,
                  const QString& exportReport);

Q_SIGNALS:
    void showRealValueChanged(bool on);
    void exportRequested();
    void exportReportRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyExportLook();
    void arrange();

    QLabel* m_title;
    ToggleSwitch* m_switch;
    QPushButton* m_export;
    QPushButton* m_exportReport;
    QBoxLayout* m_layout;
    QHBoxLayout* m_controls;
    QHBoxLayout* m_buttons;
    QString m_exportText;
    QString m_exportReportText;
    bool m_largerThanSm = true;
};

} // namespace vantorel
