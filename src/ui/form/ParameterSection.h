#pragma once

#include "ui/form/FormInputs.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <string_view>

class QLabel;

namespace vantorel {

class FlowLayout;
class FormField;
class LocaleStore;

// A section of the form: an upper-case caption, then one row of fields that wraps onto
// further lines when the card is narrow. Sections only show values and report edits.
class ParameterSection : public QWidget {
    Q_OBJECT

public:
    // From 640 px the notes under the inputs are larger and darker.
    void setWide(bool wide);

protected:
    // wide as for setWide(), known before the notes are first styled.
    ParameterSection(const QString& purpose, const LocaleStore& locale, std::string_view captionKey,
                     bool wide, QWidget* parent);

    const LocaleStore& locale() const { return m_locale; }
    // The input made as the field's own child; see FormField.
    FormField* addField(const QString& purpose,
                        const std::function<QWidget*(QWidget* field)>& makeInput, int columnWidth);
    // A field of a numeric input, made inside it; input is set to the new input.
    FormField* addNumericField(const QString& purpose, NumericInput::Mode mode,
                               const InputSettings& settings, int columnWidth,
                               NumericInput*& input);
    // A note under the input of field, styled by kind ("hint", "faint").
    QLabel* addNote(FormField* field, const QString& purpose, const char* kind);
    // Sets the texts that depend only on the UI language; called at once and on every
    // change of language.
    virtual void retranslate();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormField* place(FormField* field, int columnWidth);
    // The labels of the fields on one line of the row take the height of the tallest, so
    // that the inputs below them line up when one label wraps.
    void alignLabels();

    const LocaleStore& m_locale;
    std::string_view m_captionKey;
    QLabel* m_caption;
    FlowLayout* m_row;
    QList<QLabel*> m_notes;
    bool m_wide;
    QList<FormField*> m_fields;
    bool m_alignPending = false;
};

} // namespace vantorel
