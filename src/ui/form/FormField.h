#pragma once

#include <QWidget>

#include <functional>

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
    // Makes the input as the field's child: an input moved into the field is styled again,
    // and a combo box would build its closed list at once, to hand it the field's style.
    FormField(const QString& purpose, const std::function<QWidget*(QWidget* field)>& makeInput,
              QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QWidget* input() const { return m_input; }

    // Sets the label text and the input's accessible name.
    void setLabelText(const QString& text);
    // The width of the column, or that of the label's longest word where this is wider. A
    // shrinkable column gives way down to that word when its row runs short.
    void setColumnWidth(int width, bool shrinkable = false);

    QSize sizeHint() const override;

    // A note under the input, 0.25rem below it; created on first use, named
    // "<purpose>Label".
    QLabel* addNote(const QString& purpose, const char* kind);

private:
    QLabel* m_label;
    QWidget* m_input;
    void applyWidth();

    QVBoxLayout* m_layout;
    int m_columnWidth = 0;
    bool m_shrinkable = false;
    // A column is never narrower than the longest word of its label, which cannot wrap.
    int m_longestWord = 0;
};

} // namespace vantorel
