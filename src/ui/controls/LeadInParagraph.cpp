/*
 * Draws a word-wrapped paragraph with a bold lead-in, shaping the text once into a QTextLayout and
 * breaking its lines again for each width. shaped() builds that layout on first use, layOut()
 * clears and re-breaks its lines, and heightForWidth() stores each measured height in m_heights.
 * New texts and any event that WrapHeights reports as changing the wrap drop both through
 * forget().
 */
#include "ui/controls/LeadInParagraph.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vantorel {

LeadInParagraph::LeadInParagraph(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts then ask heightForWidth() for the height at the width they offer.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

LeadInParagraph::~LeadInParagraph() = default;

QString LeadInParagraph::plainText() const
{
    // With an empty lead-in there is no leading space, only the text.
    return m_leadIn.isEmpty() ? m_text : m_leadIn + u' ' + m_text;
}

void LeadInParagraph::setTexts(const QString& leadIn, const QString& text)
{
    if (leadIn == m_leadIn && text == m_text)
        return;
    m_leadIn = leadIn;
    m_text = text;
    // The old shaped glyphs and remembered heights describe the previous text.
    forget();
    setAccessibleName(plainText());
    updateGeometry();
    update();
}

void LeadInParagraph::forget()
{
    m_heights.clear();
    m_shaped.reset();
}

QTextLayout& LeadInParagraph::shaped() const
{
    if (!m_shaped) {
        m_shaped = std::make_unique<QTextLayout>(plainText(), font());
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        m_shaped->setTextOption(option);
        if (!m_leadIn.isEmpty()) {
            QTextLayout::FormatRange bold;
            bold.start = 0;
            // Only the lead-in's characters are bold; the joining space and the text stay regular.
            bold.length = static_cast<int>(m_leadIn.size());
            bold.format.setFontWeight(QFont::Bold);
            m_shaped->setFormats({bold});
        }
        m_shaped->setCacheEnabled(true);
        // The layout stays open: ending or beginning one drops the shaped glyphs, while
        // clearing its lines keeps them for the next width.
        m_shaped->beginLayout();
    }
    return *m_shaped;
}

qreal LeadInParagraph::layOut(int width) const
{
    QTextLayout& layout = shaped();
    layout.clearLayout();
    const qreal lineSpacing = QFontMetricsF(font()).lineSpacing();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less, as when the margins exceed the widget, is clamped to 1 so lines
        // still form.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, y));
        // Every line advances at least one line spacing, even if its own height is smaller.
        y += std::max(line.height(), lineSpacing);
    }
    return y;
}

int LeadInParagraph::heightForWidth(int width) const
{
    return m_heights.at(width, [this](int at) {
        const QMargins margins = contentsMargins();
        // The margins are taken off before breaking, and the height is rounded up: 37.2 px of
        // lines gives 38, plus the top and bottom margins.
        return static_cast<int>(std::ceil(layOut(at - margins.left() - margins.right()))) +
               margins.top() + margins.bottom();
    });
}

QSize LeadInParagraph::sizeHint() const
{
    const int width = fontMetrics().averageCharWidth() * 60;
    return {width, heightForWidth(width)};
}

QSize LeadInParagraph::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 10 + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

bool LeadInParagraph::event(QEvent* event)
{
    if (WrapHeights::changedBy(event))
        forget();
    return QWidget::event(event);
}

void LeadInParagraph::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    // The shared layout may still hold lines broken for another width measured since, so it is
    // broken again at the painted width.
    layOut(area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    m_shaped->draw(&painter, area.topLeft());
}

} // namespace vantorel
