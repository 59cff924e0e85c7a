#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Helpers for the few tests where a colour on screen is the behaviour under test.
namespace vantorel::test {

// The widget as drawn, at one image pixel per logical pixel.
inline QImage render(QWidget& widget)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Pixels whose colour is rgb (alpha ignored) within tolerance on every channel.
inline int countPixels(const QImage& image, const QColor& rgb, int tolerance = 0)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 0 && qAbs(pixel.red() - rgb.red()) <= tolerance &&
                qAbs(pixel.green() - rgb.green()) <= tolerance &&
                qAbs(pixel.blue() - rgb.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

inline bool near(const QColor& actual, const QColor& expected, int tolerance = 1)
{
    return qAbs(actual.red() - expected.red()) <= tolerance &&
           qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace vantorel::test
