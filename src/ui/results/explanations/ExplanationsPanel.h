#pragma once

#include "ui/controls/BoxShadow.h"

#include <QList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace vantorel {

class CalculatorStore;
class LeadInParagraph;
class LocaleStore;
class ReportStore;
class ViewportFlags;

// What the real value means and how the figures come about, closed by a sentence that
// applies it to the current result. Below 640 px the body folds away behind a text button;
// whether it is open survives new results, currencies and languages.
class ExplanationsPanel : public QWidget {
    Q_OBJECT

public:
    ExplanationsPanel(ReportStore& report, CalculatorStore& calculator, LocaleStore& locale,
                      ViewportFlags& viewport, QWidget* parent = nullptr);

    bool detailsOpen() const { return m_detailsOpen; }

    // Brings the example sentence up to date with the stores.
    void renderExample();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void applyDetails();
    void renderCosts(const QString& currency);

    ReportStore& m_report;
    CalculatorStore& m_calculator;
    LocaleStore& m_locale;
    ViewportFlags& m_viewport;
    bool m_detailsOpen = false;

    BoxShadow m_shadow;
    QFrame* m_box;
    QLabel* m_title;
    QPushButton* m_detailsButton;
    QWidget* m_body;
    QLabel* m_realValueColumn;
    QLabel* m_howCalculated;
    std::array<QLabel*, 7> m_steps{};
    LeadInParagraph* m_example;
    // One paragraph per cost feature the plan uses, after the example; hidden without any.
    QWidget* m_costs;
    QList<QLabel*> m_costParagraphs;
    // How the range of outcomes is drawn, while the plan shows it.
    QLabel* m_range;
};

} // namespace vantorel
