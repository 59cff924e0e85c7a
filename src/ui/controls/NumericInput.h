#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringView>

#include <optional>

class QAbstractButton;

namespace vantorel {

// The numeric field of every form: money amounts, percentages and whole numbers.
//
// While the user types, the text is theirs; the value is read back from it and handed on
// only on a commit: leaving the field, Enter, a spin step (button or Up/Down key), and
// Home/End, which jump to the minimum/maximum where those are set. A commit brings the
// number within the bounds, shows it in display form and emits committed(), also when
// nothing changed. An emptied field commits no value (nullopt); text without a readable
// number commits nothing at all and shows the value again. Characters that are no part of a
// number (a sign typed into the middle, a stray minus) are ignored, and a percentage reads
// either "." or "," as its decimal separator.
//
// The input is the line edit itself, so the accessible name, a label's buddy, focus and
// key events all reach the editor without forwarding. The spin buttons are children named
// "incrementSpinButton" and "decrementSpinButton", outside the tab chain, named for
// assistive technology with Qt's own texts for stepping up and down.
class NumericInput : public QLineEdit {
    Q_OBJECT

public:
    enum class Mode {
        // German conventions with the currency's sign and its ISO 4217 minor unit.
        Money,
        // The default locale's conventions, at most three decimals, then " %".
        Percent,
        // Digits only, without grouping.
        WholeNumber,
    };

    explicit NumericInput(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }

    // The value last set or committed.
    std::optional<double> value() const { return m_value; }
    // From outside: redraws at once and emits nothing. While the user edits the field, a
    // value that shows the same as before leaves their text alone.
    void setValue(std::optional<double> value);
    // As the user's own commit, for assistive technology that sets the value: within the
    // bounds, shown in display form, and committed() emitted.
    void commitValue(double value);

    QString currency() const { return m_currency; }
    // Money mode: the ISO code whose sign and minor unit are shown; redraws at once.
    void setCurrency(const QString& currency);

    std::optional<double> minimum() const { return m_minimum; }
    void setMinimum(std::optional<double> minimum);
    std::optional<double> maximum() const { return m_maximum; }
    void setMaximum(std::optional<double> maximum);

    double step() const { return m_step; }
    void setStep(double step);

    bool spinButtonsVisible() const { return m_spinButtonsVisible; }
    void setSpinButtonsVisible(bool visible);

Q_SIGNALS:
    void committed(std::optional<double> value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class TypingValidator;

    QString format(double value) const;
    // The sign, digits and separators of the number in text, digits in ASCII; nothing
    // when it holds no digit.
    std::optional<QString> numberText(QStringView text) const;
    bool isEmptied(QStringView text) const;
    std::optional<double> readBack(QStringView text) const;
    bool minusAllowed() const;
    bool isNumberCharacter(QChar c) const;

    void stepBy(int direction);
    void commitText();
    void commit(std::optional<double> value);
    void redraw();
    void placeSpinButtons();
    void nameSpinButtons();

    const Mode m_mode;
    std::optional<double> m_value;
    QString m_currency = QStringLiteral("EUR");
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    double m_step = 1;
    bool m_spinButtonsVisible = true;
    // The text last drawn from the value; what the user may keep of it while editing.
    QString m_drawnText;
    QAbstractButton* m_incrementButton;
    QAbstractButton* m_decrementButton;
};

} // namespace vantorel
