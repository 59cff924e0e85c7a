/*
 * Draws a soft two-layer drop shadow around a graphics effect's source, then draws the source on
 * top. A square sample of the shadow is rendered once for each corner radius and device pixel
 * ratio. For each layer, a rounded rectangle is painted into an alpha mask, blurred by two
 * separable Gaussian passes, scaled by the shared opacity and added to the total. draw() cuts the
 * cached sample into nine pieces: it copies the corners as they are, stretches the edges to the
 * card's size and skips the middle, which the card covers.
 */
#include "ui/results/CardShadow.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <vector>

namespace vantorel {

namespace {

// How far the shadows reach beyond the card on any side.
constexpr int Reach = 14;

// One layer in logical pixels: moved down by offsetY, grown on each side by spread (a negative
// spread shrinks it), and blurred with a Gaussian of deviation blur / 2.
struct BoxShadow {
    double offsetY;
    double blur;
    double spread;
};

// 0 4px 6px -1px and 0 2px 4px -2px, both black at 10 %.
constexpr BoxShadow Shadows[] = {{4, 6, -1}, {2, 4, -2}};
// Each layer's blurred mask is multiplied by this and the layers are added, so where both are
// fully covered the alpha reaches 0.2.
constexpr double ShadowAlpha = 0.1;

// One Gaussian pass along rows (or columns) of an alpha channel.
void blurPass(std::vector<float>& alpha, int width, int height, double sigma, bool rows)
{
    // The kernel reaches three deviations out; with sigma 3 the radius is 9, giving 19 taps.
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        total += kernel[i + radius];
    }
    // Normalising the truncated kernel keeps a fully covered area at 1 after the blur.
    for (float& weight : kernel)
        weight /= total;
    std::vector<float> out(alpha.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                const int sx = rows ? x + i : x;
                const int sy = rows ? y : y + i;
                // Samples past the image's edge count as transparent; edge values are not
                // repeated.
                if (sx >= 0 && sx < width && sy >= 0 && sy < height)
                    sum += kernel[i + radius] * alpha[sy * width + sx];
            }
            out[y * width + x] = sum;
        }
    }
    alpha.swap(out);
}

// The shadows of a card just large enough that its middle row and column are plain edge,
// at the given device pixel ratio.
QImage shadowSample(double cornerRadius, qreal ratio, int core)
{
    const int side = core + 2 * Reach;
    // The sample is built in device pixels, so at ratio 2 a 74 px logical side becomes 148 pixels.
    const int width = static_cast<int>(std::ceil(side * ratio));
    std::vector<float> sum(static_cast<std::size_t>(width) * width, 0.0f);
    for (const BoxShadow& shadow : Shadows) {
        QImage shape(width, width, QImage::Format_Alpha8);
        shape.fill(0);
        {
            QPainter painter(&shape);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(ratio, ratio);
            const QRectF card(Reach, Reach, core, core);
            const QRectF cast =
                card.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                    .translated(0, shadow.offsetY);
            // A shrinking spread also cuts the corner radius, but not below zero.
            const double radius = std::max(0.0, cornerRadius + shadow.spread);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(cast, radius, radius);
        }
        std::vector<float> alpha(sum.size());
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < width; ++x)
                alpha[y * width + x] = shape.constScanLine(y)[x] / 255.0f;
        // Blur is given in logical pixels, so the deviation is scaled into device pixels.
        const double sigma = shadow.blur / 2 * ratio;
        blurPass(alpha, width, width, sigma, true);
        blurPass(alpha, width, width, sigma, false);
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] += alpha[i] * static_cast<float>(ShadowAlpha);
    }
    QImage image(width, width, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < width; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, qBound(0, qRound(sum[y * width + x] * 255), 255));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

CardShadow::CardShadow(double cornerRadius, QObject* parent)
    : QGraphicsEffect(parent)
    , m_radius(cornerRadius)
{}

QRectF CardShadow::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(-Reach, -Reach, Reach, Reach);
}

void CardShadow::draw(QPainter* painter)
{
    const QRectF card = sourceBoundingRect(Qt::LogicalCoordinates);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // Corners reach Reach + radius + the blur into the card; the middle of the sample is plain.
    const int corner = Reach + static_cast<int>(std::ceil(m_radius)) + Reach;
    // With a radius of 8, corner is 36 and core 46, so the sample's side is 74 and the strip from
    // 36 to 38 is two pixels of plain edge to stretch.
    const int core = 2 * (corner - Reach) + 2;
    // Shared by every CardShadow and keyed by radius and ratio, so screens of different ratios get
    // their own samples; nothing here removes entries.
    static QHash<QString, QPixmap> samples;
    const QString key = QStringLiteral("%1/%2").arg(m_radius).arg(ratio);
    auto found = samples.find(key);
    if (found == samples.end())
        found = samples.insert(key, QPixmap::fromImage(shadowSample(m_radius, ratio, core)));
    const QPixmap& sample = *found;
    const double side = core + 2.0 * Reach;

    const QRectF outer = card.adjusted(-Reach, -Reach, Reach, Reach);
    // A card too small for two uncut corners gets no shadow, only its own drawing; with radius 8
    // the card must be at least 44 wide and tall.
    if (outer.width() >= 2 * corner && outer.height() >= 2 * corner) {
        // Nine pieces: corners as they are, edges and middle stretched.
        const double c = corner;
        const double xs[] = {outer.left(), outer.left() + c, outer.right() - c, outer.right()};
        const double ys[] = {outer.top(), outer.top() + c, outer.bottom() - c, outer.bottom()};
        const double sx[] = {0, c, side - c, side};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (row == 1 && column == 1)
                    continue; // Hidden under the card.
                const QRectF target(QPointF(xs[column], ys[row]),
                                    QPointF(xs[column + 1], ys[row + 1]));
                // Source rectangles address the pixmap's device pixels, hence the multiplication
                // by ratio; targets stay logical.
                const QRectF source(QPointF(sx[column] * ratio, sx[row] * ratio),
                                    QPointF(sx[column + 1] * ratio, sx[row + 1] * ratio));
                painter->drawPixmap(target, sample, source);
            }
        }
    }
    // Drawn after the shadow, so the card lies over it.
    drawSource(painter);
}

} // namespace vantorel
