#include "ui/controls/BoxShadow.h"

#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vantorel {

namespace {

struct ShadowLayer {
    qreal offsetY;
    qreal blur;   // the blur length; the Gaussian's sigma is half of it
    qreal spread; // negative: the shadow's shape is that much smaller than the box
};

constexpr ShadowLayer Layers[] = {{4, 6, -1}, {2, 4, -2}};
constexpr qreal LayerAlpha = 0.1;
// The shadow image leaves this much room around the box on every side, as far as the
// shadow reaches: three sigmas past its shape's edge.
constexpr int Margin = BoxShadow::ReachBelow;
// The part of a box beyond which its shadow repeats along each edge: the corner radius, the
// shadow's offset and its reach all fit into it.
constexpr int Corner = 24;
constexpr int Stretchable = 2 * Corner + 1;
constexpr std::size_t KeptSizes = 8;

// A Gaussian blur of an 8-bit alpha image, one pass along each axis.
void blur(QImage& image, qreal sigma)
{
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] =
            std::exp(-static_cast<float>(i * i) / static_cast<float>(2 * sigma * sigma));
        sum += kernel[i + radius];
    }
    for (float& weight : kernel)
        weight /= sum;

    const int width = image.width();
    const int height = image.height();
    std::vector<float> line(std::max(width, height));
    const auto pass = [&](int lines, int length, auto&& at) {
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length; ++i) {
                float value = 0;
                for (int k = std::max(-radius, -i); k <= std::min(radius, length - 1 - i); ++k)
                    value += kernel[k + radius] * at(l, i + k);
                line[i] = value;
            }
            for (int i = 0; i < length; ++i)
                at(l, i) = static_cast<uchar>(std::clamp(std::lround(line[i]), 0L, 255L));
        }
    };
    // Straight at the bytes: scanLine() checks for sharing on every call.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    pass(height, width, [&](int y, int x) -> uchar& { return bits[y * stride + x]; });
    pass(width, height, [&](int x, int y) -> uchar& { return bits[y * stride + x]; });
}

// The shadow's eight outer pieces around area, its straight edges stretched. Its middle lies
// under the box, where the shadow is empty: stretching that over the whole box would blend
// every pixel of it for nothing.
void drawRim(QPainter& painter, const QRect& area, int edge, const QPixmap& pixmap)
{
    const qreal ratio = pixmap.devicePixelRatio();
    const int across[] = {area.left(), area.left() + edge, area.right() + 1 - edge,
                          area.right() + 1};
    const int down[] = {area.top(), area.top() + edge, area.bottom() + 1 - edge, area.bottom() + 1};
    // The source in the pixmap's own pixels.
    const qreal sourceAcross[] = {0, edge * ratio, pixmap.width() - edge * ratio,
                                  qreal(pixmap.width())};
    const qreal sourceDown[] = {0, edge * ratio, pixmap.height() - edge * ratio,
                                qreal(pixmap.height())};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            const QRectF target(QPointF(across[column], down[row]),
                                QPointF(across[column + 1], down[row + 1]));
            const QRectF source(QPointF(sourceAcross[column], sourceDown[row]),
                                QPointF(sourceAcross[column + 1], sourceDown[row + 1]));
            if (!target.isEmpty())
                painter.drawPixmap(target, pixmap, source);
        }
    }
}

} // namespace

BoxShadow::BoxShadow(qreal cornerRadius)
    : m_cornerRadius(cornerRadius)
{}

QPixmap BoxShadow::render(QSize size, qreal pixelRatio) const
{
    const QSize imageSize =
        (QSizeF(size.grownBy({Margin, Margin, Margin, Margin})) * pixelRatio).toSize();
    const QRectF box(Margin, Margin, size.width(), size.height());
    QImage combined(imageSize, QImage::Format_ARGB32_Premultiplied);
    combined.fill(Qt::transparent);
    for (const ShadowLayer& layer : Layers) {
        QImage mask(imageSize, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(pixelRatio, pixelRatio);
            const QRectF shape =
                box.translated(0, layer.offsetY)
                    .adjusted(-layer.spread, -layer.spread, layer.spread, layer.spread);
            const qreal radius = std::max<qreal>(0, m_cornerRadius + layer.spread);
            QPainterPath path;
            path.addRoundedRect(shape, radius, radius);
            painter.fillPath(path, Qt::black);
        }
        blur(mask, layer.blur / 2 * pixelRatio);
        QPainter painter(&combined);
        painter.setOpacity(LayerAlpha);
        painter.drawImage(0, 0, mask);
    }
    // Nothing of the shadow lies under the box, which may be translucent.
    QPainter painter(&combined);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelRatio, pixelRatio);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    QPainterPath path;
    path.addRoundedRect(box, m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, Qt::black);
    painter.end();

    QPixmap pixmap = QPixmap::fromImage(std::move(combined));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

const BoxShadow::Rendered& BoxShadow::rendered(QSize size, qreal pixelRatio)
{
    const auto it = std::find_if(m_rendered.begin(), m_rendered.end(), [&](const Rendered& entry) {
        return entry.size == size && qFuzzyCompare(entry.pixelRatio, pixelRatio);
    });
    if (it != m_rendered.end())
        return *it;
    if (m_rendered.size() == KeptSizes) {
        // The oldest odd size goes; the stretchable shadow stays.
        const auto odd =
            std::find_if(m_rendered.begin(), m_rendered.end(), [](const Rendered& entry) {
                return entry.size != QSize(Stretchable, Stretchable);
            });
        m_rendered.erase(odd);
    }
    m_rendered.push_back({size, pixelRatio, render(size, pixelRatio)});
    return m_rendered.back();
}

void BoxShadow::paint(QPainter& painter, const QRect& box, qreal opacity)
{
    if (box.isEmpty())
        return;
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    const QRect area = box.adjusted(-Margin, -Margin, Margin, Margin);
    if (box.width() >= Stretchable && box.height() >= Stretchable) {
        const Rendered& shadow = rendered(QSize(Stretchable, Stretchable), pixelRatio);
        drawRim(painter, area, Margin + Corner, shadow.pixmap);
    } else {
        painter.drawPixmap(area.topLeft(), rendered(box.size(), pixelRatio).pixmap);
    }
    painter.restore();
}

namespace {

class ParentRepaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (QWidget* parent = static_cast<QWidget*>(watched)->parentWidget())
                parent->update();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void BoxShadow::repaintParentWith(QWidget* box)
{
    box->installEventFilter(new ParentRepaint(box));
}

} // namespace vantorel
