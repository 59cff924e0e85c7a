#include "ui/controls/LeadInParagraph.h"

#include <QEvent>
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
    forget();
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
    forget();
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
    const auto known = std::find_if(m_heights.begin(), m_heights.end(),
                                    [width](const QSize& entry) { return entry.width() == width; });
    if (known != m_heights.end())
        return known->height();
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    const int height =
        static_cast<int>(std::ceil(layOut(layout, width - margins.left() - margins.right()))) +
        margins.top() + margins.bottom();
    m_heights[m_next] = QSize(width, height);
    m_next = (m_next + 1) % Remembered;
    return height;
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
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        forget();
        break;
    default:
        break;
    }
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

void LeadInParagraph::forget() const
{
    m_heights.fill(QSize(-1, -1));
    m_next = 0;
}

} // namespace vantorel
