#include "ui/form/SimulationErrors.h"

#include "ui/controls/WrappingLabel.h"
#include "ui/style/Metrics.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

SimulationErrors::SimulationErrors(QWidget* parent)
    : QWidget(parent)
    , m_box(new QFrame(this))
    , m_list(new QVBoxLayout(m_box))
{
    setObjectName(QStringLiteral("simulationErrors"));
    m_box->setObjectName(QStringLiteral("simulationErrorsFrame"));
    m_list->setContentsMargins(rem(0.75), rem(0.75), rem(0.75), rem(0.75));
    m_list->setSpacing(0);
    // 1rem below the sections; part of this view, so that it goes with the box.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, rem(1), 0, 0);
    layout->addWidget(m_box);
    hide();
}

void SimulationErrors::setErrors(const QStringList& errors)
{
    if (errors == m_errors)
        return;
    m_errors = errors;
    // Items are reused in place; only a change in their number adds or removes any.
    while (m_items.size() > errors.size())
        delete m_items.takeLast();
    while (m_items.size() < errors.size()) {
        auto* item = new WrappingLabel(m_box);
        item->setObjectName(QStringLiteral("simulationErrorLabel"));
        item->setProperty("errorItem", true);
        item->setTextFormat(Qt::PlainText);
        item->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_list->addWidget(item);
        m_items.append(item);
    }
    for (int i = 0; i < errors.size(); ++i) {
        // A filled disc inside the text block: wrapped lines run on beneath it.
        m_items[i]->setText(QStringLiteral("\u2022 ") + errors[i]);
    }
    setVisible(!errors.isEmpty());
}

} // namespace vantorel
