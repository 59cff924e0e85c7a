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
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString LeadInParagraph::plainText() const
{
    return m_leadIn.isEmpty() ? m_text : m_leadIn + u' ' + m_text;
}

void LeadInParagraph::setTexts(const QString& leadIn, const QString& text)
{
    if (leadIn == m_leadIn && text == m_text)
        return;
    m_leadIn = leadIn;
    m_text = text;
    m_heights.clear();
    setAccessibleName(plainText());
    updateGeometry();
    update();
}

qreal LeadInParagraph::layOut(QTextLayout& layout, int width) const
{
    layout.setText(plainText());
    layout.setFont(font());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    if (!m_leadIn.isEmpty()) {
        QTextLayout::FormatRange bold;
        bold.start = 0;
        bold.length = static_cast<int>(m_leadIn.size());
        bold.format.setFontWeight(QFont::Bold);
        layout.setFormats({bold});
    }
    const qreal lineSpacing = QFontMetricsF(font()).lineSpacing();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, y));
        y += std::max(line.height(), lineSpacing);
    }
    layout.endLayout();
    return y;
}

int LeadInParagraph::heightForWidth(int width) const
{
    return m_heights.at(width, [this](int at) {
        const QMargins margins = contentsMargins();
        QTextLayout layout;
        return static_cast<int>(std::ceil(layOut(layout, at - margins.left() - margins.right()))) +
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
        m_heights.clear();
    return QWidget::event(event);
}

void LeadInParagraph::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    QTextLayout layout;
    layOut(layout, area.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}

} // namespace vantorel
