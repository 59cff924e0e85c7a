/*
 * The section stacks an upper-case caption over a wrapping row of form fields and keeps the labels
 * of each line of that row at one height. Fields come in through addField or addNumericField, and
 * both go through place, which puts them in the row, records them and makes the section their
 * event filter. Any move, resize, show or hide of a field queues a single alignLabels call, which
 * measures the labels per line once the row has settled. Notes are recorded so that setWide can
 * restyle them later, and retranslate runs on every change of language.
 */
#include "ui/form/ParameterSection.h"

#include "localisation/LocaleStore.h"
#include "ui/form/FormField.h"
#include "ui/layout/FlowLayout.h"
#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

#include <algorithm>

namespace vantorel {

ParameterSection::ParameterSection(const QString& purpose, const LocaleStore& locale,
                                   std::string_view captionKey, bool wide, QWidget* parent)
    : QWidget(parent)
    , m_locale(locale)
    , m_captionKey(captionKey)
    , m_caption(new QLabel(this))
    , m_row(new FlowLayout)
    , m_wide(wide)
{
    // Names follow purpose: "capital" gives "capitalSection" and "capitalCaptionLabel".
    setObjectName(purpose + QStringLiteral("Section"));
    m_caption->setObjectName(purpose + QStringLiteral("CaptionLabel"));
    m_caption->setProperty("caption", true);
    // Slightly spaced capitals, 0.025em; the style sheet has no letter spacing.
    QFont spaced = m_caption->font();
    // Percentage spacing of 100 is normal, so 102.5 widens each advance by 2.5 percent.
    spaced.setLetterSpacing(QFont::PercentageSpacing, 102.5);
    m_caption->setFont(spaced);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addSpacing(rem(1));
    // Fields on a line and wrapped lines of the row are both kept 2 rem apart.
    m_row->setSpacings(rem(2), rem(2));
    layout->addLayout(m_row);

    // The section's own connection, so that its texts are current before the form hands
    // out the values it derives from the new language.
    connect(&locale, &LocaleStore::localeChanged, this, &ParameterSection::retranslate);
}

void ParameterSection::setWide(bool wide)
{
    // Stored first so that notes added afterwards take the same value in addNote.
    m_wide = wide;
    for (QLabel* note : std::as_const(m_notes))
        restyle(note, "wide", wide);
}

FormField* ParameterSection::addField(const QString& purpose,
                                      const std::function<QWidget*(QWidget* field)>& makeInput,
                                      int columnWidth)
{
    // The field is the section's child; place then puts it in the row.
    return place(new FormField(purpose, makeInput, this), columnWidth);
}

FormField* ParameterSection::addNumericField(const QString& purpose, NumericInput::Mode mode,
                                             const InputSettings& settings, int columnWidth,
                                             NumericInput*& input)
{
    return addField(
        purpose,
        [&](QWidget* field) {
            // The reference to input is written when the field calls makeInput.
            input = makeNumericInput(purpose, mode, settings, field);
            return input;
        },
        columnWidth);
}

FormField* ParameterSection::place(FormField* field, int columnWidth)
{
    field->setColumnWidth(columnWidth);
    m_row->addWidget(field);
    m_fields.append(field);
    // Lets eventFilter see every change of the field's geometry or visibility.
    field->installEventFilter(this);
    return field;
}

QLabel* ParameterSection::addNote(FormField* field, const QString& purpose, const char* kind)
{
    QLabel* note = field->addNote(purpose, kind);
    note->setProperty("wide", m_wide);
    m_notes.append(note);
    return note;
}

bool ParameterSection::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // m_alignPending folds a burst of such events into one queued call.
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
         type == QEvent::Hide) &&
        !m_alignPending) {
        // After the row has placed all its fields, not in the middle of it.
        m_alignPending = true;
        // Queued so that the labels are measured after the row has placed every field.
        QMetaObject::invokeMethod(this, &ParameterSection::alignLabels, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void ParameterSection::alignLabels()
{
    // Cleared first, so that resizes caused by the new heights below can queue another pass.
    m_alignPending = false;
    // The row puts the fields of one line at the same top.
    QMap<int, int> tallest;
    for (const FormField* field : std::as_const(m_fields)) {
        // Hidden fields take no place in the row and would add a height from a stale line.
        if (field->isHidden())
            continue;
        const QLabel* label = field->label();
        int& height = tallest[field->y()];
        // heightForWidth at the label's present width gives its wrapped height rather than the
        // minimum set earlier.
        height = std::max(height, label->heightForWidth(label->width()));
    }
    for (FormField* field : std::as_const(m_fields)) {
        if (field->isHidden())
            continue;
        QLabel* label = field->label();
        const int height = tallest.value(field->y());
        // Set only on a change, so that the next queued pass finds nothing to do and the passes
        // stop.
        if (label->minimumHeight() != height)
            label->setMinimumHeight(height);
    }
}

void ParameterSection::retranslate()
{
    // Upper case is the caption's look; the catalog keeps the words as written.
    m_caption->setText(m_locale.translate(m_captionKey).toUpper());
}

} // namespace vantorel
