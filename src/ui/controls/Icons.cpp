/*
 * Supplies the application's icons as QIcons backed by an SVG engine that renders each drawing at
 * exactly the pixel size asked for. icon() and logoIcon() turn a name into a resource path and
 * wrap it in a SvgIconEngine with an optional tint; pixmap() renders the drawing, tints it or
 * fades it for the disabled mode, and keeps the result in the global QPixmapCache under a key of
 * path, size, tint and mode, so repeated paints of one icon reuse one pixmap.
 */
#include "ui/controls/Icons.h"

#include "ui/style/Theme.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <optional>

namespace vantorel {

namespace {

constexpr qreal DisabledOpacity = 0.45;

// Renders an SVG file crisp at the requested pixel size; with a valid tint, every drawn
// pixel takes that colour, keeping its coverage.
class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QString path, QColor tint)
        : m_path(std::move(path))
        , m_tint(tint)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Renders in device pixels: a 16×16 rect on a screen with ratio 2 asks for a 32×32 pixmap,
        // which the ratio then draws back at 16×16 logical pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        // The key holds everything that changes the pixels; the state is not part of it, so on and
        // off share one image.
        const QString cacheKey =
            QStringLiteral("vantorel-icon|%1|%2x%3|%4|%5")
                .arg(m_path)
                .arg(size.width())
                .arg(size.height())
                .arg(m_tint.isValid() ? m_tint.name(QColor::HexArgb) : QString())
                .arg(mode == QIcon::Disabled ? 1 : 0);
        QPixmap cached;
        if (QPixmapCache::find(cacheKey, &cached))
            return cached;

        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QSvgRenderer renderer(m_path);
            // An unreadable drawing yields a null pixmap that is not cached, so it is tried again
            // on the next request.
            if (!renderer.isValid())
                return {};
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Square drawings stay square, centred in a non-square request.
            const int side = qMin(size.width(), size.height());
            // For a 24×16 request the side is 16 and the drawing sits 4 px in from the left, flush
            // top and bottom.
            const QRectF target((size.width() - side) / 2.0, (size.height() - side) / 2.0, side,
                                side);
            const bool faded = mode == QIcon::Disabled;
            if (!m_tint.isValid()) {
                // Untinted drawings keep their own colours and are faded as a whole through the
                // painter's opacity.
                painter.setOpacity(faded ? DisabledOpacity : 1.0);
                renderer.render(&painter, target);
            } else {
                renderer.render(&painter, target);
                // SourceIn keeps the drawing's coverage and takes the tint's colour and alpha.
                QColor tint = m_tint;
                if (faded)
                    tint.setAlphaF(tint.alphaF() * DisabledOpacity);
                painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                painter.fillRect(image.rect(), tint);
            }
        }
        QPixmap result = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(cacheKey, result);
        return result;
    }

    // The copy keeps the path and tint but not the remembered isNull answer, which it works out
    // again.
    QIconEngine* clone() const override { return new SvgIconEngine(m_path, m_tint); }

    QString key() const override { return QStringLiteral("vantorel-svg"); }

    // Asked on every paint and size hint of a button with the icon. The drawings are our own
    // resources: one that is there draws, and reading it here would parse it twice.
    bool isNull() override
    {
        // The file's existence is checked once per engine and remembered in m_null.
        if (!m_null.has_value())
            m_null = !QFile::exists(m_path);
        return *m_null;
    }

private:
    QString m_path;
    QColor m_tint;
    std::optional<bool> m_null;
};

QString fileName(IconName name)
{
    switch (name) {
    case IconName::Save:
        return QStringLiteral("save");
    case IconName::Cog:
        return QStringLiteral("cog");
    case IconName::Pencil:
        return QStringLiteral("pencil");
    case IconName::Star:
        return QStringLiteral("star");
    case IconName::Trash:
        return QStringLiteral("trash");
    case IconName::Plus:
        return QStringLiteral("plus");
    case IconName::ChevronUp:
        return QStringLiteral("chevron-up");
    case IconName::ChevronDown:
        return QStringLiteral("chevron-down");
    case IconName::Download:
        return QStringLiteral("download");
    case IconName::Close:
        return QStringLiteral("close");
    case IconName::Upload:
        return QStringLiteral("upload");
    case IconName::FileText:
        return QStringLiteral("file-text");
    }
    // A value outside the enumeration gives an empty name, and so the path
    // ":/vantorel/ui/icons/.svg".
    return {};
}

} // namespace

QString iconPath(IconName name)
{
    return QStringLiteral(":/vantorel/ui/icons/%1.svg").arg(fileName(name));
}

QIcon icon(IconName name, const QColor& colour)
{
    return QIcon(new SvgIconEngine(iconPath(name), colour));
}

QIcon icon(IconName name)
{
    // Without a colour, icons are tinted slate shade 600.
    return icon(name, slate(600));
}

QString logoPath()
{
    return QStringLiteral(":/vantorel/ui/logo.svg");
}

QIcon logoIcon()
{
    // The logo is never tinted, so it keeps its own colours.
    return QIcon(new SvgIconEngine(logoPath(), QColor()));
}

} // namespace vantorel
