#pragma once

#include "engine/SimulationResult.h"
#include "state/Currency.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantorel {

class PlansStore;
class PreferenceStore;

// The ids of the compared plans, separated by commas.
inline constexpr QStringView ComparedPlansPreferenceKey = u"vantorel-compared-plan-ids";

// A saved plan shown beside the current one, simulated from its stored parameters.
struct ComparedPlan {
    QString id;
    QString name;
    CurrencyCode currency;
    // The canonical validation messages of the stored parameters; empty when it simulates.
    std::vector<std::string> errors;
    // Present exactly when errors is empty.
    std::optional<SimulationResult> result;
};

// Which saved plans are compared with the plan in the form (at most two), remembered in the
// preference store across starts, and their results. A compared plan is simulated when it is
// first compared and again only when a save changes its stored parameters; a rename only
// renames it, and an edit in the form never reaches it (the form is the current plan). A plan
// that no longer exists drops out of the choice silently; a chosen plan that becomes the
// active one stays chosen but is not shown while the form shows it.
class ComparisonStore : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxCompared = 2;

    ComparisonStore(PlansStore& plans, PreferenceStore& preferences, QObject* parent = nullptr);

    // The chosen ids in the order they were chosen.
    const QStringList& chosenIds() const { return m_chosen; }
    bool isChosen(const QString& id) const { return m_chosen.contains(id); }
    // Whether another plan may still be chosen.
    bool canChooseMore() const { return m_chosen.size() < MaxCompared; }
    // Chooses or lets go of a plan; false (and nothing changes) when choosing one more than
    // MaxCompared allows, or a plan that does not exist.
    bool setChosen(const QString& id, bool chosen);

    // The chosen plans that exist and are not the active one, in the order chosen.
    const std::vector<ComparedPlan>& compared() const { return m_compared; }

    // How many simulations this store has run since it was created.
    int simulationCount() const { return m_simulations; }

Q_SIGNALS:
    // The choice, a compared plan's name or result changed: re-read compared().
    void comparisonChanged();

private:
    struct Cached {
        SimulationParams params;
        std::vector<std::string> errors;
        std::optional<SimulationResult> result;
    };

    void readChoice();
    void writeChoice();
    // Re-reads the plans; signals when anything shown changed, or the choice did.
    void update(bool choiceChanged = false);

    PlansStore& m_plans;
    PreferenceStore& m_preferences;
    QStringList m_chosen;
    std::vector<ComparedPlan> m_compared;
    std::map<QString, Cached> m_cache;
    int m_simulations = 0;
};

} // namespace vantorel
