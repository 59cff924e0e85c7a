/*
 * Builds the application's light theme from fixed colour scales looked up by shade: a palette, a
 * style sheet read from a resource and a base font of RemPx pixels. applyTheme sets the Fusion
 * style first, then the palette, font and sheet. It installs, only once, an application-wide
 * filter that gives every label a minimum height of 1.5 lines. Buttons take their look from
 * dynamic properties the sheet selects on, so styleButton has to repolish after setting them.
 */
#include "ui/style/Theme.h"

#include "ui/style/Metrics.h"
#include "ui/style/Restyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <cmath>
#include <utility>

namespace vantorel {

namespace {

// Pairs of shade key and RGB value. lookUp scans them in order, so a scale need not list every
// shade.
template <std::size_t N>
using Scale = std::array<std::pair<int, QRgb>, N>;

constexpr Scale<11> AccentScale{{{50, 0xeff6ff},
                                 {100, 0xdbeafe},
                                 {200, 0xbfdbfe},
                                 {300, 0x93c5fd},
                                 {400, 0x60a5fa},
                                 {500, 0x3b82f6},
                                 {600, 0x2563eb},
                                 {700, 0x1d4ed8},
                                 {800, 0x1e40af},
                                 {900, 0x1e3a8a},
                                 {950, 0x172554}}};

constexpr Scale<10> SlateScale{{{50, 0xf8fafc},
                                {100, 0xf1f5f9},
                                {200, 0xe2e8f0},
                                {300, 0xcbd5e1},
                                {400, 0x94a3b8},
                                {500, 0x64748b},
                                {600, 0x475569},
                                {700, 0x334155},
                                {800, 0x1e293b},
                                {900, 0x0f172a}}};

// The page's own greys: its background, text, dividers and field labels.
constexpr Scale<10> GrayScale{{{50, 0xf9fafb},
                               {100, 0xf3f4f6},
                               {200, 0xe5e7eb},
                               {300, 0xd1d5db},
                               {400, 0x9ca3af},
                               {500, 0x6b7280},
                               {600, 0x4b5563},
                               {700, 0x374151},
                               {800, 0x1f2937},
                               {900, 0x111827}}};

// Has no 400 entry, so danger(400) gives an invalid colour.
constexpr Scale<7> DangerScale{{{50, 0xfef2f2},
                                {100, 0xfee2e2},
                                {200, 0xfecaca},
                                {300, 0xfca5a5},
                                {500, 0xef4444},
                                {600, 0xdc2626},
                                {700, 0xb91c1c}}};

// Both warning() and amber() read this scale, so they return the same colours; any shade not
// listed here, such as 500, gives an invalid colour.
constexpr Scale<5> AmberScale{
    {{50, 0xfffbeb}, {200, 0xfde68a}, {600, 0xd97706}, {700, 0xb45309}, {800, 0x92400e}}};

template <std::size_t N>
QColor lookUp(const Scale<N>& scale, int shade)
{
    for (const auto& [key, rgb] : scale) {
        if (key == shade)
            return QColor::fromRgb(rgb);
    }
    return {};
}

// Gives the string the style sheet matches in the button's "variant" property.
const char* variantName(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::Primary:
        return "primary";
    case ButtonVariant::Secondary:
        return "secondary";
    case ButtonVariant::Outlined:
        return "outlined";
    case ButtonVariant::Text:
        return "text";
    case ButtonVariant::Danger:
        return "danger";
    }
    // Reached only by a value outside the enum, for example one cast from an integer; it gets the
    // primary look.
    return "primary";
}

// Text stands on lines 1.5 times its size high. Qt sets a label's line to the font's own
// height; every label is given at least the taller line when it is polished or its font
// changes (the style sheet sets sizes at polish time).
class TextLineHeight final : public QObject {
public:
    explicit TextLineHeight(QObject* parent)
        : QObject(parent)
    {
        // The name lets applyTheme find an installed filter among the application's direct
        // children, so a second applyTheme call does not stack another filter.
        setObjectName(QStringLiteral("textLineHeight"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Installed on the application, the filter sees these events for every object, but only
        // labels are handled. StyleChange is included as well, so a new style sheet recomputes the
        // height.
        if (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                apply(label);
        }
        // Always false, so the event still reaches the label; the filter only adds a minimum
        // height.
        return false;
    }

private:
    static void apply(QLabel* label)
    {
        // Labels showing a pixmap, and labels whose maximum height has been lowered from the
        // unlimited value, are left as they are.
        if (!label->pixmap().isNull() || label->maximumHeight() < QWIDGETSIZE_MAX)
            return;
        // A size the style sheet gives in pixels needs no font to be loaded to be known.
        const QFont& font = label->font();
        // pixelSize() is -1 for a font given in points, and QFontInfo then resolves the size
        // actually used. Example: 16 px gives ceil(24.0) = 24, and 15 px gives ceil(22.5) = 23.
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        const int line = static_cast<int>(std::ceil(pixels * 1.5));
        const QMargins margins = label->contentsMargins();
        // The minimum height covers the whole widget, so the contents margins and the label's own
        // margin on both sides are added. With 16 px text, no contents margins and margin 2: 24 +
        // 0 + 4 = 28.
        const int height = line + margins.top() + margins.bottom() + 2 * label->margin();
        // A minimum of the view's own stays, unless it is lower.
        const QVariant ours = label->property("lineHeightMinimum");
        // The property records the last minimum this filter set. A minimum that differs from it,
        // or any minimum when nothing was recorded, belongs to the view. Example: recorded 24 and
        // the font grows to 20 px; own is false, so 30 replaces 24, and a shrinking font would
        // lower it the same way. A view's own 40 stays, while a view's own 20 is raised to 24. A
        // view minimum that happens to equal the recorded value counts as ours.
        const bool own = !ours.isValid() || ours.toInt() != label->minimumHeight();
        if (own && label->minimumHeight() >= height)
            return;
        label->setMinimumHeight(height);
        // Recorded after setting, so the next event sees the minimum as the filter's own and may
        // replace it.
        label->setProperty("lineHeightMinimum", height);
    }
};

} // namespace

// Like the other colour functions, returns an invalid QColor for a shade its scale does not list.
QColor accent(int shade)
{
    return lookUp(AccentScale, shade);
}

QColor slate(int shade)
{
    return lookUp(SlateScale, shade);
}

QColor gray(int shade)
{
    return lookUp(GrayScale, shade);
}

QColor danger(int shade)
{
    return lookUp(DangerScale, shade);
}

QColor warning(int shade)
{
    return lookUp(AmberScale, shade);
}

QColor amber(int shade)
{
    return lookUp(AmberScale, shade);
}

QColor pageBackground()
{
    return gray(50);
}

QColor bodyText()
{
    return gray(900);
}

QColor modalOverlay()
{
    // Alpha 0.4, as fromRgbF takes each channel from 0 to 1.
    return QColor::fromRgbF(0, 0, 0, 0.4f);
}

QPalette themePalette()
{
    const QColor white(Qt::white);
    QPalette palette;
    // Every group gets the same roles. Only the disabled group swaps the text, base, button and
    // highlight colours for slate tones, so active and inactive windows look alike.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        palette.setColor(group, QPalette::Window, pageBackground());
        palette.setColor(group, QPalette::WindowText, enabled ? bodyText() : slate(400));
        palette.setColor(group, QPalette::Base, enabled ? white : slate(50));
        palette.setColor(group, QPalette::AlternateBase, slate(50));
        palette.setColor(group, QPalette::Text, enabled ? bodyText() : slate(400));
        palette.setColor(group, QPalette::PlaceholderText, slate(500));
        palette.setColor(group, QPalette::Button, enabled ? white : slate(100));
        palette.setColor(group, QPalette::ButtonText, enabled ? slate(700) : slate(400));
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::Highlight, enabled ? accent(500) : slate(300));
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, accent(600));
        palette.setColor(group, QPalette::LinkVisited, accent(700));
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, slate(100));
        palette.setColor(group, QPalette::Mid, slate(300));
        palette.setColor(group, QPalette::Dark, slate(400));
        palette.setColor(group, QPalette::Shadow, slate(900));
        palette.setColor(group, QPalette::ToolTipBase, slate(700));
        palette.setColor(group, QPalette::ToolTipText, white);
    }
    return palette;
}

