#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace vantorel {

// The red box that lists the validation messages, one item each, in the order given.
// While the list is empty the view is hidden and takes no space at all.
class SimulationErrors : public QWidget {
    Q_OBJECT

public:
    explicit SimulationErrors(QWidget* parent = nullptr);

    // Messages already in the UI language.
    void setErrors(const QStringList& errors);
    const QStringList& errors() const { return m_errors; }

private:
    QFrame* m_box;
    QVBoxLayout* m_list;
    QList<QLabel*> m_items;
    QStringList m_errors;
};

} // namespace vantorel
