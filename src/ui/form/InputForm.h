#pragma once

#include "state/CalculatorStore.h"
#include "ui/form/OneOffsPanel.h"
#include "ui/form/OverridesPanel.h"
#include "ui/form/RangeSettingsPanel.h"
#include "ui/form/WithdrawalPhasePanel.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace vantorel {

class AdvancedSettings;
class AppContext;
class ContributionOverridesPanel;
class CostsPanel;
class FlowLayout;
class InflationOverridesPanel;
class ParameterSectionCapital;
class ParameterSectionHorizon;
class ParameterSectionMarket;
class SimulationErrors;

// The card in which every simulation parameter is edited: the heading row, the three
// parameter sections, the validation messages and the advanced block. Every committed
// edit becomes exactly one updateParam call of the calculator; the form itself stores
// nothing but whether the advanced block is open.
class InputForm : public QWidget {
    Q_OBJECT

public:
    explicit InputForm(AppContext& context, QWidget* parent = nullptr);

    // The place at the right end of the heading row (above the heading below 640 px) for
    // the plan controls: a widget named "planControlsSlot", to be their parent. It takes no
    // room while empty.
    QWidget* planControlsSlot() const { return m_planControlsSlot; }
    // Shows built controls (a child of the slot) in it, in the form's Tab order.
    void placePlanControls(QWidget* controls);

    bool advancedVisible() const { return m_advancedVisible; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showParams();
    void showErrors();
    void showCurrency();
    void retranslate();
    void applyViewport();
    void setAdvancedVisible(bool visible);
    void showPanels();
    void updatePlanControlsSlot();
    // The form's widgets in the order they stand, so that Tab follows the page; panels
    // and rows created later would otherwise come last in the window.
    void orderTabChain();

    void addOverride(ParamField list);
    void removeOverride(ParamField list, int position);
    void updateOverride(ParamField list, int position, OverridePart part, double value);
    void enableWithdrawal(bool enabled);
    void updateWithdrawal(WithdrawalField field, const WithdrawalValue& value);
    void addOneOff();
    void removeOneOff(int position);
    void updateOneOff(int position, OneOffPart part, double value);

    AppContext& m_context;
    CalculatorStore& m_calculator;
    QFrame* m_card;
    QLabel* m_title;
    QWidget* m_headingRow;
    FlowLayout* m_headingLayout;
    QWidget* m_planControlsSlot;
    QVBoxLayout* m_sectionsLayout;
    ParameterSectionCapital* m_capital;
    ParameterSectionHorizon* m_horizon;
    ParameterSectionMarket* m_market;
    SimulationErrors* m_errors;
    AdvancedSettings* m_advanced;
    QPointer<ContributionOverridesPanel> m_contributionPanel;
    QPointer<InflationOverridesPanel> m_inflationPanel;
    QPointer<WithdrawalPhasePanel> m_withdrawalPanel;
    QPointer<CostsPanel> m_costsPanel;
    QPointer<OneOffsPanel> m_oneOffsPanel;
    QPointer<RangeSettingsPanel> m_rangePanel;
    bool m_advancedVisible = false;
    // What the derived texts were last computed from.
    std::optional<Frequency> m_shownFrequency;
    std::vector<std::string> m_shownErrors;
    bool m_errorsShown = false;
};

} // namespace vantorel
