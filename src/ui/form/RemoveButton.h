#pragma once

#include <QPushButton>

namespace vantorel {

// The button that removes a row of a list: a small danger text button that says its label,
// or on a narrow card shows a trash can only with the label as its tool tip.
class RemoveButton : public QPushButton {
    Q_OBJECT

public:
    RemoveButton(const QString& objectName, QWidget* parent);

    // The label, also the accessible name.
    void setLabel(const QString& label);
    // Above 640 px the button says its label; otherwise it shows a trash can only.
    void setWithText(bool withText);

private:
    QString m_label;
    bool m_withText = true;
};

} // namespace vantorel
