#pragma once

#include <QWidget>

class QLabel;

namespace vantorel {

class FlowLayout;
class LocaleStore;

// A block of the advanced settings: a line across the card, 1.5rem, a heading and its note,
// then a flowing line of fields. Children are named after purpose (purposePanel,
// purposeTitleLabel, purposeDescriptionLabel, purposeFields, purposeDivider); a panel puts
// its own fields into fields() and sets their columns in setColumns.
class FormPanel : public QWidget {
    Q_OBJECT

public:
    // From 640 px the columns and the gaps are wider and the note larger.
    void setWide(bool wide);

protected:
    // wideGap is the gap between the fields from 640 px; below it is 1rem.
    FormPanel(const LocaleStore& locale, const QString& purpose, const char* titleKey,
              const char* descriptionKey, int wideGap, QWidget* parent);

    // The fields' column widths, before the gaps and the note follow.
    virtual void setColumns(bool wide) = 0;

    const LocaleStore& locale() const { return m_locale; }
    QWidget* fields() const { return m_fields; }
    FlowLayout* fieldsLayout() const { return m_fieldsLayout; }

private:
    void retranslateHeading();

    const LocaleStore& m_locale;
    const char* m_titleKey;
    const char* m_descriptionKey;
    int m_wideGap;
    QLabel* m_title;
    QLabel* m_description;
    QWidget* m_fields;
    FlowLayout* m_fieldsLayout;
};

} // namespace vantorel