QString themeStyleSheet()
{
    QFile file(QStringLiteral(":/vantorel/ui/theme.qss"));
    // If the resource cannot be opened, the result is an empty string; applyTheme passes it on,
    // which leaves the application with no sheet rather than failing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

void applyTheme(QApplication& application)
{
    // The style first: setting it afterwards would replace the palette with its own.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(themePalette());
    // Starts from the current application font so its family and other attributes stay; only the
    // size is fixed at RemPx pixels, the 1rem of Metrics.
    QFont font = QApplication::font();
    font.setPixelSize(RemPx);
    application.setFont(font);
    application.setStyleSheet(themeStyleSheet());
    // Looks only at direct children, where the filter's parent places it. The application owns the
    // filter, which is deleted with it.
    if (!application.findChild<QObject*>(QStringLiteral("textLineHeight"),
                                         Qt::FindDirectChildrenOnly))
        application.installEventFilter(new TextLineHeight(&application));
}

void styleButton(QAbstractButton* button, ButtonVariant variant, ButtonSize size)
{
    button->setProperty("variant", QString::fromLatin1(variantName(variant)));
    // Normal size stores an empty string rather than leaving the old value, so a button switched
    // back from small no longer matches a rule for "small".
    button->setProperty("buttonSize",
                        size == ButtonSize::Small ? QStringLiteral("small") : QString());
    // Property selectors of a style sheet are matched only when a widget is polished.
    repolish(button);
}

void placeIconAfterText(QAbstractButton* button)
{
    // Sets the button's direction opposite to the application's, which moves the icon to the other
    // side of the text; in a right-to-left application the button becomes left-to-right.
    button->setLayoutDirection(
        QGuiApplication::layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}

} // namespace vantorel
