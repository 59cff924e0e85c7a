#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vantorel {

// One field of the form: a label above its input, the input filling the column, and
// optionally a note under the input. The label is the input's buddy, so Alt plus its
// mnemonic and assistive technology both reach the input through it.
class FormField : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of input; purpose names the children ("<purpose>Label").
    FormField(const QString& purpose, QWidget* input, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QWidget* input() const { return m_input; }

    // Sets the label text and the input's accessible name.
    void setLabelText(const QString& text);
    // The width of the column. A shrinkable column gives way down to what its label and
    // input need when its row runs short; a fixed one never does.
    void setColumnWidth(int width, bool shrinkable = false);

    QSize sizeHint() const override;

    // A note under the input, 0.25rem below it; created on first use, named
    // "<purpose>Label".
    QLabel* addNote(const QString& purpose, const char* kind);

private:
    QLabel* m_label;
    QWidget* m_input;
    QVBoxLayout* m_layout;
    int m_columnWidth = 0;
};

} // namespace vantorel
