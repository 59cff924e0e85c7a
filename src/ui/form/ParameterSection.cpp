#include "ui/form/ParameterSection.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vantorel {

ParameterSection::ParameterSection(const QString& purpose, const LocaleStore& locale,
                                   std::string_view captionKey, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_captionKey(captionKey)
    , m_caption(new QLabel(this))
    , m_row(new FlowLayout)
{
    setObjectName(purpose + QStringLiteral("Section"));
    m_caption->setObjectName(purpose + QStringLiteral("CaptionLabel"));
    m_caption->setProperty("caption", true);
    // Slightly spaced capitals, 0.025em; the style sheet has no letter spacing.
    QFont spaced = m_caption->font();
    spaced.setLetterSpacing(QFont::PercentageSpacing, 102.5);
    m_caption->setFont(spaced);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addSpacing(rem(1));
    m_row->setSpacings(rem(2), rem(2));
    layout->addLayout(m_row);

    // The section's own connection, so that its texts are current before the form hands
    // out the values it derives from the new language.
    connect(&locale, &LocaleStore::localeChanged, this, &ParameterSection::retranslate);
}

void ParameterSection::setWide(bool wide)
{
    m_wide = wide;
    for (QLabel* note : std::as_const(m_notes))
        restyle(note, "wide", wide);
}

FormField* ParameterSection::addField(const QString& purpose, QWidget* input, int columnWidth)
{
    auto* field = new FormField(purpose, input, this);
    field->setColumnWidth(columnWidth);
    m_row->addWidget(field);
    return field;
}

QLabel* ParameterSection::addNote(FormField* field, const QString& purpose, const char* kind)
{
    QLabel* note = field->addNote(purpose, kind);
    note->setProperty("wide", m_wide);
    m_notes.append(note);
    return note;
}

void ParameterSection::retranslate()
{
    // Upper case is the caption's look; the catalog keeps the words as written.
    m_caption->setText(m_locale.translate(m_captionKey).toUpper());
}

} // namespace vantorel
