/*
 * Stacks a wrapping label above an input, with optional notes below, and sets the field's width
 * from a column width and the label's longest word. The first constructor adopts an existing input
 * by reparenting it; the second lets a factory build the input with the field as parent before the
 * layout exists. setLabelText and setColumnWidth both feed applyWidth, which does nothing until a
 * positive column width is set, and sizeHint reports the same larger-of-two width.
 */
#include "ui/form/FormField.h"

#include "ui/controls/WrappingLabel.h"
#include "ui/style/Metrics.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace vantorel {

FormField::FormField(const QString& purpose, QWidget* input, QWidget* parent)
    : FormField(
          purpose,
          [input](QWidget* field) {
              // The field becomes the input's parent, so the input goes with the field.
              input->setParent(field);
              return input;
          },
          parent)
{}

FormField::FormField(const QString& purpose,
                     const std::function<QWidget*(QWidget* field)>& makeInput, QWidget* parent)
    : QWidget(parent)
    , m_label(new WrappingLabel(this))
    , m_input(makeInput(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(purpose + QStringLiteral("Field"));
    m_label->setObjectName(purpose + QStringLiteral("Label"));
    m_label->setProperty("fieldLabel", true);
    // With the input as buddy, the label's mnemonic moves focus to the input.
    m_label->setBuddy(m_input);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_label);
    m_layout->addSpacing(rem(0.25));
    m_layout->addWidget(m_input);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void FormField::setLabelText(const QString& text)
{
    // The label is its input's buddy, so a single "&" would be taken for a mnemonic.
    m_label->setText(QString(text).replace(u'&', QStringLiteral("&&")));
    // The accessible name takes the unescaped text.
    m_input->setAccessibleName(text);
    // Polishing first lets the metrics reflect a font set by the style sheet.
    m_label->ensurePolished();
    const QFontMetrics metrics = m_label->fontMetrics();
    int longest = 0;
    // Words split on spaces; the widest one sets the least width the label can wrap to without
    // cutting a word.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    // Width and geometry are redone only when the longest word changes.
    if (longest != m_longestWord) {
        m_longestWord = longest;
        applyWidth();
    }
}

void FormField::setColumnWidth(int width, bool shrinkable)
{
    m_columnWidth = width;
    m_shrinkable = shrinkable;
    applyWidth();
}

QSize FormField::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (m_columnWidth > 0)
        hint.setWidth(std::max(m_columnWidth, m_longestWord));
    return hint;
}

void FormField::applyWidth()
{
    if (m_columnWidth <= 0)
        return;
    // The column width unless a label word is wider: a 128 px column with a 140 px word gives 140.
    const int width = std::max(m_columnWidth, m_longestWord);
    if (m_shrinkable) {
        // Shrinkable fields may narrow down to the longest word but never grow past the column
        // width.
        setMinimumWidth(m_longestWord);
        setMaximumWidth(width);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        setFixedWidth(width);
    }
    updateGeometry();
}

QLabel* FormField::addNote(const QString& purpose, const char* kind)
{
    auto* note = new WrappingLabel(this);
    note->setObjectName(purpose + QStringLiteral("Label"));
    note->setProperty("note", QString::fromLatin1(kind));
    // Each note sits 0.25rem below the previous row, like the input under the label.
    m_layout->addSpacing(rem(0.25));
    m_layout->addWidget(note);
    return note;
}

} // namespace vantorel
